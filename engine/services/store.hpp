#pragma once
// The durable key-value store. Keys are typed (int, float, string); reading a key with the
// wrong type yields nothing, as if it were absent. Writes become durable only at Save().
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Log;

class Store {
 public:
  virtual ~Store() = default;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual std::optional<int> GetInt(std::string_view key) const = 0;
  virtual std::optional<float> GetFloat(std::string_view key) const = 0;
  virtual std::optional<std::string> GetString(std::string_view key) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  // Makes every write so far durable. False when that failed (the failure is logged).
  virtual bool Save() = 0;

  int GetInt(std::string_view key, int fallback) const { return GetInt(key).value_or(fallback); }
  float GetFloat(std::string_view key, float fallback) const { return GetFloat(key).value_or(fallback); }
  std::string GetString(std::string_view key, std::string_view fallback) const {
    auto v = GetString(key);
    return v ? *v : std::string(fallback);
  }
};

using StoreValue = std::variant<int, float, std::string>;

// In-memory store for tests. It keeps what was saved apart from what was written since, so a
// test can drop unsaved writes with Reopen(), and it counts writes and saves.
class MemoryStore final : public Store {
 public:
  bool HasKey(std::string_view key) const override;
  std::optional<int> GetInt(std::string_view key) const override;
  std::optional<float> GetFloat(std::string_view key) const override;
  std::optional<std::string> GetString(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  bool Save() override;

  using Store::GetFloat;
  using Store::GetInt;
  using Store::GetString;

  // Forgets writes since the last Save, as a crash would.
  void Reopen() { working_ = saved_; }
  int writes() const { return writes_; }
  int saves() const { return saves_; }
  // Writes made since the last Save.
  int unsavedWrites() const { return unsaved_; }
  void ResetCounters() { writes_ = saves_ = unsaved_ = 0; }
  const std::map<std::string, StoreValue, std::less<>>& values() const { return working_; }

 private:
  std::map<std::string, StoreValue, std::less<>> working_;
  std::map<std::string, StoreValue, std::less<>> saved_;
  int writes_ = 0;
  int saves_ = 0;
  int unsaved_ = 0;
};

// How long opening a store waits for another program's lock on the file.
inline constexpr std::chrono::milliseconds kStoreLockWait{3000};

// Opens (or creates) the SQLite store at `file`. A damaged file (not a database, corrupt, or
// another program's database) is logged and moved aside to the first free FILE.corrupt,
// FILE.corrupt.1, ..., and a fresh store takes its place. Any other failure (the file locked
// past `lockWait`, permissions, I/O) leaves the file untouched and gives null, with the reason
// naming the file logged and in `error`.
std::unique_ptr<Store> OpenSqliteStore(const std::filesystem::path& file, Log& log, std::string* error = nullptr,
                                       std::chrono::milliseconds lockWait = kStoreLockWait);

}  // namespace engine
