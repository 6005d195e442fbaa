#pragma once
// The addresses the front end reaches outside the game, one table "Data/OutsideLinks" of
// {"key", "address"} rows: the banner switch file, the maker's banner picture, the privacy,
// developer, messaging-account and review pages, and the store pages "Game1" .. "Game23".
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/settings.hpp"

namespace engine {
class Engine;
}

namespace game {

struct OutsideLink {
  std::string key;
  std::string address;
  static void Describe(engine::Fields<OutsideLink>& f);
};

struct OutsideLinkKey {
  static constexpr std::string_view LineControll = "LineControll";  // the banner switch text
  static constexpr std::string_view TolvanaBanner = "TolvanaBanner";
  static constexpr std::string_view PrivacyPolicy = "PrivacyPolicy";
  static constexpr std::string_view Developer = "Developer";
  static constexpr std::string_view LineAccount = "LineAccount";
  static constexpr std::string_view Review = "Review";
};

// The row of the store page of the maker's game `gameNo` (1 ..): "Game1", "Game2", ...
std::string GameStoreKey(int gameNo);

// The address of `key`; a missing row (or table) is logged by its key, and the caller skips
// the fetch or link.
std::optional<std::string> OutsideLinkAddress(engine::Engine& engine, std::string_view key);
// Opens the address of `key` outside the game; false when there is none.
bool OpenOutsideLink(engine::Engine& engine, std::string_view key);

}  // namespace game
