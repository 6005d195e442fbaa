// The puzzle unit protocol as a checklist, run on every row of every family: creation, the
// camera's arrival, presses, OK (failure, the clue gate, success and its order), leaving, the
// UI hub hiding the unit, and faults of content. The rows are in the families' test files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/services/store.hpp"
#include "game/core/application_controller.hpp"
#include "tests/game/puzzles/unit_harness.hpp"

namespace game::test {
namespace {

using App = ApplicationController;
using Texts = std::vector<std::string>;

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

// The settings that make a solve do everything it can: the move, the items, the message.
// A close-up that fixes the move or the item has no settings for it.
engine::Json SolveOptions(const UnitRow& row) {
  engine::Json j = engine::Json::object();
  if (row.moveScreen == 0) {
    j.update({{"m_OnMoveScreenAfterUnlock", true}, {"m_MoveScreenNo", UnitHarness::kMoveScreen}});
  }
  if (row.del && row.deletes == 0) j.update({{"m_OnDeleteItem", true}, {"m_DeleteItemNo", UnitHarness::kItem}});
  if (row.delEach) {
    j.update({{"m_OnDeleteItem", true}, {"m_DeleteItemNo", {UnitHarness::kItem, UnitHarness::kItem2}}});
  }
  if (row.msg) j.update({{"m_OnSendMessage", true}, {"m_SendTag", "Receiver"}, {"m_SendMessage", "Ping"}});
  return j;
}

// What a solve with SolveOptions sends, in order (the move itself follows 1 s later).
Texts SolveTexts(const UnitRow& row, bool message = true, bool rest = true) {
  Texts t = {"UIController UnlockLockImage"};
  if (!rest) return t;
  if (row.msg && message) t.push_back("Receiver Ping");
  if (row.del) {
    t.push_back("ItemController DeleteItem " + std::to_string(row.deletes != 0 ? row.deletes : UnitHarness::kItem));
  }
  if (row.delEach) {
    t.push_back("ItemController DeleteItem " + std::to_string(UnitHarness::kItem));
    t.push_back("ItemController DeleteItem " + std::to_string(UnitHarness::kItem2));
  }
  t.push_back("PanelWall UnDispMoveButton");
  return t;
}

const Texts kLockSound = {"AudioMixerController PlayLockKeySound"};

// What a solve without SolveOptions sends: the unlock, and the steps a close-up fixes.
Texts Unlocks(const UnitRow& row) {
  Texts t = {"UIController UnlockLockImage"};
  if (row.del && row.deletes != 0) t.push_back("ItemController DeleteItem " + std::to_string(row.deletes));
  if (row.moveScreen != 0) t.push_back("PanelWall UnDispMoveButton");
  return t;
}

// What one accepted press sends (the crank plays its own player instead).
Texts PressTexts(const UnitRow& row, const char* sound = "PlayButtonTapSound") {
  if (row.ownPlayer) return {};
  Texts t = {std::string("AudioMixerController ") + sound};
  for (const auto& s : row.pressSounds) t.push_back("AudioMixerController " + s);
  return t;
}

// The colour the unit gives unlit parts, when it colours them.
std::optional<engine::Color32> OffColor(const UnitRow& row) {
  if (!row.freshColor.is_null()) {
    const auto& c = row.freshColor;
    return engine::Color32{c[0].get<std::uint8_t>(), c[1].get<std::uint8_t>(), c[2].get<std::uint8_t>(),
                           c[3].get<std::uint8_t>()};
  }
  for (const char* name : {"m_OffColor", "m_ButtonOffColor"}) {
    if (auto it = row.settings.find(name); it != row.settings.end()) {
      const auto& c = *it;
      return engine::Color32{c[0].get<std::uint8_t>(), c[1].get<std::uint8_t>(), c[2].get<std::uint8_t>(),
                             c[3].get<std::uint8_t>()};
    }
  }
  return std::nullopt;
}

engine::Color32 ToColor32(const engine::Json& c) {
  return {c[0].get<std::uint8_t>(), c[1].get<std::uint8_t>(), c[2].get<std::uint8_t>(), c[3].get<std::uint8_t>()};
}

// A unit just created or reset: parts off (or as authored), turning parts at no rotation (the
// first angle) unless they keep the pose a press left, dots empty.
void ExpectFresh(const UnitHarness& u, const UnitRow& row) {
  const Display d = u.display();
  const auto off = OffColor(row);
  for (std::size_t i = 0; i < d.parts.size(); ++i) {
    EXPECT_EQ(d.parts[i], off.value_or(engine::Color32{255, 0, 255, 255})) << u.parts()[i].path;
  }
  for (std::size_t i = 0; i < u.parts().size() && row.turns && !row.moves; ++i) {
    const engine::Object* part = u.parts()[i].object.get();
    ASSERT_NE(part, nullptr);
    EXPECT_GT(std::abs(part->transform().localRotation().w), 1.0f - 1e-5f) << u.parts()[i].path << " is turned";
  }
  for (std::size_t i = 0; i < d.dots.size(); ++i) {
    EXPECT_EQ(d.dots[i], ToColor32(kDotOff)) << "dot " << i + 1;
    EXPECT_FLOAT_EQ(d.dotScales[i], 0.6f) << "dot " << i + 1;
  }
}

// C1 C2 C3 C4: hidden, silent (the gauges show the lock icon already), nothing kept, the
// display reset; no tap reaches it yet (the sliding picture's cells show as authored).
TEST_P(UnitChecklist, CreationHidesTheButtonsAndSendsNothing) {
  u->game().memoryStore()->ResetCounters();
  ASSERT_NE(u->Create(), nullptr) << Joined(u->Errors());
  EXPECT_TRUE(u->NewErrors().empty()) << Joined(u->Errors());
  ASSERT_NE(u->group(), nullptr);
  EXPECT_EQ(u->group()->activeSelf(), row().buttonsShown);
  for (const auto& g : row().groups) EXPECT_FALSE(u->unit()->Find(g)->activeSelf()) << g;
  EXPECT_EQ(u->Texts(), row().lockAtCreation ? Texts{"UIController DispLockImage true"} : Texts{});
  EXPECT_EQ(u->game().memoryStore()->writes(), 0);
  if (!row().key.empty()) {
      EXPECT_FALSE(App::shikakePass.contains(row().key));
    }
  ExpectFresh(*u, row());
  EXPECT_TRUE(u->PartsAtRest());
  if (row().ok) {
    EXPECT_FALSE(u->Ok());
  }
  EXPECT_EQ(u->Press(row().handlers.front()), row().buttonsShown);
}

// M1 M2: the lock icon first, then the buttons and the family group.
TEST_P(UnitChecklist, MoveEndShowsTheLockIconThenTheButtons) {
  ASSERT_NE(u->Create(), nullptr);
  const std::size_t mark = u->mark();
  u->MoveEnd();
  ASSERT_EQ(u->Texts(mark), (Texts{"UIController DispLockImage true"}));
  EXPECT_EQ(u->timeline()[mark].groupShown, row().buttonsShown);
  EXPECT_TRUE(u->group()->activeSelf());
  for (const auto& g : row().groups) EXPECT_TRUE(u->unit()->Find(g)->activeSelf()) << g;
}

// P2 P5 P6 K6 K7 K8 M3: one sound a press, parts back at rest, the success steps in order with
// the event set and the buttons hidden from the second step on, the move 1 s later.
TEST_P(UnitChecklist, RightInputSolvesInOrder) {
  if (!row().ok) GTEST_SKIP() << "no OK: ASolvedBoardUnlocksAtTheLastPress";
  App::onMoveLock = false;
  ASSERT_NE(u->Arrive(SolveOptions(row())), nullptr);
  for (const auto& h : row().right) {
    const std::size_t mark = u->mark();
    const int plays = u->ownPlays();
    ASSERT_TRUE(u->Press(h)) << h;
    EXPECT_EQ(u->Texts(mark), PressTexts(row())) << h;
    EXPECT_EQ(App::onMoveLock, row().turns) << h;
    if (row().ownPlayer) {
      EXPECT_EQ(u->ownPlays(), plays + 1);
    }
    u->Wait();
    if (!row().moves) {
      EXPECT_TRUE(u->PartsAtRest()) << "after " << h;
    }
    EXPECT_FALSE(App::onMoveLock);
  }
  Display before = u->display();
  u->game().memoryStore()->ResetCounters();
  const std::size_t mark = u->mark();
  ASSERT_TRUE(u->Ok());
  ASSERT_EQ(u->Texts(mark), SolveTexts(row()));
  const auto& t = u->timeline();
  EXPECT_FALSE(t[mark].eventSet);
  EXPECT_TRUE(t[mark].groupShown);
  for (std::size_t i = mark + 1; i < t.size(); ++i) {
    EXPECT_TRUE(t[i].eventSet) << t[i].Text();
    EXPECT_FALSE(t[i].groupShown) << t[i].Text();
    if (!row().keyAfterItems || t[i].message != "DeleteItem") {
      EXPECT_FALSE(t[i].key.has_value()) << t[i].Text();
    }
  }
  EXPECT_TRUE(App::GetEventInfo(u->event()));
  EXPECT_GE(u->game().memoryStore()->writes(), 1);
  EXPECT_EQ(u->game().memoryStore()->unsavedWrites(), 0);
  EXPECT_FALSE(u->group()->activeSelf());
  if (row().hidesGuide) before.guideShown = false;
  EXPECT_EQ(u->display(), before);

  const double unDisp = t.back().time;
  u->Advance(0.95);
  EXPECT_EQ(u->Count("OnScreenButton"), 0);
  u->Advance(0.1);
  ASSERT_EQ(u->Count("OnScreenButton"), 1);
  EXPECT_EQ(u->timeline().back().Text(), "PanelWall OnScreenButton " + std::to_string(u->moveScreen()));
  EXPECT_NEAR(u->timeline().back().time - unDisp, 1.0, 1.0 / 60 + 1e-6);
  u->Advance(2);
  EXPECT_EQ(u->Count("OnScreenButton"), 1);
  EXPECT_EQ(u->Count("DispLockImage"), 0);  // the unit never hides the lock icon
  EXPECT_EQ(u->display(), before);
  EXPECT_TRUE(u->Errors().empty()) << Joined(u->Errors());
}

// K3 K4 K5 P5: each failure is the lock sound and the family's reset, nothing else, however
// often; then the right input still solves.
TEST_P(UnitChecklist, WrongInputFailsTheSameWayEveryTime) {
  if (!row().ok) GTEST_SKIP() << "no OK";
  App::onMoveLock = true;
  ASSERT_NE(u->Arrive(SolveOptions(row())), nullptr);
  const Display fresh = u->display();
  u->game().memoryStore()->ResetCounters();
  for (int attempt = 1; attempt <= 3; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    u->Enter(row().wrong);
    const Display entered = u->display();
    const auto key = row().key.empty() ? std::nullopt : std::optional(App::shikakePass[row().key]);
    const std::size_t mark = u->mark();
    ASSERT_TRUE(u->Ok());
    u->Advance(1.2);
    EXPECT_EQ(u->Texts(mark), kLockSound);
    EXPECT_EQ(u->display(), row().reset == Reset::Entry ? fresh : entered);
    EXPECT_TRUE(u->group()->activeSelf());
    if (key) {
      EXPECT_EQ(App::shikakePass[row().key], *key);
    }
    if (!row().moves) {
      EXPECT_TRUE(u->PartsAtRest());
    }
  }
  EXPECT_FALSE(App::GetEventInfo(u->event()));
  EXPECT_EQ(u->game().memoryStore()->writes(), 0);
  EXPECT_EQ(App::onMoveLock, !row().turns) << "only a turn's end releases the lock";
  if (row().reset == Reset::Entry) {
    u->Enter(row().right);
    const std::size_t mark = u->mark();
    ASSERT_TRUE(u->Ok());
    EXPECT_EQ(u->Texts(mark), SolveTexts(row()));
  }
  EXPECT_TRUE(u->Errors().empty()) << Joined(u->Errors());
}

// K2: with the gate closed a right entry fails; once its events are set it solves. An empty
// array is an open gate.
TEST_P(UnitChecklist, ClosedGateFailsARightEntry) {
  if (!row().ok) GTEST_SKIP() << "no OK, no gate";
  if (row().gate == Gate::None) GTEST_SKIP() << "a fixed clue";
  const bool array = row().gate == Gate::Array;
  App::eventInfo[91] = true;
  ASSERT_NE(u->Arrive({{"m_OnHint", true}, {"m_HintNo", array ? engine::Json{90, 91} : engine::Json(90)}}), nullptr);
  u->Enter(row().right);
  std::size_t mark = u->mark();
  ASSERT_TRUE(u->Ok());
  EXPECT_EQ(u->Texts(mark), kLockSound);
  EXPECT_FALSE(App::GetEventInfo(u->event()));
  if (row().gateRecords) App::eventInfo[90] = true;
  if (row().reset == Reset::Entry) {
    u->Enter(row().rewind);  // a failed OK leaves the dial where the input took it
    ExpectFresh(*u, row());
    u->Enter(row().right);
  }
  App::eventInfo[90] = true;
  mark = u->mark();
  ASSERT_TRUE(u->Ok());
  EXPECT_EQ(u->Texts(mark), Unlocks(row()));
  if (array) {
    u->Leave();
    App::eventInfo[90] = App::eventInfo[91] = false;
    ASSERT_NE(u->Arrive({{"m_OnHint", true}, {"m_HintNo", engine::Json::array()}}), nullptr);
    u->Enter(row().right);
    mark = u->mark();
    ASSERT_TRUE(u->Ok());
    EXPECT_EQ(u->Texts(mark), Unlocks(row()));
  }
}

// P1 P3: while a press animates, taps are dropped without a sound and the input is as if they
// had not been; a unit without a guard takes every tap, also two in one frame.
TEST_P(UnitChecklist, BusyPressesAreDroppedAndFreePressesAreNot) {
  if (!row().ok) GTEST_SKIP() << "no OK";
  ASSERT_NE(u->Arrive(), nullptr);
  const auto& hs = row().handlers;
  const std::string a = hs[0], b = hs.size() > 1 ? hs[1] : hs[0], c = hs.size() > 2 ? hs[2] : b;
  const bool guarded = row().busy == Busy::Flag;
  const int perPress = 1 + static_cast<int>(row().pressSounds.size());
  std::size_t mark = u->mark();
  int plays = u->ownPlays();
  ASSERT_TRUE(u->Press(a));
  ASSERT_TRUE(u->Press(b));
  const int sounds = static_cast<int>(u->Texts(mark).size()) + u->ownPlays() - plays;
  EXPECT_EQ(sounds, (guarded ? 1 : 2) * perPress);
  u->Wait();
  if (!row().moves) {
    EXPECT_TRUE(u->PartsAtRest());
  }
  mark = u->mark();
  plays = u->ownPlays();
  ASSERT_TRUE(u->Press(c));
  EXPECT_EQ(static_cast<int>(u->Texts(mark).size()) + u->ownPlays() - plays, perPress)
      << "the guard ends with the press";
  u->Wait();

  u->Leave();
  u->StartOfPlay();  // a fresh start for a keeping class too
  ASSERT_NE(u->Arrive(), nullptr);
  for (const auto& h : row().right) {
    ASSERT_TRUE(u->Press(h));
    if (guarded) {
      const std::string other = h == a ? b : a;
      ASSERT_TRUE(u->Press(other));  // dropped
      u->Wait();
    }
  }
  u->Wait();
  mark = u->mark();
  ASSERT_TRUE(u->Ok());
  EXPECT_EQ(u->Texts(mark), Unlocks(row()));
}

// K1 P3: OK right after the last tap judges the entry as it stands: with that press when it
// records at the tap, without it when it records at the end of its animation.
TEST_P(UnitChecklist, OkDuringAPressJudgesTheEntryAsItStands) {
  if (!row().ok) GTEST_SKIP() << "no OK";
  ASSERT_NE(u->Arrive(), nullptr);
  const auto& right = row().right;
  u->Enter(std::vector<std::string>(right.begin(), right.end() - 1));
  ASSERT_TRUE(u->Press(right.back()));
  const std::size_t mark = u->mark();
  ASSERT_TRUE(u->Ok());
  if (row().okBusy) {
    EXPECT_EQ(u->Texts(mark), Texts{}) << "dropped";
  } else {
    EXPECT_EQ(u->Texts(mark), row().records == Records::End ? kLockSound : Unlocks(row()));
  }
  u->Wait();
  if (!row().moves) {
    EXPECT_TRUE(u->PartsAtRest());
  }
  EXPECT_TRUE(u->Errors().empty()) << Joined(u->Errors());
}

// C5: creation does not read the unit's own event; solving it again writes nothing.
TEST_P(UnitChecklist, EventAlreadySetSolvesWithoutAWrite) {
  if (!row().ok) GTEST_SKIP() << "reads its own event: ASolvedBoardUnlocksAtTheLastPress";
  for (int e : u->events()) App::eventInfo[static_cast<std::size_t>(e)] = true;
  ASSERT_NE(u->Arrive(SolveOptions(row())), nullptr);
  u->Enter(row().right);
  u->game().memoryStore()->ResetCounters();
  const std::size_t mark = u->mark();
  ASSERT_TRUE(u->Ok());
  EXPECT_EQ(u->Texts(mark), SolveTexts(row()));
  EXPECT_EQ(u->game().memoryStore()->writes(), 0);
}

// K7 L1: leaving in the 1 s wait drops the move; leaving mid-press drops the press but the room
// part still comes back to rest; nothing calls into the gone unit.
TEST_P(UnitChecklist, LeavingDropsTheMoveAndThePartsComeBack) {
  if (!row().ok) GTEST_SKIP() << "no OK: ASolvedBoardUnlocksAtTheLastPress";
  ASSERT_NE(u->Arrive(SolveOptions(row())), nullptr);
  u->Enter(row().right);
  ASSERT_TRUE(u->Ok());
  u->Advance(0.5);
  u->Leave();
  u->Advance(1.5);
  EXPECT_EQ(u->Count("OnScreenButton"), 0);

  ASSERT_NE(u->Arrive(), nullptr);
  ASSERT_TRUE(u->Press(row().handlers.front()));
  const std::size_t mark = u->mark();
  u->Leave();
  u->Advance(row().animation + 0.1);
  if (!row().moves) {
    EXPECT_TRUE(u->PartsAtRest());
  }
  EXPECT_TRUE(u->Texts(mark).empty()) << Joined(u->Texts(mark));
  EXPECT_TRUE(u->Errors().empty()) << Joined(u->Errors());
}

// L1 L2: a screen entered again starts from zero (a keeping class from its kept entry); room
// parts keep their colours after leaving unless the class turns them off.
TEST_P(UnitChecklist, ReenteringStartsAfreshOrFromTheKeptEntry) {
  if (!row().ok) GTEST_SKIP() << "no OK";
  const auto& right = row().right;
  ASSERT_GE(right.size(), 2u) << "a right input of two presses or more";
  const std::vector<std::string> half(right.begin(), right.begin() + static_cast<std::ptrdiff_t>(right.size() / 2));
  const std::vector<std::string> rest(right.begin() + static_cast<std::ptrdiff_t>(right.size() / 2), right.end());
  ASSERT_NE(u->Arrive(), nullptr);
  const Display fresh = u->display();
  u->Enter(half);
  const Display entered = u->display();
  u->Leave();
  const auto off = OffColor(row());
  for (std::size_t i = 0; i < u->parts().size(); ++i) {
    const engine::Color32 want = row().offOnDestroy && off ? *off : entered.parts[i];
    EXPECT_EQ(u->color(u->parts()[i].object.get()), want) << u->parts()[i].path;
  }
  ASSERT_NE(u->Arrive(), nullptr);
  const bool keeps = !row().key.empty() || row().roomKeeps;
  if (!keeps) {
    ExpectFresh(*u, row());
    EXPECT_EQ(u->display().images, fresh.images);
  } else {
    EXPECT_EQ(u->display(), entered);
  }
  u->Enter(rest);
  const std::size_t mark = u->mark();
  ASSERT_TRUE(u->Ok());
  EXPECT_EQ(u->Texts(mark), keeps ? Unlocks(row()) : kLockSound);
}

// L4: while the UI hub hides the unit (a close-up board is open) no tap reaches it; its move
// still runs.
TEST_P(UnitChecklist, AHiddenUnitTakesNoTapsButMovesOn) {
  ASSERT_NE(u->Arrive(SolveOptions(row())), nullptr);
  u->unit()->SetActive(false);
  EXPECT_FALSE(u->Press(row().handlers.front()));
  EXPECT_FALSE(u->Ok());
  EXPECT_TRUE(u->timeline().empty());
  u->unit()->SetActive(true);
  u->Enter(row().right);
  if (row().ok) {
    ASSERT_TRUE(u->Ok());
  }
  if (!row().solvesHere) return;  // no move to go on with
  u->unit()->SetActive(false);
  u->Advance(1.1);
  EXPECT_EQ(u->Count("OnScreenButton"), 1);
}

// P2: the sound option names the press sound.
TEST_P(UnitChecklist, TheSoundOptionReplacesThePressSound) {
  if (!row().sound) GTEST_SKIP() << "no sound option";
  ASSERT_NE(u->Arrive({{row().soundSwitch, true}, {row().soundName, "PlaySwitchSound"}}), nullptr);
  for (const auto& h : row().right) {
    const std::size_t mark = u->mark();
    ASSERT_TRUE(u->Press(h));
    EXPECT_EQ(u->Texts(mark), PressTexts(row(), "PlaySwitchSound"));
    u->Wait();
  }
}

// K9: a receiver without the operation is logged and the steps go on; a tag no object carries
// is a content error that ends the solve there.
TEST_P(UnitChecklist, TheMessageReceiversFaults) {
  if (!row().msg) GTEST_SKIP() << "no message option";
  ASSERT_NE(u->Arrive(Merge(SolveOptions(row()), {{"m_SendMessage", "Missing"}})), nullptr);
  u->Enter(row().right);
  std::size_t mark = u->mark();
  ASSERT_TRUE(u->Ok());
  EXPECT_EQ(u->Texts(mark), SolveTexts(row(), false));
  EXPECT_FALSE(u->NewErrors().empty());
  u->Leave();
  ASSERT_NE(u->Arrive(Merge(SolveOptions(row()), {{"m_SendTag", "Nobody"}})), nullptr);
  u->Enter(row().right);
  mark = u->mark();
  ASSERT_TRUE(u->Ok());
  EXPECT_EQ(u->Texts(mark), SolveTexts(row(), false, false));
  EXPECT_TRUE(App::GetEventInfo(u->event()));
  const auto errors = u->NewErrors();
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
    return e.find("Nobody") != std::string::npos;
  })) << Joined(errors);
}

