#pragma once
// HTTP GET of a small text or a picture, answered on the main loop.
//
//   engine().http().GetText(*this, address, [this](const engine::HttpResult& r) { ... });
//
// Rules (tests rely on them):
// - Only http and https addresses are fetched (redirects too, at most `maxRedirects`); any
//   other address is refused without a request and answered as a connection error.
// - An answer never comes inside the call: it is delivered in the frame step after the
//   transport finished, and never in the frame that made the request.
// - Success needs a status below 400; 400 and up is a protocol error; no answer at all (no
//   connection, a timeout, a reply over the byte cap) is a connection error. Each failure
//   carries an error text for the log.
// - A picture is decoded as PNG under the engine's limits; bytes that do not decode are a
//   protocol error.
// - The callback belongs to the component that asked: once that component is gone the
//   request is cancelled and nothing is called.
// - Which transport carries the requests is configured: the default one never leaves the
//   machine (every request fails as a connection error); the program uses libcurl; tests use
//   FakeHttp (http_fake.hpp).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/picture.hpp"
#include "engine/scene/ref.hpp"
#include "engine/services/png.hpp"

namespace engine {

class Behaviour;
class Engine;

enum class HttpOutcome { Success, ConnectionError, ProtocolError };

using HttpRequestId = std::uint64_t;

struct HttpLimits {
  double connectTimeout = 10.0;  // seconds
  double totalTimeout = 10.0;    // seconds, the whole request
  std::size_t maxTextBytes = std::size_t{64} << 10;
  std::size_t maxPictureBytes = std::size_t{1} << 20;
  int maxRedirects = 3;
};

// What a transport is asked to fetch.
struct HttpRequest {
  HttpRequestId id = 0;
  std::string url;
  std::size_t maxBytes = 0;  // a longer body fails the request
  double connectTimeout = 0;
  double totalTimeout = 0;
  int maxRedirects = 0;
};

// What a transport answers.
struct HttpReply {
  HttpOutcome outcome = HttpOutcome::ConnectionError;
  long status = 0;   // the HTTP status, when one came
  std::string body;  // the received bytes
  std::string error;

  static HttpReply Ok(std::string body, long status = 200) { return {HttpOutcome::Success, status, std::move(body), {}}; }
  static HttpReply NoConnection(std::string error) { return {HttpOutcome::ConnectionError, 0, {}, std::move(error)}; }
  // "HTTP <status>" as the error text.
  static HttpReply Status(long status);
};

// What the caller gets.
struct HttpResult {
  HttpOutcome outcome = HttpOutcome::ConnectionError;
  long status = 0;
  std::string text;    // the body (also of a picture request)
  PicturePtr picture;  // a picture request that succeeded
  std::string error;   // empty on success

  bool ok() const { return outcome == HttpOutcome::Success; }
};

// Carries requests: started by the service, finished answers collected once a frame.
class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  virtual void Start(const HttpRequest& request) = 0;
  // Forgets a request; it will not be answered.
  virtual void Cancel(HttpRequestId id) = 0;
  // Appends the requests that finished since the last call. Never blocks.
  virtual void Poll(std::vector<std::pair<HttpRequestId, HttpReply>>& finished) = 0;
};

// The transport of a run that must not reach the network: every request fails.
std::unique_ptr<HttpTransport> MakeOfflineHttp();
// libcurl's multi interface, polled without blocking.
std::unique_ptr<HttpTransport> MakeCurlHttp();

// True for "http://..." and "https://..." (the scheme in any case).
bool IsHttpAddress(std::string_view url);

class Http {
 public:
  using Callback = std::function<void(const HttpResult&)>;

  explicit Http(Engine& engine);
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;
  ~Http();

  void SetTransport(std::unique_ptr<HttpTransport> transport);
  HttpTransport& transport() { return *transport_; }
  HttpLimits& limits() { return limits_; }

  HttpRequestId GetText(Behaviour& owner, std::string url, Callback done);
  // The picture is decoded under `png`: a caller that knows its picture's size refuses a larger
  // one before its pixels are allocated.
  HttpRequestId GetPicture(Behaviour& owner, std::string url, Callback done, const PngLimits& png = {});
  // A request cancelled is never answered; an unknown or answered id is ignored.
  void Cancel(HttpRequestId id);
  void CancelOwner(const Behaviour* owner);
  std::size_t pending() const { return pending_.size(); }

  // Once a frame: collects finished requests and delivers their answers.
  void Poll();

 private:
  struct Pending {
    HttpRequestId id = 0;
    std::string url;
    Ref owner;
    const Behaviour* ownerPtr = nullptr;  // compared only, never followed
    bool picture = false;
    PngLimits png;
    std::size_t maxBytes = 0;
    unsigned long long madeInFrame = 0;
    Callback done;
    bool answered = false;
    HttpReply reply;
  };
  HttpRequestId Get(Behaviour& owner, std::string url, bool picture, const PngLimits& png, Callback done);
  HttpResult Finish(Pending& p) const;

  Engine& engine_;
  std::unique_ptr<HttpTransport> transport_;
  HttpLimits limits_;
  HttpRequestId nextId_ = 1;
  std::vector<Pending> pending_;
  // Scratch of Poll, kept to avoid allocation every frame.
  std::vector<std::pair<HttpRequestId, HttpReply>> finished_;
  std::vector<Pending> due_;
};

}  // namespace engine
