#include "engine/services/files.hpp"

#include "engine/engine.hpp"

namespace engine {

DataFolder::DataFolder(Engine& engine) : engine_(engine) { (void)engine_; }
DataFolder::~DataFolder() = default;

}  // namespace engine
