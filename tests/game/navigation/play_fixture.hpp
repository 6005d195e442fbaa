#pragma once
// A game in play on the test content (tests/content/game: small screen templates, a camera
// table and boards), for the tests of screen switching, the screen entry sequence, the UI hub,
// the game flow and the room set-up.
//
// The test content uses the component type "Probe", which writes every message of
// PlayMessages that reaches it to the journal as "<object name>: <message>". The fixture also
// puts one on an object tagged "Probe", the receiver the test screens name in their settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/render.hpp"
#include "game/core/application_controller.hpp"
#include "game/navigation/panel_wall.hpp"
#include "tests/game/harness.hpp"

namespace game::test {

struct PlayMessages {
  static constexpr std::array<const char*, 16> kMessages{
      "MoveEnd",     "Ping",        "Ping2",    "Ping3",         "StartPing",     "BackPing",
      "DestroyPing", "GimmickPing", "CloseProc", "InitProc",     "InitHikidashi", "InitHiraki",
      "InitGetItemController", "MoveGameClear", "SetClearObject", "SetInitClearScreen"};
};
using Probe = Recorder<PlayMessages>;

inline constexpr const char* kMoveButtons = "CanvasUI/GameUIObj/GameUIMoveButtonCanvas/MoveButtonObj/";
inline constexpr const char* kScreens = "PanelWall/PanelWallCanvas";

class PlayTest : public ::testing::Test {
 protected:
  PlayTest() { Probe::journal = &journal; }
  ~PlayTest() override {
    h.reset();
    Probe::journal = nullptr;
  }

  // The main scene (edited by `edit`) on the test content (tests/content/game unless `options`
  // names another folder), at the title: start-up has run (the consent check answers in the next
  // frame, and only re-lays the title's menu row). `before` runs before the scene loads (to
  // register test types).
  void Boot(HarnessOptions options = {}, const std::function<void(engine::Json&)>& edit = {},
            const std::function<void(GameHarness&)>& before = {}) {
    h.reset();  // one game at a time: the state is class-wide
    if (options.contentRoot.empty()) options.contentRoot = GameHarness::TestContentRoot() / "game";
    h = std::make_unique<GameHarness>(std::move(options));
    h->engine().registry().Add<Probe>("Probe");
    if (before) before(*h);
    engine::Json doc = h->MainSceneDocument();
    DropMissingResources(doc, h->engine().content().root());
    DropStage(doc);
    if (edit) edit(doc);
    ASSERT_TRUE(h->LoadSceneDocument(doc, "ManagerScene")) << (h->Errors().empty() ? "" : h->Errors().front());
    engine::Object* probe = h->world().CreateObject("ProbeObj");
    probe->SetTag("Probe");
    probe->AddComponent<Probe>();
    h->Frames(2);
    ASSERT_TRUE(h->Errors().empty()) << h->Errors().front();
  }

  // The main scene names templates and pictures of the game's content; those the test content
  // lacks are left unset, as a scene without them would have them.
  static void DropMissingResources(engine::Json& j, const std::filesystem::path& root) {
    if (j.is_object() && j.size() == 1 && (j.contains("template") || j.contains("picture")) &&
        j.begin().value().is_string()) {
      const bool isTemplate = j.contains("template");
      const std::string name = j.begin().value().get<std::string>();
      if (!std::filesystem::exists(root / (name + (isTemplate ? ".json" : ".png")))) j = nullptr;
      return;
    }
    if (j.is_structured()) {
      for (auto& child : j) DropMissingResources(child, root);
    }
  }

  // The stage's gimmicks (components named "Q47...") need the characters, props and screens of
  // the game's own content: the test content's room goes without them.
  static void DropStage(engine::Json& doc) {
    const auto isStage = [](const engine::Json& o) {
      for (const auto& c : o.value("components", engine::Json::array())) {
        if (c.value("type", "").starts_with("Q47")) return true;
      }
      return false;
    };
    for (auto& root : doc["roots"]) {
      if (root.value("name", "") != "RoomController") continue;
      for (auto& group : root["children"]) {
        if (!group.contains("children")) continue;
        auto& children = group["children"];
        children.erase(std::remove_if(children.begin(), children.end(), isStage), children.end());
      }
    }
  }

  // Boot, then a new game: the start screen (100 unless events say otherwise) has started.
  void Play(HarnessOptions options = {}, const std::function<void(engine::Json&)>& edit = {},
            const std::function<void(GameHarness&)>& before = {}) {
    Boot(std::move(options), edit, before);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(h->Send("UIController", "StartNewGame"));
    h->Frames(1);
    journal.clear();
  }

  // Switches as hotspots and scripts do; the new screen starts on the next frame.
  void Go(int screenNo) { ASSERT_TRUE(h->Send("PanelWall", "OnScreenButton", screenNo)); }
  // Go, then the frame in which the new screen starts.
  void Enter(int screenNo) {
    Go(screenNo);
    h->Frames(1);
  }
  // Taps a move button ("LeftButton", "RightButton", "UpButton", "BackButton").
  engine::TapResult TapMove(const std::string& button) { return h->Tap(kMoveButtons + button); }
  bool MoveButtonShown(const std::string& button) const { return h->IsShown(kMoveButtons + button); }

  engine::Object* cameraObject() const { return h->FindWithTag("MainCamera"); }
  engine::Camera* camera() const { return cameraObject()->GetComponent<engine::Camera>(); }
  PanelWall* panelWall() const { return h->FindWithTag("PanelWall")->GetComponent<PanelWall>(); }
  // Names of the objects below "PanelWallCanvas" (the screens on show, and ones being destroyed).
  std::vector<std::string> screenObjects() const {
    std::vector<std::string> names;
    engine::Object* canvas = h->Find(kScreens);
    for (std::size_t i = 0; i < canvas->childCount(); ++i) names.push_back(canvas->child(i)->name());
    return names;
  }
  // Journal entries of one message.
  std::vector<std::string> Got(std::string_view message) const {
    std::vector<std::string> out;
    for (const auto& line : journal) {
      if (line.size() > message.size() && line.ends_with(message) && line[line.size() - message.size() - 1] == ' ') {
        out.push_back(line);
      }
    }
    return out;
  }

  std::vector<std::string> journal;
  std::unique_ptr<GameHarness> h;
};

}  // namespace game::test
