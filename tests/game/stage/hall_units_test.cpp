// The stone blocks of 660 and the clock of 920 in the checklist of every unit, with the settings
// the hall's content gives them (five sliders of the slot's door, authored at level 0; the clock's
// twelve marks, its combination ending at 3, which `rewind` turns back to 12). The close-ups that
// take the jewels and the tablets are screens, not units (no buttons group, no sounds, a tap that
// needs its item selected): hall_test.cpp plays them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/puzzles/unit_harness.hpp"

namespace game::test {
namespace {

// "R" and "L" `count` times each, as taps of the right and left buttons.
std::vector<std::string> Turns(std::initializer_list<std::pair<char, int>> runs) {
  std::vector<std::string> out;
  for (const auto& [side, count] : runs) out.insert(out.end(), count, side == 'R' ? "OnRightButton" : "OnLeftButton");
  return out;
}

std::vector<UnitRow> HallRows() {
  engine::Json sliders = engine::Json::array();
  std::vector<glm::vec3> level0;
  for (int k = 1; k <= 5; ++k) {
    sliders.push_back("q47_dokutsu_shikake_takasa5_slider" + std::to_string(k));
    level0.push_back({-0.4f + 0.2f * static_cast<float>(k - 1), -0.319579f, 0.0f});
  }
  return {
      {.type = "UnitShikakeTakasaObj5", .variant = "Blocks", .handlers = Buttons(1, 5), .animation = 0.2,
       .reset = Reset::None, .key = "TakasaObj5", .msg = true, .moves = true, .positions = level0, .answer = "m_Ango",
       .emptyAnswerSolves = false,
       .settings = {{"m_Tag", "Hiraki9"},
                    {"m_ObjPass", sliders},
                    {"IdoHoko", 1},
                    {"m_TakasaPos", {-0.319579, -0.549179, -0.778779, -1.008379}},
                    {"m_Ango", {0, 1, 1, 3, 2}}},
       .right = Taps({2, 3, 4, 4, 4, 5, 5}), .wrong = Taps({2, 3, 4, 4, 5, 5})},
      // The wrong input ends at 12 (L12 for L3), so each try starts where the first did.
      {.type = "UnitShikakeKinkoDial", .variant = "Clock", .handlers = {"OnLeftButton", "OnRightButton"},
       .animation = 0.125, .busy = Busy::Flag, .turns = true, .gate = Gate::Array, .gateRecords = true, .msg = true,
       .answer = "m_Kaito",
       .settings = {{"m_tagName", "Hiroma"},  // the content anchors on the room itself
                    {"m_DialPass", "ShikakeObj/ShikakeHiroma/q47_hiroma_tokeiban_sekihi_hari"},
                    {"Type", 2},
                    {"m_KaitenKakudo", {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330}},
                    {"m_Memori", {"12", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
                    {"m_Kaito", {"R7", "L5", "R10", "L3"}}},
       .right = Turns({{'R', 7}, {'L', 2}, {'R', 5}, {'L', 7}}),
       .wrong = Turns({{'R', 7}, {'L', 2}, {'R', 5}, {'L', 10}}),
       .rewind = Turns({{'L', 3}})},
  };
}

INSTANTIATE_TEST_SUITE_P(Hall, UnitChecklist, ::testing::ValuesIn(HallRows()), RowName);

}  // namespace
}  // namespace game::test
