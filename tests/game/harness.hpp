#pragma once
// A game on the simulated clock for tests: an engine with a memory store (or a given one) on a
// content folder, every game type registered, a scene loaded, and readers for what happened.
#include <any>
#include <array>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"
#include "engine/ui/ui.hpp"

namespace game::test {

struct HarnessOptions {
  std::filesystem::path contentRoot;  // empty: the game's own content/
  engine::Device device;
  std::unique_ptr<engine::Store> store;  // null: a fresh memory store
  std::filesystem::path dataDir;         // the app's data folder (empty: none)
  std::unique_ptr<engine::RealClock> realClock;  // null: real time follows game time
};

class GameHarness {
 public:
  explicit GameHarness(HarnessOptions options = {});
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  static std::filesystem::path GameContentRoot();  // <source>/content
  static std::filesystem::path TestContentRoot();  // <source>/tests/content

  static constexpr const char* kMainScene = "scenes/ManagerScene";
  // Loads a scene by resource name, or a scene document in hand (a variant a test edited).
  bool LoadScene(std::string_view name = kMainScene);
  bool LoadSceneDocument(const engine::Json& doc, std::string_view label);
  // The main scene's document, for tests that change a setting before loading it.
  engine::Json MainSceneDocument() const;
  // Loads the scene and runs the first frame, in which start-up runs.
  bool Boot(std::string_view name = kMainScene);

  engine::Engine& engine() { return *engine_; }
  engine::World& world() { return engine_->world(); }
  engine::Log& log() { return engine_->log(); }
  engine::Store& store() { return engine_->store(); }
  // The memory store, or null when the test gave another store.
  engine::MemoryStore* memoryStore() { return memory_; }

  void Frames(int n) { engine_->Frames(n); }
  void Advance(double seconds) { engine_->Advance(seconds); }

  // By path from a scene root ("CanvasUI/TitleUIObj"); null when absent.
  engine::Object* Find(std::string_view path) const;
  engine::Object* FindWithTag(std::string_view tag) const;
  // Effectively shown (the object and all its parents active); false when absent.
  bool IsShown(std::string_view path) const;
  // Sends to the first object tagged `tag` as an entry point does (a content error is logged
  // and ends only this send). False when nothing took the message.
  bool Send(std::string_view tag, std::string_view message, const std::any& arg = {});
  engine::TapResult Tap(std::string_view path);

  // Log texts containing `part` (every line when empty), oldest first.
  std::vector<std::string> LogLines(std::string_view part = {}) const;
  std::vector<std::string> Errors() const;
  bool LogContains(std::string_view part) const { return engine_->log().Contains(part); }

  // The game state.
  int screenNo() const;
  bool event(int eventNo) const;
  int item(int itemNo) const;

 private:
  std::unique_ptr<engine::Engine> engine_;
  engine::MemoryStore* memory_ = nullptr;
};

// Writes every message of Messages::kMessages that reaches its object to `journal`, as
// "<object name>: <message>". Add one to each receiver of interest to see the order of a sequence;
// it answers alongside whatever else the object carries.
template <class Messages>
class Recorder : public engine::Behaviour {
 public:
  static inline std::vector<std::string>* journal = nullptr;

  static void Describe(engine::TypeInfo<Recorder>& t) { Answers(t, std::make_index_sequence<Messages::kMessages.size()>{}); }

 private:
  template <std::size_t... I>
  static void Answers(engine::TypeInfo<Recorder>& t, std::index_sequence<I...>) {
    (t.Message(Messages::kMessages[I], &Recorder::template Got<I>), ...);
  }
  template <std::size_t I>
  void Got() {
    if (journal) journal->push_back(gameObject().name() + ": " + Messages::kMessages[I]);
  }
};

// The messages of the framework's start-up and its switch between title and game view.
struct StartupMessages {
  static constexpr std::array<const char*, 12> kMessages{
      "ClearScreen",     "SetTitleObject", "DispLineBanner", "StopMusic", "InitSoundVolume", "DispDebugUI",
      "SetTitleMunuButton", "NoSaveGameDataInit", "SetRoom", "InitItemProc", "GameStart", "DispTitle"};
};
using StartupRecorder = Recorder<StartupMessages>;

// A memory store that already holds `values` as saved by an earlier run, counters at zero.
using StoreEntry = std::pair<std::string, engine::StoreValue>;
std::unique_ptr<engine::MemoryStore> SavedStore(std::initializer_list<StoreEntry> values);

}  // namespace game::test
