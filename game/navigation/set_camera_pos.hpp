#pragma once
// The camera table "Data/RoomCameraPos" and the two item tables, read by name from content.
#include <optional>
#include <vector>

#include "engine/scene/settings.hpp"
#include "game/core/records.hpp"

namespace engine {
class Camera;
class Content;
}

namespace game {

struct Entity_CameraPos {
  int screen = 0;
  float posx = 0, posy = 0, posz = 0;
  float rotatex = 0, rotatey = 0, rotatez = 0;
  float fov = 0, fov919 = 0, fov12 = 0;
  float NearClipPlane = 0;
  static void Describe(engine::Fields<Entity_CameraPos>& f);
};

struct Entity_ItemPos {
  int itemno = 0;
  float x = 0, y = 0, z = 0;
  float rx = 0, ry = 0, rz = 0;
  float sx = 0, sy = 0, sz = 0;
  static void Describe(engine::Fields<Entity_ItemPos>& f);
};

struct Entity_ItemSize {
  int sizex = 0, sizey = 0, zoomsizex = 0, zoomsizey = 0;
  static void Describe(engine::Fields<Entity_ItemSize>& f);
};

class SetCameraPos {
 public:
  explicit SetCameraPos(engine::Content& content) : content_(content) {}

  // The first row of the camera table for the screen (or camera row); every field 0 when none
  // matches. The table is read once per run and kept by the content loader.
  ScreenCameraInfo ScreenPos(int screenNo) const;
  // The same, or nothing (and no warning) when the table has no row for the screen.
  std::optional<ScreenCameraInfo> FindScreenPos(int screenNo) const;

 private:
  engine::Content& content_;
};

// The first row of the item pose table for the item, if any.
std::optional<Entity_ItemPos> ItemPos(engine::Content& content, int itemNo);
// The row at index `itemNo` of the item size table, if there is one.
std::optional<Entity_ItemSize> ItemSize(engine::Content& content, int itemNo);

// The field of view of a camera row for the running aspect class.
float FieldOfViewForAspect(const ScreenCameraInfo& info);
// Places a camera at once: local position, local rotation, near clip, field of view by aspect.
void PlaceCamera(engine::Camera& camera, const ScreenCameraInfo& info);

}  // namespace game
