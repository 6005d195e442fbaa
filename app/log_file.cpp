/*
 * Passes writes on to an inner file buffer while counting bytes. A flush that finds the limit
 * reached renames the file and starts a new one, and construction applies the same limit to what
 * earlier runs left.
 */
#include "app/log_file.hpp"

namespace app {

LogFile::Buffer::Buffer(std::filesystem::path file, std::uintmax_t limit) : file_(std::move(file)), limit_(limit) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file_, ec);
  size_ = ec ? 0 : size;
  if (size_ >= limit_) {
    RollOver();
    return;
  }
  out_.open(file_, std::ios::out | std::ios::app | std::ios::binary);
}

LogFile::Buffer::int_type LogFile::Buffer::overflow(int_type c) {
  // An eof argument carries no character to store, so the answer is a value that signals success.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

std::streamsize LogFile::Buffer::xsputn(const char* s, std::streamsize n) {
  if (!out_.is_open()) return 0;
  const std::streamsize written = out_.sputn(s, n);
  if (written > 0) size_ += static_cast<std::uintmax_t>(written);
  return written;
}

// The log flushes after every line, so a roll-over never splits one.
int LogFile::Buffer::sync() {
  if (!out_.is_open()) return -1;
  if (out_.pubsync() != 0) return -1;
  if (size_ >= limit_) RollOver();
  return 0;
}

void LogFile::Buffer::RollOver() {
  out_.close();
  std::filesystem::path older = file_;
  older += ".1";
  std::error_code ec;
  std::filesystem::rename(file_, older, ec);  // replaces an older one; a failure only costs the old lines
  // Truncates rather than appends, so that a count of 0 is right even when the rename failed and
  // the old file is still there.
  out_.open(file_, std::ios::out | std::ios::trunc | std::ios::binary);
  size_ = 0;
}

LogFile::LogFile(std::filesystem::path file, std::uintmax_t limit)
    : buffer_(std::move(file), limit), stream_(&buffer_) {}

}  // namespace app
