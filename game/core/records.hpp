#pragma once
// Small value records that travel with messages or come from the camera table.
#include <string>
#include <utility>

#include <glm/vec3.hpp>

namespace game {

// A screen's neighbours and back rules, handed to the screen switcher on entry ("SetMoveButton").
struct MoveButtonInfo {
  int leftNo = 0;    // 0: no button
  int rightNo = 0;
  int backNo = 0;
  int upNo = 0;
  bool onEventBack = false;  // back goes to eventBackNo once eventNo is set
  int eventNo = 0;
  int eventBackNo = 0;
  bool onBeforeBack = false;       // back returns to the screen this one was entered from
  bool onBackSendMessage = false;  // back first sends backSendMessage to backSendTag
  std::string backSendTag;
  std::string backSendMessage;
  bool onBackScene = false;  // carried, read by nobody

  MoveButtonInfo() = default;
  MoveButtonInfo(int left, int right, int back, int up, bool eventBack, int event, int eventBack_,
                 bool beforeBack, bool backSend, std::string sendTag, std::string sendMessage,
                 bool backScene)
      : leftNo(left), rightNo(right), backNo(back), upNo(up), onEventBack(eventBack),
        eventNo(event), eventBackNo(eventBack_), onBeforeBack(beforeBack),
        onBackSendMessage(backSend), backSendTag(std::move(sendTag)),
        backSendMessage(std::move(sendMessage)), onBackScene(backScene) {}
};

// One camera-table row as a camera placement uses it; all zero when no row matched.
struct ScreenCameraInfo {
  glm::vec3 cameraPos{0.0f};
  glm::vec3 cameraRotate{0.0f};  // Euler degrees
  float cameraFOV = 0;
  float camera919FOV = 0;
  float camera12FOV = 0;
  float nearClipPlane = 0;
};

// Why a close-up board opens and for which item ("DispZoomItemBoard", "DispItem").
struct ZoomItemInfo {
  int itemNo = 0;
  int zoomType = 0;  // Const::ZoomItemType

  ZoomItemInfo() = default;
  ZoomItemInfo(int item, int type) : itemNo(item), zoomType(type) {}
};

// An item picture swap for the bar cells ("ChangeItemImage").
struct ChangeItemInfo {
  int beforeItemNo = 0;
  int afterItemNo = 0;

  ChangeItemInfo() = default;
  ChangeItemInfo(int before, int after) : beforeItemNo(before), afterItemNo(after) {}
};

}  // namespace game
