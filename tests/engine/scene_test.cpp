// Object lifecycle, deferred destruction and lookups of the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace engine {
namespace {

// The component of `o`; a missing one fails the test instead of dereferencing null.
template <class T>
T& Comp(Object* o) {
  T* c = o ? o->GetComponent<T>() : nullptr;
  // GoogleTest reports an escaping exception as a failure of the running test. A throw is used
  // because ASSERT_ macros need a function returning void, and this one returns a reference.
  if (c == nullptr) throw std::logic_error("missing component");
  return *c;
}

// Writes "Hook:label" into the journal of the running test; the label is the m_Label setting or,
// when that is empty, the object's name.
class Rec : public Behaviour {
 public:
  // Static, because components built from JSON give the test no chance to hand each one a pointer.
  // The fixture sets it and clears it again; while it is null, Note() writes nothing.
  static inline std::vector<std::string>* journal = nullptr;

  std::string m_Label;
  // Filled from JSON such as {"ref": "Panel"}. Start() tests it first, so a Rec without the
  // setting hides nothing.
  Ref m_HideOnStart;
  // Set by test code through Comp<Rec>(), not by Describe(), so JSON cannot reach it. It runs
  // after the "OnDestroy" line is written, so lines it causes come later in the journal.
  std::function<void(Rec&)> onDestroy;

  // The strings here are the names the tests use: the settings as JSON keys, "Ping" as the message
  // name given to Send().
  static void Describe(TypeInfo<Rec>& t) {
    t.Setting("m_Label", &Rec::m_Label);
    t.Setting("m_HideOnStart", &Rec::m_HideOnStart);
    t.Message("Ping", &Rec::Ping);
  }

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    if (m_HideOnStart) m_HideOnStart->SetActive(false);
  }
  void Update(float) override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override {
    Note("OnDestroy");
    if (onDestroy) onDestroy(*this);
  }
  void Ping() { Note("Ping"); }

  // The label wins over the name, which keeps two Recs on one object apart: on "Root", a Rec
  // labelled "second" writes "Awake:second" and the unlabelled one "Awake:Root".
  void Note(const char* hook) const {
    if (journal) journal->push_back(std::string(hook) + ":" + (m_Label.empty() ? gameObject().name() : m_Label));
  }
};

class SceneTest : public ::testing::Test {
 protected:
  // The journal must be set before the first hook can run, and the type registered before Spawn()
  // meets "type": "Rec" in JSON.
  SceneTest() {
    Rec::journal = &journal;
    engine.registry().Add<Rec>("Rec");
  }
  // Runs before the members are destroyed, so a hook called while the engine is torn down finds a
  // null journal and writes nothing.
  ~SceneTest() override { Rec::journal = nullptr; }

  World& world() { return engine.world(); }
  Object* Spawn(const char* json) {
    return engine.content().InstantiateJson(world(), Json::parse(json), "inline");
  }
  // On an active object, adding the Rec writes its Awake and OnEnable lines at once, before any
  // frame. Tests that look only at later hooks clear the journal after calling this.
  Object* Make(const std::string& name, Object* parent = nullptr) {
    Object* o = world().CreateObject(name, parent);
    o->AddComponent<Rec>();
    return o;
  }
  // The journal lines of the given hooks only, in order.
  std::vector<std::string> Only(std::initializer_list<const char*> hooks) const {
    std::vector<std::string> out;
    for (const auto& line : journal) {
      for (const char* h : hooks) {
        // With position 0, rfind() matches only at the start of the line, so this is a prefix
        // test. The colon makes the whole hook name count, and a hook name occurring inside a
        // label does not match.
        if (line.rfind(std::string(h) + ":", 0) == 0) out.push_back(line);
      }
    }
    return out;
  }

  // Declared before the engine, so it is destroyed after it and outlives every component that may
  // write to it.
  std::vector<std::string> journal;
  Engine engine;
};

