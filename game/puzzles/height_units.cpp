/*
 * Keeps one level per column and raises it by one at a tap, back to 0 past the highest; the form's
 * kind decides whether a level shows as gauge images, one visible object or an object's position.
 * Awake sizes the levels, reports settings that do not fit and, given a key, opens the kept entry
 * before drawing. A tap goes through ButtonProc to Raise, which changes the level, hands the
 * levels to WriteKept and redraws. The gauge kinds put Raise off until the button's animation
 * ends, and m_OnButton drops taps until then.
 */
#include "game/puzzles/height_units.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/tween/tween.hpp"

namespace game {

HeightUnit::HeightUnit(const HeightForm& form) : UnitShikake(form.unit), form_(form) {
  m_Ango.assign(static_cast<std::size_t>(form.columns), 0);
  const bool gauges = form.kind == HeightForm::Kind::Push || form.kind == HeightForm::Kind::Pulse;
  if (gauges && !form.foundGauges) {
    // The second bound keeps k inside the fixed array of kMaxColumns lists, whatever number of
    // columns a form names.
    for (int k = 0; k < form.columns && k < static_cast<int>(kMaxColumns); ++k) {
      m_MemoriObj[static_cast<std::size_t>(k)].assign(static_cast<std::size_t>(form.top), engine::Ref());
    }
  }
  if (form.kind == HeightForm::Kind::Move) m_TakasaPos.assign(static_cast<std::size_t>(form.columns), 0.0f);
}

int HeightUnit::Levels() const {
  // The position table has an entry for level 0 too, so its size is the number of levels. The
  // other kinds count 0 to top, so a top of 4 gives 5 levels.
  if (form_.kind == HeightForm::Kind::Move) return static_cast<int>(m_TakasaPos.size());
  return form_.top + 1;
}

void HeightUnit::Awake() {
  using Kind = HeightForm::Kind;
  const std::size_t columns = static_cast<std::size_t>(form_.columns);
  shikakeTakasaPass.assign(columns, 0);
  SetUpProtocol();
  if (form_.kind == Kind::Push || form_.kind == Kind::Pulse) {
    if (form_.foundGauges) {
      GetMemoriObj();
    } else {
      for (std::size_t k = 0; k < columns; ++k) {
        const std::string setting = "m_Memori" + std::to_string(k + 1) + "Obj";
        const auto& list = m_MemoriObj[k];
        // Level 0 needs no image, so a top of 4 needs 4 images. A longer list passes, and its
        // extra images stay inactive.
        if (list.size() < static_cast<std::size_t>(form_.top)) {
          Fault(setting + " holds " + std::to_string(list.size()) + " images for levels up to " +
                std::to_string(form_.top));
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
          if (!list[i]) Fault(setting + "[" + std::to_string(i) + "] names no image");
        }
      }
    }
  }
  // ShowObjects shows nothing for a level above the number of rows, so a short grid is reported
  // here.
  if (form_.kind == Kind::Show && GridRows() < form_.top) {
    Fault("m_Obj1Pass holds " + std::to_string(GridRows()) + " objects for levels up to " + std::to_string(form_.top));
  }
  if (form_.kind == Kind::Move) {
    // Checked as a number because the enum can hold a value outside its three names, and
    // PlaceObject uses it to index a vector of three coordinates.
    const int axis = static_cast<int>(IdoHoko);
    if (axis < 0 || axis > 2) {
      Fault("IdoHoko " + std::to_string(axis) + " is no axis; the objects move along x");
      IdoHoko = MoveAxis::x;
    }
    if (m_TakasaPos.empty()) Fault("m_TakasaPos holds no height; the objects stay where they are");
  }
  CheckAnswerLength(form_.answer, m_Ango.size(), "levels", columns, "columns");
  // One character a column. This must come before the SetImage loop below, which draws whatever
  // levels stand in shikakeTakasaPass.
  if (form_.key != nullptr) OpenKeptEntry(form_.key, 1, Levels(), shikakeTakasaPass, "m_TakasaPos");
  // The objects a column shows are left as the room has them until its first tap.
  if (form_.kind == Kind::Show) return;
  for (int k = 0; k < form_.columns; ++k) SetImage(k);
}

void HeightUnit::GetMemoriObj() {
  for (int k = 0; k < form_.columns; ++k) {
    GetMemoriObjProc("GrpMemori/Image" + std::to_string(k + 1) + "_", m_MemoriObj[static_cast<std::size_t>(k)]);
  }
}

// Image i goes to index i - 1, the order SetImageProc relies on. For column 0 and a top of 4 the
// names run from GrpMemori/Image1_1 to GrpMemori/Image1_4.
void HeightUnit::GetMemoriObjProc(const std::string& path, std::vector<engine::Ref>& list) {
  list.assign(static_cast<std::size_t>(form_.top), engine::Ref());
  for (int i = 1; i <= form_.top; ++i) list[static_cast<std::size_t>(i - 1)] = FindOwnChild(path + std::to_string(i));
}

// Switches on the first `level` images and the rest off: at level 2 of 4, indices 0 and 1 are
// active. Setting the whole list each time lets the step back to 0 clear the gauge without knowing
// the old level.
void HeightUnit::SetImageProc(const std::vector<engine::Ref>& list, int level) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (engine::Object* image = list[i].get()) image->SetActive(static_cast<int>(i) < level);
  }
}

