#pragma once
// The screenshot notebook's keeper (on the object tagged `ScreenShotController`): four slots of
// pictures of a band of the game view, kept as PNG files "ss1.png" .. "ss4.png" in the app's data
// folder and found again at each start. It reads the band from the screen, saves and deletes the
// files, writes the slot states under "ThumbnailInfo" and opens the notebook board in the
// variant of the screen's aspect class.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/render/picture.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/settings.hpp"

namespace game {

class ScreenShotController : public engine::Behaviour {
 public:
  static constexpr int kSlotCount = 4;
  static constexpr int CONST_PIC_NASHI = 0;  // no picture
  static constexpr int CONST_PIC_ARI = 1;    // a picture
  static constexpr int CONST_ASPECT_916 = 0;
  static constexpr int CONST_ASPECT_34 = 1;   // 3:4 or 41:59
  static constexpr int CONST_ASPECT_919 = 2;  // 1:2 or 9:19
  static constexpr int CONST_ASPECT_23 = 3;
  static constexpr std::string_view CONST_KEY_THUMPNAIL_INFO = "ThumbnailInfo";

  using Pictures = std::array<engine::PicturePtr, kSlotCount>;
  // With the picture, or null when the capture could not be kept.
  using CaptureCallback = std::function<void(engine::PicturePtr)>;

  // The capture band of a screen in pixels: its height and its lower edge from the bottom.
  struct Band {
    int aspectSizeFlag = CONST_ASPECT_916;
    float height = 0;
    float rectY = 0;
  };
  static Band CaptureBand(int screenWidth, int screenHeight);

  static void Describe(engine::TypeInfo<ScreenShotController>& t);

  void Start() override;

  void OnScreenShotButton();
  void AllDeleteFile();
  void DeleteFile(int slot, const std::function<void()>& callback);
  // Reads the band at the end of this frame into the slot's file, then calls back.
  void CaptureScreenShot(int slot, CaptureCallback callback);
  const engine::PicturePtr& GetCaptureScreenShot() const { return m_CaptureScreenShotTexture; }
  Pictures& GetLoadScreenShot() { return m_ScreenShotTexture; }

  // The rectangle the next capture reads: the band, held inside the screen. A band reaching
  // above the top is moved down to end one pixel below it, and stays there.
  engine::PixelRect CaptureRect();

  // Slot states, shared by the whole program.
  static std::array<int, kSlotCount> m_ThumbnailInfo;

  engine::TemplateRef m_NoteBoardPrefab;
  engine::TemplateRef m_NoteBoard34Prefab;
  engine::TemplateRef m_NoteBoard919Prefab;
  engine::TemplateRef m_NoteBoard23Prefab;
  engine::Ref m_NoteBoardObj;
  int m_AspectSizeFlag = CONST_ASPECT_916;
  float m_Height = 0;
  float m_RectY = 0;
  std::array<std::string, kSlotCount> m_FileName{"ss1.png", "ss2.png", "ss3.png", "ss4.png"};
  Pictures m_ScreenShotTexture;
  engine::PicturePtr m_CaptureScreenShotTexture;

 private:
  static bool IsSlot(int slot) { return slot >= 0 && slot < kSlotCount; }
  bool CheckedSlot(int slot, const char* operation) const;
  void SaveThumbnailInfo();
  // The path of a slot's file as the log shows it.
  std::string PathText(int slot) const;
  void LoadSlot(int slot);
  void KeepCapture(int slot, const engine::PicturePtr& picture, const CaptureCallback& callback);
};

}  // namespace game
