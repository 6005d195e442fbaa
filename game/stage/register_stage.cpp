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
#include "game/stage/mouse.hpp"
#include "game/stage/slingshot.hpp"

namespace game {

void RegisterStage(engine::Registry& registry) {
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
}

}  // namespace game
