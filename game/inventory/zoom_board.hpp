#pragma once
// What the close-up boards share: hiding the menu row while open, the close button (guarded,
// a tap sound, a punch of its picture, then the board's close steps and its own destruction),
// and the steps on the item states, the bar and the close-up camera group that several of them
// take.
#include <glm/glm.hpp>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "game/core/records.hpp"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace game {

class ZoomBoard : public engine::Behaviour {
 public:
  static constexpr float kClosePunch = 0.5f;
  static constexpr float kClosePunchSeconds = 0.2f;

  static void Describe(engine::TypeInfo<ZoomBoard>& t) { t.Message("OnCloseButton", &ZoomBoard::OnCloseButton); }

  // The first time: "UnDispMenuButtonForZoomBoard", then the board's own first-enable steps.
  void OnEnable() override;
  // Ignored while busy. Without a close picture the board closes at once, unpunched (logged).
  void OnCloseButton();

  engine::Ref m_CloseImageObj;
  bool m_OnButton = false;

 protected:
  virtual void FirstEnabled() {}
  // Run when the close punch completes, before the board destroys itself.
  virtual void CloseSteps() = 0;

  // The first item (lowest number) in ZOOM_ITEM back to GET_ITEM, then every cell's frame off
  // ("UnDispFrameImageFromZoomBoard", which also ends a selection).
  void ReleaseZoomedItem();
  // "DispMenuButtonForZoomBoard" to the UI hub.
  void ShowMenu();
  // Finds the children "CloseButton" and "CloseButton/Image" and shows the close-up camera group
  // (boards that show a model).
  void FindPartsAndShowItemCamera(engine::Ref& closeButton, engine::Ref& cameraGroup, const char* who);
  // The close of a board that shows a model: the zoomed item back, the menu, the model gone and
  // the camera group hidden.
  void CloseWithItemCamera(engine::Object* cameraGroup);
  // Closing a board on the cave's lookout (screen 748) once the item 43 has left the room goes on
  // to screen 749.
  void MoveOnFromScreen748();
  // Sets the flag for the life of a tap; it clears on leaving the handler unless kept.
  class Busy {
   public:
    explicit Busy(bool& flag) : flag_(flag) { flag_ = true; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    ~Busy() {
      if (!keep_) flag_ = false;
    }
    void Keep() { keep_ = true; }

   private:
    bool& flag_;
    bool keep_ = false;
  };

 private:
  void Close();
  bool enabledOnce_ = false;
};

// The close-up camera group "ItemCameraGrp" below the object tagged `RoomController`, or null
// (logged).
engine::Object* FindItemCameraGroup(engine::World& world, const char* who);
// Its "itemObj", the parent of the models.
engine::Object* ItemModelParent(engine::Object* cameraGroup);
// Destroys every child of `o` (at the end of the frame).
void DestroyChildren(engine::World& world, engine::Object* o);
// The model the item controller put under `parent` since it had `childrenBefore` children, or
// null when it made none.
engine::Object* NewModel(engine::Object* parent, std::size_t childrenBefore);
// Local position, Euler angles and uniform scale.
void Pose(engine::Object* o, const glm::vec3& position, const glm::vec3& euler, float scale);
// A held item becomes another: the old one DELETE_ITEM, the new one ZOOM_ITEM (saved); the
// first bar slot holding the old one, if any, takes the new one (saved) and the cells are told
// ("ChangeItemImage").
void ChangeHeldItem(engine::World& world, const ChangeItemInfo& info);

}  // namespace game
