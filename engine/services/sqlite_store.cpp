// The save file: one SQLite table of typed key-value rows.
//
// Every write opens a transaction if none is open and Save() commits it, so a crash (or
// closing the store) before Save() leaves the file as it was at the last Save(). Reads go
// through the same connection and therefore see the writes that are not saved yet.
#include <sqlite3.h>

#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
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

  ~SqliteStore() override {
    // Closing is not saving: whatever was not saved is dropped.
    if (InTransaction()) {
      std::string error;
      if (!Exec(db_.get(), "ROLLBACK", error)) LogError("rollback on close failed", error);
    }
  }

  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  bool PrepareStatements(OpenFailure& failure) {
    std::string error;
    has_ = Prepare(db_.get(), "SELECT 1 FROM kv WHERE key = ?1", error);
    if (has_) get_ = Prepare(db_.get(), "SELECT kind, value FROM kv WHERE key = ?1", error);
    if (get_) set_ = Prepare(db_.get(), "INSERT OR REPLACE INTO kv(key, kind, value) VALUES(?1, ?2, ?3)", error);
    if (set_) delete_ = Prepare(db_.get(), "DELETE FROM kv WHERE key = ?1", error);
    if (delete_ == nullptr) Fail(db_.get(), failure);
    return delete_ != nullptr;
  }

  bool HasKey(std::string_view key) const override {
    UseStatement use(has_.get());
    if (!BindKey(has_.get(), key)) return false;
    int rc = sqlite3_step(has_.get());
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) LogKeyError("cannot read", key);
    return false;
  }

  std::optional<int> GetInt(std::string_view key) const override {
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
    std::optional<std::string> result;
    Lookup(key, Kind::String, [&](sqlite3_stmt* row) {
      if (sqlite3_column_type(row, 1) == SQLITE_TEXT) result = ColumnText(row, 1);
    });
    return result;
  }

  void SetInt(std::string_view key, int value) override {
    Put(key, Kind::Int, [value](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 3, value); });
  }

  void SetFloat(std::string_view key, float value) override {
    Put(key, Kind::Float, [value](sqlite3_stmt* s) { return sqlite3_bind_double(s, 3, value); });
  }

  void SetString(std::string_view key, std::string_view value) override {
    Put(key, Kind::String, [value](sqlite3_stmt* s) { return BindText(s, 3, value); });
  }

  void DeleteKey(std::string_view key) override {
    if (!BeginWrite(key)) return;
    UseStatement use(delete_.get());
    if (!BindKey(delete_.get(), key) || sqlite3_step(delete_.get()) != SQLITE_DONE) {
      LogKeyError("cannot delete", key);
    }
  }

  bool Save() override {
    if (!InTransaction()) return true;
    std::string error;
    if (Exec(db_.get(), "COMMIT", error)) return true;
    // A busy COMMIT leaves the transaction open, so a later Save() can still succeed.
    LogError(InTransaction() ? "save failed, will retry on the next save"
                             : "save failed, unsaved changes are lost",
             error);
    return false;
  }

 private:
  bool InTransaction() const { return sqlite3_get_autocommit(db_.get()) == 0; }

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

  // A write outside a transaction would be durable at once, so it is dropped instead.
  bool BeginWrite(std::string_view key) {
    if (InTransaction()) return true;
    std::string error;
    if (Exec(db_.get(), "BEGIN IMMEDIATE", error)) return true;
    LogError("cannot write '" + std::string(key) + "', no transaction", error);
    return false;
  }

  template <typename BindValue>
  void Put(std::string_view key, Kind kind, BindValue&& bindValue) {
    if (!BeginWrite(key)) return;
    UseStatement use(set_.get());
    bool ok = BindKey(set_.get(), key) && sqlite3_bind_int(set_.get(), 2, static_cast<int>(kind)) == SQLITE_OK &&
              bindValue(set_.get()) == SQLITE_OK && sqlite3_step(set_.get()) == SQLITE_DONE;
    if (!ok) LogKeyError("cannot write", key);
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
  StatementPtr has_;
  StatementPtr get_;
  StatementPtr set_;
  StatementPtr delete_;
};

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
  if (!ExecOrFail(db.get(), "PRAGMA synchronous = FULL", failure)) return nullptr;
  if (!EnsureSchema(db.get(), failure) || !CanWrite(db.get(), failure)) return nullptr;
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
