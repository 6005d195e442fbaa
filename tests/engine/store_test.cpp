/*
 * Tests the key-value stores: one set of typed tests runs on the SQLite store and the in-memory
 * store alike, and further tests cover what only a file can do. The shared tests write through the
 * Store interface, call Save() and reopen through a backend, then check what is left. The file
 * tests damage, block or lock the database with SQLite connections of their own and watch the
 * result of opening, the log and the files on disk. The last test kills a saving child process
 * over and over and checks that no value it reported as saved is lost.
 */
#include "engine/services/store.hpp"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/log.hpp"
#include "tests/support/temp_dir.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using test_support::ReadFile;
using test_support::TempDir;
using test_support::WriteFile;

// Runs SQL on a file with a connection of the test's own.
void ExecSql(const fs::path& file, const char* sql) {
  // Opening creates the file when it does not exist, which is how the bad-file cases below make
  // their databases. The function returns void because ASSERT_ macros need that.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // The message is allocated by SQLite and must go back through its own free, which accepts the
  // null left by a successful call.
  sqlite3_free(error);
  sqlite3_close(db);
}

// The two stores behind one face, so the same tests run on both. Reopen() is what a restart
// looks like: the SQLite store is closed and opened again, the memory store drops unsaved writes.
class SqliteBackend {
 public:
  // The two folders are not made here, so opening the store has to create them.
  SqliteBackend() : file_(dir_.path() / "nested" / "folder" / "store.db") { Reopen(); }
  Store& store() { return *store_; }
  void Reopen() {
    // The old store must close before the file is opened again; otherwise two connections would
    // overlap, and this would not be what a restart looks like.
    store_.reset();
    store_ = OpenSqliteStore(file_, log_);
    ASSERT_NE(store_, nullptr);
  }
  std::size_t errors() const { return log_.ErrorCount(); }

 private:
  // Members are destroyed in reverse order: the store closes first, while the log it was given and
  // the folder holding its file still exist.
  TempDir dir_;
  fs::path file_;
  Log log_;
  std::unique_ptr<Store> store_;
};

class MemoryBackend {
 public:
  Store& store() { return store_; }
  void Reopen() { store_.Reopen(); }
  // The memory store is given no log, so there is nothing to count; this only satisfies the checks
  // shared with the SQLite backend.
  std::size_t errors() const { return 0; }

 private:
  MemoryStore store_;
};

template <typename Backend>
class StoreContract : public ::testing::Test {
 protected:
  Backend backend_;
  // Typed tests reach this through this->, because their base class depends on the backend type
  // and its names are not found otherwise.
  Store& store() { return backend_.store(); }
};

using Backends = ::testing::Types<SqliteBackend, MemoryBackend>;
TYPED_TEST_SUITE(StoreContract, Backends);

TYPED_TEST(StoreContract, OnlySavedWritesSurviveAReopen) {
  Store& s = this->store();
  s.SetInt("coins", 10);
  s.SetString("door", "open");
  s.SetFloat("volume", 0.25f);
  // The dividing line of the test: the three writes above must survive, while the overwrite, the
  // new key and the deletion below must be undone by the reopen.
  ASSERT_TRUE(s.Save());
  s.SetInt("coins", 99);
  s.SetString("unsaved", "gone");
  s.DeleteKey("door");
  // Reads see the writes before they are saved.
  EXPECT_EQ(s.GetInt("coins"), 99);
  EXPECT_EQ(s.GetString("unsaved"), "gone");
  EXPECT_FALSE(s.HasKey("door"));

  this->backend_.Reopen();
  // Asked for again because the SQLite backend has replaced its store object, which leaves the
  // reference `s` dangling.
  Store& reopened = this->store();
  EXPECT_EQ(reopened.GetInt("coins"), 10);
  EXPECT_EQ(reopened.GetString("door"), "open");
  // 0.25 is exact in binary, so plain equality needs no tolerance.
  EXPECT_EQ(reopened.GetFloat("volume"), 0.25f);
  EXPECT_FALSE(reopened.HasKey("unsaved"));
  EXPECT_EQ(this->backend_.errors(), 0u);
}

