/*
 * Switches buttons on and off and compares their states with the answer, held as numbers in
 * m_Kaito or, for Press::Switch, as text in m_KaitoText. ButtonProc relies on Toggle, which
 * changes a button's state and colour together; the press kind decides the animation and when the
 * flip happens. m_OnButton lets one press run at a time.
 */
#include "game/puzzles/pattern_units.hpp"

#include <algorithm>

#include "engine/engine.hpp"

namespace game {

PatternUnit::PatternUnit(const PatternForm& form) : UnitShikake(form.unit), form_(form) {
  const std::size_t n = static_cast<std::size_t>(form.unit.buttons);
  if (form.press == PatternForm::Press::Switch) m_KaitoText.assign(n, CONST_BUTTON_OFF);
  else m_Kaito.assign(n, BUTTON_OFF);
}

void PatternUnit::Awake() {
  m_InputAngo.assign(static_cast<std::size_t>(form().buttons), BUTTON_OFF);
  SetUpProtocol();
  // The text answer needs no such test, since CheckKaito compares it whole, length included.
  if (form_.press != PatternForm::Press::Switch && m_Kaito.size() > m_InputAngo.size()) {
    Fault("m_Kaito holds " + std::to_string(m_Kaito.size()) + " states for " + std::to_string(m_InputAngo.size()) +
          " buttons; it can never be solved");
  }
  ClearColor();
}

void PatternUnit::ClearColor() {
  for (std::size_t i = 0; i < m_InputAngo.size(); ++i) {
    m_InputAngo[i] = BUTTON_OFF;
    SetPartColor(static_cast<int>(i), m_OffColor);
  }
}

void PatternUnit::Toggle(int buttonNo) {
  int& state = m_InputAngo[static_cast<std::size_t>(buttonNo)];
  state = state == BUTTON_OFF ? BUTTON_ON : BUTTON_OFF;
  SetPartColor(buttonNo, state == BUTTON_ON ? m_OnColor : m_OffColor);
}

void PatternUnit::ButtonProc(int buttonNo) {
  if (buttonNo < 0 || buttonNo >= form().buttons) return;
  if (m_OnButton) return;
  m_OnButton = true;
  PlayPressSound();
  using Press = PatternForm::Press;
  if (form_.press == Press::Pulse && Part(buttonNo) != nullptr) {
    Toggle(buttonNo);
    Pulse(buttonNo, m_ScaleValue, [this] { m_OnButton = false; });
    return;
  }
  // PushWhenSet moves only while m_OnMoveButton is on. A button without an object flips at once,
  // whatever the kind.
  const bool push = Part(buttonNo) != nullptr &&
                    (form_.press == Press::Push || form_.press == Press::Switch ||
                     (form_.press == Press::PushWhenSet && m_OnMoveButton));
  if (!push) {
    Toggle(buttonNo);
    m_OnButton = false;
    return;
  }
  // A Switch button leaves its flip to the callback given to Push; the others flip before the push
  // and pass an empty function.
  std::function<void()> sunk;
  if (form_.press == Press::Switch) sunk = [this, buttonNo] { Toggle(buttonNo); };
  else Toggle(buttonNo);
  Push(buttonNo, std::move(sunk), [this] { m_OnButton = false; });
}

bool PatternUnit::CheckKaito() const {
  if (form_.press == PatternForm::Press::Switch) {
    std::string pattern;
    // One character a button, in button order, so a text of another length cannot match.
    for (int state : m_InputAngo) pattern.push_back(state == BUTTON_ON ? CONST_BUTTON_ON : CONST_BUTTON_OFF);
    return pattern == m_KaitoText;
  }
  // Without this, std::equal would read past the last button's state. A shorter answer leaves the
  // remaining buttons unchecked.
  if (m_Kaito.size() > m_InputAngo.size()) return false;  // reported at creation
  return std::equal(m_Kaito.begin(), m_Kaito.end(), m_InputAngo.begin());
}

}  // namespace game
