/*
 * Checks the PNG encoder and decoder against each other, against files written directly with
 * libpng, and against damaged, oversized or misleading input. Small helpers build a patterned
 * picture, a bare header or a file in a chosen pixel layout; the tests pass those bytes to the
 * decoder and compare whole pictures. Failures are expected as an empty result with a message in
 * the optional error string, and limits are passed per call.
 */
#include "engine/services/png.hpp"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <csetjmp>
#include <vector>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_dir.hpp"

namespace engine {
namespace {

// The casts keep the low 8 bits, so the pattern wraps: at x = 10, y = 0 the red value is 370 - 256
// = 114. Neighbouring pixels therefore differ, and a swapped channel or shifted row shows up in a
// comparison. The result of Make is dereferenced unchecked, so the size must be one it accepts.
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

// Writes four bytes in each case, highest first, as PNG stores its numbers: 100000 is 0x000186A0
// and becomes 00 01 86 A0.
std::string BigEndian(std::uint32_t v) {
  return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                     static_cast<char>(v)};
}

// A file with a well-formed header chunk (correct checksum) claiming the given size, and no data.
std::string HeaderOnly(std::uint32_t w, std::uint32_t h) {
  // The checksum of a PNG chunk covers its type and data but not its length, so the type is part
  // of `body`. The five bytes after the size mean 8 bits per sample, RGB, standard compression and
  // filter, and no interlacing.
  std::string body = "IHDR" + BigEndian(w) + BigEndian(h) + std::string{8, 2, 0, 0, 0};
  const auto crc = static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
  // 13 is the length of the data alone: 4 bytes of width, 4 of height and 5 of layout. The correct
  // checksum keeps a decoder from refusing the header as merely damaged before it looks at the
  // size.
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
  // XOR with a value other than zero is certain to change the byte, whatever the encoder put
  // there.
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5a);
  struct Case {
    const char* what;
    std::string bytes;
    PngLimits limits;
  };
  PngLimits narrow;
  // Each of the three limits is set one below what the good file needs: 63 of 64 columns, 4095 of
  // 4096 pixels, and one byte less than its length.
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
    // A fresh string per case, so a message left by an earlier case cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(DecodePng(c.bytes, &error, c.limits));
    EXPECT_FALSE(error.empty());
  }
  // The unchanged file decodes under the default limits, so the refusals above come from the
  // damage or the tightened limit.
  EXPECT_TRUE(DecodePng(good));
}

// libpng reports an error by jumping back to the setjmp, which then returns nonzero, and the
// function gives false. The writing calls sit in a function of their own that holds no C++
// objects, since a jump over pending destructors is undefined behaviour.
bool WriteRows(png_structp png, png_infop info, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

// PNG bytes in another pixel layout than the encoder writes, written with libpng itself.
std::string Write(int colorType, int bitDepth, bool interlaced, int w, int h,
                  const std::vector<std::vector<png_byte>>& rows, const std::vector<png_color>& colours = {},
                  const std::vector<png_byte>& alphas = {}) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng hands its output over in pieces; the callback finds `out` through the io pointer and
  // appends each piece. The string has to outlive the writing.
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t n) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), n);
      },
      nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), bitDepth, colorType,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!colours.empty()) png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  if (!alphas.empty()) png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
  std::vector<png_bytep> pointers;
  // libpng takes pointers to non-const rows, hence the cast. The pointers refer into `rows`, which
  // must stay unchanged until WriteRows returns.
  for (const auto& r : rows) pointers.push_back(const_cast<png_bytep>(r.data()));
  const bool ok = WriteRows(png, info, pointers.data());
  png_destroy_write_struct(&png, &info);
  // An empty string stands for a failed write; the caller asserts that its bytes are not empty
  // before decoding them.
  return ok ? out : std::string();
}

