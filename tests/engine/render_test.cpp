// Cameras, per-renderer materials, blend shapes, particle timing, self-removing effects and the
// effect pool, on the simulated clock (1/60 s frames).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/render/particles.hpp"
#include "engine/render/render.hpp"
#include "engine/scene/registry.hpp"

namespace engine {
namespace {

using Lines = std::vector<std::string>;
// Runs cameras, materials, blend shapes, particles and the effect pool on an engine stepped by
// hand, where 60 frames make one second. Objects come from JSON written in the test or from
// templates under the test content folder; the tests step an exact number of frames and compare
// values or states at that moment. Test behaviours record pool messages in a journal, reached
// through this global because the engine creates them itself. It is set only while a fixture
// exists.
Lines* g_journal = nullptr;

// Adds the frame count to the line, as in "despawned@90", so one comparison covers both order and
// timing. Without a journal the call does nothing.
void Note(const Engine& engine, const std::string& what) {
  if (g_journal) g_journal->push_back(what + "@" + std::to_string(engine.frameCount()));
}

// Returns its effect to the pool once its particles are gone, checking every 0.5 s from the
// hand-out on (the shape of the game's own auto-despawn).
class TestAutoDespawn : public Behaviour {
 public:
  // Binds the method to a message name, through which the pool reaches it when the effect is
  // handed out.
  static void Describe(TypeInfo<TestAutoDespawn>& t) { t.Message("OnSpawned", &TestAutoDespawn::OnSpawned); }
  void OnSpawned() { After(0.5, [this] { Check(); }); }
  // Looks at the children's particles too and sets itself up again while some are alive. For
  // particles that end at 1.2 s the checks at 0.5 s and 1.0 s wait, and the one at 1.5 s, frame
  // 90, gives the effect back.
  void Check() {
    if (gameObject().GetComponent<ParticleSystem>()->IsAlive(true)) {
      After(0.5, [this] { Check(); });
      return;
    }
    // Noted before the despawn, because Despawn sends OnDespawned to the effect's behaviours and
    // their line must follow this one.
    Note(engine(), "despawned");
    engine().render().effects().Despawn(&gameObject());
  }
};

class TestSpawnProbe : public Behaviour {
 public:
  static void Describe(TypeInfo<TestSpawnProbe>& t) {
    t.Message("OnSpawned", &TestSpawnProbe::OnSpawned);
    t.Message("OnDespawned", &TestSpawnProbe::OnDespawned);
  }
  void OnSpawned() { Note(engine(), "child spawned"); }
  void OnDespawned() { Note(engine(), "child despawned"); }
};

// Has no behaviour of its own; it serves as the owner passed to tweens.
class Owner : public Behaviour {};

EngineConfig Config() {
  EngineConfig c;
  // The two literals are joined at compile time, so ESCAPE_SOURCE_DIR has to be a string literal.
  c.contentRoot = ESCAPE_SOURCE_DIR "/tests/content/render";
  return c;
}

class RenderTest : public ::testing::Test {
 protected:
  RenderTest() {
    g_journal = &journal;
    // Content refers to behaviours by these names, so they are registered before a test loads
    // anything.
    engine.registry().Add<TestAutoDespawn>("TestAutoDespawn");
    engine.registry().Add<TestSpawnProbe>("TestSpawnProbe");
  }
  // The body of the destructor runs before the members are destroyed, so nothing is noted while
  // the engine is taken down.
  ~RenderTest() override { g_journal = nullptr; }

  // Returns null when the JSON has a fault. "fixture.json" is just the label that log messages put
  // before the path of the fault.
  Object* Load(const char* json) {
    return engine.content().InstantiateJson(engine.world(), Json::parse(json), "fixture.json");
  }

