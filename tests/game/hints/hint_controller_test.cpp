// The hint choice: the first unset event of the order table, replaced by the first unset event
// of the priority list of the place the player stands on (or of the stone door while it holds
// the player), 0 when nothing is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/core/application_controller.hpp"
#include "game/hints/hint_controller.hpp"
#include "tests/game/harness.hpp"

namespace game {
namespace {

using App = ApplicationController;

// Both ends are included: Range(1, 15) gives 15 numbers, and a `from` above `to` gives none.
std::vector<int> Range(int from, int to) {
  std::vector<int> out;
  for (int e = from; e <= to; ++e) out.push_back(e);
  return out;
}

// Keeps order and repeats; a repeat does no harm in Choose, which only sets one flag per number.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class HintChoiceTest : public ::testing::Test {
 protected:
  HintChoiceTest() { choice = h.world().CreateObject("GameController")->AddComponent<HintController>(); }

  // Clears the event flags first, so no case inherits from the one before. The index is not
  // range-checked, so each event must lie within eventInfo.
  int Choose(const std::vector<int>& events, int screen) {
    App::eventInfo.fill(false);
    for (int e : events) App::eventInfo[static_cast<std::size_t>(e)] = true;
    App::nowScreenNo = screen;
    return choice->GetHintNo();
  }

  // Every event of the order table, which is also every event the priority lists name but 115-117.
  std::vector<int> All() const { return {choice->m_HintJunbanNo.begin(), choice->m_HintJunbanNo.end()}; }

  // Declared before `choice`: the component lives in this harness's world, and the harness
  // constructor resets the static state that Choose then writes.
  test::GameHarness h;
  HintController* choice = nullptr;
};

TEST_F(HintChoiceTest, OrderTableThenThePlacesOwnSteps) {
  struct Case {
    const char* what;
    std::vector<int> events;
    int screen;
    int hint;
  };
  // With 1 to 15 set, the answer 42 shows that 42 stands ahead of 16 in the table. With 13, 14 and
  // 15 set on screen 161 the answer is 42 although 1 is still unset, so the place's list wins. The
  // case for 82 leaves out 75, because 75 set with 117 unset brings in the door rule and would
  // give 115.
  const std::vector<Case> cases = {
      {"new game", {}, 100, 1},
      {"new game at the message bottle", {}, 161, 13},
      {"new game at the treasure box", {}, 170, 7},
      {"new game at the float ring", {}, 190, 19},
      {"42 comes before 16", Range(1, 15), 100, 42},
      {"29 and 30 come before 28", Join({Range(1, 26), {42}}), 300, 29},
      {"39 and 41 come before 37", Join({Range(1, 36), {42}}), 390, 39},
      {"52 comes after 58", Join({Range(1, 51), {54, 55, 56, 57, 58}}), 600, 52},
      {"82 comes after 93", Join({Range(1, 74), Range(76, 81), {83, 84, 85, 86, 88, 89, 91, 92, 93}}), 520, 82},
      {"the bottle's list wins over an earlier open step", {13, 14, 15}, 161, 42},
      {"the bottle's list all set: the order table stands", {13, 14, 15, 42, 16, 17}, 161, 1},
      {"screen 511 without event 57: no list", Range(1, 50), 511, 51},
      {"screen 511 with 57 and 88 set", {57, 88}, 511, 89},
      {"screen 820 without event 91: no list", Range(1, 10), 820, 11},
      {"screen 820 with event 91", {91}, 820, 98},
      {"screen 820 with 91 and 98", {91, 98}, 820, 99},
      {"screen 820 with 91, 98 and 99: the order table", {91, 98, 99}, 820, 1},
      {"screen 741", {}, 741, 76},
      {"screen 660 with 112 set", {112}, 660, 113},
      {"the stone door holds the player on any screen", {75}, 161, 115},
      {"the stone door: the first unset of 115-117", {75, 115}, 100, 116},
      {"the stone door: 117 last", {75, 115, 116}, 820, 117},
      {"the stone door open again: the place's list", {75, 117}, 161, 13},
      {"117 without 75: no door rule", {117}, 100, 1},
      {"everything done", All(), 100, 0},
      {"everything done at the bottle", All(), 161, 0},
      {"everything done, door shut", Join({All(), {75}}), 100, 115},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Choose(c.events, c.screen), c.hint) << c.what;
    // The field has to agree with the returned number, also when that is 0.
    EXPECT_EQ(choice->m_HintNo, c.hint) << c.what;
  }
}

TEST_F(HintChoiceTest, TheOrderTableIsFixedAndSkipsTheStepsWithoutHints) {
  const std::vector<int> order = All();
  ASSERT_EQ(order.size(), 108u);
  EXPECT_EQ(order.front(), 1);
  EXPECT_EQ(order.back(), 121);
  // Of the 128 numbers from 0 to 127 these 20 are left out, which leaves 108, the size checked
  // above.
  for (int skipped : {0, 27, 40, 53, 62, 75, 87, 90, 100, 111, 115, 116, 117, 120, 122, 123, 124, 125, 126, 127}) {
    EXPECT_EQ(std::count(order.begin(), order.end(), skipped), 0) << skipped;
  }
  // Only event flags count: seen hints and answers change nothing.
  App::hintInfo.fill(true);
  // Choose clears only eventInfo, so both seen arrays are still full when the hint is chosen, and
  // the answer stays 1 as in the new game case.
  App::answerInfo.fill(true);
  EXPECT_EQ(Choose({}, 100), 1);
}

}  // namespace
}  // namespace game
