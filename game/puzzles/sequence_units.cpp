/*
 * Records button presses as codes and compares them with an answer, with behaviour chosen by a
 * SequenceForm. ButtonProc takes the busy flag, plays the sound and animates the part; SetAngo
 * stores the code when the animation, if there is one, completes, and only then is the flag
 * released. The entry is either a row filled from the left and mirrored by guide dots, or a
 * sliding window. Awake must run first, as it sizes the entry and the dot lists.
 */
#include "game/puzzles/sequence_units.hpp"

#include <algorithm>

#include "engine/audio/audio.hpp"
#include "engine/engine.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/graphic.hpp"
#include "game/room/audio_mixer_controller.hpp"

namespace game {

namespace {

constexpr float kTurnTime = 0.6f;
constexpr float kDotEmptyScale = 0.6f;

}  // namespace

SequenceUnit::SequenceUnit(const SequenceForm& form) : UnitShikake(form.unit), form_(form) {
  m_Kaito.assign(static_cast<std::size_t>(form.answerLength), 0);
  m_ScaleValue = form.scale;
}

void SequenceUnit::Awake() {
  m_InputAngoTBL.assign(form_.window ? static_cast<std::size_t>(kWindow) : m_Kaito.size(), 0);
  SetUpProtocol();
  if (form_.press == SequenceForm::Press::Turn) {
    m_AudioSource = gameObject().GetComponent<engine::SoundPlayer>();
    if (!m_AudioSource) Fault("no sound player of its own for the crank's turn");
  }
  if (form_.window) {
    if (m_Kaito.size() < static_cast<std::size_t>(kWindow)) {
      Fault("m_Ango holds " + std::to_string(m_Kaito.size()) + " numbers; the last " + std::to_string(kWindow) +
            " presses are compared with its first " + std::to_string(kWindow) + ", so it can never be solved");
    }
  } else {
    m_CheckImageObj.assign(m_InputAngoTBL.size(), engine::Ref());
    m_CheckImage.assign(m_InputAngoTBL.size(), nullptr);
    for (std::size_t i = 0; i < m_InputAngoTBL.size(); ++i) {
      engine::Object* dot = FindOwnChild("GuideObj/checkImage" + std::to_string(i + 1));
      if (dot == nullptr) continue;
      m_CheckImageObj[i] = dot;
      m_CheckImage[i] = dot->GetComponent<engine::Image>();
      if (!m_CheckImage[i]) Fault("guide dot '" + dot->name() + "' has no image");
    }
  }
  ClearAngo();
}

void SequenceUnit::ButtonProc(int buttonNo) {
  if (buttonNo < 0 || buttonNo >= form().buttons) return;
  bool& busy = Busy();
  if (busy) return;
  busy = true;
  // Codes start at 1 because 0 marks an empty slot.
  const int code = buttonNo + 1;
  const int partNo = form().paths == UnitForm::Paths::Handle ? 0 : buttonNo;
  if (form_.press == SequenceForm::Press::Turn) {
    if (m_AudioSource) PlayAtEffectVolume(*m_AudioSource);
  } else {
    PlayPressSound();
  }
  // Push and Pulse return without calling `done` when the part is absent, and the flag would then
  // stay set for good, so the code is stored at once here.
  if (form_.press == SequenceForm::Press::Record || Part(partNo) == nullptr) {
    SetAngo(code);
    busy = false;
    return;
  }
  auto done = [this, code] {
    SetAngo(code);
    Busy() = false;
  };
  switch (form_.press) {
    case SequenceForm::Press::Push: Push(partNo, {}, done); break;
    case SequenceForm::Press::Pulse: Pulse(partNo, m_ScaleValue, done); break;
    case SequenceForm::Press::Turn: Turn(code); break;
    case SequenceForm::Press::Record: break;
  }
}

// One whole turn in world orientation from where the handle stands: its world angle on the
// turning axis -360 (left) or +360 (right), 0 on the other two, so each tap turns exactly once.
void SequenceUnit::Turn(int code) {
  engine::Object* handle = Part(0);
  glm::vec3 to = handle->transform().eulerAngles();
  const int axis = std::clamp(static_cast<int>(Type), 0, 2);
  // A handle at 90 on the turning axis goes to -270 for left or 450 for right, the same
  // orientation as before, hence the Beyond360 mode below.
  for (int i = 0; i < 3; ++i) to[i] = i == axis ? to[i] + (code == CONST_LEFT ? -360.0f : 360.0f) : 0.0f;
  engine().tweens()
      .RotateTo(handle, this, to, kTurnTime, engine::Space::World, engine::RotateMode::Beyond360)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this, code] {
        SetAngo(code);
        m_OnTurn = false;
      });
}

void SequenceUnit::ClearAngo() {
  std::fill(m_InputAngoTBL.begin(), m_InputAngoTBL.end(), 0);
  DrawGuide();
}

void SequenceUnit::SetAngo(int code) {
  if (form_.window) {
    // Drops the oldest press and frees the last place: 1 2 3 4 5 6 followed by a press of 2
    // becomes 2 3 4 5 6 2.
    std::rotate(m_InputAngoTBL.begin(), m_InputAngoTBL.begin() + 1, m_InputAngoTBL.end());
    m_InputAngoTBL.back() = code;
    return;
  }
  if (m_InputAngoTBL.empty()) return;  // an empty answer records nothing
  auto slot = std::find(m_InputAngoTBL.begin(), m_InputAngoTBL.end(), 0);
  // With three slots, 1 2 3 is full; a following 4 clears it and leaves 4 0 0.
  if (slot == m_InputAngoTBL.end()) {
    ClearAngo();
    slot = m_InputAngoTBL.begin();
  }
  *slot = code;
  DrawGuide();
}

void SequenceUnit::DrawGuide() {
  for (std::size_t i = 0; i < m_CheckImageObj.size(); ++i) {
    engine::Object* dot = m_CheckImageObj[i].get();
    if (dot == nullptr) continue;
    // The dot lists have the entry's length, or none at all in window form, so this index stays in
    // range.
    const bool filled = m_InputAngoTBL[i] != 0;
    if (engine::Image* image = m_CheckImage[i].get()) image->SetColor32(filled ? m_GuideColorOn : m_GuideColorOff);
    dot->transform().SetLocalScale(glm::vec3(filled ? 1.0f : kDotEmptyScale));
  }
}

bool SequenceUnit::CheckAngo() const {
  if (form_.window) {
    // std::equal reads kWindow numbers from the answer, so a shorter one has to be refused first.
    if (m_Kaito.size() < static_cast<std::size_t>(kWindow)) return false;
    return std::equal(m_InputAngoTBL.begin(), m_InputAngoTBL.end(), m_Kaito.begin());
  }
  const std::size_t length = m_Kaito.size();
  for (std::size_t j = 0; j < length; ++j) {
    // Read backwards, an answer of 1 1 2 expects 2 1 1: at j = 0 the index is 3 - 1 - 0 = 2.
    const int expected = m_OnHanten ? m_Kaito[length - 1 - j] : m_Kaito[j];
    if (m_InputAngoTBL[j] != expected) return false;
  }
  return true;
}

void SequenceUnit::HideOnSolve() {
  if (!form_.hidesGuide) return;
  if (engine::Object* guide = gameObject().Find("GuideObj")) guide->SetActive(false);
}

}  // namespace game
