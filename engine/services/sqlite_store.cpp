// The save file: one SQLite table of typed key-value rows.
//
// Writes wait in memory until Save() puts them all into the file in one transaction, so a crash
// (or closing the store) before Save() leaves the file as it was at the last Save(), and a Save()
// that cannot take the file's lock fails without losing them: the next one tries again. Reads see
// the waiting writes first.
//
// The file is in WAL mode with synchronous = NORMAL: a commit appends to the write-ahead log
// without waiting for the disk, and survives a crash or kill of the program; only a power cut or
// an operating system crash can lose the last commits (never damage the file). SQLite copies the
// log into the file now and then (every 1000 pages) and when the store closes.
#include <sqlite3.h>

#include <cstring>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <variant>
#include <system_error>
#include <utility>

#include "engine/services/log.hpp"
#include "engine/services/store.hpp"

namespace engine {

namespace {

namespace fs = std::filesystem;

// How long a save waits for another connection's lock before it fails (and is retried at the
// next save). The game keeps one connection per file, so waiting at all is rare.
constexpr int kBusyTimeoutMs = 500;

// Stored in the `kind` column; the numbers are part of the file format.
enum class Kind : int { Int = 1, Float = 2, String = 3 };

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DbPtr = std::unique_ptr<sqlite3, CloseDb>;
using StatementPtr = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

std::string ErrorText(sqlite3* db) { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }

// Text is bound without a copy (a null destructor means "static" to SQLite), so the bytes
// must outlive the step; UseStatement clears the bindings before they go out of scope.
// An empty view may carry a null pointer, which SQLite would take for NULL.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  const char* data = text.data() != nullptr ? text.data() : "";
  return sqlite3_bind_text64(statement, index, data, text.size(), nullptr, SQLITE_UTF8);
}

// Resets a statement and drops its bindings when the scope ends, whatever happened.
class UseStatement {
 public:
  explicit UseStatement(sqlite3_stmt* statement) : statement_(statement) {}
  ~UseStatement() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  UseStatement(const UseStatement&) = delete;
  UseStatement& operator=(const UseStatement&) = delete;

 private:
  sqlite3_stmt* statement_;
};

bool Exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message != nullptr ? message : ErrorText(db);
  sqlite3_free(message);
  return false;
}

StatementPtr Prepare(sqlite3* db, const char* sql, std::string& error) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
    error = ErrorText(db);
    sqlite3_finalize(raw);
    return nullptr;
  }
  return StatementPtr(raw);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  int size = sqlite3_column_bytes(statement, column);
  if (text == nullptr || size <= 0) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

// Why a file is unusable. Only a damaged file may be moved aside: a locked one belongs to a
// running program, and one that cannot be read or written (permissions, I/O) may be healthy.
struct OpenFailure {
  enum class Kind { Other, Busy, Damaged };
  std::string reason;
  Kind kind = Kind::Other;
};

OpenFailure::Kind KindOf(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return OpenFailure::Kind::Busy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return OpenFailure::Kind::Damaged;
    default: return OpenFailure::Kind::Other;
  }
}

// The failure of the last call on `db`, with the system's reason when there is one.
void Fail(sqlite3* db, OpenFailure& failure) {
  failure.reason = ErrorText(db);
  if (db == nullptr) return;
  failure.kind = KindOf(sqlite3_extended_errcode(db));
  if (const int e = sqlite3_system_errno(db); e != 0 && failure.kind == OpenFailure::Kind::Other) {
    failure.reason += std::string(": ") + std::strerror(e);
  }
}

bool ExecOrFail(sqlite3* db, const char* sql, OpenFailure& failure) {
  std::string error;
  if (Exec(db, sql, error)) return true;
  Fail(db, failure);
  return false;
}