using Lines = std::vector<std::string>;

TEST_F(SceneTest, AwakeOfTheWholeTreeRunsBeforeAnyOnEnableAndStartWaitsForTheNextFrame) {
  // H is created inactive. It still gets Awake along with the rest of the tree, but no OnEnable,
  // and so no Start or Update in the frames below.
  Object* root = Spawn(R"({"name": "Root",
      "components": [{"type": "Rec"}, {"type": "Rec", "m_Label": "second"}],
      "children": [{"name": "A", "components": [{"type": "Rec"}]},
                   {"name": "H", "active": false, "components": [{"type": "Rec"}]}]})");
  ASSERT_NE(root, nullptr);
  // The label setting shows up in Awake: settings are in place before it runs.
  EXPECT_EQ(journal, (Lines{"Awake:Root", "Awake:second", "Awake:A", "Awake:H", "OnEnable:Root",
                            "OnEnable:second", "OnEnable:A"}));

  journal.clear();
  // Every pending Start runs before the first Update of the frame: the expected order is three
  // Starts, then three Updates, not pairs per object.
  engine.Frames(1);
  EXPECT_EQ(journal, (Lines{"Start:Root", "Start:second", "Start:A", "Update:Root", "Update:second", "Update:A"}));
  journal.clear();
  engine.Frames(1);
  EXPECT_EQ(journal, (Lines{"Update:Root", "Update:second", "Update:A"}));
}

TEST_F(SceneTest, ComponentAddedLaterStartsOnTheNextFrameBeforeItsFirstUpdate) {
  Object* a = Make("A");
  engine.Frames(1);
  journal.clear();
  Make("B");
  EXPECT_EQ(journal, (Lines{"Awake:B", "OnEnable:B"}));
  // In the first of the two frames B's Start comes even before the Update of A, which is older and
  // already started. The second frame has the two Updates alone.
  engine.Frames(2);
  EXPECT_EQ(Only({"Start", "Update"}), (Lines{"Start:B", "Update:A", "Update:B", "Update:A", "Update:B"}));
  EXPECT_TRUE(Comp<Rec>(a).started());
}

TEST_F(SceneTest, OnEnableAndOnDisableFollowEveryChangeOfActivityInTheHierarchy) {
  Object* root = Make("Root");
  Object* kid = Make("Kid", root);
  // Carries no Rec, so changes to it show up in the journal only through Kid, once Kid is moved
  // under it.
  Object* hiddenParent = world().CreateObject("Hidden");
  hiddenParent->SetActive(false);
  // Gets the Starts out of the way, so that the steps below journal nothing but OnEnable and
  // OnDisable.
  engine.Frames(1);

  struct Step {
    std::function<void()> act;
    Lines want;
  };
  // Each step goes on from the state the one before left, so the order matters. A hook is expected
  // only when a component's effective state flips: with Kid already off, hiding Root gives
  // "OnDisable:Root" alone, and with Kid's component disabled, hiding or showing its parent gives
  // nothing.
  const Step steps[] = {
      {[&] { root->SetActive(false); }, {"OnDisable:Root", "OnDisable:Kid"}},
      {[&] { root->SetActive(false); }, {}},
      {[&] { root->SetActive(true); }, {"OnEnable:Root", "OnEnable:Kid"}},
      {[&] { kid->SetActive(false); }, {"OnDisable:Kid"}},
      {[&] { root->SetActive(false); }, {"OnDisable:Root"}},
      {[&] { kid->SetActive(true); }, {}},  // still hidden by its parent
      {[&] { root->SetActive(true); }, {"OnEnable:Root", "OnEnable:Kid"}},
      {[&] { kid->SetParent(hiddenParent); }, {"OnDisable:Kid"}},
      {[&] { hiddenParent->SetActive(true); }, {"OnEnable:Kid"}},
      {[&] { Comp<Rec>(kid).SetEnabled(false); }, {"OnDisable:Kid"}},
      {[&] { hiddenParent->SetActive(false); }, {}},
      {[&] { hiddenParent->SetActive(true); }, {}},
      {[&] { Comp<Rec>(kid).SetEnabled(true); }, {"OnEnable:Kid"}},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    // Cleared before each step, so the comparison covers that step's hooks alone; the index in the
    // message tells which row failed.
    journal.clear();
    steps[i].act();
    EXPECT_EQ(journal, steps[i].want) << "step " << i;
  }
}

