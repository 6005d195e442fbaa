// Room set-up at each start of play (the gimmick init protocol) and the darkness overlay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/application_controller.hpp"
#include "tests/game/navigation/play_fixture.hpp"

namespace game {
namespace {

using App = ApplicationController;
using test::PlayTest;
using test::Probe;

class RoomControllerTest : public PlayTest {
 protected:
  // The parent path is looked up under RoomController, so the scene must be booted first. With
  // answers false the object gets no Probe and leaves no trace in the journal.
  engine::Object* Add(const char* name, const char* parent, bool answers = true) {
    engine::Object* o = h->world().CreateObject(name, h->Find(std::string("RoomController/") + parent));
    if (answers) o->AddComponent<Probe>();
    return o;
  }
};

TEST_F(RoomControllerTest, EveryStartOfPlayInitialisesEachGimmickOnce) {
  Boot();
  h->Find("RoomController/GetItemController")->AddComponent<Probe>();
  Add("Drawer1", "ShikakeHikidashi");
  Add("Drawer2", "ShikakeHikidashi");
  Add("Door1", "ShikakeHiraki");
  engine::Object* gimmick = Add("Gimmick1", "ShikakeObj");
  Add("Decoration", "ShikakeObj", false);  // answers nothing: skipped without error
  Add("Gimmick2", "ShikakeObj");
  h->world().CreateObject("Part", gimmick)->AddComponent<Probe>();  // not a direct child
  // Compared as a whole vector, so order and count matter: the item controller, drawers, doors,
  // then gimmicks. A second init, or an entry from Decoration or Part, would fail the match.
  const std::vector<std::string> setUp = {
      "GetItemController: InitGetItemController",
      "Drawer1: InitHikidashi",
      "Drawer2: InitHikidashi",
      "Door1: InitHiraki",
      "Gimmick1: InitProc",
      "Gimmick2: InitProc",
  };
  for (const char* start : {"StartNewGame", "StartLoadGame"}) {
    SCOPED_TRACE(start);
    // Drops what the previous pass and its return to the title recorded, so each start is judged
    // alone.
    journal.clear();
    ASSERT_TRUE(h->Send("UIController", start));
    EXPECT_EQ(journal, setUp);
    ASSERT_TRUE(h->Send("UIController", "DispTitle"));
  }
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

TEST_F(RoomControllerTest, DarknessFollowsTheLightEvent) {
  const std::string group = "RoomController/KurayamiCameraGrp";
  const std::string dark = group + "/KurayamiCanvas/KurayamiImage";
  const std::string spot = group + "/KurayamiCanvas/KurayamiSpotImage";
  for (bool light : {false, true}) {
    SCOPED_TRACE(light ? "event 67 set" : "event 67 not set");
    Play();
    // Set before Enter, because the room chooses its overlay when the move ends.
    App::eventInfo[67] = light;
    Enter(150);  // its move end sends "CheckDispKurayami" to the room
    EXPECT_TRUE(h->IsShown(group));
    EXPECT_EQ(h->IsShown(dark), !light);
    EXPECT_EQ(h->IsShown(spot), light);
    ASSERT_TRUE(h->Send("RoomController", "UnDispKurayami"));
    EXPECT_FALSE(h->IsShown(group));
    // Asks for the image the event would not choose: with 67 set the spot image was up, so
    // DispKurayami must swap it for the dark one.
    ASSERT_TRUE(h->Send("RoomController", light ? "DispKurayami" : "DispKurayamiSpot"));
    EXPECT_EQ(h->IsShown(dark), light);
    EXPECT_EQ(h->IsShown(spot), !light);
    EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
  }
}

}  // namespace
}  // namespace game
