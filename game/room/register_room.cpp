#include "game/room/register_room.hpp"

#include "engine/scene/registry.hpp"
#include "game/room/audio_mixer_controller.hpp"
#include "game/room/audio_source_play_controller.hpp"
#include "game/room/fx_despawn.hpp"
#include "game/room/room_controller.hpp"

namespace game {

void RegisterRoom(engine::Registry& registry) {
  registry.Add<RoomController>("RoomController");
  registry.Add<ShikakeObj>("ShikakeObj");
  registry.Add<ShikakeHikidashi>("ShikakeHikidashi");
  registry.Add<ShikakeHiraki>("ShikakeHiraki");
  registry.Add<AudioMixerController>("AudioMixerController");
  registry.Add<AudioSourcePlayController>("AudioSourcePlayController");
  registry.Add<AutoDestroyPlaySoundObject>("AutoDestroyPlaySoundObject");
  registry.Add<FX_AutoDespawn>("FX_AutoDespawn");
  registry.Add<FX_TimeDespawn>("FX_TimeDespawn");
}

}  // namespace game
