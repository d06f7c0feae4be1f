#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace eng {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// A raw connection, opened only once the store is closed.
class RawDb {
 public:
  explicit RawDb(const std::string& path) { sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr); }
  ~RawDb() { sqlite3_close_v2(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  std::optional<std::string> QueryText(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    std::optional<std::string> result;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(stmt, 0);
      result = t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    }
    sqlite3_finalize(stmt);
    return result;
  }

 private:
  sqlite3* db_ = nullptr;
};

// What a key must read as after a case's writes.
struct Expect {
  std::string key;
  int intDefault;
  int intValue;
  std::string textDefault;
  std::string textValue;
  bool present;
};

struct StoreCase {
  const char* name;
  std::function<void(PreferenceStore&)> writes;
  std::vector<Expect> expects;
};

const std::string kOddText = std::string("G\xC3\xA9ms 'quoted' \"x\"; DROP TABLE prefs;--\n\xE2\x9C\x93") +
                             std::string(1, '\0') + "after-nul";

std::vector<StoreCase> StoreCases() {
  return {
      {"absent key reads the default", [](PreferenceStore&) {},
       {{"Diamonds", 10, 10, "none", "none", false}}},
      {"integer round trip", [](PreferenceStore& s) { s.SetInt("Diamonds", 42); },
       {{"Diamonds", 10, 42, "none", "none", true}}},
      {"text round trip", [](PreferenceStore& s) { s.SetString("TargetTime", "2024-03-05T10:15:30"); },
       {{"TargetTime", -1, -1, "now", "2024-03-05T10:15:30", true}}},
      {"integer extremes and negatives",
       [](PreferenceStore& s) {
         s.SetInt("min", INT_MIN);
         s.SetInt("max", INT_MAX);
         s.SetInt("neg", -5);
         s.SetInt("zero", 0);
       },
       {{"min", 1, INT_MIN, "d", "d", true},
        {"max", 1, INT_MAX, "d", "d", true},
        {"neg", 1, -5, "d", "d", true},
        {"zero", 1, 0, "d", "d", true}}},
      {"latest write wins", [](PreferenceStore& s) {
         s.SetInt("Lives", 3);
         s.SetInt("Lives", 1);
       },
       {{"Lives", 3, 1, "d", "d", true}}},
      {"text replaces integer under one key",
       [](PreferenceStore& s) {
         s.SetInt("k", 7);
         s.SetString("k", "seven");
       },
       {{"k", -1, -1, "d", "seven", true}}},
      {"integer replaces text under one key",
       [](PreferenceStore& s) {
         s.SetString("k", "seven");
         s.SetInt("k", 7);
       },
       {{"k", -1, 7, "d", "d", true}}},
      {"numeric-looking text is still text", [](PreferenceStore& s) { s.SetString("n", "12"); },
       {{"n", -1, -1, "d", "12", true}}},
      {"empty text is a value, not absence", [](PreferenceStore& s) { s.SetString("e", ""); },
       {{"e", -1, -1, "default", "", true}}},
      {"text bytes survive unchanged", [](PreferenceStore& s) { s.SetString("odd", kOddText); },
       {{"odd", -1, -1, "d", kOddText, true}}},
      {"keys are exact and case-sensitive",
       [](PreferenceStore& s) {
         s.SetInt("star_at_level_1", 2);
         s.SetInt("star_at_level_12", 3);
         s.SetInt("Key", 1);
       },
       {{"star_at_level_1", 0, 2, "d", "d", true},
        {"star_at_level_12", 0, 3, "d", "d", true},
        {"star_at_level_", 0, 0, "d", "d", false},
        {"key", 9, 9, "d", "d", false},
        {"Key", 9, 1, "d", "d", true}}},
      {"delete key returns it to the default",
       [](PreferenceStore& s) {
         s.SetInt("a", 1);
         s.SetString("b", "x");
         s.DeleteKey("a");
         s.DeleteKey("never-written");
       },
       {{"a", 5, 5, "d", "d", false}, {"b", 5, 5, "d", "x", true}}},
      {"delete all empties the store",
       [](PreferenceStore& s) {
         s.SetInt("a", 1);
         s.SetString("b", "x");
         s.DeleteAll();
         s.SetInt("c", 3);
       },
       {{"a", 5, 5, "d", "d", false}, {"b", 5, 5, "d", "d", false}, {"c", 5, 3, "d", "d", true}}},
  };
}

