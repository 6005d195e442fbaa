// What one screen switch costs, in play on the main scene: the screen on show destroyed, the next
// one made from its template, started (entry sequence, camera placed at once, move end), in the
// frame that follows the switch. The two screens are the small test screens 100 and 101, which
// place the camera at once, so every iteration is one whole switch.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/engine.hpp"
#include "game/core/application_controller.hpp"
#include "game/register_all.hpp"

namespace {

namespace fs = std::filesystem;
using App = game::ApplicationController;

// The main scene in play on screen 100; null (with the benchmark skipped) when it does not load.
std::unique_ptr<engine::Engine> StartPlay(benchmark::State& state) {
  App::ResetStaticState();
  engine::EngineConfig config;
  config.contentRoot = fs::path(ESCAPE_SOURCE_DIR) / "tests" / "content" / "game";
  auto e = std::make_unique<engine::Engine>(std::move(config));
  App::Bind(*e);
  game::RegisterAll(e->registry());
  std::ifstream in(fs::path(ESCAPE_SOURCE_DIR) / "content" / "scenes" / "ManagerScene.json");
  const engine::Json doc = engine::Json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (!e->content().LoadSceneJson(e->world(), doc, "ManagerScene")) {
    state.SkipWithError("the main scene does not load");
    return nullptr;
  }
  e->Frames(2);  // start-up and the consent answer
  e->world().SendToTag("UIController", "StartNewGame");
  e->Frames(1);
  return e;
}

void EndPlay(std::unique_ptr<engine::Engine> e) {
  const engine::Engine* raw = e.get();
  e.reset();
  App::Unbind(raw);
  App::ResetStaticState();
}

void BM_ScreenSwitch(benchmark::State& state) {
  auto e = StartPlay(state);
  if (!e) return;
  int screen = 100;
  for (auto _ : state) {
    screen = screen == 100 ? 101 : 100;
    e->world().SendToTag("PanelWall", "OnScreenButton", screen);
    e->Frames(1);
  }
  state.SetItemsProcessed(state.iterations());
  if (App::nowScreenNo != screen || App::onMoveLock) state.SkipWithError("the switch did not complete");
  EndPlay(std::move(e));
}
BENCHMARK(BM_ScreenSwitch);

// The same frame without a switch: what the frame itself costs on the main scene.
void BM_PlayFrame(benchmark::State& state) {
  auto e = StartPlay(state);
  if (!e) return;
  for (auto _ : state) e->Frames(1);
  state.SetItemsProcessed(state.iterations());
  EndPlay(std::move(e));
}
BENCHMARK(BM_PlayFrame);

// The same frame with every canvas laid out, as a change of screen size does: what the frame cost
// when the layout ran over the whole scene each frame.
void BM_PlayFrameFullLayout(benchmark::State& state) {
  auto e = StartPlay(state);
  if (!e) return;
  engine::Device& device = e->device();
  const int width = device.screenWidth;
  for (auto _ : state) {
    device.screenWidth = device.screenWidth == width ? width + 1 : width;
    e->Frames(1);
  }
  device.screenWidth = width;
  state.SetItemsProcessed(state.iterations());
  EndPlay(std::move(e));
}
BENCHMARK(BM_PlayFrameFullLayout);

}  // namespace
