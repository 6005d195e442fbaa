// The frame step and delayed steps: After, coroutines, deadlines, ownership.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/scene/content_error.hpp"

namespace engine {
namespace {

using Lines = std::vector<std::string>;
// Both pointers are set by the TimeTest constructor so that free functions and coroutines can
// write notes without being handed the fixture. g_journal doubles as the on/off switch: once it is
// null, Note does nothing and g_engine is not read.
std::vector<std::string>* g_journal = nullptr;
const Engine* g_engine = nullptr;

// "what@frame"
void Note(const std::string& what) {
  if (g_journal) g_journal->push_back(what + "@" + std::to_string(g_engine->frameCount()));
}

// Forwards the engine's callbacks to std::function members, so each test writes its behaviour as
// lambdas. Each member is tested first because calling an empty std::function throws.
class Script : public Behaviour {
 public:
  std::function<void(Script&)> onStart, onUpdate, onDestroy;
  void Start() override {
    if (onStart) onStart(*this);
  }
  void Update(float) override {
    if (onUpdate) onUpdate(*this);
  }
  void OnDestroy() override {
    if (onDestroy) onDestroy(*this);
  }
};

class TimeTest : public ::testing::Test {
 protected:
  TimeTest() {
    g_journal = &journal;
    g_engine = &engine;
  }
  // Runs before the members are destroyed, so a note made while the engine shuts down is dropped
  // and not recorded as part of the test.
  ~TimeTest() override { g_journal = nullptr; }

  World& world() { return engine.world(); }
  Script* ScriptOn(const std::string& name) { return world().CreateObject(name)->AddComponent<Script>(); }
  // Runs `fn` once, in the Update of the given frame.
  static std::function<void(Script&)> InFrame(unsigned long long frame, std::function<void(Script&)> fn) {
    // Both values are captured by copy because the returned function outlives this call. It is
    // called in each Update and acts only when the frame number matches.
    return [frame, fn](Script& s) {
      if (s.engine().frameCount() == frame) fn(s);
    };
  }

  // Declared before the engine, so it is destroyed after it.
  std::vector<std::string> journal;
  Engine engine;
};

// Pins down the order within one frame: Start, Update, delayed steps, then Tweens, Animation and
// Capture, and finally the destruction of doomed objects. Two systems in the same phase run in the
// order they were added, hence Tweens before Tweens2.
TEST_F(TimeTest, FrameStepRunsItsPhasesInOrder) {
  using Phase = Engine::Phase;
  std::vector<float> dts;
  // Added out of phase order on purpose.
  engine.AddSystem(Phase::Capture, [](float) { Note("Capture"); });
  engine.AddSystem(Phase::Tweens, [&](float dt) {
    Note("Tweens");
    dts.push_back(dt);
  });
  engine.AddSystem(Phase::Animation, [](float) { Note("Animation"); });
  engine.AddSystem(Phase::Tweens, [](float) { Note("Tweens2"); });

  Script* s = ScriptOn("S");
  s->onStart = [](Script&) { Note("Start"); };
  s->onUpdate = [](Script&) { Note("Update"); };
  s->After(0, [] { Note("Step"); });
  Script* doomed = ScriptOn("Doomed");
  doomed->onDestroy = [](Script&) { Note("Destroy"); };
  // Requested before the frame begins, yet OnDestroy is expected last in frame 1, so destruction
  // waits for the end of the frame.
  world().Destroy(&doomed->gameObject());

  engine.Frames(1);
  EXPECT_EQ(journal, (Lines{"Start@1", "Update@1", "Step@1", "Tweens@1", "Tweens2@1", "Animation@1", "Capture@1",
                            "Destroy@1"}));
  EXPECT_EQ(dts, std::vector<float>{1.0f / 60.0f});
  EXPECT_DOUBLE_EQ(engine.time(), 1.0 / 60.0);
  EXPECT_FLOAT_EQ(engine.deltaTime(), 1.0f / 60.0f);

  // Half a second at 1/60 s is 30 frames, and 1 + 30 = 31. Advancing by zero time or zero frames
  // must not step at all.
  engine.Advance(0.5);
  EXPECT_EQ(engine.frameCount(), 31u);
  engine.Advance(0);
  engine.Frames(0);
  EXPECT_EQ(engine.frameCount(), 31u);
}

Co ZeroWaits() {
  Note("co-begin");
  co_await NextFrame();
  Note("co-next");
  co_await Wait(0);
  Note("co-zero");
}

TEST_F(TimeTest, ZeroWaitLandsOnTheNextFrameNeverTheSameOne) {
  Script* s = ScriptOn("S");
  s->After(0, [] { Note("setup-after"); });
  // Frame 1 runs co-begin at once, since a coroutine starts inside the call, while the After made
  // here waits for frame 2. In frame 2 step-after is created before the coroutine asks for its
  // second wait, yet co-zero comes first in frame 3: a coroutine keeps the place it got when it
  // was started.
  s->onUpdate = InFrame(1, [](Script& self) {
    self.After(0, [&self] {
      Note("update-after");
      self.After(0, [] { Note("step-after"); });
    });
    self.StartCoroutine(ZeroWaits());
  });
  engine.Frames(5);
  EXPECT_EQ(journal, (Lines{"co-begin@1", "setup-after@1", "update-after@2", "co-next@2", "co-zero@3", "step-after@3"}));
  EXPECT_EQ(engine.scheduler().pending(), 0u);
}

Co TwoWaits(double seconds) {
  co_await Wait(seconds);
  Note("wait-1");
  co_await Wait(seconds);
  Note("wait-2");
}

TEST_F(TimeTest, StepIsDueOnTheFirstFrameWhoseTimeReachesTheDeadline) {
  struct Case {
    double delay;
    unsigned long long frame;  // counted from the frame after creation, the first being 1
  };
  // A delay is rounded up to whole frames: 0.02 s is 1.2 frames and lands on 2, 0.51 s is 30.6 and
  // lands on 31. Whole multiples such as 0.5 s must land exactly on 30, so rounding in the summed
  // time may not push them a frame later. Zero and negative delays take the first frame.
  const Case cases[] = {{0, 1}, {-1, 1}, {0.001, 1}, {1.0 / 60.0, 1}, {0.02, 2}, {0.5, 30}, {0.51, 31}, {1.0, 60}};
  Script* s = ScriptOn("S");
  std::vector<unsigned long long> ran(std::size(cases), 0);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    s->After(cases[i].delay, [&ran, i, this] { ran[i] = engine.frameCount(); });
  }
  s->StartCoroutine(TwoWaits(0.5));
  // Made when the time is already 1/60 s, so its deadline falls at frame 31, one later than the
  // same delay set up before the run.
  s->onUpdate = InFrame(1, [](Script& self) { self.After(0.5, [] { Note("made-in-frame-1"); }); });
  engine.Frames(70);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(ran[i], cases[i].frame) << "delay " << cases[i].delay;
  }
  EXPECT_EQ(journal, (Lines{"wait-1@30", "made-in-frame-1@31", "wait-2@60"}));
}

