#pragma once
// The unfinished entry that some puzzle units keep in ApplicationController.shikakePass for the
// whole run, so that leaving a screen and coming back does not lose it. A value is the unit's
// cells in order, each written in decimal with `width` characters (1, or 2 with a leading 0
// below 10), no separators: cells 0, 11, 5 at width 2 are "001105".
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Log;
}

namespace game {

// The value of `cells`; nothing when the width is not 1 or 2 or a cell does not fit in it.
std::optional<std::string> EncodeKeptEntry(std::span<const int> cells, int width);
// The `count` cells of `value`, each 0..`maxCell`; nothing when the value is malformed (another
// length, a character that is not a digit, a cell out of range). `why` says what was wrong.
std::optional<std::vector<int>> DecodeKeptEntry(std::string_view value, std::size_t count, int width, int maxCell,
                                                std::string* why = nullptr);

// The kept entry under `key`: nothing when there is none, or when it is malformed (logged,
// naming `who`, and then read as absent).
std::optional<std::vector<int>> ReadKeptEntry(const std::string& key, std::size_t count, int width, int maxCell,
                                              engine::Log& log, std::string_view who);
// Adds or replaces the value under `key`; a cell that cannot be written is logged and the key
// is left as it was.
void WriteKeptEntry(const std::string& key, std::span<const int> cells, int width, engine::Log& log,
                    std::string_view who);
void RemoveKeptEntry(const std::string& key);

}  // namespace game
