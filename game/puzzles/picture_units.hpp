#pragma once
// Picture units: cells that are UI images of the unit itself ("GrpZukei/Image1" ..). A tap on a
// cell's button shows its next picture (0 after the last), or, in `UnitShikakeZukeiKaiten4`,
// turns the cell a quarter turn at once; OK compares the picture numbers with the answer. Nothing
// in the room moves, nothing animates, and every tap counts. Most classes keep their numbers in
// shikakePass; a failed OK changes nothing but the lock sound.
//
// `UnitShikakeZukeiSuji2x2` gives each cell a picture list of its own (`m_Zukei1Sprite` ..);
// the others share `m_ZukeiSprite`. The 2 x 2 cells run top left, top right, bottom left,
// bottom right.
#include <array>
#include <string>
#include <vector>

#include "engine/scene/ref.hpp"
#include "engine/ui/picture_ref.hpp"
#include "game/puzzles/unit_shikake.hpp"

namespace engine {
class Image;
}

namespace game {

struct PictureForm {
  // Pictures from the shared list; quarter turns; pictures from each cell's own list.
  enum class Kind { Shared, Turn, OwnLists };
  UnitForm unit;
  Kind kind = Kind::Shared;
  int pictures = 4;              // entries of a new component's picture list(s)
  const char* answer = "m_Ango";
  const char* key = nullptr;     // the kept entry's key
  int width = 1;                 // its characters a cell
};

class PictureUnit : public UnitShikake {
 public:
  static constexpr std::size_t kMaxCells = 6;
  static constexpr std::size_t kOwnLists = 4;
  // The angle of each quarter turn, about z.
  static constexpr std::array<float, 4> m_ZukeiRotateZ{0.0f, -90.0f, -180.0f, -270.0f};

  // Settings.
  std::vector<int> m_Ango;                          // picture numbers from 0 (the setting `form.answer`)
  std::vector<engine::PictureRef> m_ZukeiSprite;    // the pictures every cell cycles through
  std::array<std::vector<engine::PictureRef>, kOwnLists> m_ZukeiCellSprite;  // `m_Zukei1Sprite` ..

  // Run-time state.
  std::vector<engine::Ref> m_ZukeiImageObj;  // the cells
  std::vector<engine::CRef<engine::Image>> m_ZukeiImage;
  std::vector<int> shikakeZukeiPass;  // the picture (or quarter turn) of each cell

  void Awake() override;
  void ButtonProc(int buttonNo) override;
  // The number after `number` in a cycle of `pictures`.
  static int CountUpButtonNo(int number, int pictures);

  template <class T>
  static void DescribeFamily(engine::TypeInfo<T>& t, const PictureForm& f);

 protected:
  explicit PictureUnit(const PictureForm& form);
  bool CheckEntry() const override;
  void ResetEntry() override {}

 private:
  int cells() const { return form().buttons; }
  // Pictures (or turns) of cell `cell`'s cycle.
  int Pictures(int cell) const;
  void Show(int cell);
  void CheckList(const std::vector<engine::PictureRef>& list, const std::string& setting);

  PictureForm form_;
};

template <class T>
void PictureUnit::DescribeFamily(engine::TypeInfo<T>& t, const PictureForm& f) {
  DescribeProtocol(t, f.unit);
  Field(t, f.answer, &PictureUnit::m_Ango);
  if (f.kind == PictureForm::Kind::Shared) Field(t, "m_ZukeiSprite", &PictureUnit::m_ZukeiSprite);
  if (f.kind == PictureForm::Kind::OwnLists) {
    for (std::size_t k = 0; k < kOwnLists; ++k) {
      t.Setting("m_Zukei" + std::to_string(k + 1) + "Sprite",
                static_cast<std::array<std::vector<engine::PictureRef>, kOwnLists> T::*>(&PictureUnit::m_ZukeiCellSprite),
                k);
    }
  }
}

namespace picture_forms {
using F = PictureForm;
using G = UnitForm::Gate;
inline constexpr UnitForm Cells(int cells, G gate) { return {.gate = gate, .buttons = cells, .group = "GrpZukei"}; }
inline constexpr PictureForm kZukei2x2{.unit = Cells(4, G::ArrayZero), .key = "Zukei2x2", .width = 2};
inline constexpr PictureForm kZukei3{.unit = Cells(3, G::ArrayZero), .pictures = 3, .key = "Zukei3"};
inline constexpr PictureForm kZukei4{.unit = Cells(4, G::ArrayEmpty), .key = "Zukei4"};
inline constexpr PictureForm kZukei5{.unit = Cells(5, G::ArrayEmpty)};
inline constexpr PictureForm kZukei6{.unit = Cells(6, G::ArrayEmpty), .pictures = 6, .key = "Zukei6"};
inline constexpr PictureForm kZukeiKaiten4{.unit = Cells(4, G::ArrayEmpty), .kind = F::Kind::Turn,
                                           .key = "ZukeiKaiten4"};
inline constexpr PictureForm kZukeiSuji2x2{.unit = Cells(4, G::ArrayZero), .kind = F::Kind::OwnLists,
                                           .answer = "m_Kaito"};
}  // namespace picture_forms

using UnitShikakeZukei2x2 = UnitClass<PictureUnit, picture_forms::kZukei2x2>;
using UnitShikakeZukei3 = UnitClass<PictureUnit, picture_forms::kZukei3>;
using UnitShikakeZukei4 = UnitClass<PictureUnit, picture_forms::kZukei4>;
using UnitShikakeZukei5 = UnitClass<PictureUnit, picture_forms::kZukei5>;
using UnitShikakeZukei6 = UnitClass<PictureUnit, picture_forms::kZukei6>;
using UnitShikakeZukeiKaiten4 = UnitClass<PictureUnit, picture_forms::kZukeiKaiten4>;
using UnitShikakeZukeiSuji2x2 = UnitClass<PictureUnit, picture_forms::kZukeiSuji2x2>;

}  // namespace game