// The text is taken by value so that the coroutine frame owns a copy; a reference could dangle
// once the coroutine is suspended.
Co WaitThenNote(double seconds, std::string what) {
  co_await Wait(seconds);
  Note(what);
}

// In frames the delays are 6, 5.4, 5.1 and 5.7, so all four become due in frame 6. Sorting by
// deadline would give third, second, fourth, first; the expected order is that of creation.
TEST_F(TimeTest, DueStepsRunInCreationOrder) {
  Script* s = ScriptOn("S");
  s->After(0.1, [] { Note("first"); });
  s->After(0.09, [] { Note("second"); });  // earlier deadline, same frame
  s->StartCoroutine(WaitThenNote(0.085, "third"));
  s->After(0.095, [] { Note("fourth"); });
  engine.Frames(8);
  EXPECT_EQ(journal, (Lines{"first@6", "second@6", "third@6", "fourth@6"}));
}

// Has no end of its own: it runs until it is stopped or its owner goes. With a wait of 0 it ticks
// once per frame.
Co Ticking(double every) {
  for (;;) {
    Note("tick");
    co_await Wait(every);
  }
}

TEST_F(TimeTest, StepsEndSilentlyWithTheirOwnerAndGoOnWhileItIsHidden) {
  Script* owner = ScriptOn("Owner");
  owner->gameObject().SetActive(false);  // hidden: never starts, its steps still run
  owner->After(0.25, [] { Note("quarter"); });
  owner->After(0.5, [] { Note("half"); });  // due in the frame its owner goes
  owner->StartCoroutine(Ticking(0.1));
  Ref ownerObject = &owner->gameObject();
  // The kill happens in the Update of frame 30, ahead of the delayed steps. Both "half" (0.5 s)
  // and the sixth tick are due in that frame and must be dropped, so the last note is tick@24.
  ScriptOn("Killer")->onUpdate = InFrame(30, [ownerObject](Script& self) { self.world().Destroy(ownerObject.get()); });

  // Destroyed before anything was due: nothing runs at all.
  Script* early = ScriptOn("Early");
  early->After(0, [] { Note("never"); });
  // The coroutine starts at once but reaches its wait before its note, so it too leaves no trace.
  early->StartCoroutine(WaitThenNote(0, "never"));
  world().Destroy(&early->gameObject());

  engine.Frames(40);
  EXPECT_EQ(journal,
            (Lines{"tick@0", "tick@6", "tick@12", "quarter@15", "tick@18", "tick@24"}));
  EXPECT_FALSE(ownerObject);
  EXPECT_EQ(engine.scheduler().pending(), 0u);
  EXPECT_EQ(engine.log().ErrorCount(), 0u);
}