void CheckExpectations(const PreferenceStore& store, const StoreCase& c, const char* phase) {
  for (const Expect& e : c.expects) {
    SCOPED_TRACE(std::string(c.name) + " / " + phase + " / key \"" + e.key + "\"");
    EXPECT_EQ(store.GetInt(e.key, e.intDefault), e.intValue);
    EXPECT_EQ(store.GetString(e.key, e.textDefault), e.textValue);
    EXPECT_EQ(store.HasKey(e.key), e.present);
  }
}

TEST(PreferenceStoreTest, RulesHoldInMemory) {
  for (const StoreCase& c : StoreCases()) {
    auto store = PreferenceStore::OpenInMemory();
    ASSERT_TRUE(store->IsInMemory());
    c.writes(*store);
    CheckExpectations(*store, c, "in memory");
  }
}

TEST(PreferenceStoreTest, RulesHoldOnFileAndSurviveReopen) {
  for (const StoreCase& c : StoreCases()) {
    TempDir dir;
    LogCapture log;
    {
      auto store = PreferenceStore::Open(dir.Path());
      ASSERT_FALSE(store->IsInMemory()) << c.name;
      c.writes(*store);
      CheckExpectations(*store, c, "same session");
    }
    auto reopened = PreferenceStore::Open(dir.Path());
    ASSERT_FALSE(reopened->IsInMemory());
    CheckExpectations(*reopened, c, "after reopen");
    EXPECT_EQ(log.Count(Log::Level::Warning), 0) << c.name;
  }
}

