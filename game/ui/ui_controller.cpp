#include "game/ui/ui_controller.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/scene/content_error.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"

namespace game {

namespace {

void Show(const engine::Ref& o, bool on) {
  if (o) o->SetActive(on);  // a missing layer was reported when it was looked up
}

}  // namespace

void UIController::Describe(engine::TypeInfo<UIController>& t) {
  t.Message("DispTitle", &UIController::DispTitle);
  t.Message("DispTitleFromMenu", &UIController::DispTitleFromMenu);
  t.Message("StartNewGame", &UIController::StartNewGame);
  t.Message("StartLoadGame", &UIController::StartLoadGame);
  t.Message("DispMenuButton", &UIController::DispMenuButton);
}

void UIController::Awake() {
  engine::Log& log = engine().log();
  engine::Object* canvas = world().FindWithTag("CanvasUI");
  if (canvas == nullptr) log.Error("UIController: no object tagged 'CanvasUI'; the UI layers are missing");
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
  if (canvas != nullptr) {
    for (const auto& layer : layers) {
      *layer.field = canvas->Find(layer.path);
      if (!*layer.field) log.Error(std::string("UIController: no '") + layer.path + "' below the object tagged 'CanvasUI'");
    }
  }
  engine::Object* panelWall = world().FindWithTag("PanelWall");
  m_PanelWallCanvasObj = panelWall ? panelWall->Find("PanelWallCanvas") : nullptr;
  if (!m_PanelWallCanvasObj) log.Error("UIController: no 'PanelWallCanvas' below the object tagged 'PanelWall'");
}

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
  SetCameraPos(Const::CameraPos::TITLE);
  ApplicationController::nowScreenNo = 0;
  Show(m_TitleUIObj, true);
  Show(m_GameUIObj, false);
  Show(m_ClearUIObj, false);
  Show(m_TitleUIStaticCanvasObj, true);
  Show(m_TitleButtonObj, true);
  Show(m_TitleMenuButtonObj, true);
  if (m_TitleUIObj) Send(m_TitleUIObj.get(), "DispLineBanner");
  world().SendToAllWithTag("GameController", "StopMusic");
  if (engine::Object* dark = RoomChild("KurayamiCameraGrp")) dark->SetActive(false);
}

void UIController::StartNewGame() {
  ApplicationController::onNewGame = true;
  DispGameScene();
}

void UIController::StartLoadGame() {
  ApplicationController::onNewGame = false;
  DispGameScene();
}

void UIController::DispGameScene() {
  SendToTag("ApplicationController", "NoSaveGameDataInit");
  SendToTag("RoomController", "SetRoom");
  Show(m_TitleUIObj, false);
  Show(m_GameUIObj, true);
  Show(m_ClearUIObj, false);
  DispMenuButton();
  Show(m_LockImageObj, false);
  Show(m_CinemaObj, false);
  SendToTag("ItemController", "InitItemProc");
  SendToTag("GameController", "GameStart");
}

void UIController::DispMenuButton() {
  Show(m_MenuButtonGroupObj, true);
  Show(m_MenuObj, true);
  Show(m_ScreenShotCanvasObj, true);
}

void UIController::SetCameraPos(int row) {
  // Stand-in until the camera table and the camera exist: the placement (position, rotation,
  // near clip, field of view by aspect class) and the title's far clip of 1000 are logged.
  engine().log().Info("stand-in UIController: SetCameraPos " + std::to_string(row));
}

}  // namespace game
