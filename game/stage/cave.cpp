/*
 * Runs the cave's mechanisms: the mimic with its spirit, the rope ladder, the stair water and the
 * cracked walls. The close-up screens at the end take the taps, check the selected item and the
 * slingshot's load, save an event flag and then change the screen or message Q47ShikakeDokutsu.
 * That class plays the scenes as timed coroutines and tweens, and InitProc rebuilds the whole cave
 * from the saved flags. Because the close-ups save their flag before the scene is shown, a scene
 * cut short still leaves its final state after a rebuild.
 */
#include "game/stage/cave.hpp"

#include "engine/engine.hpp"
#include "engine/render/animator.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/room/hotspot.hpp"
#include "game/room/mechanism.hpp"
#include "game/stage/slingshot.hpp"
#include "game/stage/stage_util.hpp"

namespace game {

namespace {

using App = ApplicationController;
using Tama = Const::PachinkoTama;

constexpr int kSleepPellet = 20;
constexpr int kSlingshot = 22;
constexpr int kHammer = 23;
constexpr int kPebbles = 25;

// The mimic: a closed box, awake, asleep further back.
constexpr glm::vec3 kMimicAwake{53, -0.469f, 46.82f};
// Used by both the slide in SleepShot and the placing in DispMimic, so a rebuilt cave shows the
// mimic where the scene left it. The z of kSleepEffect has the same value and must move along with
// it.
constexpr float kMimicAsleepZ = 48.511f;
constexpr glm::vec3 kMimicEuler{0, 90, 0};
constexpr glm::vec3 kSleepEffect{53.019f, 0.294f, 48.511f};
constexpr glm::vec3 kUpright{-90, 0, 0};
// The spirit lying by the mimic, and its shadow.
constexpr glm::vec3 kSpirit{54.64f, -0.457f, 45.64f};
constexpr glm::vec3 kSpiritEuler{0, -213, 0};
constexpr glm::vec3 kShadow{54.723f, -0.471f, 45.446f};
constexpr glm::vec3 kShadowEuler{0, -228.4f, 0};
// The sleep shot.
constexpr glm::vec3 kSleepSlingshot{56.604f, 0.946f, 46.863f};
constexpr glm::vec3 kSleepSlingshotEuler{0, -97.3f, 0};
constexpr glm::vec3 kPellet{56.95f, 1.234f, 46.903f};
constexpr glm::vec3 kPelletEuler{0, 125.2f, 0};
constexpr glm::vec3 kPelletHit{53.083f, -0.041f, 46.813f};
constexpr glm::vec3 kSmoke{53.514f, 0.029f, 46.82f};
// The ladder shot.
constexpr glm::vec3 kLadderSlingshot{23.16f, 5.1f, 46.65f};
constexpr glm::vec3 kLadderSlingshotEuler{-13.733f, -105.938f, -1.48f};
constexpr glm::vec3 kPebble{23.533f, 5.294f, 46.762f};
constexpr float kPebbleScale = 0.8f;
constexpr glm::vec3 kPebbleHit{12.466f, 8.808f, 44.686f};
constexpr glm::vec3 kTargetHit{12.612f, 8.823f, 44.682f};
// Where the stair water runs off to.
constexpr glm::vec3 kWaterGone{31.67f, -0.61f, 46.7682f};

// The slingshot must be the selected item as well as hold this load; a loaded one lying unselected
// in the bar does not count.
bool Loaded(int load) { return ItemSelected(kSlingshot) && App::pachinkoTama == load; }

}  // namespace

// The strings are what senders use: OnWallButton, for example, sends "TatakuHibiWall1" and
// "TatakuHibiWall2". Renaming one here means renaming it at the sender too.
void Q47ShikakeDokutsu::Describe(engine::TypeInfo<Q47ShikakeDokutsu>& t) {
  t.Setting("m_MimicPrefab", &Q47ShikakeDokutsu::m_MimicPrefab);
  t.Setting("m_CharaYoseiPrefab", &Q47ShikakeDokutsu::m_CharaYoseiPrefab);
  t.Setting("m_MoriYoseiShadowPrefab", &Q47ShikakeDokutsu::m_MoriYoseiShadowPrefab);
  t.Setting("m_PachinkoPrefab", &Q47ShikakeDokutsu::m_PachinkoPrefab);
  t.Setting("m_SuiminTamaPrefab", &Q47ShikakeDokutsu::m_SuiminTamaPrefab);
  t.Setting("m_IshikoroTamaPrefab", &Q47ShikakeDokutsu::m_IshikoroTamaPrefab);
  t.Setting("m_EffHitMimicSmokePrefab", &Q47ShikakeDokutsu::m_EffHitMimicSmokePrefab);
  t.Setting("m_EffHitMatoPrefab", &Q47ShikakeDokutsu::m_EffHitMatoPrefab);
  t.Setting("m_EffSleepPrefab", &Q47ShikakeDokutsu::m_EffSleepPrefab);
  t.Setting("m_PlaySoundKaidanMizuPrefab", &Q47ShikakeDokutsu::m_PlaySoundKaidanMizuPrefab);
  t.Setting("m_GetItemHammerObj", &Q47ShikakeDokutsu::m_GetItemHammerObj);
  t.Setting("m_HibiWall1Obj", &Q47ShikakeDokutsu::m_HibiWall1Obj);
  t.Setting("m_HibiWall2Obj", &Q47ShikakeDokutsu::m_HibiWall2Obj);
  t.Setting("m_SetItemToriOkimonoObj", &Q47ShikakeDokutsu::m_SetItemToriOkimonoObj);
  t.Setting("m_KaidanWaterObj", &Q47ShikakeDokutsu::m_KaidanWaterObj);
  t.Setting("m_NawaBashigoObj", &Q47ShikakeDokutsu::m_NawaBashigoObj);
  t.Setting("m_NawaBashigoOritaObj", &Q47ShikakeDokutsu::m_NawaBashigoOritaObj);
  t.Setting("m_NawaBashigoMatoObj", &Q47ShikakeDokutsu::m_NawaBashigoMatoObj);
  t.Setting("m_UchiFutaObj", &Q47ShikakeDokutsu::m_UchiFutaObj);
  t.Setting("m_EffCandleFireObj", &Q47ShikakeDokutsu::m_EffCandleFireObj);
  t.Message("InitProc", &Q47ShikakeDokutsu::InitProc);
  t.Message("OkiruMimic", &Q47ShikakeDokutsu::OkiruMimic);
  t.Message("TaosuMimic", &Q47ShikakeDokutsu::TaosuMimic);
  t.Message("OrosuNawabashigo", &Q47ShikakeDokutsu::OrosuNawabashigo);
  t.Message("SageruKaidanWater", &Q47ShikakeDokutsu::SageruKaidanWater);
  t.Message("SetToriOkimono", &Q47ShikakeDokutsu::SetToriOkimono);
  t.Message("TatakuHibiWall1", &Q47ShikakeDokutsu::TatakuHibiWall1);
  t.Message("TatakuHibiWall2", &Q47ShikakeDokutsu::TatakuHibiWall2);
  t.Message("UnDispGetItemHammer", &Q47ShikakeDokutsu::UnDispGetItemHammer);
  t.Message("DispEffCandleFire", &Q47ShikakeDokutsu::DispEffCandleFire);
  t.Message("ResetPosUchiFuta", &Q47ShikakeDokutsu::ResetPosUchiFuta);
  t.Message("DeleteMimic", &Q47ShikakeDokutsu::DeleteMimic);
  t.Message("DispMimic", &Q47ShikakeDokutsu::DispMimic);
  t.Message("DeleteCharaYosei", &Q47ShikakeDokutsu::DeleteCharaYosei);
  t.Message("DispCharaYosei", &Q47ShikakeDokutsu::DispCharaYosei);
  t.Message("DispEffSleep", &Q47ShikakeDokutsu::DispEffSleep);
  t.Message("DispSuiminNoTama", &Q47ShikakeDokutsu::DispSuiminNoTama);
  t.Message("DispIshikoroTama", &Q47ShikakeDokutsu::DispIshikoroTama);
}

// Remembers the resting height of the lid and the resting position of the water before any scene
// moves them. InitProc goes back to these values on each rebuild.
void Q47ShikakeDokutsu::Awake() {
  if (engine::Object* o = NeedRef(*this, m_UchiFutaObj, "m_UchiFutaObj")) {
    m_UchiFutaPosYBK = o->transform().localPosition().y;
  }
  if (engine::Object* o = NeedRef(*this, m_KaidanWaterObj, "m_KaidanWaterObj")) {
    m_KaidanWaterPosBK = o->transform().localPosition();
  }
}

void Q47ShikakeDokutsu::InitProc() {
  // A scene still running from an earlier visit ends here: everything is rebuilt from the flags.
  StopAllSteps();
  // Deleting comes before making, because DispMimic and DispCharaYosei overwrite the references;
  // an old object would otherwise stay in the scene with nothing pointing to it.
  DeleteMimic();
  DispMimic();
  DeleteCharaYosei();
  DispCharaYosei();
  // The hammer lies there only between two events: 56, set when the mimic is shot, and 57. Before
  // the first and after the second it is hidden.
  Show(m_GetItemHammerObj, App::GetEventInfo(56) && !App::GetEventInfo(57));
  Show(m_HibiWall1Obj, !App::GetEventInfo(58));
  Show(m_HibiWall2Obj, !App::GetEventInfo(52));
  Show(m_SetItemToriOkimonoObj, App::GetEventInfo(60));
  if (engine::Object* water = m_KaidanWaterObj.get()) {
    // A drain tween still under way would go on pulling the water off the position restored below.
    engine().tweens().KillTarget(water);
    water->SetActive(!App::GetEventInfo(60));
    water->transform().SetLocalPosition(m_KaidanWaterPosBK);
  }
  // One flag chooses among three objects: until event 63 the raised ladder and its target show,
  // afterwards only the lowered ladder.
  const bool down = App::GetEventInfo(63);
  Show(m_NawaBashigoObj, !down);
  Show(m_NawaBashigoOritaObj, down);
  Show(m_NawaBashigoMatoObj, !down);
  ResetPosUchiFuta();
  Show(m_EffCandleFireObj, App::GetEventInfo(49));
}

// The event is saved and the screen changes even when the mimic is missing, so the game goes on.
// InitMimic later reads event 55 to show the mimic awake.
void Q47ShikakeDokutsu::OkiruMimic() {
  if (engine::Object* mimic = NeedRef(*this, m_MimicObj, "m_MimicObj (the mimic)")) Send(mimic, "PlayAnimeOkiruMimic");
  App::SaveEventInfoProc(55);
  After(2.0, [this] { GoToScreen(*this, 557); });
}

void Q47ShikakeDokutsu::TaosuMimic() { StartCoroutine(SleepShot()); }

// Counted from the start, the slingshot appears at 0.5 s, shoots at 2.5 s and hits at 3.3 s; the
// mimic slides back from 4.3 s, the screen changes at 6.3 s and sleep sets in at 9.3 s. The
// references are tested again after the waits, since an object may have gone in the meantime.
engine::Co Q47ShikakeDokutsu::SleepShot() {
  auto& tweens = engine().tweens();
  co_await engine::Wait(0.5);
  DispPachinko(kSleepSlingshot, kSleepSlingshotEuler);
  DispSuiminNoTama();
  co_await engine::Wait(2.0);
  if (m_PachinkoObj) Send(m_PachinkoObj.get(), "PlayAnimeShot");
  // The flight takes 0.8 s, the same as the wait that follows, so the smoke appears as the pellet
  // arrives. Change the two together.
  if (m_SuiminTamaObj) tweens.Move(m_SuiminTamaObj.get(), this, kPelletHit, 0.8f);
  co_await engine::Wait(0.8);
  SpawnAt(*this, m_EffHitMimicSmokePrefab, "m_EffHitMimicSmokePrefab", kSmoke, kUpright);
  PlayRoomSound(*this, "PlaySmokeSound");
  Remove(world(), m_SuiminTamaObj);
  co_await engine::Wait(1.0);
  // The slide lasts 5 s, and the waits of 2 s and 3 s below add up to the same, so the sleep
  // animation starts as the mimic comes to rest.
  if (m_MimicObj) tweens.MoveZ(m_MimicObj.get(), this, kMimicAsleepZ, 5.0f);
  co_await engine::Wait(2.0);
  // The spirit goes and the hammer appears, which is what InitProc would show with event 56 set
  // and 57 not.
  DeleteCharaYosei();
  Show(m_GetItemHammerObj, true);
  GoToScreen(*this, 559);
  co_await engine::Wait(3.0);
  if (m_MimicObj) Send(m_MimicObj.get(), "PlayAnimeSleep");
  DispEffSleep();
}

void Q47ShikakeDokutsu::OrosuNawabashigo() { StartCoroutine(LadderShot()); }

// The shot falls at 2.5 s, the hit at about 3.3 s, the target vanishes a second later and the
// ladder comes down a second after that. The screen changes at about 6.3 s.
engine::Co Q47ShikakeDokutsu::LadderShot() {
  co_await engine::Wait(0.5);
  DispPachinko(kLadderSlingshot, kLadderSlingshotEuler);
  DispIshikoroTama();
  co_await engine::Wait(2.0);
  if (m_PachinkoObj) Send(m_PachinkoObj.get(), "PlayAnimeShot");
  // The pebble starts a moment after the shooting animation is triggered, not together with it.
  co_await engine::Wait(0.03);
  if (m_IshikoroTamaObj) engine().tweens().Move(m_IshikoroTamaObj.get(), this, kPebbleHit, 0.8f);
  co_await engine::Wait(0.8);
  Remove(world(), m_IshikoroTamaObj);
  SpawnAt(*this, m_EffHitMatoPrefab, "m_EffHitMatoPrefab", kTargetHit, {0, 0, 0});
  PlayRoomSound(*this, "PlayHitMatoSound");
  co_await engine::Wait(1.0);
  Show(m_NawaBashigoMatoObj, false);
  co_await engine::Wait(1.0);
  PlayRoomSound(*this, "PlayOriruNawaBashigoSound");
  // The drop is a swap of two objects, the same pair that InitProc chooses between by event 63.
  Show(m_NawaBashigoObj, false);
  Show(m_NawaBashigoOritaObj, true);
  co_await engine::Wait(1.0);
  GoToScreen(*this, 719);
}

void Q47ShikakeDokutsu::SageruKaidanWater() {
  Spawn(*this, m_PlaySoundKaidanMizuPrefab, "m_PlaySoundKaidanMizuPrefab");
  engine::Object* water = NeedRef(*this, m_KaidanWaterObj, "m_KaidanWaterObj");
  // Without the water there is no tween whose end could change the screen, so the change is made
  // here; otherwise the scene would stop at this point.
  if (water == nullptr) {
    GoToScreen(*this, 650);
    return;
  }
  // The water is hidden and the screen changed only once the 4 s move has finished. InitProc puts
  // the water back at its resting place but shows it only while event 60 is unset.
  engine().tweens().Move(water, this, kWaterGone, 4.0f).OnComplete([this] {
    Show(m_KaidanWaterObj, false);
    GoToScreen(*this, 650);
  });
}

// Changes the view alone. Event 60 is not saved here, and at the next InitProc it decides whether
// this object is shown.
void Q47ShikakeDokutsu::SetToriOkimono() {
  PlayRoomSound(*this, "PlaySetItemSound");
  Show(m_SetItemToriOkimonoObj, true);
}

// The wall is just hidden here; OnWallButton has saved event 58 before sending this, so the wall
// stays away after a rebuild.
void Q47ShikakeDokutsu::TatakuHibiWall1() {
  PlayRoomSound(*this, "PlayCrashWallSound");
  Show(m_HibiWall1Obj, false);
}

void Q47ShikakeDokutsu::TatakuHibiWall2() {
  PlayRoomSound(*this, "PlayCrashWallSound");
  Show(m_HibiWall2Obj, false);
}

// Hides the hammer for now; after the next InitProc it stays hidden only if event 57 is set.
void Q47ShikakeDokutsu::UnDispGetItemHammer() { Show(m_GetItemHammerObj, false); }

void Q47ShikakeDokutsu::DispEffCandleFire() { Show(m_EffCandleFireObj, true); }

// Restores the height alone and keeps the lid's current x and z.
void Q47ShikakeDokutsu::ResetPosUchiFuta() {
  engine::Object* lid = m_UchiFutaObj.get();
  if (lid == nullptr) return;  // reported at creation
  glm::vec3 p = lid->transform().localPosition();
  p.y = m_UchiFutaPosYBK;
  lid->transform().SetLocalPosition(p);
}

// The sleep effect is an object of its own, so it has to be removed along with the mimic or it
// would hang over an empty spot.
void Q47ShikakeDokutsu::DeleteMimic() {
  Remove(world(), m_MimicObj);
  Remove(world(), m_EffSleepObj);
}

// Event 56 decides both the place and the effect: unset, the mimic stands at z 46.82; set, it lies
// at 48.511 with the sleep effect. InitMimic then picks the matching animation state.
void Q47ShikakeDokutsu::DispMimic() {
  const bool asleep = App::GetEventInfo(56);
  glm::vec3 at = kMimicAwake;
  if (asleep) at.z = kMimicAsleepZ;
  m_MimicObj = SpawnAt(*this, m_MimicPrefab, "m_MimicPrefab", at, kMimicEuler);
  if (asleep) DispEffSleep();
  if (m_MimicObj) Send(m_MimicObj.get(), "InitMimic");
}

void Q47ShikakeDokutsu::DeleteCharaYosei() {
  Remove(world(), m_CharaYoseiObj);
  Remove(world(), m_MoriYoseiShadowObj);
}

// Once event 56 is set there is no spirit to show, so both references stay empty after
// DeleteCharaYosei.
void Q47ShikakeDokutsu::DispCharaYosei() {
  if (App::GetEventInfo(56)) return;
  m_CharaYoseiObj = Spawn(*this, m_CharaYoseiPrefab, "m_CharaYoseiPrefab");
  if (m_CharaYoseiObj) Send(m_CharaYoseiObj.get(), "InitDokutsuYosei");
  // The shadow gets its pose here, while the spirit's own pose is handed to FallenSpirit in the
  // constructor below. The two sets of constants have to be kept in step by hand.
  m_MoriYoseiShadowObj = SpawnAt(*this, m_MoriYoseiShadowPrefab, "m_MoriYoseiShadowPrefab", kShadow, kShadowEuler);
}

void Q47ShikakeDokutsu::DispEffSleep() {
  Remove(world(), m_EffSleepObj);  // one sleep effect, also when the scene ends after a rebuild
  m_EffSleepObj = SpawnAt(*this, m_EffSleepPrefab, "m_EffSleepPrefab", kSleepEffect, kUpright);
}

void Q47ShikakeDokutsu::DispPachinko(const glm::vec3& position, const glm::vec3& rotation) {
  // The prop leaves by itself once it has shot.
  m_PachinkoObj = SpawnAt(*this, m_PachinkoPrefab, "m_PachinkoPrefab", position, rotation);
  if (m_PachinkoObj) Send(m_PachinkoObj.get(), "PlayAnimeKamaeru");
}

void Q47ShikakeDokutsu::DispSuiminNoTama() {
  // A pellet left from an earlier call goes first, since the new one takes over its reference.
  Remove(world(), m_SuiminTamaObj);
  m_SuiminTamaObj = SpawnAt(*this, m_SuiminTamaPrefab, "m_SuiminTamaPrefab", kPellet, kPelletEuler);
}

void Q47ShikakeDokutsu::DispIshikoroTama() {
  Remove(world(), m_IshikoroTamaObj);
  m_IshikoroTamaObj =
      SpawnAt(*this, m_IshikoroTamaPrefab, "m_IshikoroTamaPrefab", kPebble, {0, 0, 0}, kPebbleScale);
}

// ---- the characters ----------------------------------------------------------------------

void Q47CharaMimic::Describe(engine::TypeInfo<Q47CharaMimic>& t) {
  t.Message("InitMimic", &Q47CharaMimic::InitMimic);
  t.Message("PlayAnimeOkiruMimic", &Q47CharaMimic::PlayAnimeOkiruMimic);
  t.Message("PlayAnimeAttack", &Q47CharaMimic::PlayAnimeAttack);
  t.Message("PlayAnimeSleep", &Q47CharaMimic::PlayAnimeSleep);
}

void Q47CharaMimic::Awake() { m_Animator = OwnAnimator(*this); }

void Q47CharaMimic::Trigger(const char* trigger) {
  if (m_Animator) m_Animator->SetTrigger(trigger);
}

void Q47CharaMimic::InitMimic() {
  const char* state = "hakoStatus";
  // Event 56 counts only together with 55: with neither the mimic is a closed box, with 55 alone
  // it is awake, with both it sleeps. The state is played directly, so a rebuild does not run
  // through the waking scene again.
  if (App::GetEventInfo(55)) state = App::GetEventInfo(56) ? "sleep" : "idleMimic";
  if (m_Animator) m_Animator->Play(state, 0, 0.0f);
}

void Q47CharaMimic::PlayAnimeOkiruMimic() {
  Trigger("change");
  // The sound follows the trigger by 0.7 s, well inside the 2 s that OkiruMimic waits before
  // changing the screen.
  After(0.7, [this] { PlayRoomSound(*this, "PlayMimicSound"); });
}

void Q47CharaMimic::PlayAnimeAttack() { Trigger("attack"); }
void Q47CharaMimic::PlayAnimeSleep() { Trigger("sleep"); }

Q47CharaYoseiDokutsu::Q47CharaYoseiDokutsu() : FallenSpirit(1, kSpirit, kSpiritEuler) {}

void Q47CharaYoseiDokutsu::Describe(engine::TypeInfo<Q47CharaYoseiDokutsu>& t) {
  t.Inherit<FallenSpirit>();
  t.Message("InitDokutsuYosei", &Q47CharaYoseiDokutsu::InitDokutsuYosei);
}

// ---- the close-ups -----------------------------------------------------------------------

void Q47ShikakeMimicScreen::Describe(engine::TypeInfo<Q47ShikakeMimicScreen>& t) {
  t.Message("OnMimicButton", &Q47ShikakeMimicScreen::OnMimicButton);
}

void Q47ShikakeMimicScreen::OnMimicButton() {
  if (m_OnButton) return;
  m_OnButton = true;
  // Anything but a selected slingshot loaded with the sleep pellet makes the mimic attack. Taps
  // are ignored for one second so that attacks do not pile up.
  if (!Loaded(Tama::SUIMIN)) {
    SendToTag("CharaMimic", "PlayAnimeAttack");
    After(1.0, [this] { m_OnButton = false; });
    return;
  }
  // Saved before the screen changes, so the mimic counts as beaten from here on. The pellet is
  // used up but the slingshot stays; OnNawaBashigoButton is what deletes that. m_OnButton remains
  // set, which blocks a second shot on the way out.
  App::SaveEventInfoProc(56);
  SendToItems(*this, "DeleteItem", kSleepPellet);
  SetPachinkoTama(world(), Tama::NASHI);  // saved; the slingshot's cell redraws itself empty
  GoToScreen(*this, 558);
}

void Q47ShikakeNawaBashigoScreen::Describe(engine::TypeInfo<Q47ShikakeNawaBashigoScreen>& t) {
  t.Message("OnNawaBashigoButton", &Q47ShikakeNawaBashigoScreen::OnNawaBashigoButton);
}

void Q47ShikakeNawaBashigoScreen::OnNawaBashigoButton() {
  if (m_OnButton) return;
  m_OnButton = true;
  // With any other load the tap has no effect. On a hit both slingshot and pebbles are used up,
  // and the saved load is emptied with them.
  if (Loaded(Tama::ISHI)) {
    App::SaveEventInfoProc(63);
    SendToItems(*this, "DeleteItem", kSlingshot);
    SendToItems(*this, "DeleteItem", kPebbles);
    SetPachinkoTama(world(), Tama::NASHI);
    GoToScreen(*this, 716);
  }
  m_OnButton = false;
}

void Q47ShikakeHibiWallScreen::Describe(engine::TypeInfo<Q47ShikakeHibiWallScreen>& t) {
  t.Message("OnWallButton", &Q47ShikakeHibiWallScreen::OnWallButton);
}

// The two walls fall to two separate taps, in a fixed order: the first saves event 58, the second
// event 52. With both set, a tap does nothing.
void Q47ShikakeHibiWallScreen::OnWallButton() {
  if (!ItemSelected(kHammer) || m_OnButton) return;
  m_OnButton = true;
  if (!App::GetEventInfo(58)) {
    App::SaveEventInfoProc(58);
    SendToGimmick(*this, Q47ShikakeDokutsu::kPath, "TatakuHibiWall1");
    // The screen stays open after the first wall, so the button is freed for the tap on the
    // second.
    m_OnButton = false;
    return;
  }
  if (!App::GetEventInfo(52)) {
    App::SaveEventInfoProc(52);
    // Event 91 tells whether the hammer has done its other work; if so, this blow is its last and
    // it leaves the inventory.
    if (App::GetEventInfo(91)) {
      SendToItems(*this, "DeleteItem", kHammer);
    } else {
      // The hammer is still needed: deselected, it stays in the bar.
      App::SetItemInfo(kHammer, Const::ItemInfo::GET_ITEM);
      App::SaveItemInfoProc();
      world().SendToAllWithTag("ItemCell", "UnDispFrameImageFromZoomBoard");
    }
    SendToGimmick(*this, Q47ShikakeDokutsu::kPath, "TatakuHibiWall2");
    // Leaves the close-up with m_OnButton still set, so no further tap is taken during the change.
    GoToScreen(*this, 602);
    return;
  }
  m_OnButton = false;
}

void Q47ShikakeDokutsuHelpScreen::Describe(engine::TypeInfo<Q47ShikakeDokutsuHelpScreen>& t) {
  t.Setting("m_HelpImageObj", &Q47ShikakeDokutsuHelpScreen::m_HelpImageObj);
}

void Q47ShikakeDokutsuHelpScreen::Awake() {
  // The flag is read at creation, so the help image does not react if event 56 is saved while this
  // screen is open.
  if (engine::Object* o = NeedRef(*this, m_HelpImageObj, "m_HelpImageObj")) o->SetActive(!App::GetEventInfo(56));
}

void Q47Screen710ScreenButton720::Describe(engine::TypeInfo<Q47Screen710ScreenButton720>& t) {
  t.Message("OnScreenButton", &Q47Screen710ScreenButton720::OnScreenButton);
}

// Events 86 and 124 matter only once 123 is set. Without 123 the way leads to 720; with 123 alone
// to 790; with 123 and 86 to 915; with all three to 900. While the game is locked the tap is
// dropped.
void Q47Screen710ScreenButton720::OnScreenButton() {
  if (App::onMoveLock) return;
  int to = 720;
  if (App::GetEventInfo(123)) {
    if (App::GetEventInfo(86)) to = App::GetEventInfo(124) ? 900 : 915;
    else to = 790;
  }
  GoToScreen(*this, to);
}

}  // namespace game
