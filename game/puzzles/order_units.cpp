/*
 * Records the order in which numbered buttons are pressed and compares it with m_Kaito. ButtonProc
 * writes the number at m_InputAngoIndex and lights the button, ignoring a number already in the
 * entry. ClearColor resets lights, slots and index together, so they stay in step. Slot value 0
 * means empty, hence numbers from 1.
 */
#include "game/puzzles/order_units.hpp"

#include <algorithm>

#include "engine/engine.hpp"

namespace game {

OrderUnit::OrderUnit(const OrderForm& form) : UnitShikake(form.unit), form_(form) {
  m_Kaito.assign(static_cast<std::size_t>(form.answerLength), 0);
}

void OrderUnit::Awake() {
  const std::size_t slots = form_.slots != 0 ? static_cast<std::size_t>(form_.slots) : m_Kaito.size();
  m_InputAngo.assign(slots, 0);
  SetUpProtocol();
  if (m_Kaito.size() > slots) {
    Fault("m_Kaito holds " + std::to_string(m_Kaito.size()) + " presses for an entry of " + std::to_string(slots) +
          "; it can never be solved");
  }
  ClearColor();
}

void OrderUnit::OnDestroy() {
  if (form_.offOnDestroy) SetAllColors(m_OffColor);
}

void OrderUnit::SetAllColors(engine::Color32 color) {
  for (int i = 0; i < form().parts; ++i) SetPartColor(i, color);
}

void OrderUnit::ClearColor() {
  SetAllColors(m_OffColor);
  std::fill(m_InputAngo.begin(), m_InputAngo.end(), 0);
  m_InputAngoIndex = 0;
}

bool OrderUnit::CheckInputAngo(int checkNo) const {
  return std::find(m_InputAngo.begin(), m_InputAngo.end(), checkNo) != m_InputAngo.end();
}

void OrderUnit::ButtonProc(int buttonNo) {
  if (buttonNo < 0 || buttonNo >= form().buttons) return;
  const int number = buttonNo + 1;
  if ((pushes() && m_OnButton) || CheckInputAngo(number)) return;
  if (pushes()) m_OnButton = true;
  if (m_InputAngo.empty()) {
    ClearColor();  // an empty answer: this button alone is lit, nothing is stored
  } else {
    // Reached only with fewer slots than buttons: with 3 slots and 5 buttons, a fourth button
    // clears the entry and takes slot 0.
    if (static_cast<std::size_t>(m_InputAngoIndex) >= m_InputAngo.size()) ClearColor();
    m_InputAngo[static_cast<std::size_t>(m_InputAngoIndex)] = number;
    ++m_InputAngoIndex;
  }
  PlayPressSound();
  SetPartColor(buttonNo, m_OnColor);
  if (!pushes() || Part(buttonNo) == nullptr) {
    m_OnButton = false;
    return;
  }
  Push(buttonNo, {}, [this] { m_OnButton = false; });
}

bool OrderUnit::CheckKaito() const {
  // Keeps std::equal from reading past the entry. A shorter answer is compared with the first
  // slots only.
  if (m_Kaito.size() > m_InputAngo.size()) return false;  // reported at creation
  return std::equal(m_Kaito.begin(), m_Kaito.end(), m_InputAngo.begin());
}

}  // namespace game
