#pragma once
// The UI hub: shows and hides the layers of the UI root (the object tagged `CanvasUI`) and
// switches between the title and the game view.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/settings.hpp"
#include "engine/time/coroutine.hpp"
#include "game/core/records.hpp"

namespace game {

class UIController : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<UIController>& t);

  void Awake() override;

  // Title and game view.
  void DispTitle();
  void DispTitleFromMenu() { DispTitle(); }
  void StartNewGame();
  void StartLoadGame();
  void DispGameScene();

  // Layers.
  void DispMenuButton();
  void UnDispMenuButton();
  void DispHintButton();
  void UnDispHintButton();
  void SetCameraPos(int row);

  // Lock icon.
  void DispLockImage(bool shown);
  void UnlockLockImage();
  void UnlockLockImageNoSound();

  // Cinema mode: the input lock of scripted scenes.
  void StartCinema();
  void DispMenu();
  void EndCinema();
  void StartCinemaDispLockImage();
  void EndCinemaDispLockImage();

  void DispHintUI();
  void UnDispHintUI();
  void UnDispGamePlay();
  void UnDispMenuButtonForZoomBoard();
  void DispMenuButtonForZoomBoard();

  // Boards.
  void DispMenuBoard() { CreateBoard(m_MenuBoardPrefab, "menu"); }
  void DispHowToPlayBoard() { CreateBoard(m_HowToPlayBoardPrefab, "how-to-play"); }
  void DispLanguageBoard() { CreateBoard(m_LanguageBoardPrefab, "language"); }
  void DispSpecialThanksBoard() { CreateBoard(m_SpecialThanksBoardPrefab, "special thanks"); }
  void DispSoundBoard() { CreateBoard(m_SoundBoardPrefab, "sound"); }
  void DispNewGameKakuninBoard() { CreateBoard(m_NewGameKakuninBoardPrefab, "new-game confirmation"); }
  void DispHintBoard();
  void DispAnswerBoard();
  void DispZoomItemBoard(const ZoomItemInfo& info);
  void CheckDeleteZoomBoard();

  // The tester's skip board: a new one on every call.
  void DispTestSkipBoard() { CreateBoard(m_TestSkipBoardPrefab, "skip"); }

  // The debug overlay (frame rate and screen number), made once, at start-up in debug mode.
  void DispDebugUI();

  // The game-clear sequence and its steps.
  void DispGameClear();
  void FadeOutFlashImage();
  void DispGameClearUI();
  void SetClearObject();

  // Board templates.
  engine::TemplateRef m_MenuBoardPrefab;
  engine::TemplateRef m_HowToPlayBoardPrefab;
  engine::TemplateRef m_LanguageBoardPrefab;
  engine::TemplateRef m_SpecialThanksBoardPrefab;
  engine::TemplateRef m_SoundBoardPrefab;
  engine::TemplateRef m_NewGameKakuninBoardPrefab;
  engine::TemplateRef m_HintBoardPrefab;
  engine::TemplateRef m_AnswerBoardPrefab;
  engine::TemplateRef m_TestSkipBoardPrefab;
  engine::TemplateRef m_DebugUIPrefab;
  engine::TemplateRef m_ZoomItemCameraBoardPrefab;
  engine::TemplateRef m_ZoomItemUtsuwaCameraBoardPrefab;
  engine::TemplateRef m_ZoomItemPachinkoCameraBoardPrefab;
  engine::TemplateRef m_ZoomItemBookBoardPrefab;

  // Layer objects, found on creation below the object tagged `CanvasUI` (the screen parent
  // below the object tagged `PanelWall`).
  engine::Ref m_TitleUIObj;
  engine::Ref m_GameUIObj;
  engine::Ref m_ClearUIObj;
  engine::Ref m_MoveButtonGroupObj;
  engine::Ref m_MenuButtonGroupObj;
  engine::Ref m_MenuObj;
  engine::Ref m_LockImageObj;
  engine::Ref m_ScreenShotCanvasObj;
  engine::Ref m_HintButtonObj;
  engine::Ref m_CinemaObj;
  engine::Ref m_TitleUIStaticCanvasObj;
  engine::Ref m_TitleButtonObj;
  engine::Ref m_TitleMenuButtonObj;
  engine::Ref canvasParent;
  engine::Ref itemCanvasParent;
  engine::Ref m_PanelWallCanvasObj;
  engine::Ref flashImageObj;

 private:
  engine::Ref debugUI_;  // the debug overlay once made

  engine::Object* CreateBoard(const engine::TemplateRef& board, const char* what);
  engine::Object* CreateUnder(const engine::TemplateRef& board, const char* what, engine::Object* parent);
  void SetScreenUnitsShown(bool shown);
  void SendToLockImage(const char* message);
  engine::Co GameClearSequence();
  engine::Co FadeOutFlashSequence();
  // The room child at `path` below the object tagged `RoomController`; a missing room is a
  // content error, like a message to a missing tag.
  engine::Object* RoomChild(const char* path) const;
};

}  // namespace game
