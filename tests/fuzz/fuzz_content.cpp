// libFuzzer target: a content document, parsed and built as a template or a scene. Templates it
// places resolve in the test content, whose hostile documents (cycles, overflowing numbers) are
// good seeds. Any crash, sanitizer report or unbounded run is a fault; content errors are not.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/engine.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::EngineConfig config;
  config.contentRoot = ESCAPE_SOURCE_DIR "/tests/content";
  engine::Engine engine(std::move(config));
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto doc = engine.content().Parse(bytes, "fuzz.json");
  if (doc == nullptr) return 0;
  if (doc->is_object() && doc->contains("roots")) {
    engine.content().LoadSceneJson(engine.world(), *doc, "fuzz.json");
  } else {
    engine.content().InstantiateJson(engine.world(), *doc, "fuzz.json");
  }
  engine.Frames(1);
  return 0;
}
