#pragma once
// A new game on the game's own content for the tests of the room's moving parts and the screens'
// hotspots: parts and hotspots are made from small JSON documents in hand, under the room's
// groups or on the screen on show, and a recorder on the framework's receivers writes what they
// were sent to the journal ("<object name>: <message>").
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/engine.hpp"
#include "engine/scene/guard.hpp"
#include "engine/ui/graphic.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "tests/game/harness.hpp"

namespace game::test {

struct RoomMessages {
  static constexpr std::array<const char*, 26> kMessages{
      // The audio hub.
      "PlayOpenHikidashiSound", "PlayOpenHirakidoSound", "PlayOpenShojiSound", "PlayOpenBoxSound",
      "PlayButtonTapSound", "PlayUnlockKeySound", "PlayLockKeySound", "PlayOpenDoorSound", "PlaySetItemSound",
      "PlayPuttingSound",
      // The UI hub, the screens and the inventory.
      "StartCinema", "UnDispMenuButton", "DispGameClear", "OnScreenButton", "UnDispMoveButton", "GetItem",
      "DeleteItem", "SetActiveItemSlot", "UnDispGetItem",
      // Test receivers.
      "Ping", "Pong", "OpenHikidashi", "CloseHikidashi", "OpenHiraki", "CloseHiraki", "OpenShoji"};
};
using RoomRecorder = Recorder<RoomMessages>;

class RoomTest : public ::testing::Test {
 protected:
  using App = ApplicationController;
  using Json = engine::Json;

  RoomTest() { RoomRecorder::journal = &journal; }
  ~RoomTest() override {
    h.reset();
    RoomRecorder::journal = nullptr;
  }

  void SetUp() override { Play(); }

  // Boots the main scene (with the device given) and starts a new game on the start screen.
  void Play(HarnessOptions options = {}) {
    h.reset();  // one game at a time: the state is class-wide
    h = std::make_unique<GameHarness>(std::move(options));
    ASSERT_TRUE(h->Boot());
    h->Frames(1);
    ASSERT_TRUE(h->Send("UIController", "StartNewGame"));
    h->Frames(1);
    ASSERT_EQ(h->screenNo(), 100);
    for (const char* tag : {"AudioMixerController", "UIController", "PanelWall", "ItemController", "GetItemController"}) {
      h->FindWithTag(tag)->AddComponent<RoomRecorder>();
    }
    engine::Object* probe = h->world().CreateObject("Probe");
    probe->SetTag("Probe");
    probe->AddComponent<RoomRecorder>();
    ASSERT_TRUE(h->Errors().empty()) << h->Errors().front();
    journal.clear();
  }

  // Makes `doc` below `parent` (a path from a scene root): a room part or a hotspot.
  engine::Object* Make(const Json& doc, std::string_view parent) {
    engine::Object* under = h->Find(parent);
    EXPECT_NE(under, nullptr) << parent;
    engine::Object* o = h->engine().content().InstantiateJson(h->world(), doc, "test", under);
    EXPECT_NE(o, nullptr) << doc.dump();
    return o;
  }
  // A part of the room under one of its groups ("ShikakeHikidashi", "ShikakeHiraki", "ShikakeObj").
  engine::Object* RoomPart(std::string_view group, const Json& doc) {
    return Make(doc, "RoomController/" + std::string(group));
  }
  // The screen on show.
  std::string ScreenPath() const { return "PanelWall/PanelWallCanvas/Screen" + std::to_string(h->screenNo()); }
  // A hotspot of `type` with `settings` on the screen on show: a 100 x 100 image at the centre
  // whose button sends `handler` to it.
  engine::Object* Hotspot(const std::string& type, const std::string& handler, Json settings = Json::object()) {
    settings["type"] = type;
    const Json doc = {
        {"name", "Hotspot"},
        {"rect", {{"sizeDelta", {100, 100}}}},
        {"components",
         {{{"type", "Image"}},
          {{"type", "Button"}, {"m_OnClick", {{{"target", {{"ref", "."}}}, {"message", handler}}}}},
          settings}}};
    return Make(doc, ScreenPath());
  }

  // Sends a message as an entry point does: a content error ends only this send.
  void Fire(engine::Object* o, std::string_view message, const std::any& arg = {}) {
    engine::Guard(
        h->log(), [] { return std::string("test"); }, [&] { h->world().Send(o, message, arg); });
  }
  bool Tappable(const engine::Object* o) const {
    const auto* image = o->GetComponent<engine::Graphic>();
    return image != nullptr && image->raycastTarget();
  }

  // Sets events as a save would leave them.
  static void SetEvents(std::initializer_list<int> events, bool on = true) {
    for (int e : events) App::eventInfo[static_cast<std::size_t>(e)] = on;
  }
  static void Select(int itemNo) { App::itemInfo[static_cast<std::size_t>(itemNo)] = Const::ItemInfo::SELECT_ITEM; }

  static glm::vec3 Position(const engine::Object* o) { return o->transform().localPosition(); }
  // The angle between the object's local rotation and `euler`, in degrees.
  static float TurnGap(const engine::Object* o, const glm::vec3& euler) {
    const float d = std::abs(glm::dot(o->transform().localRotation(), engine::QuatFromEuler(euler)));
    return glm::degrees(2.0f * std::acos(std::min(1.0f, d)));
  }
  // Journal entries of `message` (any receiver), or of every message when empty, since the last
  // clear.
  std::vector<std::string> Got(std::string_view message = {}) const {
    std::vector<std::string> out;
    for (const auto& line : journal) {
      if (message.empty() || line.ends_with(": " + std::string(message))) out.push_back(line);
    }
    return out;
  }
  int Count(std::string_view message) const { return static_cast<int>(Got(message).size()); }

  std::vector<std::string> journal;
  std::unique_ptr<GameHarness> h;
};

// Positions within `eps` on each axis.
MATCHER_P2(NearVec, v, eps, "") { return glm::all(glm::lessThanEqual(glm::abs(arg - v), glm::vec3(eps))); }

}  // namespace game::test

namespace glm {
// Failed position checks print the vector.
inline void PrintTo(const vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace glm
