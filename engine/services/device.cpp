/*
 * Turns platform text into typed settings and reads the local time of day. LanguageFromCode
 * lowercases the whole tag once, so the later comparisons are plain equality, and only Chinese
 * tags go on to a second scan for script and region. The parsers hold no state and report bad
 * input as Unknown or an empty optional.
 */
#include "engine/services/device.hpp"

#include <charconv>
#include <ctime>
#include <string>
#include <system_error>

namespace engine {

namespace {

// Changes ASCII letters only and ignores the process locale, so bytes of other characters pass
// through as they are.
std::string Lowercase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Language tags and locale names: "pt-BR", "zh_Hant_TW", "ja_JP.UTF-8", "de_DE@euro".
bool IsSeparator(char c) { return c == '-' || c == '_' || c == '.' || c == '@'; }

// Expects lowercase text with the "zh" already cut off. For "tw_hans" the region first picks
// traditional, then the script returns simplified; with no known subtag plain Chinese remains.
SystemLanguage ChineseFromSubtags(std::string_view rest) {
  SystemLanguage byRegion = SystemLanguage::Chinese;
  while (!rest.empty()) {
    std::size_t end = 0;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    std::string_view subtag = rest.substr(0, end);
    // A script says it outright; a region only hints, so a script anywhere wins.
    if (subtag == "hans") return SystemLanguage::ChineseSimplified;
    if (subtag == "hant") return SystemLanguage::ChineseTraditional;
    // The first known region sticks: "cn-tw" stays simplified.
    if (byRegion == SystemLanguage::Chinese) {
      if (subtag == "cn" || subtag == "sg") byRegion = SystemLanguage::ChineseSimplified;
      if (subtag == "tw" || subtag == "hk" || subtag == "mo") byRegion = SystemLanguage::ChineseTraditional;
    }
    // The last subtag has no separator after it, so removing end + 1 there would run past the
    // view.
    rest.remove_prefix(end < rest.size() ? end + 1 : end);
  }
  return byRegion;
}

// The whole text must be the number: "1080p" stops before the end and is refused, and so are an
// empty text, a leading space and a plus sign.
std::optional<int> ParseSide(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < 1 || value > 16384) return std::nullopt;
  return value;
}

}  // namespace

LocalTime Device::Now() const {
  if (clock) return clock();
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  // If the conversion fails the time reads as 00:00:00.
  if (localtime_r(&now, &parts) == nullptr) return LocalTime{};
  return LocalTime{parts.tm_hour, parts.tm_min, parts.tm_sec};
}

SystemLanguage LanguageFromCode(std::string_view code) {
  const std::string lower = Lowercase(code);
  std::string_view tag = lower;
  std::size_t split = 0;
  while (split < tag.size() && !IsSeparator(tag[split])) ++split;
  std::string_view language = tag.substr(0, split);
  // A tag without a separator has split == size, and substr(split + 1) would throw for it.
  std::string_view rest = split < tag.size() ? tag.substr(split + 1) : std::string_view{};

  if (language == "zh") return ChineseFromSubtags(rest);
  struct Entry {
    std::string_view code;
    SystemLanguage language;
  };
  static constexpr Entry kLanguages[] = {
      {"en", SystemLanguage::English}, {"ja", SystemLanguage::Japanese},  {"ko", SystemLanguage::Korean},
      {"es", SystemLanguage::Spanish}, {"de", SystemLanguage::German},    {"fr", SystemLanguage::French},
      {"ru", SystemLanguage::Russian}, {"it", SystemLanguage::Italian},   {"pt", SystemLanguage::Portuguese},
      {"ar", SystemLanguage::Arabic},
  };
  for (const Entry& entry : kLanguages) {
    if (entry.code == language) return entry.language;
  }
  return SystemLanguage::Unknown;
}

std::optional<std::pair<int, int>> ParseScreenSize(std::string_view text) {
  std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  auto width = ParseSide(text.substr(0, x));
  // Only the first x splits, so "10x20x30" leaves "20x30" here, which ParseSide refuses.
  auto height = ParseSide(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return std::pair{*width, *height};
}

}  // namespace engine
