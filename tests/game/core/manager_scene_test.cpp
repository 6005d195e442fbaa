// The main scene carries every object that the framework finds by tag or by path, so that the
// lookups made on creation and at start-up never come up empty.
#include <gtest/gtest.h>

#include "engine/ui/graphic.hpp"
#include "tests/game/harness.hpp"

namespace game {
namespace {

using test::GameHarness;

// Boots the main scene once and checks that the objects the game looks up are there. Tags are
// checked first, then paths starting from a tagged object, and last the order of the layers under
// the UI root. A renamed or moved object in the scene document fails here with its tag and path,
// and not later as an empty lookup in some controller. When code begins to use a new tag or path,
// it belongs in these tables.
TEST(ManagerSceneTest, HoldsEveryTaggedObjectAndLayerPath) {
  GameHarness h;
  ASSERT_TRUE(h.Boot());
  // Lookups made while the scene is created and started report here, before the tables are walked.
  EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();

  for (const char* tag : {"ApplicationController", "UIController", "CanvasUI", "PanelWall", "RoomController",
                          "ItemController", "GetItemController", "GameController", "AudioMixerController",
                          "ConsentController", "MainCamera"}) {
    // EXPECT and not ASSERT, so one run lists all the missing tags.
    EXPECT_NE(h.FindWithTag(tag), nullptr) << tag;
  }
  // Each path is relative to the object that carries the tag, so the tagged object's own name is
  // not part of it.
  const struct {
    const char* tag;
    const char* path;
  } below[] = {
      {"CanvasUI", "TitleUIObj/TitleUIStaticCanvas"},
      {"CanvasUI", "TitleUIObj/TitleUIDynamicCanvas/TitleButtonObj"},
      {"CanvasUI", "TitleUIObj/TitleUIDynamicCanvas/TitleMenuButtonObj"},
      {"CanvasUI", "GameUIObj/GameUIMoveButtonCanvas/MoveButtonObj/LeftButton"},
      {"CanvasUI", "GameUIObj/GameUIMoveButtonCanvas/MoveButtonObj/RightButton"},
      {"CanvasUI", "GameUIObj/GameUIMoveButtonCanvas/MoveButtonObj/BackButton"},
      {"CanvasUI", "GameUIObj/GameUIMoveButtonCanvas/MoveButtonObj/UpButton"},
      {"CanvasUI", "GameUIObj/GameUICanvas/MenuObj/LockImageObj/Image"},
      {"CanvasUI", "GameUIObj/GameUICanvas/MenuObj/HintButton"},
      {"CanvasUI", "GameUIObj/GameUICanvas/MenuObj/MenuButton"},
      {"CanvasUI", "GameUIObj/GameScreenShotCanvas/ScreenShotButton"},
      {"CanvasUI", "GameUIObj/GameUICinemaCanvas"},
      {"CanvasUI", "GameUIObj/GameUIItemCanvas/ItemObj/ItemFrameBG"},
      {"CanvasUI", "GameUIObj/GameUIItemCanvas/ItemObj/ArrowObj/Robj"},
      {"CanvasUI", "GameUIObj/GameUIItemCanvas/ItemObj/ArrowObj/Lobj"},
      {"CanvasUI", "GameUIObj/GameUIItemCanvas/ItemObj/ScrollView/Content"},
      {"CanvasUI", "ClearUIObj/ClearUICanvas/CongratsImage"},
      {"CanvasUI", "ClearUIObj/ClearUICanvas/ContinueImage"},
      {"CanvasUI", "ClearUIObj/ClearUICanvas/ContinueImage_j"},
      {"CanvasUI", "PanelCanvas"},
      {"CanvasUI", "ItemCanvas"},
      {"CanvasUI", "FadeUICanvas/FadeImage"},
      {"CanvasUI", "FadeUICanvas/EscapeFlashImage"},
      {"PanelWall", "PanelWallCanvas"},
      {"RoomController", "ShikakeObj"},
      {"RoomController", "ShikakeHikidashi"},
      {"RoomController", "ShikakeHiraki"},
      {"RoomController", "KurayamiCameraGrp/KurayamiCanvas/KurayamiImage"},
      {"RoomController", "KurayamiCameraGrp/KurayamiCanvas/KurayamiSpotImage"},
      {"RoomController", "ItemCameraGrp/ItemCamera"},
      {"RoomController", "ItemCameraGrp/itemObj"},
  };
  for (const auto& b : below) {
    // The root must exist before Find is called on it, so a missing tag ends the test, while a
    // missing path is only noted and the loop goes on.
    const engine::Object* root = h.FindWithTag(b.tag);
    ASSERT_NE(root, nullptr) << b.tag;
    EXPECT_NE(root->Find(b.path), nullptr) << b.tag << " / " << b.path;
  }
  // The fade and flash images lie above every other layer of the UI root.
  const engine::Object* canvas = h.FindWithTag("CanvasUI");
  // The last child is drawn over its earlier siblings, so a layer added after FadeUICanvas would
  // show through a fade and could take taps.
  EXPECT_EQ(canvas->child(canvas->childCount() - 1)->name(), "FadeUICanvas");
  EXPECT_NE(canvas->Find("FadeUICanvas/FadeImage")->GetComponent<engine::Image>(), nullptr);
}

}  // namespace
}  // namespace game
