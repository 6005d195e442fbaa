/*
 * Paints the UI on the CPU and hands rectangles of the result to callers that asked for them.
 * Render makes a frame of the device's screen size and gives each collected item to Draw. Draw
 * works from pixel to item: it takes each pixel centre back into the item's rect space and asks
 * what lies there, a text dot, a picture's pixel or the plain colour. RequestCapture only queues;
 * ServeCaptures, run in the Capture phase, renders once and crops the queued rectangles from that
 * frame. Screen and rect y run upwards but picture rows downwards, so crossing between them flips
 * the row.
 */
#include "engine/render/compositor.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.hpp"
#include "engine/render/bitmap_font.hpp"
#include "engine/render/render.hpp"
#include "engine/scene/guard.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui.hpp"

namespace engine {

namespace {

struct Rgba {
  float r, g, b, a;
};

// floor(v) or ceil(v) held to [lo, hi] before it becomes an int (v may be huge or NaN).
int Bounded(float v, int lo, int hi) {
  // The negated tests are also true for NaN, which therefore gives lo, and the cast is reached
  // only by values strictly between the bounds. With bounds 0 and 1920, -3 gives 0, 5000 gives
  // 1920 and 12 gives 12.
  if (!(v > static_cast<float>(lo))) return lo;
  if (!(v < static_cast<float>(hi))) return hi;
  return static_cast<int>(v);
}

void Blend(Picture& frame, int x, int row, Rgba c) {
  if (!(c.a > 0.0f)) return;
  const float a = std::min(c.a, 1.0f);
  const Color32 under = frame.At(x, row);
  auto mix = [a](float src, std::uint8_t dst) {
    // Source over an opaque background, so no alpha of the frame enters. White at alpha 0.5 over
    // 100 gives 127.5 + 50 = 177.5, and the 0.5 added below rounds it to 178.
    const float v = std::clamp(src, 0.0f, 1.0f) * 255.0f * a + static_cast<float>(dst) * (1.0f - a);
    return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
  };
  frame.Set(x, row, Color32{mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b), 255});
}

// Code points of UTF-8 text; a broken sequence reads as one unknown character per byte.
std::vector<std::vector<char32_t>> Lines(const std::string& text) {
  std::vector<std::vector<char32_t>> lines(1);
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xe ? 3 : (b >> 3) == 0x1e ? 4 : 0;
    char32_t cp = 0xfffd;
    if (n == 1) {
      cp = b;
    } else if (n > 1 && i + n <= text.size()) {
      // Keeps the payload bits of the lead byte. For C3 A9, n is 2, the mask is 1f and 3 remains;
      // then (3 << 6) | 29 is e9 in hex.
      cp = b & (0x7f >> n);
      for (std::size_t k = 1; k < n; ++k) {
        const auto cont = static_cast<unsigned char>(text[i + k]);
        if ((cont & 0xc0) != 0x80) {
          // Only the lead byte is consumed, so the byte that broke the sequence is read afresh and
          // a newline there still breaks the line.
          n = 1;
          cp = 0xfffd;
          break;
        }
        cp = (cp << 6) | (cont & 0x3f);
      }
    } else {
      n = 1;
    }
    i += n;
    if (cp == '\n')
      lines.emplace_back();
    else if (cp != '\r')
      lines.back().push_back(cp);
  }
  return lines;
}

// Where a text's glyphs lie in its rect space: dots of `dot` units from `origin` (top left).
struct TextLayout {
  std::vector<std::vector<char32_t>> lines;
  float dot = 1.0f;
  std::vector<float> lineX;  // left edge of each line
  float top = 0.0f;

