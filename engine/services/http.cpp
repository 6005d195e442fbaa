/*
 * Follows each GET from the call to its callback. Get records a request in pending_ and hands it
 * to the transport; Poll, run once a frame, matches finished replies by id, moves those that are
 * due into due_, and calls back with what Finish makes of them. Status, size and picture checks
 * sit in Finish, so they hold for whichever transport is set. Refused addresses and replaced
 * transports use the same path, with the reply filled in early.
 */
#include "engine/services/http.hpp"

#include <algorithm>
#include <cctype>

#include "engine/engine.hpp"
#include "engine/scene/guard.hpp"
#include "engine/services/png.hpp"

namespace engine {

namespace {

// Start only notes the id; the failure is handed over at the next Poll, so callers see the same
// timing as with a real transport.
class OfflineHttp final : public HttpTransport {
 public:
  void Start(const HttpRequest& request) override { failed_.push_back(request.id); }
  void Cancel(HttpRequestId id) override { std::erase(failed_, id); }
  void Poll(std::vector<std::pair<HttpRequestId, HttpReply>>& finished) override {
    for (HttpRequestId id : failed_) finished.emplace_back(id, HttpReply::NoConnection("this run does not use the network"));
    failed_.clear();
  }

 private:
  std::vector<HttpRequestId> failed_;
};

// The prefix must be given in lowercase, since only the text is lowered. The cast is needed
// because tolower is undefined for negative values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

HttpReply HttpReply::Status(long status) {
  return {HttpOutcome::ProtocolError, status, {}, "HTTP " + std::to_string(status)};
}

std::unique_ptr<HttpTransport> MakeOfflineHttp() { return std::make_unique<OfflineHttp>(); }

bool IsHttpAddress(std::string_view url) {
  // The lengths 7 and 8 are those of the prefixes, so a scheme with nothing after it is refused.
  return (StartsWithNoCase(url, "http://") && url.size() > 7) || (StartsWithNoCase(url, "https://") && url.size() > 8);
}

Http::Http(Engine& engine) : engine_(engine), transport_(MakeOfflineHttp()) {}

Http::~Http() = default;

void Http::SetTransport(std::unique_ptr<HttpTransport> transport) {
  // A null transport is ignored, which keeps transport_ usable without a null test elsewhere.
  if (!transport) return;
  // Requests in flight on the old transport can no longer be answered.
  for (auto& p : pending_) {
    if (!p.answered) {
      p.answered = true;
      p.reply = HttpReply::NoConnection("the transport was replaced");
    }
  }
  transport_ = std::move(transport);
}

HttpRequestId Http::GetText(Behaviour& owner, std::string url, Callback done) {
  return Get(owner, std::move(url), false, {}, std::move(done));
}

HttpRequestId Http::GetPicture(Behaviour& owner, std::string url, Callback done, const PngLimits& png) {
  return Get(owner, std::move(url), true, png, std::move(done));
}

// The limits are copied into the request here, so a later change through limits() affects new
// requests only.
HttpRequestId Http::Get(Behaviour& owner, std::string url, bool picture, const PngLimits& png, Callback done) {
  Pending p;
  p.id = nextId_++;
  p.owner = &owner.gameObject();
  p.ownerPtr = &owner;
  p.picture = picture;
  p.png = png;
  p.maxBytes = picture ? limits_.maxPictureBytes : limits_.maxTextBytes;
  p.madeInFrame = engine_.frameCount();
  p.done = std::move(done);
  p.url = std::move(url);
  if (!IsHttpAddress(p.url)) {
    // Refused here, so no transport ever sees it (file://, ftp://, a bare path, ...).
    p.answered = true;
    p.reply = HttpReply::NoConnection("only http and https addresses are fetched");
  } else {
    HttpRequest request;
    request.id = p.id;
    request.url = p.url;
    request.maxBytes = p.maxBytes;
    request.connectTimeout = limits_.connectTimeout;
    request.totalTimeout = limits_.totalTimeout;
    request.maxRedirects = limits_.maxRedirects;
    // The entry joins pending_ only after this call, which works because a transport reports
    // through Poll and not from inside Start.
    transport_->Start(request);
  }
  pending_.push_back(std::move(p));
  return pending_.back().id;
}

void Http::Cancel(HttpRequestId id) {
  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    if (it->id != id) continue;
    if (!it->answered) transport_->Cancel(id);
    pending_.erase(it);
    return;
  }
  // Due in the Poll running now (a callback cancelling another answer of the same frame).
  for (auto& p : due_) {
    // Cleared rather than erased: Poll is walking due_ by index and holds a reference into it.
    if (p.id == id) p.done = nullptr;
  }
}

void Http::CancelOwner(const Behaviour* owner) {
  // The ids are gathered first because Cancel erases from pending_, which would upset a loop over
  // it.
  std::vector<HttpRequestId> ids;
  for (const auto& p : pending_) {
    if (p.ownerPtr == owner) ids.push_back(p.id);
  }
  for (auto& p : due_) {
    if (p.ownerPtr == owner) ids.push_back(p.id);
  }
  for (HttpRequestId id : ids) Cancel(id);
}

// Moves the text out of the reply, so it can run only once for each request.
HttpResult Http::Finish(Pending& p) const {
  HttpReply& reply = p.reply;
  HttpResult r;
  r.outcome = reply.outcome;
  r.status = reply.status;
  r.error = std::move(reply.error);
  // Catches a transport that reports success with an error status: Success with 404 becomes a
  // protocol error "HTTP 404".
  if (r.outcome == HttpOutcome::Success && r.status >= 400) {
    r.outcome = HttpOutcome::ProtocolError;
    r.error = "HTTP " + std::to_string(r.status);
  }
  if (r.outcome == HttpOutcome::Success && reply.body.size() > p.maxBytes) {
    r.outcome = HttpOutcome::ConnectionError;
    r.error = "the reply is larger than " + std::to_string(p.maxBytes) + " bytes";
    // Returns before the body is moved, so an oversized reply gives no text. A body of exactly
    // maxBytes is accepted.
    return r;
  }
  if (r.outcome == HttpOutcome::Success && p.picture) {
    std::string why;
    auto picture = DecodePng(reply.body, &why, p.png);
    if (picture) {
      r.picture = std::make_shared<const Picture>(std::move(*picture));
    } else {
      r.outcome = HttpOutcome::ProtocolError;
      r.error = "the reply is not a PNG picture: " + why;
    }
  }
  // Reached on protocol errors too, so whatever body came with one is still passed on.
  r.text = std::move(reply.body);
  return r;
}

void Http::Poll() {
  if (pending_.empty()) return;
  finished_.clear();
  transport_->Poll(finished_);
  for (auto& [id, reply] : finished_) {
    for (auto& p : pending_) {
      // A reply whose id is no longer in pending_, or is already answered, matches nothing and is
      // dropped.
      if (p.id == id && !p.answered) {
        p.answered = true;
        p.reply = std::move(reply);
        break;
      }
    }
  }
  finished_.clear();

  // Answers come no earlier than the frame after the request.
  const unsigned long long frame = engine_.frameCount();
  due_.clear();
  // Compacts in place and keeps the order. With A due, B waiting and C due, B moves into A's slot
  // and the two slots behind it are erased.
  auto keep = pending_.begin();
  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    // The strict comparison holds back an answer that is already there: a request made in frame 7
    // is delivered in frame 8 at the earliest.
    if (it->answered && it->madeInFrame < frame) {
      due_.push_back(std::move(*it));
    } else {
      if (keep != it) *keep = std::move(*it);
      ++keep;
    }
  }
  // pending_ is settled before any callback runs, so a callback may start or cancel requests
  // without disturbing a loop over it.
  pending_.erase(keep, pending_.end());

  // By index: a callback may cancel a later answer of this frame (which clears its `done`).
  for (std::size_t i = 0; i < due_.size(); ++i) {
    Pending& p = due_[i];
    const Object* owner = p.owner.get();
    if (!p.done || owner == nullptr || owner->destroying()) continue;
    const HttpResult result = Finish(p);
    // Moved to a local so that a callback cancelling its own id clears only p.done, not the
    // function being run.
    const Callback done = std::move(p.done);
    Guard(engine_.log(), [&] { return "the answer to " + p.url; }, [&] { done(result); });
  }
  due_.clear();
}

}  // namespace engine
