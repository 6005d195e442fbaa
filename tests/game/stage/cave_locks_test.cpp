// The cave's close-up locks in the checklist of every unit (the room panel, the pot, the cat's
// buttons, the number box), and what is their own: the six-place entry behind a guide of one dot
// per answer press, answers of other lengths, the pot's ninth button, the cat's gate on the
// pendant, the number box's hammer rule and its answer's form.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/application_controller.hpp"
#include "tests/game/puzzles/unit_harness.hpp"

namespace game::test {
namespace {

using App = ApplicationController;

constexpr engine::Color32 kLit{250, 200, 40, 255};
constexpr engine::Color32 kUnlit{40, 40, 60, 255};
const engine::Json kGuide = {{"m_GuideColorOn", kDotOn}, {"m_GuideColorOff", kDotOff}};

// A gimmick below "ShikakeObj" as the close-ups find it: its group and the parent of its buttons.
engine::Json Gimmick(const std::string& name, const std::string& type, const std::string& group,
                     const std::string& buttons, const std::string& groupSetting, const std::string& buttonSetting) {
  return {{"name", "ShikakeObj"},
          {"children",
           {{{"name", name},
             {"components", {{{"type", type}, {groupSetting, {{"ref", name + "/" + group}}},
                              {buttonSetting, {{"ref", name + "/" + buttons}}}}}},
             {"children", {{{"name", group}}, {{"name", buttons}, {"active", false}}}}}}}};
}

std::vector<std::string> Paths(const std::string& gimmick, const std::string& button, int count) {
  std::vector<std::string> out;
  for (int k = 1; k <= count; ++k) out.push_back("ShikakeObj/" + gimmick + "/" + button + "/" + button + std::to_string(k));
  return out;
}

// The pot's handlers of button numbers 1 .. 9.
std::vector<std::string> PotTaps(std::initializer_list<int> numbers) {
  std::vector<std::string> out;
  for (int n : numbers) out.push_back("OnButton" + std::to_string(n - 1));
  return out;
}

UnitRow HeyaRow() {
  return {.type = "Q47ShikakeDokutsuHeyaJunbanScreen", .handlers = Buttons(1, 8), .records = Records::End,
          .animation = 0.1, .busy = Busy::Flag, .dots = 6, .answer = "m_Ango", .emptyAnswerSolves = false,
          .settings = Merge(kGuide, {{"m_Ango", {2, 5, 1, 7, 3, 8}}, {"m_OnMoveScreenAfterUnlock", false}}), .right = Taps({2, 5, 1, 7, 3, 8}),
          .wrong = Taps({2, 5, 1, 7, 3, 7}),
          .roomChildren = Gimmick("ShikakeDokutsuHeyaJunban", "Q47ShikakeDokutsuHeyaJunban",
                                  "q47_dokutsu_heya_shikake_junban_buttonGRP", "q47_dokutsu_heya_shikake_junban_button",
                                  "m_ButtonGrpObj", "m_ButtonKoObj"),
          .ownParts = Paths("ShikakeDokutsuHeyaJunban", "q47_dokutsu_heya_shikake_junban_button", 8)};
}

UnitRow TsuboRow() {
  std::vector<std::string> parts = Paths("ShikakeDokutsuTsubo", "q47_dokutsu_tsubo_button", 8);
  parts.push_back("ShikakeObj/ShikakeDokutsuTsubo/q47_set_item_maru_button");
  return {.type = "Q47ShikakeDokutsuTsuboButtonScreen", .handlers = Buttons(0, 9), .records = Records::End,
          .animation = 0.1, .busy = Busy::Flag, .dots = 6, .answer = "m_Kaito",
          .settings = Merge(kGuide, {{"m_Kaito", {9, 2, 7, 4, 1, 6}}, {"m_OnMoveScreenAfterUnlock", false}}), .right = PotTaps({9, 2, 7, 4, 1, 6}),
          .wrong = PotTaps({9, 2, 7, 4, 1, 5}),
          .roomChildren = Gimmick("ShikakeDokutsuTsubo", "Q47ShikakeDokutsuTsubo", "q47_dokutsu_tsubo_buttonGRP",
                                  "q47_dokutsu_tsubo_button", "m_TsuboButtonGrpObj", "m_TsuboButtonObj"),
          .ownParts = parts};
}

// The checklist's rows turn off what these close-ups fix by default (the move after the solve,
// the cat's gate on the pendant); their own tests below take the defaults.
UnitRow NekoRow() {
  return {.type = "Q47ShikakeNekoButtonScreen", .handlers = Buttons(1, 6), .answer = "m_Kaito",
          .settings = {{"m_Kaito", {3, 4, 5, 6, 2, 1}}, {"m_OffColor", kOffColor}, {"m_OnColor", kOnColor},
                       {"m_OnHint", false}, {"m_OnMoveScreenAfterUnlock", false}},
          .right = Taps({3, 4, 5, 6, 2, 1}), .wrong = Taps({3, 4, 5, 6, 1, 2}),
          .roomChildren = Gimmick("ShikakeNekoOkimono", "Q47ShikakeNekoOkimono", "q47_dokutsu_neko_buttonGRP",
                                  "q47_dokutsu_neko_button", "m_NekoButtonGrpObj", "m_NekoButtonObj"),
          .ownParts = Paths("ShikakeNekoOkimono", "q47_dokutsu_neko_button", 6)};
}

UnitRow SujiBoxRow() {
  return {.type = "Q47ShikakeDokutsuSujiBoxScreen", .handlers = Buttons(1, 4), .reset = Reset::None,
          .key = "DokutsuSuji4", .keySetting = "PASS_KEY_SUJI4", .gate = Gate::Array, .groups = {"GrpTextObj"},
          .cells = 4, .answer = "m_Ango", .emptyAnswerSolves = false, .settings = {{"m_Ango", "2130"}},
          .right = Taps({1, 1, 2, 3, 3, 3}), .wrong = Taps({1, 2})};
}

INSTANTIATE_TEST_SUITE_P(Cave, UnitChecklist, ::testing::Values(HeyaRow(), TsuboRow(), NekoRow(), SujiBoxRow()),
                         RowName);

// Dots the unit colours (the others keep the colour they were made with).
std::size_t Used(const Display& d) {
  std::size_t n = 0;
  for (const auto& c : d.dots) n += c == engine::Color32{40, 220, 90, 255} || c == engine::Color32{90, 90, 90, 255} ? 1 : 0;
  return n;
}

// The unit as content leaves the event, the gate and the move alone.
void TheDefaults(engine::Json& doc) {
  for (const char* setting : {"m_EventNo", "m_OnHint", "m_OnMoveScreenAfterUnlock"}) doc["components"][0].erase(setting);
}

int Filled(const Display& d) {
  int n = 0;
  for (const auto& c : d.dots) n += c == engine::Color32{40, 220, 90, 255} ? 1 : 0;
  return n;
}

// The entry has six places whatever the answer's length; the guide one dot per answer press.
TEST(CaveSequenceLockTest, TheEntryAndItsGuideByAnswer) {
  const struct {
    const char* name;
    bool pot;
    engine::Json answer;
    std::vector<std::string> presses;
    std::size_t dots;
    int filled;
    bool solves;
    bool logged;
  } rows[] = {
      {"six equal presses", false, {3, 3, 3, 3, 3, 3}, Taps({3, 3, 3, 3, 3, 3}), 6, 6, true, false},
      {"a seventh press starts anew", false, {2, 5, 1, 7, 3, 8}, Taps({2, 5, 1, 7, 3, 8, 4}), 6, 1, false, false},
      {"a short entry", false, {2, 5, 1, 7, 3, 8}, Taps({2, 5, 1}), 6, 3, false, false},
      {"five presses for the panel", false, {2, 5, 1, 7, 3}, Taps({2, 5, 1, 7, 3}), 5, 5, false, true},
      {"five then one more", false, {2, 5, 1, 7, 3}, Taps({2, 5, 1, 7, 3, 4}), 5, 5, false, true},
      {"the pot's ninth button", true, {9, 9, 9, 9, 9, 9}, PotTaps({9, 9, 9, 9, 9, 9}), 6, 6, true, false},
      {"four presses for the pot", true, {9, 2, 7, 4}, PotTaps({9, 2, 7, 4}), 4, 4, true, false},
      {"four and one more", true, {9, 2, 7, 4}, PotTaps({9, 2, 7, 4, 1}), 4, 4, true, false},
      {"no answer", true, engine::Json::array(), {}, 0, 0, true, false},
      {"seven presses, cut to six", true, {9, 2, 7, 4, 1, 6, 3}, PotTaps({9, 2, 7, 4, 1, 6}), 6, 6, true, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    UnitRow row = r.pot ? TsuboRow() : HeyaRow();
    UnitHarness u(row);
    ASSERT_NE(u.Arrive({{row.answer, r.answer}}), nullptr);
    EXPECT_EQ(!u.NewErrors().empty(), r.logged);
    u.Enter(r.presses);
    const Display d = u.display();
    EXPECT_EQ(Used(d), r.dots);
    EXPECT_EQ(Filled(d), r.filled);
    const bool solved = u.Solves();
    EXPECT_EQ(solved, r.solves);
    if (!solved) {
      EXPECT_EQ(Filled(u.display()), 0);  // a failed OK clears the entry
    }
  }
}

// The room panel's close-up frees its busy flag at "MoveEnd"; the pot's does not.
TEST(CaveSequenceLockTest, OnlyThePanelsArrivalFreesAPressUnderWay) {
  for (bool pot : {false, true}) {
    SCOPED_TRACE(pot ? "pot" : "panel");
    UnitRow row = pot ? TsuboRow() : HeyaRow();
    UnitHarness u(row);
    ASSERT_NE(u.Arrive(), nullptr);
    ASSERT_TRUE(u.Press(row.right[0]));
    u.MoveEnd();
    ASSERT_TRUE(u.Press(row.right[1]));
    u.Wait();
    EXPECT_EQ(Filled(u.display()), pot ? 1 : 2);
  }
}

// While a close-up is open its gimmick shows the separate buttons in place of the group; the
// room panel's success saves 76 and moves to the sliding panels, the pot's 101 and the jewel.
TEST(CaveSequenceLockTest, TheGimmicksGroupGivesWayAndTheSolveHasItsNumbers) {
  const struct {
    UnitRow row;
    std::string gimmick, group, buttons;
    int event, screen;
  } rows[] = {{HeyaRow(), "ShikakeDokutsuHeyaJunban", "q47_dokutsu_heya_shikake_junban_buttonGRP",
               "q47_dokutsu_heya_shikake_junban_button", 76, 742},
              {TsuboRow(), "ShikakeDokutsuTsubo", "q47_dokutsu_tsubo_buttonGRP", "q47_dokutsu_tsubo_button", 101, 822}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.gimmick);
    UnitHarness u(r.row);
    auto& g = u.game();
    ASSERT_NE(u.Create({}, TheDefaults), nullptr);
    const std::string base = "RoomController/ShikakeObj/" + r.gimmick + "/";
    EXPECT_FALSE(g.IsShown(base + r.group));
    EXPECT_TRUE(g.IsShown(base + r.buttons));
    u.MoveEnd();
    u.Enter(r.row.right);
    ASSERT_TRUE(u.Ok());
    EXPECT_TRUE(App::eventInfo[static_cast<std::size_t>(r.event)]);
    u.Advance(1.05);
    EXPECT_EQ(u.timeline().back().Text(), "PanelWall OnScreenButton " + std::to_string(r.screen));
    u.Leave();
    EXPECT_TRUE(g.IsShown(base + r.group));
    EXPECT_FALSE(g.IsShown(base + r.buttons));
  }
}

// The cat's buttons light in the order pressed, each once; the seventh press is ignored. OK
// opens only with the pendant turned (event 95) and the right order, and moves to the eyes.
TEST(CaveCatLockTest, ButtonsLightInOrderAndOkNeedsThePendant) {
  UnitRow row = NekoRow();
  UnitHarness u(row);
  ASSERT_NE(u.Create({}, TheDefaults), nullptr);
  u.MoveEnd();
  const std::vector<int> order = {3, 1, 6, 2, 5, 4};
  for (std::size_t n = 0; n < order.size(); ++n) {
    ASSERT_TRUE(u.Press("OnButton" + std::to_string(order[n])));
    for (int k = 1; k <= 6; ++k) {
      const bool lit = std::find(order.begin(), order.begin() + static_cast<long>(n) + 1, k) !=
                       order.begin() + static_cast<long>(n) + 1;
      const engine::Color32 expected = lit ? kLit : kUnlit;
      EXPECT_EQ(u.color(u.part("q47_dokutsu_neko_button" + std::to_string(k))), expected)
          << "after " << n + 1 << " presses, button " << k;
    }
  }
  const std::size_t mark = u.mark();
  ASSERT_TRUE(u.Press("OnButton1"));
  EXPECT_EQ(u.Count("PlayButtonTapSound", mark), 0);
  EXPECT_FALSE(u.Solves());  // the wrong order
  u.Enter(Taps({3, 4, 5, 6, 2, 1}));
  EXPECT_FALSE(u.Solves());  // the pendant still shows its front
  App::eventInfo[95] = true;
  u.Enter(Taps({3, 4, 5, 6, 2, 1}));
  EXPECT_TRUE(u.Solves());
  EXPECT_TRUE(App::eventInfo[96]);
  u.Advance(1.05);
  EXPECT_EQ(u.timeline().back().Text(), "PanelWall OnScreenButton 846");
}

// The number box removes the hammer on its solve only once the second cracked wall is broken.
TEST(CaveNumberBoxTest, TheHammerLeavesOnTheSolveOnlyAfterTheSecondWall) {
  for (bool wall : {false, true}) {
    SCOPED_TRACE(wall ? "second wall broken" : "second wall whole");
    UnitHarness u(SujiBoxRow());
    App::eventInfo[52] = wall;
    ASSERT_NE(u.Arrive(), nullptr);
    u.Enter(SujiBoxRow().right);
    const std::size_t mark = u.mark();
    ASSERT_TRUE(u.Solves());
    EXPECT_EQ(u.Count("DeleteItem", mark), wall ? 1 : 0);
    if (wall) {
      EXPECT_NE(std::find(u.Texts(mark).begin(), u.Texts(mark).end(), "ItemController DeleteItem 23"),
                u.Texts(mark).end());
    }
  }
}

// An answer that is not four decimal digits is logged and never opens the box.
TEST(CaveNumberBoxTest, AnAnswerOfAnotherFormNeverMatches) {
  for (const char* answer : {"213", "21a0", "21300"}) {
    SCOPED_TRACE(answer);
    UnitHarness u(SujiBoxRow());
    ASSERT_NE(u.Arrive({{"m_Ango", answer}}), nullptr);
    EXPECT_FALSE(u.NewErrors().empty());
    u.Enter(SujiBoxRow().right);
    EXPECT_FALSE(u.Solves());
  }
}

}  // namespace
}  // namespace game::test
