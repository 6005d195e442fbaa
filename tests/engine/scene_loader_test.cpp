// Scene loading by name: progress while the scene is read and built apart from the world,
// activation on a later frame that replaces every root not kept, and loads that fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/services/scene_loader.hpp"

namespace engine {
namespace {

std::vector<std::string>* journal = nullptr;

void Note(const std::string& line) {
  if (journal) journal->push_back(line);
}

struct Linker : Behaviour {
  static void Describe(TypeInfo<Linker>& t) {
    t.Setting("m_Scene", &Linker::m_Scene);
    t.Setting("m_Tag", &Linker::m_Tag);
  }
  void Awake() override {
    // Every root of the new scene is there before the first Awake; the old scene is gone.
    const bool other = world().Find("Other/Child") != nullptr;
    const bool old = world().Find("OldOnly") != nullptr;
    Note("Awake " + gameObject().name() + (other ? " sees Other" : "") + (old ? " sees OldOnly" : ""));
  }
  void Start() override { Note("Start " + gameObject().name()); }
  void OnDestroy() override { Note("OnDestroy " + gameObject().name()); }
  Ref m_Scene;
  Ref m_Tag;
};

class SceneLoaderTest : public ::testing::Test {
 protected:
  static EngineConfig Config() {
    EngineConfig c;
    c.contentRoot = std::string(ESCAPE_SOURCE_DIR) + "/tests/content/engine";
    return c;
  }
  SceneLoaderTest() : engine(Config()) {
    journal = &lines;
    engine.registry().Add<Linker>("Linker");
    // The scene now running: one root with the new scene's name and tag, one of its own, one kept.
    Object* shared = engine.world().CreateObject("Shared");
    shared->SetTag("Target");
    shared->AddComponent<Linker>();
    engine.world().CreateObject("OldOnly")->AddComponent<Linker>();
    Object* kept = engine.world().CreateObject("Kept");
    engine.world().CreateObject("KeptChild", kept);
    engine.scenes().DontDestroyOnLoad(*kept->child(0));
    engine.Frames(1);
    lines.clear();
  }
  ~SceneLoaderTest() override { journal = nullptr; }

  std::vector<std::string> RootNames() {
    std::vector<std::string> names;
    for (const auto& r : engine.world().roots()) names.push_back(r->name());
    return names;
  }

  std::vector<std::string> lines;
  Engine engine;
};

TEST_F(SceneLoaderTest, ReadBuildThenActivateOnALaterFrame) {
  const auto load = engine.scenes().LoadSceneAsync("Next");
  EXPECT_EQ(engine.scenes().last(), load);
  EXPECT_EQ(load->name, "Next");
  EXPECT_FLOAT_EQ(load->progress, 0.0f);
  engine.Frames(1);
  EXPECT_FLOAT_EQ(load->progress, 0.45f);
  engine.Frames(1);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_FALSE(load->isDone);
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"Shared", "OldOnly", "Kept"})) << "built apart from the world";
  EXPECT_TRUE(lines.empty());

  engine.Frames(1);
  EXPECT_TRUE(load->isDone);
  EXPECT_FALSE(load->failed);
  EXPECT_FLOAT_EQ(load->progress, 1.0f);
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"Kept", "Shared", "Other"}));
  EXPECT_EQ(lines, (std::vector<std::string>{"OnDestroy Shared", "OnDestroy OldOnly", "Awake Shared sees Other",
                                             "Awake Child sees Other"}));

  // The references bound to the new scene's own objects, not the old ones of the same name.
  const Object* shared = engine.world().Find("Shared");
  const auto* linker = shared->GetComponent<Linker>();
  EXPECT_EQ(linker->m_Scene.get(), shared);
  EXPECT_EQ(linker->m_Tag.get(), shared);

  lines.clear();
  engine.Frames(2);
  EXPECT_EQ(lines, (std::vector<std::string>{"Start Shared", "Start Child"})) << "in the next frame, once";
}

TEST_F(SceneLoaderTest, ASceneThatCannotLoadEndsTheLoadWithAnError) {
  for (const char* name : {"Missing", "Broken", "../escape"}) {
    SCOPED_TRACE(name);
    engine.log().Clear();
    const auto load = engine.scenes().LoadSceneAsync(name);
    engine.Frames(3);
    EXPECT_TRUE(load->isDone);
    EXPECT_TRUE(load->failed);
    EXPECT_LT(load->progress, 0.95f);
    EXPECT_TRUE(engine.log().Contains(std::string("scene '") + name + "' could not be loaded")) << engine.log().Text();
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Shared", "OldOnly", "Kept"})) << "the running scene stays";
    EXPECT_TRUE(lines.empty());
  }
}

TEST_F(SceneLoaderTest, LoadsAskedTogetherRunInTurn) {
  const auto broken = engine.scenes().LoadSceneAsync("Broken");
  const auto next = engine.scenes().LoadSceneAsync("Next");
  engine.Frames(2);
  EXPECT_TRUE(broken->failed);
  EXPECT_FLOAT_EQ(next->progress, 0.0f);
  engine.Frames(3);
  EXPECT_TRUE(next->isDone);
  EXPECT_FALSE(next->failed);
}

}  // namespace
}  // namespace engine
