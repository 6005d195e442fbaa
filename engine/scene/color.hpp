/*
 * Two colour formats, both opaque white by default, and the conversions between them.
 */
#pragma once
#include <algorithm>
#include <cstdint>

namespace engine {

// Colour with float channels in 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

// Colour with 8-bit channels.
struct Color32 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Color32&) const = default;
};

inline Color ToColor(Color32 c) {
  return Color{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

// Channels are clamped before scaling, and the added 0.5 makes the cast round: 0.5 gives 127.5 +
// 0.5 = 128.
inline Color32 ToColor32(Color c) {
  auto q = [](float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  return Color32{q(c.r), q(c.g), q(c.b), q(c.a)};
}

}  // namespace engine
