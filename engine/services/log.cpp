/*
 * One write path counts each line, drops the oldest when the ring is full, stores a copy and then
 * echoes it. The queries scan only the lines still kept, while the written total keeps growing, so
 * a reader can remember a total and later ask for what followed it.
 */
#include "engine/services/log.hpp"

#include <ostream>

namespace engine {

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
  if (level == LogLevel::Error) ++errors_;
  ++written_;
  if (lines_.size() >= capacity_) lines_.pop_front();
  lines_.push_back(LogLine{level, std::string(text)});
  if (echo_ != nullptr) {
    *echo_ << '[' << LevelName(level) << "] " << text << '\n';
    echo_->flush();
  }
}

std::vector<std::string> Log::Last(std::size_t n) const {
  std::vector<std::string> out;
  std::size_t start = lines_.size() > n ? lines_.size() - n : 0;
  for (std::size_t i = start; i < lines_.size(); ++i) {
    out.push_back(std::string("[") + LevelName(lines_[i].level) + "] " + lines_[i].text);
  }
  return out;
}

std::vector<LogLine> Log::Since(std::size_t since) const {
  std::vector<LogLine> out;
  // Lines no longer kept, dropped or cleared. With 10 written and 4 kept this is 6, so Since(8)
  // starts at index 2 and returns the last two.
  const std::size_t dropped = written_ - lines_.size();
  for (std::size_t i = since > dropped ? since - dropped : 0; i < lines_.size(); ++i) out.push_back(lines_[i]);
  return out;
}

std::string Log::Text() const {
  std::string out;
  for (const auto& line : lines_) out += line.text + '\n';
  return out;
}

bool Log::Contains(std::string_view text) const { return Count(text) > 0; }

std::size_t Log::Count(std::string_view text) const {
  std::size_t n = 0;
  for (const auto& line : lines_) {
    if (line.text.find(text) != std::string::npos) ++n;
  }
  return n;
}

// The written total is left alone, so totals remembered before a clear still work with Since.
void Log::Clear() {
  lines_.clear();
  errors_ = 0;
}

}  // namespace engine