// The co_return is what makes this a coroutine. It finishes without suspending, so whoever awaits
// it carries on in the same frame.
Co Quick() {
  Note("quick");
  co_return;
}

Co Inner() {
  Note("inner-begin");
  co_await NextFrame();
  Note("inner-next");
  co_await Wait(0.1);
  Note("inner-end");
}

Co Outer() {
  Note("outer-begin");
  co_await Quick();
  co_await Inner();
  Note("outer-after");
  co_await NextFrame();
  Note("outer-end");
}

// Inner waits from frame 1 for 0.1 s, which is 6 frames, and ends in frame 7; Outer resumes in
// that same frame. The one id stands for the whole chain and stays pending until Outer itself ends
// in frame 8.
TEST_F(TimeTest, CoroutineAwaitsANestedCoroutine) {
  Script* s = ScriptOn("S");
  const StepId id = s->StartCoroutine(Outer());
  // A started coroutine runs at once up to its first wait.
  EXPECT_EQ(journal, (Lines{"outer-begin@0", "quick@0", "inner-begin@0"}));
  EXPECT_TRUE(engine.scheduler().IsPending(id));
  engine.Frames(10);
  EXPECT_EQ(journal, (Lines{"outer-begin@0", "quick@0", "inner-begin@0", "inner-next@1", "inner-end@7",
                            "outer-after@7", "outer-end@8"}));
  EXPECT_FALSE(engine.scheduler().IsPending(id));
}

Co ThrowsAtOnce() {
  Note("at-once");
  throw std::runtime_error("boom at once");
  // Not reached, but without it this would be an ordinary function that throws out of the call
  // itself, before StartCoroutine could receive a coroutine.
  co_return;
}
Co ThrowsLater() {
  co_await NextFrame();
  throw std::runtime_error("boom later");
}
Co AwaitsAThrower() {
  // The exception comes out of this co_await and ends the awaiting coroutine as well, so the note
  // below is skipped.
  co_await ThrowsLater();
  Note("never");
}
Co RaisesContentError() {
  co_await Wait(0.05);
  throw ContentError("bad content");
}

TEST_F(TimeTest, ExceptionInsideACoroutineIsLoggedAndEndsIt) {
  Script* s = ScriptOn("S");
  int ticks = 0;
  s->onUpdate = [&ticks](Script&) { ++ticks; };
  s->StartCoroutine(ThrowsAtOnce());
  EXPECT_EQ(engine.log().Count("boom at once"), 1u);
  s->StartCoroutine(ThrowsLater());
  s->StartCoroutine(AwaitsAThrower());
  s->StartCoroutine(RaisesContentError());
  engine.Frames(10);
  EXPECT_EQ(journal, Lines{"at-once@0"});
  // Once from the coroutine started directly and once through the one awaiting it. With one each
  // of the other two messages that makes 4 errors, so a nested failure is logged once and not at
  // each level.
  EXPECT_EQ(engine.log().Count("boom later"), 2u);
  EXPECT_EQ(engine.log().Count("bad content"), 1u);
  EXPECT_EQ(engine.log().ErrorCount(), 4u);
  EXPECT_EQ(engine.scheduler().pending(), 0u);
  EXPECT_EQ(ticks, 10);
}

// Takes the id by pointer because the body runs up to its first wait before StartCoroutine has
// returned the id. It is read only after that wait, and the variable must live as long as the
// coroutine. Stopping itself takes effect at the next wait: self-b is still noted, self-c is not.
Co StopsItself(Script* self, const StepId* id) {
  Note("self-a");
  co_await NextFrame();
  self->StopStep(*id);
  Note("self-b");
  co_await NextFrame();
  Note("self-c");
}

TEST_F(TimeTest, StopStepEndsOneStep) {
  Script* s = ScriptOn("S");
  const StepId stopped = s->After(0.2, [] { Note("stopped"); });
  const StepId kept = s->After(0.2, [] { Note("kept"); });
  const StepId ticking = s->StartCoroutine(Ticking(0));
  StepId self = 0;
  self = s->StartCoroutine(StopsItself(s, &self));
  s->StopStep(stopped);
  s->StopStep(stopped);
  s->StopStep(9999);  // unknown: harmless
  // Runs in Update, before the steps of frame 3, so the last tick is the one of frame 2.
  s->onUpdate = InFrame(3, [ticking](Script& me) { me.StopStep(ticking); });
  EXPECT_FALSE(engine.scheduler().IsPending(stopped));
  EXPECT_TRUE(engine.scheduler().IsPending(kept));

  engine.Frames(20);
  EXPECT_EQ(journal, (Lines{"tick@0", "self-a@0", "tick@1", "self-b@1", "tick@2", "kept@12"}));
  EXPECT_EQ(engine.scheduler().pending(), 0u);
}

}  // namespace
}  // namespace engine
