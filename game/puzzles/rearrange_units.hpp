#pragma once
// Units that move several objects standing in the room.
//
// Rearranging (`UnitShikakeNarabikae4`, `UnitShikakeNarabikae5`): objects in a row of slots. A
// tap lifts a slot's object; a tap on its slot again puts it down; a tap on another slot swaps
// the two (the tapped one rises higher, they cross, both come down) in 0.6 s, and the slot
// entries change when the swap ends. OK compares the order with the answer. Taps are dropped
// while an object rises, falls or swaps. A close-up board opened meanwhile ends the motion at
// once: every object back where it rested, nothing lifted. Left unsolved, the objects go back to
// where they stood when the unit was created; solved, they stay in the solved order.
//
// Abacus (`UnitShikakeSoroban5x3`): three rods of five beads. A tap on a rod pushes its next bead
// across; the tap after the fifth brings all five back together.
//
// Sliding picture (`UnitShikakePicturePuzzle3x4`): twelve picture pieces in a frame of 3 rows by
// 4 columns, and no OK. A tap picks a piece, puts it back, swaps it with another or moves it to
// the empty cell; the missing piece, selected in the item bar, goes into an empty cell. The board
// is read from where the pieces stand (each cell holds the piece within half a cell of it; the
// missing piece only once it has been placed), so it survives leaving the screen. It unlocks by
// itself, at once, when every cell holds its own piece, and takes no tap after.
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/ref.hpp"
#include "game/puzzles/unit_shikake.hpp"

namespace game {

struct RearrangeForm {
  UnitForm unit;
  bool logsPass = false;   // OK writes "pass = " and the slots to the log
  bool tellsRoom = false;  // leaving sends "SetPosShikakeBook" to the room once an object
};

class RearrangeUnit : public UnitShikake {
 public:
  static constexpr int PICK_UP_NASHI = 9;
  static constexpr float kMoveTime = 0.2f;  // each phase of a lift, drop or swap

  // Settings.
  std::vector<int> m_Kaito;  // the object expected in each slot
  float m_PickUpMoveValue = 0.05f;

  // Run-time state.
  std::vector<int> shikakeNarabikaePass;  // the object in each slot
  int m_PickUpObjNo = PICK_UP_NASHI;
  glm::vec3 pickUpObjToPos{0.0f};
  glm::vec3 tapObjToPos{0.0f};
  std::vector<glm::vec3> m_PosBK;  // where each object rests, by object number

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void ButtonProc(int buttonNo) override;
  void ChangeObjectPosition(int slot);
  void MoveDownProc(int slot);
  void ChangeShikakePass(int slot);
  void SetPosBK();

  template <class T>
  static void DescribeFamily(engine::TypeInfo<T>& t, const RearrangeForm& f) {
    DescribeProtocol(t, f.unit);
    Field(t, "m_Kaito", &RearrangeUnit::m_Kaito);
    Field(t, "m_PickUpMoveValue", &RearrangeUnit::m_PickUpMoveValue);
  }

 protected:
  explicit RearrangeUnit(const RearrangeForm& form);
  bool CheckEntry() const override;
  void ResetEntry() override {}
  void BeforeCheck() override;

 private:
  int slots() const { return form().buttons; }
  // Ends every motion: the objects at `at` at once, nothing lifted, not busy.
  void Settle(const std::vector<glm::vec3>& at);
  // The swap's second and third phases: the two cross, then land.
  void Cross(int slot, const engine::Ref& tapped, const engine::Ref& held);
  void Land(int slot, const engine::Ref& tapped, const engine::Ref& held);

  RearrangeForm form_;
  std::vector<glm::vec3> created_;  // where the objects stood at creation
};

class SorobanUnit : public UnitShikake {
 public:
  static constexpr int kBeads = 5;

  // Settings.
  std::vector<int> m_Ango;  // the beads pushed on each rod
  std::vector<float> m_KomaMaePos;  // local y of bead 1..5 at rest
  std::vector<float> m_KomaAtoPos;  // local y of bead 1..5 pushed across
  float m_MoveTime = 0.2f;

  // Run-time state: the beads pushed on each rod.
  std::vector<int> shikakeSoroban5x3Pass;

  void Awake() override;
  void ButtonProc(int buttonNo) override;
  static int CountUpPassNo(int count);
  // Moves rod `rod`'s beads for its count: the last one pushed across, or all five back.
  void SetObj(int rod);

  template <class T>
  static void DescribeFamily(engine::TypeInfo<T>& t, const UnitForm& f) {
    DescribeProtocol(t, f);
    Field(t, "m_Ango", &SorobanUnit::m_Ango);
    Field(t, "m_KomaMaePos", &SorobanUnit::m_KomaMaePos);
    Field(t, "m_KomaAtoPos", &SorobanUnit::m_KomaAtoPos);
    Field(t, "m_MoveTime", &SorobanUnit::m_MoveTime);
  }

 protected:
  explicit SorobanUnit(const UnitForm& form);
  bool CheckEntry() const override;
  void ResetEntry() override {}

