#include "engine/services/png.hpp"

#include <png.h>

#include <cstring>

#include "engine/services/files.hpp"

namespace engine {

namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// The simplified libpng interface keeps its own error handling (no longjmp through our frames).
struct ImageGuard {
  png_image image;
  ImageGuard() {
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
  }
  ~ImageGuard() { png_image_free(&image); }
  ImageGuard(const ImageGuard&) = delete;
  ImageGuard& operator=(const ImageGuard&) = delete;
  std::string Message() const { return image.message[0] ? std::string(image.message) : "unknown error"; }
};

}  // namespace

std::optional<Picture> DecodePng(std::string_view bytes, std::string* error, const PngLimits& limits) {
  if (bytes.size() > limits.maxBytes) {
    SetError(error, "PNG file of " + std::to_string(bytes.size()) + " bytes is over the limit");
    return std::nullopt;
  }
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) {
    SetError(error, "not a PNG file");
    return std::nullopt;
  }
  ImageGuard g;
  if (!png_image_begin_read_from_memory(&g.image, bytes.data(), bytes.size())) {
    SetError(error, "bad PNG: " + g.Message());
    return std::nullopt;
  }
  const auto w = static_cast<long long>(g.image.width);
  const auto h = static_cast<long long>(g.image.height);
  if (w <= 0 || h <= 0 || w > limits.maxWidth || h > limits.maxHeight || w * h > limits.maxPixels) {
    SetError(error,
             "PNG picture of " + std::to_string(w) + " x " + std::to_string(h) + " is over the limits");
    return std::nullopt;
  }
  const bool alpha = (g.image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  g.image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  auto picture =
      Picture::Make(static_cast<int>(w), static_cast<int>(h), alpha ? PixelFormat::RGBA8 : PixelFormat::RGB8);
  if (!picture || picture->pixels.size() != PNG_IMAGE_SIZE(g.image)) {
    SetError(error, "PNG picture of " + std::to_string(w) + " x " + std::to_string(h) + " is too large");
    return std::nullopt;
  }
  if (!png_image_finish_read(&g.image, nullptr, picture->pixels.data(), 0, nullptr)) {
    SetError(error, "bad PNG: " + g.Message());
    return std::nullopt;
  }
  return picture;
}

std::optional<std::string> EncodePng(const Picture& picture, std::string* error) {
  const auto expected = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) *
                        static_cast<std::size_t>(picture.channels());
  if (picture.empty() || picture.pixels.size() != expected) {
    SetError(error, "cannot encode an empty or malformed picture");
    return std::nullopt;
  }
  ImageGuard g;
  g.image.width = static_cast<png_uint_32>(picture.width);
  g.image.height = static_cast<png_uint_32>(picture.height);
  g.image.format = picture.format == PixelFormat::RGBA8 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // First pass measures, second pass writes.
  if (!png_image_write_to_memory(&g.image, nullptr, &size, 0, picture.pixels.data(), 0, nullptr)) {
    SetError(error, "PNG encoding failed: " + g.Message());
    return std::nullopt;
  }
  std::string out(static_cast<std::size_t>(size), '\0');
  if (!png_image_write_to_memory(&g.image, out.data(), &size, 0, picture.pixels.data(), 0, nullptr)) {
    SetError(error, "PNG encoding failed: " + g.Message());
    return std::nullopt;
  }
  out.resize(static_cast<std::size_t>(size));
  return out;
}

bool SavePng(const std::filesystem::path& file, const Picture& picture, std::string* error) {
  auto bytes = EncodePng(picture, error);
  if (!bytes) return false;
  return WriteFileAtomically(file, *bytes, error);
}

}  // namespace engine
