// The boot scene: the loading bar over a scripted scene load, the title picture by device
// language, and the whole boot through the real scene loader.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/services/scene_loader.hpp"
#include "engine/ui/slider.hpp"
#include "tests/game/harness.hpp"

namespace game {
namespace {

using test::GameHarness;
using test::HarnessOptions;
using L = engine::SystemLanguage;

// The path has no extension. LoadScene takes it as it is, while the last test adds ".json" to read
// the file itself.
constexpr const char* kBootScene = "scenes/BootScene";

// Records the loads asked for; the test moves their progress.
class ScriptedLoader : public engine::SceneLoader {
 public:
  using SceneLoader::SceneLoader;
  // The caller gets a handle to a const load and can only watch it, while `loads` keeps the same
  // object writable for the test. The name is copied into a string because a string_view does not
  // own its characters.
  std::shared_ptr<const engine::SceneLoad> LoadSceneAsync(std::string_view name) override {
    loads.push_back(std::make_shared<engine::SceneLoad>());
    loads.back()->name = std::string(name);
    last_ = loads.back();
    return last_;
  }
  // Left empty so that no load moves by itself; progress and isDone change only when a test writes
  // them.
  void Step() override {}
  std::vector<std::shared_ptr<engine::SceneLoad>> loads;
};

struct Boot {
  // The scripted loader has to be in place before the scene is loaded, so that the load the scene
  // asks for reaches it. Fatal assertions cannot be used in a constructor, hence EXPECT_TRUE.
  explicit Boot(L language = L::English) {
    HarnessOptions o;
    o.device.systemLanguage = language;
    h = std::make_unique<GameHarness>(std::move(o));
    auto scripted = std::make_unique<ScriptedLoader>(h->engine());
    // The raw pointer is taken before ownership moves to the engine, and it is valid only as long
    // as the harness in `h` keeps that engine and loader alive.
    loader = scripted.get();
    h->engine().SetSceneLoader(std::move(scripted));
    EXPECT_TRUE(h->LoadScene(kBootScene));
  }
  float bar() const { return h->Find("BootCanvas/LoadingBar")->GetComponent<engine::Slider>()->value(); }

  std::unique_ptr<GameHarness> h;
  ScriptedLoader* loader = nullptr;
};

TEST(NowLoadingTest, LoadsTheMainSceneFromTheSecondFrameAndFillsTheBar) {
  Boot boot;
  boot.h->Frames(1);
  EXPECT_TRUE(boot.loader->loads.empty()) << "no load in the first frame";
  boot.h->Frames(1);
  ASSERT_EQ(boot.loader->loads.size(), 1u);
  EXPECT_EQ(boot.loader->loads[0]->name, "ManagerScene");
  EXPECT_FLOAT_EQ(boot.bar(), 0.0f);
  // The bar shows progress divided by 0.9, held to 1: 0.45 gives 0.5, and 0.95 would give about
  // 1.06 but shows 1. The last step goes down to 0.2, so the bar must follow the load and not keep
  // its highest value.
  const struct {
    float progress, bar;
  } steps[] = {{0.45f, 0.5f}, {0.9f, 1.0f}, {0.95f, 1.0f}, {0.2f, 0.2f / 0.9f}};
  for (const auto& s : steps) {
    boot.loader->loads[0]->progress = s.progress;
    boot.h->Frames(1);
    EXPECT_FLOAT_EQ(boot.bar(), s.bar) << s.progress;
  }
  boot.loader->loads[0]->progress = 0.6f;
  // The frame that sees isDone still takes over 0.6. The 0.1 written afterwards must never reach
  // the bar.
  boot.loader->loads[0]->isDone = true;
  boot.h->Frames(1);
  boot.loader->loads[0]->progress = 0.1f;
  boot.h->Frames(2);
  EXPECT_FLOAT_EQ(boot.bar(), 0.6f / 0.9f) << "stops once the load is done";
  EXPECT_EQ(boot.loader->loads.size(), 1u);
}

TEST(NowLoadingTitleTest, JapaneseDevicesGetTheJapanesePicture) {
  // The Chinese and Korean devices are in the list to show that they get the English picture too.
  // Each language needs a new harness, since it is set in the device options.
  for (L language : {L::Japanese, L::Chinese, L::ChineseSimplified, L::Korean, L::English}) {
    Boot boot(language);
    boot.h->Frames(1);
    const bool japanese = language == L::Japanese;
    EXPECT_EQ(boot.h->IsShown("BootCanvas/TitleJPN"), japanese) << static_cast<int>(language);
    EXPECT_EQ(boot.h->IsShown("BootCanvas/TitleENG"), !japanese) << static_cast<int>(language);
  }
}

TEST(BootTest, RealLoaderReplacesTheBootSceneAndKeepsMarkedObjects) {
  GameHarness h;
  std::ifstream in(GameHarness::GameContentRoot() / (std::string(kBootScene) + ".json"));
  engine::Json doc = engine::Json::parse(in);
  // A root carrying DontDestroyObject is added to the real boot scene, to be compared with
  // BootCanvas, which has no such mark in this test's check and must be gone after the change.
  doc["roots"].push_back({{"name", "Keeper"}, {"components", {{{"type", "DontDestroyObject"}}}}});
  ASSERT_TRUE(h.LoadSceneDocument(doc, "BootScene"));
  int frames = 0;
  // The limit of 20 frames ends the loop when the main scene never appears; the test then fails on
  // the count below instead of hanging.
  while (!h.Find("ApplicationController") && frames < 20) {
    h.Frames(1);
    ++frames;
  }
  EXPECT_LE(frames, 6) << "a frame's wait, read, build, activation";
  EXPECT_EQ(h.Find("BootCanvas"), nullptr);
  EXPECT_NE(h.Find("Keeper"), nullptr);
  EXPECT_FALSE(h.LogContains("UpdateConsentInformation")) << "start-up comes in the frame after activation";
  h.Frames(1);
  EXPECT_TRUE(h.IsShown("CanvasUI/TitleUIObj"));
  h.Advance(1);
  EXPECT_EQ(h.LogLines("UpdateConsentInformation").size(), 1u) << "start-up once";
  // The message after << is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
  // The kept object comes first among the roots, ahead of those the new scene brought.
  EXPECT_EQ(h.world().roots().front()->name(), "Keeper");
}

}  // namespace
}  // namespace game
