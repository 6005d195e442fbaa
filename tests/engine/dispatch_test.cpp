// Messages by name: outcomes, argument fitting, receivers and the helpers over one dispatch.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/scene/content_error.hpp"

namespace engine {
namespace {

using Lines = std::vector<std::string>;
// Points at the running test's journal, so components can write to it without knowing the fixture.
// While it is null, Note drops its line.
std::vector<std::string>* g_journal = nullptr;

void Note(const std::string& line) {
  if (g_journal) g_journal->push_back(line);
}

struct Info {
  int n = 0;
};

// Has a handler for each kind of parameter under test: none, int, float, text, bool and a struct.
// Each one writes its name and the value it received, so the journal shows both that a message
// arrived and how its argument was converted.
class Listener : public Behaviour {
 public:
  // Ties each message name to a method. A name left out here, such as "Nope" in the tests, finds
  // no receiver on this component.
  static void Describe(TypeInfo<Listener>& t) {
    t.Message("Ping", &Listener::Ping);
    t.Message("Count", &Listener::Count);
    t.Message("Speed", &Listener::Speed);
    t.Message("Say", &Listener::Say);
    t.Message("Flag", &Listener::Flag);
    t.Message("Take", &Listener::Take);
    t.Message("Relay", &Listener::Relay);
  }
  void Ping() { Note("Ping:" + label()); }
  void Count(int n) { Note("Count:" + std::to_string(n)); }
  void Speed(float v) { Note("Speed:" + std::to_string(v)); }
  void Say(const std::string& s) { Note("Say:" + s); }
  void Flag(bool b) { Note(std::string("Flag:") + (b ? "true" : "false")); }
  void Take(const Info& info) { Note("Take:" + std::to_string(info.n)); }
  // Passes a message on to a tag nobody carries: the fault aborts the sender's handler too.
  void Relay() {
    SendToTag("Missing", "Ping");
    Note("Relay:after");
  }

  // Falls back to the object's name. Setting m_Label tells apart two Listeners on one object,
  // which would otherwise write the same line.
  std::string label() const { return m_Label.empty() ? gameObject().name() : m_Label; }
  std::string m_Label;
};

class Echo : public Behaviour {
 public:
  static void Describe(TypeInfo<Echo>& t) { t.Message("Ping", &Echo::Ping); }
  void Ping() { Note("Echo:" + gameObject().name()); }
};

// Runs whatever the test puts in it.
class Script : public Behaviour {
 public:
  // Either may stay empty, and the matching callback then does nothing.
  std::function<void(Script&)> onStart, onUpdate;
  void Start() override {
    if (onStart) onStart(*this);
  }
  void Update(float) override {
    if (onUpdate) onUpdate(*this);
  }
};

// The destructor body clears g_journal before the members are destroyed, so a handler that ran
// while the engine is torn down would write nothing. The journal is declared before the engine and
// therefore also outlives it.
class DispatchTest : public ::testing::Test {
 protected:
  DispatchTest() { g_journal = &journal; }
  ~DispatchTest() override { g_journal = nullptr; }

  World& world() { return engine.world(); }
  Object* WithReceiver(const std::string& name, Object* parent = nullptr) {
    Object* o = world().CreateObject(name, parent);
    o->AddComponent<Listener>();
    return o;
  }
  Script* ScriptOn(const std::string& name) { return world().CreateObject(name)->AddComponent<Script>(); }

