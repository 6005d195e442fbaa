#include "game/room/register_room.hpp"

#include "engine/scene/registry.hpp"
#include "game/room/room_controller.hpp"

namespace game {

void RegisterRoom(engine::Registry& registry) {
  registry.Add<RoomController>("RoomController");
  registry.Add<ShikakeObj>("ShikakeObj");
  registry.Add<ShikakeHikidashi>("ShikakeHikidashi");
  registry.Add<ShikakeHiraki>("ShikakeHiraki");
}

}  // namespace game
