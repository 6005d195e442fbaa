// The HTTP service on a scripted transport: answers on a later frame, held requests, refused
// addresses, status and size limits, pictures, and requests that end with their owner; the
// folder transport of `escape --http-dir`.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/services/http.hpp"
#include "engine/services/http_fake.hpp"
#include "engine/services/png.hpp"

namespace engine {
namespace {

// Exercises the engine's HTTP service without a network, on a transport whose replies are scripted
// by address, on one that serves a folder, and on the default one. A request goes from the service
// to the transport with an owner component and a callback, and the callback runs while a later
// frame is stepped. That is why the tests ask first, call Frames, and then look at the collected
// results. Asker adds nothing to Behaviour; it is the owner whose destruction ends its requests.
struct Asker : Behaviour {};

class HttpTest : public ::testing::Test {
 protected:
  HttpTest() {
    auto fake = std::make_unique<FakeHttp>();
    // The raw pointer has to be taken before the move, because SetTransport takes the ownership
    // away and leaves `fake` empty. The engine member then keeps the transport that `net` points
    // to.
    net = fake.get();
    engine.http().SetTransport(std::move(fake));
    owner = engine.world().CreateObject("Asker")->AddComponent<Asker>();
  }

  // Asks for `url` and keeps what comes back in `results`.
  HttpRequestId Text(const std::string& url) {
    // Results are appended as callbacks run, so the tests can match results[i] to the i-th
    // request.
    return engine.http().GetText(*owner, url, [this](const HttpResult& r) { results.push_back(r); });
  }
  HttpRequestId Picture(const std::string& url) {
    return engine.http().GetPicture(*owner, url, [this](const HttpResult& r) { results.push_back(r); });
  }

  Engine engine;
  FakeHttp* net = nullptr;
  Asker* owner = nullptr;
  std::vector<HttpResult> results;
};

TEST_F(HttpTest, AnswersComeOnTheNextFrameNeverInsideTheCall) {
  net->AnswerText("http://host/switch.txt", "1");
  Text("http://host/switch.txt");
  // This address has no scripted answer, which the fake turns into a connection error with a
  // message, not into silence.
  Text("https://host/none.txt");
  EXPECT_TRUE(results.empty());
  engine.Frames(1);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[0].ok());
  EXPECT_EQ(results[0].text, "1");
  EXPECT_EQ(results[1].outcome, HttpOutcome::ConnectionError);
  EXPECT_FALSE(results[1].error.empty());
  EXPECT_EQ(engine.http().pending(), 0u);

  // A request made inside a frame (by a component's step) waits for the frame after.
  owner->After(0, [this] { Text("http://host/switch.txt"); });
  // The step runs inside this frame and makes the request there, so the count stays at 2; the next
  // frame brings it to 3.
  engine.Frames(1);
  EXPECT_EQ(results.size(), 2u);
  engine.Frames(1);
  EXPECT_EQ(results.size(), 3u);
}

TEST_F(HttpTest, HeldRequestAnswersOnTheFrameAfterItsRelease) {
  net->AnswerText("http://host/a", "late");
  net->SetHolding(true);
  Text("http://host/a");
  // Holding is applied to a request when it is made. Switching it off here does not free the one
  // already held, which is why five frames pass without a result until ReleaseHeld.
  net->SetHolding(false);
  engine.Frames(5);
  EXPECT_TRUE(results.empty());
  net->AnswerText("http://host/a", "changed meanwhile");
  net->ReleaseHeld();
  EXPECT_TRUE(results.empty());
  engine.Frames(1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].text, "changed meanwhile") << "the table is read when the answer is given";
}

TEST_F(HttpTest, OnlyHttpAndHttpsAreFetched) {
  for (const char* url : {"file:///etc/passwd", "ftp://host/x", "/tmp/x", "gopher://h", "http://", "javascript:1"}) {
    Text(url);
  }
  // The scheme is compared without regard to case, and the address reaches the transport as it was
  // written.
  Text("HTTPS://host/upper");
  engine.Frames(1);
  EXPECT_EQ(net->requested(), (std::vector<std::string>{"HTTPS://host/upper"})) << "refused without a request";
  ASSERT_EQ(results.size(), 7u);
  // Stops one short of the end: the seventh result belongs to the upper-case address, which was
  // really requested and has an error of its own.
  for (std::size_t i = 0; i + 1 < results.size(); ++i) {
    EXPECT_EQ(results[i].outcome, HttpOutcome::ConnectionError) << i;
    EXPECT_NE(results[i].error.find("only http and https"), std::string::npos) << results[i].error;
  }
}

TEST_F(HttpTest, StatusAndSizeDecideTheOutcome) {
  engine.http().limits().maxTextBytes = 8;
  net->Answer("http://h/404", HttpReply::Status(404));
  // The reply is built with Ok and has a body, yet the status of 500 alone makes it a protocol
  // error.
  net->Answer("http://h/500-as-ok", HttpReply::Ok("oops", 500));
  net->AnswerText("http://h/exact", std::string(8, 'x'));
  // The limit is inclusive: 8 bytes pass, 9 fail. The oversized reply counts as a connection error
  // and delivers no part of its text.
  net->AnswerText("http://h/big", std::string(9, 'x'));
  for (const char* url : {"http://h/404", "http://h/500-as-ok", "http://h/exact", "http://h/big"}) Text(url);
  engine.Frames(1);
  ASSERT_EQ(results.size(), 4u);
  EXPECT_EQ(results[0].outcome, HttpOutcome::ProtocolError);
  EXPECT_EQ(results[0].error, "HTTP 404");
  EXPECT_EQ(results[1].outcome, HttpOutcome::ProtocolError);
  EXPECT_EQ(results[1].error, "HTTP 500");
  EXPECT_TRUE(results[2].ok());
  EXPECT_EQ(results[3].outcome, HttpOutcome::ConnectionError);
  EXPECT_NE(results[3].error.find("larger than 8 bytes"), std::string::npos);
  EXPECT_TRUE(results[3].text.empty());
}

