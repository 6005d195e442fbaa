// The buttons that open pages outside the game, the maker banner's download, the share button
// and the tracking-permission request.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/services/http.hpp"
#include "engine/services/links.hpp"
#include "engine/services/png.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/frontend/ios_att_request.hpp"
#include "game/frontend/link_buttons.hpp"
#include "game/frontend/outside_links.hpp"
#include "game/frontend/tolvana_banner_button.hpp"
#include "tests/game/frontend/front_fixture.hpp"

namespace game {
namespace {

using test::FrontTest;
using test::HarnessOptions;
using test::kClearCanvas;
using test::kStatic;

// The paths run from a scene root, with a slash between names, which is the form that both h->Find
// and Node take.
const std::string kRow = std::string(test::kDynamic) + "/TitleMenuButtonObj";
const std::string kTitleMaker = std::string(kStatic) + "/TolvanaBannerButton";
const std::string kTitleAds = std::string(kStatic) + "/MyAdsBannerButton";

// Both results are dereferenced unchecked, so the width and height must be ones that Make and
// EncodePng accept.
std::string Png(int width, int height) {
  return *engine::EncodePng(*engine::Picture::Make(width, height, engine::PixelFormat::RGB8, {200, 160, 20, 255}));
}

// The object at `path` (from a scene root) in a scene document.
engine::Json& Node(engine::Json& doc, const std::string& path) {
  engine::Json* level = &doc["roots"];
  engine::Json* node = nullptr;
  std::size_t from = 0;
  // The last name has no slash after it, so slash is clamped to the path's length and the next
  // start lies one past it, which ends the loop. For "A/Bc" the starts are 0, 2 and then 5, with a
  // length of 4.
  while (from <= path.size()) {
    const std::size_t slash = std::min(path.find('/', from), path.size());
    const std::string name = path.substr(from, slash - from);
    // Without this reset a name missing on a deeper level would pass as found, with the parent
    // still in node.
    node = nullptr;
    for (auto& o : *level) {
      if (o["name"] == name) node = &o;
    }
    // A name that is not the last also needs children, since the next turn searches them. The
    // throw ends the test with the whole path in its message.
    if (node == nullptr || (slash < path.size() && !node->contains("children"))) {
      throw std::runtime_error("no object " + path);
    }
    if (slash < path.size()) level = &(*node)["children"];
    from = slash + 1;
  }
  return *node;
}

// The result refers into the document, so writing to it before the scene is built changes what is
// booted. With several components of one type the first is taken.
engine::Json& ComponentOf(engine::Json& node, const char* type) {
  for (auto& c : node["components"]) {
    if (c["type"] == type) return c;
  }
  throw std::runtime_error(std::string("no component ") + type);
}

class OutsideLinkTest : public FrontTest {
 protected:
  // Tests compare against the address looked up by key instead of spelling it out. A key without
  // an address gives "(none)", so the comparison fails readably instead of reading an empty
  // optional.
  std::string Address(std::string_view key) const { return OutsideLinkAddress(h->engine(), key).value_or("(none)"); }
  const std::vector<std::string>& Opened() const { return h->engine().links().opened(); }
  std::string BannerAddress() const { return Address(OutsideLinkKey::TolvanaBanner); }
  // The object must exist, because the result of Find is used unchecked. The pointer belongs to
  // the scene of the latest Boot and has to be fetched again after another one.
  engine::RawImage* BannerImage(const std::string& path) const {
    return h->Find(path)->GetComponent<engine::RawImage>();
  }
  void ShowClear() {
    h->Find(test::kClear)->SetActive(true);
    SendTo(test::kClear, "SetInitClearScreen");
  }
  // Puts a template of `doc` on the title's static canvas.
  engine::Object* Place(const engine::Json& doc) {
    return h->engine().content().InstantiateJson(h->world(), doc, "fixture", h->Find(kStatic));
  }
};

TEST_F(OutsideLinkTest, EachLinkButtonOpensItsAddressOncePerTap) {
  Boot(Device(1080, 1920), {}, [](engine::FakeHttp& fake, const std::string&) {
    // Whatever is asked for gets a picture of the size the maker banner accepts. Without it the
    // downloads would not decide the same way on both screens.
    fake.SetFallback([](const engine::HttpRequest&) { return engine::HttpReply::Ok(Png(640, 100)); });
  });
  ShowClear();
  // The messaging-service banner normally waits for its downloaded switch to say "1", and here the
  // reply is a picture, so it is switched on by hand to be tapped.
  h->Find(std::string(kStatic) + "/LineObj")->SetActive(true);
  h->Find(std::string(kClearCanvas) + "/LineBannerButton")->SetActive(true);
  h->Frames(2);  // the banners' downloads
  const struct {
    std::string path;
    std::string_view key;
  } rows[] = {
      {kRow + "/PrivacyPolicyButton", OutsideLinkKey::PrivacyPolicy},
      {std::string(kStatic) + "/LineObj", OutsideLinkKey::LineAccount},
      {kTitleAds, "Game1"},
      {kTitleMaker, OutsideLinkKey::Developer},
      {std::string(kClearCanvas) + "/LineBannerButton", OutsideLinkKey::LineAccount},
      {std::string(kClearCanvas) + "/MyAdsBannerButton", "Game2"},
      {std::string(kClearCanvas) + "/TolvanaBannerButton", OutsideLinkKey::Developer},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.path);
    if (r.path.starts_with(test::kTitle)) {
      h->Find(test::kClear)->SetActive(false);  // the clear layer lies over the title
    } else {
      h->Find(test::kClear)->SetActive(true);
    }
    // The list of opened pages grows over the whole loop, so the checks count from its length
    // before the taps. In the third row that is 4, and the new entries are 4 and 5 of 6.
    const std::size_t before = Opened().size();
    journal.clear();
    ASSERT_TRUE(h->Tap(r.path).fired);
    ASSERT_TRUE(h->Tap(r.path).fired);  // no guard
    // This one asserts, because the next two checks index the list at before and before + 1.
    ASSERT_EQ(Opened().size(), before + 2);
    EXPECT_EQ(Opened()[before], Address(r.key));
    EXPECT_EQ(Opened()[before + 1], Address(r.key));
    EXPECT_TRUE(journal.empty()) << "no sound";
  }
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

// The flags are set in the order 23, 1, 7 while the pages must open as 7, 23, so neither the order
// of setting nor that of the document can pass for the table's.
TEST_F(OutsideLinkTest, PromotionBannerOpensEveryFlaggedGameInTableOrder) {
  Boot({}, [](engine::Json& doc) {
    auto& ads = ComponentOf(Node(doc, kTitleAds), "MyAdsBannerButton");
    ads["m_OnGame23"] = true;
    // The template has this flag on, as the tap on the same banner in the test above opens Game1,
    // so it must be cleared here to leave just the two others.
    ads["m_OnGame1"] = false;
    ads["m_OnGame7"] = true;
  });
  SendTo(kTitleAds, "OnMyAdsBannerButton");
  EXPECT_EQ(Opened(), (std::vector<std::string>{Address("Game7"), Address("Game23")}));
  EXPECT_EQ(GameStoreKey(23), "Game23");
}

// Each case boots a new scene and steps through two frames: the first sends the request, the
// second takes the reply. A failed download still ends with a visible, working button, but with
// the template's picture and size and one log line giving the reason.
TEST_F(OutsideLinkTest, MakerBannerShowsOnlyA640By100PngAndActsOnlyOnceShown) {
  const std::string good = Png(640, 100);
  // The byte cap case sends 1048577 bytes, one more than 2 to the power of 20. The wide and the
  // small picture are valid PNGs refused for their size, with different messages.
  const struct {
    const char* what;
    engine::HttpReply reply;
    const char* why;  // in the log; "" for the banner shown
  } cases[] = {
      {"no connection", engine::HttpReply::NoConnection("could not connect"), "could not connect"},
      {"server error", engine::HttpReply::Status(503), "HTTP 503"},
      {"a portal's page", engine::HttpReply::Ok("<html>sign in first</html>"), "not a PNG picture"},
      {"damaged bytes", engine::HttpReply::Ok(good.substr(0, 60)), "not a PNG picture"},
      {"1280 x 200", engine::HttpReply::Ok(Png(1280, 200)), "width exceeds user limit"},
      {"320 x 50", engine::HttpReply::Ok(Png(320, 50)), "the picture is 320 x 50, not 640 x 100"},
      {"over the byte cap", engine::HttpReply::Ok(std::string((std::size_t{1} << 20) + 1, 'x')), "larger than"},
      {"640 x 100", engine::HttpReply::Ok(good), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A template smaller than the banner shows whether the native size was taken.
    Boot({}, [](engine::Json& doc) { Node(doc, kTitleMaker)["rect"]["sizeDelta"] = {320, 50}; },
         [&c](engine::FakeHttp& fake, const std::string&) {
           // The lambdas refer to an entry of cases, which outlives the loop, so the reply is
           // still there when the request comes a frame later.
           fake.SetFallback([&c](const engine::HttpRequest&) { return c.reply; });
         });
    engine::RawImage* image = BannerImage(kTitleMaker);
    h->Frames(1);  // the banner starts and asks
    // Counting by address leaves other downloads out of the sum, such as the messaging-service
    // switch.
    ASSERT_EQ(std::count(net->requested().begin(), net->requested().end(), BannerAddress()), 1);
    EXPECT_FALSE(image->enabled());
    EXPECT_FALSE(h->Tap(kTitleMaker).fired) << "the disabled image takes no taps";
    // The message goes past the hit test, which the disabled image has just failed, and so shows
    // that the handler itself also refuses.
    SendTo(kTitleMaker, "OnTolvanaBannerButton");
    EXPECT_TRUE(Opened().empty()) << "and the button does nothing meanwhile";

    h->Frames(1);
    EXPECT_TRUE(image->enabled());
    const auto* rect = h->Find(kTitleMaker)->GetComponent<engine::RectTransform>();
    // An empty reason marks the one case in which the download is taken.
    if (*c.why) {
      EXPECT_EQ(image->texture().name, "UI/maker_banner") << "the template's picture";
      EXPECT_EQ(rect->sizeDelta(), glm::vec2(320, 50));
      // One line per failure also shows that the banner reports it once and not again for a second
      // cause.
      EXPECT_EQ(h->LogLines(std::string("TolvanaBanner: ")).size(), 1u) << h->log().Text();
      EXPECT_TRUE(h->LogContains(c.why)) << h->log().Text();
    } else {
      ASSERT_NE(image->texture().get(), nullptr);
      // The pixels are compared with a fresh decoding of the same bytes, so the banner must show
      // the download itself and not merely something of its size.
      EXPECT_EQ(*image->texture().get(), *engine::DecodePng(good));
      EXPECT_EQ(rect->sizeDelta(), glm::vec2(640, 100)) << "native size";
      EXPECT_FALSE(h->LogContains("TolvanaBanner: "));
    }
    ASSERT_TRUE(h->Tap(kTitleMaker).fired);
    // Exactly one page also proves that the message sent before the banner was shown was dropped,
    // not kept for later.
    EXPECT_EQ(Opened(), std::vector<std::string>{Address(OutsideLinkKey::Developer)});
    EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
  }
}

// The page opens when the punch ends, not at the tap, and m_OnButton blocks further taps in
// between.
TEST_F(OutsideLinkTest, MakerButtonPunchesThenOpensTheDeveloperPage) {
  Boot();
  engine::Object* maker = Place({{"name", "Maker"},
                                 {"components", {{{"type", "TolvanaButton"}}}},
                                 {"children", {{{"name", "Image"}, {"components", {{{"type", "Image"}}}}}}}});
  ASSERT_NE(maker, nullptr);
  auto* button = maker->GetComponent<TolvanaButton>();
  journal.clear();
  h->world().Send(maker, "OnTolvanaButton");
  // Six frames land inside the punch, where the scale has left 1.
  h->Frames(6);
  EXPECT_NE(maker->Find("Image")->transform().localScale(), glm::vec3(1)) << "punched";
  h->world().Send(maker, "OnTolvanaButton");  // inside the punch: ignored
  EXPECT_TRUE(Opened().empty());
  h->Advance(0.2);
  EXPECT_EQ(Opened(), std::vector<std::string>{Address(OutsideLinkKey::Developer)});
  // Two messages were sent but one sound was played, so the guard is tested before the sound.
  EXPECT_EQ(journal, std::vector<std::string>{"AudioMixerController: PlayTapSound"});
  EXPECT_FALSE(button->m_OnButton);
  // A third message after the punch must work again, which brings the list to two pages.
  h->world().Send(maker, "OnTolvanaButton");
  h->Advance(0.25);
  EXPECT_EQ(Opened().size(), 2u);
}

TEST_F(OutsideLinkTest, ShareButtonSharesNothingAndClearsItsGuard) {
  Boot();
  engine::Object* share =
      Place({{"name", "Share"},
             {"components",
              {{{"type", "Image"}},
               {{"type", "ShareButton"},
                {"m_ShareImageObj", {{"ref", "ShareImage"}}},
                {"m_ShareButtonImage", {{"ref", "."}}},
                {"m_AppleShareImage", {{"picture", "UI/close_button"}}},
                {"m_GoogleShareImage", {{"picture", "UI/logo_mark"}}}}}},
             {"children", {{{"name", "ShareImage"}, {"components", {{{"type", "Image"}}}}}}}});
  ASSERT_NE(share, nullptr);
  auto* button = share->GetComponent<ShareButton>();
  // Of the two pictures given, the Google one ends up on the object's own Image, which the "."
  // reference points to.
  EXPECT_EQ(share->GetComponent<engine::Image>()->sprite().name, "UI/logo_mark");
  EXPECT_EQ(button->m_ShareImage.name, ShareButton::kShareImage);
  EXPECT_NE(button->m_ShareImage.get(), nullptr);

  journal.clear();
  h->world().Send(share, "OnShareButton");
  // The guard is set at once, within the message, so even a second tap in the same frame would
  // meet it.
  EXPECT_TRUE(button->m_OnButton);
  h->Frames(6);
  EXPECT_NE(share->Find("ShareImage")->transform().localScale(), glm::vec3(1)) << "punched";
  h->world().Send(share, "OnShareButton");  // inside the punch: ignored
  h->Advance(0.2);
  EXPECT_FALSE(button->m_OnButton);
  // The second message adds no sound, as it is turned away first.
  EXPECT_EQ(journal, std::vector<std::string>{"AudioMixerController: PlaySystemButtonTapSound"});
  EXPECT_TRUE(Opened().empty()) << "nothing is shared";
  EXPECT_TRUE(h->Errors().empty()) << h->Errors().front();
}

TEST_F(OutsideLinkTest, TrackingRequestAnswersOnlyInsideTheEditor) {
  // The pending callback is static and outlives a Boot, so it is cleared before the test, and
  // again at its end for the tests that follow.
  IosAttRequest::ResetStaticState();
  for (bool editor : {true, false}) {
    SCOPED_TRACE(editor ? "inside the editor" : "on the device");
    HarnessOptions o;
    o.device.isEditor = editor;
    Boot(std::move(o));
    std::vector<int> answers;
    // The callback writes to a local of this loop turn, so it must not run once the turn is over.
    IosAttRequest::RequestTrackingAuthorization([&answers](int status) { answers.push_back(status); });
    // Inside the editor the answer 0 comes during the call itself, before a frame has passed.
    EXPECT_EQ(answers, editor ? std::vector<int>{0} : std::vector<int>{}) << "at once, or never";
    h->Advance(1);
    EXPECT_EQ(answers.size(), editor ? 1u : 0u);
    if (editor) continue;

    // The platform's answer, were it to come: on a later frame, once.
    IosAttRequest::OnRequestComplete(3);
    // The platform's answer is held back until a frame runs instead of calling back from within
    // OnRequestComplete.
    EXPECT_TRUE(answers.empty());
    h->Frames(1);
    EXPECT_EQ(answers, std::vector<int>{3});
    // The answer 4 finds no callback, since the answer 3 used it up.
    IosAttRequest::OnRequestComplete(4);
    h->Frames(2);
    EXPECT_EQ(answers, std::vector<int>{3}) << "the callback is forgotten";
  }
  IosAttRequest::ResetStaticState();
}

}  // namespace
}  // namespace game
