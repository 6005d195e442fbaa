// The log file keeps across runs and stays bounded: past its limit it moves to "<name>.1".
#include "app/log_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class LogFileTest : public ::testing::Test {
 protected:
  LogFileTest() {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~LogFileTest() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path dir_ = fs::temp_directory_path() / ("escape_logfile_" + std::to_string(::getpid()));
  const fs::path file_ = dir_ / "escape.log";
  const fs::path older_ = dir_ / "escape.log.1";
};

TEST_F(LogFileTest, RollsOverAtItsLimitBetweenLines) {
  {
    app::LogFile log(file_, 45);
    ASSERT_TRUE(log.is_open());
    log.stream() << "first run, line one" << std::endl;  // 20 bytes
    log.stream() << "first run, line two" << std::endl;  // 40
    EXPECT_EQ(Read(file_), "first run, line one\nfirst run, line two\n");
    log.stream() << "line three" << std::endl;  // 51: past the limit, so the file moves aside
    EXPECT_EQ(Read(older_), "first run, line one\nfirst run, line two\nline three\n");
    EXPECT_EQ(Read(file_), "");
    log.stream() << "line four" << std::endl;
    EXPECT_EQ(Read(file_), "line four\n");
  }
  {
    app::LogFile log(file_, 45);  // a later run appends
    log.stream() << "second run" << std::endl;
    EXPECT_EQ(Read(file_), "line four\nsecond run\n");
  }
  std::ofstream(file_, std::ios::app) << std::string(50, 'x') << '\n';
  {
    app::LogFile log(file_, 45);  // a run that finds the file past its limit starts a new one
    log.stream() << "third run" << std::endl;
    EXPECT_EQ(Read(file_), "third run\n");
    EXPECT_EQ(Read(older_).substr(0, 21), "line four\nsecond run\n");
  }
}

}  // namespace
