#pragma once
// Sound players and the sound log.
namespace engine {

class Engine;
class Registry;

class AudioService {
 public:
  explicit AudioService(Engine& engine);
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;
  ~AudioService();

 private:
  Engine& engine_;
};

// Lists the component types of this service with the registry.
void RegisterAudioTypes(Registry& registry);
}  // namespace engine
