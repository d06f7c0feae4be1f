/*
 * Exercises Files against a real temporary folder: whole-file reads and writes, size limits,
 * listing, deletion, and the handling of paths and names. The central promise is that WriteAllText
 * either replaces the content completely or leaves the old content alone, with no temporary file
 * behind. To prove it, tests compare the folder's full listing as well as the file's bytes after
 * staged failures. Some of these stages alter the process's file-size limit, signal handling or
 * folder permissions, and must put them back before going on.
 */
#include "engine/platform/Files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace eng {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Every entry of a folder, hidden ones included: what a crash could leave.
std::vector<std::string> AllEntries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // Directory iteration has no defined order, so the names are sorted before tests compare them
  // with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FilesTest, WriteThenReadGivesTheSameBytes) {
  TempDir dir;
  const std::string path = dir / "level.json";
  // The order matters, because each text overwrites the one before in the same file. The samples
  // include an empty text, multi-byte characters, a CRLF and an embedded NUL, which text
  // translation or C-string handling would alter.
  const std::vector<std::string> texts = {
      "{\"backgroundId\":1}\n",
      "",
      "caf\xC3\xA9 \xF0\x9F\x92\x8E\r\nline two",
      std::string("before") + std::string(1, '\0') + "after",
      std::string(200000, 'q'),
      "short",  // shorter than the last: no tail of the old content remains
  };
  for (const std::string& text : texts) {
    ASSERT_TRUE(Files::WriteAllText(path, text));
    // Starting from old content shows that a read replaces the string; for the empty text, a read
    // that merely appended would leave "stale".
    std::string read = "stale";
    ASSERT_TRUE(Files::ReadAllText(path, read));
    // Comparing inside EXPECT_TRUE keeps a failure from printing 200,000 characters; the sizes are
    // reported instead.
    EXPECT_TRUE(read == text) << "size " << read.size() << " vs " << text.size();
  }
  EXPECT_EQ(AllEntries(dir.Path()), std::vector<std::string>{"level.json"});
}

TEST(FilesTest, ReadOfMissingOrNonFileFails) {
  TempDir dir;
  std::filesystem::create_directory(dir / "sub");
  for (const std::string& path : {dir / "missing.json", dir / "sub", std::string()}) {
    std::string out = "stale";
    EXPECT_FALSE(Files::ReadAllText(path, out)) << path;
    // A failed read empties the output, so a caller cannot mistake earlier content for the file's.
    EXPECT_TRUE(out.empty()) << path;
  }
}

TEST(FilesTest, ReadTextRefusesFilesAboveTheLimitByTheirSize) {
  TempDir dir;
  const std::string path = dir / "level.json";
  struct Case {
    size_t size, limit;
    Files::ReadResult result;
  };
  // The limit is inclusive: 10 bytes pass a limit of 10 and 11 do not. A limit of 0 still admits
  // an empty file.
  for (const Case& c : {Case{10, 10, Files::ReadResult::Ok}, Case{11, 10, Files::ReadResult::TooLarge},
                        Case{0, 0, Files::ReadResult::Ok}, Case{40000, 39999, Files::ReadResult::TooLarge}}) {
    WriteBytes(path, std::string(c.size, 'x'));
    std::string out = "stale";
    EXPECT_EQ(Files::ReadText(path, out, c.limit), c.result) << c.size << " / " << c.limit;
    EXPECT_EQ(out.size(), c.result == Files::ReadResult::Ok ? c.size : 0u);
  }
  // A gigabyte that is all hole: refused without reading (or allocating) it.
  ASSERT_EQ(::truncate(path.c_str(), 1L << 30), 0);
  std::string out;
  // The file now claims 1 GiB against a limit of 1 MiB.
  EXPECT_EQ(Files::ReadText(path, out, 1 << 20), Files::ReadResult::TooLarge);
  // A missing file has its own result, so callers can tell it from one that is too large.
  EXPECT_EQ(Files::ReadText(dir / "missing", out, 1 << 20), Files::ReadResult::Unreadable);
}