  std::vector<std::string> journal;
  Engine engine;
};

// A send that finds no handler returns NoReceiver either way; the Receiver argument decides just
// whether an error is logged. Such a send does not abort the sender, which is why "after" is still
// written.
TEST_F(DispatchTest, OptionalAndRequiredReceiversLackingTheOperation) {
  Object* target = world().CreateObject("Target");
  target->AddComponent<Echo>();
  std::vector<SendResult> results;
  ScriptOn("Sender")->onStart = [&](Script& s) {
    results.push_back(s.Send(target, "Nope", {}, Receiver::Optional));
    // Taken after the optional send, so the next check measures the required one alone. The total
    // of 2 at the end then proves that the optional send logged nothing.
    const auto silent = engine.log().ErrorCount();
    results.push_back(s.Send(target, "Nope"));
    EXPECT_EQ(engine.log().ErrorCount(), silent + 1);
    results.push_back(s.Send(target, "Ping"));
    results.push_back(s.Send(nullptr, "Ping"));
    Note("after");
  };
  engine.Frames(1);
  EXPECT_EQ(results, (std::vector<SendResult>{SendResult::NoReceiver, SendResult::NoReceiver,
                                              SendResult::Delivered, SendResult::NoReceiver}));
  EXPECT_EQ(journal, (Lines{"Echo:Target", "after"}));
  EXPECT_EQ(engine.log().Count("'Nope' has no receiver on 'Target'"), 1u);
  EXPECT_EQ(engine.log().ErrorCount(), 2u);  // the required one and the missing object
}

// The send comes after the suspension, so the fault is raised when the engine resumes the
// coroutine and not inside the Start that launched it.
Co AbortingSteps(Script* self) {
  Note("before:coroutine");
  co_await NextFrame();
  self->SendToTag("Missing", "Ping");
  Note("after:coroutine");
}

// Raises the same fault from five places the engine calls into: Start, Update, a delayed call, a
// coroutine and a nested message. Each must write its "before" line once and its "after" line not
// at all, while the frames keep running.
TEST_F(DispatchTest, MessageToAMissingTagAbortsTheRestOfTheHandlerAndTheGameGoesOn) {
  // Builds a handler that writes a line, faults, and would write another. The name is captured by
  // value because the returned handler outlives this call.
  auto aborting = [](const std::string& where) {
    return [where](Script& s) {
      Note("before:" + where);
      s.SendToTag("Missing", "Ping");
      Note("after:" + where);
    };
  };
  Object* relay = WithReceiver("Relay");
  ScriptOn("S1")->onStart = aborting("Start");
  Script* s2 = ScriptOn("S2");
  // The flag lets the fault happen in the first Update only. Without it three frames would give
  // three "before:Update" lines and two more logged errors.
  s2->onUpdate = [aborting, done = false](Script& s) mutable {
    if (done) return;
    done = true;
    aborting("Update")(s);
  };
  ScriptOn("S3")->onStart = [&](Script& s) {
    s.After(0, [&s, aborting] { aborting("After")(s); });
    s.StartCoroutine(AbortingSteps(&s));
    Note("before:nested");
    // Comes last because it ends this handler: the fault inside Relay also unwinds the sender. The
    // delayed call and the coroutine have to be set up before it.
    s.Send(relay, "Relay");
    Note("after:nested");
  };
  int ticks = 0;
  ScriptOn("Ticker")->onUpdate = [&](Script&) { ++ticks; };

  // Outside a handler the exception reaches the caller and is not logged. If it were, the count
  // below would be 6, not 5.
  EXPECT_THROW(world().SendToTag("Missing", "Ping"), ContentError);
  engine.Frames(3);

  for (const char* where : {"Start", "Update", "After", "coroutine", "nested"}) {
    EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string("before:") + where), 1) << where;
    EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string("after:") + where), 0) << where;
  }
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Relay:after"), 0);
  // One tick for each of the three frames shows that a fault in one component does not cost
  // another its Update.
  EXPECT_EQ(ticks, 3);
  // Start, Update, After, the coroutine and the relay each logged once.
  EXPECT_EQ(engine.log().Count("no object tagged 'Missing'"), 5u);
  EXPECT_EQ(engine.log().ErrorCount(), 5u);
}

