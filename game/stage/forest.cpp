/*
 * Builds the forest scene from events 29, 30 and 41 and plays its two actions, cutting a thicket
 * and burning the ghost tree. The controller spawns the tree, the spirit, the slingshot and the
 * fire ball, keeps a reference to each, and directs them by message name. The close-up decides
 * whether a tap burns the tree or provokes it, and saves event 41 on a burn. The controller's shot
 * then shows the burning, and the tree removes itself at the end of it.
 */
#include "game/stage/forest.hpp"

#include "engine/audio/audio.hpp"
#include "engine/engine.hpp"
#include "engine/render/animator.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/room/audio_mixer_controller.hpp"
#include "game/room/hotspot.hpp"
#include "game/room/mechanism.hpp"
#include "game/stage/slingshot.hpp"
#include "game/stage/stage_util.hpp"

namespace game {

namespace {

using App = ApplicationController;

// The forest's places.
constexpr glm::vec3 kTreePosition{89.46f, 0.25f, -2.17f};
constexpr glm::vec3 kTreeEuler{0, -100, 0};
constexpr float kTreeScale = 1.4f;
constexpr glm::vec3 kShadowPosition{83.119f, 0.217f, -3.025f};
constexpr glm::vec3 kShadowEuler{0, -110.2f, 0};
constexpr glm::vec3 kSlashPosition{75.799f, 2.17f, -34.07f};
constexpr glm::vec3 kSlingshotPosition{84.983f, 1.368f, -3.746f};
constexpr glm::vec3 kSlingshotEuler{0, 68.9f, 0};
// The flight starts beside the slingshot's place and stops short of the tree (x 88.299 against
// 89.46). kHitPosition lies within a tenth of its end on each axis, so these places have to be
// moved together.
constexpr glm::vec3 kFireBallFrom{84.6524f, 1.646f, -3.8745f};
constexpr glm::vec3 kFireBallTo{88.299f, 1.687f, -2.392f};
constexpr glm::vec3 kHitPosition{88.2f, 1.708f, -2.469f};
// Same x and z as kTreePosition, only higher; moving the tree means moving this too.
constexpr glm::vec3 kDeathPosition{89.46f, 1.292f, -2.17f};
constexpr glm::vec3 kDeathEuler{90, 0, 0};
constexpr glm::vec3 kFallenPosition{83.345f, 0.238f, -3.023f};
constexpr glm::vec3 kFallenEuler{0, -91.4f, 0};
// Serves as both the tween's length and the wait after it in Shot, so the hit appears just as the
// ball arrives.
constexpr float kFireBallSeconds = 0.8f;

}  // namespace

void Q47ShikakeMori::Describe(engine::TypeInfo<Q47ShikakeMori>& t) {
  t.Setting("m_Ibara1Obj", &Q47ShikakeMori::m_Ibara1Obj);
  t.Setting("m_Ibara2Obj", &Q47ShikakeMori::m_Ibara2Obj);
  t.Setting("m_EffSlashPrefab", &Q47ShikakeMori::m_EffSlashPrefab);
  t.Setting("m_CharaObakeTreePrefab", &Q47ShikakeMori::m_CharaObakeTreePrefab);
  t.Setting("m_PachinkoPrefab", &Q47ShikakeMori::m_PachinkoPrefab);
  t.Setting("m_HiNoTamaPrefab", &Q47ShikakeMori::m_HiNoTamaPrefab);
  t.Setting("m_CharaYoseiPrefab", &Q47ShikakeMori::m_CharaYoseiPrefab);
  t.Setting("m_MoriYoseiShadowPrefab", &Q47ShikakeMori::m_MoriYoseiShadowPrefab);
  t.Setting("m_EffHitObakeTreePrefab", &Q47ShikakeMori::m_EffHitObakeTreePrefab);
  t.Message("InitProc", &Q47ShikakeMori::InitProc);
  t.Message("KaruIbara1", &Q47ShikakeMori::KaruIbara1);
  t.Message("KaruIbara2", &Q47ShikakeMori::KaruIbara2);
  t.Message("TaosuObakeTree", &Q47ShikakeMori::TaosuObakeTree);
  t.Message("DispCharaObakeTree", &Q47ShikakeMori::DispCharaObakeTree);
  t.Message("DeleteCharaObakeTree", &Q47ShikakeMori::DeleteCharaObakeTree);
  t.Message("DispCharaYosei", &Q47ShikakeMori::DispCharaYosei);
  t.Message("DeleteCharaYosei", &Q47ShikakeMori::DeleteCharaYosei);
  t.Message("DispPachinko", &Q47ShikakeMori::DispPachinko);
  t.Message("DispHiNoTama", &Q47ShikakeMori::DispHiNoTama);
  t.Message("DispEffSlash", &Q47ShikakeMori::DispEffSlash);
}

// Safe to repeat: spawned objects are removed before they are made again, and the thickets are set
// outright from the flags.
void Q47ShikakeMori::InitProc() {
  // A scene still running from an earlier visit ends here: everything is rebuilt from the flags.
  StopAllSteps();
  // The slingshot and the ball belong to a shot. With its coroutine stopped, nothing in that shot
  // would take them away any more.
  Remove(world(), m_PachinkoObj);
  Remove(world(), m_HiNoTamaObj);
  // With neither event set only the first thicket shows; with 29 only the second; with 29 and 30
  // neither.
  Show(m_Ibara1Obj, !App::GetEventInfo(29));
  Show(m_Ibara2Obj, App::GetEventInfo(29) && !App::GetEventInfo(30));
  DeleteCharaObakeTree();
  DeleteCharaYosei();
  // Event 41 means the tree has burned. The removals above come before this test, so a tree or
  // spirit left from earlier goes in that case too.
  if (App::GetEventInfo(41)) return;
  DispCharaObakeTree();
  DispCharaYosei();
}

void Q47ShikakeMori::KaruIbara1() { Cut(true); }
void Q47ShikakeMori::KaruIbara2() { Cut(false); }

// Both cuts share this path. The first uncovers the second thicket and leads to screen 302, the
// second leads to 303. Only the display changes here; InitProc goes by events 29 and 30, which
// this method does not set.
void Q47ShikakeMori::Cut(bool first) {
  SendToTag("UIController", "StartCinema");
  DispEffSlash();
  PlayRoomSound(*this, "PlayKusakariSound");
  if (first) {
    Show(m_Ibara2Obj, true);
    Show(m_Ibara1Obj, false);
  } else {
    Show(m_Ibara2Obj, false);
  }
  // Ends the cinema begun above; the two messages are a pair, and the half second between them
  // leaves the slash time to be seen.
  After(0.5, [this, first] {
    SendToTag("UIController", "EndCinema");
    GoToScreen(*this, first ? 302 : 303);
  });
}

void Q47ShikakeMori::TaosuObakeTree() { StartCoroutine(Shot()); }

// Counted from the start: slingshot and ball appear at 0.5 s, the shot goes off at 2.5 s, the hit
// follows at 3.3 s, and screen 322 comes at 5.3 s. References are tested before use, so a missing
// prop leaves a gap in the picture but does not stop the sequence.
engine::Co Q47ShikakeMori::Shot() {
  co_await engine::Wait(0.5);
  DispPachinko();
  if (m_PachinkoObj) Send(m_PachinkoObj.get(), "PlayAnimeKamaeru");
  DispHiNoTama();
  co_await engine::Wait(2.0);
  if (m_PachinkoObj) Send(m_PachinkoObj.get(), "PlayAnimeShot");
  if (m_HiNoTamaObj) engine().tweens().Move(m_HiNoTamaObj.get(), this, kFireBallTo, kFireBallSeconds);
  co_await engine::Wait(kFireBallSeconds);
  SpawnAt(*this, m_EffHitObakeTreePrefab, "m_EffHitObakeTreePrefab", kHitPosition, {0, 0, 0});
  PlayRoomSound(*this, "PlayHitFireSound");
  // The ball has reached its end point and the hit effect takes its place.
  Remove(world(), m_HiNoTamaObj);
  // The tree ends itself when its burning ends.
  if (engine::Object* tree = NeedRef(*this, m_CharaObakeTreeObj, "m_CharaObakeTreeObj (the ghost tree)")) {
    Send(tree, "PlayAnimeMoeru");
  }
  co_await engine::Wait(2.0);
  // Takes the spirit and its shadow away before the screen changes, which matches what InitProc
  // builds once event 41 is set.
  DeleteCharaYosei();
  GoToScreen(*this, 322);
}

// Removes any earlier tree first, so a repeated message replaces it and never leaves two.
void Q47ShikakeMori::DispCharaObakeTree() {
  DeleteCharaObakeTree();
  m_CharaObakeTreeObj =
      SpawnAt(*this, m_CharaObakeTreePrefab, "m_CharaObakeTreePrefab", kTreePosition, kTreeEuler, kTreeScale);
  // Puts the new tree into its idle animation.
  if (m_CharaObakeTreeObj) Send(m_CharaObakeTreeObj.get(), "InitObakeTree");
}

void Q47ShikakeMori::DeleteCharaObakeTree() { Remove(world(), m_CharaObakeTreeObj); }

// The spirit and its shadow are two separate objects, so they are spawned as a pair here and
// removed as a pair in DeleteCharaYosei.
void Q47ShikakeMori::DispCharaYosei() {
  DeleteCharaYosei();
  m_CharaYoseiObj = Spawn(*this, m_CharaYoseiPrefab, "m_CharaYoseiPrefab");
  if (m_CharaYoseiObj) Send(m_CharaYoseiObj.get(), "InitMoriYosei");
  m_MoriYoseiShadowObj =
      SpawnAt(*this, m_MoriYoseiShadowPrefab, "m_MoriYoseiShadowPrefab", kShadowPosition, kShadowEuler);
}

void Q47ShikakeMori::DeleteCharaYosei() {
  Remove(world(), m_CharaYoseiObj);
  Remove(world(), m_MoriYoseiShadowObj);
}

void Q47ShikakeMori::DispPachinko() {
  Remove(world(), m_PachinkoObj);
  m_PachinkoObj = SpawnAt(*this, m_PachinkoPrefab, "m_PachinkoPrefab", kSlingshotPosition, kSlingshotEuler);
}

void Q47ShikakeMori::DispHiNoTama() {
  Remove(world(), m_HiNoTamaObj);
  m_HiNoTamaObj = SpawnAt(*this, m_HiNoTamaPrefab, "m_HiNoTamaPrefab", kFireBallFrom, {0, 0, 0});
}

// No reference is kept, so unlike the slingshot and the ball, a running slash is not ended by
// InitProc.
void Q47ShikakeMori::DispEffSlash() { SpawnAt(*this, m_EffSlashPrefab, "m_EffSlashPrefab", kSlashPosition, {0, 0, 0}); }

// ---- the ghost tree ----------------------------------------------------------------------

void Q47CharaObakeTree::Describe(engine::TypeInfo<Q47CharaObakeTree>& t) {
  t.Setting("m_EffDeathObakeTreePrefab", &Q47CharaObakeTree::m_EffDeathObakeTreePrefab);
  t.Message("InitObakeTree", &Q47CharaObakeTree::InitObakeTree);
  t.Message("PlayAnimeAttack", &Q47CharaObakeTree::PlayAnimeAttack);
  t.Message("PlayAttackSound", &Q47CharaObakeTree::PlayAttackSound);
  t.Message("PlayAnimeMoeru", &Q47CharaObakeTree::PlayAnimeMoeru);
  t.Message("AnimationEventEndMoeru", &Q47CharaObakeTree::AnimationEventEndMoeru);
}

// A missing sound player is reported here; the attack then plays without sound.
void Q47CharaObakeTree::Awake() {
  m_Animator = OwnAnimator(*this);
  m_AudioSource = gameObject().GetComponent<engine::SoundPlayer>();
  if (!m_AudioSource) StageFault(*this, "no sound player of its own for the attack");
}

void Q47CharaObakeTree::InitObakeTree() {
  if (m_Animator) m_Animator->Play("idle");
}

void Q47CharaObakeTree::PlayAnimeAttack() {
  if (m_Animator) m_Animator->SetTrigger("attack");
  PlayAttackSound();
}

void Q47CharaObakeTree::PlayAttackSound() {
  if (m_AudioSource) PlayAtEffectVolume(*m_AudioSource);
}

// Only starts the burning. The object stays until AnimationEventEndMoeru destroys it.
void Q47CharaObakeTree::PlayAnimeMoeru() {
  if (m_Animator) m_Animator->SetTrigger("moeru");
}

// The effect is spawned first, because spawning goes through this component, whose object is
// destroyed on the next line. It stands at a fixed place and is not tied to the tree.
void Q47CharaObakeTree::AnimationEventEndMoeru() {
  SpawnAt(*this, m_EffDeathObakeTreePrefab, "m_EffDeathObakeTreePrefab", kDeathPosition, kDeathEuler);
  world().Destroy(&gameObject());
}

// ---- the spirit --------------------------------------------------------------------------

Q47CharaYosei::Q47CharaYosei() : FallenSpirit(2, kFallenPosition, kFallenEuler) {}

void Q47CharaYosei::Describe(engine::TypeInfo<Q47CharaYosei>& t) {
  t.Inherit<FallenSpirit>();
  // DispCharaYosei sends this name right after spawning the spirit; the two strings must agree.
  t.Message("InitMoriYosei", &Q47CharaYosei::InitMoriYosei);
}

// ---- the ghost tree's close-up -----------------------------------------------------------

void Q47ShikakeObakeTreeScreen::Describe(engine::TypeInfo<Q47ShikakeObakeTreeScreen>& t) {
  t.Message("OnObakeTreeButton", &Q47ShikakeObakeTreeScreen::OnObakeTreeButton);
}

// Two outcomes. With the slingshot selected and fire loaded, the tree burns and the close-up moves
// on; the busy flag then stays set, so later taps here do nothing. In any other case, such as the
// slingshot selected without fire, the tree strikes and taps return after 1 s.
void Q47ShikakeObakeTreeScreen::OnObakeTreeButton() {
  if (m_OnButton) return;
  m_OnButton = true;
  if (!ItemSelected(kSlingshot) || App::pachinkoTama != Const::PachinkoTama::FIRE) {
    // Freed first: a missing tree is logged and the close-up still takes taps again.
    After(kAttackSeconds, [this] { m_OnButton = false; });
    TrySendToTag("CharaObakeTree", "PlayAnimeAttack");
    return;
  }
  // InitProc and the help picture both read this event, so it is saved before the screen changes.
  App::SaveEventInfoProc(kBurned);
  SendToItems(*this, "DeleteItem", kFireBall);
  // The fire ball is recorded twice, as an item and as the slingshot's load. Clearing only the
  // item would leave the slingshot still counting as loaded with fire.
  SetPachinkoTama(world(), Const::PachinkoTama::NASHI);
  GoToScreen(*this, 321);
}

// ---- the help picture --------------------------------------------------------------------

void Q47ShikakeMoriHelpScreen::Describe(engine::TypeInfo<Q47ShikakeMoriHelpScreen>& t) {
  t.Setting("m_HelpImageObj", &Q47ShikakeMoriHelpScreen::m_HelpImageObj);
}

// Event 41 is read once on waking; if it is set later, a picture already open does not change.
void Q47ShikakeMoriHelpScreen::Awake() { Show(m_HelpImageObj, !App::GetEventInfo(41)); }

}  // namespace game
