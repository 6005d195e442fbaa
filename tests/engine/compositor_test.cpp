#include "engine/render/compositor.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/ui.hpp"

namespace engine {
namespace {

constexpr int kW = 40;
constexpr int kH = 30;
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

EngineConfig Config() {
  EngineConfig config;
  config.contentRoot = std::string(ESCAPE_SOURCE_DIR) + "/tests/content/ui";
  config.device.screenWidth = kW;
  config.device.screenHeight = kH;
  return config;
}

// A rect with its lower left corner at (x, y) pixels from the screen's lower left.
Json Rect(float x, float y, float w, float h) {
  return {{"anchorMin", {0, 0}},
          {"anchorMax", {0, 0}},
          {"pivot", {0, 0}},
          {"anchoredPosition", {x, y}},
          {"sizeDelta", {w, h}}};
}

Json Box(const std::string& name, Json rect, Json component) {
  return {{"name", name}, {"rect", std::move(rect)}, {"components", {std::move(component)}}};
}

Json Fill(const Json& color) { return {{"type", "Image"}, {"m_Color", color}}; }

class CompositorTest : public ::testing::Test {
 protected:
  CompositorTest() : engine(Config()) {}

  Object* Canvas(const std::vector<Json>& children) {
    const Json doc = {
        {"name", "Canvas"},
        {"components", {{{"type", "Canvas"}}, {{"type", "CanvasScaler"}, {"m_Mode", "ConstantPixelSize"}}}},
        {"children", Json(children)}};
    Object* o = engine.content().InstantiateJson(engine.world(), doc, "frame.json");
    EXPECT_NE(o, nullptr) << LogText();
    return o;
  }
  std::string LogText() const { return engine.log().Text(); }
  // Pixel (x, y) with y from the bottom of the screen, as the UI counts.
  static Color32 Px(const Picture& frame, int x, int y) { return frame.At(x, frame.height - 1 - y); }
  // Checks every pixel of the frame against `want`.
  static void ExpectFrame(const Picture& frame, const std::function<Color32(int, int)>& want) {
    ASSERT_EQ(frame.width, kW);
    ASSERT_EQ(frame.height, kH);
    int wrong = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        if (Px(frame, x, y) != want(x, y) && ++wrong <= 5) {
          const Color32 got = Px(frame, x, y), w = want(x, y);
          ADD_FAILURE() << "pixel (" << x << ", " << y << "): got " << int(got.r) << "," << int(got.g) << ","
                        << int(got.b) << " want " << int(w.r) << "," << int(w.g) << "," << int(w.b);
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }

  mutable Engine engine;
};

bool In(int x, int y, int x0, int y0, int w, int h) { return x >= x0 && y >= y0 && x < x0 + w && y < y0 + h; }

TEST_F(CompositorTest, ImagesFillTheirPixelsInDrawOrderWithAlpha) {
  ASSERT_NE(Canvas({Box("Red", Rect(2, 3, 10, 5), Fill({255, 0, 0, 255})),
                    Box("Veil", Rect(6, 5, 10, 10), Fill({255, 255, 255, 128})),
                    {{"name", "Hidden"},
                     {"active", false},
                     {"rect", Rect(0, 0, 40, 30)},
                     {"components", {Fill({0, 255, 0, 255})}}},
                    Box("Clear", Rect(0, 0, 40, 30), Fill({0, 0, 255, 0}))}),
            nullptr);
  ExpectFrame(engine.compositor().Render(), [](int x, int y) {
    const bool red = In(x, y, 2, 3, 10, 5), veil = In(x, y, 6, 5, 10, 10);
    // 128/255 of white over red or black.
    if (veil) return red ? Color32{255, 128, 128, 255} : Color32{128, 128, 128, 255};
    return red ? kRed : kBlack;
  });
}

TEST_F(CompositorTest, PicturesStretchOverTheRectTintedByTheColour) {
  ASSERT_NE(
      Canvas({Box("Swatch", Rect(4, 4, 8, 4), {{"type", "Image"}, {"m_Sprite", {{"picture", "UI/swatch"}}}}),
              Box("Dim", Rect(20, 4, 4, 2),
                  {{"type", "RawImage"},
                   {"m_Texture", {{"picture", "UI/swatch"}}},
                   {"m_Color", {128, 128, 128, 255}}})}),
      nullptr);
  const Picture frame = engine.compositor().Render();
  // Each picture pixel covers 2 x 2 screen pixels; the picture's top row is drawn at the top.
  const Color32 topRow[] = {kRed, {0, 255, 0, 255}, {0, 0, 255, 255}, kWhite};
  const Color32 bottomRow[] = {{0, 0, 0, 255}, {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};
  for (int i = 0; i < 4; ++i) {
    for (int d = 0; d < 4; ++d) {
      EXPECT_EQ(Px(frame, 4 + 2 * i + d % 2, 6 + d / 2), topRow[i]) << i;
      EXPECT_EQ(Px(frame, 4 + 2 * i + d % 2, 4 + d / 2), bottomRow[i]) << i;
    }
  }
  EXPECT_EQ(Px(frame, 23, 5), (Color32{128, 128, 128, 255}));  // white tinted by half grey
  EXPECT_EQ(Px(frame, 20, 5), (Color32{128, 0, 0, 255}));
  EXPECT_EQ(Px(frame, 12, 4), kBlack);
}

// A picture standing in for a room part shows the part's material colour over its own tint,
// and follows it when the colour changes.
TEST_F(CompositorTest, AnImageOnARendererIsTintedByItsMaterialColour) {
  Object* canvas = Canvas({{{"name", "Part"},
                            {"rect", Rect(2, 2, 4, 4)},
                            {"components",
                             {{{"type", "Image"}, {"m_Color", {255, 255, 255, 128}}},
                              {{"type", "MeshRenderer"}, {"m_Material", {{"colors", {{"_Color", {255, 0, 0, 255}}}}}}}}}},
                           Box("Plain", Rect(10, 2, 4, 4), Fill({0, 255, 0, 255}))});
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(Px(engine.compositor().Render(), 3, 3), (Color32{128, 0, 0, 255}));  // red at half alpha over black
  EXPECT_EQ(Px(engine.compositor().Render(), 11, 3), (Color32{0, 255, 0, 255}));
  canvas->Find("Part")->GetComponent<Renderer>()->material().SetColor(ToColor(Color32{0, 0, 255, 255}));
  EXPECT_EQ(Px(engine.compositor().Render(), 3, 3), (Color32{0, 0, 128, 255}));
}

TEST_F(CompositorTest, TextUsesTheBitmapFontAtItsAlignment) {
  Object* canvas = Canvas(
      {Box("Label", Rect(1, 1, 20, 20),
           {{"type", "Text"}, {"m_Text", "-"}, {"m_FontSize", 8}, {"m_Color", {255, 255, 255, 255}}})});
  ASSERT_NE(canvas, nullptr);
  // Eight units a line: one pixel per dot. The dash is the fourth row of dots from the top.
  ExpectFrame(engine.compositor().Render(),
              [](int x, int y) { return In(x, y, 1, 17, 5, 1) ? kWhite : kBlack; });

  auto* text = canvas->Find("Label")->GetComponent<Text>();
  text->SetAlignment(TextAnchor::LowerRight);
  text->SetText("-\n.");
  // Two lines, 15 dots high, sit on the bottom edge (rows 1..15) against the right edge; the
  // dot of '.' is its glyph's bottom middle dot.
  ExpectFrame(engine.compositor().Render(), [](int x, int y) {
    return In(x, y, 16, 15 - 3, 5, 1) || In(x, y, 18, 1, 1, 1) ? kWhite : kBlack;
  });
}

TEST_F(CompositorTest, TurnedAndClippedImages) {
  ASSERT_NE(
      Canvas(
          {{{"name", "Turned"},
            {"rect", {{"sizeDelta", {10, 2}}, {"rotation", 90}}},
            {"components", {Fill({255, 255, 255, 255})}}},
           {{"name", "View"},
            {"rect", Rect(0, 0, 5, 5)},
            {"components", {{{"type", "ScrollView"}}}},
            {"children",
             {Box("Wide",
                  {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}}, {"sizeDelta", {20, 3}}},
                  Fill({255, 0, 0, 255}))}}}}),
      nullptr);
  // 10 x 2 turned a quarter about the centre (20, 15) stands 2 wide and 10 high; the wide image
  // shows only inside its 5 x 5 viewport.
  ExpectFrame(engine.compositor().Render(), [](int x, int y) {
    if (In(x, y, 19, 10, 2, 10)) return kWhite;
    return In(x, y, 0, 0, 5, 3) ? kRed : kBlack;
  });
}

TEST_F(CompositorTest, HugeRectsAndTextsDrawWithoutOverflow) {
  ASSERT_NE(Canvas({Box("Huge", {{"sizeDelta", {1e30, 1e30}}, {"anchoredPosition", {-1e29, 3e29}}},
                        Fill({255, 255, 255, 255})),
                    Box("Words", {{"sizeDelta", {1e30, 1e30}}},
                        {{"type", "Text"},
                         {"m_Text", "x"},
                         {"m_FontSize", 2000000000},
                         {"m_Color", {255, 0, 0, 255}}})}),
            nullptr);
  const Picture frame = engine.compositor().Render();
  EXPECT_EQ(Px(frame, 0, 0), kWhite);
  EXPECT_EQ(Px(frame, kW - 1, kH - 1), kWhite);
  EXPECT_TRUE(engine.ui().Tap(3, 3).target);
}

// Captures in its Update; a later component repaints the band in the same frame.
class Shooter : public Behaviour {
 public:
  void Update(float) override {
    if (!armed) return;
    armed = false;
    engine().compositor().RequestCapture(
        rect, [this](PicturePtr p) { shots.push_back(std::move(p)); }, this);
  }
  bool armed = false;
  PixelRect rect;
  std::vector<PicturePtr> shots;
};

class Painter : public Behaviour {
 public:
  void Update(float) override {
    if (target) target->SetColor32(color);
  }
  Image* target = nullptr;
  Color32 color;
};

TEST_F(CompositorTest, CaptureReadsTheBandAtTheEndOfTheFrame) {
  Object* canvas = Canvas({Box("Red", Rect(2, 3, 10, 5), Fill({255, 0, 0, 255})),
                           Box("Top", Rect(0, 25, 40, 5), Fill({0, 0, 0, 255}))});
  ASSERT_NE(canvas, nullptr);
  Object* rig = engine.world().CreateObject("Rig");
  auto* shooter = rig->AddComponent<Shooter>();
  auto* painter = rig->AddComponent<Painter>();
  engine.Frames(1);  // both started

  shooter->armed = true;
  shooter->rect = PixelRect{0, 3, kW, 5};  // rows 3..7 from the bottom
  painter->target = canvas->Find("Top")->GetComponent<Image>();
  painter->color = Color32{0, 255, 0, 255};
  engine.Frames(1);
  ASSERT_EQ(shooter->shots.size(), 1u);
  const Picture& band = *shooter->shots[0];
  ASSERT_EQ(band.width, kW);
  ASSERT_EQ(band.height, 5);
  EXPECT_EQ(band.format, PixelFormat::RGB8);
  const Picture frame = engine.compositor().Render();
  for (int row = 0; row < 5; ++row) {
    for (int x = 0; x < kW; ++x) {
      // The band's top row is screen row 7 from the bottom.
      EXPECT_EQ(band.At(x, row), Px(frame, x, 7 - row)) << x << "," << row;
      EXPECT_EQ(band.At(x, row), In(x, 7 - row, 2, 3, 10, 5) ? kRed : kBlack);
    }
  }

  // A band reaching above the screen: the rows beyond are black, with a warning; the painted
  // top strip shows in the colour set earlier in the same frame.
  shooter->armed = true;
  shooter->rect = PixelRect{0, 27, 2, 5};
  painter->color = Color32{0, 0, 255, 255};
  engine.Frames(1);
  ASSERT_EQ(shooter->shots.size(), 2u);
  EXPECT_EQ(shooter->shots[1]->At(0, 0), kBlack);
  EXPECT_EQ(shooter->shots[1]->At(0, 2), (Color32{0, 0, 255, 255}));
  EXPECT_TRUE(engine.log().Contains("outside the screen"));
}

TEST_F(CompositorTest, CaptureWaitsForTheEndOfTheFrameAndDropsAGoneOwner) {
  ASSERT_NE(Canvas({Box("Red", Rect(0, 0, 40, 30), Fill({255, 0, 0, 255}))}), nullptr);
  int delivered = 0;
  engine.compositor().RequestCapture({0, 0, 1, 1}, [&](PicturePtr p) {
    ++delivered;
    EXPECT_EQ(p->At(0, 0), kRed);
  });
  EXPECT_EQ(delivered, 0);
  engine.Frames(1);
  EXPECT_EQ(delivered, 1);

  // Asked for during a capture, a capture waits for the next frame; here its owner is destroyed
  // at the end of this one.
  Object* owner = engine.world().CreateObject("Owner");
  auto* shooter = owner->AddComponent<Shooter>();
  engine.compositor().RequestCapture({0, 0, 1, 1}, [&](PicturePtr) {
    ++delivered;
    engine.compositor().RequestCapture(
        {0, 0, 1, 1}, [&](PicturePtr) { ++delivered; }, shooter);
    engine.world().Destroy(owner);
  });
  engine.Frames(1);
  EXPECT_EQ(delivered, 2);
  EXPECT_EQ(engine.compositor().pendingCaptures(), 1u);
  engine.Frames(1);
  EXPECT_EQ(delivered, 2);
  EXPECT_EQ(engine.compositor().pendingCaptures(), 0u);

  engine.compositor().RequestCapture({0, 0, 0, 1}, [&](PicturePtr) { ++delivered; });  // empty: refused
  engine.Frames(1);
  EXPECT_EQ(delivered, 2);
  EXPECT_TRUE(engine.log().Contains("cannot capture"));
}

}  // namespace
}  // namespace engine