TEST_F(SceneTest, ComponentOnAHiddenObjectStartsOnlyOnceShown) {
  Object* hidden = Spawn(R"({"name": "H", "active": false, "components": [{"type": "Rec"}]})");
  ASSERT_NE(hidden, nullptr);
  // Several frames, to show that the Start is held back for as long as the object is hidden and
  // not merely by one frame.
  engine.Frames(3);
  EXPECT_EQ(Only({"Start", "Update"}), Lines{});

  journal.clear();
  hidden->SetActive(true);
  EXPECT_EQ(journal, Lines{"OnEnable:H"});
  engine.Frames(1);
  EXPECT_EQ(journal, (Lines{"OnEnable:H", "Start:H", "Update:H"}));

  // Hidden again and shown again: OnEnable again, Start never again.
  hidden->SetActive(false);
  // Hiding and showing both happen between two frames. The journal has not been cleared since the
  // object was first shown, so the single "Start:H" expected below is the one from the earlier
  // frame.
  hidden->SetActive(true);
  engine.Frames(1);
  EXPECT_EQ(Only({"Start"}), Lines{"Start:H"});
}

TEST_F(SceneTest, ObjectHiddenByAnEarlierStartInTheSameFrameDoesNotStart) {
  // Hider stands before Panel, so its Start runs first and hides Panel while Panel's own Start is
  // still due in the same frame.
  Object* root = Spawn(R"({"name": "Root", "children": [
      {"name": "Hider", "components": [{"type": "Rec", "m_HideOnStart": {"ref": "Panel"}}]},
      {"name": "Panel", "components": [{"type": "Rec"}]}]})");
  ASSERT_NE(root, nullptr);
  engine.Frames(2);
  EXPECT_EQ(Only({"Start", "Update"}), (Lines{"Start:Hider", "Update:Hider", "Update:Hider"}));

  journal.clear();
  // The skipped Start was not lost: once Panel is shown it starts in the next frame, ahead of that
  // frame's Updates, while Hider does not start a second time.
  root->Find("Panel")->SetActive(true);
  engine.Frames(1);
  EXPECT_EQ(Only({"Start", "Update"}), (Lines{"Start:Panel", "Update:Hider", "Update:Panel"}));
}

