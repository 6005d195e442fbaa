#include "game/core/stand_ins.hpp"

namespace game {

void RegisterStandIns(engine::Registry& registry) {
  registry.Add<LoggingStandIn<PanelWallStandInMessages>>("PanelWallStandIn");
  registry.Add<LoggingStandIn<RoomControllerStandInMessages>>("RoomControllerStandIn");
  registry.Add<LoggingStandIn<GameControllerStandInMessages>>("GameControllerStandIn");
}

}  // namespace game
