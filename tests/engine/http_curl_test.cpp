// The libcurl transport against a small HTTP server on 127.0.0.1 run by the test: text, a
// missing page, a refused port, a body over the cap, a stalled reply, redirects, and addresses
// that are not http.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.hpp"
#include "engine/services/http.hpp"

namespace engine {
namespace {

// Answers GET requests on a port of 127.0.0.1, each connection on a thread of its own:
//   /text -> 200 "hello"; /big -> 200 with 200 bytes; /stall -> never answers;
//   /redirect/N -> 302 to /redirect/N-1, /redirect/0 -> 200 "arrived"; anything else -> 404.
class LoopbackServer {
 public:
  // Port 0 lets the system pick a free port, which getsockname then reads back. If binding or
  // listening fails, port_ stays 0 and no thread starts; the test checks for that before it sends
  // anything.
  LoopbackServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    const int yes = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listener_, 8) != 0) return;
    socklen_t len = sizeof addr;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  // The order matters. The flag ends every wait, then the accepting thread is joined so that
  // connections_ can no longer grow, and only then are its threads joined. The listener is closed
  // last because the accepting thread polls it.
  ~LoopbackServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (auto& t : connections_) t.join();
    close(listener_);
  }
  int port() const { return port_; }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int requests() const { return requests_; }

 private:
  // Waits in slices of 20 ms so that a set stop_ is noticed soon. False means that the server is
  // stopping, not that a wait ran out.
  bool WaitReadable(int fd) const {
    while (!stop_) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 20) > 0) return true;
    }
    return false;
  }
  void Run() {
    while (WaitReadable(listener_)) {
      const int fd = accept(listener_, nullptr, nullptr);
      if (fd < 0) continue;
      // The descriptor is closed here and not in Serve, so each of Serve's early returns still
      // closes the connection.
      connections_.emplace_back([this, fd] {
        Serve(fd);
        close(fd);
      });
    }
  }
  void Serve(int fd) {
    std::string request;
    char buf[1024];
    // A request may arrive in pieces, so reading goes on until the blank line that ends the
    // headers. A client that hangs up earlier gets no reply and is not counted.
    while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(fd)) {
      const ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return;
      request.append(buf, static_cast<std::size_t>(n));
    }
    ++requests_;
    // The path lies between the first two spaces. In "GET /text HTTP/1.1" it starts at 4 and the
    // next space is at 9, which gives five characters, "/text".
    const auto start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    // Holds the connection open without a byte until the server stops, so the client's own time
    // limit has to end the request.
    if (path == "/stall") {
      while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      return;
    }
    if (path == "/text") return Reply(fd, "200 OK", "hello");
    if (path == "/big") return Reply(fd, "200 OK", std::string(200, 'x'));
    if (path.starts_with("/redirect/")) {
      // Skips the 10 characters of "/redirect/". Asking for /redirect/3 leads through 2 and 1 to
      // 0, so N is exactly the number of redirects needed to arrive.
      const int n = std::atoi(path.c_str() + 10);
      if (n == 0) return Reply(fd, "200 OK", "arrived");
      return Reply(fd, "302 Found", "", "Location: /redirect/" + std::to_string(n - 1) + "\r\n");
    }
    Reply(fd, "404 Not Found", "no such page");
  }
  static void Reply(int fd, const std::string& status, const std::string& body, const std::string& headers = "") {
    const std::string out = "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                            "\r\nConnection: close\r\n" + headers + "\r\n" + body;
    // The flag keeps a client that has already hung up, as one may on a body over its cap, from
    // raising SIGPIPE, which would end the whole test process.
    send(fd, out.data(), out.size(), MSG_NOSIGNAL);
  }

  int listener_ = -1;
  int port_ = 0;
  // This and the request count are atomic because the test's thread and the server's threads use
  // them at the same time.
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
  std::vector<std::thread> connections_;  // touched by the accepting thread only, until it is joined
};

// A port nothing listens on: bound once, then closed.
int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

// An empty component that serves as the owner each request has to name.
struct Asker : Behaviour {};

class CurlHttpTest : public ::testing::Test {
 protected:
  CurlHttpTest() {
    setenv("no_proxy", "127.0.0.1", 1);  // the loopback server is reached directly
    engine.http().SetTransport(MakeCurlHttp());
    // The limits sit between the server's replies: "hello" fits into 100 bytes and the 200 of /big
    // do not. Half a second ends /stall long before AwaitAll gives up after ten.
    engine.http().limits().maxTextBytes = 100;
    engine.http().limits().totalTimeout = 0.5;
    owner = engine.world().CreateObject("Asker")->AddComponent<Asker>();
  }

