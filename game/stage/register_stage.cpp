/*
 * Adds the stage's component types to a registry passed in by the caller, each under a string that
 * spells its C++ class name. The function keeps no state and returns nothing, so its whole effect
 * is what the registry holds afterwards. The types come from the stage headers included here, and
 * the ones whose code is in the document describe their settings and messages in a static Describe
 * that takes a TypeInfo of the same type.
 */
#include "game/stage/register_stage.hpp"

#include "engine/scene/registry.hpp"
#include "game/stage/aeroplane.hpp"
#include "game/stage/beach.hpp"
#include "game/stage/beach_characters.hpp"
#include "game/stage/cave_cat.hpp"
#include "game/stage/cave_floor.hpp"
#include "game/stage/cave_number_box.hpp"
#include "game/stage/cave_sequence_locks.hpp"
#include "game/stage/cave_waterway.hpp"
#include "game/stage/bowl.hpp"
#include "game/stage/cave.hpp"
#include "game/stage/cave_dials.hpp"
#include "game/stage/cave_door.hpp"
#include "game/stage/forest.hpp"
#include "game/stage/forest_puzzles.hpp"
#include "game/stage/hall.hpp"
#include "game/stage/mouse.hpp"
#include "game/stage/slingshot.hpp"
#include "game/stage/yosei_fukidashi.hpp"

