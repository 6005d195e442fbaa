/*
 * Moves play from one numbered screen to another and works the move buttons. A button handler
 * picks a target, and ScreenButtonProc records the old and new numbers, removes the old screen and
 * creates the next from its template. The new screen's ScreenController reports its neighbours
 * through SetMoveButton and later asks for the buttons with DispMoveButton. App::onMoveLock stops
 * the button handlers in between, but not a direct OnScreenButton or ScreenButtonProc message.
 */
#include "game/navigation/panel_wall.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/navigation/screen_controller.hpp"

namespace game {

namespace {
using App = ApplicationController;
constexpr const char* kButtons = "GameUIObj/GameUIMoveButtonCanvas/MoveButtonObj/";
}  // namespace

// ScreenController reaches this class by these strings, so a name changed here must change in its
// SendToTag calls too.
void PanelWall::Describe(engine::TypeInfo<PanelWall>& t) {
  t.Message("OnScreenButton", &PanelWall::OnScreenButton);
  t.Message("ScreenButtonProc", &PanelWall::ScreenButtonProc);
  t.Message("GameStartInitProc", &PanelWall::GameStartInitProc);
  t.Message("SetMoveButton", &PanelWall::SetMoveButton);
  t.Message("SetBackButton", &PanelWall::SetBackButton);
  t.Message("DispMoveButton", &PanelWall::DispMoveButton);
  t.Message("UnDispMoveButton", &PanelWall::UnDispMoveButton);
  t.Message("OnLeftButton", &PanelWall::OnLeftButton);
  t.Message("OnRightButton", &PanelWall::OnRightButton);
  t.Message("OnUpButton", &PanelWall::OnUpButton);
  t.Message("OnBackButton", &PanelWall::OnBackButton);
  t.Message("ClearScreen", &PanelWall::ClearScreen);
  t.Message("UnDispScreen", &PanelWall::UnDispScreen);
  t.Message("DispScreen", &PanelWall::DispScreen);
}

void PanelWall::Awake() {
  m_PanelWallCanvasParent = gameObject().Find("PanelWallCanvas");
  if (!m_PanelWallCanvasParent) engine().log().Error("PanelWall: no child 'PanelWallCanvas'");
  engine::Object* canvas = world().FindWithTag("CanvasUI");
  if (canvas == nullptr) {
    engine().log().Error("PanelWall: no object tagged 'CanvasUI' for the move buttons");
    return;
  }
  m_MoveButtonGroupObj = canvas->Find("GameUIObj/GameUIMoveButtonCanvas");
  const std::string base = kButtons;
  m_LeftButtonObj = canvas->Find(base + "LeftButton");
  m_RightButtonObj = canvas->Find(base + "RightButton");
  m_BackButtonObj = canvas->Find(base + "BackButton");
  m_UpButtonObj = canvas->Find(base + "UpButton");
  // Missing buttons are only logged; the methods that use these references test each one first.
  if (!m_MoveButtonGroupObj || !m_LeftButtonObj || !m_RightButtonObj || !m_BackButtonObj || !m_UpButtonObj) {
    engine().log().Error("PanelWall: move buttons missing below 'CanvasUI/GameUIObj/GameUIMoveButtonCanvas'");
  }
}

void PanelWall::ScreenButtonProc(int screenNo) {
  // The old number must be copied before it is overwritten, and both must be set before the
  // template is created: the new screen picks its camera placement by nowScreenNo and decides
  // whether to animate by beforeScreenNo.
  App::beforeScreenNo = App::nowScreenNo;
  App::nowScreenNo = screenNo;
  ClearScreen();
  // Zero means no neighbour, so the old screen's targets cannot be used before the new one sends
  // its own.
  m_LeftNo = m_RightNo = m_BackNo = m_UpNo = 0;
  SendToTag("UIController", "DispLockImage", false);
  engine::Object* parent = m_PanelWallCanvasParent.get();
  if (parent == nullptr) return;
  const std::string name = "Screen/Screen" + std::to_string(screenNo);
  if (!engine().content().Exists(name)) {
    engine().log().Error("PanelWall: no screen template '" + name + "'");
    return;
  }
  if (engine::Object* screen = engine().content().Instantiate(world(), name, parent)) {
    screen->transform().SetLocalPosition({0, 0, 0});
  }
}

// Event 49 is tested first and outweighs 27 and 30. With no events the result is 100, with 27
// alone 300, with 27 and 30 it is 390, and with 49 it is 500, or 730 if 75 is set and 117 is not.
int PanelWall::StartScreenNo() {
  const auto ev = [](int n) { return App::GetEventInfo(n); };
  if (ev(49)) return (ev(75) && !ev(117)) ? 730 : 500;
  // A game saved after take-off (27) but before the second thicket (30) resumes in the forest.
  if (ev(27) && !ev(30)) return 300;
  if (ev(30)) return 390;
  return 100;
}

void PanelWall::GameStartInitProc() {
  // Cleared before the first screen is created, so that origins from an earlier play cannot steer
  // the back button.
  backScreenTable.clear();
  if (App::onAspect34 || App::onAspect4159) {
    if (m_LeftButtonObj) m_LeftButtonObj->transform().SetLocalPosition({-310, 0, 0});
    if (m_RightButtonObj) m_RightButtonObj->transform().SetLocalPosition({310, 0, 0});
  }
  ScreenButtonProc(StartScreenNo());
}

void PanelWall::SetMoveButton(const MoveButtonInfo& info) {
  m_LeftNo = info.leftNo;
  m_RightNo = info.rightNo;
  m_BackNo = info.backNo;
  m_UpNo = info.upNo;
  m_OnEventBack = info.onEventBack;
  m_EventNo = info.eventNo;
  m_EventBackNo = info.eventBackNo;
  m_OnBeforeBack = info.onBeforeBack;
  m_OnBackSendMessage = info.onBackSendMessage;
  m_BackSendTag = info.backSendTag;
  m_BackSendMessage = info.backSendMessage;
  // Records where a screen was entered from, keeping the first origin. If 200 is entered from 100,
  // the table holds 200 -> 100, and coming back to 200 from 300 leaves that alone. The BACK test
  // keeps a return from 200 to 100 from storing 200 as the origin of 100, which would make back
  // bounce between the two.
  if (m_OnBeforeBack && App::moveScreenButton != Const::MoveScreenButton::BACK &&
      !backScreenTable.contains(App::nowScreenNo)) {
    backScreenTable[App::nowScreenNo] = App::beforeScreenNo;
  }
  // Reset only after the test above has read it, so the next move counts as a forward one unless
  // OnBackButton marks it again.
  App::moveScreenButton = Const::MoveScreenButton::NONE;
}

void PanelWall::DispMoveButton() {
  if (m_MoveButtonGroupObj) m_MoveButtonGroupObj->SetActive(true);
  if (m_LeftButtonObj) m_LeftButtonObj->SetActive(m_LeftNo != 0);
  if (m_RightButtonObj) m_RightButtonObj->SetActive(m_RightNo != 0);
  if (m_BackButtonObj) m_BackButtonObj->SetActive(m_BackNo != 0);
  if (m_UpButtonObj) m_UpButtonObj->SetActive(m_UpNo != 0);
}

// Also takes the move lock, which DispMoveButton does not release; ScreenController does that when
// its move ends.
void PanelWall::UnDispMoveButton() {
  App::onMoveLock = true;
  for (engine::Ref* b : {&m_LeftButtonObj, &m_RightButtonObj, &m_BackButtonObj, &m_UpButtonObj}) {
    if (*b) (*b)->SetActive(false);
  }
}

void PanelWall::MoveButtonProc(int screenNo) {
  if (App::onMoveLock || screenNo == 0) return;
  ScreenButtonProc(screenNo);
}

// Targets are tried in order: the event target if its event is set, then the recorded origin, then
// m_BackNo. A zero m_BackNo disables back altogether, even when one of the others exists.
void PanelWall::OnBackButton() {
  if (App::onMoveLock || m_BackNo == 0) return;
  App::moveScreenButton = Const::MoveScreenButton::BACK;
  // A screen's configured message: a receiver missing from the scene is logged, the move goes on.
  if (m_OnBackSendMessage) TrySendToTag(m_BackSendTag, m_BackSendMessage);
  if (m_OnEventBack && App::GetEventInfo(m_EventNo)) {
    ScreenButtonProc(m_EventBackNo);
    return;
  }
  if (m_OnBeforeBack) {
    if (auto it = backScreenTable.find(App::nowScreenNo); it != backScreenTable.end()) {
      // Copied first because erasing invalidates the iterator. The entry goes even if the target
      // is on the ignore list, so the next forward entry records a fresh origin.
      const int target = it->second;
      backScreenTable.erase(it);
      if (std::find(backIgnoreScreen.begin(), backIgnoreScreen.end(), target) == backIgnoreScreen.end()) {
        ScreenButtonProc(target);
        return;
      }
    }
  }
  ScreenButtonProc(m_BackNo);
}

void PanelWall::ClearScreen() {
  engine::Object* parent = m_PanelWallCanvasParent.get();
  if (parent == nullptr) return;
  // Counting up is valid because destroyed screens remain children until the end of the frame, so
  // indices do not shift inside the loop.
  for (std::size_t i = 0; i < parent->childCount(); ++i) {
    engine::Object* screen = parent->child(i);
    // Stopped now, not when the screen goes at the end of the frame: the camera tween would
    // otherwise take one more step over the next screen's (or the title's) camera placement.
    if (auto* controller = screen->GetComponent<ScreenController>()) controller->StopCameraMove();
    world().Destroy(screen);
  }
}

// Only toggles the screens' active state; they stay loaded and the current screen number is
// unchanged.
void PanelWall::SetScreensShown(bool shown) {
  engine::Object* parent = m_PanelWallCanvasParent.get();
  if (parent == nullptr) return;
  for (std::size_t i = 0; i < parent->childCount(); ++i) parent->child(i)->SetActive(shown);
}

}  // namespace game
