/*
 * Keeps one board's life from creation to close. Creation sets the showing flag, hides the game
 * UI, saves the camera pose and the darkness flags in members, then picks a number and builds the
 * view of that number as a child. Closing reads those same members back, whether it comes by
 * message or from a creation step that failed. The two boards differ in their flag, number source,
 * view component and seen record. They share the chosen number through App::hintNo, which the hint
 * board writes and the answer board reads.
 */
#include "game/hints/view_board.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/render/render.hpp"
#include "engine/scene/guard.hpp"
#include "game/core/application_controller.hpp"
#include "game/hints/hint_controller.hpp"
#include "game/hints/view_base.hpp"

namespace game {

namespace {

using App = ApplicationController;

// Both paths start below the darkness group, not the room root, because they are looked up with
// group->Find.
constexpr const char* kDarkImage = "KurayamiCanvas/KurayamiImage";
constexpr const char* kDarkSpotImage = "KurayamiCanvas/KurayamiSpotImage";

// A missing picture reads as hidden here and is skipped by SetShown on closing, so a room without
// one of the two still opens and closes normally.
bool ShownSelf(const engine::Object* o) { return o != nullptr && o->activeSelf(); }

void SetShown(engine::Object* o, bool on) {
  if (o != nullptr) o->SetActive(on);
}

}  // namespace

// The camera and darkness must be saved before CreateView, since the view moves the camera once it
// starts. If no number can be chosen, CloseProc undoes the steps above; the view reference is
// still empty then, so no restore message goes out.
void ViewBoard::Awake() {
  SetShowing(true);
  SendToTag("UIController", "DispHintUI");
  SendToTag("ItemController", "SetActiveItemSlot", false);
  StoreCamera();
  StoreDarkness();
  int number = 0;
  if (!ChooseNumber(number)) {
    CloseProc();
    return;
  }
  CreateView(number);
}

void ViewBoard::StoreCamera() {
  engine::Camera* camera = engine().render().mainCamera();
  m_Camera = camera;
  if (camera == nullptr) {
    engine().log().Error(std::string(Kind()) + ": no main camera to keep");
    return;
  }
  // The local pose is read, and CloseProc writes it back with the matching local setters.
  const engine::Transform& t = camera->gameObject().transform();
  m_CameraPos = t.localPosition();
  m_CameraRotate = t.localEulerAngles();
  m_CameraFOV = camera->fieldOfView();
  m_CameraNearClipPlane = camera->nearClipPlane();
  // Set only after every value has been read; without it CloseProc would write the zero defaults
  // into a camera.
  cameraStored_ = true;
}

void ViewBoard::StoreDarkness() {
  engine::Object* room = world().FindWithTag("RoomController");
  darkness_ = room != nullptr ? room->Find("KurayamiCameraGrp") : nullptr;
  engine::Object* group = darkness_.get();
  if (group == nullptr) {
    engine().log().Error(std::string(Kind()) + ": no 'KurayamiCameraGrp' below the object tagged 'RoomController'");
    return;
  }
  // All three flags must be read before the group is switched off below, otherwise the group's own
  // flag would be saved as false and the darkness would stay off after closing.
  m_OnKurayamiCamera = group->activeSelf();
  m_OnKurayamiImage = ShownSelf(group->Find(kDarkImage));
  m_OnKurayamiSpotImage = ShownSelf(group->Find(kDarkSpotImage));
  group->SetActive(false);
}

// Number 5 on the hint board gives the template name "Hint/Hint5". An empty fault string means
// that the view exists, has the right component and lacks no part.
void ViewBoard::CreateView(int number) {
  const std::string name = ViewPrefix() + std::to_string(number);
  engine::Object* root = engine().content().Instantiate(world(), name, &gameObject());
  std::string fault;
  if (root == nullptr) {
    fault = "it is missing or has faults (logged above)";
  } else if (ViewBase* view = ViewOn(*root); view == nullptr) {
    fault = "its root carries no view component";
  } else {
    fault = view->MissingPart();
  }
  if (!fault.empty()) {
    engine().log().Error("content error: " + std::string(Kind()) + ": the view '" + name + "' cannot be shown: " +
                         fault + "; the board closes");
    // The rejected view goes first and was never put in ViewObject, so CloseProc does not ask it
    // to restore a room it has not touched.
    if (root != nullptr) world().Destroy(root);
    CloseProc();
    return;
  }
  root->transform().SetLocalPosition({0, 0, 0});
  ViewObject() = root;
  // Comes last so that a view which could not be shown is not recorded as seen.
  MarkSeen(number);
}

template <class F>
void ViewBoard::CloseStep(const char* what, F&& step) {
  engine::Guard(engine().log(), [&] { return std::string("closing the ") + Kind() + " (" + what + ")"; }, step);
}

// The view is a child of the board, so it gets its restore message before the board is destroyed.
// The camera is written after the room step, which gives the saved pose the last word. The message
// steps are guarded, so a fault in one cannot keep the camera and darkness from being put back.
void ViewBoard::CloseProc() {
  // A second close (a double tap on the close button, or the hub closing a board that is already
  // closing) would put back a camera that has moved on since.
  if (closed_) return;
  // Set before the first step, so a close that arrives while these steps run returns at once.
  closed_ = true;
  CloseStep("game UI", [&] { SendToTag("UIController", "UnDispHintUI"); });
  if (engine::Object* view = ViewObject().get()) {
    CloseStep("room", [&] { Send(view, "SetRestoreGameObject"); });
  }
  CloseStep("item bar", [&] { SendToTag("ItemController", "SetActiveItemSlot", true); });
  if (engine::Camera* camera = m_Camera.get(); camera != nullptr && cameraStored_) {
    engine::Transform& t = camera->gameObject().transform();
    t.SetLocalPosition(m_CameraPos);
    t.SetLocalEulerAngles(m_CameraRotate);
    camera->SetFieldOfView(m_CameraFOV);
    camera->SetNearClipPlane(m_CameraNearClipPlane);
  }
  if (engine::Object* group = darkness_.get()) {
    group->SetActive(m_OnKurayamiCamera);
    SetShown(group->Find(kDarkImage), m_OnKurayamiImage);
    SetShown(group->Find(kDarkSpotImage), m_OnKurayamiSpotImage);
  }
  SetShowing(false);
  world().Destroy(&gameObject());
}

void HintBoard::SetShowing(bool showing) { App::onDispHint = showing; }

bool HintBoard::ChooseNumber(int& number) {
  engine::Object* game = world().FindWithTag("GameController");
  HintController* choice = game != nullptr ? game->GetComponent<HintController>() : nullptr;
  if (choice == nullptr) {
    engine().log().Error("content error: hint board: no HintController on the object tagged 'GameController'; the board closes");
    return false;
  }
  number = choice->GetHintNo();
  m_HintNo = number;
  // Leaves the number for the answer board: after hint 5, that board builds "Answer/Answer5".
  App::hintNo = number;
  return true;
}

// Asks for HintBase, so a template whose root has only an answer component is refused by
// CreateView.
ViewBase* HintBoard::ViewOn(engine::Object& root) const { return root.GetComponent<HintBase>(); }

// The early return limits saving to the first showing of each hint.
void HintBoard::MarkSeen(int number) {
  if (App::GetHintInfo(number)) return;
  App::SetHintInfo(number, true);
  App::SaveHintInfoProc();
}

void AnswerBoard::SetShowing(bool showing) { App::onDispAnswer = showing; }

// Takes the number left in App::hintNo and checks it before it becomes part of a template name.
bool AnswerBoard::ChooseNumber(int& number) {
  number = App::hintNo;
  if (App::IsEventNo(number)) return true;
  engine().log().Error("answer board: hint number " + std::to_string(number) + " is out of range; the board closes");
  return false;
}

ViewBase* AnswerBoard::ViewOn(engine::Object& root) const { return root.GetComponent<AnswerBase>(); }

void AnswerBoard::MarkSeen(int number) {
  if (App::GetAnswerInfo(number)) return;
  App::SetAnswerInfo(number, true);
  App::SaveAnswerInfoProc();
}

}  // namespace game
