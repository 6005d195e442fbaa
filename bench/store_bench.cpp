// What one autosave costs: a string write followed by Save().
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/services/log.hpp"
#include "engine/services/store.hpp"

namespace {

namespace fs = std::filesystem;

enum class Backend { Sqlite, Memory };

void BM_StoreWriteAndSave(benchmark::State& state, Backend backend) {
  const fs::path dir = fs::temp_directory_path() / ("escape_store_bench_" + std::to_string(::getpid()));
  engine::Log log;
  std::unique_ptr<engine::Store> store;
  if (backend == Backend::Sqlite) {
    store = engine::OpenSqliteStore(dir / "store.db", log);
  } else {
    store = std::make_unique<engine::MemoryStore>();
  }
  if (!store) {
    state.SkipWithError("cannot open the store");
    return;
  }

  const std::string value(128, 'v');
  for (auto _ : state) {
    store->SetString("progress", value);
    benchmark::DoNotOptimize(store->Save());
  }
  state.SetItemsProcessed(state.iterations());

  store.reset();
  std::error_code ec;
  fs::remove_all(dir, ec);
}

BENCHMARK_CAPTURE(BM_StoreWriteAndSave, sqlite, Backend::Sqlite);
BENCHMARK_CAPTURE(BM_StoreWriteAndSave, memory, Backend::Memory);

}  // namespace
