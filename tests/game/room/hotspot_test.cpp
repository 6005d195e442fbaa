// The screens' hotspots: where a go-to-screen hotspot leads and when it takes taps, the pick-up
// rules and their order, using, placing and handing over items, the key, the configured
// messages, the speech bubble, the back hotspot and the pressed look; which of them act under
// the move lock; and what a missing tag, gimmick or operation does to a tap.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ui.hpp"
#include "game/room/screen_button.hpp"
#include "tests/game/room/room_fixture.hpp"

namespace game {
namespace {

using test::NearVec;
using test::RoomRecorder;
using test::RoomTest;
using Json = engine::Json;
using Item = Const::ItemInfo;

// Builds each hotspot from a Json document on the current screen, sends it its handler message,
// and checks what follows: the journal the recorders write, the event flags, the item states and
// the screen number. Events, items and the lock live in App and outlast a case, so table tests set
// them again before each one. Rules about taking taps are read when the hotspot enters, so the
// flags must be set before it is created. The journal is usually cleared just before the tap, and
// a test that moved returns to screen 100. BubbleTest adds a builder for the speech bubble's
// larger object tree.
class HotspotTest : public RoomTest {
 protected:
  // Hotspots find a gimmick by name below "ShikakeObj", so this object has to sit there for
  // m_ShikakeObjName "TestGimmick" to reach it.
  void SetUp() override {
    RoomTest::SetUp();
    // A gimmick below the room's "ShikakeObj" that answers "Pong".
    gimmick = RoomPart("ShikakeObj", {{"name", "TestGimmick"}});
    // The recorder writes each message it receives to the journal as "object: message", which is
    // how the tests see both what was sent and in what order.
    gimmick->AddComponent<RoomRecorder>();
  }
  engine::Object* Screen(Json settings = Json::object()) {
    return Hotspot("ScreenButton", "OnScreenButton", std::move(settings));
  }
  engine::Object* GetItem(Json settings) { return Hotspot("GetItemButton", "OnGetItemButton", std::move(settings)); }
  // "Ping" to the probe; `tagKey` names the hotspot's setting of the tag.
  static Json ToProbe(const char* tagKey = "m_SendTag") {
    // The default key suits the screen and key hotspots. The pick-up, use-item and set-item
    // hotspots read their tag from m_SendMessageTag, so their tests pass that name instead.
    return {{"m_OnSendMessage", true}, {tagKey, "Probe"}, {"m_SendMessage", "Ping"}};
  }
  // On a key found in both, b wins, and a list is replaced whole rather than joined. The first
  // argument is a copy, so a shared rule set can be varied again and again: Merge(all,
  // {{"m_ItemNo", 32}}) leaves the 31 in all as it was.
  static Json Merge(Json a, const Json& b) {
    a.update(b);
    return a;
  }