// Runs PRAGMA quick_check; the file header is first read here, so this is also where a
// file that is not a database, or a hot journal that cannot be rolled back, shows itself.
bool QuickCheck(sqlite3* db, OpenFailure& failure) {
  std::string error;
  StatementPtr check = Prepare(db, "PRAGMA quick_check", error);
  if (!check || sqlite3_step(check.get()) != SQLITE_ROW) {
    Fail(db, failure);
    return false;
  }
  std::string verdict = ColumnText(check.get(), 0);
  if (verdict != "ok") {
    failure.reason = "quick_check: " + verdict;
    failure.kind = OpenFailure::Kind::Damaged;
    return false;
  }
  return true;
}

// The file is either empty (no tables: the table is created) or holds `kv` with exactly
// our columns. Anything else is somebody else's database, and taken for a damaged save.
bool EnsureSchema(sqlite3* db, OpenFailure& failure) {
  std::string error;
  StatementPtr tables = Prepare(
      db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", error);
  if (!tables) {
    Fail(db, failure);
    return false;
  }
  bool hasKv = false;
  bool hasOthers = false;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(tables.get())) == SQLITE_ROW) {
    if (ColumnText(tables.get(), 0) == "kv") {
      hasKv = true;
    } else {
      hasOthers = true;
    }
  }
  if (rc != SQLITE_DONE) {
    Fail(db, failure);
    return false;
  }
  if (!hasKv) {
    if (hasOthers) {
      failure.reason = "wrong schema: no kv table";
      failure.kind = OpenFailure::Kind::Damaged;
      return false;
    }
    return ExecOrFail(db, "CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)", failure);
  }

  struct Column {
    const char* name;
    const char* type;
    bool notNull;
    int primaryKey;
  };
  static constexpr Column kExpected[] = {
      {"key", "TEXT", false, 1}, {"kind", "INTEGER", true, 0}, {"value", "", false, 0}};
  StatementPtr info = Prepare(db, "PRAGMA table_info(kv)", error);
  if (!info) {
    Fail(db, failure);
    return false;
  }
  std::size_t count = 0;
  bool matches = true;
  while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
    if (count < std::size(kExpected)) {
      const Column& want = kExpected[count];
      matches = matches && ColumnText(info.get(), 1) == want.name &&
                EqualsIgnoreCase(ColumnText(info.get(), 2), want.type) &&
                (sqlite3_column_int(info.get(), 3) != 0) == want.notNull &&
                sqlite3_column_int(info.get(), 5) == want.primaryKey;
    }
    ++count;
  }
  if (rc != SQLITE_DONE) {
    Fail(db, failure);
    return false;
  }
  if (!matches || count != std::size(kExpected)) {
    failure.reason = "wrong schema: kv table has other columns";
    failure.kind = OpenFailure::Kind::Damaged;
    return false;
  }
  return true;
}

// A save that can be read but not written (a read-only folder) would lose the whole run, so one
// write is tried at once and rolled back.
bool CanWrite(sqlite3* db, OpenFailure& failure) {
  if (!ExecOrFail(db, "BEGIN IMMEDIATE", failure)) return false;
  const bool wrote = ExecOrFail(db, "PRAGMA user_version = 1", failure);
  std::string error;
  Exec(db, "ROLLBACK", error);
  return wrote;
}

class SqliteStore final : public Store {
 public:
  SqliteStore(DbPtr db, std::string name, Log& log) : db_(std::move(db)), name_(std::move(name)), log_(&log) {}

  // Closing is not saving: the writes not saved are dropped.
  ~SqliteStore() override = default;

  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  bool PrepareStatements(OpenFailure& failure) {
    const std::pair<StatementPtr*, const char*> statements[] = {
        {&has_, "SELECT 1 FROM kv WHERE key = ?1"},
        {&get_, "SELECT kind, value FROM kv WHERE key = ?1"},
        {&set_, "INSERT OR REPLACE INTO kv(key, kind, value) VALUES(?1, ?2, ?3)"},
        {&delete_, "DELETE FROM kv WHERE key = ?1"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const auto& [statement, sql] : statements) {
      *statement = Prepare(db_.get(), sql, failure.reason);
      if (!*statement) {
        Fail(db_.get(), failure);
        return false;
      }
    }
    return true;
  }

  bool HasKey(std::string_view key) const override {
    if (const Unsaved* w = FindUnsaved(key)) return w->has_value();
    UseStatement use(has_.get());
    if (!BindKey(has_.get(), key)) return false;
    int rc = sqlite3_step(has_.get());
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) LogKeyError("cannot read", key);
    return false;
  }

