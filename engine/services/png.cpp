/*
 * Decoding checks size and signature, then drives libpng's low-level reader with callbacks for
 * errors, input and memory that share one DecodeState on DecodePng's stack. ReadHeader parses the
 * header and fixes the output layout, DecodePng checks the dimensions and allocates the picture,
 * and ReadRows fills its pixels in place. Both helpers set their own longjmp target, so a decoding
 * error comes back as false instead of jumping over C++ objects. Encoding uses the simplified
 * interface in two passes.
 */
#include "engine/services/png.hpp"

#include <png.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/services/files.hpp"

namespace engine {

namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// The simplified libpng interface keeps its own error handling (no longjmp through our frames).
// Encoding uses it; decoding needs limits that interface cannot set.
struct ImageGuard {
  png_image image;
  ImageGuard() {
    // libpng requires the structure zeroed and its version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
  }
  ~ImageGuard() { png_image_free(&image); }
  ImageGuard(const ImageGuard&) = delete;
  ImageGuard& operator=(const ImageGuard&) = delete;
  std::string Message() const { return image.message[0] ? std::string(image.message) : "unknown error"; }
};

// What libpng's callbacks see while decoding. Trivially destructible: libpng leaves through
// longjmp, which skips destructors.
struct DecodeState {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  std::size_t read = 0;
  std::size_t allocated = 0;      // bytes libpng (and zlib through it) holds now
  std::size_t allocationLimit = 0;
  char message[256] = {};
  char warning[256] = {};  // the first one: it often says what the error that follows means
};

DecodeState& StateOf(png_const_structrp png) { return *static_cast<DecodeState*>(png_get_io_ptr(png)); }

// libpng does not allow this handler to return. The text is copied into the state first, because
// the jump lands in ReadHeader or ReadRows and only the state carries the reason out to DecodePng.
[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  auto* state = static_cast<DecodeState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", message != nullptr ? message : "unknown error");
  png_longjmp(png, 1);
}

// Recoverable faults in chunks the game ignores, and the reason of some errors ("Image width
// exceeds user limit in IHDR" before "Invalid IHDR data").
void OnWarning(png_structp png, png_const_charp message) {
  auto* state = static_cast<DecodeState*>(png_get_error_ptr(png));
  if (state->warning[0] == '\0' && message != nullptr) std::snprintf(state->warning, sizeof state->warning, "%s", message);
}

void OnRead(png_structp png, png_bytep out, png_size_t length) {
  DecodeState& state = StateOf(png);
  // Written as a subtraction so it cannot wrap: read never exceeds size. png_error does not
  // return, so the copy below runs only when enough bytes remain.
  if (length > state.size - state.read) png_error(png, "read beyond end of data");
  std::memcpy(out, state.data + state.read, length);
  state.read += length;
}

// Every allocation of libpng and zlib counts against the limit; each block carries its size.
constexpr std::size_t kBlockHeader = alignof(std::max_align_t);

png_voidp OnAlloc(png_structp png, png_alloc_size_t size) {
  auto* state = static_cast<DecodeState*>(png_get_mem_ptr(png));
  // The held total never exceeds the limit, so the subtraction cannot wrap. With a limit of 8 MiB
  // and 7 MiB held, a request above 1 MiB is refused.
  if (size > state->allocationLimit - state->allocated) return nullptr;  // libpng reports it
  auto* block = static_cast<unsigned char*>(std::malloc(kBlockHeader + size));
  if (block == nullptr) return nullptr;
  std::memcpy(block, &size, sizeof size);
  state->allocated += size;
  // The header is as long as the strictest alignment, so the address handed out stays aligned for
  // any type. OnFree steps back by the same length to find the size.
  return block + kBlockHeader;
}

void OnFree(png_structp png, png_voidp pointer) {
  if (pointer == nullptr) return;
  auto* state = static_cast<DecodeState*>(png_get_mem_ptr(png));
  unsigned char* block = static_cast<unsigned char*>(pointer) - kBlockHeader;
  png_alloc_size_t size = 0;
  std::memcpy(&size, block, sizeof size);
  state->allocated -= size;
  std::free(block);
}

struct ReadGuard {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~ReadGuard() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }
};

// Reads the header and sets up 8-bit RGB or RGBA output. Only plain data in this frame: an
// error comes back here through longjmp.
bool ReadHeader(png_structp png, png_infop info, const PngLimits& limits) {
  // Returns 0 when set up and non-zero when OnError jumps back. The target dies with this frame,
  // which is why ReadRows sets its own.
  if (setjmp(png_jmpbuf(png))) return false;
  // Set before the header is read, so libpng itself rejects an oversized picture while parsing it.
  png_set_user_limits(png, static_cast<png_uint_32>(limits.maxWidth), static_cast<png_uint_32>(limits.maxHeight));
  png_set_chunk_malloc_max(png, limits.maxChunkBytes);
  png_set_chunk_cache_max(png, 16);
  // Text, colour profiles and the other ancillary chunks are skipped without being buffered;
  // tRNS is not among them, so transparency is kept.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_read_info(png, info);
  // Palette and low-depth grey become 8-bit samples and tRNS becomes an alpha channel. With the
  // 16-bit strip and grey-to-RGB steps below, the output has three or four channels.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_interlace_handling(png);
  // Makes the info describe the transformed output. DecodePng relies on this when it asks for the
  // channels and row bytes.
  png_read_update_info(png, info);
  return true;
}