TEST(FilesTest, FailedWriteKeepsOldContentAndLeavesNoTemporaryFile) {
  TempDir dir;
  WriteBytes(dir / "plain", "x");
  // The inner folder makes the target non-empty, so its survival can be checked after the failed
  // write.
  std::filesystem::create_directories(dir / "folder/inner");
  struct Case {
    const char* name;
    std::string path;
  };
  const std::vector<Case> cases = {
      {"target is a folder", dir / "folder"},
      {"parent folder missing", dir / "nowhere/level.json"},
      {"parent is a regular file", dir / "plain/level.json"},
      {"empty path", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_FALSE(Files::WriteAllText(c.path, "new content"));
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder/inner"));
  EXPECT_EQ(ReadBytes(dir / "plain"), "x");
  // Both levels are listed, since a leftover could lie beside the target or inside it.
  EXPECT_EQ(AllEntries(dir.Path()), (std::vector<std::string>{"folder", "plain"}));
  EXPECT_EQ(AllEntries(dir / "folder"), std::vector<std::string>{"inner"});
}

// The device filling up mid-write: the file-size limit makes write() fail
// part-way, which permission bits cannot stage when the tests run as root.
TEST(FilesTest, WriteFailingPartWayKeepsOldContent) {
  TempDir dir;
  const std::string path = dir / "level.json";
  ASSERT_TRUE(Files::WriteAllText(path, "old content"));

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Exceeding the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
  // write() return an error that the code under test can handle.
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tight = saved;
  // Only the soft limit is lowered, so an unprivileged process can raise it again afterwards.
  tight.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  bool wrote;
  {
    LogCapture log;
    // 64 KiB against a limit of 4 KiB: the first bytes can land before the write is refused.
    wrote = Files::WriteAllText(path, std::string(64 * 1024, 'n'));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, path));
  }
  // The limit is lifted before the signal handler returns, so no write meets both the tight limit
  // and the default action. The result is judged only afterwards, because the limit applies to the
  // whole process, including files the test framework may write.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(wrote);
  EXPECT_EQ(ReadBytes(path), "old content");
  EXPECT_EQ(AllEntries(dir.Path()), std::vector<std::string>{"level.json"});
}

TEST(FilesTest, WriteIntoReadOnlyFolderKeepsOldContent) {
  if (test::RunningAsRoot()) GTEST_SKIP() << "permission bits do not bind root";
  TempDir dir;
  const std::string path = dir / "level.json";
  ASSERT_TRUE(Files::WriteAllText(path, "old content"));
  ::chmod(dir.Path().c_str(), 0555);
  LogCapture log;
  // Creating or renaming an entry needs write permission on the folder, so this fails although
  // level.json itself is still writable.
  EXPECT_FALSE(Files::WriteAllText(path, "new content"));
  ::chmod(dir.Path().c_str(), 0755);
  EXPECT_EQ(ReadBytes(path), "old content");
  EXPECT_EQ(AllEntries(dir.Path()), std::vector<std::string>{"level.json"});
}

TEST(FilesTest, ListFilesGivesSortedNamesOfRegularFilesOnly) {
  TempDir dir;
  for (const char* name : {"b.json", "a.b.json", "notes.txt", "A.json", ".hidden", "level"})
    WriteBytes(dir / name, "x");
  std::filesystem::create_directory(dir / "sub.json");
  WriteBytes(dir / "sub.json/inner.json", "x");
  // What an interrupted WriteAllText leaves is not a level file.
  WriteBytes(dir / (std::string(Files::TempPrefix) + "123-0"), "partial");
  std::filesystem::create_symlink(dir / "b.json", dir / "link.json");
  std::filesystem::create_symlink(dir / "sub.json", dir / "linkdir");

  // Order is by byte value: '.' comes before 'A', which comes before 'a'. A link counts as what it
  // points to, so link.json is listed and linkdir is not. Hidden files are listed, but names
  // starting with TempPrefix are left out.
  EXPECT_EQ(Files::ListFiles(dir.Path()),
            (std::vector<std::string>{".hidden", "A.json", "a.b.json", "b.json", "level", "link.json", "notes.txt"}));
  // A missing folder and a path that is not a folder both give an empty list.
  EXPECT_TRUE(Files::ListFiles(dir / "missing").empty());
  EXPECT_TRUE(Files::ListFiles(dir / "b.json").empty());
}

