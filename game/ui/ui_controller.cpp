/*
 * Switches the UI between the title, play, cinema and clear views by turning layer objects on and
 * off, and creates boards from templates under their canvases. Awake looks the layers up and keeps
 * them in refs that the other methods act on, so it has to run first. Methods registered in
 * Describe are reached by message name, and the class itself sends messages to objects found by
 * tag, such as PanelWall, RoomController and ItemController. The game-clear sequence spans many
 * frames: a coroutine fades a flash image in, its completion swaps the views, and a second
 * coroutine fades the flash out.
 */
#include "game/ui/ui_controller.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/render/render.hpp"
#include "engine/scene/content_error.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/navigation/set_camera_pos.hpp"

namespace game {

namespace {

using App = ApplicationController;

void Show(const engine::Ref& o, bool on) {
  if (o) o->SetActive(on);  // a missing layer was reported when it was looked up
}

// Places a UI object: local position and the size of its rect.
void Place(engine::Object* o, glm::vec3 position, glm::vec2 size) {
  // Callers pass the result of Find straight in, so a missing child is skipped here.
  if (o == nullptr) return;
  o->transform().SetLocalPosition(position);
  // An object without a RectTransform is still moved; only the size is left out.
  if (auto* rect = o->GetComponent<engine::RectTransform>()) rect->SetSize(size);
}

}  // namespace

// The strings are the names that senders and settings data use, so a string must stay the same
// even if its method or field is renamed. DispGameScene and SetCameraPos are not listed and so are
// reached by direct calls, not by message.
void UIController::Describe(engine::TypeInfo<UIController>& t) {
  t.Message("DispTitle", &UIController::DispTitle);
  t.Message("DispTitleFromMenu", &UIController::DispTitleFromMenu);
  t.Message("StartNewGame", &UIController::StartNewGame);
  t.Message("StartLoadGame", &UIController::StartLoadGame);
  t.Message("DispMenuButton", &UIController::DispMenuButton);
  t.Message("UnDispMenuButton", &UIController::UnDispMenuButton);
  t.Message("DispHintButton", &UIController::DispHintButton);
  t.Message("UnDispHintButton", &UIController::UnDispHintButton);
  t.Message("DispLockImage", &UIController::DispLockImage);
  t.Message("UnlockLockImage", &UIController::UnlockLockImage);
  t.Message("UnlockLockImageNoSound", &UIController::UnlockLockImageNoSound);
  t.Message("StartCinema", &UIController::StartCinema);
  t.Message("DispMenu", &UIController::DispMenu);
  t.Message("EndCinema", &UIController::EndCinema);
  t.Message("StartCinemaDispLockImage", &UIController::StartCinemaDispLockImage);
  t.Message("EndCinemaDispLockImage", &UIController::EndCinemaDispLockImage);
  t.Message("DispHintUI", &UIController::DispHintUI);
  t.Message("UnDispHintUI", &UIController::UnDispHintUI);
  t.Message("UnDispGamePlay", &UIController::UnDispGamePlay);
  t.Message("UnDispMenuButtonForZoomBoard", &UIController::UnDispMenuButtonForZoomBoard);
  t.Message("DispMenuButtonForZoomBoard", &UIController::DispMenuButtonForZoomBoard);
  t.Message("DispMenuBoard", &UIController::DispMenuBoard);
  t.Message("DispHowToPlayBoard", &UIController::DispHowToPlayBoard);
  t.Message("DispLanguageBoard", &UIController::DispLanguageBoard);
  t.Message("DispSpecialThanksBoard", &UIController::DispSpecialThanksBoard);
  t.Message("DispSoundBoard", &UIController::DispSoundBoard);
  t.Message("DispNewGameKakuninBoard", &UIController::DispNewGameKakuninBoard);
  t.Message("DispHintBoard", &UIController::DispHintBoard);
  t.Message("DispAnswerBoard", &UIController::DispAnswerBoard);
  t.Message("DispZoomItemBoard", &UIController::DispZoomItemBoard);
  t.Message("CheckDeleteZoomBoard", &UIController::CheckDeleteZoomBoard);
  t.Message("DispTestSkipBoard", &UIController::DispTestSkipBoard);
  t.Message("DispDebugUI", &UIController::DispDebugUI);
  t.Message("DispGameClear", &UIController::DispGameClear);
  t.Message("FadeOutFlashImage", &UIController::FadeOutFlashImage);
  t.Message("DispGameClearUI", &UIController::DispGameClearUI);
  t.Message("SetClearObject", &UIController::SetClearObject);
  t.Setting("m_MenuBoardPrefab", &UIController::m_MenuBoardPrefab);
  t.Setting("m_HowToPlayBoardPrefab", &UIController::m_HowToPlayBoardPrefab);
  t.Setting("m_LanguageBoardPrefab", &UIController::m_LanguageBoardPrefab);
  t.Setting("m_SpecialThanksBoardPrefab", &UIController::m_SpecialThanksBoardPrefab);
  t.Setting("m_SoundBoardPrefab", &UIController::m_SoundBoardPrefab);
  t.Setting("m_NewGameKakuninBoardPrefab", &UIController::m_NewGameKakuninBoardPrefab);
  t.Setting("m_HintBoardPrefab", &UIController::m_HintBoardPrefab);
  t.Setting("m_AnswerBoardPrefab", &UIController::m_AnswerBoardPrefab);
  t.Setting("m_TestSkipBoardPrefab", &UIController::m_TestSkipBoardPrefab);
  t.Setting("m_DebugUIPrefab", &UIController::m_DebugUIPrefab);
  t.Setting("m_ZoomItemCameraBoardPrefab", &UIController::m_ZoomItemCameraBoardPrefab);
  t.Setting("m_ZoomItemUtsuwaCameraBoardPrefab", &UIController::m_ZoomItemUtsuwaCameraBoardPrefab);
  t.Setting("m_ZoomItemPachinkoCameraBoardPrefab", &UIController::m_ZoomItemPachinkoCameraBoardPrefab);
  t.Setting("m_ZoomItemBookBoardPrefab", &UIController::m_ZoomItemBookBoardPrefab);
}

void UIController::Awake() {
  engine::Log& log = engine().log();
  engine::Object* canvas = world().FindWithTag("CanvasUI");
  if (canvas == nullptr) log.Error("UIController: no object tagged 'CanvasUI'; the UI layers are missing");
  // Each row pairs the address of a ref field with a path below the canvas object, so one loop can
  // fill and check them all. A new layer needs a field and a row here.
  const struct {
    engine::Ref* field;
    const char* path;
  } layers[] = {
      {&m_TitleUIObj, "TitleUIObj"},
      {&m_GameUIObj, "GameUIObj"},
      {&m_ClearUIObj, "ClearUIObj"},
      {&m_MoveButtonGroupObj, "GameUIObj/GameUIMoveButtonCanvas"},
      {&m_MenuButtonGroupObj, "GameUIObj/GameUICanvas"},
      {&m_MenuObj, "GameUIObj/GameUICanvas/MenuObj"},
      {&m_LockImageObj, "GameUIObj/GameUICanvas/MenuObj/LockImageObj"},
      {&m_ScreenShotCanvasObj, "GameUIObj/GameScreenShotCanvas"},
      {&m_HintButtonObj, "GameUIObj/GameUICanvas/MenuObj/HintButton"},
      {&m_CinemaObj, "GameUIObj/GameUICinemaCanvas"},
      {&m_TitleUIStaticCanvasObj, "TitleUIObj/TitleUIStaticCanvas"},
      {&m_TitleButtonObj, "TitleUIObj/TitleUIDynamicCanvas/TitleButtonObj"},
      {&m_TitleMenuButtonObj, "TitleUIObj/TitleUIDynamicCanvas/TitleMenuButtonObj"},
      {&canvasParent, "PanelCanvas"},
      {&itemCanvasParent, "ItemCanvas"},
  };
  // Without a canvas the loop is skipped, so the log gets the one error above instead of one for
  // each row.
  if (canvas != nullptr) {
    for (const auto& layer : layers) {
      *layer.field = canvas->Find(layer.path);
      // The ref stays empty after this error, and later Show calls on it do nothing.
      if (!*layer.field) log.Error(std::string("UIController: no '") + layer.path + "' below the object tagged 'CanvasUI'");
    }
  }
  // The wall canvas hangs below a different tagged object, so it cannot be a row of the table. A
  // missing wall and a missing child both end as an empty ref and the same error.
  engine::Object* panelWall = world().FindWithTag("PanelWall");
  m_PanelWallCanvasObj = panelWall ? panelWall->Find("PanelWallCanvas") : nullptr;
  if (!m_PanelWallCanvasObj) log.Error("UIController: no 'PanelWallCanvas' below the object tagged 'PanelWall'");
}

// A missing child is only logged and comes back as null, so callers test the result before using
// it.
engine::Object* UIController::RoomChild(const char* path) const {
  engine::Object* room = world().FindWithTag("RoomController");
  if (room == nullptr) throw engine::ContentError(std::string("no object tagged 'RoomController' for '") + path + "'");
  engine::Object* o = room->Find(path);
  if (o == nullptr) engine().log().Error(std::string("UIController: no '") + path + "' below the object tagged 'RoomController'");
  return o;
}

void UIController::DispTitle() {
  // Releasing unreferenced resources is left to the content cache, which keeps only documents.
  SendToTag("PanelWall", "ClearScreen");
  SendToTag("RoomController", "SetTitleObject");
  // Runs before the far clip plane is set, and both act on the same main camera.
  SetCameraPos(Const::CameraPos::TITLE);
  if (engine::Camera* camera = engine().render().mainCamera()) camera->SetFarClipPlane(1000);
  ApplicationController::nowScreenNo = 0;
  // The title, game and clear layers exclude each other: one goes on and the other two go off, as
  // in DispGameScene and DispGameClearUI.
  Show(m_TitleUIObj, true);
  Show(m_GameUIObj, false);
  Show(m_ClearUIObj, false);
  // An active parent does not show a child that is itself inactive, so the title's own parts are
  // turned on one by one as well.
  Show(m_TitleUIStaticCanvasObj, true);
  Show(m_TitleButtonObj, true);
  Show(m_TitleMenuButtonObj, true);
  if (m_TitleUIObj) Send(m_TitleUIObj.get(), "DispLineBanner");
  world().SendToAllWithTag("GameController", "StopMusic");
  if (engine::Object* dark = RoomChild("KurayamiCameraGrp")) dark->SetActive(false);
}

void UIController::StartNewGame() {
  // Set before DispGameScene so that the flag already holds while that method sends its messages.
  // StartLoadGame differs from this method only in the value of the flag.
  ApplicationController::onNewGame = true;
  DispGameScene();
}

void UIController::StartLoadGame() {
  ApplicationController::onNewGame = false;
  DispGameScene();
}

// Shared by new and loaded games. The room is set and the layers are switched first, then the
// items are initialised, and GameStart goes out last, when the rest is in place.
void UIController::DispGameScene() {
  SendToTag("ApplicationController", "NoSaveGameDataInit");
  SendToTag("RoomController", "SetRoom");
  Show(m_TitleUIObj, false);
  Show(m_GameUIObj, true);
  Show(m_ClearUIObj, false);
  DispMenuButton();
  // The icon is a child of MenuObj, which DispMenuButton has just turned on, so it is hidden after
  // that call and stays so until one of the lock methods shows it.
  Show(m_LockImageObj, false);
  Show(m_CinemaObj, false);
  SendToTag("ItemController", "InitItemProc");
  SendToTag("GameController", "GameStart");
}

void UIController::DispMenuButton() {
  Show(m_MenuButtonGroupObj, true);
  // MenuObj is turned on separately because StartCinemaDispLockImage hides it while leaving its
  // parent group on. Showing the group alone would not bring it back.
  Show(m_MenuObj, true);
  Show(m_ScreenShotCanvasObj, true);
}

void UIController::SetCameraPos(int row) {
  engine::Camera* camera = engine().render().mainCamera();
  if (camera == nullptr) {
    engine().log().Error("UIController: no main camera to place at camera row " + std::to_string(row));
    return;
  }
  // The game:: prefix is needed: inside this class the bare name means this method, not the class
  // that looks up the row.
  PlaceCamera(*camera, game::SetCameraPos(engine().content()).ScreenPos(row));
}

void UIController::UnDispMenuButton() {
  Show(m_MenuButtonGroupObj, false);
  Show(m_ScreenShotCanvasObj, false);
}

// The button sits below MenuObj, so turning it on has a visible effect only while MenuObj and the
// layers above it are active.
void UIController::DispHintButton() { Show(m_HintButtonObj, true); }
void UIController::UnDispHintButton() { Show(m_HintButtonObj, false); }

void UIController::SendToLockImage(const char* message) {
  if (m_LockImageObj) Send(m_LockImageObj.get(), message);
}

// With true the icon is activated and then told to lock, so an icon left open by an earlier unlock
// is reset. With false it is only hidden and gets no message.
void UIController::DispLockImage(bool shown) {
  Show(m_LockImageObj, shown);
  if (shown) SendToLockImage("LockKey");
}

void UIController::UnlockLockImage() {
  // Unlocking also shows the icon, so no earlier DispLockImage call is needed.
  Show(m_LockImageObj, true);
  SendToLockImage("UnlockKey");
}

void UIController::UnlockLockImageNoSound() {
  Show(m_LockImageObj, true);
  SendToLockImage("UnlockKeyNoSound");
}

// Hides the whole menu button group, the move buttons and the item slots. EndCinema undoes each of
// these steps.
void UIController::StartCinema() {
  UnDispMenuButton();
  SendToTag("PanelWall", "UnDispMoveButton");
  SendToTag("ItemController", "SetActiveItemSlot", false);
  Show(m_CinemaObj, true);
}

// Leaves cinema mode only in part: unlike EndCinema it sends no DispMoveButton and leaves
// onMoveLock as it was.
void UIController::DispMenu() {
  DispMenuButton();
  SendToTag("ItemController", "SetActiveItemSlot", true);
  Show(m_CinemaObj, false);
}

void UIController::EndCinema() {
  DispMenuButton();
  SendToTag("PanelWall", "DispMoveButton");
  SendToTag("ItemController", "SetActiveItemSlot", true);
  Show(m_CinemaObj, false);
  // StartCinema does not set this flag, so ending the cinema also releases a lock that was set
  // elsewhere.
  App::onMoveLock = false;
}

void UIController::StartCinemaDispLockImage() {
  // Hides MenuObj inside the button group instead of the group itself, so the group's other
  // children keep their state.
  Show(m_MenuObj, false);
  Show(m_ScreenShotCanvasObj, false);
  SendToTag("PanelWall", "UnDispMoveButton");
  SendToTag("ItemController", "SetActiveItemSlot", false);
  Show(m_CinemaObj, true);
}

// Turns MenuObj on but not its parent group, so it does not undo StartCinema, which hides the
// group. EndCinema restores both.
void UIController::EndCinemaDispLockImage() {
  Show(m_MenuObj, true);
  Show(m_ScreenShotCanvasObj, true);
  SendToTag("PanelWall", "DispMoveButton");
  SendToTag("ItemController", "SetActiveItemSlot", true);
  Show(m_CinemaObj, false);
  App::onMoveLock = false;
}

void UIController::DispHintUI() {
  // Switching the parent layer leaves the active flags of its children alone, so UnDispHintUI
  // brings the game UI back in the state it had.
  Show(m_GameUIObj, false);
  SendToTag("PanelWall", "UnDispScreen");
}

void UIController::UnDispHintUI() {
  Show(m_GameUIObj, true);
  SendToTag("PanelWall", "DispScreen");
}

void UIController::UnDispGamePlay() { Show(m_GameUIObj, false); }

// Looks exactly two levels down: the screens below the wall canvas, then the direct children of
// each screen. Only those tagged UnitShikake are switched; a tagged object nested deeper is not
// reached.
void UIController::SetScreenUnitsShown(bool shown) {
  engine::Object* screens = m_PanelWallCanvasObj.get();
  if (screens == nullptr) return;
  for (std::size_t i = 0; i < screens->childCount(); ++i) {
    engine::Object* screen = screens->child(i);
    for (std::size_t k = 0; k < screen->childCount(); ++k) {
      if (screen->child(k)->CompareTag("UnitShikake")) screen->child(k)->SetActive(shown);
    }
  }
}

void UIController::UnDispMenuButtonForZoomBoard() {
  Show(m_MenuButtonGroupObj, false);
  // The move buttons are hidden here through their layer, whereas the cinema methods send a
  // message to PanelWall.
  Show(m_MoveButtonGroupObj, false);
  Show(m_ScreenShotCanvasObj, false);
  SetScreenUnitsShown(false);
}

void UIController::DispMenuButtonForZoomBoard() {
  Show(m_MenuButtonGroupObj, true);
  Show(m_MoveButtonGroupObj, true);
  Show(m_ScreenShotCanvasObj, true);
  SetScreenUnitsShown(true);
  if (m_MenuButtonGroupObj && !m_MenuButtonGroupObj->activeSelf()) m_MenuButtonGroupObj->SetActive(true);
}

// Returns null when the template is unset, the parent is missing or the instantiation gives
// nothing, so callers check before using the result. The local position is zeroed, which puts the
// board at its parent's origin.
engine::Object* UIController::CreateUnder(const engine::TemplateRef& board, const char* what, engine::Object* parent) {
  if (board.empty()) {
    engine().log().Error(std::string("UIController: no ") + what + " board template is set");
    return nullptr;
  }
  if (parent == nullptr) return nullptr;  // reported when the layer was looked up
  engine::Object* o = engine().content().Instantiate(world(), board.name, parent);
  if (o != nullptr) o->transform().SetLocalPosition({0, 0, 0});
  return o;
}

// Does not look for a board that is already open. Callers that want a single one, such as
// DispHintBoard, check by tag first.
engine::Object* UIController::CreateBoard(const engine::TemplateRef& board, const char* what) {
  return CreateUnder(board, what, canvasParent.get());
}

void UIController::DispDebugUI() {
  if (debugUI_) return;  // it stays for the whole run
  engine::Object* canvas = world().FindWithTag("CanvasUI");
  if (canvas == nullptr) {
    engine().log().Error("UIController: no object tagged 'CanvasUI' for the debug overlay");
    return;
  }
  engine::Object* o = CreateUnder(m_DebugUIPrefab, "debug overlay", canvas);
  if (o == nullptr) return;
  // Stored before the rect is checked, so an overlay without a usable rect is still not created a
  // second time.
  debugUI_ = o;
  if (App::onAspect919) o->transform().SetLocalPosition({0, -80, 0});  // below the camera notch
  engine::Object* inner = o->Find("DebugUICanvas");
  auto* rect = inner ? inner->GetComponent<engine::RectTransform>() : nullptr;
  if (rect == nullptr) {
    engine().log().Error("UIController: the debug overlay has no 'DebugUICanvas' rect");
    return;
  }
  // Anchors at opposite corners with a zero size delta make the rect fill its parent: below a
  // parent of 750 by 1334 it is 750 by 1334 too.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetAnchoredPosition({0, 0});
  rect->SetSizeDelta({0, 0});
}

void UIController::DispHintBoard() {
  // The check works by tag, so it depends on the hint template carrying the tag HintBoard.
  if (world().FindWithTag("HintBoard") != nullptr) return;
  CreateBoard(m_HintBoardPrefab, "hint");
}

void UIController::DispAnswerBoard() {
  // Tested before the hint board is touched, so a call while an answer is open changes nothing.
  if (world().FindWithTag("AnswerBoard") != nullptr) return;
  if (engine::Object* hint = world().FindWithTag("HintBoard")) Send(hint, "CloseProc");
  CreateBoard(m_AnswerBoardPrefab, "answer");
}

void UIController::DispZoomItemBoard(const ZoomItemInfo& info) {
  // Has to come before the new board is made, because it destroys every object tagged
  // ZoomItemBoard.
  CheckDeleteZoomBoard();
  const engine::TemplateRef* board = &m_ZoomItemCameraBoardPrefab;
  const char* what = "item close-up";
  // Items 22 and 11 have templates of their own and any other number takes the general one: item 5
  // gives the "item close-up" board. The text in what only serves the error for an unset template.
  if (info.itemNo == 22) {
    board = &m_ZoomItemPachinkoCameraBoardPrefab;
    what = "slingshot";
  } else if (info.itemNo == 11) {
    board = &m_ZoomItemUtsuwaCameraBoardPrefab;
    what = "bowl";
  }
  if (engine::Object* o = CreateUnder(*board, what, itemCanvasParent.get())) Send(o, "DispItem", info);
}

void UIController::CheckDeleteZoomBoard() {
  // RoomChild throws when there is no room object, so this call, and DispZoomItemBoard with it,
  // needs a room even when no board is open.
  if (engine::Object* group = RoomChild("ItemCameraGrp")) group->SetActive(false);
  // Every one: a board replaced earlier in this frame is still findable until the frame ends.
  for (engine::Object* board : world().FindAllWithTag("ZoomItemBoard")) world().Destroy(board);
}

void UIController::DispGameClear() { StartCoroutine(GameClearSequence()); }

engine::Co UIController::GameClearSequence() {
  App::SaveEventInfoProc(0);
  Show(m_TitleUIObj, false);
  SendToTag("GameController", "MoveGameClear");
  co_await engine::Wait(0.5);
  engine::Object* canvas = world().FindWithTag("CanvasUI");
  engine::Object* layer = canvas ? canvas->Find("FadeUICanvas") : nullptr;
  engine::Object* flash = layer ? layer->Find("EscapeFlashImage") : nullptr;
  engine::Image* image = flash ? flash->GetComponent<engine::Image>() : nullptr;
  // The sequence reaches DispGameClearUI only through the completion of this image's fade, so it
  // cannot go on without the image.
  if (image == nullptr) throw engine::ContentError("no image 'FadeUICanvas/EscapeFlashImage' below 'CanvasUI'");
  layer->SetActive(true);
  flash->SetActive(true);
  // Kept for FadeOutFlashSequence, which fades the same image out later.
  flashImageObj = flash;
  // Starts as fully transparent white, so the fade to 1 covers the view gradually. With the
  // half-second wait before it and 2.5 seconds of fading, the views are swapped about 3 seconds
  // after the start.
  image->SetColor({1, 1, 1, 0});
  image->FadeTo(this, 1.0f, 2.5f)
      .OnComplete([this] {
        SendToTag("PanelWall", "ClearScreen");
        DispGameClearUI();
      });
}

void UIController::DispGameClearUI() {
  Show(m_TitleUIObj, false);
  Show(m_GameUIObj, false);
  Show(m_ClearUIObj, true);
  if (m_ClearUIObj) Send(m_ClearUIObj.get(), "SetInitClearScreen");
  if (engine::Object* clear = m_ClearUIObj.get()) {
    engine::Object* congrats = clear->Find("ClearUICanvas/CongratsImage");
    // The first matching flag decides, so the 3:4 and 41:59 flags win over the 9:19 one. With only
    // onAspect919 set the image goes to height 95 at 680 square; with none set, to 73 at 700
    // square.
    if (App::onAspect34 || App::onAspect4159) Place(congrats, {0, 41, 0}, {800, 800});
    else if (App::onAspect919) Place(congrats, {0, 95, 0}, {680, 680});
    else Place(congrats, {0, 73, 0}, {700, 700});
    Place(clear->Find("ClearUICanvas/ContinueImage"), {0, 78, 0}, {600, 600});
    engine::Object* japanese = clear->Find("ClearUICanvas/ContinueImage_j");
    Place(japanese, {0, 85, 0}, {600, 600});
    // Place accepts null, but this direct call does not, hence the check.
    if (japanese) japanese->SetActive(App::language == Const::Language::JAPANESE);
  }
  if (engine::Camera* camera = engine().render().mainCamera()) {
    // Detached, its local placement becomes its world placement.
    camera->gameObject().SetParent(nullptr, false);
  }
  SetCameraPos(Const::CameraPos::CLEAR);
  SetClearObject();
  // Relies on flashImageObj from GameClearSequence. If this method is reached by message without
  // that sequence, the fade-out finds no image and logs an error.
  StartCoroutine(FadeOutFlashSequence());
}

void UIController::SetClearObject() { SendToTag("RoomController", "SetClearObject"); }

void UIController::FadeOutFlashImage() { StartCoroutine(FadeOutFlashSequence()); }

engine::Co UIController::FadeOutFlashSequence() {
  // Holds the full flash for a second while the clear view is set up behind it. With the
  // 1.5-second fade, the flash is gone about 2.5 seconds after the swap.
  co_await engine::Wait(1.0);
  engine::Object* flash = flashImageObj.get();
  engine::Image* image = flash ? flash->GetComponent<engine::Image>() : nullptr;
  // Ends with a log line where GameClearSequence throws, since the clear view has already been
  // switched on by then.
  if (image == nullptr) {
    engine().log().Error("UIController: no flash image to fade out");
    co_return;
  }
  // On completion the image and then its parent layer are turned off, undoing the two activations
  // in GameClearSequence. The ref is read again at that point because the object may have gone
  // during the fade.
  image->FadeTo(this, 0.0f, 1.5f)
      .OnComplete([this] {
        Show(flashImageObj, false);
        if (engine::Object* flashObj = flashImageObj.get()) {
          if (engine::Object* layer = flashObj->parent()) layer->SetActive(false);
        }
      });
}

}  // namespace game
