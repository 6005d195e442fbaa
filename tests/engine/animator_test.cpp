// Animator controllers from content on the simulated clock (1/60 s frames): events at their
// times, triggers held until a transition takes them, transitions at the end of a state, Play,
// and content faults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/render/animator.hpp"
#include "engine/scene/content_error.hpp"
#include "engine/scene/registry.hpp"

namespace engine {
namespace {

using Lines = std::vector<std::string>;
Lines* g_journal = nullptr;

// The character's own component: answers the animation events by name.
class TurtleProbe : public Behaviour {
 public:
  static void Describe(TypeInfo<TurtleProbe>& t) {
    t.Message("OnBlink", &TurtleProbe::OnBlink);
    t.Message("OnRise", &TurtleProbe::OnRise);
    t.Message("AnimationEventEndOrei", &TurtleProbe::AnimationEventEndOrei);
  }
  void OnBlink() { Note("OnBlink"); }
  void OnRise() { Note("OnRise"); }
  void AnimationEventEndOrei() {
    Note("AnimationEventEndOrei");
    throw ContentError("no object tagged 'UIController'");  // ends only this handler
  }
  void Note(const std::string& what) {
    if (g_journal) g_journal->push_back(what + "@" + std::to_string(engine().frameCount()));
  }
};

EngineConfig Config() {
  EngineConfig c;
  c.contentRoot = ESCAPE_SOURCE_DIR "/tests/content/render";
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    g_journal = &journal;
    engine.registry().Add<TurtleProbe>("TurtleProbe");
  }
  ~AnimatorTest() override { g_journal = nullptr; }

  Animator* MakeTurtle(const char* components = R"([{"type": "Animator", "m_Controller": "Anim/Turtle"},
                                                   {"type": "TurtleProbe"}])") {
    const std::string json = std::string(R"({"name": "Turtle", "components": )") + components + "}";
    Object* o = engine.content().InstantiateJson(engine.world(), Json::parse(json), "turtle.json");
    return o ? o->GetComponent<Animator>() : nullptr;
  }

  Lines journal;
  Engine engine{Config()};
};

TEST_F(AnimatorTest, EventFiresOnceAtItsTimeAndAgainOnEachLoop) {
  Animator* a = MakeTurtle();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->currentState(), "idleUra");
  engine.Frames(29);
  EXPECT_TRUE(journal.empty());
  engine.Frames(71);
  EXPECT_EQ(journal, (Lines{"OnBlink@30", "OnBlink@90"}));
}

TEST_F(AnimatorTest, TriggerStaysSetUntilOneTransitionTakesIt) {
  Animator* a = MakeTurtle();
  ASSERT_NE(a, nullptr);
  engine.Frames(5);
  a->SetTrigger("swim");  // nothing leaves idleUra on "swim": it waits
  engine.Frames(5);
  EXPECT_EQ(a->currentState(), "idleUra");
  EXPECT_TRUE(a->IsTriggerSet("swim"));

  a->SetTrigger("okiagaru");
  engine.Frames(1);
  EXPECT_EQ(a->currentState(), "okiagaru");
  EXPECT_EQ(journal, Lines{"OnRise@11"});  // an event at 0 fires on entry
  engine.Frames(30);
  // The end event, then the end-of-state transition in the same frame; the failing handler is
  // logged and the animator goes on.
  EXPECT_EQ(journal, (Lines{"OnRise@11", "AnimationEventEndOrei@41"}));
  EXPECT_TRUE(engine.log().Contains("content error in animation event 'AnimationEventEndOrei' on 'Turtle'"));
  EXPECT_EQ(a->currentState(), "idle");
  engine.Frames(1);
  EXPECT_EQ(a->currentState(), "swim");  // the waiting trigger, taken once...
  engine.Frames(30);
  EXPECT_EQ(a->currentState(), "swim");  // ...so swim -> swimFast does not follow
  EXPECT_FALSE(a->IsTriggerSet("swim"));
  EXPECT_EQ(a->triggerLog(), (Lines{"swim", "okiagaru"}));
}