// R3: paths that find nothing are logged at creation, naming the setting; the presses still
// sound and record at once, and the right input solves.
TEST_P(UnitChecklist, MissingRoomPartsAreLoggedAndPressesRecordAtOnce) {
  engine::Json nowhere = engine::Json::object();
  std::vector<std::string> settings;
  for (const auto& [k, v] : row().settings.items()) {
    if (!k.ends_with("Pass") && !k.ends_with("Path")) continue;
    if (v.is_array()) {
      nowhere[k] = engine::Json::array();
      for (std::size_t i = 0; i < v.size(); ++i) {
        nowhere[k].push_back("Nowhere/Part" + std::to_string(i));
        settings.push_back(k + "[" + std::to_string(i) + "]");
      }
    } else {
      nowhere[k] = "Nowhere/" + k;
      settings.push_back(k);
    }
  }
  if (settings.empty()) GTEST_SKIP() << "no room parts";
  ASSERT_NE(u->Create(nowhere), nullptr);
  const auto errors = u->NewErrors();
  for (const auto& s : settings) {
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
      return e.find("(" + s + ")") != std::string::npos && e.find(row().type) != std::string::npos;
    })) << s << " not named in\n" << Joined(errors);
  }
  u->MoveEnd();
  // Without its pieces the sliding picture's board is empty: nothing to pick, nothing to solve.
  if (row().ok) {
    for (const auto& h : row().right) {
      const std::size_t mark = u->mark();
      ASSERT_TRUE(u->Press(h));
      EXPECT_EQ(u->Texts(mark), PressTexts(row()));
    }
    const std::size_t mark = u->mark();
    ASSERT_TRUE(u->Ok());
    EXPECT_EQ(u->Texts(mark), Unlocks(row()));
  }
  EXPECT_TRUE(u->PartsAtRest());

  if (const std::string tag = AnchorSetting(row()); !tag.empty()) {
    u->Leave();
    ASSERT_NE(u->Create({{tag, "Nobody"}}), nullptr);
    const auto anchor = u->NewErrors();
    ASSERT_EQ(anchor.size(), 1u) << Joined(anchor);
    EXPECT_NE(anchor[0].find("(" + tag + ")"), std::string::npos) << anchor[0];
  }
}

