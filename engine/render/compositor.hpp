#pragma once
// Software compositor: draws the UI into an RGB frame of the device screen size (black where
// nothing is drawn), in the UI's draw order. Images are filled rectangles of their colour, or
// their picture tinted by it; raw images show their picture; texts use the built-in bitmap
// font. A graphic sharing its object with a renderer is tinted by the renderer's "_Color" too
// (room parts drawn as pictures). Alpha blends over what lies below.
//
// Capture: a rectangle of the frame (origin bottom left) read at the end of the frame, after
// everything else of that frame step has run.
#include <functional>
#include <vector>

#include "engine/render/picture.hpp"
#include "engine/scene/ref.hpp"

namespace engine {

class Behaviour;
class Engine;
class Registry;
struct UiItem;

class Compositor {
 public:
  using CaptureCallback = std::function<void(PicturePtr)>;

  explicit Compositor(Engine& engine);
  Compositor(const Compositor&) = delete;
  Compositor& operator=(const Compositor&) = delete;
  ~Compositor();

  // The current frame, drawn now.
  Picture Render();
  // Delivers the RGB picture of `rect` at the end of this frame step (the next one when asked
  // during the capture itself). Pixels outside the screen are black. With an owner the callback
  // is dropped if the owner is destroyed first. The callback is an entry point.
  void RequestCapture(PixelRect rect, CaptureCallback done, Behaviour* owner = nullptr);
  std::size_t pendingCaptures() const { return requests_.size(); }

 private:
  struct Request {
    PixelRect rect;
    CaptureCallback done;
    bool owned = false;
    Ref owner;
  };
  void ServeCaptures();
  void Draw(Picture& frame, const UiItem& item) const;

  Engine& engine_;
  std::vector<Request> requests_;
};

}  // namespace engine
