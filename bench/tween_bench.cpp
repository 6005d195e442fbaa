// What a frame step costs with a thousand tweens running: moves, turns and punches on their own,
// and the same number inside sequences.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine.hpp"
#include "engine/tween/tween.hpp"

namespace {

constexpr int kTweens = 1000;

void BM_FrameStepWithRunningTweens(benchmark::State& state) {
  engine::Engine engine;
  engine::TweenService& tweens = engine.tweens();
  for (int i = 0; i < kTweens; ++i) {
    engine::Object* o = engine.world().CreateObject("Object" + std::to_string(i));
    switch (i % 3) {
      case 0: tweens.Move(o, nullptr, {1, 2, 3}, 1.0f).SetLoops(-1); break;
      case 1: tweens.RotateBy(o, nullptr, {0, 360, 0}, 1.0f).SetLoops(-1); break;
      default: tweens.PunchScale(o, nullptr, glm::vec3(0.5f), 1.0f).SetLoops(-1); break;
    }
  }
  for (auto _ : state) engine.Step(1.0 / 60.0);
  state.counters["tweens"] = static_cast<double>(tweens.activeCount());
}
BENCHMARK(BM_FrameStepWithRunningTweens);

void BM_FrameStepWithRunningSequences(benchmark::State& state) {
  engine::Engine engine;
  engine::TweenService& tweens = engine.tweens();
  for (int i = 0; i < kTweens / 2; ++i) {
    engine::Object* o = engine.world().CreateObject("Object" + std::to_string(i));
    engine::Sequence s = tweens.NewSequence(nullptr);
    s.Append(tweens.ScaleTo(o, nullptr, glm::vec3(1.2f), 0.5f));
    s.Append(tweens.ScaleTo(o, nullptr, glm::vec3(1.0f), 0.5f));
    s.SetLoops(-1);
  }
  for (auto _ : state) engine.Step(1.0 / 60.0);
}
BENCHMARK(BM_FrameStepWithRunningSequences);

}  // namespace
