#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// Integer and text values under string keys, kept in an SQLite file so that a
// crash mid-write leaves the old or the new value.
//
// Reads are served from memory (the whole store is read once, at Open) and
// never touch the file. A write changes that memory at once, so the next
// read sees it, and is queued for a writer thread of the store's own, which
// puts it in the file: the caller never waits for SQLite. What "durable"
// means with the queue:
//  - the writer starts on a write as soon as it is queued; writes queued
//    while it is busy go into the file together, in one transaction;
//  - writes reach the file in the order they were made: a process killed at
//    any moment leaves the file holding every write up to some point and
//    none after it;
//  - Flush() returns once every write queued before it is in the file, so a
//    write followed by Flush survives a crash like the synchronous write did;
//  - closing the store (its destructor) drains the queue first.
// The app flushes when it goes to the background and before exit.
//
// A key holds either an integer or a text: GetInt on a text key (or GetString
// on an integer key) answers the default. Nothing here throws: a store that
// cannot be opened falls back to memory, failed writes are logged warnings
// (on the thread that uses the store, at its next write or Flush) and the
// failed value is taken back from memory, unless a later write to the key
// is still queued.
class PreferenceStore {
 public:
  static constexpr const char* FileName = "profile.sqlite";

  // Opens (creating if needed) FileName in `folder`, creating the folder too.
  // A damaged file (not a database, failed integrity check, foreign schema) is
  // renamed aside to FileName + ".damaged-<n>" with its -wal/-shm files, never
  // deleted, and a fresh file takes its place. When no file store can be had
  // (unwritable or uncreatable folder, read-only file) the result is an
  // in-memory store, seeded with whatever could still be read from the file.
  // A warning is logged for every such fallback. Never returns null.
  // The open store holds the file's lock until destroyed: one store per file,
  // so a second Open of the same folder meanwhile runs in memory.
  static std::unique_ptr<PreferenceStore> Open(const std::string& folder);
  static std::unique_ptr<PreferenceStore> OpenInMemory();

  // Construction goes through Open/OpenInMemory; the key keeps it so.
  struct Key {
    explicit Key() = default;
  };
  explicit PreferenceStore(Key) {}
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  int GetInt(const std::string& key, int defaultValue) const;
  void SetInt(const std::string& key, int value);
  std::string GetString(const std::string& key, const std::string& defaultValue) const;
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Waits until every write queued before the call is in the file (or has
  // failed, and its warning is logged). For moments when the process may end
  // without warning (the app going to the background) and for anything about
  // to read the file itself.
  void Flush();

  // Writes go to the write-ahead log and never wait for it to be folded
  // into the database (which takes a sync of the file, milliseconds to tens
  // of them): that happens here, at moments when a pause cannot be seen (a
  // scene change, the app going to the background), and on close. A log
  // grown past thousands of writes without a checkpoint is folded in on the
  // write that grows it, so it cannot grow without bound. The log is emptied.
  // Queued behind the writes before it: the call does not wait (Flush does).
  void Checkpoint();

  bool IsInMemory() const { return inMemory_; }
  // Full path of the backing file; empty for an in-memory store.
  const std::string& FilePath() const { return filePath_; }

 private:
  struct DbCloser {
    void operator()(sqlite3* db) const;
  };
  struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const;
  };
  using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

  enum class OpenResult { Ok, Damaged, Unavailable };

  // A value read from the file that is neither a text nor an integer that
  // fits an int (edited by hand) is present but answers every default.
  struct Other {};
  using Value = std::variant<Other, int, std::string>;
  struct Op {
    enum class Kind { Set, Delete, DeleteAll, Checkpoint };
    Kind kind;
    std::string key;
    Value value;
    std::uint64_t serial;
  };
  // A write the file refused, found by the writer.
  struct Failure {
    std::string warning;
    std::string key;
    std::uint64_t serial;
    std::optional<Value> fileValue;  // what the file holds for the key now
    bool takeBack;
  };

  static OpenResult TryOpenFile(const std::string& path, std::unique_ptr<PreferenceStore>& out,
                                std::string& reason);
  static std::unique_ptr<PreferenceStore> FallbackInMemory(const std::string& path);
  bool PrepareStatements(std::string& reason);
  // Reads every row of `db`'s table into `values`; false when it cannot.
  static bool ReadAll(sqlite3* db, std::unordered_map<std::string, Value>& values);
  static Value ColumnValue(sqlite3_stmt* stmt, int column);
  // On the writer thread: the key's value in the file, if it has one.
  std::optional<Value> FileValue(const std::string& key);
  void Write(Op::Kind kind, const std::string& key, Value value);
  void StartWriter();
  void WriterLoop();
  // On the writer thread: puts `ops` in the file, in order.
  void Apply(std::deque<Op>& ops, std::vector<Failure>& failures);
  // One write on the writer thread; false (and `error` set) when it failed.
  bool RunOp(const Op& op, std::string& error);
  // A failed write: its key goes back to what the file holds, unless a later
  // write to it is queued. Called with mutex_ held.
  void TakeBack(const Failure& f);
  // Logs the writer's warnings on the calling thread.
  void DeliverWarnings();  // logs and takes back the refused writes found so far
  // A child process forked from ours has the memory but not the writer: its
  // writes stay in its memory and it leaves the file to the parent.
  static void BeforeFork();
  static void AfterForkInParent();
  static void AfterForkInChild();

  DbHandle db_;
  Statement get_;
  Statement set_;
  Statement delete_;
  Statement deleteAll_;
  bool inMemory_ = false;
  std::string filePath_;

  // Guards everything below; the writer holds it only to take the queue and
  // to report back, never while SQLite works.
  mutable std::mutex mutex_;
  // On the heap so that a forked child can leave them be: the parent's
  // writer is waiting on one, and destroying it would wait for the writer.
  std::unique_ptr<std::condition_variable> wake_ = std::make_unique<std::condition_variable>();  // work, or stop
  std::unique_ptr<std::condition_variable> settled_ = std::make_unique<std::condition_variable>();  // a batch done
  std::unordered_map<std::string, Value> values_;
  // The serial of the last write queued per key (one entry per key ever
  // written, never more): a failed write is taken back only if it is still
  // the last.
  std::unordered_map<std::string, std::uint64_t> pending_;
  std::deque<Op> queue_;
  std::uint64_t queued_ = 0;  // serial of the last write queued
  std::uint64_t done_ = 0;    // serial of the last write the writer finished
  // Refused writes the writer found, for the caller's thread to log and take
  // back at its next write or Flush: memory changes only on that thread, so
  // a read never sees a value vanish between two others.
  std::vector<Failure> failures_;
  bool stopping_ = false;
  bool forked_ = false;
  std::unique_ptr<std::thread> writer_;
};

}  // namespace eng
