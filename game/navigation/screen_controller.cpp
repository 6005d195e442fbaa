/*
 * Runs one screen from its entry to its removal, steered mostly by the settings registered in
 * Describe. EntryProc locks movement, sets up the menu, saves events, passes the neighbours to
 * PanelWall and brings the main camera to the screen's placement, at once or by a tween. Both ways
 * lead to MoveEndKyotsuProc, which may release the lock, go on to another screen, or show the move
 * buttons and send the arrival messages. The screen numbers in App must be set before entry, as
 * they choose the placement and whether the camera animates.
 */
#include "game/navigation/screen_controller.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/render/render.hpp"
#include "game/core/application_controller.hpp"
#include "game/navigation/set_camera_pos.hpp"

namespace game {

namespace {
using App = ApplicationController;
}

// The strings are independent of the member names, so renaming a member does not rename its
// setting. Working state such as m_OnMove and m_CameraInfo is not registered.
void ScreenController::Describe(engine::TypeInfo<ScreenController>& t) {
  t.Setting("m_LeftScreenNo", &ScreenController::m_LeftScreenNo);
  t.Setting("m_RightScreenNo", &ScreenController::m_RightScreenNo);
  t.Setting("m_UpScreenNo", &ScreenController::m_UpScreenNo);
  t.Setting("m_BackScreenNo", &ScreenController::m_BackScreenNo);
  t.Setting("m_OnSaveEvent", &ScreenController::m_OnSaveEvent);
  t.Setting("m_SaveEventNo", &ScreenController::m_SaveEventNo);
  t.Setting("m_OnSaveEvent2", &ScreenController::m_OnSaveEvent2);
  t.Setting("m_SaveEventNo2", &ScreenController::m_SaveEventNo2);
  t.Setting("m_OnBeforeBack", &ScreenController::m_OnBeforeBack);
  t.Setting("m_OnEventBack", &ScreenController::m_OnEventBack);
  t.Setting("m_EventNo", &ScreenController::m_EventNo);
  t.Setting("m_EventBackScreenNo", &ScreenController::m_EventBackScreenNo);
  t.Setting("m_OnMoveCamera", &ScreenController::m_OnMoveCamera);
  t.Setting("m_MoveCameraTime", &ScreenController::m_MoveCameraTime);
  t.Setting("m_MoveCameraDelay", &ScreenController::m_MoveCameraDelay);
  t.Setting("m_OnCinema", &ScreenController::m_OnCinema);
  t.Setting("m_IgnoreMoveCameraScreen", &ScreenController::m_IgnoreMoveCameraScreen);
  t.Setting("m_OnMoveEndChangeScreen", &ScreenController::m_OnMoveEndChangeScreen);
  t.Setting("m_OnMoveEndChangeScreenNo", &ScreenController::m_OnMoveEndChangeScreenNo);
  t.Setting("m_OnMoveEndChangeDelay", &ScreenController::m_OnMoveEndChangeDelay);
  t.Setting("m_OnBackSendMessage", &ScreenController::m_OnBackSendMessage);
  t.Setting("m_BackSendTag", &ScreenController::m_BackSendTag);
  t.Setting("m_BackSendMessage", &ScreenController::m_BackSendMessage);
  t.Setting("m_OnMoveStartSendMessageObj", &ScreenController::m_OnMoveStartSendMessageObj);
  t.Setting("m_OnMoveStartSendTag", &ScreenController::m_OnMoveStartSendTag);
  t.Setting("m_OnMoveStartSendMessage", &ScreenController::m_OnMoveStartSendMessage);
  t.Setting("m_OnMoveEndSendMessageObj", &ScreenController::m_OnMoveEndSendMessageObj);
  t.Setting("m_OnMoveEndSendRC", &ScreenController::m_OnMoveEndSendRC);
  t.Setting("m_OnMoveEndSendTag", &ScreenController::m_OnMoveEndSendTag);
  t.Setting("m_OnMoveEndSendMessage", &ScreenController::m_OnMoveEndSendMessage);
  t.Setting("m_OnMoveEndSendDelay", &ScreenController::m_OnMoveEndSendDelay);
  t.Setting("m_OnMoveEndSendMessageObj2", &ScreenController::m_OnMoveEndSendMessageObj2);
  t.Setting("m_OnMoveEndSendTag2", &ScreenController::m_OnMoveEndSendTag2);
  t.Setting("m_OnMoveEndSendMessage2", &ScreenController::m_OnMoveEndSendMessage2);
  t.Setting("m_OnMoveEndSendMessageObj3", &ScreenController::m_OnMoveEndSendMessageObj3);
  t.Setting("m_OnMoveEndSendTag3", &ScreenController::m_OnMoveEndSendTag3);
  t.Setting("m_OnMoveEndSendMessage3", &ScreenController::m_OnMoveEndSendMessage3);
  t.Setting("m_OnShikakeObjSendMessage", &ScreenController::m_OnShikakeObjSendMessage);
  t.Setting("m_ShikakeObjName", &ScreenController::m_ShikakeObjName);
  t.Setting("m_ShikakeObjSendMessage", &ScreenController::m_ShikakeObjSendMessage);
  t.Setting("m_OnShikakeObjSendMessageDelay", &ScreenController::m_OnShikakeObjSendMessageDelay);
  t.Setting("m_OnDestroySendMessageObj", &ScreenController::m_OnDestroySendMessageObj);
  t.Setting("m_OnDestroySendTag", &ScreenController::m_OnDestroySendTag);
  t.Setting("m_OnDestroySendMessage", &ScreenController::m_OnDestroySendMessage);
  t.Setting("m_OnSwitchScreen", &ScreenController::m_OnSwitchScreen);
  t.Setting("m_OnSwitchEventNo", &ScreenController::m_OnSwitchEventNo);
  t.Setting("m_OnSwitchScreenNo", &ScreenController::m_OnSwitchScreenNo);
  t.Setting("m_OnSwitchScreenBeforeEvent", &ScreenController::m_OnSwitchScreenBeforeEvent);
  t.Setting("m_OnSwitchBeforeEventNo", &ScreenController::m_OnSwitchBeforeEventNo);
  t.Setting("m_OnSwitchBeforeEventScreenNo", &ScreenController::m_OnSwitchBeforeEventScreenNo);
  t.Setting("m_OnUnLockMoveScreen", &ScreenController::m_OnUnLockMoveScreen);
  t.Setting("m_OnUnDispHintButton", &ScreenController::m_OnUnDispHintButton);
  t.Setting("m_OnBackSceneButton", &ScreenController::m_OnBackSceneButton);
}

void ScreenController::Awake() {
  if (engine::Camera* camera = engine().render().mainCamera()) m_MainCameraObj = &camera->gameObject();
  // This flag overrides any configured tag, for the first move-end message only; the second and
  // third keep their own tags.
  if (m_OnMoveEndSendRC) m_OnMoveEndSendTag = "RoomController";
}

void ScreenController::EntryProc() {
  // Comes first because it also takes App::onMoveLock, so the move buttons cannot start another
  // move while this screen is being set up.
  SendToTag("PanelWall", "UnDispMoveButton");
  SendToTag("UIController", m_OnUnDispHintButton ? "UnDispHintButton" : "DispHintButton");
  SendToTag("UIController", m_OnCinema ? "StartCinema" : "DispMenu");
  if (m_OnMoveStartSendMessageObj) TrySendToTag(m_OnMoveStartSendTag, m_OnMoveStartSendMessage);
  MoveStartProc();
  // Events are saved before the move ends, because the switch conditions in MoveEndKyotsuProc read
  // events.
  if (m_OnSaveEvent) App::SaveEventInfoProc(m_SaveEventNo);
  if (m_OnSaveEvent2) App::SaveEventInfoProc(m_SaveEventNo2);
  // Must precede the end of the move: DispMoveButton shows buttons from these numbers, and
  // PanelWall records the back origin from App's current and previous screen, which a switch at
  // the move end would already have changed.
  SendToTag("PanelWall", "SetMoveButton",
            MoveButtonInfo(m_LeftScreenNo, m_RightScreenNo, m_BackScreenNo, m_UpScreenNo, m_OnEventBack, m_EventNo,
                           m_EventBackScreenNo, m_OnBeforeBack, m_OnBackSendMessage, m_BackSendTag,
                           m_BackSendMessage, m_OnBackSceneButton));
  SetCameraPos();
  m_OnMove = false;
  const auto& ignore = m_IgnoreMoveCameraScreen;
  // Arriving from a listed screen skips the animation. With a list of {100}, entry from 100 places
  // the camera at once, while entry from 110 tweens it.
  if (m_OnMoveCamera && std::find(ignore.begin(), ignore.end(), App::beforeScreenNo) == ignore.end()) {
    StartCoroutine(MoveCamera());
  } else {
    PlaceCameraNow();
    MoveEndKyotsuProc();
  }
}

void ScreenController::SetCameraPos() {
  // The game:: prefix is needed because inside this method the plain name means the member
  // function, not the type.
  m_CameraInfo = game::SetCameraPos(engine().content()).ScreenPos(App::nowScreenNo);
}

// Without a camera this only logs and returns, so EntryProc still reaches the move-end steps.
void ScreenController::PlaceCameraNow() {
  engine::Camera* camera = m_MainCameraObj ? m_MainCameraObj->GetComponent<engine::Camera>() : nullptr;
  if (camera == nullptr) {
    engine().log().Error("ScreenController: no main camera to place");
    return;
  }
  PlaceCamera(*camera, m_CameraInfo);
}

engine::Co ScreenController::MoveCamera() {
  App::onMoveLock = true;
  // m_OnMove is still false during this delay; it marks a running tween, not the whole coroutine.
  co_await engine::Wait(m_MoveCameraDelay);
  engine::Camera* camera = m_MainCameraObj ? m_MainCameraObj->GetComponent<engine::Camera>() : nullptr;
  if (camera == nullptr) {
    engine().log().Error("ScreenController: no main camera to move");
    co_return;
  }
  // The near plane is set in one step, while position, rotation and field of view change over
  // m_MoveCameraTime.
  camera->SetNearClipPlane(m_CameraInfo.nearClipPlane);
  const float fov = FieldOfViewForAspect(m_CameraInfo);
  m_OnMove = true;
  auto& tweens = engine().tweens();
  engine::Object* target = m_MainCameraObj.get();
  // The sequence is kept in a member so that StopCameraMove can kill it. Rotation and field of
  // view are joined to the position tween, so the three run side by side for the same time, and
  // the position tween alone reports completion.
  m_MySequence = tweens.NewSequence(this);
  m_MySequence.Append(tweens.Move(target, this, m_CameraInfo.cameraPos, m_MoveCameraTime)
                          .SetEase(engine::Ease::Linear)
                          .OnComplete([this] {
                            // Cleared before the move-end steps, since they can switch screens at
                            // once. PanelWall::ClearScreen then calls StopCameraMove on this
                            // screen, which would otherwise kill the sequence from inside its own
                            // completion callback.
                            m_OnMove = false;
                            MoveEndKyotsuProc();
                          }));
  m_MySequence.Join(tweens.RotateTo(target, this, m_CameraInfo.cameraRotate, m_MoveCameraTime)
                        .SetEase(engine::Ease::Linear));
  m_MySequence.Join(camera->FieldOfViewTo(this, fov, m_MoveCameraTime));
}

// The shared end of both camera paths. The order matters: the lock is dealt with first, then the
// event switches may leave for another screen, and only a screen that stays shows its buttons and
// sends its arrival messages.
void ScreenController::MoveEndKyotsuProc() {
  if (m_OnMoveEndChangeScreen) {
    // With a delay, the rest of this method runs first and the screen stays up until the change.
    if (m_OnMoveEndChangeDelay != 0) {
      After(m_OnMoveEndChangeDelay, [this] { SendToTag("PanelWall", "OnScreenButton", m_OnMoveEndChangeScreenNo); });
    } else {
      SendToTag("PanelWall", "OnScreenButton", m_OnMoveEndChangeScreenNo);
    }
  }
  // A screen with no neighbours and neither flag keeps the lock, so the move buttons stay dead
  // until something else releases it. If a switch below follows, the next screen's EntryProc takes
  // the lock again.
  if (m_LeftScreenNo != 0 || m_RightScreenNo != 0 || m_BackScreenNo != 0 || m_UpScreenNo != 0 ||
      m_OnBackSceneButton || m_OnUnLockMoveScreen) {
    App::onMoveLock = false;
  }
  // Switches once all listed events are set: with {30, 49}, event 30 alone is not enough. An empty
  // list also passes, which makes the switch unconditional.
  if (m_OnSwitchScreen &&
      std::all_of(m_OnSwitchEventNo.begin(), m_OnSwitchEventNo.end(), [](int e) { return App::GetEventInfo(e); })) {
    SendToTag("PanelWall", "OnScreenButton", m_OnSwitchScreenNo);
    return;
  }
  // The reverse condition: it switches while none of the listed events is set, so with {30} it
  // stops once 30 is set. Here too an empty list passes.
  if (m_OnSwitchScreenBeforeEvent &&
      std::none_of(m_OnSwitchBeforeEventNo.begin(), m_OnSwitchBeforeEventNo.end(),
                   [](int e) { return App::GetEventInfo(e); })) {
    SendToTag("PanelWall", "OnScreenButton", m_OnSwitchBeforeEventScreenNo);
    return;
  }
  SendToTag("PanelWall", "DispMoveButton");
  if (m_OnMoveEndSendMessageObj) {
    if (m_OnMoveEndSendDelay != 0) {
      After(m_OnMoveEndSendDelay, [this] { TrySendToTag(m_OnMoveEndSendTag, m_OnMoveEndSendMessage); });
    } else {
      TrySendToTag(m_OnMoveEndSendTag, m_OnMoveEndSendMessage);
    }
  }
  // These two have no delay, so they go out ahead of the first message when that one is delayed.
  if (m_OnMoveEndSendMessageObj2) TrySendToTag(m_OnMoveEndSendTag2, m_OnMoveEndSendMessage2);
  if (m_OnMoveEndSendMessageObj3) TrySendToTag(m_OnMoveEndSendTag3, m_OnMoveEndSendMessage3);
  // Goes through After even for a zero delay, unlike the first move-end message, which is sent
  // directly in that case.
  if (m_OnShikakeObjSendMessage) After(m_OnShikakeObjSendMessageDelay, [this] { SendShikakeMessage(); });
  MoveEndProc();
}

// The target is looked up when the message is due, by its path under the object tagged
// RoomController. If the room or the object is absent by then, a warning is logged and the message
// is dropped.
void ScreenController::SendShikakeMessage() {
  engine::Object* room = world().FindWithTag("RoomController");
  engine::Object* gimmick = room ? room->Find("ShikakeObj/" + m_ShikakeObjName) : nullptr;
  if (gimmick == nullptr) {
    engine().log().Warning("ScreenController: no gimmick 'ShikakeObj/" + m_ShikakeObjName + "'; '" +
                           m_ShikakeObjSendMessage + "' dropped");
    return;
  }
  Send(gimmick, m_ShikakeObjSendMessage);
}

// Tells this screen's direct children tagged UnitShikake that the camera has arrived. Deeper
// descendants are not visited, and the receiver is optional, so a tagged child need not handle
// MoveEnd.
void ScreenController::MoveEndProc() {
  const auto children = gameObject().Children();
  for (engine::Object* child : children) {
    if (child->CompareTag("UnitShikake")) Send(child, "MoveEnd", {}, engine::Receiver::Optional);
  }
}

// Can be called repeatedly: PanelWall::ClearScreen calls it ahead of removal and OnDestroy calls
// it again, where the cleared flag makes it return at once.
void ScreenController::StopCameraMove() {
  if (!m_OnMove) return;
  m_MySequence.Kill();
  m_OnMove = false;
}

void ScreenController::OnDestroy() {
  // Covers a screen removed by some way other than ClearScreen, so that its tween does not go on
  // moving the shared main camera.
  StopCameraMove();
  if (m_OnDestroySendMessageObj) TrySendToTag(m_OnDestroySendTag, m_OnDestroySendMessage);
}

}  // namespace game
