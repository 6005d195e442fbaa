/*
 * Cycles the colours of a unit's objects and checks them against the answer. The entry is the list
 * of indices in shikakeIroAwasePass; colours are derived from it through Palette(), whichever
 * source the form names. Awake sizes that list and finds the palette before it shows the first
 * colours, ButtonProc advances one index, and CheckEntry compares the indices with m_Kaito.
 */
#include "game/puzzles/color_units.hpp"

#include "engine/engine.hpp"

namespace game {

namespace {

// Palette() returns a reference, so its empty result has to be an object that outlives the call.
const std::vector<engine::Color32> kNoPalette;

}  // namespace

ColorUnit::ColorUnit(const ColorForm& form) : UnitShikake(form.unit), form_(form) {
  m_Kaito.assign(static_cast<std::size_t>(form.unit.parts), 0);
  m_Color.assign(6, engine::Color32{0, 0, 0, 0});
}

void ColorUnit::Awake() {
  const std::size_t objects = static_cast<std::size_t>(form().parts);
  shikakeIroAwasePass.assign(objects, 0);
  SetUpProtocol();
  if (form_.palette != ColorForm::Palette::Own) {
    const bool three = form_.palette == ColorForm::Palette::Room3;
    const char* type = three ? "ShikakeIroAwaseColor3" : "ShikakeIroAwaseColor";
    engine::Object* room = world().FindWithTag("RoomController");
    if (room != nullptr) {
      if (three) shikakeIroAwaseColor = room->GetComponent<ShikakeIroAwaseColor3>();
      else shikakeIroAwaseColor = room->GetComponent<ShikakeIroAwaseColor>();
    }
    if (!shikakeIroAwaseColor) {
      Fault(std::string("no ") + type + " on the object tagged 'RoomController': taps only sound");
    } else if (shikakeIroAwaseColor->m_Color.empty()) {
      Fault(std::string("the m_Color of ") + type + " is empty: taps only sound");
    }
  } else if (m_Color.empty()) {
    Fault(std::string(form_.ownPalette) + " is empty: taps only sound");
  }
  CheckAnswerLength("m_Kaito", m_Kaito.size(), "colours", objects, "objects");
  for (std::size_t i = 0; i < objects; ++i) ShowColor(static_cast<int>(i));
}

const std::vector<engine::Color32>& ColorUnit::Palette() const {
  if (form_.palette == ColorForm::Palette::Own) return m_Color;
  const IroAwasePalette* palette = shikakeIroAwaseColor.get();
  return palette ? palette->m_Color : kNoPalette;
}

void ColorUnit::ShowColor(int objectNo) {
  const auto& palette = Palette();
  const int index = shikakeIroAwasePass[static_cast<std::size_t>(objectNo)];
  // An index past the palette, or an empty palette, leaves the object's colour as it was.
  if (static_cast<std::size_t>(index) < palette.size()) SetPartColor(objectNo, palette[static_cast<std::size_t>(index)]);
}

void ColorUnit::ButtonProc(int buttonNo) {
  if (buttonNo < 0 || buttonNo >= form().parts) return;
  // Tested before the sound, so a tap during a push is silent as well as ignored.
  if (m_OnButton) return;
  SendToTag("AudioMixerController", "PlayButtonTapSound");
  const int colors = static_cast<int>(Palette().size());
  if (colors == 0) return;
  int& index = shikakeIroAwasePass[static_cast<std::size_t>(buttonNo)];
  // With 3 colours the index runs 0, 1, 2, 0; a leftover 5 gives 6 >= 3 and returns to 0.
  index = index + 1 >= colors ? 0 : index + 1;  // also when the palette has shrunk since
  ShowColor(buttonNo);
  if (form().directions != 0 && m_OnMoveButton && Part(buttonNo) != nullptr) {
    // Set before Push, whose callback is what lets taps in again.
    m_OnButton = true;
    Push(buttonNo, {}, [this] { m_OnButton = false; });
  }
}

bool ColorUnit::CheckEntry() const {
  return MatchesAnswer(shikakeIroAwasePass, m_Kaito);
}

}  // namespace game
