#include "game/core/stand_ins.hpp"

namespace game {

void ConsentStandIn::UpdateConsentInformation(Callback onUmpComplete) {
  engine().log().Info("stand-in ConsentController: UpdateConsentInformation");
  if (!m_OnAnswer || !onUmpComplete) return;
  // The consent service always answers on a later frame, never inside the call.
  const bool gdpr = m_OnGDPR;
  const bool form = m_OnDispConsentForm;
  After(0, [callback = std::move(onUmpComplete), gdpr, form] { callback(gdpr, form); });
}

void RegisterStandIns(engine::Registry& registry) {
  registry.Add<LoggingStandIn<PanelWallStandInMessages>>("PanelWallStandIn");
  registry.Add<LoggingStandIn<RoomControllerStandInMessages>>("RoomControllerStandIn");
  registry.Add<LoggingStandIn<GameControllerStandInMessages>>("GameControllerStandIn");
  registry.Add<LoggingStandIn<TestSkipBoardStandInMessages>>("TestSkipBoardStandIn");
  registry.Add<ConsentStandIn>("ConsentStandIn");
}

}  // namespace game