TYPED_TEST(StoreContract, DeleteThenSaveIsDurable) {
  Store& s = this->store();
  s.SetInt("a", 1);
  s.SetInt("b", 2);
  ASSERT_TRUE(s.Save());
  s.DeleteKey("a");
  // Deleting a key that does not exist is allowed and must not make the save below fail.
  s.DeleteKey("never-there");
  ASSERT_TRUE(s.Save());
  this->backend_.Reopen();
  EXPECT_FALSE(this->store().HasKey("a"));
  EXPECT_EQ(this->store().GetInt("a"), std::nullopt);
  EXPECT_EQ(this->store().GetInt("b"), 2);
}

TYPED_TEST(StoreContract, ValueOfAnotherTypeReadsAsAbsent) {
  struct Case {
    const char* name;
    std::function<void(Store&)> write;
    // What each getter must return; nullopt means the key reads as absent through that type.
    std::optional<int> asInt;
    std::optional<float> asFloat;
    std::optional<std::string> asString;
  };
  // Nothing is converted between types: the int 7 does not read as 7.0f, nor the string "7" as an
  // int. In the replaced rows the last write decides the type as well as the value.
  const Case cases[] = {
      {"int", [](Store& s) { s.SetInt("k", 7); }, 7, std::nullopt, std::nullopt},
      {"float", [](Store& s) { s.SetFloat("k", 7.0f); }, std::nullopt, 7.0f, std::nullopt},
      {"string", [](Store& s) { s.SetString("k", "7"); }, std::nullopt, std::nullopt, "7"},
      {"empty string", [](Store& s) { s.SetString("k", std::string_view{}); }, std::nullopt, std::nullopt, ""},
      {"int replaced by string",
       [](Store& s) {
         s.SetInt("k", 7);
         s.SetString("k", "x");
       },
       std::nullopt, std::nullopt, "x"},
      {"string replaced by float",
       [](Store& s) {
         s.SetString("k", "x");
         s.SetFloat("k", 1.5f);
       },
       std::nullopt, 1.5f, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Store& s = this->store();
    // The rows share one store, so the value saved by the row before is removed first.
    s.DeleteKey("k");
    c.write(s);
    ASSERT_TRUE(s.Save());
    this->backend_.Reopen();
    Store& reopened = this->store();
    // The key counts as present whatever its type, even though two of the three getters below
    // report nothing.
    EXPECT_TRUE(reopened.HasKey("k"));
    EXPECT_EQ(reopened.GetInt("k"), c.asInt);
    EXPECT_EQ(reopened.GetFloat("k"), c.asFloat);
    EXPECT_EQ(reopened.GetString("k"), c.asString);
  }
}

TYPED_TEST(StoreContract, AwkwardKeysAndValuesRoundTrip) {
  // Keys that would break SQL pasted together from text, LIKE wildcards and non-ASCII text. The s
  // suffix keeps the bytes after the zero, so a store that cut keys at a zero byte would mix up
  // the last two.
  const std::vector<std::string> keys = {
      "it's", "\"quoted\"", "x'); DROP TABLE kv; --", "", "100%_done", "ключ", "nul\0inside"s, "nul",
  };
  Store& s = this->store();
  // The index makes every value different, so two keys falling together would show up as a wrong
  // value: "nul" must give back "nul#7".
  for (std::size_t i = 0; i < keys.size(); ++i) s.SetString(keys[i], keys[i] + "#" + std::to_string(i));
  s.SetInt("int.min", INT_MIN);
  s.SetInt("int.max", INT_MAX);
  // The smallest positive float, which would come back as zero if it were rounded or flushed on
  // the way.
  s.SetFloat("float.tiny", std::numeric_limits<float>::denorm_min());
  s.SetFloat("float.max", std::numeric_limits<float>::max());
  s.SetFloat("float.inf", -std::numeric_limits<float>::infinity());
  s.SetString("text", "line\nbreak\0byte"s);
  ASSERT_TRUE(s.Save());

  this->backend_.Reopen();
  Store& reopened = this->store();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(reopened.GetString(keys[i]), keys[i] + "#" + std::to_string(i)) << "key " << keys[i];
  }
  EXPECT_EQ(reopened.GetInt("int.min"), INT_MIN);
  EXPECT_EQ(reopened.GetInt("int.max"), INT_MAX);
  EXPECT_EQ(reopened.GetFloat("float.tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(reopened.GetFloat("float.max"), std::numeric_limits<float>::max());
  EXPECT_EQ(reopened.GetFloat("float.inf"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(reopened.GetString("text"), "line\nbreak\0byte"s);
  EXPECT_EQ(reopened.GetString("missing", "fallback"), "fallback");
}

TEST(MemoryStore, CountsWritesAndSaves) {
  MemoryStore s;
  s.SetInt("a", 1);
  s.SetFloat("b", 1.0f);
  // Counts as a write although there is nothing to delete, which makes three.
  s.DeleteKey("absent");
  EXPECT_EQ(s.writes(), 3);
  EXPECT_EQ(s.unsavedWrites(), 3);
  // Clears the unsaved count but not the total: after one more write the total is 4 and the
  // unsaved count 1.
  s.Save();
  s.SetString("c", "x");
  EXPECT_EQ(s.writes(), 4);
  EXPECT_EQ(s.saves(), 1);
  EXPECT_EQ(s.unsavedWrites(), 1);
  s.ResetCounters();
  EXPECT_EQ(s.writes() + s.saves() + s.unsavedWrites(), 0);
  EXPECT_EQ(s.values().size(), 3u);  // Counters only; the values stay.
}

TEST(SqliteStore, BadFileIsMovedAsideAndReplacedByAFreshStore) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"random bytes",
       [](const fs::path& f) {
         std::string bytes(4096, '\0');
         std::uint32_t x = 12345;
         // A small generator with a fixed start gives the same noise on every run. The unsigned
         // arithmetic wraps by definition, and the shift takes the top byte of each step.
         for (char& c : bytes) {
           x = x * 1103515245u + 12345u;
           c = static_cast<char>(x >> 24);
         }
         WriteFile(f, bytes);
       }},
      {"truncated header", [](const fs::path& f) { WriteFile(f, "SQLite format 3\0\x10\0"s); }},
      {"another program's database",
       [](const fs::path& f) { ExecSql(f, "CREATE TABLE players(id INTEGER, name TEXT)"); }},
      {"kv table without a primary key",
       [](const fs::path& f) { ExecSql(f, "CREATE TABLE kv(key TEXT, kind INTEGER NOT NULL, value)"); }},
      {"damaged table page",
       [](const fs::path& f) {
         // 300 rows of 200 characters come to some 60,000 bytes, enough to spread the table over
         // many pages.
         ExecSql(f,
                 "CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
                 "INSERT INTO kv SELECT 'key' || i, 3, printf('%.200c', 'v') FROM n;");
         std::string bytes = ReadFile(f);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Overwrites bytes 4096 to 12287 and leaves the first 4096, with the file header and the
         // schema, as they were. The damage therefore lies in the table's contents and not in
         // anything the header shows.
         std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\xee');
         WriteFile(f, bytes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir.path() / "store.db";
    // An earlier damaged save is kept; this one goes beside it.
    const fs::path older = dir.path() / "store.db.corrupt";
    // The plain ".corrupt" name is taken by the older file, so the next one gets a number.
    const fs::path aside = dir.path() / "store.db.corrupt.1";
    WriteFile(older, "an older corrupt file");
    c.make(file);
    // Read before the store touches the file, to prove below that it was moved aside byte for
    // byte.
    const std::string badBytes = ReadFile(file);

    Log log;
    auto store = OpenSqliteStore(file, log);
    ASSERT_NE(store, nullptr);
    // Exactly one error for each bad file, and it must name the path and say "corrupt".
    EXPECT_EQ(log.ErrorCount(), 1u);
    EXPECT_TRUE(log.Contains(file.string()));
    EXPECT_TRUE(log.Contains("corrupt"));
    EXPECT_EQ(ReadFile(aside), badBytes);
    EXPECT_EQ(ReadFile(older), "an older corrupt file");
    // The damaged-page row had a key of this name; the replacement starts empty and does not take
    // over rows from the bad file.
    EXPECT_FALSE(store->HasKey("key1"));

    store->SetInt("fresh", 1);
    ASSERT_TRUE(store->Save());
    store.reset();
    store = OpenSqliteStore(file, log);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("fresh"), 1);
    // Still one: reopening the replacement finds nothing to complain about.
    EXPECT_EQ(log.ErrorCount(), 1u);
  }
}

TEST(SqliteStore, NoStoreWhenNoFileCanBeMade) {
  TempDir dir;
  // A regular file in the place of a parent folder, so neither the folder nor the store inside it
  // can be created.
  WriteFile(dir.path() / "blocker", "a file where a folder should be");
  Log log;
  EXPECT_EQ(OpenSqliteStore(dir.path() / "blocker" / "store.db", log), nullptr);
  EXPECT_GE(log.ErrorCount(), 1u);
  EXPECT_TRUE(log.Contains((dir.path() / "blocker" / "store.db").string()));
}

TEST(SqliteStore, FileThatCannotBeOpenedIsLeftAloneAndNamedInTheError) {
  TempDir dir;
  const fs::path file = dir.path() / "store.db";
  fs::create_directories(file / "inside");  // a folder where the save should be
  Log log;
  std::string error;
  EXPECT_EQ(OpenSqliteStore(file, log, &error), nullptr);
  EXPECT_NE(error.find("cannot open " + file.string()), std::string::npos) << error;
  // A path that cannot be opened is no proof of damage, so nothing is moved aside and what lies
  // there stays.
  EXPECT_TRUE(fs::is_directory(file / "inside"));
  EXPECT_FALSE(fs::exists(dir.path() / "store.db.corrupt"));
}

TEST(SqliteStore, OpeningWaitsForAnotherProgramsLock) {
  TempDir dir;
  const fs::path file = dir.path() / "store.db";
  Log log;
  {
    // The inner scope closes this store before the holder below asks for its exclusive lock, which
    // an open store could deny it.
    auto store = OpenSqliteStore(file, log);
    ASSERT_NE(store, nullptr);
    store->SetInt("coins", 3);
    ASSERT_TRUE(store->Save());
  }
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &holder), SQLITE_OK);
  // With a write-ahead log, BEGIN EXCLUSIVE alone still lets others read. The exclusive locking
  // mode shuts them out altogether and keeps the lock after the COMMIT, until the connection is
  // closed.
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);

  // Held past the wait: no store, and the file is as it was.
  std::string error;
  EXPECT_EQ(OpenSqliteStore(file, log, &error, std::chrono::milliseconds(100)), nullptr);
  EXPECT_NE(error.find(file.string() + " is held by another program"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(dir.path() / "store.db.corrupt"));

  // Let go during the wait: the store opens with what was saved.
  std::thread release([holder] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
  });
  // The wait of five seconds is far longer than the 200 ms the lock is still held, so a slow
  // machine does not fail the test.
  auto store = OpenSqliteStore(file, log, &error, std::chrono::seconds(5));
  // Must come before the ASSERT: a failed one returns from the test, and destroying a thread that
  // was not joined ends the whole program.
  release.join();
  ASSERT_NE(store, nullptr) << error;
  EXPECT_EQ(store->GetInt("coins"), 3);
}

