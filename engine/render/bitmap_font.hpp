#pragma once
// A small built-in 5 x 7 dot font for the printable ASCII characters; any other character is
// drawn as a hollow box. Glyphs sit in cells of 6 x 8 dots (one dot of space right and below).
namespace engine {

struct BitmapFont {
  static constexpr int kGlyphWidth = 5;
  static constexpr int kGlyphHeight = 7;
  static constexpr int kCellWidth = 6;
  static constexpr int kCellHeight = 8;

  // Whether the dot at (column, row) of the glyph of `c` is set; row 0 is the top.
  static bool Dot(char32_t c, int column, int row);
};

}  // namespace engine
