#pragma once
// The terminal front end of `escape`: one command per line, the same from the keyboard and
// from a script file.
#include <any>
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
  CommandResult Shot(const std::vector<std::string>& args);

  engine::Engine& engine_;
  bool quit_ = false;
};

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
// Splits a line on blanks; double quotes keep blanks inside one word.
std::vector<std::string> SplitCommand(std::string_view line);

}  // namespace app
