// What one autosave costs: a string write followed by Save(), on the game's SQLite store and in
// memory, beside its references in the same run: raw SQLite in WAL mode with synchronous =
// NORMAL (one prepared write in a transaction), and a whole small file rewritten, flushed and
// renamed into place.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/services/files.hpp"
#include "engine/services/log.hpp"
#include "engine/services/store.hpp"

namespace {

namespace fs = std::filesystem;

// A fresh folder for one benchmark, removed at its end.
class BenchDir {
 public:
  explicit BenchDir(const char* name)
      : path_(fs::temp_directory_path() / (std::string("escape_bench_") + name + "_" + std::to_string(::getpid()))) {
    std::error_code ec;
    fs::remove_all(path_, ec);
    fs::create_directories(path_, ec);
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

const std::string kValue(128, 'v');

enum class Backend { Sqlite, Memory };

void BM_StoreWriteAndSave(benchmark::State& state, Backend backend) {
  BenchDir dir("store");
  engine::Log log;
  std::unique_ptr<engine::Store> store;
  if (backend == Backend::Sqlite) {
    store = engine::OpenSqliteStore(dir.path() / "store.db", log);
  } else {
    store = std::make_unique<engine::MemoryStore>();
  }
  if (!store) {
    state.SkipWithError("cannot open the store");
    return;
  }
  for (auto _ : state) {
    store->SetString("progress", kValue);
    benchmark::DoNotOptimize(store->Save());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_StoreWriteAndSave, sqlite, Backend::Sqlite);
BENCHMARK_CAPTURE(BM_StoreWriteAndSave, memory, Backend::Memory);

void BM_RawSqliteWalWrite(benchmark::State& state) {
  BenchDir dir("raw_sqlite");
  sqlite3* db = nullptr;
  const std::string file = (dir.path() / "raw.db").string();
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
      sqlite3_exec(db,
                   "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                   "CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)",
                   nullptr, nullptr, nullptr) != SQLITE_OK) {
    state.SkipWithError("cannot set up SQLite");
    sqlite3_close(db);
    return;
  }
  sqlite3_stmt* put = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, kind, value) VALUES('progress', 3, ?1)", -1, &put, nullptr);
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_bind_text(put, 1, kValue.data(), static_cast<int>(kValue.size()), SQLITE_STATIC);
    sqlite3_step(put);
    sqlite3_reset(put);
    benchmark::DoNotOptimize(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
  }
  sqlite3_finalize(put);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawSqliteWalWrite);

// A 4 KiB save (one page, about what the store holds) written whole each time.
void BM_WholeFileRewrite(benchmark::State& state) {
  BenchDir dir("file");
  const fs::path file = dir.path() / "save.json";
  std::string bytes(4096, 'x');
  for (auto _ : state) {
    bytes[0] = static_cast<char>('a' + state.iterations() % 26);
    if (!engine::WriteFileAtomically(file, bytes)) {
      state.SkipWithError("cannot write the file");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WholeFileRewrite);

}  // namespace
