#pragma once
// The terminal front end of `escape`: one command per line, the same from the keyboard and
// from a script file.
#include <any>
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

struct CommandResult {
  bool ok = true;
  std::string output;
};

class Terminal {
 public:
  explicit Terminal(engine::Engine& engine) : engine_(engine) {}

  CommandResult Run(std::string_view line);
  bool quitRequested() const { return quit_; }
  static std::string Help();

 private:
  CommandResult List() const;
  CommandResult Send(const std::vector<std::string>& args);
  CommandResult Advance(const std::vector<std::string>& args);
  CommandResult Frames(const std::vector<std::string>& args);
  CommandResult ShowLog(const std::vector<std::string>& args) const;
  CommandResult Tap(const std::vector<std::string>& args);
  CommandResult Drag(const std::vector<std::string>& args);
  CommandResult Shot(const std::vector<std::string>& args);
  CommandResult Consent(const std::vector<std::string>& args);
  // `expect KIND ...`; `logText` is the raw rest of an `expect log TEXT` line.
  CommandResult Expect(const std::vector<std::string>& args, std::string_view logText);

  engine::Engine& engine_;
  bool quit_ = false;
  std::size_t logMark_ = 0;  // log lines written before the last `expect log` (0: the start)
};

// The whole of `text` as a number of type T (no blanks, no trailing characters).
template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// Splits terminal input into lines in linear time, whatever the size of the reads. A line
// longer than the cap is not kept: it is reported once, as refused, and the rest of it skipped.
class LineReader {
 public:
  static constexpr std::size_t kMaxLine = std::size_t{64} << 10;

  struct Line {
    std::string text;
    bool refused = false;  // longer than kMaxLine; `text` is empty
  };

  // The lines that `bytes` completes, in order.
  std::vector<Line> Feed(std::string_view bytes);

 private:
  std::string pending_;
  bool skipping_ = false;
};

// A command argument: an int ("3"), a float ("0.5"), a bool ("true"), or else the text itself
// (quotes removed).
std::any ParseArgument(std::string_view text);
// The line up to its comment: an unquoted '#' at the start of a word.
std::string_view StripComment(std::string_view line);
// Splits a line, its comment removed, on blanks; double quotes keep blanks inside one word.
std::vector<std::string> SplitCommand(std::string_view line);

}  // namespace app