// R3: without "GrpButtonObj" or its dots the unit says so at creation and still works.
TEST_P(UnitChecklist, MissingButtonsAndDotsAreLoggedAndNothingBreaks) {
  if (!row().ownsGroup) GTEST_SKIP() << "no button group of its own";
  auto withoutButtons = [](engine::Json& unit) {
    engine::Json kept = engine::Json::array();
    for (const auto& c : unit["children"]) {
      if (c["name"] != "GrpButtonObj" && c["name"] != "GuideObj") kept.push_back(c);
    }
    unit["children"] = kept;
  };
  ASSERT_NE(u->Create({}, withoutButtons), nullptr);
  const auto errors = u->NewErrors();
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("'GrpButtonObj'") != std::string::npos; }))
      << Joined(errors);
  if (row().dots > 0) {
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.find("'GuideObj/checkImage1'") != std::string::npos; }))
        << Joined(errors);
  }
  std::size_t mark = u->mark();
  u->MoveEnd();
  EXPECT_EQ(u->Texts(mark), Texts{"UIController DispLockImage true"});
  auto& world = u->game().world();
  mark = u->mark();
  for (const auto& h : row().right) {
    world.Send(u->unit(), h);
    u->Wait();
  }
  if (row().ok) {
    mark = u->mark();
    world.Send(u->unit(), "OnOKButton");
    EXPECT_EQ(u->Texts(mark), Unlocks(row()));
  } else if (row().solvesHere) {
    EXPECT_EQ(u->Count("UnlockLockImage", mark), 1);
  }
}

