#pragma once
// Links opened outside the game (a browser or a store page). This platform records each one
// and logs "open link <address>"; nothing is launched.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

class Links {
 public:
  explicit Links(Log& log) : log_(log) {}

  void Open(std::string_view address);
  // Every address opened so far, in order.
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  Log& log_;
  std::vector<std::string> opened_;
};

}  // namespace engine