  Lines journal;
  Engine engine{Config()};
};

TEST_F(RenderTest, MainCameraIsTheFirstEnabledOneShownWithTheTag) {
  Object* root = Load(R"({"name": "Cameras", "children": [
    {"name": "Hidden", "tag": "MainCamera", "active": false, "components": [{"type": "Camera"}]},
    {"name": "Main", "tag": "MainCamera",
     "components": [{"type": "Camera", "m_FieldOfView": 40, "m_NearClipPlane": 0.1}]},
    {"name": "Item", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})");
  ASSERT_NE(root, nullptr);
  // "Hidden" comes first but is inactive, so "Main" is chosen. Disabling its camera moves the
  // choice on to "Item", and hiding the root leaves no camera.
  Camera* main = engine.render().mainCamera();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->gameObject().name(), "Main");
  EXPECT_EQ(main->fieldOfView(), 40.0f);
  EXPECT_FLOAT_EQ(main->nearClipPlane(), 0.1f);
  // The fixture sets no far plane, so this is the default.
  EXPECT_EQ(main->farClipPlane(), 1000.0f);
  main->SetEnabled(false);
  EXPECT_EQ(engine.render().mainCamera()->gameObject().name(), "Item");
  root->SetActive(false);
  EXPECT_EQ(engine.render().mainCamera(), nullptr);
  root->SetActive(true);
  main->SetEnabled(true);

  // 0.5 s is 30 frames. Halfway, after 15, the linear value is 40 + 20 / 2 = 50. A null owner is
  // accepted here.
  main->FieldOfViewTo(nullptr, 60, 0.5f).SetEase(Ease::Linear);
  engine.Frames(15);
  EXPECT_NEAR(main->fieldOfView(), 50.0f, 1e-3f);
  engine.Frames(15);
  EXPECT_EQ(main->fieldOfView(), 60.0f);
}

TEST_F(RenderTest, EachRendererHasItsOwnMaterial) {
  // Both materials carry the same name and colour on purpose: a material shared by name would let
  // a change to one button show on the other.
  Object* box = Load(R"({"name": "CoolerBox", "children": [
    {"name": "Button1", "components": [{"type": "MeshRenderer", "m_Material": {"name": "Button",
       "colors": {"_Color": [255, 0, 0, 255]}, "floats": {"_Progress": 0.25}, "mainTexture": "Pictures/letter"}}]},
    {"name": "Button2", "components": [{"type": "MeshRenderer", "m_Material": {"name": "Button",
       "colors": {"_Color": [255, 0, 0, 255]}}}]}]})");
  ASSERT_NE(box, nullptr);
  auto* one = box->Find("Button1")->GetComponent<Renderer>();
  auto* two = box->Find("Button2")->GetComponent<Renderer>();
  EXPECT_EQ(one->material().color(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(one->material().GetFloat("_Progress"), 0.25f);
  EXPECT_EQ(one->material().mainTexture(), "Pictures/letter");
  EXPECT_EQ(two->material().GetColor("_Missing"), Color{});  // white when never set

  one->material().SetColor(Color{0, 1, 0, 1});
  EXPECT_EQ(two->material().color(), (Color{1, 0, 0, 1}));

  Owner* owner = box->AddComponent<Owner>();
  two->ColorTo(owner, Color{0, 0, 1, 1}, 0.2f);
  one->FloatTo(owner, "_Progress", 1.0f, 2.0f).SetEase(Ease::Linear);
  engine.Frames(60);
  // 60 of 120 frames are done, so the value is 0.25 + 0.75 / 2 = 0.625. The colour tween on the
  // other button took 12 frames and has long ended.
  EXPECT_NEAR(one->material().GetFloat("_Progress"), 0.625f, 1e-4f);
  engine.Frames(60);
  EXPECT_EQ(two->material().color(), (Color{0, 0, 1, 1}));
  EXPECT_EQ(one->material().GetFloat("_Progress"), 1.0f);
  EXPECT_EQ(one->material().color(), (Color{0, 1, 0, 1}));
}

TEST_F(RenderTest, BadMaterialNamesFileAndPath) {
  // The material has two faults, a colour with two numbers and an unknown key. One load reports
  // both, each with its path, and creates no object.
  EXPECT_EQ(Load(R"({"name": "Bad", "components": [{"type": "MeshRenderer",
    "m_Material": {"colors": {"_Color": [255, 0]}, "shine": 1}}]})"),
            nullptr);
  EXPECT_TRUE(engine.log().Contains("fixture.json: /components/0/m_Material/colors/_Color:"));
  EXPECT_TRUE(engine.log().Contains("fixture.json: /components/0/m_Material/shine: unknown material key"));
}

