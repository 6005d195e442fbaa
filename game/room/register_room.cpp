/*
 * Enters the room's component types in the scene registry, each under a text name equal to its
 * class name. It is one flat list with no branches: moving parts and hotspots differ only in where
 * they stand in it. A component's settings and messages are not repeated here; those shown keep
 * them in their own static Describe. A new room component therefore needs an include and an Add
 * line here, besides its Describe.
 */
#include "game/room/register_room.hpp"

#include "engine/scene/registry.hpp"
#include "game/room/audio_mixer_controller.hpp"
#include "game/room/anime_item_key.hpp"
#include "game/room/audio_source_play_controller.hpp"
#include "game/room/back_button.hpp"
#include "game/room/forward_buttons.hpp"
#include "game/room/fukidashi_controller.hpp"
#include "game/room/fx_despawn.hpp"
#include "game/room/get_item_button.hpp"
#include "game/room/hikidashi_controller.hpp"
#include "game/room/hiraki_controller.hpp"
#include "game/room/kaiten_controller.hpp"
#include "game/room/last_door.hpp"
#include "game/room/room_controller.hpp"
#include "game/room/screen_button.hpp"
#include "game/room/send_message_button.hpp"
#include "game/room/set_item_button.hpp"
#include "game/room/shikake_button.hpp"
#include "game/room/shoji_controller.hpp"
#include "game/room/tokei_controller.hpp"
#include "game/room/use_item_button.hpp"
#include "game/room/use_key_button.hpp"

namespace game {

void RegisterRoom(engine::Registry& registry) {
  // This string names the component type. The tag "RoomController" that SendMessageButton sends to
  // is a separate string, so changing one does not change the other.
  registry.Add<RoomController>("RoomController");
  // These three come from room_controller.hpp. Their common base ShikakeGroup is left out, as it
  // has no Describe and answers no message of its own. The same three strings also serve as child
  // object names in RoomController::SetRoom, so a rename here leaves that lookup as it was.
  registry.Add<ShikakeObj>("ShikakeObj");
  registry.Add<ShikakeHikidashi>("ShikakeHikidashi");
  registry.Add<ShikakeHiraki>("ShikakeHiraki");
  registry.Add<AudioMixerController>("AudioMixerController");
  registry.Add<AudioSourcePlayController>("AudioSourcePlayController");
  registry.Add<AutoDestroyPlaySoundObject>("AutoDestroyPlaySoundObject");
  registry.Add<FX_AutoDespawn>("FX_AutoDespawn");
  registry.Add<FX_TimeDespawn>("FX_TimeDespawn");
  // The room's moving parts.
  registry.Add<HikidashiController>("HikidashiController");
  registry.Add<HirakiController>("HirakiController");
  registry.Add<ShojiController>("ShojiController");
  registry.Add<KaitenController>("KaitenController");
  registry.Add<TokeiController>("TokeiController");
  registry.Add<AnimeItemKey>("AnimeItemKey");
  registry.Add<LastDoor>("LastDoor");
  // The hotspots of the screens.
  registry.Add<ScreenButton>("ScreenButton");
  registry.Add<BackButton>("BackButton");
  registry.Add<GetItemButton>("GetItemButton");
  registry.Add<UseItemButton>("UseItemButton");
  registry.Add<UseKeyButton>("UseKeyButton");
  registry.Add<SetItemButton>("SetItemButton");
  registry.Add<SendMessageButton>("SendMessageButton");
  registry.Add<FukidashiController>("FukidashiController");
  registry.Add<ShikakeButton>("ShikakeButton");
  // This type has no include of its own name above; its declaration arrives through one of the
  // other headers.
  registry.Add<DispMemoButton>("DispMemoButton");
  registry.Add<RightButton>("RightButton");
  registry.Add<TamaPuzzleButton>("TamaPuzzleButton");
  registry.Add<ToriNekoButton>("ToriNekoButton");
}

}  // namespace game
