/*
 * Finds screen, item pose and item size rows in content tables and applies a camera row to a
 * camera. Each lookup asks the content loader for its table and returns a copy of the values, so
 * callers hold no pointer into it. A camera row leaves FindScreenPos, or ScreenPos with its
 * all-zero fallback, as a ScreenCameraInfo that PlaceCamera can apply. Screens and item poses are
 * matched by a number stored in the row, item sizes by the row's position.
 */
#include "game/navigation/set_camera_pos.hpp"

#include "engine/render/render.hpp"
#include "engine/scene/content.hpp"
#include "engine/scene/object.hpp"
#include "game/core/application_controller.hpp"

namespace game {

void Entity_CameraPos::Describe(engine::Fields<Entity_CameraPos>& f) {
  f("screen", &Entity_CameraPos::screen)("posx", &Entity_CameraPos::posx)("posy", &Entity_CameraPos::posy);
  f("posz", &Entity_CameraPos::posz)("rotatex", &Entity_CameraPos::rotatex)("rotatey", &Entity_CameraPos::rotatey);
  f("rotatez", &Entity_CameraPos::rotatez)("fov", &Entity_CameraPos::fov)("fov919", &Entity_CameraPos::fov919);
  f("fov12", &Entity_CameraPos::fov12)("NearClipPlane", &Entity_CameraPos::NearClipPlane);
}

void Entity_ItemPos::Describe(engine::Fields<Entity_ItemPos>& f) {
  f("itemno", &Entity_ItemPos::itemno)("x", &Entity_ItemPos::x)("y", &Entity_ItemPos::y)("z", &Entity_ItemPos::z);
  f("rx", &Entity_ItemPos::rx)("ry", &Entity_ItemPos::ry)("rz", &Entity_ItemPos::rz);
  f("sx", &Entity_ItemPos::sx)("sy", &Entity_ItemPos::sy)("sz", &Entity_ItemPos::sz);
}

void Entity_ItemSize::Describe(engine::Fields<Entity_ItemSize>& f) {
  f("sizex", &Entity_ItemSize::sizex)("sizey", &Entity_ItemSize::sizey);
  f("zoomsizex", &Entity_ItemSize::zoomsizex)("zoomsizey", &Entity_ItemSize::zoomsizey);
}

// The zero result looks like any other row to the caller, so code that must tell a missing screen
// apart has to call FindScreenPos.
ScreenCameraInfo SetCameraPos::ScreenPos(int screenNo) const {
  if (auto info = FindScreenPos(screenNo)) return *info;
  // A table that cannot be read was logged when it was read.
  if (content_.Table<Entity_CameraPos>("Data/RoomCameraPos")) {
    content_.log().Warning("camera table: no row for screen " + std::to_string(screenNo));
  }
  return {};
}

std::optional<ScreenCameraInfo> SetCameraPos::FindScreenPos(int screenNo) const {
  const auto* table = content_.Table<Entity_CameraPos>("Data/RoomCameraPos");
  if (!table) return std::nullopt;
  // The scan stops at the first match: of two rows for screen 12, the later one is never used.
  for (const auto& row : table->rows) {
    if (row.screen != screenNo) continue;
    ScreenCameraInfo info;
    info.cameraPos = {row.posx, row.posy, row.posz};
    info.cameraRotate = {row.rotatex, row.rotatey, row.rotatez};
    info.cameraFOV = row.fov;
    info.camera919FOV = row.fov919;
    info.camera12FOV = row.fov12;
    info.nearClipPlane = row.NearClipPlane;
    return info;
  }
  return std::nullopt;
}

std::optional<Entity_ItemPos> ItemPos(engine::Content& content, int itemNo) {
  const auto* table = content.Table<Entity_ItemPos>("Data/RoomItemPos");
  if (!table) return std::nullopt;
  for (const auto& row : table->rows) {
    if (row.itemno == itemNo) return row;
  }
  return std::nullopt;
}

std::optional<Entity_ItemSize> ItemSize(engine::Content& content, int itemNo) {
  // Keyed by position: a skipped row leaves its item without a size, not the later items shifted.
  const auto* table = content.Table<Entity_ItemSize>("Data/RoomItemSize");
  // The sign test must come before the cast, since -1 as std::size_t would become a huge index.
  const Entity_ItemSize* row = table && itemNo >= 0 ? table->AtPosition(static_cast<std::size_t>(itemNo)) : nullptr;
  // A missing table, a negative number and a missing row all end here with the same error, whereas
  // ItemPos returns nothing silently.
  if (row == nullptr) {
    content.log().Error("item size table: no row " + std::to_string(itemNo));
    return std::nullopt;
  }
  return *row;
}

// The order decides when both flags are set: onAspect12 wins over onAspect919.
float FieldOfViewForAspect(const ScreenCameraInfo& info) {
  if (ApplicationController::onAspect12) return info.camera12FOV;
  if (ApplicationController::onAspect919) return info.camera919FOV;
  return info.cameraFOV;
}

void PlaceCamera(engine::Camera& camera, const ScreenCameraInfo& info) {
  auto& t = camera.gameObject().transform();
  t.SetLocalPosition(info.cameraPos);
  t.SetLocalEulerAngles(info.cameraRotate);
  camera.SetNearClipPlane(info.nearClipPlane);
  // The aspect flags are read at this moment only; if they change later, the camera keeps this
  // field of view until it is set again.
  camera.SetFieldOfView(FieldOfViewForAspect(info));
}

}  // namespace game