TEST(SqliteStore, SaveThatCannotCommitFailsAndCanBeRetried) {
  TempDir dir;
  const fs::path file = dir.path() / "store.db";
  Log log;
  auto store = OpenSqliteStore(file, log);
  ASSERT_NE(store, nullptr);

  // Another connection holding the write lock keeps the save from taking it. (With the
  // write-ahead log a reader no longer stands in the way.)
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &reader), SQLITE_OK);
  // Takes the write lock at once, without writing anything.
  ASSERT_EQ(sqlite3_exec(reader, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetString("slot", "progress");
  EXPECT_FALSE(store->Save());
  EXPECT_EQ(log.ErrorCount(), 1u);
  EXPECT_TRUE(log.Contains(file.string()));

  ASSERT_EQ(sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(reader);
  // The slot is not set again, so this passes on to the file what the failed save kept in hand;
  // the reopen below proves that it arrived.
  EXPECT_TRUE(store->Save());
  store.reset();
  store = OpenSqliteStore(file, log);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetString("slot"), "progress");
}

// What PRAGMA integrity_check says of a file, through a connection of the test's own.
std::string IntegrityOf(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  // Opened without the create flag, so a missing file is reported as "cannot open" instead of
  // becoming a new, empty and therefore intact database. Write access lets SQLite recover a log
  // that a killed process left behind.
  if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
      // The text belongs to the statement, so it is copied into the string before the statement is
      // finalized.
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    } else {
      verdict = sqlite3_errmsg(db);
    }
    sqlite3_finalize(check);
  }
  sqlite3_close(db);
  return verdict;
}

