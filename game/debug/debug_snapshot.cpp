/*
 * Copies the game's progress to a second set of store keys and brings it back on request. Both
 * directions pass through the class-wide state: saving writes it out, loading replaces it and then
 * returns to the title.
 */
#include "game/debug/debug_snapshot.hpp"

#include "engine/engine.hpp"
#include "game/core/application_controller.hpp"

namespace game {

using App = ApplicationController;

void DebugSaveButton::Describe(engine::TypeInfo<DebugSaveButton>& t) {
  t.Message("OnSaveButton", &DebugSaveButton::OnSaveButton);
}

void DebugSaveButton::OnSaveButton() {
  SendToTag("AudioMixerController", "PlaySystemButtonTapSound");
  engine::Store& store = engine().store();
  App::WriteProgress(store, App::kSnapshotKeys);
  // One save covers every key, since WriteProgress leaves saving to its caller.
  store.Save();
}

void DebugLoadButton::Describe(engine::TypeInfo<DebugLoadButton>& t) {
  t.Setting("m_MenuBoardObj", &DebugLoadButton::m_MenuBoardObj);
  t.Message("OnLoadButton", &DebugLoadButton::OnLoadButton);
}

void DebugLoadButton::OnLoadButton() {
  SendToTag("AudioMixerController", "PlaySystemButtonTapSound");
  // Read as the start-up reads the live keys: without a snapshot this is an empty game.
  engine::Store& store = engine().store();
  App::LoadProgress(store, App::kSnapshotKeys);
  // Without this the live keys would still hold the earlier progress, and the next start-up would
  // load that.
  App::WriteProgress(store, App::kLiveKeys);
  store.Save();
  SendToTag("ApplicationController", "NoSaveGameDataInit");
  SendToTag("UIController", "DispTitle");
  if (m_MenuBoardObj) {
    Send(m_MenuBoardObj.get(), "DestroyBoard");
  } else {
    engine().log().Error("DebugLoadButton on '" + gameObject().name() + "': no menu board to close");
  }
}

}  // namespace game
