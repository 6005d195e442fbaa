/*
 * Finds outside addresses by key in a content table; OpenOutsideLink uses the same lookup and
 * opens nothing when it fails.
 */
#include "game/frontend/outside_links.hpp"

#include "engine/engine.hpp"
#include "engine/services/links.hpp"

namespace game {

void OutsideLink::Describe(engine::Fields<OutsideLink>& f) {
  f("key", &OutsideLink::key)("address", &OutsideLink::address);
}

std::string GameStoreKey(int gameNo) { return "Game" + std::to_string(gameNo); }

std::optional<std::string> OutsideLinkAddress(engine::Engine& engine, std::string_view key) {
  if (const auto* table = engine.content().Table<OutsideLink>("Data/OutsideLinks")) {
    for (const auto& row : table->rows) {
      // A row with an empty address is passed over, so a later row with the same key can still
      // answer; otherwise the key counts as missing.
      if (row.key == key && !row.address.empty()) return row.address;
    }
  }
  engine.log().Error("Data/OutsideLinks: no address for '" + std::string(key) + "'; skipped");
  return std::nullopt;
}

bool OpenOutsideLink(engine::Engine& engine, std::string_view key) {
  const auto address = OutsideLinkAddress(engine, key);
  if (address) engine.links().Open(*address);
  return address.has_value();
}

}  // namespace game
