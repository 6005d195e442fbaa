/*
 * Steps objects through cycles of poses, one step a tap, with the step numbers in
 * shikakeSwitchPass, which CheckEntry compares with the answer. Awake checks the settings and
 * fills the pose tables that later taps index by step number. ButtonProc sends levers and sliders
 * to Step and hands to Turn. Step holds m_OnButton until its tween completes, while Turn is barred
 * by m_Turn, which Update advances.
 */
#include "game/puzzles/lever_units.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/tween/tween.hpp"

namespace game {

namespace {

constexpr int kStates = 4;  // levers and sliders

}  // namespace

LeverUnit::LeverUnit(const LeverForm& form) : UnitShikake(form.unit), form_(form) {
  m_Ango.assign(static_cast<std::size_t>(form.unit.buttons), 0);
  if (form.kind == LeverForm::Kind::Hands) {
    // Position 3 is 90 degrees and the last, 11, is 330.
    for (int i = 0; i < 12; ++i) m_KaitenKakudo.push_back(30.0f * static_cast<float>(i));
  }
}

void LeverUnit::Awake() {
  using Kind = LeverForm::Kind;
  shikakeSwitchPass.assign(static_cast<std::size_t>(count()), 0);
  SetUpProtocol();
  const int axis = static_cast<int>(Type);
  // Sliders are left out because they have no Type setting and move along x.
  if (form_.kind != Kind::Slider && (axis < 0 || axis > 2)) {
    Fault("Type " + std::to_string(axis) + " is no axis; x is taken");
    Type = DialAngle::x;
  }
  CheckAnswerLength("m_Ango", m_Ango.size(), "states", shikakeSwitchPass.size(), "objects");
  switch (form_.kind) {
    case Kind::Lever:
      for (int state = 0; state < kStates; ++state) {
        // States 0 and 2 get the same upright pose but remain different numbers, so two levers
        // that look alike can differ in the entry.
        const float tilt = state == SWITCH_UP ? -kTiltAngle : state == SWITCH_DOWN ? kTiltAngle : 0.0f;
        m_ButtonRotate[static_cast<std::size_t>(state)] = DialEuler(Type, tilt);
      }
      break;
    case Kind::Slider:
      // Indexed by state: a centre of 0.5 and a step of 0.2 give 0.5, 0.3, 0.5, 0.7.
      m_ButtonPos = {m_CenterPos, m_CenterPos - m_MoveValue, m_CenterPos, m_CenterPos + m_MoveValue};
      break;
    case Kind::Hands: {
      const int positions = static_cast<int>(m_KaitenKakudo.size());
      if (positions == 0) Fault("m_KaitenKakudo holds no angle; the hands do not turn");
      if (form_.key == nullptr) break;
      // Two characters a hand, as the default table already has positions 10 and 11.
      OpenKeptEntry(form_.key, 2, positions, shikakeSwitchPass, "m_KaitenKakudo");
      // The test on positions keeps an empty table from being indexed.
      for (int k = 0; k < count() && positions > 0; ++k) {
        if (engine::Object* hand = Part(k)) {
          SetDialAngle(*hand, Type, m_KaitenKakudo[static_cast<std::size_t>(shikakeSwitchPass[static_cast<std::size_t>(k)])]);
        }
      }
      break;
    }
  }
}

void LeverUnit::ButtonProc(int buttonNo) {
  if (buttonNo < 0 || buttonNo >= count()) return;
  if (form_.kind == LeverForm::Kind::Hands) Turn(buttonNo);
  else Step(buttonNo);
}

void LeverUnit::Step(int buttonNo) {
  if (m_OnButton) return;
  m_OnButton = true;
  PlayPressSound();
  int& state = shikakeSwitchPass[static_cast<std::size_t>(buttonNo)];
  // State 3 goes back to 0. The number changes before the motion starts, so it already names the
  // new pose while the object moves.
  state = state + 1 < kStates ? state + 1 : 0;
  engine::Object* part = Part(buttonNo);
  // With no object there is no tween whose end could release the lock, so it is released here; the
  // state has still advanced.
  if (part == nullptr) {
    m_OnButton = false;
    return;
  }
  auto& tweens = engine().tweens();
  const std::size_t s = static_cast<std::size_t>(state);
  engine::Tween motion = form_.kind == LeverForm::Kind::Lever
                             ? tweens.RotateTo(part, this, m_ButtonRotate[s], kStepTime, engine::Space::World)
                             : tweens.MoveX(part, this, m_ButtonPos[s], kStepTime);
  motion.OnComplete([this] { m_OnButton = false; });
}

void LeverUnit::Turn(int buttonNo) {
  // One m_Turn serves all the hands, so a tap on a second hand is ignored too while the first
  // turns.
  if (m_Turn.turning()) return;
  PlayPressSound();
  const int positions = static_cast<int>(m_KaitenKakudo.size());
  if (positions == 0) return;  // reported at creation
  int& position = shikakeSwitchPass[static_cast<std::size_t>(buttonNo)];
  // The old angle must be read before position is overwritten. From position 11 of the default
  // table the turn is started with 330 and 0.
  const float start = m_KaitenKakudo[static_cast<std::size_t>(position)];
  position = position + 1 > positions - 1 ? 0 : position + 1;
  WriteKept(shikakeSwitchPass);
  StartKaitenProc(buttonNo, start, m_KaitenKakudo[static_cast<std::size_t>(position)]);
}

void LeverUnit::StartKaitenProc(int k, float start, float end) {
  m_KaitenIdx = k;
  m_Turn.Start(Part(k), Type, start, end);
}

void LeverUnit::Update(float dt) {
  // A turn that ends after this unit's own solve has asked for a move keeps the lock for it.
  m_Turn.Update(dt, solvedWithMove() ? LockAtEnd::Keep : LockAtEnd::Release);
}

bool LeverUnit::CheckEntry() const {
  return MatchesAnswer(shikakeSwitchPass, m_Ango);
}

}  // namespace game
