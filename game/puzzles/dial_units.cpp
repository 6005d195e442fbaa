/*
 * Steps room dials through a table of angles and checks their positions. ButtonProc changes and
 * stores the position first, then starts the turn that Update carries on frame by frame. All dials
 * of a unit share one DialTurn, so only one turns at a time.
 */
#include "game/puzzles/dial_units.hpp"

#include "engine/engine.hpp"

namespace game {

// The choice is made anew each frame, but only the one passed in the ending frame counts.
void TurningUnit::Update(float dt) { m_Turn.Update(dt, solvedWithMove() ? LockAtEnd::Keep : LockAtEnd::Release); }

void TurningUnit::CheckTurnSettings(const char* what) {
  if (m_KaitenKakudo.empty()) Fault(std::string("m_KaitenKakudo is empty: ") + what + " no positions; taps only sound");
  const int axis = static_cast<int>(Type);
  if (axis < 0 || axis > 2) Fault("Type " + std::to_string(axis) + " is no axis; turning about x");
}

DialUnit::DialUnit(const DialForm& form) : TurningUnit(form.unit), form_(form) {
  m_Ango.assign(static_cast<std::size_t>(form.unit.parts), 0);
  m_PassKey = form.key;
}

void DialUnit::Awake() {
  const std::size_t dials = static_cast<std::size_t>(form().parts);
  shikakeDialPass.assign(dials, 0);
  SetUpProtocol();
  CheckTurnSettings("the dials have");
  CheckAnswerLength(form_.answer, m_Ango.size(), "positions", dials, "dials");
  m_SoundName = form_.chosenSound && m_OnChangeDialSound ? m_ChangeDialSoundName : "PlayButtonTapSound";
  // Must precede the posing below, which reads the positions this may restore.
  OpenKeptEntry(m_PassKey, 1, static_cast<int>(positions()), shikakeDialPass, "m_KaitenKakudo", "angles");
  if (positions() == 0) return;
  for (std::size_t i = 0; i < dials; ++i) {
    if (engine::Object* dial = Part(static_cast<int>(i))) {
      SetDialAngle(*dial, Type, m_KaitenKakudo[static_cast<std::size_t>(shikakeDialPass[i])]);
    }
  }
}

void DialUnit::ButtonProc(int buttonNo) {
  if (buttonNo < 0 || buttonNo >= form().parts) return;
  // A tap during a turn is dropped before the sound, whichever dial it is for.
  if (m_Turn.m_OnKaiten) return;
  SendToTag("AudioMixerController", m_SoundName);
  if (positions() == 0) return;
  int& position = shikakeDialPass[static_cast<std::size_t>(buttonNo)];
  // Read before the position changes, as this is the angle the dial is leaving.
  const float from = m_KaitenKakudo[static_cast<std::size_t>(position)];
  // With 8 angles, 6 goes to 7 and 7 to 0; with a single angle the position stays 0.
  position = position + 1 > static_cast<int>(positions()) - 1 ? 0 : position + 1;
  WriteKept(shikakeDialPass);
  StartKaitenProc(buttonNo, from);
}

void DialUnit::StartKaitenProc(int dialNo, float from) {
  m_KaitenIdx = dialNo;
  // The target comes from the stored position, so the caller must have advanced it already.
  const float to = m_KaitenKakudo[static_cast<std::size_t>(shikakeDialPass[static_cast<std::size_t>(dialNo)])];
  m_Turn.Start(Part(dialNo), Type, from, to);  // a dial missing from the room does not turn
}

bool DialUnit::CheckEntry() const {
  if (form_.log != DialForm::AngoLog::None) {
    // Positions 1, 0, 2 give "ango = 1 0 2" when Spaced and "ango = 102" when Joined.
    std::string line = "ango = ";
    for (std::size_t i = 0; i < shikakeDialPass.size(); ++i) {
      if (i > 0 && form_.log == DialForm::AngoLog::Spaced) line += ' ';
      line += std::to_string(shikakeDialPass[i]);
    }
    engine().log().Info(line);
  }
  return MatchesAnswer(shikakeDialPass, m_Ango);
}

}  // namespace game