// An int widens to a float parameter, but a float does not narrow to int, and bool and int do not
// stand in for each other. A string literal passes as text. An empty argument fits just the
// handler without a parameter.
TEST_F(DispatchTest, ArgumentMustFitTheHandlerParameter) {
  Object* target = WithReceiver("Target");
  struct Case {
    const char* message;
    std::any arg;
    const char* want;  // journal line, or the logged fault: "takes WANTED, not GIVEN" (types as a reader names them)
  };
  const Case cases[] = {
      {"Ping", {}, "Ping:Target"},
      {"Count", 5, "Count:5"},
      {"Count", std::string("5"), "takes int, not text"},
      {"Count", {}, "takes int, not none"},
      {"Count", 2.5f, "takes int, not float"},
      {"Speed", 3, "Speed:3.000000"},
      {"Speed", 2.5f, "Speed:2.500000"},
      {"Speed", true, "takes float, not bool"},
      {"Say", std::string("hi"), "Say:hi"},
      {"Say", "literal", "Say:literal"},
      {"Say", 1, "takes text, not int"},
      {"Flag", true, "Flag:true"},
      {"Flag", 1, "takes bool, not int"},
      {"Take", Info{7}, "Take:7"},
      {"Take", 7, "takes Info, not int"},
      {"Count", Info{7}, "takes int, not Info"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Journal and log are emptied for each row, so the exact counts below belong to that row
    // alone.
    journal.clear();
    engine.log().Clear();
    const SendResult r = world().Send(target, c.message, c.arg);
    // The wanted text selects the branch: with "takes " in front it is a fault, otherwise a
    // journal line. For example, "Speed" with 3 is delivered and writes "Speed:3.000000", while
    // "Speed" with true must log "takes float, not bool" and write nothing.
    if (!std::string(c.want).starts_with("takes ")) {
      EXPECT_EQ(r, SendResult::Delivered);
      EXPECT_EQ(journal, Lines{c.want});
      EXPECT_EQ(engine.log().ErrorCount(), 0u);
    } else {
      EXPECT_EQ(r, SendResult::BadArgument);
      EXPECT_EQ(journal, Lines{});
      EXPECT_EQ(engine.log().Count(std::string("message '") + c.message + "' to 'Target'"), 1u);
      EXPECT_EQ(engine.log().Count(c.want), 1u) << engine.log().Text();
    }
  }
}

// Delivery does not stop at the first component that answers, and one without a handler is passed
// over without an error. The result is a single Delivered for the whole object.
TEST_F(DispatchTest, EveryComponentOfTheObjectAnswersInComponentOrder) {
  Object* o = world().CreateObject("Multi");
  o->AddComponent<Listener>()->m_Label = "first";
  o->AddComponent<Script>();  // answers nothing
  o->AddComponent<Echo>();
  o->AddComponent<Listener>()->m_Label = "last";
  EXPECT_EQ(world().Send(o, "Ping"), SendResult::Delivered);
  EXPECT_EQ(journal, (Lines{"Ping:first", "Echo:Multi", "Ping:last"}));
  EXPECT_EQ(engine.log().ErrorCount(), 0u);
}

TEST_F(DispatchTest, HiddenObjectsReceiveAndTheHelpersFollowTheHierarchy) {
  Object* p = WithReceiver("P");
  Object* c1 = WithReceiver("C1", p);
  Object* g = WithReceiver("G", c1);
  Object* c2 = WithReceiver("C2", p);
  world().CreateObject("C3", p)->AddComponent<Script>();  // no receiver: broadcast stays silent
  // Hides G as well, since it sits below C1. The sends that follow must reach both all the same.
  c1->SetActive(false);
  for (Object* o : {c1, g, c2}) o->SetTag("T");

  // Reaches direct children only: neither P itself nor its grandchild G writes a line.
  world().BroadcastToChildren(*p, "Ping");
  EXPECT_EQ(journal, (Lines{"Ping:C1", "Ping:C2"}));
  EXPECT_EQ(engine.log().ErrorCount(), 0u);

  journal.clear();
  EXPECT_EQ(world().Send(g, "Ping"), SendResult::Delivered);
  EXPECT_EQ(world().SendToAllWithTag("T", "Ping"), 3);
  // The first line comes from the direct send. The other three come from the tag, in the order C1,
  // G, C2, which is both creation order and depth-first order.
  EXPECT_EQ(journal, (Lines{"Ping:G", "Ping:C1", "Ping:G", "Ping:C2"}));

  journal.clear();
  // Stops at the first object that carries the tag, so C1 alone answers although three carry it.
  EXPECT_TRUE(world().TrySendToTag("T", "Ping"));
  EXPECT_EQ(journal, Lines{"Ping:C1"});
  // Reports a missing tag by returning false where SendToTag throws. It still logs, and so does
  // the empty tag, which makes the two errors counted at the end.
  EXPECT_FALSE(world().TrySendToTag("Missing", "Ping"));
  EXPECT_FALSE(world().TrySendToTag("", "Ping"));
  EXPECT_EQ(journal, Lines{"Ping:C1"});
  EXPECT_EQ(engine.log().Count("no object tagged 'Missing'"), 1u);
  EXPECT_EQ(engine.log().ErrorCount(), 2u);
}

}  // namespace
}  // namespace engine
