// What a frame step costs with a thousand tweens running: moves, turns and punches on their own,
// the same number inside sequences, and float properties next to position moves (per tween).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/tween/tween.hpp"

namespace {

constexpr int kTweens = 1000;

// Of the 1000 objects, 334 get a move, 333 a turn and 333 a punch. The tweens last one second and
// loop without end; otherwise they would finish after about 60 steps and the remaining iterations
// would time idle frames.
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
  // Read after the timed loop, so the report shows how many tweens were still active at the end.
  state.counters["tweens"] = static_cast<double>(tweens.activeCount());
}
BENCHMARK(BM_FrameStepWithRunningTweens);

void BM_FrameStepWithRunningSequences(benchmark::State& state) {
  engine::Engine engine;
  engine::TweenService& tweens = engine.tweens();
  // Half as many objects, because a sequence holds two scale tweens: 500 x 2 = 1000. The loop is
  // set on the sequence, not on its parts.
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

// The same load driven in three ways: an object's position, a float reached by pointer, and a
// float reached through a getter and a setter.
enum class Kind { Move, FloatField, FloatAccessors };

// kTweens endless tweens, one per object; the time is per tween step.
void TweenStep(benchmark::State& state, Kind kind) {
  engine::Engine engine;
  engine::TweenService& tweens = engine.tweens();
  // Sized once and not resized afterwards, because the tweens keep pointers to its elements and a
  // reallocation would leave them dangling.
  std::vector<float> values(kTweens, 0.0f);
  for (int i = 0; i < kTweens; ++i) {
    engine::Object* o = engine.world().CreateObject("Object" + std::to_string(i));
    float* v = &values[static_cast<std::size_t>(i)];
    switch (kind) {
      case Kind::Move: tweens.Move(o, nullptr, {1, 2, 3}, 1.0f).SetLoops(-1); break;
      case Kind::FloatField: tweens.FloatTo(o, nullptr, v, 1.0f, 1.0f).SetLoops(-1); break;
      case Kind::FloatAccessors:
        // The lambdas capture the pointer by value, since `v` itself ends with the loop pass while
        // the tween goes on.
        tweens.FloatTo(o, nullptr, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f, v).SetLoops(-1);
        break;
    }
  }
  // One frame runs untimed, which keeps the work of the first step out of the measurement.
  engine.Frames(1);
  for (auto _ : state) engine.Step(1.0 / 60.0);
  // Makes the items rate count single tweens, while the reported time still covers a whole step of
  // 1000. Ratios between the kinds hold because they all run the same number.
  state.SetItemsProcessed(state.iterations() * kTweens);
}

void BM_TweenStepMove(benchmark::State& state) { TweenStep(state, Kind::Move); }
BENCHMARK(BM_TweenStepMove);

void BM_TweenStepFloatField(benchmark::State& state) { TweenStep(state, Kind::FloatField); }
BENCHMARK(BM_TweenStepFloatField);

void BM_TweenStepFloatAccessors(benchmark::State& state) { TweenStep(state, Kind::FloatAccessors); }
BENCHMARK(BM_TweenStepFloatAccessors);

}  // namespace