TEST_F(SceneTest, ObjectDestroyedInItsCreationFrameNeverStartsNorUpdates) {
  // Made and destroyed before the first frame.
  Object* early = Make("Early");
  world().Destroy(early);

  // Made and destroyed by another component during a frame's updates.
  class Spawner : public Behaviour {
   public:
    void Update(float) override {
      // Spawner is updated in each of the three frames below, but makes one object only, so that
      // exactly one "OnDestroy:Late" is expected.
      if (done) return;
      done = true;
      Object* o = world().CreateObject("Late");
      o->AddComponent<Rec>();
      // The object is made and doomed within one Update, so its Rec has had Awake and OnEnable but
      // no Start when the frame ends.
      world().Destroy(o);
    }
    bool done = false;
  };
  engine.Frames(1);  // Spawner is not there yet: Early alone
  world().CreateObject("Spawner")->AddComponent<Spawner>();
  engine.Frames(3);

  EXPECT_EQ(Only({"Start", "Update"}), Lines{});
  // OnDestroy comes even for components that never started, once for each.
  EXPECT_EQ(Only({"OnDestroy"}), (Lines{"OnDestroy:Early", "OnDestroy:Late"}));
  EXPECT_EQ(world().Find("Early"), nullptr);
  EXPECT_EQ(world().Find("Late"), nullptr);
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheChildren) {
  Object* root = Spawn(R"({"name": "Root", "tag": "Box", "components": [{"type": "Rec"}],
      "children": [{"name": "Kid", "tag": "Inner", "components": [{"type": "Rec"}]}]})");
  ASSERT_NE(root, nullptr);
  engine.Frames(1);
  // Handles rather than raw pointers, because after the destruction they can still be asked
  // whether their target exists. A raw pointer kept that long would dangle.
  Ref rootRef = root;
  Ref kidRef = root->Find("Kid");
  CRef<Rec> kidRec = &Comp<Rec>(kidRef.get());
  journal.clear();

  world().Destroy(root);
  // Until the end of the frame the tree is still there and findable.
  EXPECT_EQ(world().FindWithTag("Box"), root);
  EXPECT_EQ(world().FindWithTag("Inner"), kidRef.get());
  EXPECT_EQ(world().Find("Root/Kid"), kidRef.get());
  EXPECT_TRUE(rootRef && kidRef && kidRec);
  // Destroy() was called on the root only, yet the child is marked at once too.
  EXPECT_TRUE(kidRef->destroying());
  EXPECT_EQ(Only({"OnDisable", "OnDestroy"}), Lines{});

  // At the end of this frame the whole tree gets OnDisable before any part of it gets OnDestroy,
  // parent before child in both rounds.
  engine.Frames(1);
  EXPECT_EQ(Only({"OnDisable", "OnDestroy"}),
            (Lines{"OnDisable:Root", "OnDisable:Kid", "OnDestroy:Root", "OnDestroy:Kid"}));
  EXPECT_FALSE(rootRef);
  EXPECT_FALSE(kidRef);
  EXPECT_FALSE(kidRec);
  EXPECT_EQ(kidRec.get(), nullptr);
  EXPECT_EQ(world().FindWithTag("Box"), nullptr);
  EXPECT_EQ(world().Find("Root"), nullptr);
  EXPECT_TRUE(world().roots().empty());

  journal.clear();
  // One more frame shows that no hook of the dead objects is called again.
  engine.Frames(1);
  EXPECT_EQ(journal, Lines{});
}

