/*
 * Runs three puzzles that move room objects: a row to reorder, an abacus and a sliding picture. In
 * each, `ButtonProc` turns a tap into a change of a number vector and tweens on the objects. The
 * row changes its entries only when the last tween ends and drops taps until then; the abacus and
 * the picture change theirs at once and let the motion follow. The first two are compared through
 * `CheckEntry`, while the picture tests itself after a swap or a placement and calls `Solve`.
 */
#include "game/puzzles/rearrange_units.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"

namespace game {

namespace {

using App = ApplicationController;

}  // namespace

// ---- Rearranging ----

RearrangeUnit::RearrangeUnit(const RearrangeForm& form) : UnitShikake(form.unit), form_(form) {
  m_Kaito.assign(static_cast<std::size_t>(form.unit.buttons), 0);
}

void RearrangeUnit::Awake() {
  const int n = slots();
  shikakeNarabikaePass.resize(static_cast<std::size_t>(n));
  // Object s starts in slot s. Later changes only swap two entries, so each object number stays in
  // the list exactly once.
  for (int s = 0; s < n; ++s) shikakeNarabikaePass[static_cast<std::size_t>(s)] = s;
  SetUpProtocol();
  CheckAnswerLength("m_Kaito", m_Kaito.size(), "objects", shikakeNarabikaePass.size(), "slots");
  m_PosBK.assign(static_cast<std::size_t>(n), glm::vec3(0.0f));
  SetPosBK();
  // `m_PosBK` moves on with every finished swap; this copy keeps the starting places for an
  // unsolved exit.
  created_ = m_PosBK;
}

void RearrangeUnit::OnEnable() { m_PickUpObjNo = PICK_UP_NASHI; }

// Going back to `m_PosBK` is right even in the middle of a swap: the positions and the slot
// entries are both updated only in `ChangeShikakePass`, so until then they still describe the same
// order.
void RearrangeUnit::OnDisable() {
  // A close-up board hides the unit: nothing may stay lifted or half swapped behind it.
  if (m_OnButton || m_PickUpObjNo != PICK_UP_NASHI) Settle(m_PosBK);
}

void RearrangeUnit::OnDestroy() {
  // Settles before the messages go out, so the objects already stand in their final places when
  // the room is told.
  Settle(solved() ? m_PosBK : created_);
  if (form_.tellsRoom) {
    for (int i = 0; i < slots(); ++i) SendToTag("RoomController", "SetPosShikakeBook", {}, engine::Receiver::Optional);
  }
}

void RearrangeUnit::Settle(const std::vector<glm::vec3>& at) {
  for (int i = 0; i < slots(); ++i) {
    engine::Object* o = Part(i);
    if (o == nullptr) continue;
    // The tweens must end first, or one still running would move the object away from the position
    // set next.
    engine().tweens().KillTarget(o);
    o->transform().SetLocalPosition(at[static_cast<std::size_t>(i)]);
  }
  m_PickUpObjNo = PICK_UP_NASHI;
  m_OnButton = false;
}

// Indexed by object number, not by slot. Call it only while the objects rest, because a lifted
// height would be stored as the resting one.
void RearrangeUnit::SetPosBK() {
  for (int i = 0; i < slots(); ++i) {
    if (const engine::Object* o = Part(i)) m_PosBK[static_cast<std::size_t>(i)] = o->transform().localPosition();
  }
}

void RearrangeUnit::ButtonProc(int buttonNo) {
  if (buttonNo < 0 || buttonNo >= slots()) return;
  if (m_OnButton) return;
  // Set for the whole motion and cleared by the step that ends it, so a second tap cannot start
  // from a height or order that is still changing.
  m_OnButton = true;
  PlayPressSound();
  // The button names a slot; the object in it depends on the swaps so far. `PICK_UP_NASHI` is 9,
  // so object numbers must stay below it.
  const int t = shikakeNarabikaePass[static_cast<std::size_t>(buttonNo)];
  if (m_PickUpObjNo == PICK_UP_NASHI) {
    m_PickUpObjNo = t;
    engine::Object* o = Part(t);
    if (o == nullptr) {
      m_OnButton = false;
      return;
    }
    engine().tweens()
        .MoveY(o, this, o->transform().localPosition().y + m_PickUpMoveValue, kMoveTime)
        .OnComplete([this] { m_OnButton = false; });
    return;
  }
  if (m_PickUpObjNo == t) {
    MoveDownProc(buttonNo);
    return;
  }
  ChangeObjectPosition(buttonNo);
}

// Lowers from the present height by the same amount as the lift, so it relies on the lift having
// finished. The object counts as held until the drop ends.
void RearrangeUnit::MoveDownProc(int slot) {
  engine::Object* o = Part(shikakeNarabikaePass[static_cast<std::size_t>(slot)]);
  auto done = [this] {
    m_PickUpObjNo = PICK_UP_NASHI;
    m_OnButton = false;
  };
  if (o == nullptr) {
    done();
    return;
  }
  engine().tweens().MoveY(o, this, o->transform().localPosition().y - m_PickUpMoveValue, kMoveTime).OnComplete(done);
}

void RearrangeUnit::ChangeObjectPosition(int slot) {
  engine::Object* t = Part(shikakeNarabikaePass[static_cast<std::size_t>(slot)]);
  engine::Object* h = Part(m_PickUpObjNo);
  if (t == nullptr || h == nullptr) {
    ChangeShikakePass(slot);
    return;
  }
  // The tapped object rises above the lifted one, they cross at their two heights, then both
  // come down by what each rose.
  engine().tweens()
      .MoveY(t, this, t->transform().localPosition().y + 2 * m_PickUpMoveValue, kMoveTime)
      .OnComplete([this, slot, tapped = engine::Ref(t), held = engine::Ref(h)] { Cross(slot, tapped, held); });
}

// Exchanges x and z while each object keeps its present height. With a move value of 0.05 the
// tapped object crosses 0.10 above its rest and the held one 0.05 above its own, so they pass at
// different heights. Both moves take the same time, so one completion is enough to start the
// landing.
void RearrangeUnit::Cross(int slot, const engine::Ref& tapped, const engine::Ref& held) {
  engine::Object* t = tapped.get();
  engine::Object* h = held.get();
  if (t == nullptr || h == nullptr) return;
  pickUpObjToPos = t->transform().localPosition();
  pickUpObjToPos.y = h->transform().localPosition().y;
  tapObjToPos = h->transform().localPosition();
  tapObjToPos.y = t->transform().localPosition().y;
  auto& tweens = engine().tweens();
  tweens.Move(t, this, tapObjToPos, kMoveTime);
  tweens.Move(h, this, pickUpObjToPos, kMoveTime).OnComplete([this, slot, tapped, held] { Land(slot, tapped, held); });
}

// Takes off exactly what each object rose, 2 steps for the tapped one and 1 for the held one. Each
// therefore returns to its own resting height, even if the two heights differ.
void RearrangeUnit::Land(int slot, const engine::Ref& tapped, const engine::Ref& held) {
  engine::Object* t = tapped.get();
  engine::Object* h = held.get();
  if (t == nullptr || h == nullptr) return;
  auto& tweens = engine().tweens();
  tweens.MoveY(t, this, t->transform().localPosition().y - 2 * m_PickUpMoveValue, kMoveTime);
  tweens.MoveY(h, this, h->transform().localPosition().y - m_PickUpMoveValue, kMoveTime)
      .OnComplete([this, slot] { ChangeShikakePass(slot); });
}

// Ends a swap: exchanges the entries, then records the new resting places before taps are accepted
// again. With entries 0 1 2 3, object 0 held and slot 2 tapped, the held object is found in slot 0
// and the entries become 2 1 0 3.
void RearrangeUnit::ChangeShikakePass(int slot) {
  auto& pass = shikakeNarabikaePass;
  const auto held = std::find(pass.begin(), pass.end(), m_PickUpObjNo);
  const std::size_t other = held == pass.end() ? 0 : static_cast<std::size_t>(held - pass.begin());
  std::swap(pass[static_cast<std::size_t>(slot)], pass[other]);
  m_PickUpObjNo = PICK_UP_NASHI;
  SetPosBK();
  m_OnButton = false;
}

void RearrangeUnit::BeforeCheck() {
  if (!form_.logsPass) return;
  std::string line = "pass =";
  for (int entry : shikakeNarabikaePass) {
    line += ' ';
    line += std::to_string(entry);
  }
  engine().log().Info(line);
}

bool RearrangeUnit::CheckEntry() const {
  return MatchesAnswer(shikakeNarabikaePass, m_Kaito);
}

// ---- Abacus ----

SorobanUnit::SorobanUnit(const UnitForm& form) : UnitShikake(form) {
  m_Ango.assign(static_cast<std::size_t>(form.buttons), 0);
  m_KomaMaePos.assign(kBeads, 0.0f);
  m_KomaAtoPos.assign(kBeads, 0.0f);
}

void SorobanUnit::Awake() {
  shikakeSoroban5x3Pass.assign(static_cast<std::size_t>(rods()), 0);
  SetUpProtocol();
  if (GridRows() < kBeads) {
    Fault("m_Obj1Pass holds " + std::to_string(GridRows()) + " beads a rod for " + std::to_string(kBeads));
  }
  for (const auto& [setting, heights] : {std::pair<const char*, const std::vector<float>*>{"m_KomaMaePos", &m_KomaMaePos},
                                         {"m_KomaAtoPos", &m_KomaAtoPos}}) {
    if (heights->size() < static_cast<std::size_t>(kBeads)) {
      Fault(std::string(setting) + " holds " + std::to_string(heights->size()) + " heights for " +
            std::to_string(kBeads) + " beads; the beads without one stay");
    }
  }
  CheckAnswerLength("m_Ango", m_Ango.size(), "counts", shikakeSoroban5x3Pass.size(), "rods");
}

// A rod has six states, 0 to 5 beads: 4 gives 5, and 5 gives 0.
int SorobanUnit::CountUpPassNo(int count) { return count + 1 > kBeads ? 0 : count + 1; }

void SorobanUnit::ButtonProc(int buttonNo) {
  if (buttonNo < 0 || buttonNo >= rods()) return;
  PlayPressSound();
  int& count = shikakeSoroban5x3Pass[static_cast<std::size_t>(buttonNo)];
  count = CountUpPassNo(count);
  SetObj(buttonNo);
}

// Moves only the bead that the latest tap added, relying on earlier taps to have moved those
// before it. Count 3 moves bead index 2; count 0 brings back all five. A count that jumped by more
// than one would leave beads behind.
void SorobanUnit::SetObj(int rod) {
  const int count = shikakeSoroban5x3Pass[static_cast<std::size_t>(rod)];
  if (count > 0) {
    MoveBead(rod, count - 1, m_KomaAtoPos);
    return;
  }
  for (int bead = 0; bead < kBeads; ++bead) MoveBead(rod, bead, m_KomaMaePos);
}

void SorobanUnit::MoveBead(int rod, int bead, const std::vector<float>& heights) {
  const int rows = GridRows();
  if (bead >= rows || static_cast<std::size_t>(bead) >= heights.size()) return;  // reported at creation
  // The parts run rod by rod: with 5 rows, bead index 3 of rod 2 is part 13.
  if (engine::Object* o = Part(rod * rows + bead)) {
    engine().tweens().MoveY(o, this, heights[static_cast<std::size_t>(bead)], m_MoveTime);
  }
}

bool SorobanUnit::CheckEntry() const {
  return MatchesAnswer(shikakeSoroban5x3Pass, m_Ango);
}

// ---- Sliding picture ----

glm::vec3 PicturePuzzleUnit::m_PartsPos(int cell) {
  // Cell 6 is column 2 of row 1, so x 0.16994 and y -0.02921. A cell out of range is clamped to
  // the first or last one.
  const int c = std::clamp(cell, 0, kCells - 1);
  return {kColumnX[static_cast<std::size_t>(c % kColumns)], kRowY[static_cast<std::size_t>(c / kColumns)],
          m_NeutralPosZ};
}

PicturePuzzleUnit::PicturePuzzleUnit(const UnitForm& form) : UnitShikake(form) {}

// Pieces count from 1, parts from 0; `PARTS_NASHI` gives no object.
engine::Object* PicturePuzzleUnit::Piece(int piece) const { return piece == PARTS_NASHI ? nullptr : Part(piece - 1); }

// A result of 0 is also the top left cell, so ask only about a piece known to be on the board.
int PicturePuzzleUnit::CellOf(int piece) const {
  const auto& pass = shikakePicturePuzzle3x4Pass;
  const auto it = std::find(pass.begin(), pass.end(), piece);
  return it == pass.end() ? 0 : static_cast<int>(it - pass.begin());
}

bool PicturePuzzleUnit::Placeable() const {
  const auto& pass = shikakePicturePuzzle3x4Pass;
  return setPartsValid_ && std::find(pass.begin(), pass.end(), m_SetPartsNo) == pass.end();
}

void PicturePuzzleUnit::Awake() {
  shikakePicturePuzzle3x4Pass.assign(kCells, PARTS_NASHI);
  generation_.assign(kCells, 0);
  SetUpProtocol();
  // Must be settled before `CheckShikakePass`, which hides the missing piece only when its number
  // is valid.
  setPartsValid_ = m_SetPartsNo >= 1 && m_SetPartsNo <= kCells;
  if (!setPartsValid_) {
    Fault("m_SetPartsNo " + std::to_string(m_SetPartsNo) + " is no piece (1.." + std::to_string(kCells) +
          "); the piece from the item bar cannot be placed");
  }
  CheckShikakePass();
}

void PicturePuzzleUnit::CheckShikakePass() {
  // Half the distance between two cells, across and down.
  const float halfX = (kColumnX[kColumns - 1] - kColumnX[0]) / (kColumns - 1) / 2;
  // Rows 0 and 2 are two steps apart, hence the second halving: about 0.139 down, against about
  // 0.176 across.
  const float halfY = (kRowY[0] - kRowY[2]) / 2 / 2;
  const bool placed = App::GetEventInfo(m_SetItemEventNo);
  std::array<float, kCells> nearest{};
  for (int piece = 1; piece <= kCells; ++piece) {
    engine::Object* o = Piece(piece);
    if (o == nullptr) continue;
    if (setPartsValid_ && piece == m_SetPartsNo) {
      // The missing piece shows, and counts, once it has been placed.
      o->SetActive(placed);
      if (!placed) continue;
    }
    const glm::vec3 p = o->transform().localPosition();
    int cell = -1;
    // Takes the first cell that fits, so a piece exactly on a shared edge goes to the lower cell
    // number.
    for (int c = 0; c < kCells && cell < 0; ++c) {
      const glm::vec3 at = m_PartsPos(c);
      if (std::abs(p.x - at.x) <= halfX && std::abs(p.y - at.y) <= halfY) cell = c;
    }
    if (cell < 0) {
      Fault("piece " + std::to_string(piece) + " stands in no cell; it is not on the board");
      continue;
    }
    const glm::vec3 at = m_PartsPos(cell);
    const float d = (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y);
    int& holder = shikakePicturePuzzle3x4Pass[static_cast<std::size_t>(cell)];
    if (holder != PARTS_NASHI) {
      // Squared distances are enough to compare. On a tie the piece already entered keeps the
      // cell, and the loser gets no entry at all.
      const bool closer = d < nearest[static_cast<std::size_t>(cell)];
      Fault("pieces " + std::to_string(holder) + " and " + std::to_string(piece) + " stand in cell " +
            std::to_string(cell + 1) + "; the nearer, " + std::to_string(closer ? piece : holder) + ", counts");
      if (!closer) continue;
    }
    holder = piece;
    nearest[static_cast<std::size_t>(cell)] = d;
  }
}

// `CheckShikakePass` reads the board from these positions at the next creation, so a slide cut
// short must not leave a piece between cells.
void PicturePuzzleUnit::OnDestroy() {
  // The board as its entries stand: every piece settled in its cell, none raised.
  for (int c = 0; c < kCells; ++c) {
    const int piece = shikakePicturePuzzle3x4Pass[static_cast<std::size_t>(c)];
    engine::Object* o = Piece(piece);
    if (o == nullptr) continue;
    engine().tweens().KillTarget(o);
    o->transform().SetLocalPosition(m_PartsPos(c));
  }
}

// Call it before changing the entries: it snaps the piece to the cell they name, which is where
// the next motion should start. The height is left alone, so a raised piece does not drop
// suddenly.
void PicturePuzzleUnit::Take(int piece) {
  engine::Object* o = Piece(piece);
  if (o == nullptr) return;
  // Makes the remaining legs of an older chain stale; `RunLeg` compares this number before each
  // leg.
  ++generation_[static_cast<std::size_t>(piece - 1)];
  engine().tweens().KillTarget(o);
  const glm::vec3 at = m_PartsPos(CellOf(piece));
  o->transform().SetLocalPosition({at.x, at.y, o->transform().localPosition().z});
}

void PicturePuzzleUnit::Animate(int piece, std::vector<Leg> legs) {
  if (Piece(piece) == nullptr || legs.empty()) return;
  RunLeg(piece, generation_[static_cast<std::size_t>(piece - 1)], std::move(legs), 0);
}

// Plays one leg and starts the next from its last tween. Tweens within a leg share delay and time,
// so any of them can mark its end. A leg needs a cell or `moveZ`, or there is no tween to carry
// the chain on.
void PicturePuzzleUnit::RunLeg(int piece, unsigned generation, std::vector<Leg> legs, std::size_t leg) {
  engine::Object* o = Piece(piece);
  if (o == nullptr || generation != generation_[static_cast<std::size_t>(piece - 1)]) return;
  auto& tweens = engine().tweens();
  const Leg& l = legs[leg];
  engine::Tween last;
  if (l.cell >= 0) {
    const glm::vec3 at = m_PartsPos(l.cell);
    tweens.MoveX(o, this, at.x, l.time).SetDelay(l.delay);
    last = tweens.MoveY(o, this, at.y, l.time).SetDelay(l.delay);
  }
  if (l.moveZ) last = tweens.MoveZ(o, this, l.z, l.time).SetDelay(l.delay);
  if (leg + 1 >= legs.size()) return;
  last.OnComplete([this, piece, generation, legs = std::move(legs), leg]() mutable {
    RunLeg(piece, generation, std::move(legs), leg + 1);
  });
}

void PicturePuzzleUnit::ButtonProc(int buttonNo) {
  if (buttonNo < 0 || buttonNo >= kCells) return;
  if (App::GetEventInfo(m_EventNo)) return;
  const int piece = shikakePicturePuzzle3x4Pass[static_cast<std::size_t>(buttonNo)];
  // Tested before the selection, so placing the missing piece wins over moving a picked piece into
  // the same empty cell.
  if (piece == PARTS_NASHI && Placeable() && App::GetItemInfo(m_SetItemNo) == Const::ItemInfo::SELECT_ITEM) {
    SetParts(buttonNo);
  } else if (m_SelectPartsNo == PARTS_NASHI) {
    SelectParts(buttonNo);
  } else if (piece == m_SelectPartsNo) {
    SetNeutralParts(buttonNo);
  } else if (piece != PARTS_NASHI) {
    ChangeParts(buttonNo);
  } else {
    MoveParts(buttonNo);
  }
}

void PicturePuzzleUnit::SetParts(int cell) {
  PlaySound();
  SendToTag("ItemController", "DeleteItem", m_SetItemNo);
  // `CheckShikakePass` reads this event at the next creation to show and count the piece.
  App::SaveEventInfoProc(m_SetItemEventNo);
  shikakePicturePuzzle3x4Pass[static_cast<std::size_t>(cell)] = m_SetPartsNo;
  if (engine::Object* o = Piece(m_SetPartsNo)) {
    o->SetActive(true);
    o->transform().SetLocalPosition(m_PartsPos(cell));
  }
  // A piece picked earlier is put back, since the tap was spent on placing the other one.
  if (m_SelectPartsNo != PARTS_NASHI) {
    Take(m_SelectPartsNo);
    Animate(m_SelectPartsNo, {{.moveZ = true, .z = m_NeutralPosZ, .time = kLiftTime}});
    m_SelectPartsNo = PARTS_NASHI;
  }
  CheckAngo();
}

void PicturePuzzleUnit::SelectParts(int cell) {
  const int piece = shikakePicturePuzzle3x4Pass[static_cast<std::size_t>(cell)];
  if (piece == PARTS_NASHI) return;  // nothing to pick: no sound either
  PlaySound();
  m_SelectPartsNo = piece;
  Take(piece);
  Animate(piece, {{.moveZ = true, .z = m_SelectPosZ, .time = kLiftTime}});
}

void PicturePuzzleUnit::SetNeutralParts(int cell) {
  PlaySound();
  const int piece = shikakePicturePuzzle3x4Pass[static_cast<std::size_t>(cell)];
  Take(piece);
  Animate(piece, {{.moveZ = true, .z = m_NeutralPosZ, .time = kLiftTime}});
  m_SelectPartsNo = PARTS_NASHI;
}

void PicturePuzzleUnit::ChangeParts(int cell) {
  PlaySound();
  auto& pass = shikakePicturePuzzle3x4Pass;
  const int other = pass[static_cast<std::size_t>(cell)];
  const int picked = m_SelectPartsNo;
  // Read before the swap below; afterwards the picked piece would already be found in the tapped
  // cell.
  const int from = CellOf(picked);
  Take(other);
  Take(picked);
  std::swap(pass[static_cast<std::size_t>(cell)], pass[static_cast<std::size_t>(from)]);
  m_SelectPartsNo = PARTS_NASHI;
  // The other piece makes way, then the two cross, then both settle.
  Animate(other, {{.moveZ = true, .z = m_ChangePosZ, .time = kStepTime},
                  {.cell = from, .time = kLiftTime},
                  {.moveZ = true, .z = m_NeutralPosZ, .time = kStepTime}});
  // The delay matches the other piece's first leg, so both slide from 0.1 s to 0.4 s and settle by
  // 0.5 s. The picked piece stays at its raised height while crossing.
  Animate(picked, {{.delay = kStepTime, .cell = cell, .time = kLiftTime},
                   {.moveZ = true, .z = m_NeutralPosZ, .time = kStepTime}});
  // The entries are already swapped, so a completed picture unlocks without waiting for the
  // tweens.
  CheckAngo();
}

void PicturePuzzleUnit::MoveParts(int cell) {
  PlaySound();
  auto& pass = shikakePicturePuzzle3x4Pass;
  const int picked = m_SelectPartsNo;
  const int from = CellOf(picked);
  Take(picked);
  // The tapped cell is empty, so the swap also leaves `PARTS_NASHI` in the cell the piece came
  // from.
  std::swap(pass[static_cast<std::size_t>(cell)], pass[static_cast<std::size_t>(from)]);
  m_SelectPartsNo = PARTS_NASHI;
  Animate(picked, {{.cell = cell, .time = kLiftTime}, {.moveZ = true, .z = m_NeutralPosZ, .time = kStepTime}});
  // A move into an empty cell cannot complete the picture, which needs every piece.
}

// Cell 0 must hold piece 1 and cell 11 piece 12. An empty cell holds 0, which matches no cell, so
// a board with a gap fails.
void PicturePuzzleUnit::CheckAngo() {
  for (int c = 0; c < kCells; ++c) {
    if (shikakePicturePuzzle3x4Pass[static_cast<std::size_t>(c)] != c + 1) return;
  }
  Solve();
}

}  // namespace game
