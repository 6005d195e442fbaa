// The room's canvas: each of the room's three groups is a canvas of its own, drawn below the
// screens' hotspots, the darkness and the game UI, and nothing on it takes a tap, so a tap on a
// room part reaches the hotspot above it or nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui.hpp"
#include "tests/game/harness.hpp"

namespace game {
namespace {

using test::GameHarness;

TEST(RoomCanvasTest, RoomGroupsDrawBelowEverythingElseAndTakeNoTaps) {
  GameHarness h;
  ASSERT_TRUE(h.Boot());
  const auto order = [&](const char* path) {
    const engine::Object* o = h.Find(path);
    return o && engine::IsRootCanvas(*o) ? o->GetComponent<engine::Canvas>()->sortingOrder() : 1000;
  };
  const int above = std::min({order("PanelWall"), order("RoomController/KurayamiCameraGrp/KurayamiCanvas"),
                              order("CanvasUI")});
  for (const char* group : {"ShikakeObj", "ShikakeHikidashi", "ShikakeHiraki"}) {
    SCOPED_TRACE(group);
    const std::string path = std::string("RoomController/") + group;
    ASSERT_TRUE(engine::IsRootCanvas(*h.Find(path)));
    EXPECT_LT(order(path.c_str()), above);
    int parts = 0;
    auto check = [&](engine::Object& o) {
      if (const auto* g = o.GetComponent<engine::Graphic>()) {
        ++parts;
        EXPECT_FALSE(g->raycastTarget()) << o.name();
      }
    };
    engine::World::VisitTree(h.Find(path), check);
    EXPECT_GT(parts, 0);
  }

  // On the start screen a tap on a room part lands on the beach's own hotspot or on nothing.
  h.Frames(1);
  ASSERT_TRUE(h.Send("UIController", "StartNewGame"));
  h.Frames(1);
  for (const char* part : {"RoomController/ShikakeHikidashi/Hikidashi1", "RoomController/ShikakeObj/Tokei",
                           "RoomController/ShikakeHiraki/Hiraki2/LeafL", "RoomController/ShikakeObj/LastDoor"}) {
    const engine::TapResult tap = h.engine().ui().TapObject(part);
    EXPECT_TRUE(tap.error.empty()) << tap.error;
    EXPECT_FALSE(tap.target) << part << " took " << tap.target->name();
  }
  EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
}

}  // namespace
}  // namespace game