TEST_F(RenderTest, BlendShapeWeightsAreCheckedAndTweened) {
  Object* cat = Load(R"({"name": "Cat", "components": [{"type": "SkinnedMeshRenderer",
    "m_BlendShapeWeights": [0, 50]}]})");
  ASSERT_NE(cat, nullptr);
  auto* mesh = cat->GetComponent<SkinnedMeshRenderer>();
  EXPECT_EQ(mesh->blendShapeCount(), 2);
  EXPECT_EQ(mesh->GetBlendShapeWeight(1), 50.0f);
  EXPECT_EQ(mesh->GetBlendShapeWeight(2), 0.0f);
  mesh->SetBlendShapeWeight(-1, 10.0f);
  // Two entries: the read of index 2, which gave 0, and the write to index -1, which changed
  // nothing.
  EXPECT_EQ(engine.log().Count("out of range on 'Cat'"), 2u);
  // A tween on a missing shape comes back inactive, so the caller can test it instead of getting a
  // null.
  EXPECT_FALSE(mesh->BlendShapeWeightTo(nullptr, 5, 100, 1.0f).IsActive());

  mesh->BlendShapeWeightTo(nullptr, 0, 100, 1.0f);
  engine.Frames(60);
  EXPECT_EQ(mesh->GetBlendShapeWeight(0), 100.0f);
  EXPECT_EQ(mesh->GetBlendShapeWeight(1), 50.0f);
}

TEST_F(RenderTest, ParticlesLiveTheirDurationPlusLifetimeChildrenIncluded) {
  Object* fx = Load(R"({"name": "Burst", "components": [{"type": "ParticleSystem", "m_Duration": 1,
      "m_StartLifetime": 0.2, "m_StopAction": "None"}],
    "children": [{"name": "Tail", "components": [{"type": "ParticleSystem", "m_Duration": 1, "m_StartLifetime": 0.5}]}]})");
  ASSERT_NE(fx, nullptr);
  auto* ps = fx->GetComponent<ParticleSystem>();
  // An effect is over at duration plus lifetime: the root at 1 + 0.2 = 1.2 s, frame 72, and the
  // tail at 1 + 0.5 = 1.5 s, frame 90. The checks fall on frames 66, 78 and 90.
  engine.Frames(66);  // 1.1 s: emission over, particles still out
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->IsAlive(false));
  engine.Frames(12);  // 1.3 s
  EXPECT_FALSE(ps->IsAlive(false));
  EXPECT_TRUE(ps->IsAlive(true));
  engine.Frames(12);  // 1.5 s
  EXPECT_FALSE(ps->IsAlive(true));
  engine.Frames(5);
  EXPECT_NE(engine.world().Find("Burst"), nullptr);  // "None": kept

  ps->Play();
  engine.Frames(30);
  ps->Stop();  // the particles out live their lifetime
  EXPECT_TRUE(ps->IsAlive(false));
  // 12 frames are the root's 0.2 s lifetime, counted from the stop. The tail's particles last 0.5
  // s and are still out, which also shows that Play restarted the child.
  engine.Frames(12);
  EXPECT_FALSE(ps->IsAlive(false));
  EXPECT_TRUE(ps->IsAlive(true));

  EXPECT_FALSE(Load(R"({"name": "X", "components": [{"type": "ParticleSystem", "m_StopAction": "Later"}]})"));
  EXPECT_TRUE(engine.log().Contains("/components/0/m_StopAction: expected \"Auto\", \"None\" or \"Destroy\""));
}

