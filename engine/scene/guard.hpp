#pragma once
// Entry points into game code (taps, delayed steps, tween callbacks, animation events,
// lifecycle hooks) run under Guard: a ContentError or any other exception is logged and
// ends only that handler.
#include <exception>
#include <string>

#include "engine/scene/content_error.hpp"
#include "engine/services/log.hpp"

namespace engine {

template <class Describe, class F>
bool Guard(Log& log, Describe&& where, F&& fn) {
  try {
    fn();
    return true;
  } catch (const ContentError& e) {
    log.Error(std::string("content error in ") + std::string(where()) + ": " + e.what());
  } catch (const std::exception& e) {
    log.Error(std::string("error in ") + std::string(where()) + ": " + e.what());
  } catch (...) {
    log.Error(std::string("unknown error in ") + std::string(where()));
  }
  return false;
}

}  // namespace engine
