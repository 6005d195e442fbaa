/*
 * Keeps the beach in step with the saved events and runs its small scenes. InitProc is the reset
 * point: it stops running steps, clears the turn counts, recreates the characters whose events are
 * still unset and puts the ball and the ring back. Taps then arrive as messages that turn things,
 * open the cooler box or start the letter scene. The two close-ups find their partner on creation
 * and talk to it by message; the cooler box's one also borrows the twelve button objects that sit
 * below the beach controller.
 */
#include "game/stage/beach.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/render/render.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/application_controller.hpp"
#include "game/room/hotspot.hpp"
#include "game/room/mechanism.hpp"
#include "game/stage/stage_util.hpp"

namespace game {

namespace {

using App = ApplicationController;

// Where the crab sits.
constexpr glm::vec3 kCrabPosition{7.54f, 0.02f, -43.62f};
constexpr glm::vec3 kCrabEuler{0, -78.87f, 0};
constexpr glm::vec3 kRingRest{0, 60, 0};
constexpr float kTurnSeconds = 0.1f;
constexpr int kCoolerButtons = 12;

}  // namespace

void Q47ShikakeSunahama::Describe(engine::TypeInfo<Q47ShikakeSunahama>& t) {
  t.Setting("m_CharaNezumiPrefab", &Q47ShikakeSunahama::m_CharaNezumiPrefab);
  t.Setting("m_CharaKamePrefab", &Q47ShikakeSunahama::m_CharaKamePrefab);
  t.Setting("m_CharaYadokariPrefab", &Q47ShikakeSunahama::m_CharaYadokariPrefab);
  t.Setting("m_BeachBallObj", &Q47ShikakeSunahama::m_BeachBallObj);
  t.Setting("m_UkiwaObj", &Q47ShikakeSunahama::m_UkiwaObj);
  t.Setting("m_CoolerBoxButtonGrpObj", &Q47ShikakeSunahama::m_CoolerBoxButtonGrpObj);
  t.Setting("m_CoolerBoxButtonObj", &Q47ShikakeSunahama::m_CoolerBoxButtonObj);
  t.Message("InitProc", &Q47ShikakeSunahama::InitProc);
  t.Message("DispCoolerBoxButtonGrp", &Q47ShikakeSunahama::DispCoolerBoxButtonGrp);
  t.Message("UnDispCoolerBoxButtonGrp", &Q47ShikakeSunahama::UnDispCoolerBoxButtonGrp);
  t.Message("TurnBeachBall", &Q47ShikakeSunahama::TurnBeachBall);
  t.Message("TurnUkiwa", &Q47ShikakeSunahama::TurnUkiwa);
  t.Message("OpenCoolerBoxFuta", &Q47ShikakeSunahama::OpenCoolerBoxFuta);
  t.Message("NezumiNageruMission", &Q47ShikakeSunahama::NezumiNageruMission);
  t.Message("DispCharaNezumi", &Q47ShikakeSunahama::DispCharaNezumi);
  t.Message("DeleteCharaNezumi", &Q47ShikakeSunahama::DeleteCharaNezumi);
  t.Message("DispCharaKame", &Q47ShikakeSunahama::DispCharaKame);
  t.Message("DeleteCharaKame", &Q47ShikakeSunahama::DeleteCharaKame);
  t.Message("DispCharaYadokari", &Q47ShikakeSunahama::DispCharaYadokari);
  t.Message("DeleteCharaYadokari", &Q47ShikakeSunahama::DeleteCharaYadokari);
}

void Q47ShikakeSunahama::InitProc() {
  // A scene still running from an earlier visit ends here: everything is rebuilt from the flags.
  StopAllSteps();
  // The counts are not saved, so a ball or ring turned part of the way starts over after a
  // rebuild.
  m_TurnCount = 0;
  m_UkiwaTurnCount = 0;
  DeleteCharaNezumi();
  if (!App::GetEventInfo(27)) DispCharaNezumi();
  DeleteCharaKame();
  if (!App::GetEventInfo(10)) DispCharaKame();
  DeleteCharaYadokari();
  if (!App::GetEventInfo(12)) DispCharaYadokari();
  auto& tweens = engine().tweens();
  if (engine::Object* ball = NeedRef(*this, m_BeachBallObj, "m_BeachBallObj")) {
    // A turn still running is killed before the angles are set, otherwise it would go on rotating
    // away from the rest pose.
    tweens.KillTarget(ball);
    ball->transform().SetLocalEulerAngles({0, 0, 0});
  }
  DispCoolerBoxButtonGrp();
  if (engine::Object* ring = NeedRef(*this, m_UkiwaObj, "m_UkiwaObj")) {
    tweens.KillTarget(ring);
    ring->transform().SetLocalEulerAngles(kRingRest);
  }
}

// The button group and the single object stand in for one another. The lock's close-up switches to
// the single one when it opens and back to the group when it is destroyed.
void Q47ShikakeSunahama::DispCoolerBoxButtonGrp() {
  Show(m_CoolerBoxButtonGrpObj, true);
  Show(m_CoolerBoxButtonObj, false);
}

void Q47ShikakeSunahama::UnDispCoolerBoxButtonGrp() {
  Show(m_CoolerBoxButtonGrpObj, false);
  Show(m_CoolerBoxButtonObj, true);
}

void Q47ShikakeSunahama::Turn(const engine::Ref& part, const char* setting, int& count, int savesAt, int eventNo,
                              float degrees) {
  // The event is saved when the count reaches savesAt exactly, so later turns do not save it
  // again. Counting and sound come before the object is tested and do not depend on it.
  ++count;
  if (count == savesAt) App::SaveEventInfoProc(eventNo);
  PlayRoomSound(*this, "PlaySunaNoUeDeMawasuSound");
  // Quick taps are not held back: their turns add up.
  if (engine::Object* o = NeedRef(*this, part, setting)) engine().tweens().RotateBy(o, this, {0, degrees, 0}, kTurnSeconds);
}

void Q47ShikakeSunahama::TurnBeachBall() { Turn(m_BeachBallObj, "m_BeachBallObj", m_TurnCount, 2, 8, -120.0f); }
// The ball saves event 8 on its second turn, the ring event 19 on its third. From its rest angle
// of 60 the ring then stands at 60 + 3 * 90 = 330 degrees.
void Q47ShikakeSunahama::TurnUkiwa() { Turn(m_UkiwaObj, "m_UkiwaObj", m_UkiwaTurnCount, 3, 19, 90.0f); }

void Q47ShikakeSunahama::OpenCoolerBoxFuta() {
  engine::Object* lid = world().FindWithTag("Hiraki2");
  engine::Object* lock = lid ? lid->Find("q47_coolerbox_lock") : nullptr;
  // Without the lock the fault is reported and the opening goes on with a null ref, so the player
  // still reaches the next screen.
  if (lock == nullptr) {
    StageFault(*this, "no 'q47_coolerbox_lock' below the object tagged 'Hiraki2'");
    StartCoroutine(OpenCoolerBox(nullptr));
    return;
  }
  engine::Ref held = lock;
  engine().tweens().RotateBy(lock, this, {0, 0, -20}, 0.2f).OnComplete([this, held] {
    StartCoroutine(OpenCoolerBox(held));
  });
}

// The lock is taken by value, since the coroutine lives on after its caller has returned. Counted
// from the lock's own 0.2 s turn, the lid opens at 0.7 s, and at 1.5 s the lock is set back to
// zero and the screen changes.
engine::Co Q47ShikakeSunahama::OpenCoolerBox(engine::Ref lock) {
  co_await engine::Wait(0.5);
  SendToTag("Hiraki2", "OpenHiraki");
  co_await engine::Wait(0.8);
  if (lock) lock->transform().SetLocalEulerAngles({0, 0, 0});
  GoToScreen(*this, 192);
}

void Q47ShikakeSunahama::NezumiNageruMission() { StartCoroutine(LetterScene()); }

// Started by the aeroplane's CheckSetAllParts once event 27 is saved. It needs the mouse made
// earlier, because InitProc no longer creates one with that event set. The waits come before the
// messages, which go out at 0.5, 3.5 and 5.5 s; the mouse is looked up again for each, as it may
// be removed in between.
engine::Co Q47ShikakeSunahama::LetterScene() {
  static constexpr struct {
    double wait;
    const char* message;
  } kSteps[] = {{0.5, "PlayAnimeFurimuku"}, {3.0, "PlayAnimeModosuSunglass"}, {2.0, "PlayAnimeToridasuMission"}};
  for (const auto& step : kSteps) {
    co_await engine::Wait(step.wait);
    if (engine::Object* mouse = NeedRef(*this, m_CharaNezumiObj, "m_CharaNezumiObj (the mouse)")) Send(mouse, step.message);
  }
}

// The old mouse is removed first, so a repeated message does not leave two. The turtle and the
// crab are made the same way.
void Q47ShikakeSunahama::DispCharaNezumi() {
  DeleteCharaNezumi();
  m_CharaNezumiObj = Spawn(*this, m_CharaNezumiPrefab, "m_CharaNezumiPrefab");
  if (m_CharaNezumiObj) Send(m_CharaNezumiObj.get(), "InitCharaNezumi");
}

void Q47ShikakeSunahama::DispCharaKame() {
  DeleteCharaKame();
  m_CharaKameObj = Spawn(*this, m_CharaKamePrefab, "m_CharaKamePrefab");
  if (m_CharaKameObj) Send(m_CharaKameObj.get(), "InitCharaKame");
}

void Q47ShikakeSunahama::DispCharaYadokari() {
  DeleteCharaYadokari();
  // The crab gets its place here because InitYadokari sets none, while the turtle is placed by its
  // own InitCharaKame.
  m_CharaYadokariObj = SpawnAt(*this, m_CharaYadokariPrefab, "m_CharaYadokariPrefab", kCrabPosition, kCrabEuler);
  if (m_CharaYadokariObj) Send(m_CharaYadokariObj.get(), "InitYadokari");
}

void Q47ShikakeSunahama::DeleteCharaNezumi() { Remove(world(), m_CharaNezumiObj); }
void Q47ShikakeSunahama::DeleteCharaKame() { Remove(world(), m_CharaKameObj); }
void Q47ShikakeSunahama::DeleteCharaYadokari() { Remove(world(), m_CharaYadokariObj); }

// ---- the cooler box's lock ---------------------------------------------------------------

Q47ShikakeCoolerBoxScreen::Q47ShikakeCoolerBoxScreen() : PatternUnit(pattern_forms::kCoolerBox) {}

void Q47ShikakeCoolerBoxScreen::Describe(engine::TypeInfo<Q47ShikakeCoolerBoxScreen>& t) {
  DescribeFamily(t, pattern_forms::kCoolerBox);
}

void Q47ShikakeCoolerBoxScreen::Awake() {
  PatternUnit::Awake();
  m_ShikakeSunahamaObj = FindGimmick(*this, Q47ShikakeSunahama::kPath);
  engine::Object* beach = m_ShikakeSunahamaObj.get();
  if (beach == nullptr) return;
  Send(beach, "UnDispCoolerBoxButtonGrp");
  // Object names count from 1 and the arrays from 0, so button 12 goes to index 11. The number
  // must agree with the twelve parts and buttons in pattern_forms::kCoolerBox. ClearColor comes
  // after the loop, when the renderers are known.
  for (int k = 1; k <= kCoolerButtons; ++k) {
    const std::string path = "q47_coolerbox_button/q47_coolerbox_button" + std::to_string(k);
    engine::Object* button = NeedChild(*this, beach, path);
    const auto i = static_cast<std::size_t>(k - 1);
    m_ButtonObj[i] = button;
    m_ButtonRenderer[i] = button ? button->GetComponent<engine::Renderer>() : nullptr;
    if (button != nullptr && !m_ButtonRenderer[i]) StageFault(*this, "button '" + path + "' has no renderer to light");
  }
  ClearColor();
}

void Q47ShikakeCoolerBoxScreen::OnDestroy() {
  if (m_ShikakeSunahamaObj) Send(m_ShikakeSunahamaObj.get(), "DispCoolerBoxButtonGrp");
}

// ---- the crab's close-up -----------------------------------------------------------------

void Q47ShikakeYadokariScreen::Describe(engine::TypeInfo<Q47ShikakeYadokariScreen>& t) {
  t.Message("OnYadokariButton", &Q47ShikakeYadokariScreen::OnYadokariButton);
  t.Message("OnKaiButton", &Q47ShikakeYadokariScreen::OnKaiButton);
}

void Q47ShikakeYadokariScreen::Awake() { m_CharaYadokariObj = world().FindWithTag("CharaYadokari"); }

void Q47ShikakeYadokariScreen::OnYadokariButton() {
  if (ItemSelected(kShell)) {
    GiveShell();
    return;
  }
  // Without a crab there is no scene to end the cinema mode: nothing starts.
  engine::Object* crab = NeedRef(*this, m_CharaYadokariObj, "tagged 'CharaYadokari' (the crab)");
  if (crab == nullptr) return;
  // The cinema mode is ended by the crab's AnimationEventEndAngry when the animation reports its
  // end.
  SendToTag("UIController", "StartCinema");
  Send(crab, "PlayAnimeAngry");
}

void Q47ShikakeYadokariScreen::OnKaiButton() {
  if (ItemSelected(kShell)) GiveShell();
}

// The crab is tested before anything is saved or removed, so the shell is not used up without a
// crab to take it. Event 11 is saved ahead of the animation, and a rebuild midway shows the crab
// as already changed.
void Q47ShikakeYadokariScreen::GiveShell() {
  engine::Object* crab = NeedRef(*this, m_CharaYadokariObj, "tagged 'CharaYadokari' (the crab)");
  if (crab == nullptr) return;
  App::SaveEventInfoProc(11);
  SendToItems(*this, "DeleteItem", kShell);
  SendToTag("UIController", "StartCinema");
  Send(crab, "PlayAnimeKoromogae");
}

}  // namespace game