TEST(Png, EveryPixelLayoutDecodesToRgbOrRgba) {
  // Two rows of three pixels: grey levels, and the same with alpha.
  const int w = 3, h = 2;
  const png_byte grey[w * h] = {0, 128, 255, 30, 60, 90};
  const png_byte alpha[w * h] = {255, 0, 128, 255, 10, 0};
  // Builds rows for any of the layouts: grey is repeated in each colour sample, and with alpha the
  // last sample of a pixel takes the alpha value instead.
  auto rowsOf = [&](int samples, int bytesPerSample, bool withAlpha) {
    std::vector<std::vector<png_byte>> rows(h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const png_byte g = grey[y * w + x];
        for (int c = 0; c < samples; ++c) {
          const png_byte v = (withAlpha && c == samples - 1) ? alpha[y * w + x] : g;
          // Repeating the byte makes a 16-bit sample that reduces to the same 8 bits: 128 becomes
          // 0x8080, or 32896, and comes back as 128.
          for (int b = 0; b < bytesPerSample; ++b) rows[y].push_back(v);  // 16-bit: v * 257
        }
      }
    }
    return rows;
  };
  // The expected picture has grey spread over three equal channels. Without alpha the format is
  // RGB8 and the pixels are opaque, so the comparison also covers the format chosen by the
  // decoder.
  auto expect = [&](bool withAlpha) {
    Picture p = *Picture::Make(w, h, withAlpha ? PixelFormat::RGBA8 : PixelFormat::RGB8);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const png_byte g = grey[y * w + x];
        p.Set(x, y, Color32{g, g, g, withAlpha ? alpha[y * w + x] : png_byte{255}});
      }
    }
    return p;
  };
  // The palette holds the six greys; index i is pixel i.
  std::vector<png_color> colours;
  std::vector<png_byte> alphas;
  std::vector<std::vector<png_byte>> indices(h);
  for (int i = 0; i < w * h; ++i) {
    colours.push_back(png_color{grey[i], grey[i], grey[i]});
    alphas.push_back(alpha[i]);
    // Pixel 4, for example, lands in row 4 / 3 = 1 with the value 4, which selects the fifth
    // palette entry.
    indices[i / w].push_back(static_cast<png_byte>(i));
  }
  struct Case {
    const char* name;
    std::string bytes;
    bool withAlpha;
  };
  const Case cases[] = {
      {"grey", Write(PNG_COLOR_TYPE_GRAY, 8, false, w, h, rowsOf(1, 1, false)), false},
      {"grey and alpha", Write(PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, w, h, rowsOf(2, 1, true)), true},
      {"16-bit RGB", Write(PNG_COLOR_TYPE_RGB, 16, false, w, h, rowsOf(3, 2, false)), false},
      {"interlaced RGBA", Write(PNG_COLOR_TYPE_RGBA, 8, true, w, h, rowsOf(4, 1, true)), true},
      {"palette", Write(PNG_COLOR_TYPE_PALETTE, 8, false, w, h, indices, colours), false},
      {"palette with transparency", Write(PNG_COLOR_TYPE_PALETTE, 8, false, w, h, indices, colours, alphas), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.bytes.empty());
    std::string error;
    const auto decoded = DecodePng(c.bytes, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(*decoded, expect(c.withAlpha));
  }
}

TEST(Png, HostileChunksAreSkippedWithinASmallMemoryLimit) {
  // Each declares a 2 GiB text or profile chunk in a file of a few dozen bytes; libpng used to
  // allocate all of it.
  const std::filesystem::path corpus = std::string(ESCAPE_SOURCE_DIR) + "/tests/fuzz/corpus/png";
  PngLimits tight;
  // 128 KiB, far below the size the chunks declare, so a decoder that believed them would have to
  // go over it.
  tight.maxDecoderBytes = 128 << 10;
  for (const char* name : {"text_2gib", "ztxt_2gib", "itxt_2gib", "iccp_2gib"}) {
    SCOPED_TRACE(name);
    const std::string bytes = test_support::ReadFile(corpus / (std::string(name) + ".png"));
    ASSERT_LT(bytes.size(), 100u);
    std::string error;
    // The time bound catches a decoder that still works its way through the declared length; the
    // steady clock is not moved by changes to the system time.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(DecodePng(bytes, &error, tight));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.5);
    EXPECT_FALSE(error.empty());
  }
  // A picture with a text chunk before its pixels decodes within the same limit; a limit too
  // small for libpng itself is an error value, not an allocation past it.
  const std::string red = test_support::ReadFile(corpus / "red_with_text.png");
  const auto pixel = DecodePng(red, nullptr, tight);
  ASSERT_TRUE(pixel);
  EXPECT_EQ(pixel->At(0, 0), (Color32{255, 0, 0, 255}));
  // The pixels take 1024 * 512 * 4 bytes, or 2 MiB, and still decode under the 128 KiB limit. The
  // limit therefore does not count the finished picture.
  const std::string big = *EncodePng(Gradient(1024, 512, PixelFormat::RGBA8));
  EXPECT_TRUE(DecodePng(big, nullptr, tight));
  PngLimits starved;
  starved.maxDecoderBytes = 4 << 10;
  std::string error;
  EXPECT_FALSE(DecodePng(big, &error, starved));
  EXPECT_NE(error.find("bad PNG"), std::string::npos) << error;
}

TEST(Png, OversizedFileIsRefusedBeforeItIsRead) {
  test_support::TempDir dir;
  const auto file = dir.path() / "huge.png";
  test_support::WriteFile(file, *EncodePng(Gradient(4, 4, PixelFormat::RGB8)));
  // The file starts as a valid PNG and is stretched to one byte over the default limit, so its
  // length is the reason for the refusal.
  std::filesystem::resize_file(file, PngLimits{}.maxBytes + 1);  // sparse: nothing to read
  std::string error;
  EXPECT_FALSE(ReadPng(file, &error));
  EXPECT_NE(error.find("over the limit"), std::string::npos) << error;
  EXPECT_FALSE(ReadPng(dir.path() / "missing.png", &error));
  // An exact comparison: the second call must replace the message the first one left in the same
  // string.
  EXPECT_EQ(error, "file not found");
}

TEST(Png, EmptyOrMalformedPicturesAreNotEncoded) {
  Picture broken = Gradient(4, 4, PixelFormat::RGB8);
  // The pixel data is now one element short of what the width, height and format call for.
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
  // Removed once the bytes are in memory and before the next assertions, so a failure there leaves
  // no file behind.
  std::filesystem::remove(file);
  const auto back = DecodePng(bytes.str());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, p);
  EXPECT_FALSE(SavePng("/nonexistent-folder/x.png", p, &error));
}

}  // namespace
}  // namespace engine
