/*
 * Runs the notebook board on top of ScreenShotController, which owns the files, the slot states
 * and the shared picture array. Awake finds the parts of the board and Start selects a slot; after
 * that each tap ends in DispCaptureFrame for an empty slot or DispPhotoFrame for a filled one. A
 * capture runs from OnCaptureButton through a short flash and the controller to Captured.
 * m_OnButton stays set over that whole path, so thumbnail, capture and delete taps are ignored
 * until Captured clears it.
 */
#include "game/frontend/note_board.hpp"

#include <string>

#include "engine/engine.hpp"
#include "game/core/application_controller.hpp"
#include "game/frontend/front_button.hpp"
#include "game/frontend/frontend_util.hpp"

namespace game {

namespace {

using frontend::Show;

// How long the flash stays up before the capture is asked for.
constexpr double kFlashSeconds = 0.1;

}  // namespace

void NoteBoard::Describe(engine::TypeInfo<NoteBoard>& t) {
  // The messages carry no slot number, so each button has its own handler: buttons 1 to 4 stand
  // for slots 0 to 3.
  t.Message("OnThumbnailButton1", &NoteBoard::OnThumbnailButton1);
  t.Message("OnThumbnailButton2", &NoteBoard::OnThumbnailButton2);
  t.Message("OnThumbnailButton3", &NoteBoard::OnThumbnailButton3);
  t.Message("OnThumbnailButton4", &NoteBoard::OnThumbnailButton4);
  t.Message("OnCaptureButton", &NoteBoard::OnCaptureButton);
  t.Message("OnDeleteButton", &NoteBoard::OnDeleteButton);
  t.Message("OnReturnButton", &NoteBoard::OnReturnButton);
}

void NoteBoard::Awake() {
  engine::Object* controller = world().FindWithTag("ScreenShotController");
  // A missing controller is logged but not fatal: the later uses test for null, and the board then
  // shows no pictures and keeps no captures.
  screenShotController = controller ? controller->GetComponent<ScreenShotController>() : nullptr;
  if (!screenShotController) engine().log().Error("NoteBoard: no ScreenShotController on an object tagged 'ScreenShotController'");
  engine::Object* board = &gameObject();
  frontend::FindChild(board, "PhotoFrameImage", m_PhotoFrameImageObj, "NoteBoard");
  frontend::FindChild(board, "PhotoFrameWakuImage", m_PhotoFrameWakuImageObj, "NoteBoard");
  frontend::FindChild(board, "CaptureImage", m_CaputureImageObj, "NoteBoard");
  m_CaputureImage = m_CaputureImageObj ? m_CaputureImageObj->GetComponent<engine::RawImage>() : nullptr;
  frontend::FindChild(board, "CaptureButton", CaptureButtonObj, "NoteBoard");
  frontend::FindChild(board, "ReturnButton", m_ReturnButtonObj, "NoteBoard");
  frontend::FindChild(board, "DeleteButton", m_DeleteButtonObj, "NoteBoard");
  for (std::size_t k = 0; k < kSlotCount; ++k) {
    // The names in the template count from 1, so k = 0 looks for "ThumbnailButton1/ThumbnailImage"
    // and its siblings.
    const std::string button = "ThumbnailButton" + std::to_string(k + 1) + "/";
    frontend::FindChild(board, (button + "ThumbnailImage").c_str(), m_ThumbnailImageObj[k], "NoteBoard");
    m_ThumbnailImage[k] = m_ThumbnailImageObj[k] ? m_ThumbnailImageObj[k]->GetComponent<engine::Image>() : nullptr;
    frontend::FindChild(board, (button + "CameraImage").c_str(), m_CameraImageObj[k], "NoteBoard");
    engine::Ref frame;
    frontend::FindChild(board, (button + "FrameImage").c_str(), frame, "NoteBoard");
    m_ThumbnailFrameImage[k] = frame ? frame->GetComponent<engine::Image>() : nullptr;
  }
  frontend::FindChild(board, "FlashImage", m_FlashImageObj, "NoteBoard");
  m_MyAudioSource = board->GetComponent<engine::SoundPlayer>();
  Show(m_FlashImageObj, false);
}

// DispThumbnails colours the frames for slot 0 first; DispFrame may then move the selection to an
// empty slot and colours them again.
void NoteBoard::Start() {
  m_SelectThumbnailNo = 0;
  DispThumbnails();
  DispFrame();
}

ScreenShotController::Pictures* NoteBoard::LoadScreenShotTexture() const {
  ScreenShotController* controller = screenShotController.get();
  return controller ? &controller->GetLoadScreenShot() : nullptr;
}

// Reads the controller class's static states, so it works without a controller object. The slot is
// not checked here and must be 0 to 3.
bool NoteBoard::Filled(int slot) {
  return ScreenShotController::m_ThumbnailInfo[static_cast<std::size_t>(slot)] == ScreenShotController::CONST_PIC_ARI;
}

void NoteBoard::ShowThumbnail(int slot, const engine::PicturePtr& picture) {
  const auto k = static_cast<std::size_t>(slot);
  Show(m_ThumbnailImageObj[k], true);
  if (engine::Image* image = m_ThumbnailImage[k].get()) image->SetSprite(picture);
}

// Hides both pictures of each slot first, then shows just one: the thumbnail for a filled slot or
// the camera for an empty one.
void NoteBoard::DispThumbnails() {
  for (std::size_t k = 0; k < kSlotCount; ++k) {
    Show(m_ThumbnailImageObj[k], false);
    Show(m_CameraImageObj[k], false);
  }
  ScreenShotController::Pictures* pictures = LoadScreenShotTexture();
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const auto k = static_cast<std::size_t>(slot);
    if (Filled(slot)) ShowThumbnail(slot, pictures ? (*pictures)[k] : nullptr);
    else Show(m_CameraImageObj[k], true);
  }
  SetFrameColors();
}

