// The full-screen fade and flash: the image blocks taps from the start of the fade-out until the
// fade-in has completed, and reaches its colour over the given time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/graphic.hpp"
#include "tests/game/harness.hpp"

namespace game {
namespace {

using test::GameHarness;

TEST(FadeTest, FadeAndFlashCoverTheScreenAndBlockTaps) {
  struct Case {
    const char* out;
    const char* in;
    const char* image;
    float rgb;
  };
  const Case cases[] = {{"FadeOut", "FadeIn", "CanvasUI/FadeUICanvas/FadeImage", 0.0f},
                        {"FlashOut", "FlashIn", "CanvasUI/FadeUICanvas/EscapeFlashImage", 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    auto* image = h.Find(c.image)->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color(), (engine::Color{c.rgb, c.rgb, c.rgb, 0}));
    EXPECT_FALSE(image->raycastTarget());
    const char* below = "CanvasUI/TitleUIObj/TitleUIDynamicCanvas/TitleButtonObj/StartButton";
    EXPECT_NE(h.Tap(below).target.get(), &image->gameObject());

    ASSERT_TRUE(h.Send("ApplicationController", c.out, 0.5f));
    EXPECT_TRUE(image->raycastTarget());
    EXPECT_EQ(image->color().a, 0.0f);
    EXPECT_EQ(h.Tap(below).target.get(), &image->gameObject()) << "taps are blocked from the start";
    h.Advance(0.25);
    EXPECT_GT(image->color().a, 0.5f) << "eased out: more than half way at half time";
    EXPECT_LT(image->color().a, 1.0f);
    h.Advance(0.3);
    EXPECT_EQ(image->color(), (engine::Color{c.rgb, c.rgb, c.rgb, 1}));

    ASSERT_TRUE(h.Send("ApplicationController", c.in, 1));  // an int reads as seconds too
    h.Advance(0.5);
    EXPECT_TRUE(image->raycastTarget()) << "still covering";
    EXPECT_EQ(h.Tap(below).target.get(), &image->gameObject());
    h.Advance(0.55);
    EXPECT_EQ(image->color().a, 0.0f);
    EXPECT_FALSE(image->raycastTarget());
    EXPECT_NE(h.Tap(below).target.get(), &image->gameObject());
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
  }
}

}  // namespace
}  // namespace game
