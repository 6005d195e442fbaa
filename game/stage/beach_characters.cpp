/*
 * Plays the turtle and the hermit crab as short scenes between states fixed by saved events. The
 * beach controller spawns a character and sends its init message, which picks the place, visible
 * pieces and animation from the flags. Later messages start an animation or a move, and the end of
 * it, reported by the tween or by an animation event, changes the screen. The scenes finish in a
 * pose the init methods can also produce, or with the character destroyed.
 */
#include "game/stage/beach_characters.hpp"

#include "engine/engine.hpp"
#include "engine/render/animator.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/application_controller.hpp"
#include "game/room/hotspot.hpp"
#include "game/room/mechanism.hpp"
#include "game/stage/stage_util.hpp"

namespace game {

namespace {

using App = ApplicationController;

// The turtle's places.
constexpr glm::vec3 kOnItsBack{-1.83f, 0.023f, -40.146f};
constexpr glm::vec3 kOnItsBackEuler{0, 34.3f, 0};
constexpr glm::vec3 kAtSea{38.05f, -0.17f, -76.51f};
constexpr glm::vec3 kOnTheBeach{32.22f, 0.04f, -70.08f};
constexpr glm::vec3 kFacingTheBeach{0, -36.8f, 0};
constexpr glm::vec3 kSwimOff{-8.59f, 0.023f, -58.74f};
constexpr glm::vec3 kLeaving{30.31f, 0.04f, -74.55f};
constexpr glm::vec3 kSplash{-2.81f, 0.21f, -40.86f};
constexpr glm::vec3 kSplashEuler{-12, 52.65f, 0};
// Used both as an absolute angle by SetLid and as a relative turn by OpenTamatebakoFuta. The two
// agree because the lid starts from 0; Leave turns it back by +110.
constexpr float kLidOpen = -110.0f;

}  // namespace

// ---- the turtle --------------------------------------------------------------------------

void Q47CharaKame::Describe(engine::TypeInfo<Q47CharaKame>& t) {
  t.Setting("m_TamateBakoObj", &Q47CharaKame::m_TamateBakoObj);
  t.Setting("m_TamateBakoFutaObj", &Q47CharaKame::m_TamateBakoFutaObj);
  t.Setting("m_GetItemKaiObj", &Q47CharaKame::m_GetItemKaiObj);
  t.Setting("m_EffMizuShibukiPrefab", &Q47CharaKame::m_EffMizuShibukiPrefab);
  t.Message("InitCharaKame", &Q47CharaKame::InitCharaKame);
  t.Message("SetDispTamatebako", &Q47CharaKame::SetDispTamatebako);
  t.Message("SetTaikiPosOngaeshiMae", &Q47CharaKame::SetTaikiPosOngaeshiMae);
  t.Message("PlayAnimeIdle", &Q47CharaKame::PlayAnimeIdle);
  t.Message("PlayAnimeOkiagaru", &Q47CharaKame::PlayAnimeOkiagaru);
  t.Message("AnimationEventEndOrei", &Q47CharaKame::AnimationEventEndOrei);
  t.Message("MoveHamabeOngaeshi", &Q47CharaKame::MoveHamabeOngaeshi);
  t.Message("OpenTamatebakoFuta", &Q47CharaKame::OpenTamatebakoFuta);
  t.Message("UnDispGetItemKai", &Q47CharaKame::UnDispGetItemKai);
}

void Q47CharaKame::Awake() { m_Animator = OwnAnimator(*this); }

void Q47CharaKame::Play(const char* state) {
  if (m_Animator) m_Animator->Play(state);
}

void Q47CharaKame::Trigger(const char* trigger) {
  if (m_Animator) m_Animator->SetTrigger(trigger);
}

void Q47CharaKame::SetLid(float x) {
  if (m_TamateBakoFutaObj) m_TamateBakoFutaObj->transform().SetLocalEulerAngles({x, 0, 0});
}

// Three stages: before event 5 the turtle lies on its back without the box; with 5 but not 6 it
// waits at sea; with both it is on the beach, where event 9 decides the lid and event 10 the
// shell.
void Q47CharaKame::InitCharaKame() {
  if (!App::GetEventInfo(5)) {
    PlaceAt(&gameObject(), kOnItsBack, kOnItsBackEuler);
    SetDispTamatebako(false);
    Play("idleUra");
    return;
  }
  if (!App::GetEventInfo(6)) {
    SetTaikiPosOngaeshiMae();
    return;
  }
  PlaceAt(&gameObject(), kOnTheBeach, kFacingTheBeach);
  SetDispTamatebako(true);
  SetLid(App::GetEventInfo(9) ? kLidOpen : 0.0f);
  Show(m_GetItemKaiObj, !App::GetEventInfo(10));
  Play("idle");
}

void Q47CharaKame::SetDispTamatebako(bool shown) { Show(m_TamateBakoObj, shown); }

void Q47CharaKame::SetTaikiPosOngaeshiMae() {
  PlaceAt(&gameObject(), kAtSea, kFacingTheBeach);
  SetDispTamatebako(true);
  SetLid(0.0f);
  Play("idle");
}

void Q47CharaKame::PlayAnimeIdle() { Trigger("idle"); }

void Q47CharaKame::PlayAnimeOkiagaru() {
  App::SaveEventInfoProc(5);
  Trigger("okiagaru");
}

void Q47CharaKame::AnimationEventEndOrei() {
  Trigger("swim");
  auto& tweens = engine().tweens();
  // The turn takes 2 s and the swim 3 s, so the splash scheduled below falls at the start of the
  // swim. At 5 s the screen changes and the turtle is put at sea, the same place InitCharaKame
  // picks once event 5 is saved.
  engine::Sequence s = tweens.NewSequence(this);
  s.Append(tweens.RotateBy(&gameObject(), this, {0, -160, 0}, 2.0f));
  s.Append(tweens.Move(&gameObject(), this, kSwimOff, 3.0f));
  s.OnComplete([this] {
    GoToScreen(*this, 130);
    SetTaikiPosOngaeshiMae();
  });
  After(2.0, [this] { SpawnAt(*this, m_EffMizuShibukiPrefab, "m_EffMizuShibukiPrefab", kSplash, kSplashEuler); });
}

// Event 6 is saved before the swim, so a rebuild midway puts the turtle at kOnTheBeach, where this
// move ends. The heading was set by SetTaikiPosOngaeshiMae and is kept.
void Q47CharaKame::MoveHamabeOngaeshi() {
  App::SaveEventInfoProc(6);
  Trigger("swim");
  engine().tweens().Move(&gameObject(), this, kOnTheBeach, 3.0f).OnComplete([this] {
    Trigger("idle");
    GoToScreen(*this, 183);
  });
}

void Q47CharaKame::OpenTamatebakoFuta() {
  PlayRoomSound(*this, "PlayOpenBoxSound");
  engine::Object* lid = NeedRef(*this, m_TamateBakoFutaObj, "m_TamateBakoFutaObj");
  // The screen change normally waits for the lid's turn; with no lid to turn it is made at once,
  // so the scene does not get stuck.
  if (lid == nullptr) {
    GoToScreen(*this, 172);
    return;
  }
  engine().tweens().RotateBy(lid, this, {kLidOpen, 0, 0}, 0.8f).OnComplete([this] { GoToScreen(*this, 172); });
}

void Q47CharaKame::UnDispGetItemKai() {
  Show(m_GetItemKaiObj, false);
  StartCoroutine(Leave());
}

// Counted from the taking of the shell: the lid closes from 1.0 to 1.8 s, the turtle turns from
// 2.3 to 3.3 and moves off until 4.3. It destroys itself at the end of the move, as the last step,
// since nothing here may use it afterwards.
engine::Co Q47CharaKame::Leave() {
  auto& tweens = engine().tweens();
  co_await engine::Wait(1.0);
  if (m_TamateBakoFutaObj) tweens.RotateBy(m_TamateBakoFutaObj.get(), this, {-kLidOpen, 0, 0}, 0.8f);
  co_await engine::Wait(1.3);
  tweens.RotateBy(&gameObject(), this, {0, -120, 0}, 1.0f);
  co_await engine::Wait(1.0);
  tweens.Move(&gameObject(), this, kLeaving, 1.0f).OnComplete([this] { world().Destroy(&gameObject()); });
}

// ---- the hermit crab ---------------------------------------------------------------------

void Q47CharaYadokari::Describe(engine::TypeInfo<Q47CharaYadokari>& t) {
  t.Setting("m_YadokariObj", &Q47CharaYadokari::m_YadokariObj);
  t.Setting("m_PartsObj", &Q47CharaYadokari::m_PartsObj);
  t.Setting("m_KaiObj", &Q47CharaYadokari::m_KaiObj);
  t.Setting("m_ShadowObj", &Q47CharaYadokari::m_ShadowObj);
  t.Message("InitYadokari", &Q47CharaYadokari::InitYadokari);
  t.Message("DispKaiObj", &Q47CharaYadokari::DispKaiObj);
  t.Message("UnDispPartsObj", &Q47CharaYadokari::UnDispPartsObj);
  t.Message("PlayAnimeAngry", &Q47CharaYadokari::PlayAnimeAngry);
  t.Message("AnimationEventEndAngry", &Q47CharaYadokari::AnimationEventEndAngry);
  t.Message("PlayAnimeKoromogae", &Q47CharaYadokari::PlayAnimeKoromogae);
  t.Message("AnimationEventEndTatisaru", &Q47CharaYadokari::AnimationEventEndTatisaru);
}

void Q47CharaYadokari::Awake() { m_Animator = OwnAnimator(*this); }

void Q47CharaYadokari::Trigger(const char* trigger) {
  if (m_Animator) m_Animator->SetTrigger(trigger);
}

// Before event 11 the crab, its parts and its shadow are shown. With 11 but not 12 the parts alone
// remain, playing "getMachi"; with both, they are hidden too. The new shell stays hidden in all
// cases until DispKaiObj.
void Q47CharaYadokari::InitYadokari() {
  const bool changed = App::GetEventInfo(11);
  Show(m_PartsObj, !changed || !App::GetEventInfo(12));
  Show(m_YadokariObj, !changed);
  Show(m_KaiObj, false);
  Show(m_ShadowObj, !changed);
  if (m_Animator) m_Animator->Play(changed ? "getMachi" : "idle");
}

void Q47CharaYadokari::DispKaiObj() { Show(m_KaiObj, true); }

// Destroys the whole character and not just m_PartsObj, as the parts are all that is left on show
// by then.
void Q47CharaYadokari::UnDispPartsObj() { world().Destroy(&gameObject()); }

void Q47CharaYadokari::PlayAnimeAngry() { Trigger("angry"); }

void Q47CharaYadokari::AnimationEventEndAngry() { SendToTag("UIController", "EndCinema"); }

// The shell is made visible before the change starts. The same trigger is set a second time one
// second later, from a step of this object.
void Q47CharaYadokari::PlayAnimeKoromogae() {
  DispKaiObj();
  Trigger("koromogae");
  After(1.0, [this] { Trigger("koromogae"); });
}

// Leaves m_PartsObj as it is and hides the rest, which gives the look InitYadokari builds for
// event 11 without 12.
void Q47CharaYadokari::AnimationEventEndTatisaru() {
  Show(m_YadokariObj, false);
  Show(m_KaiObj, false);
  Show(m_ShadowObj, false);
  GoToScreen(*this, 156);
}

}  // namespace game