void NoteBoard::SetFrameColors() {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (engine::Image* frame = m_ThumbnailFrameImage[static_cast<std::size_t>(slot)].get()) {
      frame->SetColor32(slot == m_SelectThumbnailNo ? CONST_SELECT_COLOR : CONST_NOMAL_COLOR);
    }
  }
}

// Selects the first empty slot, ready for a capture: with slots 0 and 1 filled and 2 empty, it
// picks 2. When no slot is empty, the current selection stays and its picture is shown.
void NoteBoard::DispFrame() {
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (!Filled(slot)) {
      m_SelectThumbnailNo = slot;
      SetFrameColors();
      DispCaptureFrame();
      return;
    }
  }
  ScreenShotController::Pictures* pictures = LoadScreenShotTexture();
  DispPhotoFrame(pictures ? (*pictures)[static_cast<std::size_t>(m_SelectThumbnailNo)] : nullptr);
}

// Sets the same six parts as DispPhotoFrame, so either can follow the other, or follow
// OnCaptureButton, which hides them all.
void NoteBoard::DispCaptureFrame() {
  Show(m_PhotoFrameImageObj, false);
  Show(m_PhotoFrameWakuImageObj, true);
  Show(m_CaputureImageObj, false);
  Show(CaptureButtonObj, true);
  Show(m_ReturnButtonObj, true);
  Show(m_DeleteButtonObj, false);
}

void NoteBoard::DispPhotoFrame(const engine::PicturePtr& picture) {
  Show(m_PhotoFrameImageObj, true);
  Show(m_PhotoFrameWakuImageObj, false);
  Show(m_CaputureImageObj, true);
  if (engine::RawImage* image = m_CaputureImage.get()) image->SetTexture(picture);
  Show(CaptureButtonObj, false);
  Show(m_ReturnButtonObj, true);
  Show(m_DeleteButtonObj, true);
}

// The flag is set and cleared within this call; the test matters while a capture is running, when
// a new selection would change the slot that the capture is meant for.
void NoteBoard::OnThumbnailButton(int slot) {
  if (m_OnButton) return;
  m_OnButton = true;
  m_SelectThumbnailNo = slot;
  SetFrameColors();
  if (Filled(slot)) {
    ScreenShotController::Pictures* pictures = LoadScreenShotTexture();
    DispPhotoFrame(pictures ? (*pictures)[static_cast<std::size_t>(slot)] : nullptr);
  } else {
    DispCaptureFrame();
  }
  m_OnButton = false;
}

