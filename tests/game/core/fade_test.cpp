// The full-screen fade and flash: the image blocks taps from the start of the fade-out until the
// fade-in has completed, and reaches its colour over the given time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/graphic.hpp"
#include "tests/game/harness.hpp"
#include "tests/game/navigation/play_fixture.hpp"

namespace game {
namespace {

using test::GameHarness;

// Drives the black fade and the white flash through messages to ApplicationController, then checks
// the cover image's colour and what a tap hits. Each case boots its own harness, so the fade and
// the flash start from a clear screen. Time moves only through Advance, and the checks are placed
// before, during and after each run. The later tests cover two fades that overlap and a fade sent
// after the game-clear sequence has hidden the layer.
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
    // The control for the later taps: before the fade, the same tap does not land on the image.
    EXPECT_NE(h.Tap(below).target.get(), &image->gameObject());

    ASSERT_TRUE(h.Send("ApplicationController", c.out, 0.5f));
    EXPECT_TRUE(image->raycastTarget());
    EXPECT_EQ(image->color().a, 0.0f);
    EXPECT_EQ(h.Tap(below).target.get(), &image->gameObject()) << "taps are blocked from the start";
    h.Advance(0.25);
    // A linear fade would stand at exactly 0.5 after 0.25 s of 0.5 s.
    EXPECT_GT(image->color().a, 0.5f) << "eased out: more than half way at half time";
    EXPECT_LT(image->color().a, 1.0f);
    // 0.25 + 0.3 = 0.55 s, just past the 0.5 s fade, so the colour must have reached its end
    // value.
    h.Advance(0.3);
    EXPECT_EQ(image->color(), (engine::Color{c.rgb, c.rgb, c.rgb, 1}));

    ASSERT_TRUE(h.Send("ApplicationController", c.in, 1));  // an int reads as seconds too
    h.Advance(0.5);
    EXPECT_TRUE(image->raycastTarget()) << "still covering";
    EXPECT_EQ(h.Tap(below).target.get(), &image->gameObject());
    // 0.5 + 0.55 = 1.05 s, just past the 1 s fade-in. Only now may the image let taps through
    // again.
    h.Advance(0.55);
    EXPECT_EQ(image->color().a, 0.0f);
    EXPECT_FALSE(image->raycastTarget());
    EXPECT_NE(h.Tap(below).target.get(), &image->gameObject());
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
  }
}

// An older fade's completion must not undo a newer one: a fade-in replaced half-way by a
// fade-out leaves the screen covered, and taps stay blocked.
TEST(FadeTest, ANewerFadeStopsTheOlderOne) {
  const struct {
    const char* out;
    const char* in;
    const char* image;
  } cases[] = {{"FadeOut", "FadeIn", "CanvasUI/FadeUICanvas/FadeImage"},
               {"FlashOut", "FlashIn", "CanvasUI/FadeUICanvas/EscapeFlashImage"}};
  const std::string left = std::string(test::kMoveButtons) + "LeftButton";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    ASSERT_TRUE(h.Send("UIController", "StartNewGame"));
    h.Advance(0.2);
    ASSERT_TRUE(h.IsShown(left));
    auto* image = h.Find(c.image)->GetComponent<engine::Image>();
    ASSERT_TRUE(h.Send("ApplicationController", c.in, 1.0f));
    h.Advance(0.5);
    // Sent half-way through the 1 s fade-in, whose completion would fall 0.5 s into this 2 s
    // fade-out.
    ASSERT_TRUE(h.Send("ApplicationController", c.out, 2.0f));
    // 3 s passes both the old fade-in's end and the new fade-out's end. Had the old completion
    // still run, it would have turned raycastTarget off.
    h.Advance(3);
    EXPECT_EQ(image->color().a, 1.0f);
    EXPECT_TRUE(image->raycastTarget());
    const auto tap = h.Tap(left);
    EXPECT_EQ(tap.target.get(), &image->gameObject()) << "the tap must be refused while black";
    EXPECT_FALSE(tap.fired);
    h.Advance(1);
    // Time has passed since the refused tap, so a screen change started by it would show here.
    EXPECT_EQ(h.screenNo(), 100);
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
  }
}

// The game-clear sequence hides the fade layer when it ends; a later fade shows it again.
TEST(FadeTest, AFadeAfterTheGameClearShowsItsLayer) {
  for (const char* out : {"FadeOut", "FlashOut"}) {
    SCOPED_TRACE(out);
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    ASSERT_TRUE(h.Send("UIController", "StartNewGame"));
    h.Advance(0.2);
    ASSERT_TRUE(h.Send("UIController", "DispGameClear"));
    // Long enough for the sequence to end and hide the layer, which the next line makes sure of;
    // otherwise the test would prove nothing.
    h.Advance(6);
    ASSERT_FALSE(h.IsShown("CanvasUI/FadeUICanvas"));
    ASSERT_TRUE(h.Send("ApplicationController", out, 0.5f));
    h.Advance(0.6);
    const std::string image =
        std::string("CanvasUI/FadeUICanvas/") + (out == std::string("FadeOut") ? "FadeImage" : "EscapeFlashImage");
    EXPECT_TRUE(h.IsShown(image));
    const auto& device = h.engine().device();
    // Taps the middle of the screen by coordinates, so that whatever lies on top there takes the
    // tap.
    const auto tap = h.engine().ui().Tap(device.screenWidth / 2.0f, device.screenHeight / 2.0f);
    EXPECT_EQ(tap.target.get(), h.Find(image)) << "the cover takes the tap";
    EXPECT_TRUE(h.Errors().empty()) << h.Errors().front();
  }
}

}  // namespace
}  // namespace game
