/*
 * Classifies a screen by its longer side over its shorter, so portrait and landscape give the same
 * answer: 1080 by 2340 is about 2.167 and passes only CheckAspect919.
 */
#include "game/core/get_aspect.hpp"

#include "engine/services/device.hpp"

namespace game {

GetAspect::GetAspect(const engine::Device& device)
    : width_(device.screenWidth), height_(device.screenHeight) {}

float GetAspect::KeisanAspectHi() const {
  // Avoids dividing by zero; the resulting 0 matches no class.
  if (width_ <= 0 || height_ <= 0) return 0.0f;
  const auto w = static_cast<float>(width_);
  const auto h = static_cast<float>(height_);
  return width_ > height_ ? w / h : h / w;
}

bool GetAspect::CheckAspect34() const {
  const float r = KeisanAspectHi();
  return r > 1.30f && r < 1.35f;
}

bool GetAspect::CheckAspect4159() const {
  const float r = KeisanAspectHi();
  return r > 1.43f && r < 1.44f;
}

bool GetAspect::CheckAspect23() const {
  const float r = KeisanAspectHi();
  return r > 1.49f && r < 1.53f;
}

bool GetAspect::CheckAspect919() const {
  const float r = KeisanAspectHi();
  return r > 2.16f && r < 2.17f;
}

// Exact comparison works because 2.0 has an exact float form: 2160 / 1080 matches.
bool GetAspect::CheckAspect12() const { return KeisanAspectHi() == 2.0f; }

}  // namespace game