namespace game {

// An entry has two halves, the template argument and the string. The compiler checks the first but
// does not compare it with the second, so a misspelt string still builds. When a class is renamed,
// look at its string too, because a rename of the C++ symbol leaves the text inside the quotes as
// it was. A new component type needs its header among the includes above as well as a line here.
void RegisterStage(engine::Registry& registry) {
  // The slingshot's cell, board and prop are three separate types that hold no pointers to one
  // another. The cell and the board meet through the shared load and messages sent by tag.
  registry.Add<Q47ItemCellPachinko>("Q47ItemCellPachinko");
  registry.Add<ZoomItemPachinkoCameraBoard>("ZoomItemPachinkoCameraBoard");
  registry.Add<Q47Pachinko>("Q47Pachinko");
  registry.Add<ZoomItemUtsuwaCameraBoard>("ZoomItemUtsuwaCameraBoard");

  registry.Add<Q47ShikakeSunahama>("Q47ShikakeSunahama");
  registry.Add<Q47CharaKame>("Q47CharaKame");
  registry.Add<Q47CharaYadokari>("Q47CharaYadokari");
  registry.Add<Q47ShikakeCoolerBoxScreen>("Q47ShikakeCoolerBoxScreen");
  registry.Add<Q47ShikakeYadokariScreen>("Q47ShikakeYadokariScreen");

  registry.Add<Q47ShikakeHikoki>("Q47ShikakeHikoki");
  registry.Add<Q47Hikoki>("Q47Hikoki");
  registry.Add<Q47ShikakeHikokiScreen>("Q47ShikakeHikokiScreen");
  registry.Add<Q47ShikakeKibako>("Q47ShikakeKibako");
  registry.Add<Q47ShikakeKibakoScreen>("Q47ShikakeKibakoScreen");

  registry.Add<Q47CharaNezumi>("Q47CharaNezumi");
  registry.Add<Q47AnimeMission>("Q47AnimeMission");
  registry.Add<Q47ItemMission>("Q47ItemMission");
  registry.Add<Q47HintMission>("Q47HintMission");
  registry.Add<Q47ShikakeMissionMachiScreen>("Q47ShikakeMissionMachiScreen");

  // Some names from here on differ by just a suffix such as Screen, Door or Dial. They are
  // distinct types, so a screen's entry does not stand in for the entry of the type it resembles.
  registry.Add<Q47ShikakeDokutsuHibi>("Q47ShikakeDokutsuHibi");
  registry.Add<Q47ShikakeDokutsuLeverScreen>("Q47ShikakeDokutsuLeverScreen");
  registry.Add<Q47ShikakeDokutsuHeyaJunban>("Q47ShikakeDokutsuHeyaJunban");
  registry.Add<Q47ShikakeDokutsuTsubo>("Q47ShikakeDokutsuTsubo");
  registry.Add<Q47ShikakeDokutsuHeyaJunbanScreen>("Q47ShikakeDokutsuHeyaJunbanScreen");
  registry.Add<Q47ShikakeDokutsuTsuboButtonScreen>("Q47ShikakeDokutsuTsuboButtonScreen");
  registry.Add<Q47ShikakeDokutsuSujiBoxScreen>("Q47ShikakeDokutsuSujiBoxScreen");
  registry.Add<Q47ShikakeUchiFutaScreen>("Q47ShikakeUchiFutaScreen");
  registry.Add<Q47ShikakeNekoOkimono>("Q47ShikakeNekoOkimono");
  registry.Add<Q47ShikakeNekoButtonScreen>("Q47ShikakeNekoButtonScreen");
  registry.Add<Q47ShikakeSuiro>("Q47ShikakeSuiro");
  registry.Add<Q47ShikakeDokutsu>("Q47ShikakeDokutsu");
  registry.Add<Q47CharaMimic>("Q47CharaMimic");
  // FallenSpirit has no entry of its own in this function. The constructor it declares is
  // protected and wants a piece number, a position and angles, so it serves as a base for types
  // that supply those values.
  registry.Add<Q47CharaYoseiDokutsu>("Q47CharaYoseiDokutsu");
  registry.Add<Q47ShikakeMimicScreen>("Q47ShikakeMimicScreen");
  registry.Add<Q47ShikakeNawaBashigoScreen>("Q47ShikakeNawaBashigoScreen");
  registry.Add<Q47ShikakeHibiWallScreen>("Q47ShikakeHibiWallScreen");
  registry.Add<Q47ShikakeDokutsuHelpScreen>("Q47ShikakeDokutsuHelpScreen");
  registry.Add<Q47ShikakeDokutsuYoseiFukidashiScreen>("Q47ShikakeDokutsuYoseiFukidashiScreen");
  registry.Add<Q47Screen710ScreenButton720>("Q47Screen710ScreenButton720");
  registry.Add<Q47ShikakeDokutsuDegutiDoor>("Q47ShikakeDokutsuDegutiDoor");
  registry.Add<Q47ShikakeDokutsuDegutiDoorScreen>("Q47ShikakeDokutsuDegutiDoorScreen");
  registry.Add<Q47ShikakeDokutsuGate>("Q47ShikakeDokutsuGate");
  registry.Add<Q47ShikakeTobiraDial6Screen>("Q47ShikakeTobiraDial6Screen");
  registry.Add<Q47ShikakeDokutsuTobira>("Q47ShikakeDokutsuTobira");
  registry.Add<Q47ShikakeDokutsuTobiraDialScreen>("Q47ShikakeDokutsuTobiraDialScreen");
  registry.Add<Q47ShikakeTetsuGoshi>("Q47ShikakeTetsuGoshi");
  registry.Add<Q47ShikakeTetsuGoshiDialScreen>("Q47ShikakeTetsuGoshiDialScreen");
  // These three names share a stem with the entry above and differ in their number. When copying
  // such a line, change both halves: altering one alone compiles and ties a name to the wrong
  // type.
  registry.Add<Q47ShikakeTetsuGoshiDialScreen762>("Q47ShikakeTetsuGoshiDialScreen762");
  registry.Add<Q47ShikakeTetsuGoshiDialScreen763>("Q47ShikakeTetsuGoshiDialScreen763");
  registry.Add<Q47ShikakeTetsuGoshiDialScreen764>("Q47ShikakeTetsuGoshiDialScreen764");
  registry.Add<Q47ShikakeMori>("Q47ShikakeMori");
  registry.Add<Q47CharaObakeTree>("Q47CharaObakeTree");
  registry.Add<Q47CharaYosei>("Q47CharaYosei");
  registry.Add<Q47ShikakeObakeTreeScreen>("Q47ShikakeObakeTreeScreen");
  registry.Add<Q47ShikakeMoriHelpScreen>("Q47ShikakeMoriHelpScreen");
  // The type that yosei_fukidashi.cpp implements, with its size and position constants.
  registry.Add<Q47ShikakeMoriYoseiFukidashiScreen>("Q47ShikakeMoriYoseiFukidashiScreen");
  registry.Add<Q47ShikakeKinoko>("Q47ShikakeKinoko");
  registry.Add<Q47ShikakeTakasaKinokoScreen>("Q47ShikakeTakasaKinokoScreen");
  registry.Add<Q47ShikakeFukuroOkimono>("Q47ShikakeFukuroOkimono");
  registry.Add<Q47ShikakeToriOkimono>("Q47ShikakeToriOkimono");
  registry.Add<Q47ShikakeToriOkimonoScreen>("Q47ShikakeToriOkimonoScreen");
  registry.Add<Q47ShikakeHiroma>("Q47ShikakeHiroma");
  registry.Add<Q47ShikakeSetJewelScreen>("Q47ShikakeSetJewelScreen");
  registry.Add<Q47ShikakeSetItemSekibanScreen>("Q47ShikakeSetItemSekibanScreen");
}

}  // namespace game
