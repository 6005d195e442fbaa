#pragma once
// PNG encoding and decoding of pictures (libpng). Decoding checks the size before it allocates,
// skips the chunks the game never reads and holds libpng to a memory limit: bytes that are not
// a PNG, a damaged file or a picture over the limits give an error text, never a crash.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/picture.hpp"

namespace engine {

struct PngLimits {
  int maxWidth = 16384;
  int maxHeight = 16384;
  long long maxPixels = 1LL << 25;
  std::size_t maxBytes = std::size_t{64} << 20;  // of the encoded file
  // libpng's own working memory (rows, zlib state, chunk buffers), beside the picture's pixels.
  std::size_t maxDecoderBytes = std::size_t{8} << 20;
  // The largest chunk libpng buffers whole.
  std::size_t maxChunkBytes = std::size_t{1} << 20;
};

// The picture in `bytes`: RGBA when the file has transparency, else RGB. On failure nothing,
// with the reason in `error`.
std::optional<Picture> DecodePng(std::string_view bytes, std::string* error = nullptr,
                                 const PngLimits& limits = {});
// The same from a file, whose size is checked against `limits.maxBytes` before it is read.
std::optional<Picture> ReadPng(const std::filesystem::path& file, std::string* error = nullptr,
                               const PngLimits& limits = {});
// The PNG file bytes of `picture` (its format kept). Nothing for an empty or malformed picture.
std::optional<std::string> EncodePng(const Picture& picture, std::string* error = nullptr);
// Encodes and writes to `file`, replacing it atomically.
bool SavePng(const std::filesystem::path& file, const Picture& picture, std::string* error = nullptr);

}  // namespace engine