// R1: an answer of length 0 takes presses without harm; OK then succeeds where the class
// accepts an empty answer.
TEST_P(UnitChecklist, AnEmptyAnswer) {
  if (row().answer.empty()) GTEST_SKIP() << "no answer setting";
  const bool text = row().settings.contains(row().answer) && row().settings[row().answer].is_string();
  ASSERT_NE(u->Arrive({{row().answer, text ? engine::Json("") : engine::Json::array()}}), nullptr);
  for (const auto& h : row().handlers) {
    const std::size_t mark = u->mark();
    ASSERT_TRUE(u->Press(h));
    EXPECT_EQ(u->Texts(mark), PressTexts(row()));
    u->Wait();
  }
  if (!row().moves) {
    EXPECT_TRUE(u->PartsAtRest());
  }
  const std::size_t mark = u->mark();
  ASSERT_TRUE(u->Ok());
  EXPECT_EQ(u->Texts(mark), row().emptyAnswerSolves ? Unlocks(row()) : kLockSound);
}

// P4 C3 R2 L2: a keeping class writes its whole entry after every change, reads it back when
// created again, reads a malformed value as absent and loses it with the run's state.
TEST_P(UnitChecklist, TheKeptEntryFollowsEveryPress) {
  if (row().key.empty()) GTEST_SKIP() << "keeps no entry";
  const std::string& key = row().key;
  ASSERT_NE(u->Arrive(), nullptr);
  EXPECT_FALSE(App::shikakePass.contains(key));
  std::string last;
  for (const auto& h : row().right) {
    ASSERT_TRUE(u->Press(h));
    u->Wait();
    ASSERT_TRUE(App::shikakePass.contains(key)) << "after " << h;
    const std::string& value = App::shikakePass[key];
    EXPECT_EQ(value.size() % static_cast<std::size_t>(row().width), 0u) << value;
    EXPECT_TRUE(std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) << value;
    EXPECT_NE(value, last) << "after " << h;
    last = value;
  }
  u->Leave();
  ASSERT_NE(u->Arrive(), nullptr);
  EXPECT_EQ(App::shikakePass[key], last);
  ASSERT_TRUE(u->Ok());
  EXPECT_EQ(u->Texts(), Unlocks(row()));
  EXPECT_FALSE(App::shikakePass.contains(key));

  u->Leave();
  App::shikakePass[key] = "x";
  ASSERT_NE(u->Arrive(), nullptr);
  EXPECT_TRUE(u->game().LogContains("malformed"));
  u->Enter(row().right);
  std::size_t mark = u->mark();
  ASSERT_TRUE(u->Ok());
  EXPECT_EQ(u->Texts(mark), Unlocks(row()));

  u->Leave();
  ASSERT_NE(u->Arrive(), nullptr);
  u->Enter(row().right);
  u->Leave();
  App::NoSaveGameDataInit();
  ASSERT_NE(u->Arrive(), nullptr);
  mark = u->mark();
  ASSERT_TRUE(u->Ok());
  EXPECT_EQ(u->Texts(mark), kLockSound);
}

