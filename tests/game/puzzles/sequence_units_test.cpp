// Sequence-entry units: the checklist rows of the eleven classes, and what is their own (the
// entry that starts anew when full, the sliding window, the crank's turn and its reversed
// answer, the push directions, OK while a press runs).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/engine.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "tests/game/puzzles/unit_harness.hpp"

namespace game::test {
namespace {

using App = ApplicationController;
using Texts = std::vector<std::string>;

// Merged into the settings of the rows that count guide dots. UnitShikakeButtonOshi6 has none, so
// its row leaves these two colours out.
const engine::Json kGuide = {{"m_GuideColorOn", kDotOn}, {"m_GuideColorOff", kDotOff}};

// The handler names of button codes, from OnButton<first>.
std::vector<std::string> Codes(std::initializer_list<int> codes, int first = 1) {
  std::vector<std::string> out;
  // Codes count from 1, as the answers do, and `first` shifts only the handler name. Code 9 gives
  // "OnButton9" with first 1, but "OnButton8" with first 0.
  for (int c : codes) out.push_back("OnButton" + std::to_string(c - 1 + first));
  return out;
}
// Codes here are 1 left, 2 right, 3 up and 4 down, the numbers the answers use. They index kNames
// directly, so a code outside 1 to 4 would read outside the array.
std::vector<std::string> Directions(std::initializer_list<int> codes) {
  static const char* const kNames[] = {"OnLeftButton", "OnRightButton", "OnUpButton", "OnDownButton"};
  std::vector<std::string> out;
  for (int c : codes) out.push_back(kNames[c - 1]);
  return out;
}

// One row for each class, giving the checklist what it may expect of it. `right` spells out the
// answer in taps, so the two must change together. `wrong` is as long as `right`, so that a
// failure comes from a press and not from a missing one.
const std::vector<UnitRow>& SequenceRows() {
  // Built once, at the first call, and kept for the whole run, so references to a row stay valid
  // from test to test.
  static const std::vector<UnitRow> rows = [] {
    std::vector<UnitRow> r;
    // The only row without Records::End and without an animation. Its settings name no room parts,
    // and hidesGuide tells the checklist to expect the guide gone after a solve.
    r.push_back({.type = "UnitShikakeButtonOshi2UI", .handlers = Buttons(1, 2), .busy = Busy::Call, .dots = 6,
                 .hidesGuide = true, .answer = "m_Kaito",
                 .settings = Merge(kGuide, {{"m_Kaito", {1, 2, 2, 1, 1, 2}}}),
                 .right = Codes({1, 2, 2, 1, 1, 2}), .wrong = Codes({2, 2, 2, 1, 1, 2})});
    // Records::End means that a press enters its number when its 0.1 s animation ends, not at the
    // tap. The wrong input differs in the last press only, so all six must be compared.
    r.push_back({.type = "UnitShikakeButtonOshi3", .handlers = Buttons(1, 3), .records = Records::End,
                 .animation = 0.1, .busy = Busy::Flag, .gate = Gate::Array, .dots = 6, .answer = "m_Ango",
                 .settings = Merge(Merge(kGuide, NumberedPaths(3)), {{"m_TagName", "Shelf"}, {"m_Ango", {3, 1, 2, 2, 1, 3}}}),
                 .right = Codes({3, 1, 2, 2, 1, 3}), .wrong = Codes({3, 1, 2, 2, 1, 1})});
    r.push_back({.type = "UnitShikakeButtonOshi3ScaleUp", .handlers = Buttons(1, 3), .records = Records::End,
                 .animation = 0.1, .busy = Busy::Flag, .gate = Gate::Array, .dots = 6, .answer = "m_Ango",
                 .settings = Merge(Merge(kGuide, NumberedPaths(3)), {{"m_TagName", "Shelf"}, {"m_Ango", {2, 2, 3, 1, 1, 3}}}),
                 .right = Codes({2, 2, 3, 1, 1, 3}), .wrong = Codes({1, 2, 3, 1, 1, 3})});
    // The wrong input swaps the first two presses, 4, 2 for 2, 4. It holds the same numbers as the
    // answer, so only a comparison in order rejects it.
    r.push_back({.type = "UnitShikakeButtonOshi4", .handlers = Buttons(1, 4), .records = Records::End,
                 .animation = 0.1, .busy = Busy::Flag, .gate = Gate::Array, .del = true, .dots = 6, .answer = "m_Kaito",
                 .settings = Merge(Merge(kGuide, NumberedPaths(4)), {{"m_TagName", "Shelf"}, {"m_Kaito", {2, 4, 1, 3, 3, 1}}}),
                 .right = Codes({2, 4, 1, 3, 3, 1}), .wrong = Codes({4, 2, 1, 3, 3, 1})});
    // The message goes out before the item is removed.
    r.push_back({.type = "UnitShikakeButtonOshi5", .handlers = Buttons(1, 5), .records = Records::End,
                 .animation = 0.1, .busy = Busy::Flag, .gate = Gate::Array, .msg = true, .del = true, .dots = 6,
                 .answer = "m_Kaito", .settings = Merge(Merge(kGuide, NumberedPaths(5)), {{"m_Kaito", {5, 1, 4, 2, 3, 5}}}),
                 .right = Codes({5, 1, 4, 2, 3, 5}), .wrong = Codes({5, 1, 4, 2, 3, 4})});
    // An empty answer must not solve here: this class compares a window of six presses and needs
    // six numbers to compare with.
    r.push_back({.type = "UnitShikakeButtonOshi6", .handlers = Buttons(1, 6), .records = Records::End,
                 .animation = 0.1, .busy = Busy::Flag, .answer = "m_Ango", .emptyAnswerSolves = false,
                 .settings = Merge(NumberedPaths(6), {{"m_Ango", {6, 5, 4, 3, 2, 1}}}),
                 .right = Codes({6, 5, 4, 3, 2, 1}), .wrong = Codes({6, 5, 4, 3, 1, 2})});
    // The answer runs from 1 to 9 while the handlers start at OnButton0, hence the 0 passed to
    // Codes: the answer's first number, 9, is tapped as OnButton8.
    r.push_back({.type = "UnitShikakeButtonOshi9", .handlers = Buttons(0, 9), .records = Records::End,
                 .animation = 0.1, .busy = Busy::Flag, .dots = 6, .answer = "m_Kaito",
                 .settings = Merge(Merge(kGuide, ArrayPaths(9)), {{"m_Kaito", {9, 1, 8, 2, 7, 3}}}),
                 .right = Codes({9, 1, 8, 2, 7, 3}, 0), .wrong = Codes({9, 1, 8, 2, 7, 4}, 0)});
    r.push_back({.type = "UnitShikakeButtonOshiLR", .handlers = Directions({1, 2}), .records = Records::End,
                 .animation = 0.1, .busy = Busy::Flag, .dots = 7, .answer = "m_Ango",
                 .settings = Merge(kGuide, {{"m_LeftButtonPass", "Lever/Left"}, {"m_RightButtonPass", "Lever/Right"},
                                            {"m_Ango", {1, 2, 2, 1, 2, 1, 1}}}),
                 .right = Directions({1, 2, 2, 1, 2, 1, 1}), .wrong = Directions({1, 2, 2, 1, 2, 1, 2})});
    // With delEach the checklist sets an array of two items to delete, and expects one DeleteItem
    // for each of them, in that order.
    r.push_back({.type = "UnitShikakeButtonOshiLRScaleUp", .handlers = Directions({1, 2}), .records = Records::End,
                 .animation = 0.1, .busy = Busy::Flag, .gate = Gate::Array, .delEach = true, .dots = 7,
                 .answer = "m_Ango",
                 .settings = Merge(kGuide, {{"m_LeftButtonPass", "Lever/Left"}, {"m_RightButtonPass", "Lever/Right"},
                                            {"m_Ango", {2, 2, 1, 1, 2, 1, 2}}}),
                 .right = Directions({2, 2, 1, 1, 2, 1, 2}), .wrong = Directions({2, 2, 1, 1, 2, 2, 2})});
    r.push_back({.type = "UnitShikakeButtonOshiLRUD", .handlers = Directions({1, 2, 3, 4}), .records = Records::End,
                 .animation = 0.1, .busy = Busy::Flag, .dots = 7, .answer = "m_Kaito",
                 .settings = Merge(kGuide, {{"m_LeftButtonPass", "Pad/Left"}, {"m_RightButtonPass", "Pad/Right"},
                                            {"m_UpButtonPass", "Pad/Up"}, {"m_DownButtonPass", "Pad/Down"},
                                            {"m_Kaito", {1, 3, 4, 2, 2, 4, 3}}}),
                 .right = Directions({1, 3, 4, 2, 2, 4, 3}), .wrong = Directions({1, 3, 4, 2, 2, 4, 4})});
    // The turn takes 0.6 s where the pushes take 0.1 s. With ownPlayer the checklist counts the
    // crank's own plays and expects no sound message from a press.
    r.push_back({.type = "UnitShikakeCrankHandle", .handlers = Directions({1, 2}), .records = Records::End,
                 .animation = 0.6, .busy = Busy::Flag, .gate = Gate::Array, .dots = 5, .ownPlayer = true,
                 .answer = "m_Kaito",
                 .settings = Merge(kGuide, {{"m_HandlePass", "Crank/Handle"}, {"m_Kaito", {1, 2, 2, 1, 1}}}),
                 .right = Directions({1, 2, 2, 1, 1}), .wrong = Directions({2, 2, 2, 1, 1})});
    return r;
  }();
  return rows;
}

// Runs each checklist test once for every row. Tests of a feature that a row lacks skip
// themselves.
INSTANTIATE_TEST_SUITE_P(SequenceUnits, UnitChecklist, ::testing::ValuesIn(SequenceRows()), RowName);

// The tests below borrow a class's row and override single settings when they create the unit.
const UnitRow& Row(std::string_view type) { return FindRow(SequenceRows(), type); }

// Whether each of the first `n` guide dots is filled.
std::vector<bool> FilledDots(const UnitHarness& u, std::size_t n) {
  std::vector<bool> out;
  // A filled dot stands at full scale, while an empty one is drawn smaller, at 0.6 in the
  // checklist, so the scale alone tells them apart.
  for (float s : u.display().dotScales) out.push_back(s == 1.0f);
  // Cuts off the dots beyond the answer's length. If there were fewer than `n`, the rest would
  // count as empty.
  out.resize(n);
  return out;
}

TEST(SequenceUnitsTest, ThePressAfterAFullEntryStartsANewOne) {
  UnitHarness u(Row("UnitShikakeButtonOshi4"));
  // Three numbers instead of the row's six, so the entry is full after three presses and the
  // fourth shows what happens next.
  ASSERT_NE(u.Arrive({{"m_Kaito", {1, 2, 3}}}), nullptr);
  u.Enter(Codes({3, 2, 1}));
  EXPECT_EQ(FilledDots(u, 3), (std::vector<bool>{true, true, true}));
  // The fourth press must clear 3, 2, 1 and become the first of a new entry, which leaves just one
  // dot filled.
  u.Enter(Codes({4}));
  EXPECT_EQ(FilledDots(u, 3), (std::vector<bool>{true, false, false}));
  const auto dots = u.display().dots;
  EXPECT_EQ(dots[0], (engine::Color32{40, 220, 90, 255}));
  EXPECT_EQ(dots[1], (engine::Color32{90, 90, 90, 255}));
  u.Enter(Codes({2, 3}));
  ASSERT_TRUE(u.Ok());
  EXPECT_EQ(u.Texts().back(), "AudioMixerController PlayLockKeySound");  // 4, 2, 3
  // The failed OK must leave nothing behind, or these three presses would not line up with the
  // answer.
  u.Enter(Codes({1, 2, 3}));
  ASSERT_TRUE(u.Ok());
  EXPECT_EQ(u.Count("UnlockLockImage"), 1);
}

// A push or pulse records when it ends, 0.1 s after the tap, a crank turn 0.6 s after it: OK
// before that judges the entry without it.
TEST(SequenceUnitsTest, OkBeforeThePressEndsJudgesWithoutIt) {
  for (const char* type : {"UnitShikakeButtonOshi4", "UnitShikakeButtonOshi5", "UnitShikakeCrankHandle"}) {
    SCOPED_TRACE(type);
    const UnitRow& row = Row(type);
    UnitHarness u(row);
    ASSERT_NE(u.Arrive(), nullptr);
    // Every press but the last is entered and finished, so the entry is one short of the answer
    // when the last tap comes.
    u.Enter(std::vector<std::string>(row.right.begin(), row.right.end() - 1));
    ASSERT_TRUE(u.Press(row.right.back()));
    // Stops 1/30 s before the animation's end, about 0.067 s into a push and 0.567 s into a crank
    // turn. The last number is not yet recorded, so OK must fail.
    u.Advance(row.animation - 1.0 / 30);
    ASSERT_TRUE(u.Ok());
    EXPECT_EQ(u.Count("PlayLockKeySound"), 1);
    u.Leave();
    ASSERT_NE(u.Arrive(), nullptr);
    u.Enter(std::vector<std::string>(row.right.begin(), row.right.end() - 1));
    ASSERT_TRUE(u.Press(row.right.back()));
    // The same input again, now given the whole animation: the last press has been recorded and OK
    // solves.
    u.Advance(row.animation);
    ASSERT_TRUE(u.Ok());
    EXPECT_EQ(u.Count("UnlockLockImage"), 1);
  }
}

TEST(SequenceUnitsTest, TheSlidingWindowComparesTheLastSixPresses) {
  UnitHarness u(Row("UnitShikakeButtonOshi6"));
  ASSERT_NE(u.Arrive(), nullptr);
  // The window holds 1, 1, 6, 5, 4, 3. The answer has begun in it but is not complete, so OK
  // fails.
  u.Enter(Codes({1, 1, 6, 5, 4, 3}));
  ASSERT_TRUE(u.Ok());
  EXPECT_EQ(u.Count("PlayLockKeySound"), 1);
  u.Enter(Codes({1, 2, 6, 5, 4, 3, 2, 1}));  // eight presses: the first two fall out
  ASSERT_TRUE(u.Ok());
  EXPECT_EQ(u.Count("UnlockLockImage"), 1);
  // Only the first six numbers of the answer count; fewer can never be solved.
  UnitHarness longer(Row("UnitShikakeButtonOshi6"));
  ASSERT_NE(longer.Arrive({{"m_Ango", {6, 5, 4, 3, 2, 1, 1, 1}}}), nullptr);
  longer.Enter(Codes({6, 5, 4, 3, 2, 1}));
  ASSERT_TRUE(longer.Ok());
  EXPECT_EQ(longer.Count("UnlockLockImage"), 1);
  UnitHarness shorter(Row("UnitShikakeButtonOshi6"));
  // Created without the camera's arrival, so that the errors read next are those of creation.
  // MoveEnd then follows by hand, before the presses.
  ASSERT_NE(shorter.Create({{"m_Ango", {5, 4, 3, 2, 1}}}), nullptr);
  const auto errors = shorter.NewErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("m_Ango holds 5 numbers"), std::string::npos) << errors[0];
  shorter.MoveEnd();
  // The leading 1 fills the window to six, and the last five presses are exactly the answer's five
  // numbers. It must fail all the same.
  shorter.Enter(Codes({1, 5, 4, 3, 2, 1}));
  ASSERT_TRUE(shorter.Ok());
  EXPECT_EQ(shorter.Count("PlayLockKeySound"), 1);
}

// The answer 1, 1, 2 is not the same backwards, so the two cases tell the directions apart.
// Reversed it reads 2, 1, 1: right, left, left solves, and left, left, right does not.
TEST(SequenceUnitsTest, TheReversedCrankReadsTheAnswerBackwards) {
  const struct {
    std::vector<int> entry;
    bool solves;
  } cases[] = {{{2, 1, 1}, true}, {{1, 1, 2}, false}};
  for (const auto& c : cases) {
    UnitHarness u(Row("UnitShikakeCrankHandle"));
    ASSERT_NE(u.Arrive({{"m_Kaito", {1, 1, 2}}, {"m_OnHanten", true}}), nullptr);
    std::vector<std::string> input;
    for (int code : c.entry) input.push_back(code == 1 ? "OnLeftButton" : "OnRightButton");
    u.Enter(input);
    ASSERT_TRUE(u.Ok());
    EXPECT_EQ(u.Count("UnlockLockImage"), c.solves ? 1 : 0) << input[0];
  }
}

// Each tap turns the handle once round its own axis, in world orientation, and leaves it at its
// start angle; a handle resting turned on that axis turns from there.
TEST(SequenceUnitsTest, TheCrankTurnsOnceRoundEachTap) {
  // `type` is the axis, 0 for x, 1 for y and 2 for z, and also indexes the expected angles below.
  // Half of the 0.6 s turn adds 180 degrees to the resting angle: 30 becomes 210 and 90 becomes
  // 270. A half turn ends in the same pose either way round, so left and right share the sum.
  const struct {
    int type;
    glm::vec3 rest;
    const char* button;
    float halfway;  // the turning axis's angle after 0.3 s
  } cases[] = {{0, {0, 0, 0}, "OnLeftButton", 180},  {1, {0, 30, 0}, "OnRightButton", 210},
               {2, {0, 0, 0}, "OnRightButton", 180}, {2, {0, 0, 90}, "OnLeftButton", 270}};
  for (const auto& c : cases) {
    SCOPED_TRACE("axis " + std::to_string(c.type) + " " + c.button);
    UnitHarness u(Row("UnitShikakeCrankHandle"));
    ASSERT_NE(u.Create({{"Type", c.type}}), nullptr);
    engine::Object* handle = u.part("Handle");
    // Posed after creation and before the first tap, so the turn has to start from the angle found
    // then.
    handle->transform().SetLocalEulerAngles(c.rest);
    const glm::quat rest = handle->transform().localRotation();
    u.MoveEnd();
    ASSERT_TRUE(u.Press(c.button));
    u.Advance(0.3);
    glm::vec3 half(0.0f);
    half[c.type] = c.halfway;
    // The absolute value is needed because a quaternion and its negative are the same rotation.
    // The bound 0.99 allows about 16 degrees, since the handle is moving fast, 600 degrees a
    // second, and time advances in frames.
    EXPECT_GT(std::abs(glm::dot(handle->transform().rotation(), engine::QuatFromEuler(half))), 0.99f);
    // 0.65 s in all, just past the end of the turn, so the handle must be back at rest and the
    // bound can be tight.
    u.Advance(0.35);
    EXPECT_GT(std::abs(glm::dot(handle->transform().localRotation(), rest)), 1.0f - 1e-5f);
  }
}

// The crank's own player obeys the sound settings, like the template players.
TEST(SequenceUnitsTest, TheCrankPlaysItsOwnSoundAtTheEffectVolume) {
  UnitHarness u(Row("UnitShikakeCrankHandle"));
  ASSERT_NE(u.Arrive(), nullptr);
  // Changed after the unit has arrived, so a volume fixed at creation would not pass.
  App::effectVolume = 0.25f;
  ASSERT_TRUE(u.Press("OnLeftButton"));
  const engine::SoundEvent* play = u.game().engine().audio().LastPlay();
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->clip, "se_crank");
  EXPECT_FLOAT_EQ(play->volume, 0.25f);
  // The crank drops taps while it turns, so the second press has to wait for the first to end.
  u.Wait();
  App::soundOn = Const::Sound::SOUND_OFF;
  ASSERT_TRUE(u.Press("OnRightButton"));
  // Still the one play of the first press: with the sound off, the tap is accepted but plays
  // nothing.
  EXPECT_EQ(u.ownPlays(), 1);
  EXPECT_TRUE(u.Texts().empty());
}

