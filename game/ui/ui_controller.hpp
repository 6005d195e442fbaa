#pragma once
// The UI hub: shows and hides the layers of the UI root (the object tagged `CanvasUI`) and
// switches between the title and the game view.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"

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
  void SetCameraPos(int row);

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

 private:
  // The room child at `path` below the object tagged `RoomController`; a missing room is a
  // content error, like a message to a missing tag.
  engine::Object* RoomChild(const char* path) const;
};

}  // namespace game
