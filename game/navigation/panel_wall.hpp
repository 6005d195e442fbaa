#pragma once
// Screen switching: destroys the screen on show, creates the next one from its template, keeps
// the four move buttons in step with the screen's neighbours, applies the back rules (with the
// table of where each screen was first entered from) and picks the start screen of play.
#include <map>
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"
#include "game/core/records.hpp"

namespace game {

class PanelWall : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<PanelWall>& t);

  void Awake() override;

  void OnScreenButton(int screenNo) { ScreenButtonProc(screenNo); }
  void ScreenButtonProc(int screenNo);
  void GameStartInitProc();
  void SetMoveButton(const MoveButtonInfo& info);
  void SetBackButton(int screenNo) { m_BackNo = screenNo; }
  void DispMoveButton();
  void UnDispMoveButton();
  void OnLeftButton() { MoveButtonProc(m_LeftNo); }
  void OnRightButton() { MoveButtonProc(m_RightNo); }
  void OnUpButton() { MoveButtonProc(m_UpNo); }
  void OnBackButton();
  void ClearScreen();
  void UnDispScreen() { SetScreensShown(false); }
  void DispScreen() { SetScreensShown(true); }
  void ClearBackScreenTable() { backScreenTable.clear(); }

  // The screen the events say play starts on.
  static int StartScreenNo();

  engine::Ref m_PanelWallCanvasParent;
  engine::Ref m_MoveButtonGroupObj;
  engine::Ref m_LeftButtonObj;
  engine::Ref m_RightButtonObj;
  engine::Ref m_BackButtonObj;
  engine::Ref m_UpButtonObj;
  int m_LeftNo = 0;
  int m_RightNo = 0;
  int m_BackNo = 0;
  int m_UpNo = 0;
  bool m_OnEventBack = false;
  int m_EventNo = 0;
  int m_EventBackNo = 0;
  bool m_OnBeforeBack = false;
  bool m_OnBackSendMessage = false;
  std::string m_BackSendTag;
  std::string m_BackSendMessage;
  std::map<int, int> backScreenTable;
  std::vector<int> backIgnoreScreen;

 private:
  void MoveButtonProc(int screenNo);
  void SetScreensShown(bool shown);
};

}  // namespace game
