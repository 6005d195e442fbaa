// Tweens and sequences on the simulated clock (1/60 s frames): timing, start values, targets and
// owners, the later-wins rule, additive turns, punches, loops and control.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/engine.hpp"
#include "engine/scene/content_error.hpp"
#include "engine/tween/tween.hpp"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// Has no behaviour; the tests use it for its lifetime, since a tween's callbacks depend on whether
// its owner still exists.
class Owner : public Behaviour {};

// Calls `fn` in the Update of one frame.
class AtFrame : public Behaviour {
 public:
  // Set after AddComponent has returned, which is early enough because Update runs only when
  // frames are stepped.
  unsigned long long frame = 0;
  std::function<void()> fn;
  void Update(float) override {
    if (engine().frameCount() == frame && fn) fn();
  }
};

// Angle in degrees between two orientations.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
  // For unit quaternions the dot product is the cosine of half the angle, hence the doubling
  // below. The absolute value picks the short way, so results lie between 0 and 180. Rounding can
  // lift the dot product just above 1, where acos gives NaN, hence the min.
  const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.0f * std::acos(d));
}

class TweenTest : public ::testing::Test {
 protected:
  World& world() { return engine.world(); }
  Object* Make(const std::string& name) { return world().CreateObject(name); }
  Owner* OwnerOn(const std::string& name) { return Make(name)->AddComponent<Owner>(); }
  // Puts the function on an object of its own, so it runs in the Update of that frame, before the
  // tweens of the same frame are stepped. Anything it captures by reference must outlive the
  // frames being run.
  void InFrame(unsigned long long frame, std::function<void()> fn) {
    auto* a = Make("at" + std::to_string(frame))->AddComponent<AtFrame>();
    a->frame = frame;
    a->fn = std::move(fn);
  }
  // Records "what@frame".
  std::function<void()> Note(const std::string& what) {
    // The text is copied now, but the frame number is read when the callback fires.
    return [this, what] { journal.push_back(what + "@" + std::to_string(engine.frameCount())); };
  }
  static glm::vec3 Pos(Object* o) { return o->transform().localPosition(); }

  Engine engine;
  // Bound to the engine above, so the engine has to be declared first.
  TweenService& tweens = engine.tweens();
  Lines journal;
};