// P5: a turn holds the move lock until it ends and then releases it, also a lock the screen held
// before; when the unit's own solve has asked for a move while a dial turned, the lock stays for
// the move, which comes 1 s after the solve.
TEST_P(UnitChecklist, ATurnHoldsTheMoveLockUntilItEnds) {
  if (!row().turns) GTEST_SKIP() << "turns nothing";
  if (row().okBusy) GTEST_SKIP() << "no OK during a turn; the close-up's own test times its lock";
  App::onMoveLock = true;  // the camera's, not yet released
  ASSERT_NE(u->Arrive(SolveOptions(row())), nullptr);
  const auto& right = row().right;
  ASSERT_TRUE(u->Press(right.front()));
  for (int frame = 1; frame <= 7; ++frame) {
    u->Frames(1);
    EXPECT_TRUE(App::onMoveLock) << "frame " << frame;
  }
  u->Frames(1);
  EXPECT_FALSE(App::onMoveLock);
  if (!row().solvesHere) return;
  u->Leave();
  App::shikakePass.clear();

  ASSERT_NE(u->Arrive(SolveOptions(row())), nullptr);
  u->Enter(std::vector<std::string>(right.begin(), right.end() - 1));
  EXPECT_FALSE(App::onMoveLock);
  ASSERT_TRUE(u->Press(right.back()));
  EXPECT_TRUE(App::onMoveLock);
  const std::size_t mark = u->mark();
  ASSERT_TRUE(u->Ok());
  ASSERT_EQ(u->Texts(mark), SolveTexts(row()));
  const double solved = u->timeline().back().time;
  u->Wait();
  EXPECT_TRUE(App::onMoveLock) << "released under the move";
  u->Advance(0.9);
  EXPECT_TRUE(App::onMoveLock);
  ASSERT_EQ(u->Count("OnScreenButton"), 1);
  EXPECT_NEAR(u->timeline().back().time - solved, 1.0, 1.0 / 60 + 1e-6);
}