 private:
  int rods() const { return form().buttons; }
  void MoveBead(int rod, int bead, const std::vector<float>& heights);
};

class PicturePuzzleUnit : public UnitShikake {
 public:
  static constexpr int kCells = 12;
  static constexpr int kColumns = 4;
  static constexpr int PARTS_NASHI = 0;
  // The cells' local positions, row by row from the top left.
  static constexpr std::array<float, kColumns> kColumnX{-0.53503f, -0.18254f, 0.16994f, 0.52242f};
  static constexpr std::array<float, 3> kRowY{0.24826f, -0.02921f, -0.30669f};
  static constexpr float m_NeutralPosZ = 0.01714f;  // a piece at rest
  static constexpr float m_SelectPosZ = -0.046f;    // a picked piece, raised towards the viewer
  static constexpr float m_ChangePosZ = -0.011f;    // a piece making way in a swap
  static constexpr float kLiftTime = 0.3f;          // a pick or put back; a slide
  static constexpr float kStepTime = 0.1f;          // a piece making way or settling
  static glm::vec3 m_PartsPos(int cell);

  // Settings.
  int m_SetPartsNo = 0;      // the piece from the item bar (1..12), also its own cell
  int m_SetItemNo = 0;       // its item
  int m_SetItemEventNo = 0;  // set once it is placed

  // Run-time state.
  std::vector<int> shikakePicturePuzzle3x4Pass;  // the piece in each cell, PARTS_NASHI when empty
  int m_SelectPartsNo = PARTS_NASHI;             // the picked piece

  void Awake() override;
  void OnDestroy() override;
  void ButtonProc(int buttonNo) override;
  // The board read from where the pieces stand.
  void CheckShikakePass();
  void SetParts(int cell);
  void SelectParts(int cell);
  void SetNeutralParts(int cell);
  void MoveParts(int cell);
  void ChangeParts(int cell);
  void PlaySound() { PlayPressSound(); }
  // Unlocks when every cell holds its own piece.
  void CheckAngo();

  template <class T>
  static void DescribeFamily(engine::TypeInfo<T>& t, const UnitForm& f) {
    DescribeProtocol(t, f);
    Field(t, "m_SetPartsNo", &PicturePuzzleUnit::m_SetPartsNo);
    Field(t, "m_SetItemNo", &PicturePuzzleUnit::m_SetItemNo);
    Field(t, "m_SetItemEventNo", &PicturePuzzleUnit::m_SetItemEventNo);
  }

 protected:
  explicit PicturePuzzleUnit(const UnitForm& form);
  bool CheckEntry() const override { return false; }  // no OK
  void ResetEntry() override {}

 private:
  // One leg of a piece's motion: after `delay`, to the cell's x and y and/or to `z`.
  struct Leg {
    float delay = 0;
    int cell = -1;  // -1: x and y stay
    bool moveZ = false;
    float z = 0;
    float time = 0;
  };
  engine::Object* Piece(int piece) const;
  int CellOf(int piece) const;  // the first cell holding it (0 if none)
  bool Placeable() const;       // the missing piece can go in from the bar
  // Ends piece `piece`'s motion: at once in its cell (x and y, z as it is), its chain dropped.
  void Take(int piece);
  void Animate(int piece, std::vector<Leg> legs);
  void RunLeg(int piece, unsigned generation, std::vector<Leg> legs, std::size_t leg);

  std::vector<unsigned> generation_;  // per piece: a new motion drops the rest of an older one
  bool setPartsValid_ = false;
};

namespace rearrange_forms {
using G = UnitForm::Gate;
using P = UnitForm::Paths;
inline constexpr UnitForm Row(int slots) {
  return {.gate = G::Int, .paths = P::Numbered, .pathName = "m_NarabikaeObj", .parts = slots, .buttons = slots};
}
inline constexpr RearrangeForm kNarabikae4{.unit = Row(4), .logsPass = true};
inline constexpr RearrangeForm kNarabikae5{.unit = Row(5), .tellsRoom = true};
inline constexpr UnitForm kSoroban5x3{.gate = G::Int, .tagAnchor = true, .tagSetting = "m_Tag", .paths = P::Grid,
                                      .pathName = "m_Obj", .sharedPrefix = true, .parts = 15, .columns = 3,
                                      .buttons = 3};
inline constexpr UnitForm kPicturePuzzle3x4{.gate = G::None, .paths = P::Array, .arrayPath = "m_PicturePath",
                                            .parts = 12, .handlers = UnitForm::Handlers::Lettered, .buttons = 12,
                                            .hidesButtons = false, .ok = false};
}  // namespace rearrange_forms

using UnitShikakeNarabikae4 = UnitClass<RearrangeUnit, rearrange_forms::kNarabikae4>;
using UnitShikakeNarabikae5 = UnitClass<RearrangeUnit, rearrange_forms::kNarabikae5>;
using UnitShikakeSoroban5x3 = UnitClass<SorobanUnit, rearrange_forms::kSoroban5x3>;
using UnitShikakePicturePuzzle3x4 = UnitClass<PicturePuzzleUnit, rearrange_forms::kPicturePuzzle3x4>;

}  // namespace game
