#pragma once
// Hint and answer views: a short slide show of pages, each of which places the main camera at a
// screen's camera row and may pose drawers, doors and gimmicks of the room for the picture.
// Arrows page through it, a close button closes the board, and on closing the room is put back.
//
// `HintBase` and `AnswerBase` sit on the roots of the view templates "Hint/Hint" + N and
// "Answer/Answer" + N. What they share lives in `ViewBase`, which is no component of its own. The
// views that pose gimmicks in code override the virtual posing steps (each calls the base first).
#include <array>
#include <string>
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class ViewBase : public engine::Behaviour {
 public:
  static constexpr int kHikidashiCount = 8;
  static constexpr int kHirakiCount = 10;
  static constexpr float kArrowPunch = 0.5f;
  static constexpr float kArrowPunchSeconds = 0.1f;

  static void Describe(engine::TypeInfo<ViewBase>& t);

  // The view's first start, once the board's creation steps have run: find the parts, place the
  // buttons, hide every page, the start messages, the back-up of the room, then the first page.
  void Start() override;

  void OnRightButton();
  void OnLeftButton();
  void OnCloseButton();
  void SetDispItemBG(bool shown);
  // Puts the room back; each step on its own, so a fault in one leaves the others done.
  void SetRestoreGameObject();
  void DispPage(int pageNo);

  // What the template lacks for the view to run (its pages, buttons or item background) or, for a
  // view posed in code, what the room lacks; empty when it is complete.
  std::string MissingPart();
  // "hint view 'Hint5'", for messages.
  std::string Label() const;

  // Posing steps: once at the start before the first page, on each page after the camera, at the
  // end of the restore. The base versions do nothing.
  virtual void BackUpGameObjectState() {}
  virtual void SetObjectState() {}
  virtual void RestoreGameObject() {}
  // Finds the room objects the view poses in code; names the first one missing.
  virtual std::string FindRoomObjects() { return {}; }

  // Settings of the view content.
  std::vector<int> m_ScreenNo{0, 0};  // one screen per page
  bool m_OnEvent = false;
  int m_EventNo = 0;
  int m_SaveEventPageNo = 0;  // 1-based; 0: never
  std::array<bool, kHikidashiCount> m_OnChangeHikidashiState{};
  std::array<bool, kHirakiCount> m_OnChangeHirakiState{};
  bool m_OnStartSendMessage = false;
  std::string m_StartSendTag = "RoomController";
  std::string m_StartSendMessage;
  bool m_OnStartSendMessagePath = false;
  std::string m_StartSendPath;
  std::string m_StartSendPathMessage;
  bool m_OnEndSendMessage = false;
  std::string m_EndSendTag = "RoomController";
  std::string m_EndSendMessage;
  bool m_OnEndSendMessagePath = false;
  std::string m_EndSendPath;
  std::string m_EndSendPathMessage;

  // Run-time state.
  std::vector<engine::Ref> m_PageObj;
  int m_PageCount = 0;
  int m_PageNo = 0;
  int m_LastPageNo = 0;
  bool m_OnButton = false;  // arrows (and the answer button) while a punch plays
  engine::Ref m_RightButtonObj;
  engine::Ref m_LeftButtonObj;
  engine::Ref m_CloseImageObj;
  engine::Ref m_HintItemBGObj;

 protected:
  virtual const char* Kind() const = 0;
  virtual void PlaceButtons() = 0;
  // The camera step of a page.
  virtual void PageCamera() = 0;
  // Hides the buttons, then shows those the page offers.
  virtual void ShowButtons();
  virtual void SendStartMessages();
  // The end messages of the restore, each on its own.
  virtual void SendEndMessages();
  virtual void FindButtons();
  virtual std::string MissingButton() const;

  // The main camera to the camera row of this page's screen; a screen without a row is a
  // content fault that leaves the camera where it is.
  void MoveCameraToPage();
  // Runs one step of the restore; a fault is logged with the view's name and ends only that step.
  template <class F>
  void RestoreStep(const char* what, F&& step);

 private:
  void Turn(int step, engine::Object* arrow, const char* picture);

  bool started_ = false;   // the start messages went out: the restore has something to undo
  bool backedUp_ = false;  // BackUpGameObjectState ran: RestoreGameObject may put it back
};

class HintBase : public ViewBase {
 public:
  static void Describe(engine::TypeInfo<HintBase>& t);

  void OnAnserButton();
  // Base version: unless the view keeps the camera, to the camera row of the page's screen.
  virtual void SetCameraPos();

  bool m_OnAnswer = false;
  bool m_OnDoNotChangeCamera = false;
  engine::Ref m_AnswerButtonObj;

 protected:
  const char* Kind() const override { return "hint view"; }
  void PlaceButtons() override;
  void PageCamera() override { SetCameraPos(); }
  void ShowButtons() override;
  void FindButtons() override;
  std::string MissingButton() const override;
};

class AnswerBase : public ViewBase {
 public:
  static void Describe(engine::TypeInfo<AnswerBase>& t);

  bool m_OnStartSendMessagePath2 = false;
  std::string m_StartSendPath2;
  std::string m_StartSendPathMessage2;
  bool m_OnEndSendMessagePath2 = false;
  std::string m_EndSendPath2;
  std::string m_EndSendPathMessage2;

 protected:
  const char* Kind() const override { return "answer view"; }
  void PlaceButtons() override;
  // Answer pages always move the camera.
  void PageCamera() override { MoveCameraToPage(); }
  void SendStartMessages() override;
  void SendEndMessages() override;
};

}  // namespace game
