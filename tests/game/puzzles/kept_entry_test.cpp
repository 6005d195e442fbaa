// The kept entry: its coding in shikakePass, malformed values read as absent, and the checklist
// items of keeping classes on a small keeping unit made for the test (three digit wheels).
#include "game/puzzles/kept_entry.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/services/log.hpp"
#include "game/core/application_controller.hpp"
#include "game/puzzles/unit_shikake.hpp"
#include "tests/game/puzzles/unit_harness.hpp"

namespace game {
namespace {

using App = ApplicationController;

// Each row is checked both ways. A width of 2 pads with a zero, so 0, 10, 25 becomes "001025";
// without padding the cells could not be told apart, as there are no separators.
TEST(KeptEntryTest, CellsAreWrittenOneOrTwoDigitsEachWithoutSeparators) {
  const struct {
    std::vector<int> cells;
    int width;
    const char* value;
  } cases[] = {
      {{0, 3, 7, 1}, 1, "0371"},         // dial positions
      {{0, 10, 25}, 2, "001025"},        // letters A, K, Z
      {{3, 0, 7}, 1, "307"},             // digits
      {{1, 0, 4, 2}, 1, "1042"},         // gauge levels
      {{0, 11, 5}, 2, "001105"},         // clock hands
      {{3, 11, 0}, 2, "031100"},         //
      {{1, 0, 3, 2}, 2, "01000302"},     // 2 x 2 pictures
      {{}, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(EncodeKeptEntry(c.cells, c.width), c.value);
    // The largest cell is the largest number the width can hold. The empty row must come back as
    // an empty list, which is a valid result and not the same as absent.
    EXPECT_EQ(DecodeKeptEntry(c.value, c.cells.size(), c.width, c.width == 1 ? 9 : 99), c.cells);
  }
}

// Cells are counted from 0 in the reasons, so "03a1" fails at cell 2. The length is tied to the
// expected number of cells: an empty value is malformed for three cells though it is valid for
// none.
TEST(KeptEntryTest, AMalformedValueReadsAsAbsent) {
  const struct {
    const char* value;
    std::size_t cells;
    int width;
    int maxCell;
    const char* why;
  } cases[] = {
      {"037", 4, 1, 7, "3 characters for 4 cells of width 1"},
      {"03711", 4, 1, 7, "5 characters for 4 cells of width 1"},
      {"03a1", 4, 1, 7, "cell 2 is not a number"},
      {"+371", 4, 1, 7, "cell 0 is not a number"},
      {"0391", 4, 1, 7, "cell 2 is 9, above 7"},
      {"0026", 2, 2, 25, "cell 1 is 26, above 25"},
      {"00102", 3, 2, 25, "5 characters for 3 cells of width 2"},
      {"", 3, 1, 9, "0 characters for 3 cells of width 1"},
      {"123", 1, 3, 999, "a cell width of 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    std::string why;
    EXPECT_EQ(DecodeKeptEntry(c.value, c.cells, c.width, c.maxCell, &why), std::nullopt);
    EXPECT_EQ(why, c.why);
  }
  // Encoding refuses a cell that does not fit its width, such as 10 in one digit or 100 in two,
  // and any negative one, instead of writing a value that would read back differently.
  EXPECT_EQ(EncodeKeptEntry(std::vector<int>{3, 10}, 1), std::nullopt);
  EXPECT_EQ(EncodeKeptEntry(std::vector<int>{-1}, 2), std::nullopt);
  EXPECT_EQ(EncodeKeptEntry(std::vector<int>{100}, 2), std::nullopt);
}

TEST(KeptEntryTest, TheMapIsReadWrittenAndEmptiedWithTheRun) {
  // The map is static and shared by all tests in the process, so it is emptied before the first
  // read expects nothing.
  App::ResetStaticState();
  engine::Log log;
  EXPECT_EQ(ReadKeptEntry("Dial4", 4, 1, 7, log, "dial"), std::nullopt);
  // A key that is not there is the normal first visit, so it is not logged; a malformed value is.
  EXPECT_EQ(log.Lines().size(), 0u);
  WriteKeptEntry("Dial4", std::vector<int>{0, 3, 7, 1}, 1, log, "dial");
  EXPECT_EQ(App::shikakePass["Dial4"], "0371");
  EXPECT_EQ(ReadKeptEntry("Dial4", 4, 1, 7, log, "dial"), (std::vector<int>{0, 3, 7, 1}));
  WriteKeptEntry("Dial4", std::vector<int>{0, 3, 17, 1}, 1, log, "dial");  // cannot be written: left alone
  EXPECT_EQ(App::shikakePass["Dial4"], "0371");
  EXPECT_EQ(log.ErrorCount(), 1u);
  App::shikakePass["Dial4"] = "0381";
  EXPECT_EQ(ReadKeptEntry("Dial4", 4, 1, 7, log, "dial"), std::nullopt);
  EXPECT_TRUE(log.Contains("dial: the kept entry 'Dial4' = \"0381\" is malformed (cell 2 is 8, above 7)"));
  RemoveKeptEntry("Dial4");
  EXPECT_FALSE(App::shikakePass.contains("Dial4"));
  App::shikakePass["Moji3"] = "001025";
  App::NoSaveGameDataInit();
  EXPECT_TRUE(App::shikakePass.empty());
}

// Three digit wheels that keep their digits under "TestDigits": each press turns one on by one.
class TestKeptDigits final : public UnitShikake {
 public:
  static constexpr UnitForm kForm{.buttons = 3};
  TestKeptDigits() : UnitShikake(kForm) {}
  static void Describe(engine::TypeInfo<TestKeptDigits>& t) {
    DescribeProtocol(t, kForm);
    Field(t, "m_Kaito", &TestKeptDigits::m_Kaito);
  }
  void Awake() override {
    SetUpProtocol();
    // An absent or malformed entry gives three zeros, so `digits` has three elements before any
    // press indexes it.
    digits = ReadKeptEntry(kKey, 3, 1, 9, engine().log(), Who()).value_or(std::vector<int>(3, 0));
  }
  void ButtonProc(int buttonNo) override {
    PlayPressSound();
    int& d = digits[static_cast<std::size_t>(buttonNo)];
    // Wraps 9 to 0, which keeps each digit within the single character it is written in.
    d = (d + 1) % 10;
    WriteKeptEntry(kKey, digits, 1, engine().log(), Who());
  }

  std::vector<int> m_Kaito{0, 0, 0};
  std::vector<int> digits;

 protected:
  bool CheckEntry() const override { return digits == m_Kaito; }
  void ResetEntry() override {}
  // Hands out the address of a static string, so the pointer stays valid after the unit is
  // destroyed.
  const std::string* KeptKey() const override { return &kKey; }

 private:
  static inline const std::string kKey = "TestDigits";
};

std::vector<test::UnitRow> KeepingRows() {
  // The right presses turn the wheels to 1, 2, 1, kept as "121"; the wrong one stops at 1, 0, 0.
  // The row registers the type itself because the class exists in this test alone.
  return {{.type = "TestKeptDigits", .handlers = test::Buttons(1, 3), .reset = test::Reset::None, .key = "TestDigits",
           .settings = {{"m_Kaito", {1, 2, 1}}},
           .right = {"OnButton1", "OnButton2", "OnButton2", "OnButton3"},
           .wrong = {"OnButton1"},
           .registerType = [](engine::Registry& r) { r.Add<TestKeptDigits>("TestKeptDigits"); }}};
}

using test::UnitChecklist;
INSTANTIATE_TEST_SUITE_P(KeepingUnit, UnitChecklist, ::testing::ValuesIn(KeepingRows()), test::RowName);

}  // namespace
}  // namespace game
