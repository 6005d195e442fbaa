// libFuzzer target: the saved progress strings read at start-up. The input's lines are the
// stored texts of the string keys, in the order below; the lines after them are the int keys.
// However malformed, the loaded state stays within its ranges.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/engine.hpp"
#include "game/core/application_controller.hpp"
#include "game/core/const.hpp"
#include "game/register_all.hpp"

namespace {

using App = game::ApplicationController;
using Key = game::Const::PlayerPrefsKey;

// Builds a save from raw bytes, lets the game load it and traps if a loaded value is outside its
// range. The input is cut into lines, the lines are put under the game's keys in an in-memory
// store, and DataLoadProc reads that store through a running engine. The order matters: the store
// must be full before it moves into the config, and the registry must know the game's components
// before one is added.
std::vector<std::string_view> Lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const auto end = bytes.find('\n');
    lines.push_back(bytes.substr(0, end));
    // Without this stop, npos + 1 wraps to 0, nothing is removed and the loop never ends. "1\n\n0"
    // gives "1", "" and "0"; "1\n" gives only "1".
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto store = std::make_unique<engine::MemoryStore>();
  const auto lines = Lines(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string_view strings[] = {Key::EventInfo, Key::ItemInfo, Key::HintInfo,
                                      Key::AnswerInfo, Key::UtsuwaItem, Key::KeyPos};
  std::vector<std::string_view> ints = {Key::VersionNo, Key::SoundOn, Key::SaveGameOn, Key::Language,
                                        Key::PachinkoTama};
  ints.insert(ints.end(), Key::Item.begin(), Key::Item.end());
  std::size_t next = 0;
  for (const auto key : strings) {
    // When the lines run out, the remaining keys stay absent, so short inputs test the defaults.
    if (next < lines.size()) store->SetString(key, lines[next++]);
  }
  for (const auto key : ints) {
    if (next >= lines.size()) break;
    const auto text = lines[next++];
    int value = 0;
    // The number may be followed by other text: "12x" stores 12. For "x" or an overflowing number
    // the key stays absent, but its line is used up, so later keys keep their lines.
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc()) store->SetInt(key, value);
  }
  store->Save();

  // The game state is static and outlives each call, so one input's values would otherwise leak
  // into the next run.
  App::ResetStaticState();
  engine::EngineConfig config;
  config.contentRoot = ESCAPE_SOURCE_DIR "/tests/content";
  config.store = std::move(store);
  engine::Engine engine(std::move(config));
  game::RegisterAll(engine.registry());
  auto* app = engine.world().CreateObject("ApplicationController")->AddComponent<App>();
  app->DataLoadProc();

  for (int slot : App::itemTBL) {
    if (!App::IsItemNo(slot) && slot != App::kEmptySlot) __builtin_trap();
  }
  for (int pos : App::keyPos) {
    if (pos < 0 || pos > 99) __builtin_trap();
  }
  if (App::utsuwaItem1 < 0 || App::utsuwaItem1 > 9 || App::utsuwaItem2 < 0 || App::utsuwaItem2 > 9) __builtin_trap();
  return 0;
}
