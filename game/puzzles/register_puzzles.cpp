/*
 * Fills the engine's registry with the puzzle unit classes, tying a name string to each type. It
 * is one straight run of Add calls with no branch, no result and no state of its own; the registry
 * passed in takes everything. The blank lines part the calls into families, and no call uses the
 * result of another. What the units do lies in their own headers, included here so that the types
 * can be named.
 */
#include "game/puzzles/register_puzzles.hpp"

#include "engine/scene/registry.hpp"
#include "game/puzzles/color_units.hpp"
#include "game/puzzles/dial_units.hpp"
#include "game/puzzles/height_units.hpp"
#include "game/puzzles/lever_units.hpp"
#include "game/puzzles/order_units.hpp"
#include "game/puzzles/pattern_units.hpp"
#include "game/puzzles/picture_units.hpp"
#include "game/puzzles/rearrange_units.hpp"
#include "game/puzzles/safe_dial_unit.hpp"
#include "game/puzzles/sequence_units.hpp"
#include "game/puzzles/wheel_units.hpp"

namespace game {

// Each string repeats the name of its type letter for letter, but the compiler does not check
// that: the type is a template argument and the string an ordinary literal. Renaming a class
// therefore leaves its string as it was, and content that uses the old string needs it to stay so.
// A new unit class needs its own line here and the include that declares it.
void RegisterPuzzles(engine::Registry& registry) {
  // These eleven names are aliases of UnitClass over the same SequenceUnit, told apart by the
  // constexpr SequenceForm each takes as its second argument. Their behaviour differs by data: the
  // form sets the number of buttons, the press animation and the answer's setting name.
  registry.Add<UnitShikakeButtonOshi2UI>("UnitShikakeButtonOshi2UI");
  registry.Add<UnitShikakeButtonOshi3>("UnitShikakeButtonOshi3");
  registry.Add<UnitShikakeButtonOshi3ScaleUp>("UnitShikakeButtonOshi3ScaleUp");
  registry.Add<UnitShikakeButtonOshi4>("UnitShikakeButtonOshi4");
  registry.Add<UnitShikakeButtonOshi5>("UnitShikakeButtonOshi5");
  registry.Add<UnitShikakeButtonOshi6>("UnitShikakeButtonOshi6");
  registry.Add<UnitShikakeButtonOshi9>("UnitShikakeButtonOshi9");
  registry.Add<UnitShikakeButtonOshiLR>("UnitShikakeButtonOshiLR");
  registry.Add<UnitShikakeButtonOshiLRScaleUp>("UnitShikakeButtonOshiLRScaleUp");
  registry.Add<UnitShikakeButtonOshiLRUD>("UnitShikakeButtonOshiLRUD");
  registry.Add<UnitShikakeCrankHandle>("UnitShikakeCrankHandle");

  registry.Add<UnitShikakeButtonColor8>("UnitShikakeButtonColor8");
  registry.Add<UnitShikakeButtonOshiColor9>("UnitShikakeButtonOshiColor9");
  registry.Add<UnitShikakeButtonOshiColor10>("UnitShikakeButtonOshiColor10");
  registry.Add<UnitShikakeSwitchOshi15>("UnitShikakeSwitchOshi15");
  registry.Add<UnitShikakeSwitchOshi18>("UnitShikakeSwitchOshi18");

  registry.Add<UnitShikakeJunbanOshi5>("UnitShikakeJunbanOshi5");
  registry.Add<UnitShikakeJunbanOshi6>("UnitShikakeJunbanOshi6");
  registry.Add<UnitShikakeJunbanOshi8>("UnitShikakeJunbanOshi8");
  registry.Add<UnitShikakeJunbanOshi9>("UnitShikakeJunbanOshi9");
  registry.Add<UnitShikakeJunbanOshi10>("UnitShikakeJunbanOshi10");

  registry.Add<UnitShikakeDial3>("UnitShikakeDial3");
  registry.Add<UnitShikakeDial4>("UnitShikakeDial4");
  registry.Add<UnitShikakeDial5>("UnitShikakeDial5");
  registry.Add<UnitShikakeDial6>("UnitShikakeDial6");
  // A class written out in full on top of TurningUnit, not an alias: its entry is a list of
  // strings such as "R3", with recording of its own.
  registry.Add<UnitShikakeKinkoDial>("UnitShikakeKinkoDial");

  // These two strings lack the Unit prefix, as their types do, so the prefix cannot be assumed
  // when looking a name up.
  registry.Add<ShikakeIroAwaseColor>("ShikakeIroAwaseColor");
  registry.Add<ShikakeIroAwaseColor3>("ShikakeIroAwaseColor3");
  registry.Add<UnitShikakeIroAwase3>("UnitShikakeIroAwase3");
  registry.Add<UnitShikakeIroAwase4>("UnitShikakeIroAwase4");
  registry.Add<UnitShikakeIroAwase6>("UnitShikakeIroAwase6");
  registry.Add<UnitShikakeIroAwase8>("UnitShikakeIroAwase8");
  registry.Add<UnitShikakeIroAwase10>("UnitShikakeIroAwase10");

  registry.Add<UnitShikakeMoji3>("UnitShikakeMoji3");
  registry.Add<UnitShikakeMoji4>("UnitShikakeMoji4");
  registry.Add<UnitShikakeMoji5>("UnitShikakeMoji5");
  registry.Add<UnitShikakeMoji6>("UnitShikakeMoji6");
  registry.Add<UnitShikakeSuji3>("UnitShikakeSuji3");
  registry.Add<UnitShikakeSuji4>("UnitShikakeSuji4");
  registry.Add<UnitShikakeSuji5>("UnitShikakeSuji5");
  registry.Add<UnitShikakeSuji6>("UnitShikakeSuji6");
  registry.Add<UnitShikakeRomanSuji4>("UnitShikakeRomanSuji4");

  registry.Add<UnitShikakeTakasa4>("UnitShikakeTakasa4");
  registry.Add<UnitShikakeTakasa5>("UnitShikakeTakasa5");
  registry.Add<UnitShikakeTakasa4ButtonScaleUp>("UnitShikakeTakasa4ButtonScaleUp");
  registry.Add<UnitShikakeTakasa5ButtonScaleUp>("UnitShikakeTakasa5ButtonScaleUp");
  registry.Add<UnitShikakeTakasaObj4>("UnitShikakeTakasaObj4");
  registry.Add<UnitShikakeTakasaObj5>("UnitShikakeTakasaObj5");

  registry.Add<UnitShikakeSwitch5>("UnitShikakeSwitch5");
  registry.Add<UnitShikakeSwitch6>("UnitShikakeSwitch6");
  registry.Add<UnitShikakeToggle5>("UnitShikakeToggle5");
  registry.Add<UnitShikakeTokei2>("UnitShikakeTokei2");
  registry.Add<UnitShikakeTokei3>("UnitShikakeTokei3");

  registry.Add<UnitShikakeZukei2x2>("UnitShikakeZukei2x2");
  registry.Add<UnitShikakeZukei3>("UnitShikakeZukei3");
  registry.Add<UnitShikakeZukei4>("UnitShikakeZukei4");
  registry.Add<UnitShikakeZukei5>("UnitShikakeZukei5");
  registry.Add<UnitShikakeZukei6>("UnitShikakeZukei6");
  registry.Add<UnitShikakeZukeiKaiten4>("UnitShikakeZukeiKaiten4");
  registry.Add<UnitShikakeZukeiSuji2x2>("UnitShikakeZukeiSuji2x2");

  registry.Add<UnitShikakeNarabikae4>("UnitShikakeNarabikae4");
  registry.Add<UnitShikakeNarabikae5>("UnitShikakeNarabikae5");
  registry.Add<UnitShikakeSoroban5x3>("UnitShikakeSoroban5x3");
  registry.Add<UnitShikakePicturePuzzle3x4>("UnitShikakePicturePuzzle3x4");
}

}  // namespace game
