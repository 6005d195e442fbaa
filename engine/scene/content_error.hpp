#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A fault in the game's content (for example a message to a tag no object carries). Thrown to
// abort the rest of the current handler; every entry point into game code catches and logs it.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