// Starts the saving child of the kill test (tests/engine/store_saver.cpp) on `file`, its reports
// going to `report`.
pid_t StartSaver(const fs::path& file, int report) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy made on standard output stays open in the child, while the pipe's own descriptors,
  // opened with O_CLOEXEC, close when the program starts.
  posix_spawn_file_actions_adddup2(&actions, report, STDOUT_FILENO);
  std::string program = ESCAPE_STORE_SAVER;
  std::string path = file.string();
  // argv wants writable char pointers and a null at the end; the two strings own the text and live
  // until the spawn has returned.
  char* argv[] = {program.data(), path.data(), nullptr};
  pid_t pid = -1;
  // posix_spawn returns its error code instead of setting a negative pid, so failure is turned
  // into the -1 that the caller checks for.
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

TEST(SqliteStore, EveryCommittedSaveSurvivesAKill) {
  TempDir dir;
  const fs::path file = dir.path() / "save.db";
  // The fixed seed repeats the same choices and delays on every run; where exactly a kill lands
  // still depends on timing.
  std::mt19937 random(11);
  int committed = 0;  // the last value a child saw Save() return for
  int reported = 0;
  // All rounds use the same file, so each child counts on from what the killed one before it left,
  // and `committed` only grows.
  for (int kill = 0; kill < 200; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    int pipeEnds[2];
    ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
    // The parent closes its own copy of the write end next. Were it kept open, the draining loop
    // below would never see the end of the pipe and would block.
    const pid_t child = StartSaver(file, pipeEnds[1]);
    ::close(pipeEnds[1]);
    ASSERT_GT(child, 0);
    int value = 0;
    // Mostly in the middle of saving; now and then while the store still opens.
    if (random() % 8 != 0 && ::read(pipeEnds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
      committed = std::max(committed, value);
      ++reported;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so that it no longer writes to the file or holds its
    // locks when the file is checked.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The child loops until it is killed and returns only on an error, so a normal exit means that
    // it could not open the store or write its report.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own with " << WEXITSTATUS(status);
    // Values reported before the kill are still in the pipe, and they count as promised too. The
    // loop ends at the end of the pipe.
    while (::read(pipeEnds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
      committed = std::max(committed, value);
    }
    ::close(pipeEnds[0]);

    ASSERT_EQ(IntegrityOf(file), "ok");
    Log log;
    auto store = OpenSqliteStore(file, log);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(log.ErrorCount(), 0u);
    // At least, not equal: the child can die after a save and before reporting it. With 41
    // reported and 42 already saved, the file is rightly one ahead.
    ASSERT_GE(store->GetInt("counter", 0), committed);
  }
  // About 175 of the 200 rounds wait for a value, so the limit leaves room and still catches a run
  // in which the children hardly ever saved.
  EXPECT_GT(reported, 100);  // most kills came while saves went on
  EXPECT_FALSE(fs::exists(dir.path() / "save.db.corrupt"));
}

}  // namespace
}  // namespace engine
