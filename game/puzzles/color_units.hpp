#pragma once
// Colour-matching units: three to ten objects in the room, one on-screen button each. A tap gives
// its object the next colour of a palette (after the last comes the first); OK compares the
// colour indices with the answer. Some take their palette from a component on the object tagged
// `RoomController` (ShikakeIroAwaseColor, ShikakeIroAwaseColor3), so that every unit of the room
// that uses it shows the same colours, read at each tap; the others carry their own. Nothing is
// kept: every creation gives every object the palette's first colour. The three- and four-object
// units can push the object in as it is tapped (`m_OnMoveButton`), ignoring taps meanwhile.
//
// Faults of content, logged at creation: a missing or empty palette (taps sound, nothing
// changes), an answer shorter than the objects (never solved).
#include <vector>

#include "engine/scene/color.hpp"
#include "engine/scene/ref.hpp"
#include "game/puzzles/unit_shikake.hpp"

namespace game {

// A palette for the colour units of a room.
class IroAwasePalette : public engine::Behaviour {
 public:
  std::vector<engine::Color32> m_Color;

 protected:
  explicit IroAwasePalette(std::size_t size) : m_Color(size, engine::Color32{0, 0, 0, 0}) {}
};

class ShikakeIroAwaseColor final : public IroAwasePalette {
 public:
  ShikakeIroAwaseColor() : IroAwasePalette(6) {}
  static void Describe(engine::TypeInfo<ShikakeIroAwaseColor>& t) {
    t.Setting("m_Color", static_cast<std::vector<engine::Color32> ShikakeIroAwaseColor::*>(&IroAwasePalette::m_Color));
  }
};

class ShikakeIroAwaseColor3 final : public IroAwasePalette {
 public:
  ShikakeIroAwaseColor3() : IroAwasePalette(3) {}
  static void Describe(engine::TypeInfo<ShikakeIroAwaseColor3>& t) {
    t.Setting("m_Color", static_cast<std::vector<engine::Color32> ShikakeIroAwaseColor3::*>(&IroAwasePalette::m_Color));
  }
};

struct ColorForm {
  // Where the palette is: the room's ShikakeIroAwaseColor3 or ShikakeIroAwaseColor, or the
  // unit's own setting `ownPalette`.
  enum class Palette { Room3, Room, Own };
  UnitForm unit;
  Palette palette = Palette::Own;
  const char* ownPalette = nullptr;
};

class ColorUnit : public UnitShikake {
 public:
  // Settings.
  std::vector<int> m_Kaito;                // the colour index each object must show
  std::vector<engine::Color32> m_Color;    // the own palette (the setting `form.ownPalette`)
  bool m_OnMoveButton = false;

  // Run-time state.
  std::vector<int> shikakeIroAwasePass;    // the entry: each object's colour index
  engine::CRef<IroAwasePalette> shikakeIroAwaseColor;  // the room's palette

  void Awake() override;
  void ButtonProc(int buttonNo) override;

  template <class T>
  static void DescribeFamily(engine::TypeInfo<T>& t, const ColorForm& f) {
    DescribeProtocol(t, f.unit);
    Field(t, "m_Kaito", &ColorUnit::m_Kaito);
    if (f.palette == ColorForm::Palette::Own) Field(t, f.ownPalette, &ColorUnit::m_Color);
    if (f.unit.directions != 0) Field(t, "m_OnMoveButton", &ColorUnit::m_OnMoveButton);
  }

 protected:
  explicit ColorUnit(const ColorForm& form);
  bool CheckEntry() const override;
  void ResetEntry() override {}  // a failed OK leaves the colours

 private:
  // The palette in use; empty when there is none.
  const std::vector<engine::Color32>& Palette() const;
  void ShowColor(int objectNo);

  ColorForm form_;
};

namespace color_forms {
using G = UnitForm::Gate;
using P = UnitForm::Paths;
using C = ColorForm::Palette;
inline constexpr ColorForm kIroAwase3{
    .unit = {.gate = G::Int, .paths = P::Numbered, .parts = 3, .colours = true, .directions = 4, .moveValue = 0.01f,
             .buttons = 3},
    .palette = C::Room3};
inline constexpr ColorForm kIroAwase4{
    .unit = {.gate = G::Int, .paths = P::Numbered, .parts = 4, .colours = true, .directions = 4, .moveValue = 0.01f,
             .buttons = 4},
    .ownPalette = "m_Color"};
inline constexpr ColorForm kIroAwase6{
    .unit = {.gate = G::ArrayZero, .paths = P::Numbered, .parts = 6, .colours = true, .buttons = 6},
    .palette = C::Room};
inline constexpr ColorForm kIroAwase8{
    .unit = {.gate = G::ArrayZero, .paths = P::Numbered, .parts = 8, .colours = true, .buttons = 8},
    .palette = C::Room};
inline constexpr ColorForm kIroAwase10{
    .unit = {.gate = G::ArrayZero, .tagAnchor = true, .paths = P::Numbered, .parts = 10, .colours = true,
             .buttons = 10},
    .ownPalette = "m_IroAwaseColor"};
}  // namespace color_forms

using UnitShikakeIroAwase3 = UnitClass<ColorUnit, color_forms::kIroAwase3>;
using UnitShikakeIroAwase4 = UnitClass<ColorUnit, color_forms::kIroAwase4>;
using UnitShikakeIroAwase6 = UnitClass<ColorUnit, color_forms::kIroAwase6>;
using UnitShikakeIroAwase8 = UnitClass<ColorUnit, color_forms::kIroAwase8>;
using UnitShikakeIroAwase10 = UnitClass<ColorUnit, color_forms::kIroAwase10>;

}  // namespace game
