// The `escape` program run as a player runs it: a save that cannot be used ends the run with
// exit status 1 and the file untouched; broken content and overlong terminal lines are errors,
// never a crash.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

struct Outcome {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string output;  // standard output and error together
};

// The program and the game's content inside the test's folder, where an unprivileged run can
// reach them wherever the checkout is.
fs::path ProgramIn(const TempDir& scratch) {
  const fs::path program = scratch.path() / "escape";
  std::error_code ec;
  fs::create_hard_link(ESCAPE_PROGRAM, program, ec);
  if (ec) fs::copy_file(ESCAPE_PROGRAM, program, fs::copy_options::overwrite_existing);
  fs::copy(std::string(ESCAPE_SOURCE_DIR) + "/content", scratch.path() / "game-content", fs::copy_options::recursive);
  return program;
}

// Runs the program with `args` and `input` on its standard input. With `unprivileged`, a test
// running as root runs it as nobody, so that file permissions hold for it as for a player.
Outcome RunEscape(const TempDir& scratch, const std::vector<std::string>& args, const std::string& input = {},
                  bool unprivileged = false) {
  const fs::path in = scratch.path() / "stdin.txt";
  const fs::path out = scratch.path() / "output.txt";
  WriteFile(in, input);
  const int inFd = ::open(in.c_str(), O_RDONLY | O_CLOEXEC);
  const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  std::vector<std::string> words = {(scratch.path() / "escape").string()};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const bool drop = unprivileged && ::geteuid() == 0;

  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(inFd, STDIN_FILENO);
    ::dup2(outFd, STDOUT_FILENO);
    ::dup2(outFd, STDERR_FILENO);
    if (drop && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(126);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(inFd);
  ::close(outFd);
  int status = 0;
  ::waitpid(pid, &status, 0);
  Outcome o;
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  o.output = ReadFile(out);
  return o;
}

void ExecSql(sqlite3* db, const char* sql) {
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
}

// A save with some progress in it, as the game writes it.
void MakeSave(const fs::path& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ExecSql(db,
          "CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);"
          "INSERT INTO kv VALUES('SaveGameOn', 1, 1), ('EventInfo', 3, '0110');");
  sqlite3_close(db);
}

// Nothing was moved aside beside the save.
bool NothingAside(const fs::path& folder) {
  for (const auto& e : fs::directory_iterator(folder)) {
    if (e.path().filename().string().find(".corrupt") != std::string::npos) return false;
  }
  return true;
}

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() : data(dir.path() / "data"), save(data / "save.db") {
    ProgramIn(dir);
    fs::create_directories(data);
    // The player's own folder, as the unprivileged run sees it.
    if (::geteuid() == 0 && ::chown(data.c_str(), 65534, 65534) != 0) ADD_FAILURE() << "cannot hand the folder over";
  }
  // The game's content and no commands: a run that gets past start-up ends with status 0.
  std::vector<std::string> Args(fs::path content = {}) const {
    if (content.empty()) content = dir.path() / "game-content";
    return {"--content", content.string(), "--data-dir", data.string(), "--script", "/dev/null"};
  }

  TempDir dir;
  fs::path data, save;
};

TEST_F(ProgramTest, SaveWithoutPermissionEndsTheRunAndStaysAsItWas) {
  MakeSave(save);
  const std::string before = ReadFile(save);
  ::chmod(save.c_str(), 0);
  const Outcome run = RunEscape(dir, Args(), {}, true);
  ::chmod(save.c_str(), 0644);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("cannot open " + save.string()), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Permission denied"), std::string::npos) << run.output;
  EXPECT_EQ(ReadFile(save), before);
  EXPECT_TRUE(NothingAside(data));
}

TEST_F(ProgramTest, SaveInAReadOnlyFolderEndsTheRunAndStaysAsItWas) {
  MakeSave(save);
  const std::string before = ReadFile(save);
  ::chmod(save.c_str(), 0666);
  ::chmod(data.c_str(), 0555);
  const Outcome run = RunEscape(dir, Args(), {}, true);
  ::chmod(data.c_str(), 0755);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("cannot open " + save.string()), std::string::npos) << run.output;
  EXPECT_EQ(ReadFile(save), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1);
}

TEST_F(ProgramTest, HotJournalInAReadOnlyFolderEndsTheRunAndStaysAsItWas) {
  MakeSave(save);
  // What a crash in the middle of a large write leaves: the file partly written and a hot
  // journal to roll it back. Both are copied while the write is open.
  const fs::path journal = data / "save.db-journal";
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(save.c_str(), &db), SQLITE_OK);
    ExecSql(db,
            "PRAGMA cache_size = 1; BEGIN;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
            "INSERT INTO kv SELECT 'k' || i, 3, printf('%.300c', 'v') FROM n;");
    fs::copy_file(journal, data / "kept-journal");
    fs::copy_file(save, data / "kept-save");
    ExecSql(db, "ROLLBACK");
    sqlite3_close(db);
    fs::rename(data / "kept-journal", journal);
    fs::rename(data / "kept-save", save);
  }
  const std::string saveBefore = ReadFile(save);
  const std::string journalBefore = ReadFile(journal);
  ASSERT_EQ(journalBefore.substr(0, 4), "\xd9\xd5\x05\xf9");  // synced: hot
  ::chmod(save.c_str(), 0666);
  ::chmod(journal.c_str(), 0444);
  ::chmod(data.c_str(), 0555);
  const Outcome run = RunEscape(dir, Args(), {}, true);
  ::chmod(data.c_str(), 0755);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find(save.string()), std::string::npos) << run.output;
  EXPECT_EQ(ReadFile(save), saveBefore);
  EXPECT_EQ(ReadFile(journal), journalBefore);
  EXPECT_TRUE(NothingAside(data));
}

TEST_F(ProgramTest, SaveLockedByAnotherProgramEndsTheRunAfterAWait) {
  MakeSave(save);
  const std::string before = ReadFile(save);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(save.c_str(), &holder), SQLITE_OK);
  // Exclusive in every journal mode: no other connection can read the file.
  ExecSql(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;");
  const auto start = std::chrono::steady_clock::now();
  const Outcome run = RunEscape(dir, Args());
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ExecSql(holder, "COMMIT");
  sqlite3_close(holder);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find(save.string() + " is held by another program"), std::string::npos) << run.output;
  EXPECT_GE(waited, 2.5);
  EXPECT_EQ(ReadFile(save), before);
  EXPECT_TRUE(NothingAside(data));
}

TEST_F(ProgramTest, NumberBeyondDoubleRangeInTheMainSceneIsAContentError) {
  // The boot scene as shipped, then the main scene it loads with the overflowing number.
  const fs::path content = dir.path() / "game-content";
  WriteFile(content / "scenes" / "ManagerScene.json",
            R"({"roots": [{"name": "Stage", "transform": {"position": [1e999, 0, 0]}}]})");
  const Outcome run = RunEscape(dir, Args(content));
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("ManagerScene.json: /roots/0/transform/position/0: "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("number overflow"), std::string::npos);
  EXPECT_NE(run.output.find("could not be loaded"), std::string::npos);
}

TEST_F(ProgramTest, OverlongTerminalLineIsRefusedAndTheNextCommandRuns) {
  std::vector<std::string> args = Args();
  args.resize(4);  // no script: commands come from standard input
  const Outcome run = RunEscape(dir, args, std::string(1 << 20, 'x') + "\nhelp\nquit\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("error: line longer than 65536 bytes refused"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("shot FILE.png"), std::string::npos) << run.output;
}

}  // namespace
