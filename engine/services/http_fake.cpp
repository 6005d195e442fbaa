/*
 * Answers requests from memory or from a folder instead of the network. Start records the address
 * and queues the request, and Poll answers each one not held, first from the table, then from the
 * fallback, and otherwise with a connection error. MakeFolderHttp is the same transport with a
 * fallback that serves files by the last part of the address.
 */
#include "engine/services/http_fake.hpp"

#include <fstream>
#include <memory>

namespace engine {

void FakeHttp::ReleaseHeld() {
  // Frees only the requests already queued, and their answers come at the next Poll. holding_
  // stays as it is, so it still decides for later ones.
  for (auto& w : waiting_) w.held = false;
}

void FakeHttp::Start(const HttpRequest& request) {
  requested_.push_back(request.url);
  waiting_.push_back(Waiting{request, holding_});
}

void FakeHttp::Cancel(HttpRequestId id) {
  // The address stays in requested_, so a cancelled request still shows as made.
  std::erase_if(waiting_, [id](const Waiting& w) { return w.request.id == id; });
}

HttpReply FakeHttp::ReplyTo(const HttpRequest& request) const {
  // The whole address has to match, query included.
  if (auto it = table_.find(request.url); it != table_.end()) return it->second;
  if (fallback_) {
    if (auto reply = fallback_(request)) return *reply;
  }
  return HttpReply::NoConnection("could not connect to " + request.url);
}

void FakeHttp::Poll(std::vector<std::pair<HttpRequestId, HttpReply>>& finished) {
  // The predicate also produces the answer. erase_if applies it exactly once to each request, so a
  // released one is answered once and then dropped.
  std::erase_if(waiting_, [&](const Waiting& w) {
    if (w.held) return false;
    finished.emplace_back(w.request.id, ReplyTo(w.request));
    return true;
  });
}

namespace {

// The last path segment of an address, without query or fragment; nothing when it could
// leave the folder or names no file.
std::optional<std::string> LastSegment(const std::string& url) {
  std::string_view rest = url;
  const auto scheme = rest.find("://");
  // The scheme goes first so that its slashes are not taken for a path. "host/a/b.png?v=2" then
  // loses its query and yields "b.png".
  if (scheme != std::string_view::npos) rest.remove_prefix(scheme + 3);
  rest = rest.substr(0, rest.find_first_of("?#"));
  const auto slash = rest.rfind('/');
  if (slash == std::string_view::npos) return std::nullopt;  // a host alone
  const std::string_view name = rest.substr(slash + 1);
  // Names are not percent-decoded, so one with a '%' is refused rather than looked up literally.
  if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string_view::npos ||
      name.find('%') != std::string_view::npos) {
    return std::nullopt;
  }
  return std::string(name);
}

}  // namespace

std::unique_ptr<HttpTransport> MakeFolderHttp(std::filesystem::path dir) {
  auto fake = std::make_unique<FakeHttp>();
  fake->SetFallback([dir = std::move(dir)](const HttpRequest& request) -> std::optional<HttpReply> {
    const auto name = LastSegment(request.url);
    // An empty result here or below makes ReplyTo answer with a connection error, not a 404.
    if (!name) return std::nullopt;
    const std::filesystem::path file = dir / *name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // One byte past the cap is enough for the service to refuse the reply.
    std::string body(request.maxBytes + 1, '\0');
    in.read(body.data(), static_cast<std::streamsize>(body.size()));
    // Cuts the buffer to what was read: with a cap of 100, a 40-byte file gives 40 bytes and a
    // 500-byte one gives 101.
    body.resize(static_cast<std::size_t>(in.gcount()));
    return HttpReply::Ok(std::move(body));
  });
  return fake;
}

}  // namespace engine