void HeightUnit::SetImage(int column) {
  const std::size_t k = static_cast<std::size_t>(column);
  switch (form_.kind) {
    case HeightForm::Kind::Push:
    case HeightForm::Kind::Pulse: SetImageProc(m_MemoriObj[k], shikakeTakasaPass[k]); break;
    case HeightForm::Kind::Show: ShowObjects(column); break;
    case HeightForm::Kind::Move: PlaceObject(column, false); break;
  }
}

// With a top of 4, level 3 gives 4 and level 4 gives 0. With an empty m_TakasaPos, Levels() is 0
// and the level stays 0.
int HeightUnit::CountUpProc(int level) const {
  const int next = level + 1;
  return next < Levels() ? next : 0;
}

void HeightUnit::ShowObjects(int column) {
  const int rows = GridRows();
  // Objects are stored column by column: with 4 rows, column 2 at level 3 is part 2 * 4 + 3 - 1 =
  // 10. The whole column is hidden first so that the old level's object does not stay beside the
  // new one.
  for (int i = 0; i < rows; ++i) {
    if (engine::Object* o = Part(column * rows + i)) o->SetActive(false);
  }
  const int level = shikakeTakasaPass[static_cast<std::size_t>(column)];
  if (level > 0 && level <= rows) {
    if (engine::Object* o = Part(column * rows + level - 1)) o->SetActive(true);
  }
}

void HeightUnit::PlaceObject(int column, bool move) {
  engine::Object* o = Part(column);
  const std::size_t level = static_cast<std::size_t>(shikakeTakasaPass[static_cast<std::size_t>(column)]);
  if (o == nullptr || level >= m_TakasaPos.size()) return;
  const float at = m_TakasaPos[level];
  const int axis = static_cast<int>(IdoHoko);
  if (move) {
    engine().tweens().MoveAxis(o, this, static_cast<engine::Axis>(axis), at, kMoveTime);
    return;
  }
  // Only the chosen axis is replaced; the other two coordinates stay as the room has them.
  glm::vec3 p = o->transform().localPosition();
  p[axis] = at;
  o->transform().SetLocalPosition(p);
}

void HeightUnit::Raise(int column) {
  int& level = shikakeTakasaPass[static_cast<std::size_t>(column)];
  level = CountUpProc(level);
  WriteKept(shikakeTakasaPass);
  // SetImage would place a moved object at once, so this kind calls PlaceObject itself to get the
  // timed move.
  if (form_.kind == HeightForm::Kind::Move) PlaceObject(column, true);
  else SetImage(column);
}

void HeightUnit::ButtonProc(int buttonNo) {
  using Kind = HeightForm::Kind;
  if (buttonNo < 0 || buttonNo >= form_.columns) return;
  // These kinds neither test nor set m_OnButton, so a quick series of taps counts in full.
  if (form_.kind == Kind::Show || form_.kind == Kind::Move) {
    PlayPressSound();
    Raise(buttonNo);
    return;
  }
  if (m_OnButton) return;
  m_OnButton = true;
  PlayPressSound();
  auto done = [this, buttonNo] {
    Raise(buttonNo);
    m_OnButton = false;
  };
  // Without a button object there is no animation to wait for, so the level rises now and the lock
  // opens again.
  if (Part(buttonNo) == nullptr) {
    done();
    return;
  }
  if (form_.kind == Kind::Push) Push(buttonNo, {}, std::move(done));
  else Pulse(buttonNo, m_ScaleValue, std::move(done));
}

bool HeightUnit::CheckEntry() const {
  return MatchesAnswer(shikakeTakasaPass, m_Ango);
}

}  // namespace game