// Joined items start together with the appended one. All last 0.8 s, which is 48 frames, so frame
// 24 is half way. Within the last frame the completions come in the order the items were added,
// with the sequence's own after them.
TEST_F(TweenTest, JoinedTweensOfASequenceEndTogether) {
  Object* cam = Make("Camera");
  Owner* screen = OwnerOn("Screen");
  float fov = 60;
  Sequence s = tweens.NewSequence(screen);
  s.Append(tweens.Move(cam, screen, {0, 0, 10}, 0.8f).SetEase(Ease::Linear).OnComplete(Note("move")));
  s.Join(tweens.RotateTo(cam, screen, {0, 90, 0}, 0.8f).SetEase(Ease::Linear).OnComplete(Note("turn")));
  s.Join(tweens.FloatTo(cam, screen, [&] { return fov; }, [&](float v) { fov = v; }, 30, 0.8f).OnComplete(Note("fov")));
  s.OnComplete(Note("sequence"));

  engine.Frames(24);  // 0.4 s
  EXPECT_NEAR(Pos(cam).z, 5.0f, 1e-4f);
  EXPECT_NEAR(cam->transform().localEulerAngles().y, 45.0f, 1e-3f);
  EXPECT_NEAR(fov, 60.0f - 30.0f * 0.75f, 1e-3f);  // the default OutQuad
  EXPECT_TRUE(journal.empty());

  engine.Frames(24);
  EXPECT_EQ(journal, (Lines{"move@48", "turn@48", "fov@48", "sequence@48"}));
  // Compared exactly: a finished tween has to leave the requested end value itself, with no
  // rounding left over from interpolation.
  EXPECT_EQ(Pos(cam), glm::vec3(0, 0, 10));
  EXPECT_EQ(fov, 30.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, CompletionRunsOnceAfterTheEndValueIsSet) {
  Object* box = Make("Box");
  int completions = 0;
  glm::vec3 seen{};
  // The position is read inside the callback, so the test fails if completion is reported before
  // the last write.
  tweens.Move(box, nullptr, {2, 0, 0}, 0.1f).OnComplete([&] {
    ++completions;
    seen = Pos(box);
  });
  engine.Frames(3);
  EXPECT_NEAR(Pos(box).x, 1.5f, 1e-4f);  // OutQuad: half the time, three quarters of the way
  engine.Frames(3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(seen, glm::vec3(2, 0, 0));
  // Runs well past the 6 frames of the tween to show that completion does not repeat and that the
  // finished tween has left the service.
  engine.Frames(30);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

// The tween is made in frame 10, which counts as time 0, so its 6 frames end in frame 16.
TEST_F(TweenTest, ClockCountsFromTheFrameThatMadeTheTween) {
  Object* box = Make("Box");
  box->transform().SetLocalPosition({5, 0, 0});
  InFrame(10, [&] {
    tweens.MoveX(box, nullptr, 6, 0.1f).SetEase(Ease::Linear).OnComplete(Note("arrived"));
    box->transform().SetLocalPosition({0, 0, 0});  // moved later in the same frame: read at the start
  });
  engine.Frames(10);
  EXPECT_EQ(Pos(box).x, 0.0f);  // its own frame reads the start value and moves nothing
  engine.Frames(3);
  // Half way from 0 to 6. Had the start been read when the tween was made, at x = 5, this would be
  // 5.5.
  EXPECT_NEAR(Pos(box).x, 3.0f, 1e-4f);
  engine.Frames(3);
  EXPECT_EQ(journal, Lines{"arrived@16"});
}

TEST_F(TweenTest, DestroyedTargetKillsTheTweenWithoutCompletion) {
  Object* box = Make("Box");
  Object* lamp = Make("Lamp");
  Owner* owner = OwnerOn("Owner");
  int updates = 0;
  // This tween stands alone while the scale of the same box sits in a sequence, so destroying the
  // box tests both situations at once.
  Tween t = tweens.Move(box, owner, {1, 0, 0}, 0.5f).OnUpdate([&] { ++updates; }).OnComplete(Note("box"));
  // Inside a sequence, the dead target's item stops and the timeline goes on.
  Sequence s = tweens.NewSequence(owner);
  s.Append(tweens.ScaleTo(box, owner, glm::vec3(3), 0.5f).OnComplete(Note("box scale")));
  s.Join(tweens.ScaleTo(lamp, owner, glm::vec3(2), 0.5f).OnComplete(Note("lamp scale")));
  s.OnComplete(Note("sequence"));

  engine.Frames(10);
  world().Destroy(box);
  const int before = updates;
  engine.Frames(40);
  EXPECT_EQ(updates, before);
  EXPECT_FALSE(t.IsActive());
  t.Kill(true);  // a no-op on a tween that has ended
  // Neither note of the box appears. The lamp still ends at 0.5 s, which is frame 30, and the
  // sequence completes with it although one of its items died.
  EXPECT_EQ(journal, (Lines{"lamp scale@30", "sequence@30"}));
  EXPECT_EQ(lamp->transform().localScale(), glm::vec3(2));
}

// Owner and target have separate roles: losing the target stops the motion, while losing the owner
// only silences the callbacks.
TEST_F(TweenTest, DestroyedOwnerDropsCallbacksWhileTheTargetStillMoves) {
  Object* button = Make("RoomButton");
  Owner* unit = OwnerOn("Unit");
  int updates = 0;
  tweens.Move(button, unit, {0, -0.1f, 0}, 0.5f).SetEase(Ease::Linear).OnUpdate([&] { ++updates; }).OnComplete(Note("pushed"));
  // The push of a room button: in and back out, as a sequence of the same unit.
  Object* pushed = Make("PushedButton");
  Sequence push = tweens.NewSequence(unit);
  push.Append(tweens.MoveZ(pushed, unit, 0.2f, 0.3f).OnComplete(Note("in")));
  push.Append(tweens.MoveZ(pushed, unit, 0.0f, 0.2f));
  // The sequence lasts 0.3 + 0.2 s, or 30 frames. "in" would be due in frame 18 and this callback
  // in frame 30, both after the owner goes at frame 15.
  push.AppendCallback(Note("unit callback"));
  engine.Frames(15);
  EXPECT_EQ(updates, 15);
  world().Destroy(&unit->gameObject());
  // Brings the total to 36 frames, past the end of both motions at frame 30, so their final values
  // can be checked.
  engine.Frames(21);
  EXPECT_EQ(updates, 15);  // the frame that destroyed the owner already skips it
  EXPECT_TRUE(journal.empty());
  EXPECT_NEAR(Pos(button).y, -0.1f, 1e-6f);
  EXPECT_EQ(Pos(pushed).z, 0.0f);  // back where it was, though nobody hears of it
  EXPECT_FALSE(push.IsActive());
}

TEST_F(TweenTest, OverlappingTurnsAddUp) {
  Object* ball = Make("Ball");
  tweens.RotateBy(ball, nullptr, {0, -120, 0}, 0.1f);
  // The first turn covers frames 1 to 6 and the second frames 4 to 9, so they overlap. Each adds
  // its own share to the rotation; if either wrote an absolute angle, part of the other's turn
  // would be lost.
  InFrame(3, [&] { tweens.RotateBy(ball, nullptr, {0, -120, 0}, 0.1f); });
  engine.Frames(12);
  EXPECT_NEAR(ball->transform().localEulerAngles().y, 120.0f, 1e-2f);  // -240, read back in 0..360

  // 1080 degrees turns three times: the angle is interpolated, not the end orientations.
  Object* wheel = Make("Wheel");
  tweens.RotateBy(wheel, nullptr, {1080, 0, 0}, 1.0f).SetEase(Ease::Linear);
  float turned = 0;
  glm::quat last = wheel->transform().localRotation();
  for (int i = 0; i < 60; ++i) {
    engine.Frames(1);
    const glm::quat now = wheel->transform().localRotation();
    // AngleBetween cannot report more than 180 degrees, so the turn is summed frame by frame. Each
    // step is 1080 / 60 = 18 degrees. The start and end orientations are the same, and blending
    // between those two would sum to 0.
    turned += AngleBetween(last, now);
    last = now;
  }
  EXPECT_NEAR(turned, 1080.0f, 0.5f);
  EXPECT_LT(AngleBetween(last, glm::quat(1, 0, 0, 0)), 0.05f);
}

TEST_F(TweenTest, PunchGoesOutOnceAndReturnsExactlyToTheStartScale) {
  Object* button = Make("Close");
  button->transform().SetLocalScale(glm::vec3(2));
  glm::vec3 atEnd{};
  // Starts above any scale the button reaches, so the first update replaces it.
  float smallest = 10;
  // The punch is an offset on the start scale: 2 + 0.5 = 2.5 at frame 6 of 12, and back to exactly
  // 2 at the end.
  tweens.PunchScale(button, nullptr, glm::vec3(0.5f), 0.2f).OnUpdate([&] {
    smallest = std::min(smallest, button->transform().localScale().x);
  }).OnComplete([&] { atEnd = button->transform().localScale(); });
  engine.Frames(6);
  EXPECT_NEAR(button->transform().localScale().x, 2.5f, 1e-4f);  // the peak, half way
  engine.Frames(6);
  EXPECT_EQ(atEnd, glm::vec3(2));
  EXPECT_EQ(button->transform().localScale(), glm::vec3(2));
  EXPECT_GE(smallest, 2.0f);  // elasticity 0: no swing below the start
}

TEST_F(TweenTest, LaterTweenOnAPropertyWins) {
  Object* slide = Make("Slide");
  tweens.Move(slide, nullptr, {10, 10, 0}, 1.0f).SetEase(Ease::Linear).OnComplete(Note("first"));
  // Takes over x at frame 15, when the first tween has brought it to 2.5, and moves it to -1 by
  // frame 30. Only x is contested, so the first tween goes on writing y.
  InFrame(15, [&] { tweens.MoveX(slide, nullptr, -1, 0.25f).SetEase(Ease::Linear).OnComplete(Note("second")); });
  engine.Frames(30);
  EXPECT_EQ(journal, Lines{"second@30"});
  EXPECT_FLOAT_EQ(Pos(slide).x, -1.0f);
  EXPECT_NEAR(Pos(slide).y, 5.0f, 1e-4f);  // y is still the first tween's
  engine.Frames(30);
  // The first keeps its timing and completion, but x is no longer its to write.
  EXPECT_EQ(journal, (Lines{"second@30", "first@60"}));
  // Losing x is permanent: the second tween ended at frame 30, yet the first did not take x back
  // in the 30 frames after it.
  EXPECT_EQ(Pos(slide), glm::vec3(-1, 10, 0));
}

// The timeline is: move from 0 to 0.1 s, pause until 0.2, toggle at 0.2 (frame 12), x move until
// 0.3 (frame 18). Callbacks take no time, so the duration is 0.3.
TEST_F(TweenTest, SequenceTimelineWithIntervalsCallbacksAndStartValuesReadOnTheWay) {
  Object* finger = Make("Finger");
  finger->transform().SetLocalPosition({0, -70, 0});
  Owner* page = OwnerOn("Page");
  Sequence s = tweens.NewSequence(page);
  s.Append(tweens.Move(finger, page, {-16, -275, 0}, 0.1f).SetEase(Ease::Linear).OnComplete(Note("step1")));
  s.AppendInterval(0.1);
  s.AppendCallback(Note("toggle"));
  s.Append(tweens.MoveX(finger, page, 20, 0.1f).SetEase(Ease::Linear).OnComplete(Note("step2")));
  // Placed by absolute time and not after the previous item, so it fires first, in frame 3,
  // although it was added last.
  s.InsertCallback(0.05, Note("inserted"));
  s.OnComplete(Note("done"));
  EXPECT_NEAR(s.Duration(), 0.3, 1e-6);

  engine.Frames(15);
  // Half way between -16 and 20 is 2. A start value read when the tween was made would have been 0
  // and would give 10 here.
  EXPECT_NEAR(Pos(finger).x, 2.0f, 1e-3f);  // the x move started where step 1 ended
  EXPECT_FLOAT_EQ(Pos(finger).y, -275.0f);
  engine.Frames(10);
  EXPECT_EQ(journal, (Lines{"inserted@3", "step1@6", "toggle@12", "step2@18", "done@18"}));
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
  Object* box = Make("Box");
  tweens.Move(box, nullptr, {1, 0, 0}, 0.1f).SetDelay(0.5).SetEase(Ease::Linear);
  engine.Frames(15);
  EXPECT_EQ(Pos(box).x, 0.0f);
  // Frame 15 falls inside the delay of 30 frames, so this position becomes the start value. Three
  // of the six moving frames later the box is half way from -1 to 1, at 0.
  box->transform().SetLocalPosition({-1, 0, 0});
  engine.Frames(15);
  EXPECT_NEAR(Pos(box).x, -1.0f, 1e-4f);  // started from where the box was at the end of the delay
  engine.Frames(3);
  EXPECT_NEAR(Pos(box).x, 0.0f, 1e-4f);
  engine.Frames(3);
  EXPECT_EQ(Pos(box).x, 1.0f);
}

TEST_F(TweenTest, LoopsRestartFromTheStartValue) {
  Object* box = Make("Box");
  int completions = 0;
  Tween t = tweens.MoveX(box, nullptr, 1, 0.1f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++completions; });
  engine.Frames(3);
  EXPECT_NEAR(Pos(box).x, 0.5f, 1e-4f);
  engine.Frames(3);
  // Frame 6 is the boundary between two passes and shows the start of the next pass, not the end
  // value of the last one. Only after the third pass, in frame 18, does the box stay at 1.
  EXPECT_NEAR(Pos(box).x, 0.0f, 1e-4f);  // second pass, back at the start
  EXPECT_EQ(t.CompletedLoops(), 1);
  engine.Frames(12);
  // Completion belongs to the whole run of three loops, not to each pass.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Pos(box).x, 1.0f);

  // A sequence's passes rewind its items to where the sequence started.
  Object* cart = Make("Cart");
  Sequence s = tweens.NewSequence(nullptr);
  s.Append(tweens.MoveX(cart, nullptr, 1, 0.1f).SetEase(Ease::Linear));
  s.Append(tweens.MoveY(cart, nullptr, 1, 0.1f).SetEase(Ease::Linear));
  s.SetLoops(2).OnComplete(Note("cart"));
  // One pass is 0.2 s, or 12 frames, so 15 frames reach a quarter of the second pass. x is half
  // way again, and y, which had reached 1 in the first pass, is back at 0.
  engine.Frames(15);  // 0.05 s into the second pass
  EXPECT_NEAR(Pos(cart).x, 0.5f, 1e-4f);
  EXPECT_EQ(Pos(cart).y, 0.0f);
  engine.Frames(9);
  // The sequence began after frame 18 and two passes take 24 frames, giving 42.
  EXPECT_EQ(journal, Lines{"cart@42"});
  EXPECT_EQ(Pos(cart), glm::vec3(1, 1, 0));

  // Endless, until killed: then it stays where it is.
  Object* shuttle = Make("Shuttle");
  shuttle->transform().SetLocalPosition({-10, 0, 0});
  Tween endless = tweens.MoveX(shuttle, nullptr, 10, 0.5f).SetEase(Ease::Linear).SetLoops(-1);
  // 45 frames are one and a half passes of 30, so the shuttle is half way from -10 to 10 with one
  // loop completed.
  engine.Frames(45);
  EXPECT_NEAR(Pos(shuttle).x, 0.0f, 1e-3f);
  EXPECT_EQ(endless.CompletedLoops(), 1);
  endless.Kill();
  engine.Frames(10);
  EXPECT_NEAR(Pos(shuttle).x, 0.0f, 1e-3f);
  EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, PausePlayRestartAndKill) {
  Object* box = Make("Box");
  // Without auto-kill the tween outlives its end, which is what lets Restart work below. With the
  // default a finished tween is no longer active.
  Tween t = tweens.MoveX(box, nullptr, 1, 0.1f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete(Note("end"));
  engine.Frames(3);
  t.Pause();
  // The ten paused frames do not count towards the tween: 3 frames before, 10 paused and 3 after
  // put the end in frame 16.
  engine.Frames(10);
  EXPECT_NEAR(Pos(box).x, 0.5f, 1e-4f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  engine.Frames(3);
  EXPECT_EQ(journal, Lines{"end@16"});
  t.Restart();  // kept after its end by SetAutoKill(false)
  // No frame has run since Restart, so the start value is written back inside the call.
  EXPECT_EQ(Pos(box).x, 0.0f);
  engine.Frames(3);
  EXPECT_NEAR(Pos(box).x, 0.5f, 1e-4f);
  // Killing with true jumps to the end value and fires completion on the spot, still in frame 19.
  // After that the handle is dead, and a further Kill or Restart adds nothing to the journal.
  t.Kill(true);
  EXPECT_EQ(Pos(box).x, 1.0f);
  EXPECT_EQ(journal, (Lines{"end@16", "end@19"}));
  t.Kill(true);
  t.Restart();
  engine.Frames(5);
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(TweenTest, PausedSequenceRestartedFromItsOwnLastStepLoops) {
  Object* finger = Make("Finger");
  finger->transform().SetLocalPosition({0, -70, 0});
  Owner* page = OwnerOn("Page");
  int passes = 0;
  Sequence s = tweens.NewSequence(page);
  s.Append(tweens.Move(finger, page, {-16, -275, 0}, 0.1f).SetDelay(0.05));
  // Restarts the sequence from within its own last callback, so the service must cope with a
  // timeline that is rewound while it is being stepped. The handle is captured by reference and
  // has to outlive the frames run below.
  s.AppendCallback([&] {
    ++passes;
    s.Restart();
  });
  // Paused before its first frame, so the 30 frames that follow must not move the finger at all.
  s.Pause();
  engine.Frames(30);
  EXPECT_EQ(Pos(finger), glm::vec3(0, -70, 0));
  s.Restart();
  engine.Frames(9);  // 0.05 s delay + 0.1 s move
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(Pos(finger), glm::vec3(0, -70, 0));  // the restart put the start value back
  engine.Frames(9);
  EXPECT_EQ(passes, 2);
  // The restart comes before the sequence can finish, so it goes on looping without SetLoops.
  EXPECT_TRUE(s.IsActive());
}

// Each row makes one tween of 0.1 s on a fresh object, and the loop below checks it at frame 3 and
// again at frame 6. All rows are made linear there, so half the time means half the change.
TEST_F(TweenTest, KindsWriteTheirValues) {
  struct Case {
    const char* name;
    // May prepare the object first, as the rows that set a position, an angle or a parent do.
    std::function<Tween(Object*)> start;  // a 0.1 s linear tween; half way after 3 frames
    std::function<void(Object*)> checkHalf;
    std::function<void(Object*)> checkEnd;
  };
  Color tint{0, 0, 0, 0};
  float value = -1;
  float field = 4.0f;
  Object* parent = Make("Parent");
  parent->transform().SetLocalPosition({10, 0, 0});
  // The path row expects an even speed along its length. The legs measure 1 and 3, so half way is
  // 2 units along, at (1,1,0); giving each leg equal time would put it at (1,0,0). The Beyond360
  // row must pass 180 degrees, although its end orientation equals its start.
  const std::vector<Case> cases = {
      {"one coordinate keeps the others",
       [&](Object* o) {
         o->transform().SetLocalPosition({1, 2, 3});
         return tweens.MoveY(o, nullptr, 5, 0.1f);
       },
       [](Object* o) { EXPECT_NEAR(Pos(o).y, 3.5f, 1e-4f); },
       [](Object* o) { EXPECT_EQ(Pos(o), glm::vec3(1, 5, 3)); }},
      {"world move under a parent",
       [&](Object* o) {
         // Joins without keeping the world position, so local zero means world x = 10. Moving to
         // 12 in the world passes 11 half way and ends at local x = 2.
         o->SetParent(parent, false);
         return tweens.Move(o, nullptr, {12, 0, 0}, 0.1f, Space::World);
       },
       [](Object* o) { EXPECT_NEAR(o->transform().position().x, 11.0f, 1e-4f); },
       [](Object* o) { EXPECT_NEAR(Pos(o).x, 2.0f, 1e-5f); }},
      {"rotate to the shortest way",
       [&](Object* o) {
         // From 350 to 10 the short way is 20 degrees through 0, so half way is no rotation at
         // all. The long way round would be at 180 there.
         o->transform().SetLocalEulerAngles({0, 350, 0});
         return tweens.RotateTo(o, nullptr, {0, 10, 0}, 0.1f);
       },
       [](Object* o) { EXPECT_LT(AngleBetween(o->transform().localRotation(), glm::quat(1, 0, 0, 0)), 1e-2f); },
       [](Object* o) { EXPECT_NEAR(o->transform().localEulerAngles().y, 10.0f, 1e-3f); }},
      {"rotate beyond 360 turns once round",
       [&](Object* o) { return tweens.RotateTo(o, nullptr, {0, 360, 0}, 0.1f, Space::Local, RotateMode::Beyond360); },
       [](Object* o) { EXPECT_NEAR(o->transform().localEulerAngles().y, 180.0f, 1e-2f); },
       [](Object* o) { EXPECT_LT(AngleBetween(o->transform().localRotation(), glm::quat(1, 0, 0, 0)), 1e-2f); }},
      {"scale",
       [&](Object* o) { return tweens.ScaleTo(o, nullptr, glm::vec3(0.2f), 0.1f); },
       [](Object* o) { EXPECT_NEAR(o->transform().localScale().x, 0.6f, 1e-4f); },
       [](Object* o) { EXPECT_EQ(o->transform().localScale(), glm::vec3(0.2f)); }},
      {"path at an even speed",
       [&](Object* o) { return tweens.Path(o, nullptr, {{1, 0, 0}, {1, 3, 0}}, 0.1f); },
       [](Object* o) { EXPECT_LT(glm::length(Pos(o) - glm::vec3(1, 1, 0)), 1e-3f); },
       [](Object* o) { EXPECT_EQ(Pos(o), glm::vec3(1, 3, 0)); }},
      {"fade touches only the alpha",
       [&](Object* o) {
         // The getter supplies the current colour and the setter receives a whole one, so the
         // tween has to hand the red, green and blue it read back unchanged.
         return tweens.FadeTo(o, nullptr, [&] { return tint; }, [&](Color c) { tint = c; }, 1.0f, 0.1f);
       },
       [&](Object*) { EXPECT_NEAR(tint.a, 0.5f, 1e-4f); },
       [&](Object*) { EXPECT_EQ(tint, (Color{0, 0, 0, 1})); }},
      {"float field, written directly",
       [&](Object* o) { return tweens.FloatTo(o, nullptr, &field, 2.0f, 0.1f); },
       [&](Object*) { EXPECT_NEAR(field, 3.0f, 1e-4f); },
       [&](Object*) { EXPECT_EQ(field, 2.0f); }},
      {"value with a per-step callback",
       [&](Object* o) {
         // Value animates no object and is tied only to an owner, so the row has to add that
         // component itself.
         Owner* owner = o->AddComponent<Owner>();
         return tweens.Value(owner, 0.0f, 2.5f, 0.1f, [&](float v) { value = v; });
       },
       [&](Object*) { EXPECT_NEAR(value, 1.25f, 1e-4f); },
       [&](Object*) { EXPECT_EQ(value, 2.5f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* o = Make(c.name);
    Tween t = c.start(o);
    // Can still be set here because the tween does not start before the next frame is stepped.
    t.SetEase(Ease::Linear);
    engine.Frames(3);
    c.checkHalf(o);
    engine.Frames(3);
    c.checkEnd(o);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, FailingCallbackIsLoggedAndOthersGoOn) {
  Object* box = Make("Box");
  Owner* owner = OwnerOn("Owner");
  // Throws in frame 6, the same frame in which the y tween completes. The error must end up in the
  // log and must not keep the other tween from its end value or its callback.
  tweens.MoveX(box, owner, 1, 0.1f).OnComplete([] { throw ContentError("no object tagged 'Nobody'"); });
  tweens.MoveY(box, owner, 1, 0.1f).OnComplete(Note("second"));
  engine.Frames(6);
  EXPECT_TRUE(engine.log().Contains("content error in tween callback of"));
  EXPECT_EQ(journal, Lines{"second@6"});
  EXPECT_EQ(Pos(box), glm::vec3(1, 1, 0));
}

TEST_F(TweenTest, SequenceRefusesItemsThatCannotBePlaced) {
  Object* box = Make("Box");
  Tween started = tweens.MoveX(box, nullptr, 1, 0.1f);
  // One frame is enough to start the tween, and a started tween can no longer be given a place in
  // a timeline.
  engine.Frames(1);
  Sequence s = tweens.NewSequence(nullptr);
  s.Append(started);
  EXPECT_TRUE(engine.log().Contains("sequence: cannot append: the tween has already started"));
  Sequence inner = tweens.NewSequence(nullptr);
  s.Append(inner);
  // Accepting this would make the two sequences contain each other.
  inner.Append(s);  // `inner` now belongs to `s`
  EXPECT_TRUE(engine.log().Contains("sequence: cannot append: it is inside another sequence"));
  // A missing target gives back an inactive handle and a log entry, not an exception, so callers
  // can go on chaining calls on the result.
  EXPECT_FALSE(tweens.MoveX(nullptr, nullptr, 1, 0.1f).IsActive());
  EXPECT_TRUE(engine.log().Contains("tween: MoveAxis without a target"));
  // The cast gives the null pointer the type of a float field, which selects the form that writes
  // directly to a variable.
  EXPECT_FALSE(tweens.FloatTo(box, nullptr, static_cast<float*>(nullptr), 1, 0.1f).IsActive());
  EXPECT_TRUE(engine.log().Contains("tween: FloatTo without a field"));
  engine.Frames(10);
  EXPECT_EQ(Pos(box).x, 1.0f);  // the refused tween ran on its own
}

TEST_F(TweenTest, KillByTargetAndByOwner) {
  Object* a = Make("A");
  Object* b = Make("B");
  Owner* owner = OwnerOn("Owner");
  tweens.MoveX(a, owner, 1, 1.0f).OnComplete(Note("a"));
  tweens.MoveX(b, nullptr, 1, 1.0f).OnComplete(Note("b"));
  tweens.MoveY(b, owner, 1, 1.0f).OnComplete(Note("b by owner"));
  // Passing true finishes the tween on the spot: a jumps to 1 and its completion is noted in frame
  // 0. The return value is the number of tweens killed.
  EXPECT_EQ(tweens.KillTarget(a, true), 1);
  EXPECT_EQ(Pos(a).x, 1.0f);
  // Finds only the y move of b, as the other tween of this owner is already gone. Without true it
  // stops where it is, so y stays 0 and there is no note, while the ownerless x move runs on to
  // frame 60.
  EXPECT_EQ(tweens.KillOwner(owner), 1);
  engine.Frames(60);
  EXPECT_EQ(journal, (Lines{"a@0", "b@60"}));
  EXPECT_EQ(Pos(b), glm::vec3(1, 0, 0));
}

TEST(TweenHandle, IsSafeAfterTheEngineIsGone) {
  // Declared outside the block so that it outlives the engine. The handle must notice that its
  // service is gone and treat every later call as a no-op, just as an empty handle does.
  Tween kept;
  {
    Engine engine;
    kept = engine.tweens().MoveX(engine.world().CreateObject("Box"), nullptr, 1, 1.0f);
    EXPECT_TRUE(kept.IsActive());
  }
  EXPECT_FALSE(kept.IsActive());
  kept.Kill(true);
  kept.Restart();
  EXPECT_FALSE(Tween().IsActive());
}

TEST(Easing, EndsAreExactAndCurvesHaveTheirShape) {
  // Walks the enum by number from 0, so an ease added after InOutBounce would not be covered until
  // this bound is moved.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const auto e = static_cast<Ease>(i);
    SCOPED_TRACE(EaseName(e));
    // Exact comparison, because a curve that ended slightly off 1 would leave tweens short of
    // their end value.
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
    EXPECT_EQ(EaseFromName(EaseName(e)), e);
  }
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
  // OutQuad is 1 - (1 - t)^2, so t = 0.5 gives 0.75; this is the three quarters that the tests
  // using the default ease expect at half time.
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutCubic, 0.5f), 0.5f);
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);   // pulls back first
  EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);  // overshoots
  EXPECT_EQ(Evaluate(Ease::Linear, 2.0f), 1.0f);   // clamped
  // An unknown name gives an empty optional, so the caller has to decide what to use instead.
  EXPECT_FALSE(EaseFromName("Wobbly").has_value());
}

}  // namespace
}  // namespace engine