  std::optional<int> GetInt(std::string_view key) const override {
    if (const Unsaved* w = FindUnsaved(key)) return UnsavedAs<int>(*w);
    std::optional<int> result;
    Lookup(key, Kind::Int, [&](sqlite3_stmt* row) {
      if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return;
      sqlite3_int64 value = sqlite3_column_int64(row, 1);
      if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return;
      result = static_cast<int>(value);
    });
    return result;
  }

  std::optional<float> GetFloat(std::string_view key) const override {
    if (const Unsaved* w = FindUnsaved(key)) return UnsavedAs<float>(*w);
    std::optional<float> result;
    Lookup(key, Kind::Float, [&](sqlite3_stmt* row) {
      switch (sqlite3_column_type(row, 1)) {
        case SQLITE_FLOAT:
        case SQLITE_INTEGER: result = static_cast<float>(sqlite3_column_double(row, 1)); break;
        // SQLite keeps a NaN as NULL.
        case SQLITE_NULL: result = std::numeric_limits<float>::quiet_NaN(); break;
        default: break;
      }
    });
    return result;
  }

  std::optional<std::string> GetString(std::string_view key) const override {
    if (const Unsaved* w = FindUnsaved(key)) return UnsavedAs<std::string>(*w);
    std::optional<std::string> result;
    Lookup(key, Kind::String, [&](sqlite3_stmt* row) {
      if (sqlite3_column_type(row, 1) == SQLITE_TEXT) result = ColumnText(row, 1);
    });
    return result;
  }

  void SetInt(std::string_view key, int value) override { Keep(key, StoreValue(value)); }
  void SetFloat(std::string_view key, float value) override { Keep(key, StoreValue(value)); }
  void SetString(std::string_view key, std::string_view value) override { Keep(key, StoreValue(std::string(value))); }
  void DeleteKey(std::string_view key) override { Keep(key, std::nullopt); }

  bool Save() override {
    if (unsaved_.empty()) return true;
    if (!Step(begin_.get())) {
      // Most likely another program holds the lock; the writes wait for the next Save().
      LogError("save failed, will retry on the next save", ErrorText(db_.get()));
      return false;
    }
    for (const auto& [key, value] : unsaved_) {
      if (!Write(key, value)) {
        LogKeyError("save failed at", key);
        Rollback();
        return false;
      }
    }
    if (!Step(commit_.get())) {
      LogError("save failed, will retry on the next save", ErrorText(db_.get()));
      Rollback();
      return false;
    }
    unsaved_.clear();
    return true;
  }

 private:
  // A write not saved yet; empty for a deletion.
  using Unsaved = std::optional<StoreValue>;

  const Unsaved* FindUnsaved(std::string_view key) const {
    auto it = unsaved_.find(key);
    return it == unsaved_.end() ? nullptr : &it->second;
  }

  template <typename T>
  static std::optional<T> UnsavedAs(const Unsaved& w) {
    if (const T* v = w ? std::get_if<T>(&*w) : nullptr) return *v;
    return std::nullopt;
  }

  void Keep(std::string_view key, Unsaved value) {
    auto it = unsaved_.find(key);
    if (it == unsaved_.end()) unsaved_.emplace(std::string(key), std::move(value));
    else it->second = std::move(value);
  }

  bool Step(sqlite3_stmt* statement) {
    UseStatement use(statement);
    return sqlite3_step(statement) == SQLITE_DONE;
  }