// The push offset is `m_MoveValue` along the part's own axis in world space, added to its local
// position; the four-way classes push every value but forward, back and right to the left.
TEST(SequenceUnitsTest, PushesSinkAlongThePartsOwnAxis) {
  // The quarter turn about y takes the part's forward to world +x and its right to world -z.
  // Values 0 to 5 of UnitShikakeButtonOshi4 are thus forward, back, right, left, up and down: 0.5
  // to the right gives {0, 0, -0.5}. For UnitShikakeButtonOshiLR, 4 is no longer up but left, {0,
  // 0, 0.5}.
  const struct {
    const char* type;
    int hoko;
    glm::vec3 sunk;  // for a part turned 90 degrees about y, m_MoveValue 0.5
  } cases[] = {
      {"UnitShikakeButtonOshi4", 0, {0.5f, 0, 0}},   {"UnitShikakeButtonOshi4", 1, {-0.5f, 0, 0}},
      {"UnitShikakeButtonOshi4", 2, {0, 0, -0.5f}},  {"UnitShikakeButtonOshi4", 3, {0, 0, 0.5f}},
      {"UnitShikakeButtonOshi4", 4, {0, 0.5f, 0}},   {"UnitShikakeButtonOshi4", 5, {0, -0.5f, 0}},
      {"UnitShikakeButtonOshiLR", 4, {0, 0, 0.5f}},  {"UnitShikakeButtonOshiLR", 2, {0, 0, -0.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " OsuHoko " + std::to_string(c.hoko));
    const UnitRow& row = Row(c.type);
    UnitHarness u(row);
    ASSERT_NE(u.Create({{"OsuHoko", c.hoko}, {"m_MoveValue", 0.5}}), nullptr);
    // The first part is the one that the first handler, pressed below, moves.
    engine::Object* part = u.parts().front().object.get();
    part->transform().SetLocalEulerAngles({0, 90, 0});
    const glm::vec3 rest = part->transform().localPosition();
    u.MoveEnd();
    ASSERT_TRUE(u.Press(row.handlers.front()));
    // Read with no time passed since the tap: the part sinks at once instead of gliding down. It
    // stays there at 0.05 s and is back at 0.1 s.
    const glm::vec3 d = part->transform().localPosition() - rest;
    EXPECT_NEAR(d.x, c.sunk.x, 1e-4f);
    EXPECT_NEAR(d.y, c.sunk.y, 1e-4f);
    EXPECT_NEAR(d.z, c.sunk.z, 1e-4f);
    u.Advance(0.05);
    EXPECT_NEAR(glm::length(part->transform().localPosition() - rest - c.sunk), 0.0f, 1e-4f) << "still sunk";
    u.Advance(0.05);
    EXPECT_NEAR(glm::length(part->transform().localPosition() - rest), 0.0f, 1e-4f);
  }
}

TEST(SequenceUnitsTest, APulseSwellsToItsSizeAndBack) {
  for (const auto& [type, size] : {std::pair{"UnitShikakeButtonOshi3ScaleUp", 1.4f}, {"UnitShikakeButtonOshi5", 1.1f},
                                   {"UnitShikakeButtonOshiLRScaleUp", 1.2f}}) {
    SCOPED_TRACE(type);
    const UnitRow& row = Row(type);
    UnitHarness u(row);
    ASSERT_NE(u.Arrive(), nullptr);
    ASSERT_TRUE(u.Press(row.handlers.front()));
    // Halfway through the 0.1 s pulse, where the swelling is at its largest.
    u.Advance(0.05);
    float peak = 0;
    // The largest scale among the parts finds the pressed one without knowing which it is.
    for (const auto& p : u.parts()) peak = std::max(peak, p.object->transform().localScale().x);
    EXPECT_NEAR(peak, size, 1e-3f);
    u.Wait();
    EXPECT_TRUE(u.PartsAtRest());
  }
}

}  // namespace
}  // namespace game::test
