#include "game/stage/register_stage.hpp"

#include "engine/scene/registry.hpp"
#include "game/stage/aeroplane.hpp"
#include "game/stage/beach.hpp"
#include "game/stage/beach_characters.hpp"
#include "game/stage/bowl.hpp"
#include "game/stage/hall.hpp"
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

  registry.Add<Q47ShikakeHiroma>("Q47ShikakeHiroma");
  registry.Add<Q47ShikakeSetJewelScreen>("Q47ShikakeSetJewelScreen");
  registry.Add<Q47ShikakeSetItemSekibanScreen>("Q47ShikakeSetItemSekibanScreen");
}

}  // namespace game
