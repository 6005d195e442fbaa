#pragma once
// A new game on the hint test content (tests/content/hints: the real boards, small views for
// the hint numbers 0 to 9, a camera table of a few screens) for the tests of the hint button,
// the boards and the views.
//
// The fixture records the messages of HintMessages that reach the UI hub, the item bar and the
// sound hub, and offers a drawer (tag `Hikidashi3`) and a door (tag `Hiraki2`) that pose
// themselves as the room's mechanisms do: "Open/CloseState..." poses without changing the saved
// state, "RestoreState..." shows the saved one.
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

// A drawer or door of the room: open at local z 0.4, closed at 0.
class FixtureMechanism : public engine::Behaviour {
 public:
  static constexpr float kOpenZ = 0.4f;
  static void Describe(engine::TypeInfo<FixtureMechanism>& t) {
    for (const char* kind : {"Hikidashi", "Hiraki"}) {
      t.Message(std::string("OpenState") + kind, &FixtureMechanism::OpenState);
      t.Message(std::string("CloseState") + kind, &FixtureMechanism::CloseState);
      t.Message(std::string("RestoreState") + kind, &FixtureMechanism::RestoreState);
    }
  }
  void OpenState() { Pose(true, "open"); }
  void CloseState() { Pose(false, "closed"); }
  void RestoreState() { Pose(savedOpen, "restored"); }
  float z() const { return gameObject().transform().localPosition().z; }

  bool savedOpen = false;
  static inline std::vector<std::string>* journal = nullptr;

 private:
  void Pose(bool open, const char* how) {
    gameObject().transform().SetLocalPosition({0, 0, open ? kOpenZ : 0.0f});
    if (journal) journal->push_back(gameObject().name() + ": " + how);
  }
};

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
  HintTest() { FixtureMechanism::journal = &journal; }
  ~HintTest() override {
    h.reset();
    FixtureMechanism::journal = nullptr;
    HintRecorder::journal = nullptr;
  }

  void SetUp() override { PlayHints(); }

  // A new game (screen 100) with the recorders and the two mechanisms in place.
  void PlayHints(const std::function<void(engine::Json&)>& edit = {}) {
    HarnessOptions options;
    options.contentRoot = GameHarness::TestContentRoot() / "hints";
    Play(std::move(options), edit, [](GameHarness& g) {
      g.engine().registry().Add<HintRecorder>("HintRecorder");
      g.engine().registry().Add<FixtureMechanism>("FixtureMechanism");
    });
    if (HasFatalFailure()) return;
    HintRecorder::journal = &journal;
    for (const char* tag : {"UIController", "ItemController", "AudioMixerController"}) {
      h->FindWithTag(tag)->AddComponent<HintRecorder>();
    }
    drawer = AddMechanism("Drawer3", "Hikidashi3");
    door = AddMechanism("Door2", "Hiraki2");
    ASSERT_FALSE(ApplicationController::onMoveLock);  // the start screen has arrived
    journal.clear();
  }

  FixtureMechanism* AddMechanism(const char* name, const char* tag) {
    engine::Object* o = h->world().CreateObject(name, h->FindWithTag("RoomController"));
    o->SetTag(tag);
    return o->AddComponent<FixtureMechanism>();
  }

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

  FixtureMechanism* drawer = nullptr;
  FixtureMechanism* door = nullptr;
};

}  // namespace game::test
