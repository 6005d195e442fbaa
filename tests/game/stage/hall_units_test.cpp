// The stone blocks of 660 in the checklist of every unit, with the settings the hall's content
// gives them (five sliders of the slot's door, authored at level 0). The clock of 920 stays out:
// its combination ends off its first position, which the checklist's repeated inputs start from;
// hall_test.cpp plays it on the game's content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/puzzles/unit_harness.hpp"

namespace game::test {
namespace {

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
  };
}

INSTANTIATE_TEST_SUITE_P(Hall, UnitChecklist, ::testing::ValuesIn(HallRows()), RowName);

}  // namespace
}  // namespace game::test
