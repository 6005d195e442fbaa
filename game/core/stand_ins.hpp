#pragma once
// Stand-ins for receivers whose subsystems are not built yet, so that start-up and the switch
// between title and game view run to their end. Each answers its receiver's messages by logging
// "stand-in <Name>: <message>" and does nothing else. The scene swaps them for the real
// components as those arrive.
#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "engine/engine.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

// Messages: static constexpr const char* kName; static constexpr std::array<const char*, N> kMessages.
template <class Messages>
class LoggingStandIn final : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<LoggingStandIn>& t) {
    Answers(t, std::make_index_sequence<Messages::kMessages.size()>{});
  }

 private:
  template <std::size_t... I>
  static void Answers(engine::TypeInfo<LoggingStandIn>& t, std::index_sequence<I...>) {
    (t.Message(Messages::kMessages[I], &LoggingStandIn::template Answer<I>), ...);
  }
  template <std::size_t I>
  void Answer() {
    engine().log().Info(std::string("stand-in ") + Messages::kName + ": " + Messages::kMessages[I]);
  }
};

struct PanelWallStandInMessages {
  static constexpr const char* kName = "PanelWall";
  static constexpr std::array<const char*, 4> kMessages{"ClearScreen", "GameStartInitProc", "DispMoveButton",
                                                        "UnDispMoveButton"};
};
struct RoomControllerStandInMessages {
  static constexpr const char* kName = "RoomController";
  static constexpr std::array<const char*, 3> kMessages{"SetTitleObject", "SetRoom", "SetClearObject"};
};
struct GameControllerStandInMessages {
  static constexpr const char* kName = "GameController";
  static constexpr std::array<const char*, 3> kMessages{"GameStart", "StopMusic", "MoveGameClear"};
};

void RegisterStandIns(engine::Registry& registry);

}  // namespace game
