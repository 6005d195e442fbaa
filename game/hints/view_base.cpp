/*
 * Runs a paged view over the room: it checks its parts, shows one page at a time with its camera
 * and poses, and undoes its changes at the end. Start leads into DispPage for page 0, and the
 * arrows reach DispPage again through Turn. SetRestoreGameObject then undoes what Start and the
 * pages did, guided by started_ and backedUp_, which record how far Start got. Hints add a button
 * that leads on to the answer, and answers add a second pair of path messages.
 */
#include "game/hints/view_base.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/render/render.hpp"
#include "engine/scene/guard.hpp"
#include "game/core/application_controller.hpp"
#include "game/frontend/front_button.hpp"
#include "game/frontend/frontend_util.hpp"
#include "game/hints/hint_page.hpp"
#include "game/hints/view_messages.hpp"
#include "game/navigation/set_camera_pos.hpp"

namespace game {

namespace {

using App = ApplicationController;
using frontend::Place;
using frontend::Show;

constexpr const char* kTapSound = "PlaySystemButtonTapSound";
constexpr Punch kButtonPunch{ViewBase::kArrowPunch, ViewBase::kArrowPunchSeconds};

}  // namespace

void ViewBase::Describe(engine::TypeInfo<ViewBase>& t) {
  t.Setting("m_ScreenNo", &ViewBase::m_ScreenNo);
  t.Setting("m_OnEvent", &ViewBase::m_OnEvent);
  t.Setting("m_EventNo", &ViewBase::m_EventNo);
  t.Setting("m_SaveEventPageNo", &ViewBase::m_SaveEventPageNo);
  // The numbers in the setting names count from 1 and the array from 0, so number 1 fills element
  // 0. SetRestoreGameObject makes the same shift.
  for (int k = 1; k <= kHikidashiCount; ++k) {
    t.Setting(Numbered("m_OnChangeHikidashiState", k), &ViewBase::m_OnChangeHikidashiState, k - 1);
  }
  for (int k = 1; k <= kHirakiCount; ++k) {
    t.Setting(Numbered("m_OnChangeHirakiState", k), &ViewBase::m_OnChangeHirakiState, k - 1);
  }
  t.Setting("m_OnStartSendMessage", &ViewBase::m_OnStartSendMessage);
  t.Setting("m_StartSendTag", &ViewBase::m_StartSendTag);
  t.Setting("m_StartSendMessage", &ViewBase::m_StartSendMessage);
  t.Setting("m_OnStartSendMessagePath", &ViewBase::m_OnStartSendMessagePath);
  t.Setting("m_StartSendPath", &ViewBase::m_StartSendPath);
  t.Setting("m_StartSendPathMessage", &ViewBase::m_StartSendPathMessage);
  t.Setting("m_OnEndSendMessage", &ViewBase::m_OnEndSendMessage);
  t.Setting("m_EndSendTag", &ViewBase::m_EndSendTag);
  t.Setting("m_EndSendMessage", &ViewBase::m_EndSendMessage);
  t.Setting("m_OnEndSendMessagePath", &ViewBase::m_OnEndSendMessagePath);
  t.Setting("m_EndSendPath", &ViewBase::m_EndSendPath);
  t.Setting("m_EndSendPathMessage", &ViewBase::m_EndSendPathMessage);
  t.Message("OnRightButton", &ViewBase::OnRightButton);
  t.Message("OnLeftButton", &ViewBase::OnLeftButton);
  t.Message("OnCloseButton", &ViewBase::OnCloseButton);
  t.Message("SetDispItemBG", &ViewBase::SetDispItemBG);
  t.Message("SetRestoreGameObject", &ViewBase::SetRestoreGameObject);
}

std::string ViewBase::Label() const { return std::string(Kind()) + " '" + gameObject().name() + "'"; }

// Returns the first reason the view cannot be shown, or an empty string when it is complete. Pages
// and buttons are checked before the room objects, so FindRoomObjects runs only on a view whose
// own children are present. It can run more than once for one view, so overrides must bear
// repeating.
std::string ViewBase::MissingPart() {
  if (m_ScreenNo.empty()) return "it has no pages (m_ScreenNo is empty)";
  for (std::size_t k = 1; k <= m_ScreenNo.size(); ++k) {
    const std::string name = Numbered("Page", static_cast<int>(k));
    const engine::Object* page = gameObject().Find(name);
    if (page == nullptr) return "no child '" + name + "'";
    if (page->GetComponent<HintPage>() == nullptr) return "'" + name + "' has no HintPage";
  }
  if (std::string missing = MissingButton(); !missing.empty()) return missing;
  return FindRoomObjects();
}

// These are the same paths that FindButtons looks up without a check, so the two lists have to
// change together.
std::string ViewBase::MissingButton() const {
  for (const char* path : {"HintRightButton", "HintLeftButton", "HintCloseButton/CloseImage", "HintItemBG"}) {
    if (gameObject().Find(path) == nullptr) return std::string("no child '") + path + "'";
  }
  return {};
}

void ViewBase::FindButtons() {
  m_RightButtonObj = gameObject().Find("HintRightButton");
  m_LeftButtonObj = gameObject().Find("HintLeftButton");
  m_CloseImageObj = gameObject().Find("HintCloseButton/CloseImage");
  m_HintItemBGObj = gameObject().Find("HintItemBG");
}

// The order matters: the parts are checked before they are used, and the backup is taken before
// DispPage lets SetObjectState pose anything. The early return leaves started_ false, which turns
// a later SetRestoreGameObject into a no-op.
void ViewBase::Start() {
  if (const std::string missing = MissingPart(); !missing.empty()) {
    // The board checks this when it creates the view; a view started some other way asks its
    // parent to close.
    engine().log().Error("content error: " + Label() + " cannot be shown: " + missing);
    if (engine::Object* parent = gameObject().parent()) Send(parent, "CloseProc", {}, engine::Receiver::Optional);
    return;
  }
  FindButtons();
  Show(m_HintItemBGObj, false);
  PlaceButtons();
  m_PageCount = static_cast<int>(m_ScreenNo.size());
  m_PageObj.clear();
  // Every page starts hidden because DispPage only shows its own page and never hides another.
  for (int k = 1; k <= m_PageCount; ++k) {
    m_PageObj.emplace_back(gameObject().Find(Numbered("Page", k)));
    Show(m_PageObj.back(), false);
  }
  m_PageNo = 0;
  m_LastPageNo = m_PageCount - 1;
  // Set before the start messages, so that if one of them or the backup throws, the drawers, doors
  // and end messages are still restored. backedUp_ waits until the backup has returned.
  started_ = true;
  SendStartMessages();
  BackUpGameObjectState();
  backedUp_ = true;
  DispPage(0);
}

void ViewBase::SendStartMessages() {
  if (m_OnStartSendMessage) SendToTagged(*this, Label(), m_StartSendTag, m_StartSendMessage);
  if (m_OnStartSendMessagePath) SendToRoomPath(*this, Label(), m_StartSendPath, m_StartSendPathMessage);
}

// Shows a page counted from 0, while the log counts from 1: with three pages, a request for 3 is
// reported as page 4. m_PageNo is set first because the camera and the arrows are worked out from
// it. SetObjectState runs on every showing, so an override must give the right pose when paging
// back as well as forward.
void ViewBase::DispPage(int pageNo) {
  if (pageNo < 0 || pageNo >= m_PageCount) {
    engine().log().Error(Label() + ": no page " + std::to_string(pageNo + 1) + " to show");
    return;
  }
  m_PageNo = pageNo;
  engine::Object* page = m_PageObj[static_cast<std::size_t>(pageNo)].get();
  Show(page, true);
  PageCamera();
  SetObjectState();
  ShowButtons();
  // m_SaveEventPageNo counts from 1 and 0 means no page: a value of 2 saves the event when pageNo
  // is 1. Returning to that page makes the call again.
  if (m_OnEvent && m_SaveEventPageNo != 0 && m_SaveEventPageNo == pageNo + 1) App::SaveEventInfoProc(m_EventNo);
  if (page != nullptr) Send(page, "SetHintPage");
}

// With three pages, page 0 shows only the right arrow, page 1 both and page 2 only the left. A
// single page shows neither.
void ViewBase::ShowButtons() {
  Show(m_RightButtonObj, m_PageNo < m_LastPageNo);
  Show(m_LeftButtonObj, m_PageNo > 0);
}

// Looks up the camera row for the current page's screen number. Each failure is logged and leaves
// the camera alone, and the page is shown all the same.
void ViewBase::MoveCameraToPage() {
  engine::Camera* camera = engine().render().mainCamera();
  if (camera == nullptr) {
    engine().log().Error(Label() + ": no main camera to place");
    return;
  }
  const int screenNo = m_ScreenNo[static_cast<std::size_t>(m_PageNo)];
  const auto info = game::SetCameraPos(engine().content()).FindScreenPos(screenNo);
  if (!info) {
    // Placing from an empty row would send the camera to the origin with no field of view.
    engine().log().Error("content error: " + Label() + ": page " + std::to_string(m_PageNo + 1) + " names screen " +
                         std::to_string(screenNo) + ", which has no camera row; the camera stays where it is");
    return;
  }
  PlaceCamera(*camera, *info);
}

void ViewBase::OnRightButton() { Turn(+1, m_RightButtonObj.get(), "RightImageObj"); }
void ViewBase::OnLeftButton() { Turn(-1, m_LeftButtonObj.get(), "LeftImageObj"); }

void ViewBase::Turn(int step, engine::Object* arrow, const char* picture) {
  engine::Object* image = arrow != nullptr ? arrow->Find(picture) : nullptr;
  // Both arrows and the hint's answer button pass the same m_OnButton, so they share one guard
  // against overlapping presses.
  PressButton(*this, m_OnButton, kTapSound, image, kButtonPunch, [this, step] {
    // Cleared first: a fault in the new page must not leave the arrows dead.
    m_OnButton = false;
    const int next = m_PageNo + step;
    // Checked before the current page is hidden. DispPage would refuse the number too, but by then
    // no page would be visible.
    if (next < 0 || next >= m_PageCount) return;
    Show(m_PageObj[static_cast<std::size_t>(m_PageNo)], false);
    DispPage(next);
  });
}

void ViewBase::OnCloseButton() {
  bool unguarded = false;  // the close button takes every tap; the board closes once
  PressButton(*this, unguarded, kTapSound, m_CloseImageObj.get(), kButtonPunch, [this] {
    engine::Object* board = gameObject().parent();
    if (board == nullptr) {
      engine().log().Error(Label() + ": no board to close");
      return;
    }
    Send(board, "CloseProc");
  });
}

void ViewBase::SetDispItemBG(bool shown) { Show(m_HintItemBGObj, shown); }

// Puts each step under its own guard, with a label naming the view and the step, rather than
// guarding the whole sequence at once. The template's body is in this source file, so calls from
// other source files could not instantiate it.
template <class F>
void ViewBase::RestoreStep(const char* what, F&& step) {
  engine::Guard(engine().log(), [&] { return "restoring " + Label() + " (" + what + ")"; }, step);
}

// Drawers and doors go back first, then the end messages are sent, and the view's own poses come
// last, so RestoreGameObject has the final word on the objects it kept.
void ViewBase::SetRestoreGameObject() {
  if (!started_) return;  // nothing was posed
  for (int k = 1; k <= kHikidashiCount; ++k) {
    if (!m_OnChangeHikidashiState[static_cast<std::size_t>(k - 1)]) continue;
    RestoreStep("drawers", [&] { SendToAllTagged(*this, Label(), Numbered("Hikidashi", k), "RestoreStateHikidashi"); });
  }
  for (int k = 1; k <= kHirakiCount; ++k) {
    if (!m_OnChangeHirakiState[static_cast<std::size_t>(k - 1)]) continue;
    RestoreStep("doors", [&] { SendToAllTagged(*this, Label(), Numbered("Hiraki", k), "RestoreStateHiraki"); });
  }
  SendEndMessages();
  // Without a finished backup the kept values may still be their defaults, such as an identity
  // rotation, and writing those back would disturb the room.
  if (backedUp_) RestoreStep("its own poses", [&] { RestoreGameObject(); });
}

void ViewBase::SendEndMessages() {
  if (m_OnEndSendMessage) {
    RestoreStep("end message", [&] { SendToTagged(*this, Label(), m_EndSendTag, m_EndSendMessage); });
  }
  if (m_OnEndSendMessagePath) {
    RestoreStep("end path message", [&] { SendToRoomPath(*this, Label(), m_EndSendPath, m_EndSendPathMessage); });
  }
}

void HintBase::Describe(engine::TypeInfo<HintBase>& t) {
  t.Inherit<ViewBase>();
  t.Setting("m_OnAnswer", &HintBase::m_OnAnswer);
  t.Setting("m_OnDoNotChangeCamera", &HintBase::m_OnDoNotChangeCamera);
  t.Message("OnAnserButton", &HintBase::OnAnserButton);
}

// The answer button is required even when m_OnAnswer is false, because ShowButtons still has to
// hide it.
std::string HintBase::MissingButton() const {
  if (gameObject().Find("HintAnswerButton") == nullptr) return "no child 'HintAnswerButton'";
  return ViewBase::MissingButton();
}

void HintBase::FindButtons() {
  ViewBase::FindButtons();
  m_AnswerButtonObj = gameObject().Find("HintAnswerButton");
}

// On the two wide aspect classes the right arrow and the answer button share the place at x 310.
// They never appear together: the arrow needs a page after the current one, and the answer button
// needs the last page.
void HintBase::PlaceButtons() {
  const bool wide = App::onAspect34 || App::onAspect4159;
  Place(m_RightButtonObj, {wide ? 310.0f : 260.0f, -378.0f, 0.0f});
  Place(m_LeftButtonObj, {wide ? -310.0f : -260.0f, -378.0f, 0.0f});
  Place(m_AnswerButtonObj, {wide ? 310.0f : 250.0f, -378.0f, 0.0f});
}

// With m_OnDoNotChangeCamera set, the screen numbers are not looked up, but m_ScreenNo must still
// hold one entry per page because its size is the page count.
void HintBase::SetCameraPos() {
  if (!m_OnDoNotChangeCamera) MoveCameraToPage();
}

void HintBase::ShowButtons() {
  ViewBase::ShowButtons();
  Show(m_AnswerButtonObj, m_OnAnswer && m_PageNo == m_LastPageNo);
}

void HintBase::OnAnserButton() {
  engine::Object* image = m_AnswerButtonObj ? m_AnswerButtonObj->Find("AnswerImageObj") : nullptr;
  PressButton(*this, m_OnButton, kTapSound, image, kButtonPunch, [this] {
    // Released before the message goes out, so a fault while the boards change over cannot leave
    // the buttons blocked.
    m_OnButton = false;
    // The hub closes this board, then opens the answer board for the same hint number.
    SendToTag("UIController", "DispAnswerBoard");
  });
}

void AnswerBase::Describe(engine::TypeInfo<AnswerBase>& t) {
  t.Inherit<ViewBase>();
  t.Setting("m_OnStartSendMessagePath2", &AnswerBase::m_OnStartSendMessagePath2);
  t.Setting("m_StartSendPath2", &AnswerBase::m_StartSendPath2);
  t.Setting("m_StartSendPathMessage2", &AnswerBase::m_StartSendPathMessage2);
  t.Setting("m_OnEndSendMessagePath2", &AnswerBase::m_OnEndSendMessagePath2);
  t.Setting("m_EndSendPath2", &AnswerBase::m_EndSendPath2);
  t.Setting("m_EndSendPathMessage2", &AnswerBase::m_EndSendPathMessage2);
}

void AnswerBase::PlaceButtons() {
  // Other aspect classes keep the template's places.
  if (!App::onAspect34 && !App::onAspect4159) return;
  Place(m_RightButtonObj, {310.0f, -378.0f, 0.0f});
  Place(m_LeftButtonObj, {-310.0f, -378.0f, 0.0f});
}

// The second path message follows the base's messages and still precedes the backup in Start.
void AnswerBase::SendStartMessages() {
  ViewBase::SendStartMessages();
  if (m_OnStartSendMessagePath2) SendToRoomPath(*this, Label(), m_StartSendPath2, m_StartSendPathMessage2);
}

// Keeps the order of the start messages, base first. Here the extra message has a guarded step of
// its own, whereas a throw from a start message would end Start before the backup.
void AnswerBase::SendEndMessages() {
  ViewBase::SendEndMessages();
  if (m_OnEndSendMessagePath2) {
    RestoreStep("second end path message", [&] { SendToRoomPath(*this, Label(), m_EndSendPath2, m_EndSendPathMessage2); });
  }
}

}  // namespace game
