#pragma once
// A new game on the game's own content for the tests of the stage: the beach's gimmicks and
// characters, the aeroplane, the mouse, the bowl and the slingshot. Events can be set and the
// room rebuilt from them as a start of play does.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio.hpp"
#include "engine/engine.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "tests/game/harness.hpp"
#include "tests/game/inventory/inventory_fixture.hpp"

namespace game::test {

inline constexpr const char* kBeachGimmick = "RoomController/ShikakeObj/ShikakeSunahama";
inline constexpr const char* kCinema = "CanvasUI/GameUIObj/GameUICinemaCanvas";

// The inventory's fixture (a new game, its bar and boards) with the stage's helpers.
class StageTest : public InventoryTest {
 protected:
  // Sets the events (and only them, of those given) and rebuilds the room as a start of play.
  void Rebuild(const std::vector<int>& events = {}) {
    ApplicationController::eventInfo.fill(false);
    for (int e : events) ApplicationController::eventInfo[static_cast<std::size_t>(e)] = true;
    ASSERT_TRUE(h->Send("RoomController", "SetRoom"));
    h->Frames(1);
  }
  void Enter(int screenNo) {
    ASSERT_TRUE(h->Send("PanelWall", "OnScreenButton", screenNo));
    h->Frames(2);
    ASSERT_EQ(h->screenNo(), screenNo);
  }
  // Taps an object of the screen on show, by its path below the screen.
  bool TapOnScreen(const std::string& path) {
    return h->Tap("PanelWall/PanelWallCanvas/Screen" + std::to_string(h->screenNo()) + "/" + path).fired;
  }
  bool Select(int item) { return TapCell(item).fired; }
  void Hold(int item) {
    ASSERT_TRUE(h->Send("ItemController", "GetItemProc", item));
    h->Frames(1);
  }

  // Objects that are not on their way out.
  engine::Object* Live(const std::string& path) const {
    engine::Object* o = h->Find(path);
    return o && !o->destroying() ? o : nullptr;
  }
  std::vector<engine::Object*> LiveWithTag(const std::string& tag) const {
    std::vector<engine::Object*> out;
    for (engine::Object* o : h->world().FindAllWithTag(tag)) {
      if (!o->destroying()) out.push_back(o);
    }
    return out;
  }
  engine::Object* Chara(const std::string& tag) const {
    const auto all = LiveWithTag(tag);
    return all.empty() ? nullptr : all.front();
  }
};

// Within 1e-3 in each coordinate; Euler angles compared as rotations.
inline ::testing::AssertionResult At(const engine::Object* o, glm::vec3 position) {
  if (o == nullptr) return ::testing::AssertionFailure() << "no object";
  const glm::vec3 p = o->transform().localPosition();
  if (glm::all(glm::lessThan(glm::abs(p - position), glm::vec3(1e-3f)))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << o->name() << " at (" << p.x << ", " << p.y << ", " << p.z << ")";
}
inline ::testing::AssertionResult Turned(const engine::Object* o, glm::vec3 euler) {
  if (o == nullptr) return ::testing::AssertionFailure() << "no object";
  const float dot = std::abs(glm::dot(o->transform().localRotation(), engine::QuatFromEuler(euler)));
  if (dot > 1.0f - 1e-5f) return ::testing::AssertionSuccess();
  const glm::vec3 e = o->transform().localEulerAngles();
  return ::testing::AssertionFailure() << o->name() << " turned (" << e.x << ", " << e.y << ", " << e.z << ")";
}

}  // namespace game::test
