#pragma once
// The app's data folder (the engine's dataDir): plain file names only (no separators, no ".."),
// writes replace the old file atomically (temporary file, flush, rename). With no data folder
// every operation fails cleanly.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Engine;
class Registry;

// Writes `bytes` to `file` through a temporary file in the same folder that is flushed and then
// renamed over it, so a reader sees the old or the new file, never a part of one.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string* error = nullptr);

// The whole of a regular file of at most `maxBytes`. The size is checked before anything is
// read, so an oversized file costs nothing. Nothing, with the reason in `error`, otherwise
// ("file not found", "not a regular file", "file of N bytes is over the limit of M bytes", ...).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes,
                                         std::string* error = nullptr);

class DataFolder {
 public:
  static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

  explicit DataFolder(Engine& engine);
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  ~DataFolder();

  bool available() const;
  const std::filesystem::path& folder() const;
  // A plain file name: not empty, at most 255 bytes, no '/', '\\', NUL or control characters,
  // not "." and nothing with "..".
  static bool ValidName(std::string_view name);
  // The file of `name` in the folder; nothing when the folder is unavailable or the name is bad.
  std::optional<std::filesystem::path> PathOf(std::string_view name) const;

  bool Exists(std::string_view name) const;
  // Whole file; nothing (logged) when the file cannot be read, is over the size limit or the name
  // is refused. A missing file is not logged.
  std::optional<std::string> Read(std::string_view name) const;
  // Replaces the file; false (logged) on any failure, and then the old file is untouched.
  bool Write(std::string_view name, std::string_view bytes);
  // True when a file was removed; a missing file gives false without a log line.
  bool Delete(std::string_view name);

 private:
  std::optional<std::filesystem::path> Checked(std::string_view name, const char* operation) const;
  Engine& engine_;
};

}  // namespace engine