TEST(PreferenceStoreTest, EveryFlushedWriteSurvivesAKilledProcess) {
  TempDir dir;
  // The child writes and dies without closing anything, as a crash or a
  // killed app would: what Flush saw committed must be found afterwards.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = PreferenceStore::Open(dir.Path());
    store->SetInt("Diamonds", 11);
    store->SetString("TargetTime", "2030-01-01T00:00:00");
    store->SetInt("Lives", 2);
    store->DeleteKey("Lives");
    store->Flush();
    ::_exit(store->IsInMemory() ? 2 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  {
    LogCapture log;
    auto store = PreferenceStore::Open(dir.Path());
    ASSERT_FALSE(store->IsInMemory());
    EXPECT_EQ(store->FilePath(), dir / "profile.sqlite");
    EXPECT_EQ(store->GetInt("Diamonds", 10), 11);
    EXPECT_EQ(store->GetString("TargetTime", ""), "2030-01-01T00:00:00");
    EXPECT_FALSE(store->HasKey("Lives"));
    EXPECT_EQ(log.Count(Log::Level::Warning), 0);
  }
  RawDb raw(dir / "profile.sqlite");
  EXPECT_EQ(raw.QueryText("PRAGMA journal_mode"), "wal");
}

// A child writing the profile is killed at a random point, again and again,
// in the middle of its writes, some flushed and some still queued: after
// every kill the store opens clean (no damage, on file, no warning) and holds
// exactly the writes up to some point of the sequence, that point at or after
// the last write the child saw flushed. Writes never land out of order.
TEST(PreferenceStoreTest, KilledAtRandomPointsTheFileHoldsEveryWriteUpToSomePointAndNoneAfter) {
  TempDir dir;
  constexpr int kKills = 120;
  constexpr int kKeys = 7;
  constexpr long kFlushEvery = 5;
  std::mt19937 random(19);
  long last = -1;  // the last write of the sequence the file holds
  int killedMidway = 0;
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const long first = last + 1;  // the sequence goes on from what the file holds
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      auto store = PreferenceStore::Open(dir.Path());
      if (store->IsInMemory()) ::_exit(3);
      // Open: the parent's random delay starts now, so a busy machine that is
      // slow to start the child still cuts it in the middle of its writes.
      const char ready = 'r';
      if (::write(fds[1], &ready, 1) != 1) ::_exit(4);
      for (long v = first;; ++v) {
        const int key = static_cast<int>(v % kKeys);
        // Integers and texts alternate, so both kinds of write are cut.
        if (key % 2 == 0)
          store->SetInt("k" + std::to_string(key), static_cast<int>(v));
        else
          store->SetString("k" + std::to_string(key), "value " + std::to_string(v));
        // Reported only once Flush has returned, that is committed.
        if (v % kFlushEvery == kFlushEvery - 1) {
          store->Flush();
          if (::write(fds[1], &v, sizeof v) != static_cast<ssize_t>(sizeof v)) ::_exit(4);
        }
      }
    }
    ::close(fds[1]);
    char ready = 0;
    ASSERT_EQ(::read(fds[0], &ready, 1), 1) << "the child could not open the store";
    std::uniform_int_distribution<int> delay(0, 15000);
    ::usleep(static_cast<useconds_t>(delay(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own: " << WEXITSTATUS(status);
    long v = 0;
    long flushed = -1;
    while (::read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) flushed = v;
    ::close(fds[0]);
    if (flushed >= first) ++killedMidway;

    LogCapture log;
    auto store = PreferenceStore::Open(dir.Path());
    ASSERT_FALSE(store->IsInMemory());
    EXPECT_EQ(log.Count(Log::Level::Warning), 0);
    std::vector<long> held(kKeys, -1);
    for (int key = 0; key < kKeys; ++key) {
      const std::string name = "k" + std::to_string(key);
      if (key % 2 == 0) {
        held[static_cast<size_t>(key)] = store->GetInt(name, -1);
      } else {
        const std::string text = store->GetString(name, "");
        if (text.rfind("value ", 0) == 0) held[static_cast<size_t>(key)] = std::stol(text.substr(6));
      }
    }
    const long point = *std::max_element(held.begin(), held.end());
    EXPECT_GE(point, std::max(flushed, last)) << "a flushed write is missing";
    // Each key holds the last write to it at or before that point.
    for (int key = 0; key < kKeys; ++key) {
      long want = point - ((point - key) % kKeys + kKeys) % kKeys;
      if (want < 0) want = -1;
      EXPECT_EQ(held[static_cast<size_t>(key)], want) << "k" << key << " against the point " << point;
    }
    last = point;
  }
  // Most kills must land mid-writing, or the test proves little.
  EXPECT_GT(killedMidway, kKills / 2);
}

// Closing the store waits for its queue: thousands of writes made faster
// than the writer can commit them are all in the file after it, in order.
TEST(PreferenceStoreTest, ClosingDrainsTheQueueInOrder) {
  TempDir dir;
  constexpr int kWrites = 3000;
  {
    auto store = PreferenceStore::Open(dir.Path());
    ASSERT_FALSE(store->IsInMemory());
    for (int i = 0; i < kWrites; ++i) {
      const std::string key = "k" + std::to_string(i % 10);
      // Each key goes through text, deletion and integer, so a write applied
      // out of order leaves a key in the wrong state.
      switch (i % 3) {
        case 0: store->SetString(key, "text " + std::to_string(i)); break;
        case 1: store->DeleteKey(key); break;
        default: store->SetInt(key, i); break;
      }
      // Reads answer from memory, before the writer has the write.
      ASSERT_EQ(store->HasKey(key), i % 3 != 1);
    }
  }
  LogCapture log;
  auto store = PreferenceStore::Open(dir.Path());
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE("k" + std::to_string(k));
    const int lastWrite = kWrites - 10 + k;  // the last i with i % 10 == k
    const std::string key = "k" + std::to_string(k);
    switch (lastWrite % 3) {
      case 0: EXPECT_EQ(store->GetString(key, ""), "text " + std::to_string(lastWrite)); break;
      case 1: EXPECT_FALSE(store->HasKey(key)); break;
      default: EXPECT_EQ(store->GetInt(key, -1), lastWrite); break;
    }
  }
  EXPECT_EQ(log.Count(Log::Level::Warning), 0);
}

// A process forked from one with a store open (the editor's check, the live
// replays) may read and write the profile in its memory but never writes the
// parent's file; forks made while the writer is busy neither hang the child
// nor lose the parent's writes.
TEST(PreferenceStoreTest, AForkedChildWritesOnlyItsMemoryAndTheParentKeepsWriting) {
  TempDir dir;
  auto store = PreferenceStore::Open(dir.Path());
  ASSERT_FALSE(store->IsInMemory());
  constexpr int kForks = 40;
  for (int round = 0; round < kForks; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Writes in flight at the fork, so the writer is mid-batch at times.
    for (int i = 0; i < 20; ++i) store->SetInt("parent", round * 100 + i);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const bool sawParent = store->GetInt("parent", -1) == round * 100 + 19;
      store->SetInt("parent", -5);
      store->SetString("child", "was here");
      store->Flush();  // nothing to wait for: the writer is the parent's
      const bool sawOwn = store->GetInt("parent", 0) == -5 && store->GetString("child", "") == "was here";
      store.reset();
      ::_exit(sawParent && sawOwn ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(store->GetInt("parent", -1), round * 100 + 19);
  }
  store.reset();
  LogCapture log;
  auto reopened = PreferenceStore::Open(dir.Path());
  ASSERT_FALSE(reopened->IsInMemory());
  EXPECT_EQ(reopened->GetInt("parent", -1), (kForks - 1) * 100 + 19);
  EXPECT_FALSE(reopened->HasKey("child"));
  EXPECT_EQ(log.Count(Log::Level::Warning), 0);
}

TEST(PreferenceStoreTest, SecondOpenWhileInUseRunsInMemoryAndLeavesTheFirstAlone) {
  TempDir dir;
  auto first = PreferenceStore::Open(dir.Path());
  ASSERT_FALSE(first->IsInMemory());
  first->SetInt("Diamonds", 5);

  LogCapture log;
  auto second = PreferenceStore::Open(dir.Path());
  EXPECT_TRUE(second->IsInMemory());
  EXPECT_TRUE(log.Contains(Log::Level::Warning, "in memory"));
  second->SetInt("Diamonds", 99);
  EXPECT_EQ(first->GetInt("Diamonds", 10), 5);
  first->SetInt("Diamonds", 6);
  EXPECT_EQ(first->GetInt("Diamonds", 10), 6);
  EXPECT_FALSE(std::filesystem::exists(dir / "profile.sqlite.damaged-1"));
}

// A write the device refuses part-way (disk full): the file-size limit makes
// the log append fail, which permission bits cannot stage for root.
TEST(PreferenceStoreTest, FailedWriteWarnsKeepsOldValuesAndRecovers) {
  TempDir dir;
  auto store = PreferenceStore::Open(dir.Path());
  ASSERT_FALSE(store->IsInMemory());
  store->SetInt("Diamonds", 5);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tight = saved;
  tight.rlim_cur = 64 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  int warnings;
  bool mentionsKey;
  bool readBackBeforeFlush;
  {
    LogCapture log;
    store->SetString("LevelBackup", std::string(2 * 1024 * 1024, 'b'));
    // Memory has the value until a later write or Flush hands over the
    // refusal the writer found: only the caller's thread changes memory.
    readBackBeforeFlush = store->HasKey("LevelBackup");
    // A write refused after a later one to the same key was queued: the
    // later one stands.
    store->SetString("Nick", std::string(2 * 1024 * 1024, 'n'));
    store->SetString("Nick", "Ann");
    store->Flush();
    warnings = log.Count(Log::Level::Warning);
    mentionsKey = log.Contains(Log::Level::Warning, "\"LevelBackup\"") && log.Contains(Log::Level::Warning, "\"Nick\"");
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_TRUE(readBackBeforeFlush);
  EXPECT_EQ(warnings, 2);
  EXPECT_TRUE(mentionsKey);
  EXPECT_FALSE(store->HasKey("LevelBackup"));
  EXPECT_EQ(store->GetString("Nick", ""), "Ann");
  EXPECT_EQ(store->GetInt("Diamonds", 0), 5);

  LogCapture log;
  store->SetInt("Diamonds", 7);
  EXPECT_EQ(store->GetInt("Diamonds", 0), 7);
  store.reset();
  auto reopened = PreferenceStore::Open(dir.Path());
  EXPECT_FALSE(reopened->IsInMemory());
  EXPECT_EQ(reopened->GetInt("Diamonds", 0), 7);
  EXPECT_FALSE(reopened->HasKey("LevelBackup"));
  EXPECT_EQ(reopened->GetString("Nick", ""), "Ann");
  EXPECT_EQ(log.Count(Log::Level::Warning), 0);
}

// Damaged files: each is moved aside unchanged, never deleted, and a new,
// working file takes its place.
struct DamageCase {
  const char* name;
  std::function<void(const std::string& path)> make;
};

void MakeForeignDatabase(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

std::vector<DamageCase> DamageCases() {
  return {
      {"text that is not a database",
       [](const std::string& p) {
         std::string junk;
         for (int i = 0; i < 200; ++i) junk += "this is not a database ";
         WriteBytes(p, junk);
       }},
      {"a few stray bytes", [](const std::string& p) { WriteBytes(p, "SQLite?"); }},
      {"database of another program",
       [](const std::string& p) { MakeForeignDatabase(p, "CREATE TABLE scores(name TEXT, points INT);"); }},
      {"table with another layout",
       [](const std::string& p) { MakeForeignDatabase(p, "CREATE TABLE prefs(a INT, b INT);"); }},
      {"another application's stamp",
       [](const std::string& p) {
         MakeForeignDatabase(p, "PRAGMA application_id=12345; CREATE TABLE prefs(key TEXT PRIMARY KEY, value);");
       }},
      {"pages overwritten in the middle",
       [](const std::string& p) {
         {
           auto store = PreferenceStore::Open(std::filesystem::path(p).parent_path().string());
           for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'v'));
         }
         std::string bytes = ReadBytes(p);
         ASSERT_GT(bytes.size(), 4096u * 3);
         for (size_t i = 4096; i < 4096 * 3; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i & 0xff));
         WriteBytes(p, bytes);
       }},
  };
}

TEST(PreferenceStoreTest, DamagedFileIsMovedAsideAndReplaced) {
  for (const DamageCase& c : DamageCases()) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir / "profile.sqlite";
    c.make(path);
    if (::testing::Test::HasFatalFailure()) return;
    const std::string damagedBytes = ReadBytes(path);

    LogCapture log;
    auto store = PreferenceStore::Open(dir.Path());
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "damaged"));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, path + ".damaged-1"));
    EXPECT_TRUE(ReadBytes(path + ".damaged-1") == damagedBytes) << "moved-aside file differs from the damaged one";

    EXPECT_FALSE(store->IsInMemory());
    EXPECT_FALSE(store->HasKey("key0"));
    store->SetInt("Diamonds", 12);
    store.reset();
    auto reopened = PreferenceStore::Open(dir.Path());
    EXPECT_FALSE(reopened->IsInMemory());
    EXPECT_EQ(reopened->GetInt("Diamonds", 10), 12);
    EXPECT_TRUE(ReadBytes(path + ".damaged-1") == damagedBytes) << "moved-aside file differs from the damaged one";
  }
}