TEST_F(SceneTest, DestroyIsIdempotent) {
  struct Case {
    const char* name;
    std::function<void(World&, Object* parent, Object* kid)> destroy;
  };
  // Each row dooms the same two objects in another way. Destroying an object that is already
  // doomed, itself or through its parent, must add nothing, and null is accepted.
  const Case cases[] = {
      {"twice", [](World& w, Object* p, Object*) { w.Destroy(p); w.Destroy(p); }},
      {"child then parent", [](World& w, Object* p, Object* k) { w.Destroy(k); w.Destroy(p); }},
      {"parent then child", [](World& w, Object* p, Object* k) { w.Destroy(p); w.Destroy(k); w.Destroy(nullptr); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    Object* parent = Make("Parent");
    Object* kid = Make("Kid", parent);
    c.destroy(world(), parent, kid);
    engine.Frames(2);
    auto destroyed = Only({"OnDestroy"});
    // Sorted because the rows doom the pair in different orders; what counts here is that each
    // name appears exactly once.
    std::sort(destroyed.begin(), destroyed.end());
    EXPECT_EQ(destroyed, (Lines{"OnDestroy:Kid", "OnDestroy:Parent"}));
    // Also leaves the world empty for the next row, which makes objects of the same names in the
    // same engine.
    EXPECT_TRUE(world().roots().empty());
  }
}

TEST_F(SceneTest, ManyRootsDestroyedInOneFrameInAnyOrderGoOnceEach) {
  // Roots with a kid and a grandkid each, destroyed in one frame last root first, in turn:
  // parents before children, children before parents, and roots twice over their kids.
  constexpr int kRoots = 30;
  std::vector<Object*> roots, kids, grandkids;
  std::vector<Ref> handles;
  // Names carry the index, so all 90 objects have distinct journal lines and a repeated line can
  // only mean a repeated call.
  for (int i = 0; i < kRoots; ++i) {
    const std::string n = std::to_string(i);
    roots.push_back(Make("Root" + n));
    kids.push_back(Make("Kid" + n, roots.back()));
    grandkids.push_back(Make("Grand" + n, kids.back()));
    roots.back()->SetTag("Root" + n);
    for (Object* o : {roots.back(), kids.back(), grandkids.back()}) handles.emplace_back(o);
  }
  Object* keep = Make("Keep");
  keep->SetTag("Keep");
  Object* keepKid = Make("KeepKid", keep);
  Ref keepKidRef = keepKid;
  // What the first root's OnDestroy, which runs last, still finds.
  std::vector<bool> found;
  Comp<Rec>(roots[0]).onDestroy = [&](Rec& self) {
    found = {self.world().FindWithTag("Root1") != nullptr, self.world().FindWithTag("Keep") != nullptr,
             self.world().Find("Root1/Kid1") != nullptr};
  };
  engine.Frames(1);
  journal.clear();

  // Counts from 29 down to 0: the test in the header compares before it decrements, so the body
  // never sees a negative index.
  for (int i = kRoots; i-- > 0;) {
    switch (i % 3) {
      // No row of this switch but the next dooms the grandkids by name; here and in the default
      // they must go along with their parents.
      case 0: world().Destroy(roots[i]); world().Destroy(kids[i]); break;
      case 1: world().Destroy(grandkids[i]); world().Destroy(kids[i]); world().Destroy(roots[i]); break;
      default: world().Destroy(kids[i]); world().Destroy(roots[i]); world().Destroy(roots[i]); break;
    }
  }
  world().Destroy(keepKid);
  engine.Frames(1);

  auto destroyed = Only({"OnDestroy"});
  // Three objects for each of the 30 roots, plus KeepKid: 91.
  ASSERT_EQ(destroyed.size(), 3u * kRoots + 1);
  std::sort(destroyed.begin(), destroyed.end());
  // Equal lines are neighbours after sorting. Together with the count above, no repeats means that
  // none of the 91 was missed either.
  EXPECT_EQ(std::adjacent_find(destroyed.begin(), destroyed.end()), destroyed.end()) << "one went twice";
  // Each object's OnDisable came before its OnDestroy.
  for (std::size_t i = 0; i < journal.size(); ++i) {
    if (journal[i].rfind("OnDestroy:", 0) != 0) continue;
    // "OnDestroy:" is ten characters long, so this swaps the hook name and keeps the label.
    const std::string disable = "OnDisable:" + journal[i].substr(10);
    // Searches only the lines before this one; reaching position i means that no earlier OnDisable
    // was found.
    EXPECT_NE(std::find(journal.begin(), journal.begin() + static_cast<long>(i), disable),
              journal.begin() + static_cast<long>(i))
        << journal[i];
  }
  for (const Ref& h : handles) EXPECT_FALSE(h);
  EXPECT_FALSE(keepKidRef);
  EXPECT_EQ(found, (std::vector<bool>{false, true, false}));  // destroyed earlier in the flush: gone
  ASSERT_EQ(world().roots().size(), 1u);
  EXPECT_EQ(world().roots()[0].get(), keep);
  EXPECT_EQ(keep->childCount(), 0u);
  // Only Keep's own Rec is left, so the components went from the world's count along with their
  // objects.
  EXPECT_EQ(world().behaviourCount(), 1u);

  journal.clear();
  engine.Frames(1);
  EXPECT_EQ(Only({"Update"}), Lines{"Update:Keep"});
  EXPECT_EQ(engine.log().ErrorCount(), 0u);
}

TEST_F(SceneTest, OnDestroyMayStillSendMessages) {
  Object* listener = Make("Listener");
  Object* parent = Make("Parent");
  Object* kid = Make("Kid", parent);
  // The Rec writes its own line before it calls this, so the three Ping lines follow
  // "OnDestroy:Kid".
  Comp<Rec>(kid).onDestroy = [&](Rec& self) {
    self.Send(listener, "Ping");
    // By now the parent's OnDestroy has already run, as the expected order shows, and it still
    // receives the message.
    self.Send(self.gameObject().parent(), "Ping");  // dying too, but not gone yet
    self.Send(&self.gameObject(), "Ping");
  };
  engine.Frames(1);
  journal.clear();
  world().Destroy(parent);
  engine.Frames(1);
  EXPECT_EQ(Only({"OnDestroy", "Ping"}),
            (Lines{"OnDestroy:Parent", "OnDestroy:Kid", "Ping:Listener", "Ping:Parent", "Ping:Kid"}));
  EXPECT_EQ(engine.log().ErrorCount(), 0u);
}

TEST_F(SceneTest, LookupsReachHiddenObjectsInHierarchyPreOrder) {
  // Made out of hierarchy order, so creation order and pre-order differ.
  Object* r1 = world().CreateObject("R1");
  Object* r2 = world().CreateObject("R2");
  Object* c = world().CreateObject("C", r2);
  Object* a = world().CreateObject("A", r1);
  Object* b = world().CreateObject("B", r1);
  Object* a1 = world().CreateObject("A1", a);
  a->SetAsLastSibling();  // R1's children: B, A
  for (Object* o : {a, a1, b, r2, c}) o->SetTag("X");
  // Hiding A hides A1 with it, and hiding R2 hides C, so all five tagged objects are inactive in
  // the hierarchy when they are looked up.
  for (Object* o : {a, b, r2}) o->SetActive(false);

  EXPECT_EQ(world().FindWithTag("X"), b);
  // The full pre-order is R1, B, A, A1, R2, C. R1 has no tag and drops out, and A1 stands directly
  // behind its parent A, ahead of the next root.
  EXPECT_EQ(world().FindAllWithTag("X"), (std::vector<Object*>{b, a, a1, r2, c}));
  EXPECT_EQ(world().FindWithTag("Nobody"), nullptr);
  EXPECT_TRUE(world().FindAllWithTag("Nobody").empty());
  // An empty tag names no tag at all, not the untagged objects.
  EXPECT_EQ(world().FindWithTag(""), nullptr);
  EXPECT_TRUE(world().FindAllWithTag("").empty());

  struct Case {
    const char* path;
    Object* want;
  };
  // A path has to name every level: "R1/A/A1" is found, but "R1/A1" skips A and finds nothing.
  const Case cases[] = {
      {"R1", r1}, {"R1/A/A1", a1}, {"R2/C", c}, {"R1/B", b},   {"R1/A1", nullptr},
      {"", nullptr}, {"R1/", nullptr}, {"R1//A", nullptr}, {"/R1", nullptr}, {"R3", nullptr},
  };
  for (const auto& k : cases) EXPECT_EQ(world().Find(k.path), k.want) << k.path;
  // On an object the path starts at its children, so its own name is not part of it.
  EXPECT_EQ(r1->Find("A/A1"), a1);
  EXPECT_EQ(r1->Find(""), nullptr);

  // A second root of the same name is searched when the first lacks the path.
  Object* r1b = world().CreateObject("R1");
  Object* z = world().CreateObject("Z", r1b);
  // When both roots match the path, the first one made wins.
  EXPECT_EQ(world().Find("R1"), r1);
  EXPECT_EQ(world().Find("R1/Z"), z);
}

}  // namespace
}  // namespace engine