TEST_F(RenderTest, EffectFromATemplateRemovesItselfWhenItsParticlesEnd) {
  // A Ref turns false once its object is destroyed, so it can be tested after the effect has
  // removed itself; a raw pointer would dangle.
  Ref smoke = engine.content().Instantiate(engine.world(), "Effect/Smoke");
  Ref sleep = engine.content().Instantiate(engine.world(), "Effect/Sleep");
  ASSERT_TRUE(smoke && sleep);
  // Frame 89 is the last one before 1.5 s; the next single frame must remove the effect.
  engine.Frames(89);  // the sparks live until 1.5 s
  EXPECT_TRUE(smoke);
  engine.Frames(1);
  EXPECT_FALSE(smoke);
  engine.Frames(600);
  EXPECT_TRUE(sleep);  // a looping effect stays
}

TEST_F(RenderTest, PoolHandsOutReturnsAndReusesEffects) {
  EffectPool* pool = engine.render().pool("Effect");
  ASSERT_EQ(pool, &engine.render().effects());
  Ref hit = pool->Spawn("Effect/Hit", {1, 2, 3});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->transform().position(), glm::vec3(1, 2, 3));
  // Stamped with frame 0: the message is sent inside Spawn, before a frame has run.
  EXPECT_EQ(journal, Lines{"child spawned@0"});

  engine.Frames(80);  // past the particles' end at 1.2 s: pooled effects wait for their despawn
  EXPECT_TRUE(hit && hit->activeSelf());
  engine.Frames(10);
  EXPECT_EQ(journal, (Lines{"child spawned@0", "despawned@90", "child despawned@90"}));
  EXPECT_FALSE(hit->activeSelf());
  EXPECT_EQ(pool->waitingCount(), 1);
  // The second return still reports success but sends no further message, so the journal stays at
  // three lines.
  EXPECT_TRUE(pool->Despawn(hit.get()));  // twice is harmless
  EXPECT_EQ(journal.size(), 3u);

  Object* parent = engine.world().CreateObject("Parent");
  parent->transform().SetLocalPosition({10, 0, 0});
  // The position is given in world space: under a parent at x = 10 the local x becomes 11 - 10 =
  // 1. glm::quat takes w first, so (1, 0, 0, 0) is no rotation.
  Object* again = pool->Spawn("Effect/Hit", {11, 0, 0}, glm::quat(1, 0, 0, 0), parent);
  // The waiting effect is used again instead of a new one, with its particles restarted and its
  // spawn message sent once more.
  EXPECT_EQ(again, hit.get());
  EXPECT_TRUE(again->activeInHierarchy());
  EXPECT_EQ(again->parent(), parent);
  EXPECT_NEAR(again->transform().localPosition().x, 1.0f, 1e-5f);
  EXPECT_TRUE(again->GetComponent<ParticleSystem>()->IsAlive());
  EXPECT_EQ(journal.back(), "child spawned@90");
  EXPECT_EQ(pool->spawnedCount(), 1);

  Object* stranger = engine.world().CreateObject("Stranger");
  // An object the pool did not hand out is refused with a logged message. An unknown pool name and
  // a missing template likewise give null and a log entry.
  EXPECT_FALSE(pool->Despawn(stranger));
  EXPECT_TRUE(engine.log().Contains("pool 'Effect': 'Stranger' was not handed out by this pool"));
  EXPECT_EQ(engine.render().pool("Enemies"), nullptr);
  EXPECT_TRUE(engine.log().Contains("no object pool named 'Enemies'"));
  EXPECT_EQ(pool->Spawn("Effect/Missing", {0, 0, 0}), nullptr);
  EXPECT_TRUE(engine.log().Contains("pool 'Effect': cannot make 'Effect/Missing'"));
}

}  // namespace
}  // namespace engine
