/*
 * Builds a whole game around one engine for a test and tears it down again, resetting the static
 * state of ApplicationController on both sides. Scene loads, sends, taps and lookups go through
 * the engine, while the screen, event and item readers look at that static state, so two harnesses
 * alive at once would share it. A scene has to be loaded before its objects can be found, and a
 * frame must then run for start-up to happen.
 */
#include "tests/game/harness.hpp"

#include <fstream>

#include "engine/scene/guard.hpp"
#include "game/core/application_controller.hpp"
#include "game/register_all.hpp"

namespace game::test {

namespace {

template <class T>
void Put(engine::MemoryStore& store, const std::string& key, const T& v) {
  // The setter is picked at compile time from the type held; whatever is neither int nor float
  // goes to SetString.
  if constexpr (std::is_same_v<T, int>) store.SetInt(key, v);
  else if constexpr (std::is_same_v<T, float>) store.SetFloat(key, v);
  else store.SetString(key, v);
}

}  // namespace

std::filesystem::path GameHarness::GameContentRoot() { return std::filesystem::path(ESCAPE_SOURCE_DIR) / "content"; }

std::filesystem::path GameHarness::TestContentRoot() {
  return std::filesystem::path(ESCAPE_SOURCE_DIR) / "tests" / "content";
}

GameHarness::GameHarness(HarnessOptions options) {
  engine::EngineConfig config;
  config.contentRoot = options.contentRoot.empty() ? GameContentRoot() : options.contentRoot;
  config.device = options.device;
  config.dataDir = options.dataDir;
  config.realClock = std::move(options.realClock);
  if (options.store) {
    // The raw pointer is taken before the move empties options.store. The cast gives null for
    // another kind of store, and memoryStore() then returns null.
    memory_ = dynamic_cast<engine::MemoryStore*>(options.store.get());
    config.store = std::move(options.store);
  } else {
    auto store = std::make_unique<engine::MemoryStore>();
    memory_ = store.get();
    config.store = std::move(store);
  }
  // One run per process in the game; each test starts from the state before start-up.
  ApplicationController::ResetStaticState();
  engine_ = std::make_unique<engine::Engine>(std::move(config));
  ApplicationController::Bind(*engine_);
  game::RegisterAll(engine_->registry());
}

GameHarness::~GameHarness() {
  // Kept because engine_ is null after the reset. The engine goes while still bound, so Unbind
  // receives the address of a destroyed object and may compare it but must not read through it.
  const engine::Engine* raw = engine_.get();
  engine_.reset();
  ApplicationController::Unbind(raw);
  ApplicationController::ResetStaticState();
}

bool GameHarness::LoadScene(std::string_view name) { return engine_->content().LoadScene(world(), name); }

bool GameHarness::LoadSceneDocument(const engine::Json& doc, std::string_view label) {
  return engine_->content().LoadSceneJson(world(), doc, label);
}

engine::Json GameHarness::MainSceneDocument() const {
  std::ifstream in(GameContentRoot() / (std::string(kMainScene) + ".json"));
  // With exceptions off, a missing or malformed file gives a discarded value instead of a throw,
  // so a caller has to check the result before editing it.
  return engine::Json::parse(in, nullptr, /*allow_exceptions=*/false);
}

bool GameHarness::Boot(std::string_view name) {
  if (!LoadScene(name)) return false;
  Frames(1);
  return true;
}

engine::Object* GameHarness::Find(std::string_view path) const { return engine_->world().Find(path); }

engine::Object* GameHarness::FindWithTag(std::string_view tag) const { return engine_->world().FindWithTag(tag); }

bool GameHarness::IsShown(std::string_view path) const {
  const engine::Object* o = Find(path);
  return o != nullptr && o->activeInHierarchy();
}

bool GameHarness::Send(std::string_view tag, std::string_view message, const std::any& arg) {
  // Stands if the guarded send ends early, since the assignment inside the lambda is then not
  // reached.
  engine::SendResult result = engine::SendResult::NoReceiver;
  const bool ran = engine::Guard(
      log(), [&] { return "test send " + std::string(tag) + " " + std::string(message); },
      [&] { result = world().SendToTag(tag, message, arg); });
  return ran && result == engine::SendResult::Delivered;
}

engine::TapResult GameHarness::Tap(std::string_view path) { return engine_->ui().TapObject(path); }

std::vector<std::string> GameHarness::LogLines(std::string_view part) const {
  std::vector<std::string> out;
  for (const auto& line : engine_->log().Lines()) {
    if (part.empty() || line.text.find(part) != std::string::npos) out.push_back(line.text);
  }
  return out;
}

std::vector<std::string> GameHarness::Errors() const {
  std::vector<std::string> out;
  for (const auto& line : engine_->log().Lines()) {
    if (line.level == engine::LogLevel::Error) out.push_back(line.text);
  }
  return out;
}

int GameHarness::screenNo() const { return ApplicationController::nowScreenNo; }
bool GameHarness::event(int eventNo) const { return ApplicationController::GetEventInfo(eventNo); }
int GameHarness::item(int itemNo) const { return ApplicationController::GetItemInfo(itemNo); }

std::unique_ptr<engine::MemoryStore> SavedStore(std::initializer_list<StoreEntry> values) {
  auto store = std::make_unique<engine::MemoryStore>();
  for (const auto& [key, value] : values) {
    std::visit([&](const auto& v) { Put(*store, key, v); }, value);
  }
  store->Save();
  // Comes last, so the writes and the save made here do not count toward what a test measures.
  store->ResetCounters();
  return store;
}

}  // namespace game::test
