#pragma once

#include <string>
#include <vector>

namespace eng {

// Whole-file access for the game's own files (level files). Nothing throws;
// failures answer false and leave a warning in the log.
class Files {
 public:
  // The application's persistent data folder. Until set, it is the per-user
  // folder of Prefs::DefaultFolder(); tests set a temporary one.
  static void SetPersistentDataPath(const std::string& dir);
  static std::string PersistentDataPath();

  // Creates the folder and its missing parents; true when it exists afterwards.
  static bool CreateDirectory(const std::string& path);
  static bool DirectoryExists(const std::string& path);
  // True for a regular file (or a link to one).
  static bool FileExists(const std::string& path);
  // Names (not paths) of the regular files in `dir`, sorted bytewise. Temporary
  // files of an interrupted WriteAllText are not listed. Empty when `dir` is missing.
  static std::vector<std::string> ListFiles(const std::string& dir);

  // The whole file, bytes unchanged (UTF-8 text). False for a missing or
  // unreadable file or a folder; `out` is then left empty.
  static bool ReadAllText(const std::string& path, std::string& out);
  // The same for text from others: a file larger than `maxBytes` is refused
  // by its size before anything is read, and one that grows past it while
  // being read (a device, a pipe) stops there. `out` is empty unless Ok.
  enum class ReadResult { Ok, Unreadable, TooLarge };
  static ReadResult ReadText(const std::string& path, std::string& out, size_t maxBytes);
  // Replaces the file atomically: the text goes to a temporary file in the
  // same folder, is flushed to the device and renamed over the target, so a
  // crash leaves the old or the new content. On failure the old content
  // stays, no temporary file is left, and the answer is false.
  static bool WriteAllText(const std::string& path, const std::string& text);
  // Removes a file (never a folder); true when a file was removed.
  static bool DeleteFile(const std::string& path);

  static std::string JoinPath(const std::string& a, const std::string& b);

  // True only for a plain file name that cannot leave its folder on any of
  // our platforms: not empty, at most MaxFileNameBytes bytes, no separator
  // ('/', '\\'), no drive colon, no control character (NUL included), no
  // leading '.', and no "..".
  static bool IsSafeFileName(const std::string& name);
  static constexpr size_t MaxFileNameBytes = 255;

  // Prefix of WriteAllText's temporary files.
  static constexpr const char* TempPrefix = ".qf-tmp-";
};

}  // namespace eng
