/*
 * Turns lists of small numbers into digit strings and back, and holds those strings by key in
 * ApplicationController::shikakePass. WriteKeptEntry encodes before it stores and ReadKeptEntry
 * decodes what it finds, so both must be given the same width for a key. The encoder and decoder
 * touch no shared state and report failure as nullopt; the keyed read and write log it and leave
 * the map as it was.
 */
#include "game/puzzles/kept_entry.hpp"

#include "engine/services/log.hpp"
#include "game/core/application_controller.hpp"

namespace game {

namespace {

// Shared by both directions. EncodeKeptEntry derives its limit from these two widths, so a new
// width needs a new limit there.
bool GoodWidth(int width) { return width == 1 || width == 2; }

}  // namespace

std::optional<std::string> EncodeKeptEntry(std::span<const int> cells, int width) {
  if (!GoodWidth(width)) return std::nullopt;
  const int limit = width == 1 ? 10 : 100;
  std::string out;
  out.reserve(cells.size() * static_cast<std::size_t>(width));
  for (int cell : cells) {
    // One cell that does not fit refuses the whole entry. Otherwise 12 at width 1 would be written
    // as 2 and read back as another number.
    if (cell < 0 || cell >= limit) return std::nullopt;
    // The leading 0 gives cells equal length, so the decoder finds cell i at i * width.
    if (width == 2) out.push_back(static_cast<char>('0' + cell / 10));
    out.push_back(static_cast<char>('0' + cell % 10));
  }
  return out;
}

std::optional<std::vector<int>> DecodeKeptEntry(std::string_view value, std::size_t count, int width, int maxCell,
                                                std::string* why) {
  auto fail = [why](std::string text) -> std::optional<std::vector<int>> {
    if (why) *why = std::move(text);
    return std::nullopt;
  };
  if (!GoodWidth(width)) return fail("a cell width of " + std::to_string(width));
  const std::size_t w = static_cast<std::size_t>(width);
  // The exact length is tested first because the loops below index value without further checks.
  // An empty value with a count of 0 gives an empty list.
  if (value.size() != count * w) {
    return fail(std::to_string(value.size()) + " characters for " + std::to_string(count) + " cells of width " +
                std::to_string(width));
  }
  std::vector<int> cells(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    int cell = 0;
    for (std::size_t k = 0; k < w; ++k) {
      const char c = value[i * w + k];
      // A minus sign fails here too, so a cell cannot be negative and only the upper bound is left
      // to test.
      if (c < '0' || c > '9') return fail("cell " + std::to_string(i) + " is not a number");
      cell = cell * 10 + (c - '0');
    }
    if (cell > maxCell) {
      return fail("cell " + std::to_string(i) + " is " + std::to_string(cell) + ", above " + std::to_string(maxCell));
    }
    cells[i] = cell;
  }
  return cells;
}

std::optional<std::vector<int>> ReadKeptEntry(const std::string& key, std::size_t count, int width, int maxCell,
                                              engine::Log& log, std::string_view who) {
  const auto& pass = ApplicationController::shikakePass;
  const auto it = pass.find(key);
  // A missing key is an ordinary case and is not logged.
  if (it == pass.end()) return std::nullopt;
  std::string why;
  auto cells = DecodeKeptEntry(it->second, count, width, maxCell, &why);
  if (!cells) {
    log.Warning(std::string(who) + ": the kept entry '" + key + "' = \"" + it->second + "\" is malformed (" + why +
                "); starting afresh");
  }
  return cells;
}

void WriteKeptEntry(const std::string& key, std::span<const int> cells, int width, engine::Log& log,
                    std::string_view who) {
  auto value = EncodeKeptEntry(cells, width);
  if (!value) {
    log.Error(std::string(who) + ": the entry cannot be kept under '" + key + "' at " + std::to_string(width) +
              " characters a cell");
    return;
  }
  ApplicationController::shikakePass[key] = std::move(*value);
}

void RemoveKeptEntry(const std::string& key) { ApplicationController::shikakePass.erase(key); }

}  // namespace game