TEST(PreferenceStoreTest, CompanionFilesMoveWithTheDamagedFileAndNumbersDoNotCollide) {
  TempDir dir;
  const std::string path = dir / "profile.sqlite";
  WriteBytes(path + ".damaged-1", "an older casualty");
  WriteBytes(path, std::string(3000, 'x'));
  WriteBytes(path + "-wal", "wal bytes");
  WriteBytes(path + "-shm", "shm bytes");

  LogCapture log;
  auto store = PreferenceStore::Open(dir.Path());
  EXPECT_FALSE(store->IsInMemory());
  EXPECT_EQ(ReadBytes(path + ".damaged-1"), "an older casualty");
  EXPECT_TRUE(ReadBytes(path + ".damaged-2") == std::string(3000, 'x'));
  EXPECT_EQ(ReadBytes(path + ".damaged-2-wal"), "wal bytes");
  EXPECT_EQ(ReadBytes(path + ".damaged-2-shm"), "shm bytes");
  store->SetInt("Lives", 2);
  EXPECT_EQ(store->GetInt("Lives", 3), 2);
}

TEST(PreferenceStoreTest, UnopenableLocationFallsBackToMemoryWithWarning) {
  TempDir dir;
  WriteBytes(dir / "plainfile", "x");
  struct Case {
    const char* name;
    std::string folder;
    std::function<void()> prepare;
    std::string warning;
  };
  const std::vector<Case> cases = {
      {"folder below a regular file", dir / "plainfile/sub", [] {}, "cannot be created"},
      {"no folder at all", "", [] {}, "no folder"},
      {"store name taken by a folder", dir / "taken",
       [&] { std::filesystem::create_directories(dir / "taken/profile.sqlite"); }, "cannot be opened"},
      // The first failure is reported, not the rollback's "no transaction".
      {"store is a link to /dev/null", dir / "null",
       [&] {
         std::filesystem::create_directories(dir / "null");
         std::filesystem::create_symlink("/dev/null", dir / "null/profile.sqlite");
       },
       "disk I/O error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    LogCapture log;
    auto store = PreferenceStore::Open(c.folder);
    EXPECT_TRUE(store->IsInMemory());
    EXPECT_TRUE(log.Contains(Log::Level::Warning, c.warning));
    EXPECT_FALSE(log.Contains("rollback"));
    store->SetInt("Diamonds", 3);
    EXPECT_EQ(store->GetInt("Diamonds", 10), 3);
  }
  // Whatever stood in the way is left as it was.
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken/profile.sqlite"));
  EXPECT_EQ(ReadBytes(dir / "plainfile"), "x");
}

TEST(PreferenceStoreTest, ReadOnlyFolderOrFileRunsInMemoryWithTheStoredValues) {
  if (test::RunningAsRoot()) GTEST_SKIP() << "permission bits do not bind root";
  for (const bool lockFolder : {false, true}) {
    SCOPED_TRACE(lockFolder ? "read-only folder" : "read-only file");
    TempDir dir;
    {
      auto store = PreferenceStore::Open(dir.Path());
      store->SetInt("Diamonds", 21);
      store->SetString("TargetTime", "2031-05-06T07:08:09");
    }
    const std::string path = dir / "profile.sqlite";
    ::chmod(path.c_str(), 0444);
    if (lockFolder) ::chmod(dir.Path().c_str(), 0555);

    LogCapture log;
    auto store = PreferenceStore::Open(dir.Path());
    EXPECT_TRUE(store->IsInMemory());
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "in memory"));
    EXPECT_EQ(store->GetInt("Diamonds", 10), 21);
    EXPECT_EQ(store->GetString("TargetTime", ""), "2031-05-06T07:08:09");
    store->SetInt("Diamonds", 22);
    EXPECT_EQ(store->GetInt("Diamonds", 10), 22);
    ::chmod(dir.Path().c_str(), 0755);
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged-1"));
  }
}

