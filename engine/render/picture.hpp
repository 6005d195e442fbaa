#pragma once
// A picture in memory: 8-bit RGB or RGBA pixels, rows from the top. Content pictures, captured
// screen bands and the compositor's frame are all pictures.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/color.hpp"

namespace engine {

enum class PixelFormat { RGB8, RGBA8 };

struct Picture {
  // Larger pictures are refused (Make yields nothing).
  static constexpr int kMaxSide = 1 << 15;
  static constexpr long long kMaxPixels = 1LL << 26;

  int width = 0;
  int height = 0;
  PixelFormat format = PixelFormat::RGB8;
  std::vector<std::uint8_t> pixels;  // row-major, top row first, channels interleaved

  // A picture filled with one colour; nothing when a side is negative or it is too large.
  static std::optional<Picture> Make(int width, int height, PixelFormat format,
                                     Color32 fill = Color32{0, 0, 0, 255});

  int channels() const { return format == PixelFormat::RGBA8 ? 4 : 3; }
  bool empty() const { return width <= 0 || height <= 0; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // (x from the left, y from the top); outside the picture reads as transparent black.
  Color32 At(int x, int y) const;
  // Ignored outside the picture; the alpha is dropped on RGB pictures.
  void Set(int x, int y, Color32 c);

  bool operator==(const Picture&) const = default;
};

using PicturePtr = std::shared_ptr<const Picture>;

// A rectangle of whole pixels with its origin at the bottom left of a screen or frame.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

// The RGB picture of `rect` of `frame`, where the rectangle counts rows from the bottom of the
// frame; pixels outside the frame are black. Nothing when the rectangle is empty or too large.
std::optional<Picture> CropFromBottom(const Picture& frame, PixelRect rect);

}  // namespace engine