TEST(FilesTest, FoldersAndDeletion) {
  TempDir dir;
  WriteBytes(dir / "file", "x");
  LogCapture log;

  // Missing parents are created too: Data does not exist yet.
  EXPECT_TRUE(Files::CreateDirectory(dir / "Data/nested"));
  EXPECT_TRUE(Files::DirectoryExists(dir / "Data/nested"));
  EXPECT_TRUE(Files::CreateDirectory(dir / "Data"));  // already there
  EXPECT_FALSE(Files::CreateDirectory(dir / "file/sub"));
  // An existing path counts as success only when it is a folder.
  EXPECT_FALSE(Files::CreateDirectory(dir / "file"));
  EXPECT_FALSE(Files::CreateDirectory(""));

  EXPECT_TRUE(Files::FileExists(dir / "file"));
  EXPECT_FALSE(Files::FileExists(dir / "Data"));
  EXPECT_FALSE(Files::DirectoryExists(dir / "file"));
  EXPECT_FALSE(Files::FileExists(dir / "missing"));

  EXPECT_TRUE(Files::DeleteFile(dir / "file"));
  EXPECT_FALSE(Files::FileExists(dir / "file"));
  EXPECT_FALSE(Files::DeleteFile(dir / "file"));
  // This folder is empty, so a plain remove call would succeed; the refusal depends on it being a
  // folder.
  EXPECT_FALSE(Files::DeleteFile(dir / "Data/nested"));  // folders are never deleted
  EXPECT_TRUE(Files::DirectoryExists(dir / "Data/nested"));
}

TEST(FilesTest, PersistentDataPathIsWhatWasSet) {
  TempDir dir;
  // The path is held for the whole process, so it stays set after this test ends.
  Files::SetPersistentDataPath(dir.Path());
  EXPECT_EQ(Files::PersistentDataPath(), dir.Path());
  EXPECT_EQ(Files::JoinPath(Files::PersistentDataPath(), "Data"), dir / "Data");
}

TEST(FilesTest, JoinPath) {
  struct Case {
    std::string a, b, joined;
  };
  // Exactly one slash joins the parts, whether neither, one or both bring their own. An empty side
  // adds no slash, so "" + "Data" stays relative.
  const std::vector<Case> cases = {
      {"/data", "Data", "/data/Data"},   {"/data/", "Data", "/data/Data"}, {"/data", "/Data", "/data/Data"},
      {"/data/", "/Data", "/data/Data"}, {"", "Data", "Data"},            {"/data", "", "/data"},
      {"rel", "a.b.json", "rel/a.b.json"},
  };
  for (const Case& c : cases) EXPECT_EQ(Files::JoinPath(c.a, c.b), c.joined) << c.a << " + " << c.b;
}

TEST(FilesTest, IsSafeFileName) {
  struct Case {
    std::string name;
    bool safe;
  };
  // The length limit is inclusive and counts bytes. Bytes above ASCII are accepted, while control
  // characters, both kinds of slash, colons, a leading dot and ".." anywhere are refused. The NUL
  // case gives its length of 13, or the string would end at "nul" and test nothing.
  const std::vector<Case> cases = {
      {"level.json", true},
      {"My level 2.json", true},
      {"a.b.json", true},
      {"caf\xC3\xA9.json", true},
      {"level", true},
      {std::string(Files::MaxFileNameBytes, 'a'), true},
      {std::string(Files::MaxFileNameBytes + 1, 'a'), false},
      {"", false},
      {".", false},
      {"..", false},
      {".hidden", false},
      {"../escape.json", false},
      {"a..b", false},
      {"dir/level.json", false},
      {"/etc/passwd", false},
      {"dir\\level.json", false},
      {"C:level.json", false},
      {std::string("nul\0byte.json", 13), false},
      {"new\nline.json", false},
      {"tab\t.json", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Files::IsSafeFileName(c.name), c.safe) << "\"" << c.name << "\"";
}

}  // namespace
}  // namespace eng
