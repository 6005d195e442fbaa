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
  registry.Add<LoggingStandIn<PanelWallStandInSpec>>("PanelWallStandIn");
  registry.Add<LoggingStandIn<RoomControllerStandInSpec>>("RoomControllerStandIn");
  registry.Add<LoggingStandIn<GetItemControllerStandInSpec>>("GetItemControllerStandIn");
  registry.Add<LoggingStandIn<ItemControllerStandInSpec>>("ItemControllerStandIn");
  registry.Add<LoggingStandIn<GameControllerStandInSpec>>("GameControllerStandIn");
  registry.Add<LoggingStandIn<AudioMixerStandInSpec>>("AudioMixerControllerStandIn");
  registry.Add<LoggingStandIn<TitleUIStandInSpec>>("TitleUIStandIn");
  registry.Add<LoggingStandIn<ClearUIStandInSpec>>("ClearUIStandIn");
  registry.Add<LoggingStandIn<DebugUIStandInSpec>>("DebugUIStandIn");
  registry.Add<ConsentStandIn>("ConsentStandIn");
}

}  // namespace game
