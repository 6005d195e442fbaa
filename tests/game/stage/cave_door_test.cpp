// The cave's exit door: keys put into its ten slots and taken back, the order in which they
// count, the saved slots ("KeyPos") and the door rebuilt from them, the fourth key and the door's
// opening; and the close-up's row in the checklist of every unit.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/stage/cave_door.hpp"
#include "tests/game/puzzles/unit_harness.hpp"
#include "tests/game/stage/stage_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;
using Item = Const::ItemInfo;
using test::At;
using test::Turned;

constexpr const char* kDoor = "RoomController/ShikakeObj/ShikakeDokutsuDegutiDoor";

class CaveDoorTest : public test::StageTest {
 protected:
  // The door's screen with the keys in the bar.
  void AtTheDoor(const std::vector<int>& events) {
    Rebuild({});
    for (int e : events) App::eventInfo[static_cast<std::size_t>(e)] = true;
    for (int key = 31; key <= 34; ++key) App::itemInfo[static_cast<std::size_t>(key)] = Item::NO_ITEM;
    ASSERT_TRUE(h->Send("RoomController", "SetRoom"));
    h->Frames(1);
    for (int key = 31; key <= 34; ++key) Hold(key);
    Enter(791);
    h->Advance(1);
  }
  bool TapSlot(int slot) { return TapOnScreen("DegutiDoor/KeyButton" + std::to_string(slot)); }
  void Put(int key, int slot) {
    ASSERT_TRUE(Select(key));
    ASSERT_TRUE(TapSlot(slot));
  }
  const Q47ShikakeDokutsuDegutiDoorScreen* closeUp() const {
    return h->Find("PanelWall/PanelWallCanvas/Screen791/DegutiDoor")->GetComponent<Q47ShikakeDokutsuDegutiDoorScreen>();
  }
  std::vector<engine::Object*> Keys() const { return LiveWithTag("DokutsuKey"); }
  engine::Object* Part(const char* name) const { return h->Find(std::string(kDoor) + "/" + name); }
};

// Each key counts only in its own slot and only after the one before it; a counted key saves its
// event at once, turns after 0.5 s and the door takes the next tap at 0.7 s; any other placement
// lies in its slot and the next tap is taken at once.
TEST_F(CaveDoorTest, AKeyCountsOnlyInItsSlotAfterTheKeyBeforeIt) {
  const struct {
    std::vector<int> events;
    int key, slot;
    int counts;  // its event, or 0
  } rows[] = {{{}, 31, 8, 83}, {{}, 31, 2, 0}, {{}, 32, 2, 0}, {{83}, 32, 2, 84},
              {{83}, 33, 3, 0}, {{83, 84}, 33, 3, 85}, {{83, 84}, 34, 5, 0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.key) + " in " + std::to_string(r.slot));
    AtTheDoor(r.events);
    const int unlocks = plays("se_unlock_key");
    Put(r.key, r.slot);
    EXPECT_EQ(h->item(r.key), Item::PUT_ITEM);
    EXPECT_EQ(App::keyPos[static_cast<std::size_t>(r.key - 31)], r.slot);
    ASSERT_EQ(Keys().size(), 1u);
    EXPECT_TRUE(At(Keys()[0], {-4.4241f, r.slot < 5 ? 4.75f : 4.5876f, Keys()[0]->transform().localPosition().z}));
    if (r.counts == 0) {
      EXPECT_FALSE(closeUp()->m_OnButton);
      EXPECT_FALSE(App::onMoveLock);
      // Taken back with no key selected: to the bar, 99 saved.
      ASSERT_TRUE(TapSlot(r.slot));
      EXPECT_EQ(h->item(r.key), Item::GET_ITEM);
      EXPECT_EQ(App::keyPos[static_cast<std::size_t>(r.key - 31)], 99);
      h->Frames(1);
      EXPECT_TRUE(Keys().empty());
      continue;
    }
    EXPECT_TRUE(h->event(r.counts));
    EXPECT_TRUE(App::onMoveLock);
    h->Advance(0.45);
    EXPECT_EQ(plays("se_unlock_key"), unlocks);
    h->Advance(0.1);
    EXPECT_EQ(plays("se_unlock_key"), unlocks + 1);
    EXPECT_TRUE(closeUp()->m_OnButton);
    h->Advance(0.2);
    EXPECT_FALSE(closeUp()->m_OnButton);
    EXPECT_FALSE(App::onMoveLock);
    EXPECT_TRUE(Turned(Keys()[0], {90, 0, 0}));
    // Locked in: a tap with no key selected leaves it.
    ASSERT_TRUE(TapSlot(r.slot));
    EXPECT_EQ(h->item(r.key), Item::PUT_ITEM);
    EXPECT_EQ(Keys().size(), 1u);
  }
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