// L3: the kept entry belongs to the class, not to the unit: two units created together (the
// second solving another event) both take up what an earlier one kept, and either's solve
// removes it and sets only its own event; with a key setting, another key is an entry of its own.
TEST_P(UnitChecklist, UnitsOfAClassShareTheKeptEntry) {
  if (row().key.empty()) GTEST_SKIP() << "keeps no entry";
  const auto& right = row().right;
  const std::vector<std::string> most(right.begin(), right.end() - 1);
  ASSERT_NE(u->Arrive(), nullptr);
  u->Enter(most);
  const Display entered = u->display();
  const std::string kept = App::shikakePass[row().key];
  u->Leave();
  // A class with a fixed event solves that one in either unit.
  const bool ownEvent = row().events.empty();
  const int other = ownEvent ? UnitHarness::kEvent + 1 : u->event();
  ASSERT_NE(u->Create(), nullptr);
  ASSERT_NE(u->AddUnit("Other", ownEvent ? engine::Json{{"m_EventNo", other}} : engine::Json::object()), nullptr);
  EXPECT_EQ(u->display(), entered) << "the second unit posed the shared parts as kept";
  EXPECT_EQ(App::shikakePass[row().key], kept);
  u->MoveEnd();
  ASSERT_TRUE(u->Press(right.back()));
  u->Wait();
  std::size_t mark = u->mark();
  ASSERT_TRUE(u->Ok());
  EXPECT_EQ(u->Texts(mark), Unlocks(row()));
  EXPECT_TRUE(App::GetEventInfo(other));
  if (ownEvent) {
    EXPECT_FALSE(App::eventInfo[UnitHarness::kEvent]);
  }
  EXPECT_FALSE(App::shikakePass.contains(row().key));

  if (row().keySetting.empty()) return;
  u->Leave();
  App::shikakePass[row().key] = kept;
  ASSERT_NE(u->Arrive({{row().keySetting, "Mine"}}), nullptr);
  ExpectFresh(*u, row());
  ASSERT_TRUE(u->Press(right.front()));
  u->Wait();
  EXPECT_TRUE(App::shikakePass.contains("Mine"));
  EXPECT_EQ(App::shikakePass[row().key], kept);
}