TEST_F(AnimatorTest, PlayEntersAStateFromItsStart) {
  Animator* a = MakeTurtle();
  ASSERT_NE(a, nullptr);
  a->Play("okiagaru");
  engine.Frames(20);
  a->Play("okiagaru");  // from the start again: its events come again
  engine.Frames(31);
  EXPECT_EQ(journal, (Lines{"OnRise@1", "OnRise@21", "AnimationEventEndOrei@50"}));
  journal.clear();
  a->Play("idleUra", 0, 0.6f);  // past the blink at 0.5 for this pass
  EXPECT_NEAR(a->stateTime(), 0.6, 1e-6);
  engine.Frames(60);
  EXPECT_EQ(journal, Lines{"OnBlink@105"});  // 0.9 s later: the next pass's blink

  a->Play("flying");
  a->SetTrigger("fly");
  a->Play("idle", 1);
  EXPECT_TRUE(engine.log().Contains("Animator on 'Turtle': no state 'flying' in controller Anim/Turtle"));
  EXPECT_TRUE(engine.log().Contains("Animator on 'Turtle': no trigger 'fly' in controller Anim/Turtle"));
  EXPECT_TRUE(engine.log().Contains("only layer 0 exists"));
  EXPECT_EQ(a->currentState(), "idleUra");
}

TEST_F(AnimatorTest, EventWithoutReceiverIsLoggedAndHiddenAnimatorsWait) {
  Animator* a = MakeTurtle(R"([{"type": "Animator", "m_Controller": "Anim/Turtle"}])");
  ASSERT_NE(a, nullptr);
  a->gameObject().SetActive(false);
  engine.Frames(60);
  EXPECT_FALSE(engine.log().Contains("OnBlink"));
  a->gameObject().SetActive(true);
  engine.Frames(30);
  EXPECT_TRUE(engine.log().Contains("message 'OnBlink' has no receiver on 'Turtle'"));
}

TEST_F(AnimatorTest, BadControllersNameFileAndPath) {
  Animator* a = MakeTurtle(R"([{"type": "Animator", "m_Controller": "Anim/Broken"}])");
  ASSERT_NE(a, nullptr);
  const std::string file = ESCAPE_SOURCE_DIR "/tests/content/render/Anim/Broken.json";
  EXPECT_TRUE(engine.log().Contains(file + ": /states/1/events/0/time: the event's time lies outside the state"));
  EXPECT_TRUE(engine.log().Contains(file + ": /transitions/0/to: no state 'flying'"));
  EXPECT_EQ(a->currentState(), "");
  a->Play("idle");
  EXPECT_TRUE(engine.log().Contains("Animator on 'Turtle': Play without a controller ('Anim/Broken')"));
  MakeTurtle(R"([{"type": "Animator", "m_Controller": "Anim/Broken"}])");
  EXPECT_EQ(engine.log().Count("no state 'flying'"), 1u);  // read once

  // Written inline, the faults are the template's.
  EXPECT_EQ(MakeTurtle(R"([{"type": "Animator", "m_Controller": {"states": [{"name": "idle", "length": -1}],
                                                                 "transitions": [{"to": "idle"}]}}])"),
            nullptr);
  EXPECT_TRUE(engine.log().Contains("turtle.json: /components/0/m_Controller/states/0/length:"));
  EXPECT_TRUE(engine.log().Contains("turtle.json: /components/0/m_Controller/transitions/0: a transition needs"));
  EXPECT_TRUE(engine.log().Contains("turtle.json: /components/0/m_Controller/transitions/0/from: a transition needs"));
}

TEST_F(AnimatorTest, InlineControllerPlays) {
  Animator* a = MakeTurtle(R"([{"type": "Animator", "m_Controller": {"default": "b",
      "states": [{"name": "a", "length": 0.1}, {"name": "b", "length": 0.1, "events": [{"time": 0.1, "function": "OnRise"}]}],
      "transitions": [{"from": "b", "to": "a", "atEnd": true}]}}, {"type": "TurtleProbe"}])");
  ASSERT_NE(a, nullptr);
  engine.Frames(6);
  EXPECT_EQ(journal, Lines{"OnRise@6"});
  EXPECT_EQ(a->currentState(), "a");
}

}  // namespace
}  // namespace engine
