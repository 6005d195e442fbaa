#pragma once
// 2D UI: canvases, rect transforms, images, texts, buttons, sliders, scroll views and taps.
//
// Rects follow their anchors, layout groups and scroll bounds at the end of every frame and
// before every hit test, tap and render; each time only the canvases in which something changed
// are laid out again (placement, activity, parents, components, texts, pictures, the canvas's own
// size on the screen), and their hidden parts are left until they are shown.
//
// Draw order, which is also the order taps see from the top: canvases by sorting order (then
// scene order), and inside a canvas the hierarchy in pre-order, so later siblings and deeper
// children lie on top. A tap at a screen point (pixels, origin bottom left) lands on the
// top-most image of an active object whose image is enabled and takes taps; the nearest button
// on that object or above it fires if it is interactable, otherwise the tap is swallowed. One
// touch at a time.
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/picture.hpp"
#include "engine/scene/ref.hpp"
#include "engine/ui/geometry.hpp"

namespace engine {

class Canvas;
class Content;
class Engine;
class Graphic;
class Object;
class Registry;

// One graphic to draw, with where it lies on the screen.
struct UiItem {
  Object* object = nullptr;
  Graphic* graphic = nullptr;
  ScreenMap toScreen;              // its rect space onto screen pixels
  UiRect rect;                     // in its rect space
  std::optional<ScreenRect> clip;  // a scroll view's viewport around it
  float scale = 1.0f;              // screen pixels per canvas unit
};

struct TapResult {
  Ref target;          // the image the tap landed on; null when it landed on nothing
  Ref handler;         // the button or slider that took it; null when the tap was swallowed
  bool fired = false;  // a button's click handlers ran
  std::string error;   // why nothing was tapped (no such object, not on a canvas, a touch is down)
};

struct Tappable {
  Ref object;        // the image that takes the tap
  std::string path;  // from its scene root
  ScreenRect rect;   // its bounding box on the screen
  Ref handler;       // the interactable button or slider that a tap on it reaches
  Ref coveredBy;     // the image that a tap at its centre lands on instead, if any
};

// "Root/Child/Grandchild".
std::string ObjectPath(const Object& o);

class UiService {
 public:
  // Pointer movement beyond this (pixels) turns a press on a scroll view into a drag.
  static constexpr float kDragThreshold = 10.0f;

  explicit UiService(Engine& engine);
  UiService(const UiService&) = delete;
  UiService& operator=(const UiService&) = delete;
  ~UiService();

  // Brings every rect of the shown canvases that changed since the last layout in line with its
  // anchors, layout groups and scroll bounds; also runs at the end of every frame.
  void Layout();
  // A canvas tells the service about itself when it wakes.
  void TrackCanvas(Canvas& canvas);
  // What is drawn, bottom first (lays out first).
  std::vector<UiItem> Collect();
  // The image a tap at `screen` would land on, or null.
  Object* HitTest(glm::vec2 screen);
  // The object's rect space onto the screen; nothing when no canvas encloses it.
  std::optional<ScreenMap> ScreenMapOf(const Object& o);
  // Bounding box of the object's rect on the screen.
  std::optional<ScreenRect> ScreenRectOf(const Object& o);

  TapResult Tap(float x, float y);
  // Taps the centre of the object's rect (through the same hit test).
  TapResult TapObject(std::string_view path);
  TapResult TapObject(const Object& o);
  // A touch in steps: press (false when a touch is already down), moves, release.
  bool Press(float x, float y);
  void MoveTo(float x, float y);
  TapResult Release(float x, float y);
  bool pressed() const { return press_.has_value(); }
  // Every image a tap would reach an interactable button or slider through, bottom first.
  std::vector<Tappable> Tappables();

  // A content picture by resource name ("UI/button" is <content>/UI/button.png), decoded once.
  PicturePtr LoadPicture(std::string_view name, std::string* error = nullptr);
  // The UI service whose engine owns `content` (for content readers), or null.
  static UiService* ForContent(const Content* content);

 private:
  struct PressState {
    glm::vec2 start{0.0f};
    glm::vec2 last{0.0f};
    Ref target;
    Ref button;
    Ref drag;  // slider or scroll view
    bool buttonLive = false;
    bool dragging = false;
  };
  Object* HitIn(const std::vector<UiItem>& items, glm::vec2 screen) const;
  void DragTo(glm::vec2 p);
  static void ClearMarks(Object& o);
  void LayoutDirty(Object& o);
  void LayoutCanvas(Canvas& canvas);
  void LayoutTree(Object& o, const UiRect& parent);

  Engine& engine_;
  std::vector<CRef<Canvas>> canvases_;
  std::vector<Object*> dirtyRoots_;  // scratch of Layout
  std::optional<PressState> press_;
  std::map<std::string, PicturePtr, std::less<>> pictures_;
};

// Lists the component types of this service with the registry.
void RegisterUiTypes(Registry& registry);
}  // namespace engine
