/*
 * Reads and writes whole files, either by path or by a plain name inside the engine's data folder.
 * The DataFolder methods check the name first, turn it into a path and then hand the work to
 * ReadWholeFile or WriteFileAtomically. Those two log nothing and return a reason as text, which
 * DataFolder puts in the engine's log. DataFolder stores no path of its own; it asks the engine
 * each time.
 */
#include "engine/services/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/engine.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Reads errno, so it has to run straight after the call that failed, before another system call
// can change it.
std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// write may accept fewer bytes than asked, so this goes on from where the last call stopped. A
// call interrupted by a signal is repeated; any other error ends the loop with errno still set for
// the caller.
bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// So that the rename itself survives a power cut.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: by now the rename has happened, so a failure here does not turn the write into a
  // failed one.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

// The order matters: write, flush, close, and only then rename. Up to the rename the old file has
// not been touched, so each earlier failure just removes the temporary file.
bool WriteFileAtomically(const fs::path& file, std::string_view bytes, std::string* error) {
  // The temporary file must share the target's folder because rename cannot cross file systems. A
  // bare name such as "save.dat" has no parent, so the current folder stands in.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::string tempName = ".";  // appended piecewise: "." + string trips a false -Wrestrict in GCC 12
  tempName += file.filename().string();
  tempName += ".XXXXXX";
  std::string pattern = (folder / tempName).string();
  // mkstemp replaces the X characters in place, so it needs a writable, NUL-terminated buffer
  // rather than the string itself.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    SetError(error, ErrnoText(("cannot create a temporary file in " + folder.string()).c_str()));
    return false;
  }
  const std::string temp(name.data());
  bool ok = WriteAll(fd, bytes);
  std::string why = ok ? "" : ErrnoText("write failed");
  // Without this flush a power cut after the rename could leave the new name on a file whose data
  // never reached the disk.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    why = ErrnoText("flush failed");
  }
  // mkstemp makes the file private; a replaced file gets the usual permissions.
  ::fchmod(fd, 0644);
  // close runs even after an earlier failure so the descriptor is released; testing ok second
  // keeps the first reason.
  if (::close(fd) != 0 && ok) {
    ok = false;
    why = ErrnoText("close failed");
  }
  if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
    ok = false;
    why = ErrnoText(("cannot replace " + file.string()).c_str());
  }
  if (!ok) {
    ::unlink(temp.c_str());
    SetError(error, why);
    return false;
  }
  SyncFolder(folder);
  return true;
}

DataFolder::DataFolder(Engine& engine) : engine_(engine) {}
DataFolder::~DataFolder() = default;

// An empty data directory path is how the engine says there is no folder.
bool DataFolder::available() const { return !engine_.dataDir().empty(); }

const fs::path& DataFolder::folder() const { return engine_.dataDir(); }

bool DataFolder::ValidName(std::string_view name) {
  // ".." is refused anywhere in the name, so "a..b" fails too.
  if (name.empty() || name.size() > 255 || name == "." || name.find("..") != std::string_view::npos)
    return false;
  for (char c : name) {
    // As plain char, bytes from 0x80 up could be negative and fail the test below 0x20; unsigned,
    // UTF-8 names pass.
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) return false;
  }
  return true;
}

std::optional<fs::path> DataFolder::PathOf(std::string_view name) const {
  if (!available() || !ValidName(name)) return std::nullopt;
  return folder() / std::string(name);
}

// Makes the same two tests as PathOf but logs which one failed. Exists uses the silent PathOf,
// while Read, Write and Delete come through here.
std::optional<fs::path> DataFolder::Checked(std::string_view name, const char* operation) const {
  if (!available()) {
    engine_.log().Error(std::string("files: cannot ") + operation + " '" + std::string(name) +
                        "': no data folder");
    return std::nullopt;
  }
  if (!ValidName(name)) {
    engine_.log().Error(std::string("files: cannot ") + operation + " '" + std::string(name) +
                        "': not a plain file name");
    return std::nullopt;
  }
  return folder() / std::string(name);
}

// O_NONBLOCK keeps the open from waiting on a pipe that has no writer; the regular-file test then
// refuses the pipe.
std::optional<std::string> ReadWholeFile(const fs::path& file, std::size_t maxBytes, std::string* error) {
  // Opened first and measured through the descriptor, so the size checked is the size read.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    SetError(error, errno == ENOENT ? std::string("file not found") : ErrnoText("cannot open"));
    return std::nullopt;
  }
  struct stat info {};
  std::optional<std::string> bytes;
  if (::fstat(fd, &info) != 0) {
    SetError(error, ErrnoText("cannot read"));
  } else if (!S_ISREG(info.st_mode)) {
    SetError(error, "not a regular file");
  } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    SetError(error, "file of " + std::to_string(info.st_size) + " bytes is over the limit of " +
                        std::to_string(maxBytes) + " bytes");
  } else {
    bytes.emplace(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    while (got < bytes->size()) {
      const ssize_t n = ::read(fd, bytes->data() + got, bytes->size() - got);
      if (n < 0 && errno == EINTR) continue;
      // Zero means the file ended early, for instance because it shrank after fstat. The count
      // then falls short of the size and the partial bytes are dropped.
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    if (got != bytes->size()) {
      SetError(error, "cannot read the whole file");
      bytes.reset();
    }
  }
  ::close(fd);
  return bytes;
}

bool DataFolder::Exists(std::string_view name) const {
  auto path = PathOf(name);
  std::error_code ec;
  return path && fs::is_regular_file(*path, ec);
}

std::optional<std::string> DataFolder::Read(std::string_view name) const {
  auto path = Checked(name, "read");
  if (!path) return std::nullopt;
  std::error_code ec;
  // Returns quietly for a missing file, before ReadWholeFile could turn it into a logged error. A
  // folder of that name is also passed over without a log line.
  if (!fs::is_regular_file(*path, ec)) return std::nullopt;
  std::string why;
  auto bytes = ReadWholeFile(*path, kMaxFileBytes, &why);
  if (!bytes) engine_.log().Error("files: cannot read " + path->string() + ": " + why);
  return bytes;
}

bool DataFolder::Write(std::string_view name, std::string_view bytes) {
  auto path = Checked(name, "write");
  if (!path) return false;
  // The same cap as in Read, so a file written here is never too large to read back.
  if (bytes.size() > kMaxFileBytes) {
    engine_.log().Error("files: cannot write " + path->string() + ": over the size limit");
    return false;
  }
  std::error_code ec;
  // The result is not checked: if the folder could not be made, creating the temporary file fails
  // next and that reason is logged.
  fs::create_directories(folder(), ec);
  std::string why;
  if (!WriteFileAtomically(*path, bytes, &why)) {
    engine_.log().Error("files: cannot write " + path->string() + ": " + why);
    return false;
  }
  return true;
}

bool DataFolder::Delete(std::string_view name) {
  auto path = Checked(name, "delete");
  if (!path) return false;
  std::error_code ec;
  // fs::remove would also delete an empty folder, so anything but a regular file stops here.
  if (!fs::is_regular_file(*path, ec)) return false;
  if (!fs::remove(*path, ec)) {
    // No error code means the file vanished between the check and the removal, which counts as
    // missing and is not logged.
    if (ec) engine_.log().Error("files: cannot delete " + path->string() + ": " + ec.message());
    return false;
  }
  return true;
}

}  // namespace engine
