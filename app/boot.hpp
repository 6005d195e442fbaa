#pragma once
// Starting the game as a player would: the boot scene loads the main scene, and the program
// takes its first command once the main scene's start-up has run.
#include <string>

namespace engine {
class Engine;
}

namespace app {

inline constexpr const char* kBootScene = "scenes/BootScene";

// Runs frames (fixed steps) until the scene load that the boot scene started is done, then the
// frame in which the new scene's components start. False, with a log line, when the load
// fails or none is done within `maxFrames`: a loading screen never waits for ever.
bool RunBoot(engine::Engine& engine, int maxFrames = 600);

}  // namespace app
