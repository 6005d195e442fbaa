/*
 * Keeps the cat's pendant, eyelids and buttons in step with saved events 95 and 96, and sets up
 * the close-up where the buttons are pressed. InitProc poses everything from the events without
 * animation, while KaitenPendant and OpenNekoEye play the changes. The close-up hands both event
 * numbers to OrderUnit, and swaps the room's button group for the separate buttons while it
 * exists.
 */
#include "game/stage/cave_cat.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/application_controller.hpp"
#include "game/room/hotspot.hpp"
#include "game/room/mechanism.hpp"
#include "game/stage/stage_util.hpp"

namespace game {

namespace {

using App = ApplicationController;

constexpr float kEyesOpen = 100.0f;
constexpr float kEyesSeconds = 1.0f;
// Q47ShikakeNekoButtonScreen has its own kEyesScreen, 846, which hides this one inside that class;
// only the ornament's code uses 847.
constexpr int kEyesScreen = 847;

}  // namespace

void Q47ShikakeNekoOkimono::Describe(engine::TypeInfo<Q47ShikakeNekoOkimono>& t) {
  t.Setting("m_PendantAnimator", &Q47ShikakeNekoOkimono::m_PendantAnimator);
  t.Setting("m_NekoButtonGrpObj", &Q47ShikakeNekoOkimono::m_NekoButtonGrpObj);
  t.Setting("m_NekoButtonObj", &Q47ShikakeNekoOkimono::m_NekoButtonObj);
  t.Setting("m_NekoMabutaRenderer", &Q47ShikakeNekoOkimono::m_NekoMabutaRenderer);
  t.Message("InitProc", &Q47ShikakeNekoOkimono::InitProc);
  t.Message("DispNekoButtonGrp", &Q47ShikakeNekoOkimono::DispNekoButtonGrp);
  t.Message("UnDispNekoButtonGrp", &Q47ShikakeNekoOkimono::UnDispNekoButtonGrp);
  t.Message("KaitenPendant", &Q47ShikakeNekoOkimono::KaitenPendant);
  t.Message("OpenNekoEye", &Q47ShikakeNekoOkimono::OpenNekoEye);
}

// Running tweens on the lids are stopped before the weight is set, since an opening still in
// progress would overwrite it.
void Q47ShikakeNekoOkimono::InitProc() {
  if (engine::Animator* pendant = m_PendantAnimator.get()) {
    pendant->Play(App::GetEventInfo(kPendantEvent) ? "omote" : "ura", 0, 0.0f);
  } else {
    StageFault(*this, "no animator m_PendantAnimator");
  }
  DispNekoButtonGrp();
  if (engine::SkinnedMeshRenderer* lids = m_NekoMabutaRenderer.get()) {
    engine().tweens().KillTarget(&lids->gameObject());
    lids->SetBlendShapeWeight(0, App::GetEventInfo(kEyesEvent) ? kEyesOpen : 0.0f);
  } else {
    StageFault(*this, "no renderer m_NekoMabutaRenderer");
  }
}

void Q47ShikakeNekoOkimono::DispNekoButtonGrp() {
  Show(m_NekoButtonGrpObj, true);
  Show(m_NekoButtonObj, false);
}

void Q47ShikakeNekoOkimono::UnDispNekoButtonGrp() {
  Show(m_NekoButtonGrpObj, false);
  Show(m_NekoButtonObj, true);
}

// The event is saved before the turn plays, so an InitProc that comes midway already shows
// "omote". EndCinema is timed apart from the animator, so the cinema also ends when the animator
// is missing.
void Q47ShikakeNekoOkimono::KaitenPendant() {
  SendToTag("UIController", "StartCinema");
  App::SaveEventInfoProc(kPendantEvent);
  if (engine::Animator* pendant = m_PendantAnimator.get()) pendant->SetTrigger("turn");
  else StageFault(*this, "no animator m_PendantAnimator");
  PlayRoomSound(*this, "PlayTurnPendantSound");
  After(1.0, [this] { SendToTag("UIController", "EndCinema"); });
}

// Only animates; event 96 is not saved here. The 1 s timer matches kEyesSeconds, so change both
// together or the screen moves before or after the lids have finished.
void Q47ShikakeNekoOkimono::OpenNekoEye() {
  if (engine::SkinnedMeshRenderer* lids = m_NekoMabutaRenderer.get()) {
    lids->BlendShapeWeightTo(this, 0, kEyesOpen, kEyesSeconds);
  } else {
    StageFault(*this, "no renderer m_NekoMabutaRenderer");
  }
  After(1.0, [this] { GoToScreen(*this, kEyesScreen); });
}

// ---- the buttons' close-up ---------------------------------------------------------------

Q47ShikakeNekoButtonScreen::Q47ShikakeNekoButtonScreen() : OrderUnit(order_forms::kNeko) {
  m_OnHint = true;
  m_HintNo = Q47ShikakeNekoOkimono::kPendantEvent;
  m_EventNo = Q47ShikakeNekoOkimono::kEyesEvent;
  m_OnMoveScreenAfterUnlock = true;
  m_MoveScreenNo = kEyesScreen;
}

void Q47ShikakeNekoButtonScreen::Describe(engine::TypeInfo<Q47ShikakeNekoButtonScreen>& t) {
  DescribeFamily(t, order_forms::kNeko);
}

// The answer is cut to six presses before the base's Awake sees it; a shorter one passes
// unchanged.
void Q47ShikakeNekoButtonScreen::Awake() {
  if (m_Kaito.size() > kPlaces) {
    Fault("m_Kaito holds " + std::to_string(m_Kaito.size()) + " presses; only the first " + std::to_string(kPlaces) +
          " are compared");
    m_Kaito.resize(kPlaces);
  }
  OrderUnit::Awake();
  m_ShikakeNekoOkimonoObj = FindGimmick(*this, Q47ShikakeNekoOkimono::kPath);
  engine::Object* cat = m_ShikakeNekoOkimonoObj.get();
  if (cat == nullptr) return;
  // Object names count from 1 and the arrays from 0, so button 1 fills slot 0.
  for (int k = 1; k <= form().parts; ++k) {
    const std::string path = "q47_dokutsu_neko_button/q47_dokutsu_neko_button" + std::to_string(k);
    engine::Object* button = NeedChild(*this, cat, path);
    const auto i = static_cast<std::size_t>(k - 1);
    m_ButtonObj[i] = button;
    m_ButtonRenderer[i] = button ? button->GetComponent<engine::Renderer>() : nullptr;
    if (button != nullptr && !m_ButtonRenderer[i]) StageFault(*this, "button '" + path + "' has no renderer to light");
  }
  ClearColor();
  Send(cat, "UnDispNekoButtonGrp");
}

void Q47ShikakeNekoButtonScreen::OnDestroy() {
  OrderUnit::OnDestroy();
  // The cat can be destroyed before its close-up, so the reference is tested first.
  if (m_ShikakeNekoOkimonoObj) Send(m_ShikakeNekoOkimonoObj.get(), "DispNekoButtonGrp");
}

}  // namespace game
