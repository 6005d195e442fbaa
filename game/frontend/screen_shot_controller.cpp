/*
 * Keeps the notebook's pictures as one PNG file per slot, with the slot states in m_ThumbnailInfo
 * and a copy of them in the store. Start has to run before the rest, since it works out the
 * capture band and the board type for the screen and loads the files. A capture goes through
 * CaptureScreenShot, CaptureRect and the compositor to KeepCapture, which answers the board by
 * callback, with null on failure. Opening the board hides the game's own buttons, and the board
 * gives them back when it closes.
 */
#include "game/frontend/screen_shot_controller.hpp"

#include <algorithm>
#include <memory>
#include <sstream>
#include <utility>

#include "engine/engine.hpp"
#include "engine/render/compositor.hpp"
#include "engine/services/files.hpp"
#include "engine/services/png.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/get_aspect.hpp"

namespace game {

// Static, so that NoteBoard::Filled can read the states without an object; Start resets them, as
// they outlive a controller.
std::array<int, ScreenShotController::kSlotCount> ScreenShotController::m_ThumbnailInfo{};

namespace {

// As the log shows a float: at most six significant digits ("1169.37").
std::string FloatText(float value) {
  // Default stream formatting gives this form, where std::to_string would normally print six
  // decimals.
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

void ScreenShotController::Describe(engine::TypeInfo<ScreenShotController>& t) {
  t.Setting("m_NoteBoardPrefab", &ScreenShotController::m_NoteBoardPrefab);
  t.Setting("m_NoteBoard34Prefab", &ScreenShotController::m_NoteBoard34Prefab);
  t.Setting("m_NoteBoard919Prefab", &ScreenShotController::m_NoteBoard919Prefab);
  t.Setting("m_NoteBoard23Prefab", &ScreenShotController::m_NoteBoard23Prefab);
  // These two arrive by name, from ScreenShotButton and NewGameKakuninBoard, so the strings must
  // match the ones sent there. Captures and single deletions are direct calls from the board.
  t.Message("OnScreenShotButton", &ScreenShotController::OnScreenShotButton);
  t.Message("AllDeleteFile", &ScreenShotController::AllDeleteFile);
}

// Works out the height and start of the full-width strip that a capture keeps, with the flag that
// later selects the board template. The tests run in order and the first match decides.
ScreenShotController::Band ScreenShotController::CaptureBand(int screenWidth, int screenHeight) {
  const GetAspect aspect(screenWidth, screenHeight);
  const float w = static_cast<float>(screenWidth);
  const float h = static_cast<float>(screenHeight);
  // Both parts are shares of the screen height: 2048 gives a band 1249.28 high that starts at
  // 593.92.
  if (aspect.CheckAspect34() || aspect.CheckAspect4159()) return {CONST_ASPECT_34, 0.61f * h, 0.29f * h};
  if (aspect.CheckAspect12() || aspect.CheckAspect919()) return {CONST_ASPECT_919, 0.56f * h, 0.28f * h};
  if (aspect.CheckAspect23()) return {CONST_ASPECT_23, 0.61f * h, 0.29f * h};
  // Any other screen: the band of a 9:16 area of the screen's width, centred on the screen.
  const int c = (screenWidth / 9) * 16;
  // Half of the height left over beyond the 9:16 area. In this branch 1080 x 2000 gives c = 1920
  // and d = 40, so the band is 1169.37 high and starts at 576 + 40 = 616. A screen no taller than
  // c gets no offset.
  const int d = c < screenHeight ? (screenHeight - c) / 2 : 0;
  return {CONST_ASPECT_916, 1.08275f * w, 0.3f * static_cast<float>(c) + static_cast<float>(d)};
}

void ScreenShotController::Start() {
  m_ThumbnailInfo.fill(CONST_PIC_NASHI);
  SaveThumbnailInfo();
  const engine::Device& device = engine().device();
  const Band band = CaptureBand(device.screenWidth, device.screenHeight);
  m_AspectSizeFlag = band.aspectSizeFlag;
  m_Height = band.height;
  m_RectY = band.rectY;
  // The states found here are not written: the key keeps "0000" until the next change.
  std::string states;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    LoadSlot(slot);
    if (slot > 0) states += ' ';
    states += std::to_string(m_ThumbnailInfo[static_cast<std::size_t>(slot)]);
  }
  engine().log().Info("thumbnailInfo = " + states);
}

// Only for log lines; reading, writing and deleting go by the bare file name.
std::string ScreenShotController::PathText(int slot) const {
  const std::string& name = m_FileName[static_cast<std::size_t>(slot)];
  const auto path = engine().files().PathOf(name);
  return path ? path->string() : "(no data folder)/" + name;
}

// Leaves the slot empty unless its file exists, can be read and decodes. A file that does not
// exist is the normal empty case and is not logged as an error.
void ScreenShotController::LoadSlot(int slot) {
  const auto s = static_cast<std::size_t>(slot);
  const std::string& name = m_FileName[s];
  engine::Log& log = engine().log();
  log.Info("file path = " + PathText(slot));
  m_ThumbnailInfo[s] = CONST_PIC_NASHI;
  engine::DataFolder& files = engine().files();
  if (!files.Exists(name)) return;
  // A file that cannot be read or shown stays where it is until a capture replaces it.
  const auto bytes = files.Read(name);
  // Stands as the reason when the read gives nothing, because DecodePng is not called then.
  std::string error = "it cannot be read";
  std::optional<engine::Picture> picture;
  if (bytes) picture = engine::DecodePng(*bytes, &error);
  if (!picture) {
    // The log counts slots from 1, like the board's buttons, so slot 0 appears as slot 1.
    log.Error("ScreenShotController: " + name + " holds no picture the notebook can show (" + error + "); slot " +
              std::to_string(slot + 1) + " stays empty");
    return;
  }
  m_ScreenShotTexture[s] = std::make_shared<const engine::Picture>(std::move(*picture));
  // Set last, so a slot is marked filled here only once its picture is in the array.
  m_ThumbnailInfo[s] = CONST_PIC_ARI;
}

// Joins the states in slot order without a separator, one after the other, and saves at once.
void ScreenShotController::SaveThumbnailInfo() {
  std::string digits;
  for (int state : m_ThumbnailInfo) digits += std::to_string(state);
  engine().store().SetString(CONST_KEY_THUMPNAIL_INFO, digits);
  engine().store().Save();
}

// Guards the array accesses of its callers. They still run their callback after a refusal, so a
// waiting board is released.
bool ScreenShotController::CheckedSlot(int slot, const char* operation) const {
  if (IsSlot(slot)) return true;
  engine().log().Error(std::string("ScreenShotController: ") + operation + " of slot " + std::to_string(slot) +
                       ", which is not one of 0.." + std::to_string(kSlotCount - 1) + "; ignored");
  return false;
}

void ScreenShotController::OnScreenShotButton() {
  // Under the move lock a camera move, a dial turn or a solved unit's wait is running; its end
  // would change the screen or show the move buttons under the board.
  if (ApplicationController::onMoveLock) return;
  // The plain template is the default; it serves the 9:16 flag, which CaptureBand also gives to
  // screens that match no other class.
  const engine::TemplateRef* board = &m_NoteBoardPrefab;
  if (m_AspectSizeFlag == CONST_ASPECT_34) board = &m_NoteBoard34Prefab;
  else if (m_AspectSizeFlag == CONST_ASPECT_919) board = &m_NoteBoard919Prefab;
  else if (m_AspectSizeFlag == CONST_ASPECT_23) board = &m_NoteBoard23Prefab;
  engine::Log& log = engine().log();
  engine::Object* canvas = world().FindWithTag("CanvasUI");
  engine::Object* parent = canvas ? canvas->Find("PanelCanvas") : nullptr;
  // Checked before anything is hidden, so a missing board leaves the game view usable.
  if (board->empty() || parent == nullptr) {
    log.Error(board->empty() ? "ScreenShotController: no notebook board template is set for this screen"
                             : "ScreenShotController: no 'PanelCanvas' below the object tagged 'CanvasUI'");
    return;
  }
  // NoteBoard::OnReturnButton sends the opposite three messages, so a change here needs the same
  // change there.
  SendToTag("UIController", "UnDispMenuButton");
  SendToTag("PanelWall", "UnDispMoveButton");
  SendToTag("ItemController", "SetActiveItemSlot", false);
  m_NoteBoardObj = engine().content().Instantiate(world(), board->name, parent);
  if (m_NoteBoardObj) m_NoteBoardObj->transform().SetLocalPosition({0, 0, 0});
}

void ScreenShotController::AllDeleteFile() {
  for (const std::string& name : m_FileName) engine().files().Delete(name);
  m_ThumbnailInfo.fill(CONST_PIC_NASHI);
  SaveThumbnailInfo();
}

// Marks the slot empty and stores that before the file goes. The callback runs within this call,
// also for a refused slot.
void ScreenShotController::DeleteFile(int slot, const std::function<void()>& callback) {
  if (CheckedSlot(slot, "delete")) {
    m_ThumbnailInfo[static_cast<std::size_t>(slot)] = CONST_PIC_NASHI;
    SaveThumbnailInfo();
    engine().files().Delete(m_FileName[static_cast<std::size_t>(slot)]);
  }
  if (callback) callback();
}

// Turns the band into whole pixels that fit the screen as it is now, which may differ from the one
// Start measured.
engine::PixelRect ScreenShotController::CaptureRect() {
  const engine::Device& device = engine().device();
  const int screenHeight = std::max(device.screenHeight, 0);
  const int height = std::clamp(static_cast<int>(m_Height), 0, screenHeight);
  if (m_RectY + static_cast<float>(height) > static_cast<float>(screenHeight)) {
    // Moves a band that runs over the end back to one pixel short of it: with height 1169, start
    // 576 and a screen of 1600, the overrun is 145, so the start becomes 430 and the band ends at
    // 1599. The new start is kept for later captures.
    m_RectY -= m_RectY + static_cast<float>(height) - static_cast<float>(screenHeight) + 1;
  }
  // A band as high as the screen would be moved to -1 by the step above, so the start is held at
  // 0.
  m_RectY = std::max(m_RectY, 0.0f);
  return {0, static_cast<int>(m_RectY), device.screenWidth, height};
}

void ScreenShotController::CaptureScreenShot(int slot, CaptureCallback callback) {
  if (!CheckedSlot(slot, "capture")) {
    if (callback) callback(nullptr);
    return;
  }
  const engine::Device& device = engine().device();
  engine().log().Info("CaptureScreen width = " + std::to_string(device.screenWidth) + ", height = " + FloatText(m_Height));
  const engine::PixelRect rect = CaptureRect();
  // A width or height of zero is refused before the compositor is asked, and the null answer lets
  // the board show its capture frame again.
  if (rect.width <= 0 || rect.height <= 0) {
    engine().log().Error("ScreenShotController: the screen has no band to capture");
    if (callback) callback(nullptr);
    return;
  }
  // The slot and the callback are stored in the lambda, so they remain usable if the picture comes
  // after this function has returned.
  engine().compositor().RequestCapture(
      rect, [this, slot, callback = std::move(callback)](engine::PicturePtr picture) {
        KeepCapture(slot, picture, callback);
      },
      this);
}

// The file first: only a picture that is on disk fills its slot.
void ScreenShotController::KeepCapture(int slot, const engine::PicturePtr& picture, const CaptureCallback& callback) {
  const std::string& name = m_FileName[static_cast<std::size_t>(slot)];
  engine().log().Info("image_path = " + PathText(slot));
  std::string error;
  std::optional<std::string> bytes;
  if (picture) bytes = engine::EncodePng(*picture, &error);
  // No bytes means there was no picture or the encoding failed; the test comes first so that Write
  // is never given an empty optional.
  if (!bytes || !engine().files().Write(name, *bytes)) {
    engine().log().Error("ScreenShotController: the capture of slot " + std::to_string(slot + 1) +
                         " could not be saved to " + PathText(slot) + (error.empty() ? "" : " (" + error + ")") +
                         "; the slot stays empty");
    if (callback) callback(nullptr);
    return;
  }
  // Reached only after a successful write, so the state and its stored copy do not announce a file
  // that was not written.
  m_ThumbnailInfo[static_cast<std::size_t>(slot)] = CONST_PIC_ARI;
  SaveThumbnailInfo();
  m_CaptureScreenShotTexture = picture;
  if (callback) callback(picture);
}

}  // namespace game
