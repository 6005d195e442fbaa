/*
 * Turns taps on a dial into a list of direction-and-mark entries and compares it with the
 * combination. ButtonProc moves the position, lets Record judge the new one and then starts the
 * visible turn, so the entry is settled before the dial starts moving. Record works with two
 * indices, and the previous direction tells it when a run ends.
 */
#include "game/puzzles/safe_dial_unit.hpp"

#include <algorithm>

#include "engine/engine.hpp"

namespace game {

namespace {

constexpr UnitForm kKinkoDialForm{.gate = UnitForm::Gate::ArrayZero, .message = true, .tagAnchor = true,
                                  .tagSetting = "m_tagName", .paths = UnitForm::Paths::Handle,
                                  .pathName = "m_DialPass", .parts = 1,
                                  .handlers = UnitForm::Handlers::Directions, .buttons = 2};

}  // namespace

UnitShikakeKinkoDial::UnitShikakeKinkoDial() : TurningUnit(kKinkoDialForm) {}

void UnitShikakeKinkoDial::Describe(engine::TypeInfo<UnitShikakeKinkoDial>& t) {
  DescribeProtocol(t, kKinkoDialForm);
  DescribeTurn(t);
  t.Setting("m_Kaito", &UnitShikakeKinkoDial::m_Kaito);
  t.Setting("m_Memori", &UnitShikakeKinkoDial::m_Memori);
}

void UnitShikakeKinkoDial::Awake() {
  SetUpProtocol();
  CheckTurnSettings("the dial has");
  if (m_Kaito.empty()) Fault("m_Kaito is empty: the combination records nothing");
  if (m_Memori.size() < positions()) {
    Fault("m_Memori holds " + std::to_string(m_Memori.size()) + " marks for " + std::to_string(positions()) +
          " angles; the positions without a mark reach nothing");
  }
  m_AngoTBL.assign(m_Kaito.size(), kEmptySlot);
  m_DialNumber = 0;
  if (engine::Object* dial = Part(0)) dial->transform().SetLocalEulerAngles(glm::vec3(0.0f));
  ClearAngo();
}

void UnitShikakeKinkoDial::ClearAngo() {
  std::fill(m_AngoTBL.begin(), m_AngoTBL.end(), kEmptySlot);
  m_AngoIndex = 0;
  m_SetAngoIndex = 0;
  m_BeforeChar = kCleared;
}

void UnitShikakeKinkoDial::ButtonProc(int buttonNo) {
  if (buttonNo < 0 || buttonNo > 1) return;
  if (m_Turn.m_OnKaiten) return;
  SendToTag("AudioMixerController", "PlayButtonTapSound");
  const int count = static_cast<int>(positions());
  if (count == 0) return;
  const std::string c = buttonNo == 0 ? "L" : "R";
  if (m_BeforeChar == kCleared) m_BeforeChar = c;
  const float from = m_KaitenKakudo[static_cast<std::size_t>(m_DialNumber)];
  // The positions form a ring: with 8 of them, right from 7 gives 0 and left from 0 gives 7.
  if (c == "R") m_DialNumber = m_DialNumber + 1 > count - 1 ? 0 : m_DialNumber + 1;
  else m_DialNumber = m_DialNumber == 0 ? count - 1 : m_DialNumber - 1;
  const float to = m_KaitenKakudo[static_cast<std::size_t>(m_DialNumber)];
  // Record needs the new position and the old direction, so it stands between the two updates. The
  // direction is remembered even while the hint gate is closed.
  if (!m_AngoTBL.empty() && CheckHint()) Record(c);
  m_BeforeChar = c;
  StartKaitenProc(from, to);
}

// The tap in direction `c` has brought the dial to m_DialNumber.
void UnitShikakeKinkoDial::Record(const std::string& c) {
  // With m_Kaito {"R3", "L1"}, marks 1 to 8 and the dial at 0: R gives R2, no match; R gives R3
  // and fills slot 0; L begins the next run with L2; L gives L1 and fills slot 1.
  const int last = static_cast<int>(m_AngoTBL.size()) - 1;
  auto slot = [this](int i) -> std::string& { return m_AngoTBL[static_cast<std::size_t>(i)]; };
  // A change of direction after a reached entry begins the next run.
  if (c != m_BeforeChar && slot(m_SetAngoIndex) != kEmptySlot && m_SetAngoIndex < last) ++m_SetAngoIndex;
  const bool marked = static_cast<std::size_t>(m_DialNumber) < m_Memori.size();
  const std::string entry = marked ? c + m_Memori[static_cast<std::size_t>(m_DialNumber)] : std::string();
  if (marked && entry == m_Kaito[static_cast<std::size_t>(m_AngoIndex)]) {
    slot(m_AngoIndex) = entry;
    // The index stops at the last slot, which keeps the lookup in m_Kaito in range once the
    // combination is full.
    if (m_AngoIndex < last) ++m_AngoIndex;
  } else if (slot(m_SetAngoIndex) != kEmptySlot) {
    ClearAngo();  // the dial went past a reached mark
  }
}

void UnitShikakeKinkoDial::StartKaitenProc(float from, float to) { m_Turn.Start(Part(0), Type, from, to); }

bool UnitShikakeKinkoDial::CheckKaito() const { return m_AngoTBL == m_Kaito; }

}  // namespace game
