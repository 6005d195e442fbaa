#pragma once
// Four small buttons that pass a tap on by name. No component of the game answers what they
// send, so a tap is logged as a message without receiver; content that uses one gives the
// target a receiver of that name.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/registry.hpp"

namespace game {

// "DispZoomMemoBoard" to the object tagged `UIController`.
class DispMemoButton : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<DispMemoButton>& t) { t.Message("OnButton", &DispMemoButton::OnButton); }
  void OnButton();
};

// "RightButtonProc" to the object tagged `GameController`; its child "Image" can be hidden.
class RightButton : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<RightButton>& t);
  void Awake() override;
  void OnButton();
  void HideButton();
  void UnHideButton();

  engine::Ref m_ImageObj;
};

// "OnPuzzleButton"(m_ButtonNo) to m_SendObj.
class TamaPuzzleButton : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<TamaPuzzleButton>& t);
  void OnButton();

  int m_ButtonNo = 0;
  engine::Ref m_SendObj;
};

// "OnToriNekoButton"(m_ButtonNo) to its parent.
class ToriNekoButton : public engine::Behaviour {
 public:
  static void Describe(engine::TypeInfo<ToriNekoButton>& t);
  void OnButton();

  int m_ButtonNo = 0;
};

}  // namespace game