  engine::Object* gimmick = nullptr;
};

// ---- go-to-screen hotspots -------------------------------------------------------------------

TEST_F(HotspotTest, ScreenButtonGoesWhereTheFirstMatchingRuleSays) {
  engine::Object* b = Screen({{"m_ScreenNo", 250}, {"m_OnChangeScreenForEvent", true}, {"m_ChangeScreenEventNo", 101},
                              {"m_ChangeScreenNo", 251}, {"m_OnChangeScreenForEvent2", true},
                              {"m_ChangeScreenEventNo2", 102}, {"m_ChangeScreenNo2", 252},
                              {"m_OnChangeScreenForEvent3", true}, {"m_ChangeScreenEventNo3", 103},
                              {"m_ChangeScreenNo3", 253}, {"m_OnChangeScreenForItem", true}, {"m_ItemNo", 7},
                              {"m_UseItemScreenNo", 254}});
  const auto* button = b->GetComponent<ScreenButton>();
  // The order of precedence is the third event rule, the second, the first, the item rule, then
  // plain m_ScreenNo. With 101 and 102 set and item 7 selected, all of 251, 252 and 254 would
  // apply, and 252 is the target.
  const struct {
    std::vector<int> events;
    bool itemSelected;
    int target;
  } cases[] = {
      {{}, false, 250},         {{}, true, 254},          {{101}, true, 251},  // an event rule beats the item rule
      {{102}, false, 252},      {{101, 102}, true, 252},  {{101, 102, 103}, true, 253}, {{103}, false, 253},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    // Clears all three events first, since one left from an earlier case could outrank the rule
    // under test.
    SetEvents({101, 102, 103}, false);
    for (int e : c.events) SetEvents({e});
    App::itemInfo[7] = c.itemSelected ? Item::SELECT_ITEM : Item::GET_ITEM;
    // TargetScreen gives the answer without moving, so a single hotspot can serve all the cases.
    EXPECT_EQ(button->TargetScreen(), c.target);
  }
  // The last case left only event 103 set, so a real tap must now go to 253.
  Fire(b, "OnScreenButton");
  EXPECT_EQ(h->screenNo(), 253);
}

TEST_F(HotspotTest, ScreenButtonRefusesByLockEventsAndItem) {
  // Event 105 stands in both lists on purpose. The no-move rule needs 104 and 105 together, so 105
  // alone does not block, while the end-event rule needs 105 and 106 together before the hotspot
  // goes.
  const Json rules = Merge(ToProbe(), {{"m_ScreenNo", 250}, {"m_OnNoMoveScreenForEvent", true},
                                       {"m_NoMoveEventNo", {104, 105}}, {"m_OnUseItem", true}, {"m_UseItemNo", 7},
                                       {"m_OnEndEvent", true}, {"m_EndEventNo", {105, 106}}});
  const struct {
    const char* why;
    bool lock;
    std::vector<int> events;
    bool selected;
    bool goes;
  } cases[] = {
      {"goes", false, {105, 106}, true, true},
      {"move lock", true, {105, 106}, true, false},
      {"all no-move events", false, {104, 105, 106}, true, false},
      {"item not selected", false, {105, 106}, false, false},
      {"an end event unset", false, {105}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    SetEvents({104, 105, 106}, false);
    for (int e : c.events) SetEvents({e});
    App::itemInfo[7] = c.selected ? Item::SELECT_ITEM : Item::GET_ITEM;
    App::onMoveLock = c.lock;
    engine::Object* b = Screen(rules);
    // Cleared after creation, so that the journal holds just what the tap causes.
    journal.clear();
    Fire(b, "OnScreenButton");
    if (c.goes) {
      // The configured message goes out before the move. The order matters: a message that cannot
      // be delivered stops the tap before it changes the screen.
      EXPECT_EQ(journal, (std::vector<std::string>{"Probe: Ping", "PanelWall: OnScreenButton"}));
      EXPECT_EQ(h->screenNo(), 250);
      // The move took the old screen and its hotspot away, so going back is enough here. A refused
      // tap leaves the hotspot on the screen, and the other branch has to destroy it.
      ASSERT_TRUE(h->Send("PanelWall", "OnScreenButton", 100));
    } else {
      EXPECT_TRUE(journal.empty());
      h->world().Destroy(b);
    }
    h->Frames(1);
  }
}

TEST_F(HotspotTest, ScreenButtonTakesTapsByTheRulesOfTheMomentOfEntry) {
  const Json none = Json::object();
  const Json enable = {{"m_OnEnableEvent", true}, {"m_EnableEventNo", {104, 105}}};
  const Json disable = {{"m_OnDisableEvent", true}, {"m_DisableEventNo", {106}}};
  const Json multi = {{"m_OnEnableMultiEvent", true}, {"m_EnableMultiEventFromNo", 104}, {"m_EnableMultiEventToNo", 106}};
  // The rules replace one another instead of adding up: the multi rule hides disable, and disable
  // hides enable. With both enable and disable on and no event set, the enable rule alone would
  // refuse, yet the hotspot takes taps because 106 is unset. The multi rule wants its first event,
  // 104, set and its second, 106, unset.
  const struct {
    const char* why;
    Json rules;
    std::vector<int> events;
    bool tappable;
  } cases[] = {
      {"no rule", none, {}, true},
      {"enable: one event unset", enable, {104}, false},
      {"enable: all set", enable, {104, 105}, true},
      {"disable: set", disable, {106}, false},
      {"disable overrides enable", Merge(enable, disable), {104, 105, 106}, false},
      {"disable unset overrides enable unset", Merge(enable, disable), {}, true},
      {"multi: first set, second unset", multi, {104}, true},
      {"multi: both set", multi, {104, 106}, false},
      {"multi overrides enable and disable", Merge(Merge(enable, disable), multi), {104}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    SetEvents({104, 105, 106}, false);
    for (int e : c.events) SetEvents({e});
    engine::Object* b = Screen(Merge(c.rules, {{"m_ScreenNo", 250}}));
    EXPECT_EQ(Tappable(b), c.tappable);
    // A tap through the UI must agree with the flag: it lands on the hotspot exactly when the
    // rules let it.
    EXPECT_EQ(h->engine().ui().TapObject(*b).target == b, c.tappable);
    h->world().Destroy(b);
    h->Frames(1);
  }
}

TEST_F(HotspotTest, ScreenButtonNamesItselfAndShowsItsAreaForDebugging) {
  // Set before the hotspots are created, because the area's colour is chosen as they enter.
  App::m_OnDispButtonArea = true;
  engine::Object* shown = Screen({{"m_ScreenNo", 250}});
  // Screen number 1000 leaves the object's name alone, while 250 is appended to give
  // "ScreenButton250".
  engine::Object* unnamed = Screen({{"m_ScreenNo", 1000}, {"m_OnEndEvent", true}, {"m_EndEventNo", Json::array()}});
  shown->SetTag("ScreenButton");
  EXPECT_EQ(shown->name(), "ScreenButton250");
  EXPECT_EQ(unnamed->name(), "Hotspot");
  EXPECT_EQ(shown->GetComponent<engine::Image>()->color32(), (engine::Color32{255, 255, 255, 150}));
  App::m_OnDispButtonArea = false;
  // The message makes a hotspot that already exists read the flag again; its alpha drops from 150
  // to 0.
  h->world().SendToAllWithTag("ScreenButton", "SetDispButtonArea");
  EXPECT_EQ(shown->GetComponent<engine::Image>()->color32(), (engine::Color32{255, 255, 255, 0}));
  // An empty list with its rule on reads as all set.
  EXPECT_EQ(h->LogLines("m_OnEndEvent is on with no events").size(), 1u);
  Fire(unnamed, "OnScreenButton");
  EXPECT_EQ(h->screenNo(), 1000);
}

// ---- pick-up hotspots ------------------------------------------------------------------------

TEST_F(HotspotTest, GetItemButtonTakesAnItemStillInTheRoomOrUsedUp) {
  for (int state : {0, 1, 2, 3, 4, 5, 9}) {
    SCOPED_TRACE(state);
    App::itemInfo[30] = state;
    engine::Object* b = GetItem({{"m_ItemNo", 30}, {"m_OnEvent", true}, {"m_EventNo", 106}});
    journal.clear();
    Fire(b, "OnGetItemButton");
    // Two of the states let the item be taken: still in the room, and used up. In the others the
    // item keeps its state, no GetItem is sent, and the hotspot's event stays unset.
    const bool taken = state == Item::NO_ITEM || state == Item::DELETE_ITEM;
    EXPECT_EQ(Count("GetItem"), taken ? 1 : 0);
    EXPECT_EQ(h->event(106), taken);
    EXPECT_EQ(h->item(30), taken ? Item::GET_ITEM : state);
    // Undoes the tap for the next state: with event 106 still set, the one-time rule would refuse
    // whatever the item's state was.
    SetEvents({106}, false);
    ASSERT_TRUE(h->Send("ItemController", "DeleteItem", 30));
    h->world().Destroy(b);
    h->Frames(1);
  }
  // A number that is no item saves nothing.
  engine::Object* b = GetItem({{"m_ItemNo", 60}, {"m_OnEvent", true}, {"m_EventNo", 106}});
  journal.clear();
  Fire(b, "OnGetItemButton");
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(h->event(106));
  EXPECT_EQ(h->LogLines("item 60 is outside 0..59").size(), 1u);
}

TEST_F(HotspotTest, GetItemButtonRefusesByRulesLockAndAFullBar) {
  // A tap passes these rules when 107 is set, item 7 is selected, and 106 and 108 are unset. The
  // loop arranges exactly that, then each case breaks one condition.
  const Json rules = {{"m_ItemNo", 30},      {"m_OnEvent", true},       {"m_EventNo", 106},
                      {"m_OnUseItem", true}, {"m_UseItemNo", 7},        {"m_OnEndEvent", true},
                      {"m_EndEventNo", 107}, {"m_OnNotGetEvent", true}, {"m_NotGetEventNo", 108}};
  const struct {
    const char* why;
    std::function<void()> arrange;
  } cases[] = {
      {"the one-time event is set", [] { SetEvents({106}); }},
      {"the tool is not selected", [] { App::itemInfo[7] = Item::GET_ITEM; }},
      {"the end event is unset", [] { SetEvents({107}, false); }},
      {"the not-get event is set", [] { SetEvents({108}); }},
      {"the move lock", [] { App::onMoveLock = true; }},
      {"a full bar", [] {
         // Fills the slots with items 10, 11 and so on, and marks each as held, so that the slot
         // table and the item states agree.
         for (int slot = 0; slot < App::kSlotCount; ++slot) {
           App::itemTBL[static_cast<std::size_t>(slot)] = 10 + slot;
           App::itemInfo[static_cast<std::size_t>(10 + slot)] = Item::GET_ITEM;
         }
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Play();
    SetEvents({107});
    Select(7);
    c.arrange();
    // The first case sets 106 itself, so the check compares the event with its value before the
    // tap instead of expecting it unset.
    const bool saved = h->event(106);
    engine::Object* b = GetItem(rules);
    Fire(b, "OnGetItemButton");
    EXPECT_TRUE(Got("GetItem").empty());
    EXPECT_EQ(h->event(106), saved) << "nothing saved";
    EXPECT_EQ(h->item(30), Item::NO_ITEM);
  }
  // The log covers all six cases, so one line means that the other five were refused for their own
  // reasons and not for a full bar.
  EXPECT_EQ(h->LogLines("the bar is full; item 30 stays where it is").size(), 1u);
}

TEST_F(HotspotTest, GetItemButtonStepsInOrder) {
  Select(7);
  // Item 31 starts as used up, which still lets the hotspot hand it out.
  App::itemInfo[31] = Item::DELETE_ITEM;
  // Event 106 does double duty: the tap saves it, and the disable rule reads it. The hotspot
  // therefore stops taking taps as soon as it has given its item.
  const Json all = Merge(ToProbe("m_SendMessageTag"), {{"m_ItemNo", 31}, {"m_OnEvent", true}, {"m_EventNo", 106},
                                     {"m_OnUseItem", true}, {"m_UseItemNo", 7}, {"m_OnDeleteUseItem", true},
                                     {"m_OnShikakeObjSendMessage", true},
                                     {"m_ShikakeObjName", "TestGimmick"}, {"m_ShikakeObjSendMessage", "Pong"},
                                     {"m_OnShikakeObjSendMessageDelay", 0.5}, {"m_OnDisableRaycast", true},
                                     {"m_DisableEventNo", 106}});
  engine::Object* b = GetItem(all);
  EXPECT_TRUE(Tappable(b));
  Fire(b, "OnGetItemButton");
  EXPECT_EQ(journal, (std::vector<std::string>{"ItemController: GetItem", "GetItemController: UnDispGetItem",
                                               "ItemController: DeleteItem", "Probe: Ping"}));
  EXPECT_TRUE(h->event(106));
  EXPECT_EQ(h->item(31), Item::GET_ITEM);
  EXPECT_EQ(h->item(7), Item::DELETE_ITEM);
  EXPECT_FALSE(Tappable(b)) << "its event is now set";
  // The gimmick's message is due at 0.5 s; the checks at 0.45 s and 0.55 s close in on that moment
  // from both sides.
  h->Advance(0.45);
  EXPECT_EQ(Count("Pong"), 0);
  h->Advance(0.1);
  EXPECT_EQ(Count("Pong"), 1);

  // With a move first, the screen and its delayed message go.
  journal.clear();
  // The event and use-item rules are turned off because the first tap set 106 and used up item 7,
  // and either would now refuse. Fire sends the handler message straight to the object, so it
  // works although the disable rule has shut off taps.
  engine::Object* moving = GetItem(Merge(all, {{"m_ItemNo", 32}, {"m_OnEvent", false}, {"m_OnUseItem", false},
                                              {"m_OnMoveScreen", true}, {"m_MoveScreenNo", 250}}));
  Fire(moving, "OnGetItemButton");
  EXPECT_EQ(journal.front(), "PanelWall: OnScreenButton");
  EXPECT_EQ(h->screenNo(), 250);
  // One second is past the 0.5 s delay, so a message that had outlived the old screen would show
  // up here.
  h->Advance(1);
  EXPECT_EQ(Count("Pong"), 0);
}

TEST_F(HotspotTest, GetItemButtonTakesTapsAfterItsDelayAndByEvents) {
  // The delay and the event rules both have to agree. A delayed hotspot with its enable event set
  // opens after 1 s; with the event unset it stays shut, and the disable rule keeps it shut after
  // the delay as well. The three columns are read at 0, 0.95 and 1.05 s.
  const struct {
    const char* why;
    Json rules;
    std::vector<int> events;
    bool atFirst, beforeDelay, afterDelay;
  } cases[] = {
      {"plain", Json::object(), {}, true, true, true},
      {"disabled by its event", {{"m_OnDisableRaycast", true}, {"m_DisableEventNo", 104}}, {104}, false, false, false},
      {"delayed", {{"m_OnDelayEnable", true}, {"m_OnDelayEnableTime", 1.0}}, {}, false, false, true},
      {"delayed, disabled", {{"m_OnDelayEnable", true}, {"m_OnDelayEnableTime", 1.0}, {"m_OnDisableRaycast", true},
                             {"m_DisableEventNo", 104}}, {104}, false, false, false},
      {"by event, set", {{"m_OnEnableEvent", true}, {"m_EnableEventNo", 105}}, {105}, true, true, true},
      {"by event, unset", {{"m_OnEnableEvent", true}, {"m_EnableEventNo", 105}}, {}, false, false, false},
      {"delayed, then by event set", {{"m_OnDelayEnable", true}, {"m_OnDelayEnableTime", 1.0}, {"m_OnEnableEvent", true},
                                      {"m_EnableEventNo", 105}}, {105}, false, false, true},
      {"delayed, then by event unset", {{"m_OnDelayEnable", true}, {"m_OnDelayEnableTime", 1.0},
                                        {"m_OnEnableEvent", true}, {"m_EnableEventNo", 105}}, {}, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    SetEvents({104, 105}, false);
    for (int e : c.events) SetEvents({e});
    engine::Object* b = GetItem(Merge(c.rules, {{"m_ItemNo", 30}}));
    EXPECT_EQ(Tappable(b), c.atFirst);
    h->Advance(0.95);
    EXPECT_EQ(Tappable(b), c.beforeDelay);
    h->Advance(0.1);
    EXPECT_EQ(Tappable(b), c.afterDelay);
    h->world().Destroy(b);
    h->Frames(1);
  }
}

// ---- the move lock ---------------------------------------------------------------------------

TEST_F(HotspotTest, OnlyGoToScreenAndPickUpHotspotsWaitForTheMoveLock) {
  const struct {
    const char* type;
    const char* handler;
    Json settings;
    bool acts;
  } cases[] = {
      {"ScreenButton", "OnScreenButton", {{"m_ScreenNo", 250}}, false},
      {"GetItemButton", "OnGetItemButton", {{"m_ItemNo", 30}, {"m_OnEvent", true}, {"m_EventNo", 107}}, false},
      {"BackButton", "OnBackButton", {{"m_ScreenNo", 250}}, true},
      {"UseItemButton", "OnUseItemButton", {{"m_ItemNo", 7}, {"m_OnEvent", true}, {"m_EventNo", 107}}, true},
      {"UseKeyButton", "OnUseKeyButton", {{"m_ItemKeyNo", 7}, {"m_UnlockEventNo", 107}}, true},
      {"SetItemButton", "OnSetItemButton", {{"m_ItemNo", 7}, {"m_EventNo", 107}}, true},
      {"SendMessageButton", "OnSendMessageButton", {{"m_SendTag", "Probe"}, {"m_SendMessage", "Ping"}}, true},
      {"FukidashiController", "OnItemButton", {{"m_WatasuItemNo", 7}, {"m_EventNo", 107}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    SetEvents({107}, false);
    App::itemInfo[30] = Item::NO_ITEM;
    // Item 7 is selected and item 30 is still in the room, so nothing but the lock can hold a
    // hotspot back.
    Select(7);
    engine::Object* b = Hotspot(c.type, c.handler, c.settings);
    // The lock comes on after creation, so it is the tap that has to look at it and not the
    // hotspot's entry.
    App::onMoveLock = true;
    journal.clear();
    Fire(b, c.handler);
    // Each leaves a mark when it acts: the event, a message or a move.
    EXPECT_EQ(h->event(107) || Count("Ping") > 0 || Count("OnScreenButton") > 0, c.acts);
    App::onMoveLock = false;
    ASSERT_TRUE(h->Send("PanelWall", "OnScreenButton", 100));
    h->Frames(1);
  }
}

// ---- using, placing, keys --------------------------------------------------------------------

TEST_F(HotspotTest, UseItemButtonSoundsTheLockOnlyWhenToldAndWhenNotSelected) {
  // The lock sound is PlayLockKeySound unless m_SoundName gives another. With the item selected
  // the tap succeeds and deletes it, and no lock sound is sent even though m_OnLockSound is on.
  const struct {
    Json settings;
    bool selected;
    std::vector<std::string> sent;
  } cases[] = {
      {{{"m_OnLockSound", true}}, false, {"AudioMixerController: PlayLockKeySound"}},
      {{{"m_OnLockSound", true}, {"m_SoundName", "PlayOpenBoxSound"}}, false, {"AudioMixerController: PlayOpenBoxSound"}},
      {{{"m_OnLockSound", false}}, false, {}},
      {{{"m_OnLockSound", true}}, true, {"ItemController: DeleteItem"}},
  };
  for (const auto& c : cases) {
    App::itemInfo[7] = c.selected ? Item::SELECT_ITEM : Item::GET_ITEM;
    engine::Object* b = Hotspot("UseItemButton", "OnUseItemButton", Merge(c.settings, {{"m_ItemNo", 7}}));
    journal.clear();
    Fire(b, "OnUseItemButton");
    EXPECT_EQ(journal, c.sent);
    h->world().Destroy(b);
    h->Frames(1);
  }
}

TEST_F(HotspotTest, UseItemButtonChecksItsDeleteEventBeforeSavingItsOwn) {
  // The same event, 108, is both saved by the tap and checked before deleting. At the first tap
  // the check still finds it unset, so the item is kept, and 108 is saved afterwards. At the
  // second tap 108 is set, and the hotspot refuses as already used.
  const Json s = {{"m_ItemNo", 7}, {"m_OnEvent", true}, {"m_EventNo", 108}, {"m_OnDeleteCheckEvent", true},
                  {"m_DeleteCheckEventNo", 108}};
  Select(7);
  engine::Object* b = Hotspot("UseItemButton", "OnUseItemButton", s);
  Fire(b, "OnUseItemButton");
  EXPECT_TRUE(h->event(108));
  EXPECT_EQ(Count("DeleteItem"), 0) << "the check event was not set yet";
  Fire(b, "OnUseItemButton");
  EXPECT_EQ(Count("DeleteItem"), 0) << "its event set: refused";
  // A check event set by something else lets it delete; a skip event refuses.
  SetEvents({109});
  engine::Object* other = Hotspot("UseItemButton", "OnUseItemButton",
                                  Merge(s, {{"m_EventNo", 110}, {"m_DeleteCheckEventNo", 109}}));
  Fire(other, "OnUseItemButton");
  // The journal is not cleared in this test, so the counts add up: 1 is this hotspot's deletion,
  // and the same 1 at the end means the skipped hotspot deleted nothing.
  EXPECT_EQ(Count("DeleteItem"), 1);
  SetEvents({111});
  // The tap above used up item 7. It has to be selected again, or the next hotspot would refuse
  // for want of the item and not because of its skip event.
  Select(7);
  engine::Object* skipped = Hotspot("UseItemButton", "OnUseItemButton",
                                    {{"m_ItemNo", 7}, {"m_OnSkipEvent", true}, {"m_SkipEventNo", 111}});
  Fire(skipped, "OnUseItemButton");
  EXPECT_EQ(Count("DeleteItem"), 1);
}

TEST_F(HotspotTest, UseItemButtonTimeline) {
  Select(7);
  // One tap starts three stretches of time: the sound, deletion, cinema mode and "Ping" come at
  // once, the gimmick's "Pong" after 0.5 s, and the move after 1.5 s.
  engine::Object* b = Hotspot("UseItemButton", "OnUseItemButton",
                              Merge(ToProbe("m_SendMessageTag"), {{"m_ItemNo", 7}, {"m_OnUseItemSound", true},
                                                {"m_UseItemSoundName", "PlayPuttingSound"}, {"m_OnCinemaMode", true},
                                                {"m_OnShikakeObjSendMessage", true},
                                                {"m_ShikakeObjName", "TestGimmick"}, {"m_ShikakeObjSendMessage", "Pong"},
                                                {"m_OnShikakeObjSendMessageDelay", 0.5}, {"m_OnMoveScreen", true},
                                                {"m_MoveScreenNo", 250}, {"m_MoveScreenDelayTime", 1.5}}));
  Fire(b, "OnUseItemButton");
  // The recorders answer after the real receivers: the cinema mode's own messages come first.
  EXPECT_EQ(journal, (std::vector<std::string>{"AudioMixerController: PlayPuttingSound", "ItemController: DeleteItem",
                                               "PanelWall: UnDispMoveButton", "ItemController: SetActiveItemSlot",
                                               "UIController: StartCinema", "Probe: Ping"}));
  EXPECT_EQ(Count("UnDispMoveButton"), 1) << "by the cinema mode only";
  h->Advance(0.45);
  EXPECT_EQ(Count("Pong"), 0);
  h->Advance(0.1);
  EXPECT_EQ(Count("Pong"), 1);
  // This brings the clock to 1.45 s, just short of the move; the next 0.1 s takes it to 1.55 s.
  h->Advance(0.9);
  EXPECT_EQ(h->screenNo(), 100);
  h->Advance(0.1);
  EXPECT_EQ(h->screenNo(), 250);

  // Left before its delays are up, the screen takes them along.
  ASSERT_TRUE(h->Send("PanelWall", "OnScreenButton", 100));
  h->Frames(1);
  Select(8);
  engine::Object* left = Hotspot("UseItemButton", "OnUseItemButton",
                                 {{"m_ItemNo", 8}, {"m_OnMoveScreen", true}, {"m_MoveScreenNo", 251},
                                  {"m_MoveScreenDelayTime", 1.0}, {"m_OnShikakeObjSendMessage", true},
                                  {"m_ShikakeObjName", "TestGimmick"}, {"m_ShikakeObjSendMessage", "Pong"},
                                  {"m_OnShikakeObjSendMessageDelay", 0.5}});
  Fire(left, "OnUseItemButton");
  // Leaves at once, before either delay is up. Waiting 1.5 s passes both the 0.5 s message and the
  // 1 s move, so a timer still running would change the screen to 251 or send another "Pong".
  ASSERT_TRUE(h->Send("PanelWall", "OnScreenButton", 252));
  h->Advance(1.5);
  EXPECT_EQ(h->screenNo(), 252);
  // The one "Pong" is from the first half of the test, whose journal is still there.
  EXPECT_EQ(Count("Pong"), 1);
}

TEST_F(HotspotTest, UseKeyButtonTimeline) {
  const Json s = Merge({{"m_OnSendMessage", true}, {"m_SendTag", "Probe"}, {"m_SendMessage", "Ping"}},
                       {{"m_ItemKeyNo", 7}, {"m_UnlockEventNo", 112}, {"m_UnlockScreenNo", 250}});
  engine::Object* b = Hotspot("UseKeyButton", "OnUseKeyButton", s);
  Fire(b, "OnUseKeyButton");
  // Without the key selected the tap sounds the lock and stops: no event, no message and no move.
  EXPECT_EQ(journal, std::vector<std::string>{"AudioMixerController: PlayLockKeySound"});
  EXPECT_FALSE(h->event(112));
  Select(7);
  journal.clear();
  Fire(b, "OnUseKeyButton");
  // The configured message goes out ahead of the cinema mode's three messages here, whereas the
  // use-item hotspot sends it after them.
  EXPECT_EQ(journal, (std::vector<std::string>{"AudioMixerController: PlayUnlockKeySound", "ItemController: DeleteItem",
                                               "Probe: Ping", "PanelWall: UnDispMoveButton",
                                               "ItemController: SetActiveItemSlot", "UIController: StartCinema"}));
  EXPECT_TRUE(h->event(112));
  EXPECT_EQ(h->item(7), Item::DELETE_ITEM);
  // No m_MoveScreenDelayTime is set, so the default applies. The screen is still 100 at 0.95 s and
  // is 250 at 1.05 s, which puts the default at about 1 s.
  h->Advance(0.95);
  EXPECT_EQ(h->screenNo(), 100);
  h->Advance(0.1);
  EXPECT_EQ(h->screenNo(), 250);

  // Silent, with its own delay.
  journal.clear();
  Select(8);
  // m_OnSound is on unless turned off, as the first key showed. No unlock event is given here, and
  // the move still comes, after the hotspot's own 0.5 s.
  engine::Object* quiet = Hotspot("UseKeyButton", "OnUseKeyButton",
                                  {{"m_ItemKeyNo", 8}, {"m_OnSound", false}, {"m_MoveScreenDelayTime", 0.5},
                                   {"m_UnlockScreenNo", 251}});
  Fire(quiet, "OnUseKeyButton");
  EXPECT_EQ(Count("PlayUnlockKeySound"), 0);
  h->Advance(0.55);
  EXPECT_EQ(h->screenNo(), 251);
}

TEST_F(HotspotTest, SetItemButtonPlacesOnceThenMovesAtOnceOrAfterItsDelay) {
  // Event 0 never reacts; a set event or an item not selected refuses.
  Select(7);
  // One row for each ground of refusal: event number 0, event 113 already set, and item 8 not
  // selected. No sound or message may go out in any of them.
  for (const Json& s : {Json{{"m_ItemNo", 7}, {"m_EventNo", 0}}, Json{{"m_ItemNo", 7}, {"m_EventNo", 113}},
                        Json{{"m_ItemNo", 8}, {"m_EventNo", 114}}}) {
    SetEvents({113});
    engine::Object* b = Hotspot("SetItemButton", "OnSetItemButton", s);
    Fire(b, "OnSetItemButton");
    EXPECT_TRUE(journal.empty()) << s.dump();
    EXPECT_FALSE(h->event(0));
  }
  const Json placing = Merge(ToProbe("m_SendMessageTag"), {{"m_ItemNo", 7}, {"m_EventNo", 114}, {"m_OnPlaySound", true},
                                         {"m_PlaySoundName", "PlaySetItemSound"},
                                         {"m_OnMoveScreen", true}, {"m_MoveScreenNo", 250}, {"m_OnCinema", true}});
  for (float delay : {0.0f, 0.5f}) {
    SCOPED_TRACE(delay);
    // Placing saves the event and uses up the item, and either would refuse the second round, so
    // both are put back.
    SetEvents({114}, false);
    Select(7);
    journal.clear();
    engine::Object* b = Hotspot("SetItemButton", "OnSetItemButton", Merge(placing, {{"m_DelayTime", delay}}));
    Fire(b, "OnSetItemButton");
    // UnDispMoveButton stands here twice: the first comes from the cinema mode, the second from
    // the hotspot itself because a move is to follow.
    std::vector<std::string> expected = {"ItemController: DeleteItem", "AudioMixerController: PlaySetItemSound",
                                         "Probe: Ping", "PanelWall: UnDispMoveButton",
                                         "ItemController: SetActiveItemSlot", "UIController: StartCinema",
                                         "PanelWall: UnDispMoveButton"};
    // Without a delay the move happens inside the tap and is already in the journal. With 0.5 s it
    // comes later, after the journal has been compared.
    if (delay == 0) expected.push_back("PanelWall: OnScreenButton");
    EXPECT_EQ(journal, expected);
    EXPECT_TRUE(h->event(114));
    EXPECT_EQ(h->item(7), Item::DELETE_ITEM);
    // Long enough for the 0.5 s delay, so both rounds end on screen 250.
    h->Advance(0.55);
    EXPECT_EQ(h->screenNo(), 250);
    ASSERT_TRUE(h->Send("PanelWall", "OnScreenButton", 100));
    h->Frames(1);
  }
}

TEST_F(HotspotTest, SetItemButtonChangingAnItemAsksTheInventoryAndKeepsIt) {
  Select(7);
  engine::Object* b = Hotspot("SetItemButton", "OnSetItemButton",
                              {{"m_ItemNo", 7}, {"m_EventNo", 115}, {"m_ChangeItem", true}, {"m_ChangeItemNo", 9}});
  Fire(b, "OnSetItemButton");
  EXPECT_EQ(h->LogLines("message 'ChangeItem' has no receiver").size(), 1u);
  EXPECT_EQ(h->item(7), Item::SELECT_ITEM);
  EXPECT_TRUE(h->event(115));
}

// ---- configured messages ---------------------------------------------------------------------

TEST_F(HotspotTest, SendMessageButtonKeepsItsIntervalOnceAndEvents) {
  // With an interval of 2 s, the tap at 0 s is sent, the one at 1 s is dropped, and the one at
  // exactly 2 s is sent again.
  engine::Object* every2 = Hotspot("SendMessageButton", "OnSendMessageButton",
                                   {{"m_SendTag", "Probe"}, {"m_SendMessage", "Ping"}, {"m_IntervalTime", 2}});
  Fire(every2, "OnSendMessageButton");
  h->Advance(1);
  Fire(every2, "OnSendMessageButton");
  EXPECT_EQ(Count("Ping"), 1);
  h->Advance(1);
  Fire(every2, "OnSendMessageButton");
  EXPECT_EQ(Count("Ping"), 2);

  // m_OnRoomController sends to the object tagged "RoomController" without any m_SendTag. With
  // m_OnOneSend on, three taps a second apart make one message.
  engine::Object* once = Hotspot("SendMessageButton", "OnSendMessageButton",
                                 {{"m_OnRoomController", true}, {"m_SendMessage", "Pong"}, {"m_OnOneSend", true}});
  h->FindWithTag("RoomController")->AddComponent<RoomRecorder>();
  for (int i = 0; i < 3; ++i) {
    Fire(once, "OnSendMessageButton");
    h->Advance(1);
  }
  EXPECT_EQ(Got("Pong"), std::vector<std::string>{"RoomController: Pong"});

  const Json gated = {{"m_OnShikakeObjSendMessage", true}, {"m_ShikakeObjName", "TestGimmick"},
                      {"m_ShikakeObjSendMessage", "Ping"}, {"m_SendTag", "Probe"}, {"m_SendMessage", "Pong"},
                      {"m_OnNoSendEvent", true}, {"m_NoSendEventNo", 116}, {"m_OnSendTriggerEvent", true},
                      {"m_SendTriggerEventNo", 117}, {"m_OnMoveSereenEvent", true}, {"m_MoveSereenEventNo", 118},
                      {"m_MoveSereenNo", 250}};
  // The trigger event 117 has to be set, and 116 stops the send even when it is. With 117 alone
  // the gimmick gets "Ping" and the tagged probe does not get its "Pong". Adding 118 turns the tap
  // into a move to 250 with nothing sent.
  const struct {
    std::vector<int> events;
    const char* sent;  // journal entry of the tap, or none
  } cases[] = {
      {{}, nullptr},                       // no trigger
      {{117, 116}, nullptr},               // the no-send event
      {{117}, "TestGimmick: Ping"},        // to the gimmick instead of the tag
      {{117, 118}, "PanelWall: OnScreenButton"},  // the move instead of the send
  };
  for (const auto& c : cases) {
    SetEvents({116, 117, 118}, false);
    for (int e : c.events) SetEvents({e});
    engine::Object* b = Hotspot("SendMessageButton", "OnSendMessageButton", gated);
    journal.clear();
    Fire(b, "OnSendMessageButton");
    EXPECT_EQ(journal, c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
    h->world().Destroy(b);
    h->Frames(1);
  }
}

// ---- the speech bubble -----------------------------------------------------------------------

class BubbleTest : public HotspotTest {
 protected:
  // Makes a "Friend" whose button sends OnItemButton to the object itself, with "FukidashiObj" and
  // its three images below. The settings come by value, so adding the type does not change the
  // caller's Json.
  engine::Object* Bubble(Json settings) {
    settings["type"] = "FukidashiController";
    Json images = Json::array();
    for (const char* n : {"FukidashiImage1", "FukidashiImage2", "FukidashiImage3"}) images.push_back({{"name", n}});
    const Json doc = {
        {"name", "Friend"},
        {"rect", {{"sizeDelta", {100, 100}}}},
        {"components", {{{"type", "Image"}}, {{"type", "Button"}, {"m_OnClick", {{{"target", {{"ref", "."}}}, {"message", "OnItemButton"}}}}}, settings}},
        {"children", Json::array({{{"name", "FukidashiObj"}, {"children", images}}})}};
    return Make(doc, ScreenPath());
  }
  // Shown: the bubble, then each image.
  std::vector<bool> State(engine::Object* friendObj) const {
    std::vector<bool> out;
    out.push_back(friendObj->Find("FukidashiObj")->activeInHierarchy());
    for (const char* n : {"FukidashiImage1", "FukidashiImage2", "FukidashiImage3"}) {
      out.push_back(friendObj->Find(std::string("FukidashiObj/") + n)->activeSelf());
    }
    return out;
  }
};

TEST_F(BubbleTest, GrowsInThreeStepsUnlessTheItemIsHandedOver) {
  // The bubble opens with the first image at about 1 s, and the second and third follow at
  // half-second steps. If the event is set before entry, the bubble does not open and its images
  // keep their first state. If it is set at 1.2 s, the bubble closes and images 2 and 3 stay off,
  // so the remaining steps are dropped.
  const struct {
    const char* why;
    double eventAt;  // seconds after creation; < 0: never, 0: before entry
    std::vector<std::vector<bool>> at;  // at 0.95, 1.05, 1.55, 2.05 and 3 s: bubble, images 1..3
  } cases[] = {
      {"never handed over", -1,
       {{false, true, true, true}, {true, true, false, false}, {true, true, true, false}, {true, true, true, true},
        {true, true, true, true}}},
      {"handed over before entry", 0,
       {{false, true, true, true}, {false, true, true, true}, {false, true, true, true}, {false, true, true, true},
        {false, true, true, true}}},
      {"handed over at 1.2 s", 1.2,
       {{false, true, true, true}, {true, true, false, false}, {false, true, false, false}, {false, true, false, false},
        {false, true, false, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Sets the event before creation for the second case and clears it for the others, which may
    // follow a case that had set it.
    SetEvents({119}, c.eventAt == 0);
    engine::Object* f = Bubble({{"m_EventNo", 119}, {"m_WatasuItemNo", 7}});
    double t = 0;
    std::size_t i = 0;
    for (double check : {0.95, 1.05, 1.55, 2.05, 3.0}) {
      // Splits the wait when the event falls between two checks. For 1.2 s, the clock goes from
      // 1.05 s to 1.2 s, the event is set, and the remaining 0.35 s lead to the check at 1.55 s.
      if (c.eventAt > 0 && t < c.eventAt && check > c.eventAt) {
        h->Advance(c.eventAt - t);
        t = c.eventAt;
        SetEvents({119});
      }
      h->Advance(check - t);
      t = check;
      EXPECT_EQ(State(f), c.at[i]) << "at " << check << " s";
      ++i;
    }
    h->world().Destroy(f);
    h->Frames(1);
  }
}

TEST_F(BubbleTest, TakesTheSelectedItemAndMovesOn) {
  engine::Object* f = Bubble({{"m_EventNo", 119}, {"m_WatasuItemNo", 7}, {"m_OnSendMessage", true},
                              {"m_TagName", "Probe"}, {"m_SendMessage", "Ping"}, {"m_OnMoveScreen", true},
                              {"m_ScreenNo", 250}, {"m_DelayTime", 0.5}});
  // By 2.1 s all three images are out, so the taps meet the finished bubble.
  h->Advance(2.1);
  Fire(f, "OnItemButton");
  EXPECT_TRUE(journal.empty()) << "the item is not selected";
  Select(7);
  Fire(f, "OnItemButton");
  EXPECT_EQ(journal, (std::vector<std::string>{"ItemController: DeleteItem", "Probe: Ping"}));
  EXPECT_TRUE(h->event(119));
  // The bubble goes at the tap itself and does not wait for the move, which comes 0.5 s later.
  EXPECT_FALSE(f->Find("FukidashiObj")->activeSelf());
  h->Advance(0.45);
  EXPECT_EQ(h->screenNo(), 100);
  h->Advance(0.1);
  EXPECT_EQ(h->screenNo(), 250);
}

// ---- back, pressed look, forwarders ----------------------------------------------------------

TEST_F(HotspotTest, BackButtonGoesToItsScreenOrItsEventScreen) {
  // The event screen is used when m_UseEvent is on and the event is set; otherwise the plain
  // screen counts. A chosen screen of 0 means no move: in the fourth case the event screen is 0
  // and the hotspot does not fall back to 250.
  const struct {
    bool useEvent, eventSet;
    int eventScreen, screen, target;  // 0: no move
  } cases[] = {
      {false, true, 251, 250, 250}, {true, true, 251, 250, 251}, {true, false, 251, 250, 250},
      {true, true, 0, 250, 0},      {false, false, 251, 0, 0},
  };
  for (const auto& c : cases) {
    SetEvents({120}, c.eventSet);
    engine::Object* b = Hotspot("BackButton", "OnBackButton",
                                {{"m_UseEvent", c.useEvent}, {"m_EventNo", 120}, {"m_EventScreenNo", c.eventScreen},
                                 {"m_ScreenNo", c.screen}});
    App::onMoveLock = true;  // acts all the same
    journal.clear();
    Fire(b, "OnBackButton");
    EXPECT_EQ(Count("OnScreenButton"), c.target ? 1 : 0);
    EXPECT_EQ(h->screenNo(), c.target ? c.target : 100);
    App::onMoveLock = false;
    ASSERT_TRUE(h->Send("PanelWall", "OnScreenButton", 100));
    h->Frames(1);
  }
}

TEST_F(HotspotTest, HiddenBackButtonTakesNoTaps) {
  engine::Object* b = Hotspot("BackButton", "OnBackButton", {{"m_ScreenNo", 250}});
  Make({{"name", "Image"}, {"rect", {{"sizeDelta", {80, 80}}}}, {"components", Json::array({{{"type", "Image"}}})}},
       ScreenPath() + "/Hotspot");
  Fire(b, "HideButton");
  // With no target at all, neither the hotspot nor the "Image" child below it takes the tap.
  EXPECT_FALSE(h->engine().ui().TapObject(*b).target);
  EXPECT_EQ(h->screenNo(), 100);
  Fire(b, "UnHideButton");
  EXPECT_TRUE(h->engine().ui().TapObject(*b).fired);
  EXPECT_EQ(h->screenNo(), 250);
}

TEST_F(HotspotTest, ShikakeButtonPushesItsObjectWhileThePointerIsDown) {
  // "Face" starts at 5, 5 so that the checks can tell fixed positions from offsets. Pressing puts
  // it at 2, -2 and letting go at 0, 0, neither of which depends on where it began.
  const Json doc = {
      {"name", "Push"},
      {"rect", {{"sizeDelta", {100, 100}}}},
      {"components",
       {{{"type", "Image"}},
        {{"type", "Button"},
         {"m_OnPointerDown", {{{"target", {{"ref", "."}}}, {"message", "OnPointerDown"}}}},
         {"m_OnPointerUp", {{{"target", {{"ref", "."}}}, {"message", "OnPointerUp"}}}}},
        {{"type", "ShikakeButton"}, {"m_Obj", {{"ref", "Face"}}}}}},
      {"children", Json::array({{{"name", "Face"}, {"transform", {{"position", {5, 5, 0}}}}}})}};
  engine::Object* b = Make(doc, ScreenPath());
  engine::Object* face = b->Find("Face");
  const auto rect = h->engine().ui().ScreenRectOf(*b);
  ASSERT_TRUE(rect);
  // Presses the middle of the button's rectangle on the screen and holds, so the pushed position
  // can be read before the release.
  ASSERT_TRUE(h->engine().ui().Press(rect->center().x, rect->center().y));
  EXPECT_THAT(Position(face), NearVec(glm::vec3(2, -2, 0), 1e-4f));
  h->engine().ui().Release(rect->center().x, rect->center().y);
  EXPECT_THAT(Position(face), NearVec(glm::vec3(0, 0, 0), 1e-4f));
}

TEST_F(HotspotTest, ForwardingButtonsSendToReceiversNobodyHas) {
  // The logged text names the receiver each button picks. The memo button sends to the UI
  // controller, the right button to the game controller, and the last one to the current screen's
  // object; the third takes its receiver from m_SendObj.
  const struct {
    const char* type;
    Json settings;
    const char* logged;
  } cases[] = {
      {"DispMemoButton", Json::object(), "message 'DispZoomMemoBoard' has no receiver on 'UIController'"},
      {"RightButton", Json::object(), "message 'RightButtonProc' has no receiver on 'GameController'"},
      {"TamaPuzzleButton", {{"m_ButtonNo", 3}, {"m_SendObj", {{"tag", "Probe"}}}}, "message 'OnPuzzleButton' has no receiver on 'Probe'"},
      {"ToriNekoButton", {{"m_ButtonNo", 4}}, "message 'OnToriNekoButton' has no receiver on 'Screen100'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    engine::Object* b = Hotspot(c.type, "OnButton", c.settings);
    // The tap counts as fired although the message finds no receiver; the failure shows in the log
    // alone.
    EXPECT_TRUE(h->engine().ui().TapObject(*b).fired);
    EXPECT_EQ(h->LogLines(c.logged).size(), 1u);
    h->world().Destroy(b);
    h->Frames(1);
  }
  EXPECT_EQ(h->LogLines("RightButton on 'Hotspot' has no child 'Image'").size(), 1u);
}

// ---- faults of content -----------------------------------------------------------------------

TEST_F(HotspotTest, AMissingTagEndsTheTapAMissingGimmickOrOperationDoesNot) {
  // A tag nobody carries: the rest of the tap is skipped.
  engine::Object* go = Screen({{"m_ScreenNo", 250}, {"m_OnSendMessage", true}, {"m_SendTag", "NoSuchTag"},
                               {"m_SendMessage", "Ping"}});
  Fire(go, "OnScreenButton");
  EXPECT_EQ(h->screenNo(), 100);
  EXPECT_EQ(h->LogLines("no object tagged 'NoSuchTag'").size(), 1u);
  engine::Object* take = GetItem({{"m_ItemNo", 30}, {"m_OnSendMessage", true}, {"m_SendMessageTag", "NoSuchTag"},
                                  {"m_SendMessage", "Ping"}, {"m_OnShikakeObjSendMessage", true},
                                  {"m_ShikakeObjName", "TestGimmick"}, {"m_ShikakeObjSendMessage", "Pong"}});
  Fire(take, "OnGetItemButton");
  EXPECT_EQ(h->item(30), Item::GET_ITEM) << "the steps before it ran";
  // Gives a gimmick message that had been put off time to arrive before its absence is checked.
  h->Advance(0.5);
  EXPECT_EQ(Count("Pong"), 0) << "the gimmick step after it did not";

  // A missing gimmick or operation is logged and the tap goes on. Each time the hotspot frees
  // itself before its send, so even a missing tag does not leave it busy for the visit.
  for (const Json& s : {Json{{"m_OnShikakeObjSendMessage", true}, {"m_ShikakeObjName", "NoSuchGimmick"},
                             {"m_ShikakeObjSendMessage", "Ping"}},
                        Json{{"m_SendTag", "Probe"}, {"m_SendMessage", "NoSuchOperation"}},
                        Json{{"m_SendTag", "NoSuchTag"}, {"m_SendMessage", "Ping"}}}) {
    engine::Object* b = Hotspot("SendMessageButton", "OnSendMessageButton", s);
    // Errors pile up across the three settings, so the check counts from here. Two taps with no
    // time between them must add two errors; a hotspot left busy by the first tap would add just
    // one.
    const std::size_t before = h->Errors().size();
    Fire(b, "OnSendMessageButton");
    Fire(b, "OnSendMessageButton");
    EXPECT_EQ(h->Errors().size(), before + 2) << s.dump();
  }
  EXPECT_EQ(h->LogLines("no gimmick 'ShikakeObj/NoSuchGimmick'").size(), 2u);
  EXPECT_EQ(h->LogLines("message 'NoSuchOperation' has no receiver").size(), 2u);
}

}  // namespace
}  // namespace game
