#pragma once
// The log file in the data folder: kept across runs, each run starting with a line that marks it,
// and bounded: past its limit the file moves to "<name>.1" (replacing an older one) and starts
// again, so the folder holds at most about twice the limit.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <string>

namespace app {

class LogFile {
 public:
  static constexpr std::uintmax_t kDefaultLimit = 1 << 20;  // 1 MB

  explicit LogFile(std::filesystem::path file, std::uintmax_t limit = kDefaultLimit);
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  bool is_open() const { return buffer_.is_open(); }
  // The stream to echo the log to; a flush after a line may roll the file over.
  std::ostream& stream() { return stream_; }

 private:
  class Buffer : public std::streambuf {
   public:
    Buffer(std::filesystem::path file, std::uintmax_t limit);
    bool is_open() const { return out_.is_open(); }

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

   private:
    void RollOver();

    std::filesystem::path file_;
    std::uintmax_t limit_;
    std::uintmax_t size_ = 0;
    std::filebuf out_;
  };

  Buffer buffer_;
  std::ostream stream_;
};

}  // namespace app
