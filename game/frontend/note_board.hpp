#pragma once
// The notebook board: four thumbnail slots and a large frame. An empty selected slot shows a
// see-through window onto the game view with the capture button; a filled one shows its picture
// with the delete button. While it is open the menu, the move buttons and the item bar are
// hidden and the move lock is set; the return button gives them back.
#include <array>

#include "engine/audio/audio.hpp"
#include "engine/render/picture.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/color.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"  // reads CRef settings
#include "engine/ui/graphic.hpp"
#include "game/frontend/screen_shot_controller.hpp"

namespace game {

class NoteBoard : public engine::Behaviour {
 public:
  static constexpr int kSlotCount = ScreenShotController::kSlotCount;
  static constexpr engine::Color32 CONST_SELECT_COLOR{108, 146, 255, 255};
  static constexpr engine::Color32 CONST_NOMAL_COLOR{255, 255, 255, 255};

  static void Describe(engine::TypeInfo<NoteBoard>& t);

  void Awake() override;
  void Start() override;

  void OnThumbnailButton1() { OnThumbnailButton(0); }
  void OnThumbnailButton2() { OnThumbnailButton(1); }
  void OnThumbnailButton3() { OnThumbnailButton(2); }
  void OnThumbnailButton4() { OnThumbnailButton(3); }
  void OnCaptureButton();
  void OnDeleteButton();
  void OnReturnButton();

  engine::CRef<ScreenShotController> screenShotController;
  engine::Ref m_PhotoFrameImageObj;
  engine::Ref m_PhotoFrameWakuImageObj;
  engine::Ref m_CaputureImageObj;
  engine::CRef<engine::RawImage> m_CaputureImage;
  engine::Ref CaptureButtonObj;
  engine::Ref m_ReturnButtonObj;
  engine::Ref m_DeleteButtonObj;
  std::array<engine::Ref, kSlotCount> m_ThumbnailImageObj;
  std::array<engine::CRef<engine::Image>, kSlotCount> m_ThumbnailImage;
  std::array<engine::Ref, kSlotCount> m_CameraImageObj;
  std::array<engine::CRef<engine::Image>, kSlotCount> m_ThumbnailFrameImage;
  engine::Ref m_FlashImageObj;
  engine::CRef<engine::SoundPlayer> m_MyAudioSource;
  int m_SelectThumbnailNo = 0;
  bool m_OnButton = false;

 private:
  void OnThumbnailButton(int slot);
  // The controller's pictures, which the board shares; null without a controller.
  ScreenShotController::Pictures* LoadScreenShotTexture() const;
  static bool Filled(int slot);
  void DispThumbnails();
  void SetFrameColors();
  void DispFrame();
  void DispCaptureFrame();
  void DispPhotoFrame(const engine::PicturePtr& picture);
  void ShowThumbnail(int slot, const engine::PicturePtr& picture);
  void Captured(int slot, const engine::PicturePtr& picture);
};

}  // namespace game