  bool DotAt(glm::vec2 p) const {
    constexpr float kFar = 1e9f;  // beyond any line of any text
    const float fromTop = top - p.y;
    if (!(fromTop >= 0.0f) || fromTop / dot > kFar) return false;
    const auto row = static_cast<long long>(std::floor(fromTop / dot));
    const long long line = row / BitmapFont::kCellHeight;
    if (line < 0 || line >= static_cast<long long>(lines.size())) return false;
    const float fromLeft = p.x - lineX[static_cast<std::size_t>(line)];
    if (!(fromLeft >= 0.0f) || fromLeft / dot > kFar) return false;
    const auto col = static_cast<long long>(std::floor(fromLeft / dot));
    const long long ch = col / BitmapFont::kCellWidth;
    const auto& chars = lines[static_cast<std::size_t>(line)];
    if (ch >= static_cast<long long>(chars.size())) return false;
    return BitmapFont::Dot(chars[static_cast<std::size_t>(ch)],
                           static_cast<int>(col % BitmapFont::kCellWidth),
                           static_cast<int>(row % BitmapFont::kCellHeight));
  }
};

// Nothing is wrapped or shrunk to the rect; text that reaches past it is cut off because Draw
// tests only points inside the rect.
TextLayout LayOut(const Text& text, const UiRect& rect) {
  TextLayout t;
  t.lines = Lines(text.text());
  t.dot = static_cast<float>(std::max(text.fontSize(), 1)) / BitmapFont::kCellHeight;
  const float height = (static_cast<float>(t.lines.size()) * BitmapFont::kCellHeight - 1) * t.dot;
  const int a = static_cast<int>(text.alignment());
  const int column = a % 3, band = a / 3;  // left/centre/right, upper/middle/lower
  const float top = rect.max().y;
  // y grows upwards. In a rect from 0 to 100, a text 30 high starts at 100, 65 or 30.
  t.top = band == 0 ? top : band == 1 ? top - (rect.size.y - height) * 0.5f : rect.min.y + height;
  for (const auto& line : t.lines) {
    const float w =
        line.empty() ? 0.0f : (static_cast<float>(line.size()) * BitmapFont::kCellWidth - 1) * t.dot;
    t.lineX.push_back(column == 0   ? rect.min.x
                      : column == 1 ? rect.min.x + (rect.size.x - w) * 0.5f
                                    : rect.max().x - w);
  }
  return t;
}