  void Rollback() {
    if (sqlite3_get_autocommit(db_.get()) == 0 && !Step(rollback_.get())) {
      LogError("rollback failed", ErrorText(db_.get()));
    }
  }

  // One row of a Save().
  bool Write(const std::string& key, const Unsaved& value) {
    if (!value) {
      UseStatement use(delete_.get());
      return BindText(delete_.get(), 1, key) == SQLITE_OK && sqlite3_step(delete_.get()) == SQLITE_DONE;
    }
    sqlite3_stmt* s = set_.get();
    UseStatement use(s);
    int rc = BindText(s, 1, key);
    if (const int* i = std::get_if<int>(&*value)) {
      rc = rc == SQLITE_OK ? sqlite3_bind_int(s, 2, static_cast<int>(Kind::Int)) : rc;
      rc = rc == SQLITE_OK ? sqlite3_bind_int64(s, 3, *i) : rc;
    } else if (const float* f = std::get_if<float>(&*value)) {
      rc = rc == SQLITE_OK ? sqlite3_bind_int(s, 2, static_cast<int>(Kind::Float)) : rc;
      rc = rc == SQLITE_OK ? sqlite3_bind_double(s, 3, *f) : rc;
    } else {
      rc = rc == SQLITE_OK ? sqlite3_bind_int(s, 2, static_cast<int>(Kind::String)) : rc;
      rc = rc == SQLITE_OK ? BindText(s, 3, std::get<std::string>(*value)) : rc;
    }
    return rc == SQLITE_OK && sqlite3_step(s) == SQLITE_DONE;
  }

  bool BindKey(sqlite3_stmt* statement, std::string_view key) const {
    if (BindText(statement, 1, key) == SQLITE_OK) return true;
    LogKeyError("cannot bind", key);
    return false;
  }

  // Runs the lookup and hands the row to `read` when the key holds a value of `kind`.
  template <typename Read>
  void Lookup(std::string_view key, Kind kind, Read&& read) const {
    UseStatement use(get_.get());
    if (!BindKey(get_.get(), key)) return;
    int rc = sqlite3_step(get_.get());
    if (rc == SQLITE_ROW) {
      if (sqlite3_column_int(get_.get(), 0) == static_cast<int>(kind)) read(get_.get());
    } else if (rc != SQLITE_DONE) {
      LogKeyError("cannot read", key);
    }
  }

  void LogKeyError(const char* what, std::string_view key) const {
    LogError(std::string(what) + " '" + std::string(key) + "'", ErrorText(db_.get()));
  }

  void LogError(const std::string& what, const std::string& error) const {
    log_->Error("store: " + name_ + ": " + what + " (" + error + ")");
  }

  DbPtr db_;
  std::string name_;
  Log* log_;
  std::map<std::string, Unsaved, std::less<>> unsaved_;
  StatementPtr has_;
  StatementPtr get_;
  StatementPtr set_;
  StatementPtr delete_;
  StatementPtr begin_;
  StatementPtr commit_;
  StatementPtr rollback_;
};

// WAL with synchronous = NORMAL (see the top of this file). Where the file system cannot do WAL
// the rollback journal stays, with synchronous = FULL so that it is as safe.
bool UseWriteAheadLog(sqlite3* db, const std::string& name, Log& log, OpenFailure& failure) {
  std::string error;
  StatementPtr mode = Prepare(db, "PRAGMA journal_mode = WAL", error);
  if (!mode || sqlite3_step(mode.get()) != SQLITE_ROW) {
    Fail(db, failure);
    return false;
  }
  if (EqualsIgnoreCase(ColumnText(mode.get(), 0), "wal")) return ExecOrFail(db, "PRAGMA synchronous = NORMAL", failure);
  log.Warning("store: " + name + ": no write-ahead log here; saves use the rollback journal");
  return ExecOrFail(db, "PRAGMA synchronous = FULL", failure);
}

