#pragma once
// Plain-text log: every line is kept in a bounded ring (the log console and tests read it)
// and optionally echoed to a stream.
#include <cstddef>
#include <deque>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

class Log {
 public:
  explicit Log(std::size_t capacity = 4096) : capacity_(capacity) {}

  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  void Write(LogLevel level, std::string_view text);

  // Lines are echoed to this stream as they are written (nullptr: no echo).
  void SetEcho(std::ostream* out) { echo_ = out; }

  const std::deque<LogLine>& Lines() const { return lines_; }
  std::vector<std::string> Last(std::size_t n) const;
  std::size_t ErrorCount() const { return errors_; }
  // Lines written since the start (the ring may have dropped the oldest).
  std::size_t written() const { return written_; }
  // The kept lines written after the first `since` lines.
  std::vector<LogLine> Since(std::size_t since) const;
  // True when a kept line contains `text`.
  bool Contains(std::string_view text) const;
  // Every kept line's text, one a line (for failure messages).
  std::string Text() const;
  std::size_t Count(std::string_view text) const;
  void Clear();

  static const char* LevelName(LogLevel level);

 private:
  std::size_t capacity_;
  std::deque<LogLine> lines_;
  std::size_t errors_ = 0;
  std::size_t written_ = 0;
  std::ostream* echo_ = nullptr;
};

}  // namespace engine
