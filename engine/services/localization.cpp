/*
 * Construction only binds a reference to the engine, which must outlive this object.
 */
#include "engine/services/localization.hpp"

#include "engine/engine.hpp"

namespace engine {

Localization::Localization(Engine& engine) : engine_(engine) { (void)engine_; }
Localization::~Localization() = default;

}  // namespace engine
