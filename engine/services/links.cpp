/*
 * Copies each address into the list before logging it, so callers may pass temporaries.
 */
#include "engine/services/links.hpp"

#include "engine/services/log.hpp"

namespace engine {

void Links::Open(std::string_view address) {
  opened_.emplace_back(address);
  log_.Info("open link " + std::string(address));
}

}  // namespace engine
