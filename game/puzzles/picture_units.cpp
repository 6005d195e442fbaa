/*
 * Drives puzzles in which a tap steps one UI cell through a cycle of pictures or quarter turns.
 * `Awake` finds the cells, opens the kept numbers where the form has a key, and draws every cell;
 * after that `ButtonProc` advances one number, writes the numbers and redraws that cell.
 * `shikakeZukeiPass` is the state behind the display: `Show` draws from it and `CheckEntry`
 * compares it with `m_Ango`.
 */
#include "game/puzzles/picture_units.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/ui/graphic.hpp"

namespace game {

PictureUnit::PictureUnit(const PictureForm& form) : UnitShikake(form.unit), form_(form) {
  m_Ango.assign(static_cast<std::size_t>(form.unit.buttons), 0);
  const std::size_t pictures = static_cast<std::size_t>(form.pictures);
  if (form.kind == PictureForm::Kind::Shared) m_ZukeiSprite.assign(pictures, engine::PictureRef());
  if (form.kind == PictureForm::Kind::OwnLists) {
    for (auto& list : m_ZukeiCellSprite) list.assign(pictures, engine::PictureRef());
  }
}

int PictureUnit::Pictures(int cell) const {
  switch (form_.kind) {
    case PictureForm::Kind::Shared: return static_cast<int>(m_ZukeiSprite.size());
    case PictureForm::Kind::Turn: return static_cast<int>(m_ZukeiRotateZ.size());
    case PictureForm::Kind::OwnLists:
      // The cell indexes the array directly, so a form with own lists may have at most `kOwnLists`
      // buttons.
      return static_cast<int>(m_ZukeiCellSprite[static_cast<std::size_t>(cell)].size());
  }
  return 0;
}

void PictureUnit::CheckList(const std::vector<engine::PictureRef>& list, const std::string& setting) {
  if (list.empty()) Fault(setting + " holds no picture; its cells stay at the first");
}

void PictureUnit::Awake() {
  const std::size_t n = static_cast<std::size_t>(cells());
  shikakeZukeiPass.assign(n, 0);
  SetUpProtocol();
  m_ZukeiImageObj.assign(n, engine::Ref());
  m_ZukeiImage.assign(n, nullptr);
  for (std::size_t i = 0; i < n; ++i) {
    engine::Object* cell = FindOwnChild("GrpZukei/Image" + std::to_string(i + 1));
    if (cell == nullptr) continue;
    m_ZukeiImageObj[i] = cell;
    // A turning cell rotates its whole object, so it needs no image component.
    if (form_.kind == PictureForm::Kind::Turn) continue;
    m_ZukeiImage[i] = cell->GetComponent<engine::Image>();
    if (!m_ZukeiImage[i]) Fault("cell '" + cell->name() + "' has no image to show its picture");
  }
  if (form_.kind == PictureForm::Kind::Shared) CheckList(m_ZukeiSprite, "m_ZukeiSprite");
  if (form_.kind == PictureForm::Kind::OwnLists) {
    for (std::size_t k = 0; k < kOwnLists; ++k) CheckList(m_ZukeiCellSprite[k], "m_Zukei" + std::to_string(k + 1) + "Sprite");
  }
  CheckAnswerLength(form_.answer, m_Ango.size(), "pictures", n, "cells");
  // Runs before the drawing loop, so the cells show the numbers as opened. Cell 0 stands for every
  // cell, since the forms with a key have one cycle length for all their cells.
  if (form_.key != nullptr) OpenKeptEntry(form_.key, form_.width, Pictures(0), shikakeZukeiPass, "m_ZukeiSprite");
  for (int i = 0; i < cells(); ++i) Show(i);
}

// With 4 pictures, 2 gives 3 and 3 gives 0. An empty list gives 0 as well, so its cells stay at 0.
int PictureUnit::CountUpButtonNo(int number, int pictures) { return number + 1 > pictures - 1 ? 0 : number + 1; }

void PictureUnit::Show(int cell) {
  const std::size_t i = static_cast<std::size_t>(cell);
  const std::size_t number = static_cast<std::size_t>(shikakeZukeiPass[i]);
  if (form_.kind == PictureForm::Kind::Turn) {
    if (engine::Object* o = m_ZukeiImageObj[i].get()) {
      o->transform().SetLocalEulerAngles({0.0f, 0.0f, m_ZukeiRotateZ[number % m_ZukeiRotateZ.size()]});
    }
    return;
  }
  const auto& list = form_.kind == PictureForm::Kind::Shared ? m_ZukeiSprite : m_ZukeiCellSprite[i];
  engine::Image* image = m_ZukeiImage[i].get();
  // A number past the end of the list leaves the image as it is.
  if (image != nullptr && number < list.size()) image->SetSprite(list[number]);
}

void PictureUnit::ButtonProc(int buttonNo) {
  if (buttonNo < 0 || buttonNo >= cells()) return;
  PlayPressSound();
  int& number = shikakeZukeiPass[static_cast<std::size_t>(buttonNo)];
  number = CountUpButtonNo(number, Pictures(buttonNo));
  WriteKept(shikakeZukeiPass);
  Show(buttonNo);
}

bool PictureUnit::CheckEntry() const {
  return MatchesAnswer(shikakeZukeiPass, m_Ango);
}

}  // namespace game
