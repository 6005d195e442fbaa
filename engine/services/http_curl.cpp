// The HTTP transport on libcurl's multi interface: requests run inside curl while Poll, once a
// frame, drives them without blocking.
#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/services/http.hpp"

namespace engine {

namespace {

// curl keeps raw pointers to this struct for the body and the error text. It therefore lives
// behind a unique_ptr, whose target stays put when the vector grows, and must outlast its easy
// handle.
struct Transfer {
  HttpRequestId id = 0;
  CURL* easy = nullptr;
  std::string body;
  std::size_t maxBytes = 0;
  bool overCap = false;
  char error[CURL_ERROR_SIZE] = {};
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  // body never exceeds maxBytes, so the subtraction cannot wrap, whereas adding n to the size
  // could. With a cap of 100 and 90 bytes held, 10 more fit and 11 end the transfer.
  if (n > t->maxBytes - t->body.size()) {
    t->overCap = true;
    return 0;  // a short write makes curl end the transfer
  }
  t->body.append(data, n);
  return n;
}

// Never returns 0, which curl would take as no limit of ours rather than a very short one.
// Negated, the test also catches NaN; 0.0004 s truncates to 0 and is raised to 1 ms, and the top
// is one hour.
long Milliseconds(double seconds) {
  if (!(seconds > 0)) return 1;
  return std::clamp(static_cast<long>(seconds * 1000.0), 1L, 3600L * 1000L);
}

// A request sits either in transfers_, while curl works on it, or in failed_, when it could not be
// started. Both are emptied through Poll, so Start never has to report an error itself.
class CurlHttp final : public HttpTransport {
 public:
  CurlHttp() {
    static std::once_flag once;
    // curl's global setup has to come before the first handle and is needed once per process,
    // however many transports are made.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
  }
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  ~CurlHttp() override {
    // The easy handles must leave the multi handle before it is cleaned up.
    for (auto& t : transfers_) Remove(*t);
    if (multi_ != nullptr) curl_multi_cleanup(multi_);
  }

  void Start(const HttpRequest& r) override {
    auto t = std::make_unique<Transfer>();
    t->id = r.id;
    t->maxBytes = r.maxBytes;
    // Without a multi handle the request takes the same failure path as a failed easy handle.
    t->easy = multi_ != nullptr ? curl_easy_init() : nullptr;
    if (t->easy == nullptr) {
      failed_.emplace_back(r.id, HttpReply::NoConnection("libcurl could not start a request"));
      return;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    // Also checked for every redirect: nothing but http and https, whatever a server answers.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(r.maxRedirects));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(r.connectTimeout));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(r.totalTimeout));
    // Stops early when the server announces a larger size; WriteBody covers replies that announce
    // none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBytes));
    // Keeps curl from using signals for its timeouts, which is unsafe in a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "escape");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
      // The handle never joined the multi handle, so it is freed directly instead of through
      // Remove.
      curl_easy_cleanup(e);
      failed_.emplace_back(r.id, HttpReply::NoConnection("libcurl could not start a request"));
      return;
    }
    transfers_.push_back(std::move(t));
  }

  void Cancel(HttpRequestId id) override {
    std::erase_if(failed_, [id](const auto& f) { return f.first == id; });
    for (auto it = transfers_.begin(); it != transfers_.end(); ++it) {
      if ((*it)->id != id) continue;
      Remove(**it);
      transfers_.erase(it);
      return;
    }
  }

  void Poll(std::vector<std::pair<HttpRequestId, HttpReply>>& finished) override {
    for (auto& f : failed_) finished.push_back(std::move(f));
    failed_.clear();
    if (transfers_.empty()) return;
    int running = 0;
    // Does whatever can be done at once and returns without waiting for the network.
    curl_multi_perform(multi_, &running);
    int left = 0;
    // One pass can finish several transfers and each call returns one message, so the queue is
    // read until it is empty.
    while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
      if (m->msg != CURLMSG_DONE) continue;
      auto it = std::find_if(transfers_.begin(), transfers_.end(),
                             [&](const auto& t) { return t->easy == m->easy_handle; });
      if (it == transfers_.end()) continue;
      Transfer& t = **it;
      // The reply comes before Remove: the status is read from the easy handle, and the message
      // itself is invalid once that handle is removed.
      finished.emplace_back(t.id, ReplyOf(t, m->data.result));
      Remove(t);
      transfers_.erase(it);
    }
  }

 private:
  static HttpReply ReplyOf(Transfer& t, CURLcode code) {
    // Tested first because a transfer stopped by WriteBody otherwise shows up as a general write
    // error.
    if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
      return HttpReply::NoConnection("the reply is larger than " + std::to_string(t.maxBytes) + " bytes");
    }
    // curl does not fill the error buffer for every failure, so its general text for the code
    // stands in.
    if (code != CURLE_OK) return HttpReply::NoConnection(t.error[0] != '\0' ? t.error : curl_easy_strerror(code));
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    // An error status is still CURLE_OK for curl, as no option here makes it fail on one. The body
    // of such a reply is not passed on.
    if (status >= 400) return HttpReply::Status(status);
    return HttpReply::Ok(std::move(t.body), status);
  }

  void Remove(Transfer& t) {
    if (t.easy == nullptr) return;
    // curl wants a handle taken out of the multi handle before it is freed.
    curl_multi_remove_handle(multi_, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
  }

  CURLM* multi_ = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::vector<std::pair<HttpRequestId, HttpReply>> failed_;
};

}  // namespace

std::unique_ptr<HttpTransport> MakeCurlHttp() { return std::make_unique<CurlHttp>(); }

}  // namespace engine
