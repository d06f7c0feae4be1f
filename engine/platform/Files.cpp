/*
 * Reads, lists, replaces and deletes whole files through POSIX calls and std::filesystem, turning
 * errors into return values. WriteAllText takes the longest path: it writes a temporary sibling,
 * flushes it, renames it over the target and then flushes the folder. That sibling's name starts
 * with TempPrefix, which ListFiles filters out. The data folder is kept in two globals, filled by
 * the setter or on first use.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

std::string g_dataPath;
// Kept apart from the path, so a folder set to an empty string still counts as set.
bool g_dataPathSet = false;

// Must run before another call changes errno; WriteAllText passes its result into fail, so the
// text is taken before unlink.
std::string ErrnoText() { return std::strerror(errno); }

// Closes a POSIX descriptor on every path out of a function.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  bool Close() {
    if (fd_ < 0) return true;
    const int rc = ::close(fd_);
    // Cleared even when close fails, so the destructor cannot close a reused number.
    fd_ = -1;
    return rc == 0;
  }

 private:
  int fd_;
};

bool WriteFully(int fd, const std::string& text) {
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    // write may take only part: with 10 bytes left and 4 taken, data moves on by 4 and the loop
    // retries the other 6.
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

std::string ParentOf(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  // A bare name such as a.txt has no parent, so it maps to the current folder.
  return parent.empty() ? std::string(".") : parent.string();
}

}  // namespace

void Files::SetPersistentDataPath(const std::string& dir) {
  g_dataPath = dir;
  g_dataPathSet = true;
}

std::string Files::PersistentDataPath() {
  if (!g_dataPathSet) {
    g_dataPath = Prefs::DefaultFolder();
    g_dataPathSet = true;
  }
  return g_dataPath;
}

bool Files::CreateDirectory(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  fs::create_directories(path, ec);
  // The outcome decides, not ec, so a folder that already existed succeeds.
  if (DirectoryExists(path)) return true;
  Log::Warning("Cannot create folder " + path + ": " + (ec ? ec.message() : "not a folder"));
  return false;
}

bool Files::DirectoryExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

bool Files::FileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

std::vector<std::string> Files::ListFiles(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) return names;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    std::string name = it->path().filename().string();
    if (name.rfind(TempPrefix, 0) == 0) continue;
    names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool Files::ReadAllText(const std::string& path, std::string& out) {
  // The largest size_t serves as no limit.
  return ReadText(path, out, static_cast<size_t>(-1)) == ReadResult::Ok;
}

Files::ReadResult Files::ReadText(const std::string& path, std::string& out, size_t maxBytes) {
  out.clear();
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.Valid()) return ReadResult::Unreadable;
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return ReadResult::Unreadable;
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) return ReadResult::TooLarge;
  std::string text;
  text.reserve(static_cast<size_t>(info.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      Log::Warning("Cannot read " + path + ": " + ErrnoText());
      return ReadResult::Unreadable;
    }
    if (n == 0) break;
    // The text never exceeds maxBytes, so the subtraction cannot wrap: with a limit of 10 and 8
    // bytes held, a read of 3 exceeds the remaining 2 and is refused.
    if (static_cast<size_t>(n) > maxBytes - text.size()) return ReadResult::TooLarge;
    text.append(buffer, static_cast<size_t>(n));
  }
  out = std::move(text);
  return ReadResult::Ok;
}

bool Files::WriteAllText(const std::string& path, const std::string& text) {
  if (path.empty()) return false;
  const std::string folder = ParentOf(path);
  // Short and fixed in length, so a target name at the length limit still
  // has room for its temporary sibling.
  static std::atomic<unsigned> counter{0};
  // The process id and the counter keep concurrent writers, across processes and threads, on
  // different names.
  const std::string temp =
      JoinPath(folder, std::string(TempPrefix) + std::to_string(::getpid()) + "-" + std::to_string(counter++));

  auto fail = [&](const std::string& why) {
    ::unlink(temp.c_str());
    Log::Warning("Cannot write " + path + ": " + why);
    return false;
  };

  // Refuse up front what rename would refuse after the work (and a folder
  // must never be replaced by a file).
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    Log::Warning("Cannot write " + path + ": it is a folder");
    return false;
  }

  Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  // Returns without fail, since O_EXCL also refuses an existing name, and that file is not this
  // call's to unlink.
  if (!fd.Valid()) {
    Log::Warning("Cannot write " + path + ": " + ErrnoText());
    return false;
  }
  if (!WriteFully(fd.Get(), text)) return fail(ErrnoText());
  if (::fsync(fd.Get()) != 0) return fail(ErrnoText());
  // Closed before the rename because close can still report a write error, while the old content
  // is in place.
  if (!fd.Close()) return fail(ErrnoText());
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail(ErrnoText());

  // The rename itself is durable only once the folder is flushed.
  Descriptor dirFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The result is ignored, as the target already holds the new text.
  if (dirFd.Valid()) ::fsync(dirFd.Get());
  return true;
}

bool Files::DeleteFile(const std::string& path) {
  if (path.empty()) return false;
  if (::unlink(path.c_str()) == 0) return true;
  // A missing file answers false without a warning.
  if (errno != ENOENT) Log::Warning("Cannot delete " + path + ": " + ErrnoText());
  return false;
}

std::string Files::JoinPath(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const bool aSep = a.back() == '/';
  const bool bSep = b.front() == '/';
  // Drops one of two separators: a/ and /b give a/b.
  if (aSep && bSep) return a + b.substr(1);
  if (aSep || bSep) return a + b;
  return a + "/" + b;
}

bool Files::IsSafeFileName(const std::string& name) {
  if (name.empty() || name.size() > MaxFileNameBytes) return false;
  if (name.front() == '.') return false;
  if (name.find("..") != std::string::npos) return false;
  for (char c : name) {
    // Unsigned, so UTF-8 bytes from 0x80 up are not negative and pass the control check.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

}  // namespace eng
