#include "engine/services/png.hpp"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

Picture Gradient(int w, int h, PixelFormat format) {
  Picture p = *Picture::Make(w, h, format);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const auto v = static_cast<std::uint8_t>(x * 37 + y * 11);
      p.Set(x, y,
            Color32{v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(x * y),
                    static_cast<std::uint8_t>(y * 60)});
    }
  }
  return p;
}

std::string BigEndian(std::uint32_t v) {
  return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                     static_cast<char>(v)};
}

// A file with a well-formed header chunk (correct checksum) claiming the given size, and no data.
std::string HeaderOnly(std::uint32_t w, std::uint32_t h) {
  std::string body = "IHDR" + BigEndian(w) + BigEndian(h) + std::string{8, 2, 0, 0, 0};
  const auto crc = static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
  return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13) + body + BigEndian(crc);
}

TEST(Png, RoundTripKeepsEveryPixelAndTheFormat) {
  for (PixelFormat format : {PixelFormat::RGB8, PixelFormat::RGBA8}) {
    const Picture original = Gradient(37, 11, format);
    std::string error;
    const auto bytes = EncodePng(original, &error);
    ASSERT_TRUE(bytes) << error;
    const auto decoded = DecodePng(*bytes, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(*decoded, original);
  }
}

TEST(Png, BadOrOversizedBytesAreAnErrorValue) {
  const std::string good = *EncodePng(Gradient(64, 64, PixelFormat::RGB8));
  std::string flipped = good;
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5a);
  struct Case {
    const char* what;
    std::string bytes;
    PngLimits limits;
  };
  PngLimits narrow;
  narrow.maxWidth = 63;
  PngLimits few;
  few.maxPixels = 64 * 64 - 1;
  PngLimits small;
  small.maxBytes = good.size() - 1;
  const Case cases[] = {
      {"empty", "", {}},
      {"not a PNG", "GIF89a and some more bytes", {}},
      {"signature only", good.substr(0, 8), {}},
      {"cut in half", good.substr(0, good.size() / 2), {}},
      {"a damaged byte", flipped, {}},
      {"a header claiming 100000 x 100000", HeaderOnly(100000, 100000), {}},
      {"a header claiming zero width", HeaderOnly(0, 10), {}},
      {"wider than the limit", good, narrow},
      {"more pixels than the limit", good, few},
      {"a file longer than the limit", good, small},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(DecodePng(c.bytes, &error, c.limits));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_TRUE(DecodePng(good));
}

TEST(Png, EmptyOrMalformedPicturesAreNotEncoded) {
  Picture broken = Gradient(4, 4, PixelFormat::RGB8);
  broken.pixels.pop_back();
  std::string error;
  EXPECT_FALSE(EncodePng(broken, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(EncodePng(Picture{}));
}

TEST(Png, SavePngWritesADecodableFile) {
  const auto file =
      std::filesystem::temp_directory_path() / ("escape_png_" + std::to_string(::getpid()) + ".png");
  const Picture p = Gradient(5, 3, PixelFormat::RGB8);
  std::string error;
  ASSERT_TRUE(SavePng(file, p, &error)) << error;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::filesystem::remove(file);
  const auto back = DecodePng(bytes.str());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, p);
  EXPECT_FALSE(SavePng("/nonexistent-folder/x.png", p, &error));
}

}  // namespace
}  // namespace engine