bool ReadRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  return true;
}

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
  DecodeState state;
  state.data = reinterpret_cast<const unsigned char*>(bytes.data());
  state.size = bytes.size();
  state.allocationLimit = limits.maxDecoderBytes;
  // Declared after the state so that it is destroyed first: freeing libpng's structures calls
  // OnFree, which still updates the state.
  ReadGuard g;
  g.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning, &state, OnAlloc, OnFree);
  if (g.png != nullptr) g.info = png_create_info_struct(g.png);
  // Covers both failures, since info stays null when the reader could not be created.
  if (g.info == nullptr) {
    SetError(error, "bad PNG: out of memory");
    return std::nullopt;
  }
  png_set_read_fn(g.png, &state, OnRead);
  // Joins the error with the first warning, as in "bad PNG: Invalid IHDR data (Image width exceeds
  // user limit in IHDR)".
  auto fail = [&]() {
    std::string why = std::string("bad PNG: ") + (state.message[0] ? state.message : "unknown error");
    if (state.warning[0] != '\0') why += std::string(" (") + state.warning + ")";
    SetError(error, why);
    return std::nullopt;
  };
  if (!ReadHeader(g.png, g.info, limits)) return fail();

  const auto w = static_cast<long long>(png_get_image_width(g.png, g.info));
  const auto h = static_cast<long long>(png_get_image_height(g.png, g.info));
  // The 64-bit sides keep the product from overflowing. By default 8192 x 4096 is exactly the
  // pixel limit and passes, while 16384 x 16384 fits each side but is refused.
  if (w <= 0 || h <= 0 || w > limits.maxWidth || h > limits.maxHeight || w * h > limits.maxPixels) {
    SetError(error,
             "PNG picture of " + std::to_string(w) + " x " + std::to_string(h) + " is over the limits");
    return std::nullopt;
  }
  const int channels = png_get_channels(g.png, g.info);
  if (channels != 3 && channels != 4) {
    SetError(error, "bad PNG: unsupported pixel layout");
    return std::nullopt;
  }
  auto picture = Picture::Make(static_cast<int>(w), static_cast<int>(h),
                               channels == 4 ? PixelFormat::RGBA8 : PixelFormat::RGB8);
  const std::size_t rowBytes = png_get_rowbytes(g.png, g.info);
  // libpng writes rowBytes through each row pointer without knowing the buffer's size, so the
  // layouts must agree exactly. A 100 x 50 RGBA picture needs 400 bytes a row and 20000 in all.
  if (!picture || rowBytes != static_cast<std::size_t>(w) * static_cast<std::size_t>(channels) ||
      picture->pixels.size() != rowBytes * static_cast<std::size_t>(h)) {
    SetError(error, "PNG picture of " + std::to_string(w) + " x " + std::to_string(h) + " is too large");
    return std::nullopt;
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(h));
  // Rows point straight into the picture, so no copy follows. The pixel buffer must not be resized
  // until ReadRows is done.
  for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = picture->pixels.data() + y * rowBytes;
  if (!ReadRows(g.png, rows.data())) return fail();
  return picture;
}

std::optional<Picture> ReadPng(const std::filesystem::path& file, std::string* error, const PngLimits& limits) {
  auto bytes = ReadWholeFile(file, limits.maxBytes, error);
  if (!bytes) return std::nullopt;
  return DecodePng(*bytes, error, limits);
}

std::optional<std::string> EncodePng(const Picture& picture, std::string* error) {
  const auto expected = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) *
                        static_cast<std::size_t>(picture.channels());
  // libpng trusts the dimensions and would read past a pixel buffer that is too short.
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
  // Here size goes in as the buffer's capacity and comes out as the bytes written, hence the
  // resize below.
  if (!png_image_write_to_memory(&g.image, out.data(), &size, 0, picture.pixels.data(), 0, nullptr)) {
    SetError(error, "PNG encoding failed: " + g.Message());
    return std::nullopt;
  }
  out.resize(static_cast<std::size_t>(size));
  return out;
}

bool SavePng(const std::filesystem::path& file, const Picture& picture, std::string* error) {
  // Encoding finishes before the file is touched, so a picture that cannot be encoded leaves an
  // existing file as it was.
  auto bytes = EncodePng(picture, error);
  if (!bytes) return false;
  return WriteFileAtomically(file, *bytes, error);
}

}  // namespace engine
