// Cost of a frame step over a few hundred updating objects, and of a message sent by name next
// to a direct call doing the same work.
#include <benchmark/benchmark.h>

#include <any>
#include <string>

#include "engine/engine.hpp"

namespace {

class Spinner : public engine::Behaviour {
 public:
  void Update(float dt) override { angle_ += dt * 90.0f; }

 private:
  float angle_ = 0;
};

class Adder {
 public:
  virtual ~Adder() = default;
  virtual void Add(int n) = 0;
};

class Counter : public engine::Behaviour, public Adder {
 public:
  static void Describe(engine::TypeInfo<Counter>& t) { t.Message("Add", &Counter::Add); }
  void Add(int n) override { total += n; }
  long long total = 0;
};

void BM_FrameStep(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < state.range(0); ++i) {
    engine.world().CreateObject("Spinner" + std::to_string(i))->AddComponent<Spinner>();
  }
  engine.Frames(1);  // past Start
  for (auto _ : state) engine.Step(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameStep)->Arg(300);

void BM_SendByName(benchmark::State& state) {
  engine::Engine engine;
  engine.registry().Add<Counter>("Counter");
  engine::Object* target = engine.world().CreateObject("Target");
  Counter* counter = target->AddComponent<Counter>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine.world().Send(target, "Add", std::any(1)));
  }
  if (counter->total != static_cast<long long>(state.iterations())) state.SkipWithError("message not delivered");
}
BENCHMARK(BM_SendByName);

void BM_DirectCall(benchmark::State& state) {
  engine::Engine engine;
  Counter* counter = engine.world().CreateObject("Target")->AddComponent<Counter>();
  Adder* adder = counter;
  benchmark::DoNotOptimize(adder);
  for (auto _ : state) {
    adder->Add(1);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(counter->total);
}
BENCHMARK(BM_DirectCall);

}  // namespace
