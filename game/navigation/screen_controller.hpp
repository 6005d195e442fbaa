#pragma once
// The configuration and entry sequence of one screen: neighbours and back rules, entry events,
// the camera move, scripted-scene mode, configured messages, and the rules that replace the
// screen by another once events are set. Ends with "MoveEnd" to the screen's puzzle units.
#include <string>
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/coroutine.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/records.hpp"

namespace game {

class ScreenController : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<ScreenController>& t);

  void Awake() override;
  void Start() override { EntryProc(); }
  void OnDestroy() override;

  // Hooks a screen with its own behaviour would override, in slot order.
  virtual void EntryProc();
  virtual void SetCameraPos();
  virtual void MoveStartProc() {}
  virtual void MoveEndProc();

  // Settings.
  int m_LeftScreenNo = 0;
  int m_RightScreenNo = 0;
  int m_UpScreenNo = 0;
  int m_BackScreenNo = 0;
  bool m_OnSaveEvent = false;
  int m_SaveEventNo = 0;
  bool m_OnSaveEvent2 = false;
  int m_SaveEventNo2 = 0;
  bool m_OnBeforeBack = false;
  bool m_OnEventBack = false;
  int m_EventNo = 0;
  int m_EventBackScreenNo = 0;
  bool m_OnMoveCamera = false;
  float m_MoveCameraTime = 0.8f;
  float m_MoveCameraDelay = 0;
  bool m_OnCinema = false;
  std::vector<int> m_IgnoreMoveCameraScreen;
  bool m_OnMoveEndChangeScreen = false;
  int m_OnMoveEndChangeScreenNo = 0;
  float m_OnMoveEndChangeDelay = 0;
  bool m_OnBackSendMessage = false;
  std::string m_BackSendTag;
  std::string m_BackSendMessage;
  bool m_OnMoveStartSendMessageObj = false;
  std::string m_OnMoveStartSendTag;
  std::string m_OnMoveStartSendMessage;
  bool m_OnMoveEndSendMessageObj = false;
  bool m_OnMoveEndSendRC = false;
  std::string m_OnMoveEndSendTag;
  std::string m_OnMoveEndSendMessage;
  float m_OnMoveEndSendDelay = 0;
  bool m_OnMoveEndSendMessageObj2 = false;
  std::string m_OnMoveEndSendTag2;
  std::string m_OnMoveEndSendMessage2;
  bool m_OnMoveEndSendMessageObj3 = false;
  std::string m_OnMoveEndSendTag3;
  std::string m_OnMoveEndSendMessage3;
  bool m_OnShikakeObjSendMessage = false;
  std::string m_ShikakeObjName;
  std::string m_ShikakeObjSendMessage;
  float m_OnShikakeObjSendMessageDelay = 0;
  bool m_OnDestroySendMessageObj = false;
  std::string m_OnDestroySendTag;
  std::string m_OnDestroySendMessage;
  bool m_OnSwitchScreen = false;
  std::vector<int> m_OnSwitchEventNo{0};
  int m_OnSwitchScreenNo = 0;
  bool m_OnSwitchScreenBeforeEvent = false;
  std::vector<int> m_OnSwitchBeforeEventNo{0};
  int m_OnSwitchBeforeEventScreenNo = 0;
  bool m_OnUnLockMoveScreen = false;
  bool m_OnUnDispHintButton = false;
  bool m_OnBackSceneButton = false;

  // Run-time state.
  engine::Ref m_MainCameraObj;
  ScreenCameraInfo m_CameraInfo;
  engine::Sequence m_MySequence;
  bool m_OnMove = false;

  void MoveEndKyotsuProc();
  // Stops a running camera move where it is; its move end does not run.
  void StopCameraMove();

 private:
  engine::Co MoveCamera();
  void PlaceCameraNow();
  void SendShikakeMessage();
};

}  // namespace game
