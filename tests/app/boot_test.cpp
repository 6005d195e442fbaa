// `escape` starts from the boot scene: commands come once the main scene's start-up has run,
// and a main scene that cannot load ends the start with a log line instead of a loading screen
// that never ends.
#include "app/boot.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/terminal.hpp"
#include "engine/engine.hpp"
#include "game/core/application_controller.hpp"
#include "game/register_all.hpp"

namespace {

const std::filesystem::path kContent = std::filesystem::path(ESCAPE_SOURCE_DIR) / "content";

struct Program {
  explicit Program(const std::filesystem::path& content) : engine([&] {
    engine::EngineConfig c;
    c.contentRoot = content;
    return c;
  }()) {
    game::ApplicationController::ResetStaticState();
    game::RegisterAll(engine.registry());
  }
  ~Program() { game::ApplicationController::ResetStaticState(); }
  engine::Engine engine;
};

TEST(EscapeBoot, FirstCommandFindsTheMainSceneAfterItsStartUp) {
  Program p(kContent);
  ASSERT_TRUE(p.engine.content().LoadScene(p.engine.world(), app::kBootScene));
  ASSERT_TRUE(app::RunBoot(p.engine));
  EXPECT_EQ(p.engine.log().Count("UpdateConsentInformation"), 1u);
  app::Terminal terminal(p.engine);
  const auto result = terminal.Run("send UIController DispTitle");
  EXPECT_TRUE(result.ok) << result.output;
  EXPECT_EQ(p.engine.world().Find("BootCanvas"), nullptr);
}

TEST(EscapeBoot, AMainSceneThatCannotLoadEndsTheStart) {
  const auto dir = std::filesystem::temp_directory_path() / ("escape-boot-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::copy(kContent / "scenes" / "BootScene.json", dir / "scenes" / "BootScene.json");
  std::filesystem::copy(kContent / "UI", dir / "UI");
  {
    Program p(dir);
    ASSERT_TRUE(p.engine.content().LoadScene(p.engine.world(), app::kBootScene));
    EXPECT_FALSE(app::RunBoot(p.engine));
    EXPECT_TRUE(p.engine.log().Contains("scene 'ManagerScene' could not be loaded"));
    EXPECT_TRUE(p.engine.log().Contains("boot: the scene 'ManagerScene' failed to load"));
    EXPECT_LT(p.engine.frameCount(), 10u);
  }
  std::filesystem::remove_all(dir);

  Program idle(kContent);  // a boot scene that never loads anything
  EXPECT_FALSE(app::RunBoot(idle.engine, 30));
  EXPECT_TRUE(idle.engine.log().Contains("boot: no scene was loaded within 30 frames"));
}

}  // namespace
