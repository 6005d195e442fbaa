/*
 * Prepares the room for play, chooses which of two background loops sounds, and drives the
 * full-screen wipe. Awake looks up the sound player, the item camera group and the transition
 * effect; GameStart then clears leftover item selections, resets the cameras and starts the loop
 * that fits the current screen. Later loop changes share m_OnPlayBGM with that first choice. Both
 * halves of the wipe use one tween and one cutoff value, and report their end through a callback.
 */
#include "game/core/gameplay_controller.hpp"

#include "engine/audio/audio.hpp"
#include "engine/engine.hpp"
#include "engine/render/render.hpp"
#include "engine/render/transition.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"

namespace game {

namespace {
using App = ApplicationController;
}

void GameplayController::Describe(engine::TypeInfo<GameplayController>& t) {
  t.Setting("m_BGMClip", &GameplayController::m_BGMClip);
  t.Setting("m_NamiOtoClip", &GameplayController::m_NamiOtoClip);
  t.Message("GameStart", &GameplayController::GameStart);
  t.Message("ChangeMusicBGM", &GameplayController::ChangeMusicBGM);
  t.Message("ChangeMusicNamiOto", &GameplayController::ChangeMusicNamiOto);
  t.Message("StopMusic", &GameplayController::StopMusic);
  t.Message("MoveGameClear", &GameplayController::MoveGameClear);
}

// Looks the room up by tag on each call and gives null when the room or the child is absent, so
// callers must test the result.
engine::Object* GameplayController::RoomChild(const char* path) const {
  engine::Object* room = world().FindWithTag("RoomController");
  return room ? room->Find(path) : nullptr;
}

void GameplayController::Awake() {
  m_AudioSource = gameObject().GetComponent<engine::SoundPlayer>();
  if (!m_AudioSource) engine().log().Error("GameplayController: no SoundPlayer on '" + gameObject().name() + "'");
  m_ItemCameraGrp = RoomChild("ItemCameraGrp");
  if (engine::Camera* camera = engine().render().mainCamera()) {
    _transition = camera->gameObject().GetComponent<engine::TransitionEffect>();
  }
  if (_transition) _transition->SetTransitioning(false);
  else engine().log().Warning("GameplayController: the main camera has no TransitionEffect");
}

void GameplayController::GameStart() {
  SendToTag("PanelWall", "GameStartInitProc");
  for (int i = 0; i < App::kItemCount; ++i) {
    const int state = App::itemInfo[static_cast<std::size_t>(i)];
    // A selection or close-up does not carry over into a new start of play: states 2 and 5 become
    // 1, while placed and deleted items keep theirs.
    if (state == Const::ItemInfo::SELECT_ITEM || state == Const::ItemInfo::ZOOM_ITEM) {
      App::itemInfo[static_cast<std::size_t>(i)] = Const::ItemInfo::GET_ITEM;
    }
  }
  App::SaveItemInfoProc();
  SetGameCamera();
  PlayMusic();
}

void GameplayController::SetGameCamera() {
  // Tried again here because the room may not have been there when Awake looked.
  if (!m_ItemCameraGrp) m_ItemCameraGrp = RoomChild("ItemCameraGrp");
  engine::Object* group = m_ItemCameraGrp.get();
  if (group == nullptr) {
    engine().log().Error("GameplayController: no 'ItemCameraGrp' below the room");
  } else {
    engine::Object* camObj = group->Find("ItemCamera");
    engine::Camera* camera = camObj ? camObj->GetComponent<engine::Camera>() : nullptr;
    if (camera) camera->SetFieldOfView(App::onAspect919 ? 36.0f : 30.0f);
    else engine().log().Error("GameplayController: no camera 'ItemCameraGrp/ItemCamera'");
    // The models are switched off one by one as well as through their group, so that showing the
    // group later brings up no item by itself.
    if (engine::Object* items = group->Find("itemObj")) {
      for (std::size_t i = 0; i < items->childCount(); ++i) items->child(i)->SetActive(false);
    }
    group->SetActive(false);
  }
  if (engine::Object* dark = RoomChild("KurayamiCameraGrp")) dark->SetActive(false);
}

void GameplayController::PlayMusic() {
  engine::SoundPlayer* player = m_AudioSource.get();
  if (player == nullptr) return;
  // Screens numbered 300 and up get the music, so 299 still has the waves.
  m_OnPlayBGM = App::nowScreenNo >= 300;
  const std::string& clip = m_OnPlayBGM ? m_BGMClip : m_NamiOtoClip;
  // Compared before SetClip, which would make the two equal. A loop that is already playing then
  // runs on without a restart.
  const bool changed = player->clip() != clip;
  player->SetClip(clip);
  if (changed || !player->isPlaying()) player->Play();
}

void GameplayController::SwitchLoop(bool music) {
  // A repeated request for the same loop must not start it again from the beginning.
  if (m_OnPlayBGM == music) return;
  engine::SoundPlayer* player = m_AudioSource.get();
  if (player == nullptr) return;
  m_OnPlayBGM = music;
  player->Stop();
  player->SetClip(music ? m_BGMClip : m_NamiOtoClip);
  player->Play();
}

void GameplayController::ChangeMusicBGM() { SwitchLoop(true); }
void GameplayController::ChangeMusicNamiOto() { SwitchLoop(false); }

// Leaves m_OnPlayBGM as it is; PlayMusic can still resume the same loop because it also tests
// isPlaying.
void GameplayController::StopMusic() {
  if (m_AudioSource && m_AudioSource->isPlaying()) m_AudioSource->Stop();
}

void GameplayController::SetCutoff() {
  if (_transition) _transition->SetCutoff(_cutoff);
}

engine::Tween& GameplayController::CutoffTween(float from, float to, float seconds) {
  m_TransitionTween.Kill();
  // The start value is applied at once, so the effect does not show the previous wipe's cutoff
  // until the tween's first step.
  _cutoff = from;
  SetCutoff();
  m_TransitionTween = engine().tweens().Value(this, from, to, seconds, [this](float v) {
    _cutoff = v;
    SetCutoff();
  });
  return m_TransitionTween;
}

// Leaves the effect switched on at cutoff 2.5, the value EndTransition starts from, so the screen
// can change between the two. Without an effect the tween still runs and the callback still comes.
void GameplayController::StartTransition(std::function<void()> onStartTransitionComplete) {
  if (_transition) _transition->SetTransitioning(true);
  CutoffTween(0.0f, 2.5f, 2.0f).OnComplete([done = std::move(onStartTransitionComplete)] {
    if (done) done();
  });
}

void GameplayController::EndTransition(std::function<void()> onEndTransitionComplete) {
  CutoffTween(2.5f, 1.8f, 1.5f).OnComplete([this, done = std::move(onEndTransitionComplete)] {
    if (_transition) {
      // The effect is reset and switched off before the callback, so the caller continues with the
      // wipe already gone.
      _transition->SetCutoff(0);
      _transition->SetTransitioning(false);
    }
    if (done) done();
  });
}

}  // namespace game
