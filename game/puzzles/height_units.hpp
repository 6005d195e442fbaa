#pragma once
// Height units: a level per column, raised by one at every tap (0 after the highest), compared
// with the answer on OK. A failed OK changes nothing but the lock sound.
//
// The gauge units (`UnitShikakeTakasa4`, `UnitShikakeTakasa5` and their ScaleUp forms) animate
// the column's button standing in the room (a push, or a scale pulse), and raise the level when
// the animation ends; a column of gauge images in the unit's "GrpMemori" shows it (image i shown
// while the level is at least i). They show the lock icon already when created.
// `UnitShikakeTakasaObj4` shows, per column, the room object of its level (none at 0);
// `UnitShikakeTakasaObj5` moves five room objects along one axis to the height of their level.
// The ScaleUp forms and `UnitShikakeTakasaObj5` keep their levels in shikakePass.
#include <array>
#include <string>
#include <vector>

#include "engine/scene/ref.hpp"
#include "game/puzzles/unit_shikake.hpp"

namespace game {

struct HeightForm {
  // The gauge pushed or pulsed; the column's objects shown; the objects moved.
  enum class Kind { Push, Pulse, Show, Move };
  UnitForm unit;
  Kind kind = Kind::Pulse;
  int columns = 4;
  int top = 4;                   // the highest level (gauges and shown objects)
  const char* answer = "m_Ango";
  const char* key = nullptr;     // the kept entry's key, one digit a column
  bool foundGauges = false;      // gauge images at "GrpMemori/Image<K>_<i>", else the lists `m_Memori1Obj` ..
};

class HeightUnit : public UnitShikake {
 public:
  static constexpr std::size_t kMaxColumns = 5;
  static constexpr float kMoveTime = 0.2f;
  // The axis along which `UnitShikakeTakasaObj5` moves its objects (the class's `Hoko`).
  enum class MoveAxis { x = 0, y = 1, z = 2 };

  // Settings.
  std::vector<int> m_Ango;  // the level per column (the setting `form.answer`)
  float m_ScaleValue = 1.1f;
  std::array<std::vector<engine::Ref>, kMaxColumns> m_MemoriObj;  // `m_Memori1Obj` ..: a column's gauge images
  MoveAxis IdoHoko = MoveAxis::x;
  std::vector<float> m_TakasaPos;  // the coordinate of each level on `IdoHoko`

  // Run-time state: the level of each column.
  std::vector<int> shikakeTakasaPass;

  void Awake() override;
  void ButtonProc(int buttonNo) override;
  // The gauge images found below the unit, column by column.
  void GetMemoriObj();
  void GetMemoriObjProc(const std::string& path, std::vector<engine::Ref>& list);
  // Column `column`'s look for its level: its gauge, its shown object or its height.
  void SetImage(int column);
  static void SetImageProc(const std::vector<engine::Ref>& list, int level);
  // The level after `level`.
  int CountUpProc(int level) const;

  template <class T>
  static void DescribeFamily(engine::TypeInfo<T>& t, const HeightForm& f);

 protected:
  explicit HeightUnit(const HeightForm& form);
  bool CheckEntry() const override;
  void ResetEntry() override {}

 private:
  int Levels() const;  // levels a column takes (0 .. Levels() - 1)
  void Raise(int column);
  void ShowObjects(int column);
  // Object `column` at its level's height, at once or over kMoveTime.
  void PlaceObject(int column, bool move);

  HeightForm form_;
};

template <class T>
void HeightUnit::DescribeFamily(engine::TypeInfo<T>& t, const HeightForm& f) {
  using Kind = HeightForm::Kind;
  DescribeProtocol(t, f.unit);
  Field(t, f.answer, &HeightUnit::m_Ango);
  if (f.kind == Kind::Pulse) Field(t, "m_ScaleValue", &HeightUnit::m_ScaleValue);
  if ((f.kind == Kind::Push || f.kind == Kind::Pulse) && !f.foundGauges) {
    for (int k = 0; k < f.columns && k < static_cast<int>(kMaxColumns); ++k) {
      t.Setting("m_Memori" + std::to_string(k + 1) + "Obj",
                static_cast<std::array<std::vector<engine::Ref>, kMaxColumns> T::*>(&HeightUnit::m_MemoriObj),
                static_cast<std::size_t>(k));
    }
  }
  if (f.kind == Kind::Move) {
    Field(t, "IdoHoko", &HeightUnit::IdoHoko);
    Field(t, "m_TakasaPos", &HeightUnit::m_TakasaPos);
  }
}

namespace height_forms {
using F = HeightForm;
using G = UnitForm::Gate;
using P = UnitForm::Paths;
// The gauge units' buttons: `m_Tag`, `m_ObjKyotsuPass` + `m_Button<K>Pass`.
inline constexpr UnitForm Gauges(int columns, G gate, int directions) {
  return {.gate = gate, .tagAnchor = true, .tagSetting = "m_Tag", .paths = P::Numbered, .sharedPrefix = true,
          .parts = columns, .directions = directions, .buttons = columns, .group = "GrpMemori",
          .lockAtCreation = true};
}
inline constexpr HeightForm kTakasa4{.unit = Gauges(4, G::Int, 4), .kind = F::Kind::Push};
inline constexpr HeightForm kTakasa5{
    .unit = Gauges(5, G::Int, 4), .kind = F::Kind::Push, .columns = 5, .top = 5, .answer = "m_Kaito"};
inline constexpr HeightForm kTakasa4ButtonScaleUp{
    .unit = Gauges(4, G::ArrayZero, 0), .key = "Takasa4", .foundGauges = true};
inline constexpr HeightForm kTakasa5ButtonScaleUp{
    .unit = Gauges(5, G::Int, 0), .columns = 5, .top = 5, .answer = "m_Kaito", .key = "Takasa5", .foundGauges = true};
inline constexpr HeightForm kTakasaObj4{
    .unit = {.gate = G::Int, .tagAnchor = true, .tagSetting = "m_Tag", .paths = P::Grid, .pathName = "m_Obj",
             .sharedPrefix = true, .parts = 16, .columns = 4, .buttons = 4},
    .kind = F::Kind::Show};
inline constexpr HeightForm kTakasaObj5{
    .unit = {.gate = G::Int, .message = true, .tagAnchor = true, .tagSetting = "m_Tag", .paths = P::Array,
             .arrayPath = "m_ObjPass", .parts = 5, .buttons = 5, .moveTime = true},
    .kind = F::Kind::Move, .columns = 5, .key = "TakasaObj5"};
}  // namespace height_forms

using UnitShikakeTakasa4 = UnitClass<HeightUnit, height_forms::kTakasa4>;
using UnitShikakeTakasa5 = UnitClass<HeightUnit, height_forms::kTakasa5>;
using UnitShikakeTakasa4ButtonScaleUp = UnitClass<HeightUnit, height_forms::kTakasa4ButtonScaleUp>;
using UnitShikakeTakasa5ButtonScaleUp = UnitClass<HeightUnit, height_forms::kTakasa5ButtonScaleUp>;
using UnitShikakeTakasaObj4 = UnitClass<HeightUnit, height_forms::kTakasaObj4>;
using UnitShikakeTakasaObj5 = UnitClass<HeightUnit, height_forms::kTakasaObj5>;

}  // namespace game
