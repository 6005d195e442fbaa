#include "engine/audio/audio.hpp"

#include "engine/engine.hpp"

namespace engine {

AudioService::AudioService(Engine& engine) : engine_(engine) { (void)engine_; }
AudioService::~AudioService() = default;

void RegisterAudioTypes(Registry& registry) { (void)registry; }
}  // namespace engine
