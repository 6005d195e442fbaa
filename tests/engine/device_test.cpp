/*
 * Checks two text parsers and the clock hook of the device service. Each parser runs over a table
 * that pairs a text with the wanted result, so a new case is one more row. A failing row prints
 * its text in quotes, since a text may be empty or hold spaces.
 */
#include "engine/services/device.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Device, LanguageFromCode) {
  using L = SystemLanguage;
  struct Case {
    const char* code;
    SystemLanguage want;
  };
  // The part before a separator must match whole, so "eng" and "zhx" give Unknown, not English or
  // Chinese. Letter case and the choice of '-' or '_' make no difference. A region changes the
  // result just for Chinese here: "zh" stays Chinese, "zh-SG" is simplified and "zh-HK"
  // traditional.
  const Case cases[] = {
      {"en", L::English},
      {"EN-us", L::English},
      {"ja_JP.UTF-8", L::Japanese},
      {"ko", L::Korean},
      {"es-419", L::Spanish},
      {"de_DE@euro", L::German},
      {"fr-CA", L::French},
      {"ru", L::Russian},
      {"it", L::Italian},
      {"pt-BR", L::Portuguese},
      {"pt_PT", L::Portuguese},
      {"ar", L::Arabic},
      {"zh", L::Chinese},
      {"ZH", L::Chinese},
      {"zh-CN", L::ChineseSimplified},
      {"zh_cn", L::ChineseSimplified},
      {"zh-Hans", L::ChineseSimplified},
      {"zh-SG", L::ChineseSimplified},
      {"zh-TW", L::ChineseTraditional},
      {"zh-Hant", L::ChineseTraditional},
      {"zh-HK", L::ChineseTraditional},
      {"zh_Hant_TW", L::ChineseTraditional},
      {"zh-Hans-HK", L::ChineseSimplified},  // the script outranks the region
      {"", L::Unknown},
      {"nl", L::Unknown},
      {"eng", L::Unknown},
      {"english", L::Unknown},
      {"e", L::Unknown},
      {"-en", L::Unknown},
      {"zhx", L::Unknown},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageFromCode(c.code), c.want) << '"' << c.code << '"';
  }
}

TEST(Device, ParseScreenSize) {
  using Size = std::optional<std::pair<int, int>>;
  struct Case {
    const char* text;
    Size want;
  };
  // Both sides of the limit are pinned: 16384 passes and 16385 does not. Signs, spaces, fractions
  // and a third number are refused too, so the whole text has to be digits, an x, and digits.
  const Case cases[] = {
      {"1080x1920", Size{{1080, 1920}}},
      {"2048X1536", Size{{2048, 1536}}},
      {"1x16384", Size{{1, 16384}}},
      {"16385x100", std::nullopt},
      {"0x100", std::nullopt},
      {"-5x100", std::nullopt},
      {"100x", std::nullopt},
      {"x100", std::nullopt},
      {"100", std::nullopt},
      {"", std::nullopt},
      {"100 x 200", std::nullopt},
      {"100x200x300", std::nullopt},
      {"+100x200", std::nullopt},
      {"1.5x200", std::nullopt},
      {"99999999999x1", std::nullopt},
      {"100*200", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseScreenSize(c.text), c.want) << '"' << c.text << '"';
  }
}

TEST(Device, NowUsesTheInjectedClock) {
  Device device;
  device.clock = [] { return LocalTime{23, 59, 58}; };
  LocalTime t = device.Now();
  EXPECT_EQ(t.hour, 23);
  EXPECT_EQ(t.minute, 59);
  EXPECT_EQ(t.second, 58);
}

}  // namespace
}  // namespace engine