void NoteBoard::OnCaptureButton() {
  if (m_OnButton) return;
  m_OnButton = true;
  Show(m_FlashImageObj, true);
  // The shutter plays at its template volume, whatever the sound settings say.
  if (engine::SoundPlayer* shutter = m_MyAudioSource.get()) shutter->Play();
  // Only the game view is left in the band.
  for (const engine::Ref* o : {&m_PhotoFrameImageObj, &m_PhotoFrameWakuImageObj, &m_CaputureImageObj,
                               &CaptureButtonObj, &m_ReturnButtonObj, &m_DeleteButtonObj}) {
    Show(*o, false);
  }
  // The flash is hidden before the capture is requested, so that it does not end up in the
  // picture.
  After(kFlashSeconds, [this] {
    Show(m_FlashImageObj, false);
    // Read after the wait, but still the slot that was selected at the tap, because m_OnButton
    // blocks the thumbnails meanwhile.
    const int slot = m_SelectThumbnailNo;
    ScreenShotController* controller = screenShotController.get();
    if (controller == nullptr) {
      // Takes the failure path, which brings back the hidden parts and releases the buttons.
      Captured(slot, nullptr);
      return;
    }
    // The callback holds a checked reference instead of a bare this, since the controller is a
    // separate object and may answer when the board is gone. By then a good capture is already on
    // disk, so only the update of the board is skipped.
    controller->CaptureScreenShot(slot, [board = engine::CRef<NoteBoard>(this), slot](engine::PicturePtr picture) {
      if (NoteBoard* b = board.get()) b->Captured(slot, picture);
    });
  });
}

// Ends each capture, good or failed. Both paths must show a frame again and clear m_OnButton, or
// the board would stay without its buttons.
void NoteBoard::Captured(int slot, const engine::PicturePtr& picture) {
  if (!picture) {
    // Not kept (logged by the controller): the slot stays empty and can be tried again.
    DispCaptureFrame();
    m_OnButton = false;
    return;
  }
  const auto k = static_cast<std::size_t>(slot);
  Show(m_CameraImageObj[k], false);
  ShowThumbnail(slot, picture);
  DispPhotoFrame(picture);
  // KeepCapture does not fill the shared array, so the board does it here; otherwise a later tap
  // on this thumbnail would show the array's former entry.
  if (ScreenShotController::Pictures* pictures = LoadScreenShotTexture()) (*pictures)[k] = picture;
  m_OnButton = false;
}

void NoteBoard::OnDeleteButton() {
  if (m_OnButton) return;
  m_OnButton = true;
  const auto k = static_cast<std::size_t>(m_SelectThumbnailNo);
  // The selection does not move, so the freed slot is at once ready for a new capture.
  DispCaptureFrame();
  Show(m_ThumbnailImageObj[k], false);
  Show(m_CameraImageObj[k], true);
  ScreenShotController* controller = screenShotController.get();
  if (controller == nullptr) {
    // Without a controller no callback would come to clear the flag.
    m_OnButton = false;
    return;
  }
  // DeleteFile runs the callback before it returns, so this is still open when the flag is
  // cleared. The array keeps the old picture, but it is not read while Filled is false for the
  // slot.
  controller->DeleteFile(m_SelectThumbnailNo, [this] { m_OnButton = false; });
}

// Undoes the three messages that OnScreenShotButton sent to hide the menu button, the move buttons
// and the item bar.
void NoteBoard::OnReturnButton() {
  SendToTag("UIController", "DispMenuButton");
  SendToTag("PanelWall", "DispMoveButton");
  SendToTag("ItemController", "SetActiveItemSlot", true);
  // While the lock is set, MenuButton and OnScreenShotButton ignore taps, so it has to be cleared
  // before the board goes.
  ApplicationController::onMoveLock = false;
  CloseBoard(*this);
}

}  // namespace game