TEST_F(CaveDoorTest, TapsOnTakenOrEmptySlotsDoNothingAndTheSlotsAreSavedWhole) {
  AtTheDoor({});
  Put(33, 7);
  EXPECT_EQ(store().GetString("KeyPos").value_or(""), "99990799");
  Put(32, 7);  // taken: nothing
  EXPECT_EQ(h->item(32), Item::SELECT_ITEM);
  EXPECT_EQ(Keys().size(), 1u);
  App::itemInfo[32] = Item::GET_ITEM;  // nothing selected
  const int sounds = plays("se_putting");
  ASSERT_TRUE(TapSlot(4));  // empty, nothing selected
  EXPECT_FALSE(closeUp()->m_OnButton);
  EXPECT_EQ(plays("se_putting"), sounds);
  ASSERT_TRUE(TapSlot(7));
  EXPECT_EQ(store().GetString("KeyPos").value_or(""), "99999999");
}

// The fourth key: the lock icon opens without a sound of its own, the move buttons go, and the
// door's screen follows 1.7 s after the tap.
TEST_F(CaveDoorTest, TheFourthKeyMovesToTheOpeningDoor) {
  AtTheDoor({83, 84, 85});
  const int opens = plays("se_unlock");
  Put(34, 5);
  EXPECT_TRUE(h->event(86));
  h->Advance(0.75);
  EXPECT_EQ(plays("se_unlock"), opens);
  EXPECT_FALSE(h->IsShown("CanvasUI/GameUIObj/GameUIMoveButtonCanvas/MoveButtonObj/BackButton"));
  EXPECT_TRUE(App::onMoveLock);
  h->Advance(0.85);
  EXPECT_EQ(h->screenNo(), 791);
  h->Advance(0.15);
  EXPECT_EQ(h->screenNo(), 792);
  // 792 opens the door: the keys go, the parts move away in 1.5 s, then 793.
  h->Frames(1);
  EXPECT_TRUE(Keys().empty());
  h->Advance(1.55);
  EXPECT_EQ(h->screenNo(), 793);
  for (const char* part : {"q47_dokutsu_deguti_door_ue", "q47_dokutsu_deguti_door_migi", "q47_dokutsu_deguti_door_hidari"}) {
    EXPECT_FALSE(Part(part)->activeSelf()) << part;
  }
  EXPECT_NEAR(Part("q47_dokutsu_deguti_door_ue")->transform().localPosition().y, 7.213f, 1e-3f);
  EXPECT_NEAR(Part("q47_dokutsu_deguti_door_migi")->transform().localPosition().z, 48.565f, 1e-3f);
  EXPECT_NEAR(Part("q47_dokutsu_deguti_door_hidari")->transform().localPosition().z, 44.816f, 1e-3f);
  // Sent again with the door gone: logged, nothing moves.
  ASSERT_TRUE(h->world().Send(h->Find(kDoor), "OpenDegutiDoor") == engine::SendResult::Delivered);
  h->Advance(2);
  EXPECT_EQ(h->screenNo(), 793);
  EXPECT_EQ(h->Errors().size(), 1u);
}

TEST_F(CaveDoorTest, OpeningBeforeTheFourthKeyIsLoggedAndChangesNothing) {
  AtTheDoor({83});
  Put(31, 0);
  ASSERT_TRUE(h->world().Send(h->Find(kDoor), "OpenDegutiDoor") == engine::SendResult::Delivered);
  h->Advance(2);
  EXPECT_EQ(h->screenNo(), 791);
  EXPECT_TRUE(Part("q47_dokutsu_deguti_door_ue")->activeSelf());
  EXPECT_NEAR(Part("q47_dokutsu_deguti_door_ue")->transform().localPosition().y, 5.4f, 1e-3f);
  EXPECT_EQ(Keys().size(), 1u);
  ASSERT_EQ(h->Errors().size(), 1u);
  EXPECT_NE(h->Errors().front().find("event 86"), std::string::npos);
}

