#pragma once
// An HTTP transport that never leaves the process: answers come from a table of addresses (or
// a fallback) on the next poll, or, for requests held back, on the poll after their release.
// Tests script the network with it; `escape --http-dir` answers from the files of a folder.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/http.hpp"

namespace engine {

class FakeHttp final : public HttpTransport {
 public:
  // What an address not in the table gets; nothing means a connection error.
  using Fallback = std::function<std::optional<HttpReply>(const HttpRequest&)>;

  // The reply to `url` from now on (also to requests already waiting, as it is read on answering).
  void Answer(const std::string& url, HttpReply reply) { table_[url] = std::move(reply); }
  void AnswerText(const std::string& url, std::string body) { Answer(url, HttpReply::Ok(std::move(body))); }
  void SetFallback(Fallback fallback) { fallback_ = std::move(fallback); }

  // Requests started while holding wait until ReleaseHeld.
  void SetHolding(bool on) { holding_ = on; }
  void ReleaseHeld();

  // Every address asked for, in order (cancelled ones too).
  const std::vector<std::string>& requested() const { return requested_; }
  std::size_t waiting() const { return waiting_.size(); }

  void Start(const HttpRequest& request) override;
  void Cancel(HttpRequestId id) override;
  void Poll(std::vector<std::pair<HttpRequestId, HttpReply>>& finished) override;

 private:
  struct Waiting {
    HttpRequest request;
    bool held = false;
  };
  HttpReply ReplyTo(const HttpRequest& request) const;

  std::map<std::string, HttpReply> table_;
  Fallback fallback_;
  bool holding_ = false;
  std::vector<Waiting> waiting_;
  std::vector<std::string> requested_;
};

// Answers each address with the file of `dir` named as the address's last path segment
// ("https://host/a/LineControll.txt?x=1" reads DIR/LineControll.txt); no such file is a
// connection error.
std::unique_ptr<HttpTransport> MakeFolderHttp(std::filesystem::path dir);

}  // namespace engine