TEST_F(HttpTest, PicturesAreDecodedOrFail) {
  auto picture = Picture::Make(4, 2, PixelFormat::RGB8, Color32{10, 20, 30, 255});
  ASSERT_TRUE(picture);
  // The reply body is a plain byte string, so the same call that scripts text can carry encoded
  // picture bytes.
  net->AnswerText("http://h/banner.png", *EncodePng(*picture));
  net->AnswerText("http://h/page.html", "<html>portal</html>");
  Picture("http://h/banner.png");
  Picture("http://h/page.html");
  engine.Frames(1);
  ASSERT_EQ(results.size(), 2u);
  ASSERT_TRUE(results[0].ok());
  ASSERT_NE(results[0].picture, nullptr);
  EXPECT_EQ(*results[0].picture, *picture);
  // A reply did arrive but could not be used, so this is a protocol error and the picture pointer
  // stays null.
  EXPECT_EQ(results[1].outcome, HttpOutcome::ProtocolError);
  EXPECT_EQ(results[1].picture, nullptr);
  EXPECT_NE(results[1].error.find("not a PNG"), std::string::npos) << results[1].error;

  // A caller that knows its picture's size refuses a larger one.
  results.clear();
  PngLimits small;
  // The banner is 4 pixels wide, one more than this allows. The limits travel with the single
  // request, and the same bytes decoded under the defaults above.
  small.maxWidth = 3;
  engine.http().GetPicture(*owner, "http://h/banner.png", [this](const HttpResult& r) { results.push_back(r); }, small);
  engine.Frames(1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].outcome, HttpOutcome::ProtocolError);
  EXPECT_EQ(results[0].picture, nullptr);
  EXPECT_NE(results[0].error.find("not a PNG picture"), std::string::npos) << results[0].error;
}

TEST_F(HttpTest, RequestsEndWithTheirOwnerOrWhenCancelled) {
  net->AnswerText("http://h/a", "a");
  net->SetHolding(true);
  Text("http://h/a");
  const HttpRequestId cancelled = Text("http://h/a");
  net->SetHolding(false);
  // Cancel takes effect at once: of the two held requests one is left before another frame runs.
  // The other ends through its owner, and that is checked after a frame.
  engine.http().Cancel(cancelled);
  EXPECT_EQ(net->waiting(), 1u);
  engine.world().Destroy(&owner->gameObject());
  engine.Frames(1);
  EXPECT_EQ(net->waiting(), 0u) << "the transport forgets them";
  EXPECT_EQ(engine.http().pending(), 0u);
  // Releasing after the owner is gone shows that no late answer can reach the callback.
  net->ReleaseHeld();
  engine.Frames(2);
  EXPECT_TRUE(results.empty());
}

TEST(FolderHttp, AnswersFromTheFileNamedByTheLastSegment) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("escape-http-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "sub");
  std::ofstream(dir / "LineControll.txt") << "1";
  // This file really exists, so the failure of "sub%2Fdeep.txt" shows that an escaped slash does
  // not lead into a subfolder.
  std::ofstream(dir / "sub" / "deep.txt") << "no";
  Engine engine;
  engine.http().SetTransport(MakeFolderHttp(dir));
  auto* owner = engine.world().CreateObject("Asker")->AddComponent<Asker>();
  std::vector<HttpResult> got;
  // Only the first address has a usable file name: without "?v=2#top" its last segment is
  // LineControll.txt, which holds "1". The others name a missing file, the parent folder, an
  // escaped path and no path at all.
  for (const char* url : {"https://example.invalid/a/b/LineControll.txt?v=2#top", "https://example.invalid/missing.txt",
                          "https://example.invalid/..", "https://example.invalid/sub%2Fdeep.txt", "https://example.invalid"}) {
    engine.http().GetText(*owner, url, [&got](const HttpResult& r) { got.push_back(r); });
  }
  engine.Frames(1);
  ASSERT_EQ(got.size(), 5u);
  EXPECT_TRUE(got[0].ok());
  EXPECT_EQ(got[0].text, "1");
  for (std::size_t i = 1; i < got.size(); ++i) EXPECT_EQ(got[i].outcome, HttpOutcome::ConnectionError) << i;
  std::filesystem::remove_all(dir);
}

TEST(OfflineHttp, EveryRequestFailsAsAConnectionError) {
  Engine engine;  // the default transport
  auto* owner = engine.world().CreateObject("Asker")->AddComponent<Asker>();
  std::vector<HttpResult> got;
  engine.http().GetText(*owner, "https://example.invalid/x", [&got](const HttpResult& r) { got.push_back(r); });
  engine.Frames(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].outcome, HttpOutcome::ConnectionError);
}

}  // namespace
}  // namespace engine
