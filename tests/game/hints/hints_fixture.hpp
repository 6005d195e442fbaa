#pragma once
// A new game on the hint test content (tests/content/hints: the real boards, small views for
// the hint numbers 0 to 9, a camera table of a few screens) for the tests of the hint button,
// the boards and the views.
//
// The fixture records the messages of HintMessages that reach the UI hub, the item bar and the
// sound hub. Of the room's drawers and doors only two carry the tags views name: a drawer
// `Hikidashi3` that opens to local x -130 and a door `Hiraki2` whose leaf opens to y -75 degrees
// (both closed in play).
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/render/render.hpp"
#include "game/core/application_controller.hpp"
#include "game/hints/view_base.hpp"
#include "tests/game/navigation/play_fixture.hpp"

namespace game::test {

struct HintMessages {
  static constexpr std::array<const char*, 7> kMessages{"PlaySystemButtonTapSound", "DispHintUI",     "UnDispHintUI",
                                                        "SetActiveItemSlot",        "DispHintBoard",  "DispAnswerBoard",
                                                        "UnDispScreen"};
};
using HintRecorder = Recorder<HintMessages>;

// The main camera's local placement, field of view and near clip.
struct CameraPose {
  glm::vec3 position;
  glm::vec3 euler;
  float fov;
  float nearClip;
};

inline constexpr const char* kHintButton = "CanvasUI/GameUIObj/GameUICanvas/MenuObj/HintButton";
inline constexpr const char* kBoards = "CanvasUI/PanelCanvas";
inline constexpr const char* kDark = "RoomController/KurayamiCameraGrp";

class HintTest : public PlayTest {
 protected:
  static constexpr float kDrawerOpenX = -130;
  static constexpr float kDoorOpenY = 285;  // -75 read back

  ~HintTest() override {
    h.reset();
    HintRecorder::journal = nullptr;
  }

  void SetUp() override { PlayHints(); }

  // A new game (screen 100) with the recorders and the two mechanisms in place.
  void PlayHints(const std::function<void(engine::Json&)>& edit = {}) {
    HarnessOptions options;
    options.contentRoot = GameHarness::TestContentRoot() / "hints";
    Play(
        std::move(options),
        [&](engine::Json& doc) {
          UseOwnMechanisms(doc);
          if (edit) edit(doc);
        },
        [](GameHarness& g) { g.engine().registry().Add<HintRecorder>("HintRecorder"); });
    if (HasFatalFailure()) return;
    HintRecorder::journal = &journal;
    for (const char* tag : {"UIController", "ItemController", "AudioMixerController"}) {
      h->FindWithTag(tag)->AddComponent<HintRecorder>();
    }
    ASSERT_FALSE(ApplicationController::onMoveLock);  // the start screen has arrived
    journal.clear();
  }

  // The scene's own drawers and doors give up their tags to one drawer and one door of the test.
  static void UseOwnMechanisms(engine::Json& doc) {
    std::function<void(engine::Json&)> untag = [&](engine::Json& o) {
      if (o.contains("tag")) {
        const std::string tag = o["tag"];
        if (tag.rfind("Hikidashi", 0) == 0 || tag.rfind("Hiraki", 0) == 0) o.erase("tag");
      }
      if (o.contains("children")) {
        for (auto& c : o["children"]) untag(c);
      }
    };
    for (auto& root : doc["roots"]) untag(root);
    for (auto& root : doc["roots"]) {
      if (root["name"] != "RoomController") continue;
      root["children"].push_back(engine::Json::parse(R"({"name": "Drawer3", "tag": "Hikidashi3",
          "components": [{"type": "HikidashiController", "m_MovePos": -130}]})"));
      root["children"].push_back(engine::Json::parse(R"({"name": "Door2", "tag": "Hiraki2",
          "components": [{"type": "HirakiController", "m_Hiraki1Obj": {"scene": "RoomController/Door2/Leaf"},
                          "m_OpenAngle1": [0, -75, 0]}],
          "children": [{"name": "Leaf"}]})"));
    }
  }

  float drawerX() const { return h->Find("RoomController/Drawer3")->transform().localPosition().x; }
  float doorY() const { return h->Find("RoomController/Door2/Leaf")->transform().localEulerAngles().y; }

  // The hint number the board will choose: events 1 .. N-1 of the order table set (N <= 12).
  static void NextHint(int hintNo) {
    for (int e = 1; e < hintNo; ++e) ApplicationController::eventInfo[static_cast<std::size_t>(e)] = true;
  }

  // Taps the hint button; its punch, then the board's creation and the view's start.
  void OpenHint() {
    ASSERT_TRUE(h->Tap(kHintButton).fired);
    h->Advance(0.25);
    h->Frames(1);
  }
  // Taps a button of the open view and lets its punch end.
  void TapView(const char* board, const std::string& button) {
    const std::string path = std::string(kBoards) + "/" + board + "/" + viewName(board) + "/" + button;
    ASSERT_TRUE(h->Tap(path).fired) << path;
    h->Advance(0.15);
  }
  void TapHint(const std::string& button) { TapView("HintBoard", button); }
  void TapAnswer(const std::string& button) { TapView("AnswerBoard", button); }

  // The live board of that tag, or null.
  engine::Object* board(const char* tag) const {
    for (engine::Object* o : h->world().FindAllWithTag(tag)) {
      if (!o->destroying()) return o;
    }
    return nullptr;
  }
  std::string viewName(const char* tag) const {
    engine::Object* b = board(tag);
    return b != nullptr && b->childCount() > 0 ? b->child(b->childCount() - 1)->name() : std::string();
  }
  template <class V>
  V* view(const char* tag) const {
    engine::Object* b = board(tag);
    return b != nullptr && b->childCount() > 0 ? b->child(b->childCount() - 1)->GetComponent<V>() : nullptr;
  }
  bool pageShown(const char* tag, int k) const {
    engine::Object* b = board(tag);
    if (b == nullptr || b->childCount() == 0) return false;
    const engine::Object* page = b->child(b->childCount() - 1)->Find("Page" + std::to_string(k));
    return page != nullptr && page->activeInHierarchy();
  }

  engine::Camera& camera() const { return *h->engine().render().mainCamera(); }
  CameraPose cameraPose() const {
    const auto& t = camera().gameObject().transform();
    return {t.localPosition(), t.localEulerAngles(), camera().fieldOfView(), camera().nearClipPlane()};
  }
  static void ExpectPose(const CameraPose& got, const CameraPose& want, const char* what) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(got.position[i], want.position[i], 1e-4f) << what;
      EXPECT_NEAR(got.euler[i], want.euler[i], 1e-3f) << what;
    }
    EXPECT_FLOAT_EQ(got.fov, want.fov) << what;
    EXPECT_FLOAT_EQ(got.nearClip, want.nearClip) << what;
  }
};

}  // namespace game::test