// K10 L1: a unit without OK unlocks at the press that completes it, with the solve's steps and
// the move 1 s later, and takes no tap after; created again with its event set it takes none
// either. Leaving in the wait drops the move.
TEST_P(UnitChecklist, ASolvedBoardUnlocksAtTheLastPress) {
  if (row().ok) GTEST_SKIP() << "has an OK";
  if (!row().solvesHere) GTEST_SKIP() << "judged elsewhere";
  const auto& right = row().right;
  ASSERT_NE(u->Arrive(SolveOptions(row())), nullptr);
  u->Enter(std::vector<std::string>(right.begin(), right.end() - 1));
  ASSERT_TRUE(u->Press(right.back()));
  ASSERT_EQ(u->Count("UnlockLockImage"), 1);
  u->Advance(0.5);
  u->Leave();
  u->Advance(1.5);
  EXPECT_EQ(u->Count("OnScreenButton"), 0);

  u.reset();
  u = std::make_unique<UnitHarness>(GetParam());
  ASSERT_NE(u->Arrive(SolveOptions(row())), nullptr);
  u->Enter(std::vector<std::string>(right.begin(), right.end() - 1));
  EXPECT_EQ(u->Count("UnlockLockImage"), 0);
  EXPECT_FALSE(App::GetEventInfo(u->event()));
  u->game().memoryStore()->ResetCounters();
  std::size_t mark = u->mark();
  ASSERT_TRUE(u->Press(right.back()));
  Texts want = PressTexts(row());
  for (const auto& t : SolveTexts(row())) want.push_back(t);
  ASSERT_EQ(u->Texts(mark), want);
  const auto& t = u->timeline();
  EXPECT_TRUE(t[mark + 1].groupShown);
  for (std::size_t i = mark + 2; i < t.size(); ++i) {
    EXPECT_TRUE(t[i].eventSet) << t[i].Text();
    EXPECT_FALSE(t[i].groupShown) << t[i].Text();
  }
  EXPECT_GE(u->game().memoryStore()->writes(), 1);
  EXPECT_EQ(u->game().memoryStore()->unsavedWrites(), 0);
  const double unDisp = t.back().time;
  mark = u->mark();
  for (const auto& h : row().handlers) u->game().world().Send(u->unit(), h);
  EXPECT_EQ(u->Texts(mark), Texts{});
  u->Advance(1.0);
  ASSERT_EQ(u->Count("OnScreenButton"), 1);
  EXPECT_NEAR(u->timeline().back().time - unDisp, 1.0, 1.0 / 60 + 1e-6);
  const Display solved = u->display();
  mark = u->mark();
  for (const auto& h : row().handlers) u->game().world().Send(u->unit(), h);
  u->Wait();
  EXPECT_EQ(u->Texts(mark), Texts{});
  EXPECT_EQ(u->display(), solved);

  u->Leave();
  ASSERT_NE(u->Arrive(), nullptr);
  for (const auto& h : row().handlers) EXPECT_TRUE(u->Press(h)) << h;
  u->Wait();
  EXPECT_EQ(u->Texts(), Texts{});
  EXPECT_TRUE(u->Errors().empty()) << Joined(u->Errors());
}

}  // namespace
}  // namespace game::test
