// The scene's own costs, each beside what it is measured against: a message sent by name next to
// a virtual call and a std::function doing the same work; a frame over a thousand updating
// objects next to the same thousand hidden; destroying many separate roots in one frame next to
// one subtree of as many objects.
#include <benchmark/benchmark.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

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

// ---- Dispatch ---------------------------------------------------------------------------------

void BM_SendByName(benchmark::State& state) {
  engine::Engine engine;
  engine.registry().Add<Counter>("Counter");
  engine::Object* target = engine.world().CreateObject("Target");
  Counter* counter = target->AddComponent<Counter>();
  const std::any one(1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine.world().Send(target, "Add", one));
  }
  if (counter->total != static_cast<long long>(state.iterations())) state.SkipWithError("message not delivered");
}
BENCHMARK(BM_SendByName);

void BM_VirtualCall(benchmark::State& state) {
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
BENCHMARK(BM_VirtualCall);

void BM_StdFunctionCall(benchmark::State& state) {
  engine::Engine engine;
  Counter* counter = engine.world().CreateObject("Target")->AddComponent<Counter>();
  std::function<void(int)> add = [counter](int n) { counter->Add(n); };
  benchmark::DoNotOptimize(add);
  for (auto _ : state) {
    add(1);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(counter->total);
}
BENCHMARK(BM_StdFunctionCall);

// ---- Frames -----------------------------------------------------------------------------------

constexpr int kObjects = 1000;

// A frame over kObjects objects with an updating component each, shown or hidden.
void FrameWith(benchmark::State& state, bool hidden) {
  engine::Engine engine;
  std::vector<engine::Object*> objects;
  for (int i = 0; i < kObjects; ++i) {
    engine::Object* o = engine.world().CreateObject("Spinner" + std::to_string(i));
    o->AddComponent<Spinner>();
    objects.push_back(o);
  }
  engine.Frames(1);  // past Start
  if (hidden) {
    for (engine::Object* o : objects) o->SetActive(false);
    engine.Frames(1);
  }
  for (auto _ : state) engine.Step(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_FrameUpdating(benchmark::State& state) { FrameWith(state, false); }
BENCHMARK(BM_FrameUpdating);

void BM_FrameHidden(benchmark::State& state) { FrameWith(state, true); }
BENCHMARK(BM_FrameHidden);

// ---- Destruction ------------------------------------------------------------------------------

// Destroys state.range(0) objects, each with a component, in one frame: as separate roots or as
// the children of one root.
void DestroyInOneFrame(benchmark::State& state, bool separateRoots) {
  engine::Engine engine;
  const auto n = static_cast<int>(state.range(0));
  std::vector<engine::Object*> made;
  for (auto _ : state) {
    state.PauseTiming();
    made.clear();
    engine::Object* parent = separateRoots ? nullptr : engine.world().CreateObject("Root");
    for (int i = 0; i < n; ++i) {
      engine::Object* o = engine.world().CreateObject("Object", parent);
      o->AddComponent<Spinner>();
      made.push_back(o);
    }
    engine.Frames(1);
    state.ResumeTiming();
    if (separateRoots) {
      for (engine::Object* o : made) engine.world().Destroy(o);
    } else {
      engine.world().Destroy(parent);
    }
    engine.world().FlushDestroyed();
  }
  if (engine.world().behaviourCount() != 0) state.SkipWithError("objects left behind");
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_DestroySeparateRoots(benchmark::State& state) { DestroyInOneFrame(state, true); }
BENCHMARK(BM_DestroySeparateRoots)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DestroyOneSubtree(benchmark::State& state) { DestroyInOneFrame(state, false); }
BENCHMARK(BM_DestroyOneSubtree)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