// A continue shows the keys where they were saved, counted keys turned; a saved slot the door
// cannot hold sends its key back to the bar, saved.
TEST_F(CaveDoorTest, AContinueShowsTheKeysWhereTheyWereSaved) {
  Rebuild({});
  App::eventInfo[83] = true;
  for (int key = 31; key <= 34; ++key) App::itemInfo[static_cast<std::size_t>(key)] = Item::PUT_ITEM;
  App::keyPos = {8, 0, 9, 0};  // key 34 saved in key 32's slot
  App::keyPos[2] = 42;         // and key 33 outside the door's ten
  ASSERT_TRUE(h->Send("RoomController", "SetRoom"));
  h->Frames(1);
  const auto keys = Keys();
  ASSERT_EQ(keys.size(), 2u);
  for (const auto* k : keys) {
    const bool slot8 = std::abs(k->transform().localPosition().z - 46.7988f) < 1e-3f;
    EXPECT_TRUE(Turned(k, slot8 ? glm::vec3(90, 0, 0) : glm::vec3(0, 0, 0)));
    EXPECT_TRUE(At(k, slot8 ? glm::vec3(-4.4241f, 4.5876f, 46.7988f) : glm::vec3(-4.4241f, 4.75f, 46.4797f)));
  }
  for (int key : {33, 34}) EXPECT_EQ(h->item(key), Item::GET_ITEM) << key;
  EXPECT_EQ(store().GetString("KeyPos").value_or(""), "08009999");
  EXPECT_EQ(h->Errors().size(), 2u);
  // The next start of play finds them all in order.
  ASSERT_TRUE(h->Send("RoomController", "SetRoom"));
  h->Frames(1);
  EXPECT_EQ(Keys().size(), 2u);
  EXPECT_EQ(h->Errors().size(), 2u);
  // With the door open nothing of it is shown.
  App::eventInfo[86] = true;
  ASSERT_TRUE(h->Send("RoomController", "SetRoom"));
  h->Frames(1);
  EXPECT_TRUE(Keys().empty());
  EXPECT_FALSE(Part("q47_dokutsu_deguti_door_ue")->activeSelf());
}


// The close-up's row in the checklist of every unit: its buttons stand as authored and forward
// taps to the door, which judges the keys; with no key selected a tap on an empty slot does
// nothing.
test::UnitRow DoorRow() {
  std::vector<std::string> slots;
  for (int k = 0; k < 10; ++k) slots.push_back("OnKeyButton" + std::to_string(k));
  engine::Json door = {{"type", "Q47ShikakeDokutsuDegutiDoor"}, {"m_KeyPrefab", {{"template", "Stage/DokutsuKey"}}}};
  engine::Json parts = engine::Json::array();
  for (const auto& [setting, name] : {std::pair{"m_DoorUeObj", "q47_dokutsu_deguti_door_ue"},
                                      {"m_DoorMigiObj", "q47_dokutsu_deguti_door_migi"},
                                      {"m_DoorHidariObj", "q47_dokutsu_deguti_door_hidari"}}) {
    door[setting] = {{"ref", std::string("ShikakeDokutsuDegutiDoor/") + name}};
    parts.push_back({{"name", name}});
  }
  const engine::Json room = {
      {"name", "ShikakeObj"},
      {"children", {{{"name", "ShikakeDokutsuDegutiDoor"}, {"components", {door}}, {"children", parts}}}}};
  return {.type = "Q47ShikakeDokutsuDegutiDoorScreen", .handlers = slots, .buttonsShown = true, .ok = false,
          .right = {"OnKeyButton8"}, .roomChildren = room, .events = {86}, .moveScreen = 792, .solvesHere = false,
          .ownsGroup = false};
}

}  // namespace

namespace test {
INSTANTIATE_TEST_SUITE_P(CaveDoor, UnitChecklist, ::testing::Values(DoorRow()), RowName);
}  // namespace test

}  // namespace game