  // Runs frames (a few milliseconds of real time each) until every answer is in.
  void AwaitAll(std::size_t count) {
    // The deadline turns an answer that does not come into a failed count instead of an endless
    // loop.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (results.size() < count && std::chrono::steady_clock::now() < until) {
      engine.Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(results.size(), count);
  }
  void Get(const std::string& url, bool picture = false) {
    // The answer is filed under the address that was asked for, so a redirected request is found
    // by its first address.
    auto done = [this, url](const HttpResult& r) { results.emplace_back(url, r); };
    if (picture) engine.http().GetPicture(*owner, url, done);
    else engine.http().GetText(*owner, url, done);
  }
  // Returns the first match, so an address asked for twice needs the results cleared in between.
  // With no match it throws, which fails the test with the address in the message.
  const HttpResult& Of(const std::string& url) const {
    for (const auto& [u, r] : results) {
      if (u == url) return r;
    }
    throw std::runtime_error("no answer for " + url);
  }

  LoopbackServer server;
  Engine engine;
  Asker* owner = nullptr;
  std::vector<std::pair<std::string, HttpResult>> results;
};

TEST_F(CurlHttpTest, AnswersEachKindOfReply) {
  ASSERT_NE(server.port(), 0);
  const std::string text = server.Url("/text"), missing = server.Url("/missing"), big = server.Url("/big"),
                    stall = server.Url("/stall"), notPng = server.Url("/text"),
                    refused = "http://127.0.0.1:" + std::to_string(FreePort()) + "/text";
  Get(text);
  Get(missing);
  Get(big);
  Get(stall);
  Get(refused);
  Get(server.Url("/redirect/3"));
  Get(server.Url("/redirect/4"));
  // All seven requests are under way together, and their answers may come in any order, which is
  // why they are looked up by address.
  AwaitAll(7);
  EXPECT_TRUE(Of(text).ok());
  EXPECT_EQ(Of(text).text, "hello");
  EXPECT_EQ(Of(text).status, 200);
  EXPECT_EQ(Of(missing).outcome, HttpOutcome::ProtocolError);
  EXPECT_EQ(Of(missing).error, "HTTP 404");
  // A body over the cap counts as a connection error although the server said 200. The 404 above
  // is a protocol error because a complete reply did arrive.
  EXPECT_EQ(Of(big).outcome, HttpOutcome::ConnectionError);
  EXPECT_NE(Of(big).error.find("larger than 100 bytes"), std::string::npos) << Of(big).error;
  EXPECT_EQ(Of(stall).outcome, HttpOutcome::ConnectionError);
  // Leaves out the first letter so that "Timed out" and "timed out" both match.
  EXPECT_NE(Of(stall).error.find("imed out"), std::string::npos) << Of(stall).error;
  EXPECT_EQ(Of(refused).outcome, HttpOutcome::ConnectionError);
  EXPECT_FALSE(Of(refused).error.empty());
  EXPECT_EQ(Of(server.Url("/redirect/3")).text, "arrived") << "three redirects are followed";
  EXPECT_EQ(Of(server.Url("/redirect/4")).outcome, HttpOutcome::ConnectionError) << "the fourth is not";

  // notPng is the same address as text, so without this Of would return the earlier text answer.
  results.clear();
  Get(notPng, true);
  AwaitAll(1);
  // The reply is a good 200, but "hello" does not decode as a picture, so the result is an error
  // with no picture.
  EXPECT_EQ(Of(notPng).outcome, HttpOutcome::ProtocolError);
  EXPECT_EQ(Of(notPng).picture, nullptr);
}

TEST_F(CurlHttpTest, FileAddressesAreRefusedWithoutARequest) {
  const auto file = std::filesystem::temp_directory_path() / ("escape-curl-" + std::to_string(getpid()) + ".txt");
  // The file really exists and has content, so an empty answer means a refusal and not a missing
  // file. The temporary stream is closed, and its text written out, at the end of this statement.
  std::ofstream(file) << "secret";
  const std::string url = "file://" + file.string();
  Get(url);
  AwaitAll(1);
  EXPECT_EQ(Of(url).outcome, HttpOutcome::ConnectionError);
  EXPECT_EQ(Of(url).text, "");

  // Not even the transport itself fetches one, should an address get past the service.
  auto curl = MakeCurlHttp();
  HttpRequest request;
  request.id = 7;
  request.url = url;
  // Well above the six bytes in the file, so the size cap cannot be what stops the transfer.
  request.maxBytes = 100;
  request.connectTimeout = request.totalTimeout = 1;
  curl->Start(request);
  std::vector<std::pair<HttpRequestId, HttpReply>> finished;
  // Polls at most 500 times with 2 ms between, about a second or a little more, and stops as soon
  // as one reply is in.
  for (int i = 0; i < 500 && finished.empty(); ++i) {
    curl->Poll(finished);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].second.outcome, HttpOutcome::ConnectionError);
  EXPECT_EQ(finished[0].second.body, "");
  std::filesystem::remove(file);
  EXPECT_EQ(server.requests(), 0);
}

}  // namespace
}  // namespace engine