std::unique_ptr<SqliteStore> TryOpen(const fs::path& file, Log& log, std::chrono::milliseconds lockWait,
                                     OpenFailure& failure) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  DbPtr db(raw);
  if (rc != SQLITE_OK) {
    Fail(db.get(), failure);
    return nullptr;
  }
  // SQLite opens a file it may not write read-only; every save would then fail.
  if (sqlite3_db_readonly(db.get(), "main") == 1) {
    failure.reason = "the file cannot be written";
    return nullptr;
  }
  // Another program holding the file may let go soon; the first read waits for it.
  sqlite3_busy_timeout(db.get(), static_cast<int>(lockWait.count()));
  if (!QuickCheck(db.get(), failure)) return nullptr;
  // The schema first: the switch to WAL writes to the file, which a file that is not ours must
  // be moved aside without.
  if (!EnsureSchema(db.get(), failure) || !CanWrite(db.get(), failure)) return nullptr;
  if (!UseWriteAheadLog(db.get(), file.string(), log, failure)) return nullptr;
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  auto store = std::make_unique<SqliteStore>(std::move(db), file.string(), log);
  if (!store->PrepareStatements(failure)) return nullptr;
  return store;
}

fs::path WithSuffix(fs::path path, const char* suffix) {
  path += suffix;
  return path;
}

constexpr const char* kSidecars[] = {"-journal", "-wal", "-shm"};

// The first of FILE.corrupt, FILE.corrupt.1, ... that is free, sidecars included, so an earlier
// damaged save is never replaced.
std::optional<fs::path> FreeAsideName(const fs::path& file) {
  std::error_code ec;
  for (int n = 0; n < 1000; ++n) {
    fs::path aside = WithSuffix(file, ".corrupt");
    if (n > 0) {
      aside += '.';
      aside += std::to_string(n);
    }
    bool taken = fs::exists(fs::symlink_status(aside, ec));
    for (const char* suffix : kSidecars) taken = taken || fs::exists(fs::symlink_status(WithSuffix(aside, suffix), ec));
    if (!taken) return aside;
  }
  return std::nullopt;
}

// Moves a damaged save and its sidecar files aside. The journal goes along with the file:
// left behind, SQLite would replay it into the fresh store.
bool MoveAside(const fs::path& file, std::string& error) {
  const auto aside = FreeAsideName(file);
  if (!aside) {
    error = "too many damaged saves kept beside it";
    return false;
  }
  std::error_code ec;
  fs::rename(file, *aside, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  for (const char* suffix : kSidecars) {
    const fs::path from = WithSuffix(file, suffix);
    if (!fs::exists(fs::symlink_status(from, ec))) continue;
    fs::rename(from, WithSuffix(*aside, suffix), ec);
    if (ec) fs::remove(from, ec);
  }
  return true;
}

}  // namespace

std::unique_ptr<Store> OpenSqliteStore(const std::filesystem::path& file, Log& log, std::string* error,
                                       std::chrono::milliseconds lockWait) {
  const std::string name = file.string();
  auto fail = [&](const std::string& why) -> std::unique_ptr<Store> {
    log.Error("store: " + why);
    if (error) *error = why;
    return nullptr;
  };
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

  OpenFailure failure;
  if (auto store = TryOpen(file, log, lockWait, failure)) return store;
  switch (failure.kind) {
    case OpenFailure::Kind::Busy:
      // A locked save is most likely fine; moving it aside would hide the player's progress.
      return fail(name + " is held by another program (" + failure.reason + ")");
    case OpenFailure::Kind::Other:
      return fail("cannot open " + name + " (" + failure.reason + ")");
    case OpenFailure::Kind::Damaged: break;
  }

  log.Error("store: " + name + " is corrupt (" + failure.reason + "); starting a fresh store");
  std::string why;
  if (!MoveAside(file, why)) return fail("cannot move " + name + " aside (" + why + ")");
  failure = OpenFailure{};
  if (auto store = TryOpen(file, log, lockWait, failure)) return store;
  return fail("cannot create a fresh store at " + name + " (" + failure.reason + ")");
}

}  // namespace engine