// Writes in play never fold the log into the file (a sync that can take tens
// of milliseconds); Checkpoint does, and every write survives either way.
TEST(PreferenceStoreCheckpoint, WritesLeaveTheLogAloneAndCheckpointEmptiesIt) {
  TempDir dir;
  const std::string wal = dir.Path() + "/" + PreferenceStore::FileName + "-wal";
  constexpr int kWrites = 1500;  // past SQLite's own 1,000-page checkpoint
  {
    auto store = PreferenceStore::Open(dir.Path());
    ASSERT_FALSE(store->IsInMemory());
    // Flushed one by one, each write is its own commit.
    for (int i = 0; i < kWrites; ++i) {
      store->SetInt("k" + std::to_string(i % 50), i);
      store->Flush();
    }
    // Each commit appends at least a page of 4 KiB; a checkpoint would have
    // started the log over, keeping it near 1,000 pages.
    EXPECT_GT(std::filesystem::file_size(wal), 1400u * 4096u);
    store->Checkpoint();
    store->Flush();
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);
    store->SetInt("after", 7);
  }
  auto store = PreferenceStore::Open(dir.Path());
  EXPECT_EQ(store->GetInt("k49", -1), kWrites - 1);
  EXPECT_EQ(store->GetInt("k0", -1), kWrites - 50);
  EXPECT_EQ(store->GetInt("after", -1), 7);
  // An in-memory store has no log: nothing happens.
  auto memory = PreferenceStore::OpenInMemory();
  memory->SetInt("x", 1);
  memory->Checkpoint();
  EXPECT_EQ(memory->GetInt("x", 0), 1);
}


}  // namespace
}  // namespace eng
