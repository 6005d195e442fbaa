/*
 * Runs puzzles whose cells each show one symbol, a letter, a digit or a picture, and step through
 * the set in a ring when tapped. The entry is one 0-based index a cell in shikakeWheelPass, which
 * display, storage and comparison share. Awake sizes it, converts the answer and loads a kept
 * entry before the first drawing. From then on a tap runs through ButtonProc to Step, which
 * changes the index, stores it and redraws the cell; CheckEntry compares the entry with the
 * converted answer.
 */
#include "game/puzzles/wheel_units.hpp"

#include "engine/engine.hpp"
#include "engine/ui/graphic.hpp"

namespace game {

namespace {

using S = WheelForm::Symbols;

}  // namespace

WheelUnit::WheelUnit(const WheelForm& form) : UnitShikake(form.unit), form_(form) {
  // Valid numerals start at 1, so an answer left at these zeros is reported by ReadAnswer instead
  // of matching the first picture.
  if (form.symbols == S::Numerals) {
    m_Kaito.assign(static_cast<std::size_t>(form.unit.buttons), 0);
    m_RomanSujiSprite.resize(kPictures);
  }
  if (form.key != nullptr) m_PassKey = form.key;
}

int WheelUnit::symbols() const {
  switch (form_.symbols) {
    case S::Letters: return kLetters;
    case S::Digits: return kDigits;
    // Follows the list's present length, not kPictures, so it can be zero.
    case S::Numerals: return static_cast<int>(m_RomanSujiSprite.size());
  }
  return 0;
}

void WheelUnit::Awake() {
  const std::size_t n = static_cast<std::size_t>(cells());
  shikakeWheelPass.assign(n, 0);
  SetUpProtocol();
  const bool pictures = form_.symbols == S::Numerals;
  const std::string cellPath = std::string(form().group) + (pictures ? "/Image" : "/Text");
  // Only the array for this form's kind of symbol gets slots; Show picks by the same test and so
  // never indexes the empty one.
  m_MojiText.assign(pictures ? 0 : n, nullptr);
  m_ButtonImage.assign(pictures ? n : 0, nullptr);
  for (std::size_t i = 0; i < n; ++i) {
    engine::Object* cell = FindOwnChild(cellPath + std::to_string(i + 1));
    if (cell == nullptr) continue;
    if (pictures) m_ButtonImage[i] = cell->GetComponent<engine::Image>();
    else m_MojiText[i] = cell->GetComponent<engine::Text>();
    if (pictures ? !m_ButtonImage[i] : !m_MojiText[i]) {
      Fault("cell '" + cell->name() + "' has no " + (pictures ? "image" : "text"));
    }
  }
  ReadAnswer();
  // Has to follow the sizing above and precede the Show loop, so that a restored entry is what the
  // cells first display.
  if (form_.key != nullptr) OpenKeptEntry(m_PassKey, Width(), symbols(), shikakeWheelPass, "the symbols");
  for (int i = 0; i < cells(); ++i) Show(i);
}

// The answer in the cells' terms; an answer that cannot be shown makes the unit unsolvable.
void WheelUnit::ReadAnswer() {
  const std::size_t n = static_cast<std::size_t>(cells());
  m_CheckAngo.clear();
  m_CheckAngoNo.clear();
  auto unsolvable = [this](const std::string& why) {
    Fault(why + "; it can never be solved");
    m_Solvable = false;
  };
  if (form_.symbols == S::Numerals) {
    if (m_Kaito.size() < n) {
      unsolvable(std::string(form_.answer) + " holds " + std::to_string(m_Kaito.size()) + " numerals for " +
                 std::to_string(n) + " cells");
      return;
    }
    for (std::size_t i = 0; i < n; ++i) {
      const int numeral = m_Kaito[i];
      if (numeral < 1 || numeral > symbols()) {
        unsolvable(std::string(form_.answer) + "[" + std::to_string(i) + "] = " + std::to_string(numeral) +
                   " is outside the " + std::to_string(symbols()) + " pictures of m_RomanSujiSprite");
        return;
      }
      // Numerals count from 1 and entries from 0: numeral 4 is stored as index 3.
      m_CheckAngoNo.push_back(numeral - 1);  // m_KaitoIndex
    }
    return;
  }
  if (m_Ango.size() < n) {
    unsolvable(std::string(form_.answer) + " \"" + m_Ango + "\" holds " + std::to_string(m_Ango.size()) +
               " characters for " + std::to_string(n) + " cells");
    return;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const char c = m_Ango[i];
    if (form_.symbols == S::Letters) {
      // Kept as text because Symbol yields the letter in the case m_OnKomoji selects; 'c' does not
      // match 'C'.
      m_CheckAngo.emplace_back(1, c);
    } else if (c < '0' || c > '9') {
      unsolvable(std::string(form_.answer) + " \"" + m_Ango + "\" has '" + std::string(1, c) + "', not a digit, at " +
                 std::to_string(i));
      return;
    } else {
      m_CheckAngoNo.push_back(c - '0');
    }
  }
}

std::string WheelUnit::Symbol(int cellNo) const {
  if (cellNo < 0 || cellNo >= cells()) return "";
  const int index = shikakeWheelPass[static_cast<std::size_t>(cellNo)];
  switch (form_.symbols) {
    case S::Letters: return std::string(1, static_cast<char>((m_OnKomoji ? 'a' : 'A') + index));
    case S::Digits: return std::to_string(index);
    case S::Numerals: break;
  }
  return "";
}

void WheelUnit::Show(int cellNo) {
  const std::size_t i = static_cast<std::size_t>(cellNo);
  if (form_.symbols != S::Numerals) {
    if (engine::Text* text = m_MojiText[i].get()) text->SetText(Symbol(cellNo));
    return;
  }
  const std::size_t picture = static_cast<std::size_t>(shikakeWheelPass[i]);
  engine::Image* image = m_ButtonImage[i].get();
  if (image != nullptr && picture < m_RomanSujiSprite.size()) image->SetSprite(m_RomanSujiSprite[picture]);
}

void WheelUnit::PlayShikakeButtonSound() { SendToTag("AudioMixerController", "PlayButtonTapSound"); }

void WheelUnit::SetShikakePass() { WriteKept(shikakeWheelPass); }

void WheelUnit::Step(int cellNo, int by) {
  PlayShikakeButtonSound();
  const int n = symbols();
  // With an empty picture list the tap still sounds, but the remainder below would divide by zero.
  if (n == 0) return;
  int& index = shikakeWheelPass[static_cast<std::size_t>(cellNo)];
  // Adding n keeps a backward step from going negative: with n = 5, index 0 and by = -1 give -1,
  // then 4.
  index = ((index + by) % n + n) % n;
  SetShikakePass();
  Show(cellNo);
}

void WheelUnit::DropDownText(int cellNo) {
  if (cellNo >= 0 && cellNo < cells()) Step(cellNo, -1);
}

void WheelUnit::DropUpText(int cellNo) {
  if (cellNo >= 0 && cellNo < cells()) Step(cellNo, +1);
}

void WheelUnit::ButtonProc(int buttonNo) {
  if (form_.symbols == S::Letters) {
    // Letters use two ranges of buttons: with 4 cells, button 5 acts on cell 1.
    if (buttonNo < cells()) DropDownText(buttonNo);
    else DropUpText(buttonNo - cells());
    return;
  }
  if (buttonNo >= 0 && buttonNo < cells()) Step(buttonNo, +1);
}

bool WheelUnit::CheckEntry() const {
  // An early return in ReadAnswer leaves the answer list shorter than the cells, so this test must
  // come before the indexing below.
  if (!m_Solvable) return false;
  for (int i = 0; i < cells(); ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const bool same = form_.symbols == S::Letters ? Symbol(i) == m_CheckAngo[k]
                                                  : shikakeWheelPass[k] == m_CheckAngoNo[k];
    if (!same) return false;
  }
  return true;
}

}  // namespace game
