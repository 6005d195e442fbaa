/*
 * Plays the turning of the crank, the pouring and the filling of the channel, and can put the
 * whole scene back from the event flags. KaitenCrankHandle saves its event and starts a coroutine
 * that ends with the water pouring; TamaruSuiroWater is a separate message that raises water and
 * jewel together. Crank and water share one sound player, so their clips take turns. InitProc
 * first stops whatever is in flight, then places each part by events 93, 82 and 94.
 */
#include "game/stage/cave_waterway.hpp"

#include "engine/engine.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/application_controller.hpp"
#include "game/room/audio_mixer_controller.hpp"
#include "game/room/hotspot.hpp"
#include "game/room/mechanism.hpp"
#include "game/stage/stage_util.hpp"

namespace game {

namespace {

using App = ApplicationController;

// Three full turns (3 x 360), so the crank and its axle finish at the angle they began with.
constexpr glm::vec3 kCrankTurn{1080, 0, 0};
constexpr float kCrankSeconds = 5.0f;
constexpr glm::vec3 kPourPosition{62.238f, 2.13f, 39.667f};
constexpr glm::vec3 kPourEuler{90, 0, 0};
constexpr float kFillSeconds = 3.0f;


}  // namespace

void Q47ShikakeSuiro::Describe(engine::TypeInfo<Q47ShikakeSuiro>& t) {
  t.Setting("m_SetItemCrankHandleObj", &Q47ShikakeSuiro::m_SetItemCrankHandleObj);
  t.Setting("m_JikuObj", &Q47ShikakeSuiro::m_JikuObj);
  t.Setting("m_EffSosoguWaterPrefab", &Q47ShikakeSuiro::m_EffSosoguWaterPrefab);
  t.Setting("m_SuiroWaterObj", &Q47ShikakeSuiro::m_SuiroWaterObj);
  t.Setting("m_GetItemJewel1Obj", &Q47ShikakeSuiro::m_GetItemJewel1Obj);
  t.Setting("m_CrankHandleSound", &Q47ShikakeSuiro::m_CrankHandleSound);
  t.Setting("m_WaterSound", &Q47ShikakeSuiro::m_WaterSound);
  t.Message("InitProc", &Q47ShikakeSuiro::InitProc);
  t.Message("DispSetItemCrankHandle", &Q47ShikakeSuiro::DispSetItemCrankHandle);
  t.Message("KaitenCrankHandle", &Q47ShikakeSuiro::KaitenCrankHandle);
  t.Message("TamaruSuiroWater", &Q47ShikakeSuiro::TamaruSuiroWater);
  t.Message("UnDispGetItemJewel1", &Q47ShikakeSuiro::UnDispGetItemJewel1);
  t.Message("SetPosSuiroWater", &Q47ShikakeSuiro::SetPosSuiroWater);
  t.Message("SetPosJewel", &Q47ShikakeSuiro::SetPosJewel);
  t.Message("CoMoveScreen", &Q47ShikakeSuiro::CoMoveScreen);
}

// The dry heights have to be read before anything rises, since InitProc returns to them. A missing
// sound player is reported once here; the sequence then runs silently.
void Q47ShikakeSuiro::Awake() {
  m_SuiroWaterPosYBK = LocalY(m_SuiroWaterObj);
  m_GetItemJewel1PosYBK = LocalY(m_GetItemJewel1Obj);
  m_AudioSource = gameObject().GetComponent<engine::SoundPlayer>();
  if (!m_AudioSource) StageFault(*this, "no sound player of its own for the crank and the water");
}

void Q47ShikakeSuiro::InitProc() {
  // What an earlier game left running belongs to a scene that is over.
  StopAllSteps();
  StopSound();
  if (m_EffSosoguWaterObj) world().Destroy(m_EffSosoguWaterObj.get());
  // Cleared so that the next pour starts without a reference to the destroyed effect.
  m_EffSosoguWaterObj.reset();
  auto& tweens = engine().tweens();
  for (const engine::Ref* part : {&m_SuiroWaterObj, &m_GetItemJewel1Obj, &m_SetItemCrankHandleObj, &m_JikuObj}) {
    // Covers the rise of water and jewel as well as the crank's turn; a tween left alive would
    // override the heights set below.
    if (*part) tweens.KillTarget(part->get());
  }
  Show(m_SetItemCrankHandleObj, App::GetEventInfo(kFittedEvent));
  // With 82 set and 94 not, the water stands at 0.48 and the jewel is shown at 0.557. With both
  // set only the jewel is hidden. Without 82 both heights are the recorded ones and the jewel is
  // hidden.
  const bool turned = App::GetEventInfo(kTurnedEvent);
  SetPosSuiroWater(turned ? kFilledWaterY : m_SuiroWaterPosYBK);
  SetPosJewel(turned ? kFilledJewelY : m_GetItemJewel1PosYBK);
  Show(m_GetItemJewel1Obj, turned && !App::GetEventInfo(kTakenEvent));
}

void Q47ShikakeSuiro::DispSetItemCrankHandle() {
  PlayRoomSound(*this, "PlayPutMetalSound");
  Show(m_SetItemCrankHandleObj, true);
}

void Q47ShikakeSuiro::PlaySound(const std::string& clip) {
  if (!m_AudioSource) return;
  m_AudioSource->SetClip(clip);
  PlayAtEffectVolume(*m_AudioSource);
}

void Q47ShikakeSuiro::StopSound() {
  if (m_AudioSource && m_AudioSource->isPlaying()) m_AudioSource->Stop();
}

// The event is saved before the animation starts, so an InitProc that cuts it short shows the
// channel already filled.
void Q47ShikakeSuiro::KaitenCrankHandle() {
  App::SaveEventInfoProc(kTurnedEvent);
  StartCoroutine(CoKaitenCrankHandle());
}

// Counted from the start: screen 524 at 2 s, the pour at 3 s, screen 525 at 6 s. The crank's tween
// lasts 5 s and so runs on behind the first two steps.
engine::Co Q47ShikakeSuiro::CoKaitenCrankHandle() {
  PlaySound(m_CrankHandleSound);
  for (const engine::Ref* part : {&m_SetItemCrankHandleObj, &m_JikuObj}) {
    if (*part) engine().tweens().RotateBy(part->get(), this, kCrankTurn, kCrankSeconds);
  }
  co_await engine::Wait(2.0);
  GoToScreen(*this, 524);
  // Ends the crank's clip and leaves a second of quiet before the water's clip takes over the
  // player.
  StopSound();
  co_await engine::Wait(1.0);
  m_EffSosoguWaterObj = SpawnAt(*this, m_EffSosoguWaterPrefab, "m_EffSosoguWaterPrefab", kPourPosition, kPourEuler);
  PlaySound(m_WaterSound);
  co_await engine::Wait(3.0);
  GoToScreen(*this, 525);
}

// Jewel and water rise over the same 3 s and arrive together, but only the water's tween carries
// the ending. If the water object is missing, a timer of equal length takes its place.
void Q47ShikakeSuiro::TamaruSuiroWater() {
  Show(m_GetItemJewel1Obj, true);
  auto& tweens = engine().tweens();
  if (m_GetItemJewel1Obj) tweens.MoveY(m_GetItemJewel1Obj.get(), this, kFilledJewelY, kFillSeconds);
  auto filled = [this] {
    StopSound();
    // Adds its own second, so screen 526 comes 4 s after the filling began.
    CoMoveScreen(526);
  };
  engine::Object* water = NeedRef(*this, m_SuiroWaterObj, "m_SuiroWaterObj");
  if (water == nullptr) {
    After(kFillSeconds, filled);
    return;
  }
  tweens.MoveY(water, this, kFilledWaterY, kFillSeconds).OnComplete(filled);
}

void Q47ShikakeSuiro::UnDispGetItemJewel1() { Show(m_GetItemJewel1Obj, false); }
void Q47ShikakeSuiro::SetPosSuiroWater(float posY) { SetLocalY(m_SuiroWaterObj, posY); }
void Q47ShikakeSuiro::SetPosJewel(float posY) { SetLocalY(m_GetItemJewel1Obj, posY); }

void Q47ShikakeSuiro::CoMoveScreen(int screenNo) {
  After(1.0, [this, screenNo] { GoToScreen(*this, screenNo); });
}

}  // namespace game