Rgba Sample(const Picture& p, float u, float v) {
  // u from the left, v from the bottom; the picture's rows run from the top.
  const int x = Bounded(std::floor(u * static_cast<float>(p.width)), 0, p.width - 1);
  // v = 0 gives row p.height, one too far, and is held to the last row. An empty picture has no
  // such row, so Draw must not pass one.
  const int y = Bounded(std::floor((1.0f - v) * static_cast<float>(p.height)), 0, p.height - 1);
  const Color32 c = p.At(x, y);
  return Rgba{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

}  // namespace

Compositor::Compositor(Engine& engine) : engine_(engine) {
  engine.AddSystem(Engine::Phase::Capture, [this](float) { ServeCaptures(); });
}

Compositor::~Compositor() = default;

Picture Compositor::Render() {
  const Device& d = engine_.device();
  auto frame = Picture::Make(std::max(d.screenWidth, 0), std::max(d.screenHeight, 0), PixelFormat::RGB8);
  if (!frame) {
    engine_.log().Error("compositor: a screen of " + std::to_string(d.screenWidth) + " x " +
                        std::to_string(d.screenHeight) + " is too large to draw");
    // ServeCaptures still works with this empty frame: its captures come out black.
    return Picture{};
  }
  for (const UiItem& item : engine_.ui().Collect()) Draw(*frame, item);
  return std::move(*frame);
}

void Compositor::Draw(Picture& frame, const UiItem& item) const {
  const auto inv = item.toScreen.Inverse();
  // Without an inverse no pixel can be mapped back; the size tests also protect the divisions in
  // the Sample call.
  if (!inv || !(item.rect.size.x > 0) || !(item.rect.size.y > 0)) return;
  ScreenRect area = item.toScreen.Bounds(item.rect);
  if (item.clip) area = area.Intersect(*item.clip);
  const int x0 = Bounded(std::floor(area.x), 0, frame.width);
  const int y0 = Bounded(std::floor(area.y), 0, frame.height);
  const int x1 = Bounded(std::ceil(area.x + area.width), 0, frame.width);
  const int y1 = Bounded(std::ceil(area.y + area.height), 0, frame.height);
  if (x0 >= x1 || y0 >= y1) return;

  Color tint = item.graphic->color();
  // A picture standing in for a room part shows the part's material colour (a lit button).
  if (const auto* renderer = item.object->GetComponent<Renderer>()) {
    const Color m = renderer->material().color();
    tint = Color{tint.r * m.r, tint.g * m.g, tint.b * m.b, tint.a * m.a};
  }
  const Picture* picture = nullptr;
  const Text* text = item.graphic->As<Text>();
  if (const auto* image = item.graphic->As<Image>()) picture = image->sprite().get();
  if (const auto* raw = item.graphic->As<RawImage>()) picture = raw->texture().get();
  if (picture && picture->empty()) picture = nullptr;
  TextLayout layout;
  if (text) layout = LayOut(*text, item.rect);

  const glm::vec2 lo = item.rect.min, hi = item.rect.max();
  for (int y = y0; y < y1; ++y) {
    const int row = frame.height - 1 - y;  // frame rows run from the top
    for (int x = x0; x < x1; ++x) {
      // Pixel centres; a rect covers the pixels whose centres lie inside it.
      const glm::vec2 c(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // The loop bounds are rounded outwards: a clip starting at 10.7 gives x0 = 10, whose centre
      // 10.5 is outside.
      if (item.clip && !item.clip->Contains(c)) continue;
      const glm::vec2 l = inv->Apply(c);
      if (l.x < lo.x || l.y < lo.y || l.x >= hi.x || l.y >= hi.y) continue;
      Rgba px{tint.r, tint.g, tint.b, tint.a};
      if (text) {
        if (!layout.DotAt(l)) continue;
      } else if (picture) {
        const Rgba s = Sample(*picture, (l.x - lo.x) / item.rect.size.x, (l.y - lo.y) / item.rect.size.y);
        px = Rgba{s.r * tint.r, s.g * tint.g, s.b * tint.b, s.a * tint.a};
      }
      Blend(frame, x, row, px);
    }
  }
}

void Compositor::RequestCapture(PixelRect rect, CaptureCallback done, Behaviour* owner) {
  Request r;
  r.rect = rect;
  r.done = std::move(done);
  // Lets an empty owner Ref be told apart later: the owner is gone, rather than none was given.
  r.owned = owner != nullptr;
  if (owner) r.owner = &owner->gameObject();
  requests_.push_back(std::move(r));
}

void Compositor::ServeCaptures() {
  if (requests_.empty()) return;
  std::vector<Request> due;
  // A callback may call RequestCapture; its request then goes into the emptied queue and not into
  // the vector being looped over.
  due.swap(requests_);
  const Picture frame = Render();
  for (auto& r : due) {
    if (r.owned && !r.owner) continue;
    auto picture = CropFromBottom(frame, r.rect);
    if (!picture) {
      engine_.log().Error("compositor: cannot capture a rectangle of " + std::to_string(r.rect.width) +
                          " x " + std::to_string(r.rect.height));
      continue;
    }
    if (r.rect.x < 0 || r.rect.y < 0 || r.rect.x + r.rect.width > frame.width ||
        r.rect.y + r.rect.height > frame.height) {
      engine_.log().Warning("compositor: the capture rectangle reaches outside the screen");
    }
    auto shared = std::make_shared<const Picture>(std::move(*picture));
    if (!r.done) continue;
    Guard(
        engine_.log(), [] { return std::string("capture callback"); }, [&] { r.done(shared); });
  }
}

}  // namespace engine
