/*
 * Makes pictures within the size limits and reads, writes and crops their pixels by coordinate.
 * Make sizes one byte vector for width x height x channels, At and Set compute the same offset
 * into it, and CropFromBottom uses all three while turning screen rows counted from the bottom
 * into picture rows counted from the top.
 */
#include "engine/render/picture.hpp"

namespace engine {

std::optional<Picture> Picture::Make(int width, int height, PixelFormat format, Color32 fill) {
  // Both limits count: a side may be 32768, but then the other is at most 2048. Zero sides pass
  // and give an empty picture.
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide ||
      static_cast<long long>(width) * height > kMaxPixels) {
    return std::nullopt;
  }
  Picture p;
  p.width = width;
  p.height = height;
  p.format = format;
  const auto n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  const int ch = p.channels();
  p.pixels.resize(n * static_cast<std::size_t>(ch));
  for (std::size_t i = 0; i < n; ++i) {
    std::uint8_t* px = p.pixels.data() + i * static_cast<std::size_t>(ch);
    px[0] = fill.r;
    px[1] = fill.g;
    px[2] = fill.b;
    if (ch == 4) px[3] = fill.a;
  }
  return p;
}

Color32 Picture::At(int x, int y) const {
  if (!Contains(x, y)) return Color32{0, 0, 0, 0};
  const int ch = channels();
  const std::size_t at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
      static_cast<std::size_t>(ch);
  // The members are public, so pixels may be shorter than width and height say; such a position
  // reads like one outside.
  if (at + static_cast<std::size_t>(ch) > pixels.size()) return Color32{0, 0, 0, 0};
  const std::uint8_t* px = pixels.data() + at;
  return Color32{px[0], px[1], px[2], ch == 4 ? px[3] : std::uint8_t{255}};
}

void Picture::Set(int x, int y, Color32 c) {
  if (!Contains(x, y)) return;
  const int ch = channels();
  const std::size_t at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
      static_cast<std::size_t>(ch);
  if (at + static_cast<std::size_t>(ch) > pixels.size()) return;
  std::uint8_t* px = pixels.data() + at;
  px[0] = c.r;
  px[1] = c.g;
  px[2] = c.b;
  if (ch == 4) px[3] = c.a;
}

std::optional<Picture> CropFromBottom(const Picture& frame, PixelRect rect) {
  if (rect.width <= 0 || rect.height <= 0) return std::nullopt;
  auto out = Picture::Make(rect.width, rect.height, PixelFormat::RGB8);
  if (!out) return std::nullopt;
  for (int row = 0; row < rect.height; ++row) {
    // Row `row` of the picture (from its top) is screen row rect.y + height - 1 - row from the
    // bottom, which is frame row (frame.height - 1 - that) from the top.
    const long long fromBottom = static_cast<long long>(rect.y) + rect.height - 1 - row;
    // For a frame 100 high and a rect with y = 10 and height 20, row 0 is 29 from the bottom and
    // so frame row 70; row 19 is frame row 89.
    const long long frameRow = static_cast<long long>(frame.height) - 1 - fromBottom;
    for (int col = 0; col < rect.width; ++col) {
      const long long frameCol = static_cast<long long>(rect.x) + col;
      if (frameRow < 0 || frameRow >= frame.height || frameCol < 0 || frameCol >= frame.width) continue;
      Color32 c = frame.At(static_cast<int>(frameCol), static_cast<int>(frameRow));
      c.a = 255;
      out->Set(col, row, c);
    }
  }
  return out;
}

}  // namespace engine
