#pragma once

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// Integer and text values under string keys, kept in an SQLite file so that a
// crash mid-write leaves the old or the new value. Every write is its own
// committed transaction and is visible to the next read; the profile reads the
// store on every access, so reads and writes run on statements prepared once.
//
// A key holds either an integer or a text: GetInt on a text key (or GetString
// on an integer key) answers the default. Nothing here throws: a store that
// cannot be opened falls back to memory, failed writes are logged warnings.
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

  // Writes go to the write-ahead log and never wait for it to be folded
  // into the database (which takes a sync of the file, milliseconds to tens
  // of them): that happens here, at moments when a pause cannot be seen (a
  // scene change, the app going to the background), and on close. A log
  // grown past thousands of writes without a checkpoint is folded in on the
  // write that grows it, so it cannot grow without bound. The log is emptied.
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

  static OpenResult TryOpenFile(const std::string& path, std::unique_ptr<PreferenceStore>& out,
                                std::string& reason);
  static std::unique_ptr<PreferenceStore> FallbackInMemory(const std::string& path);
  bool PrepareStatements(std::string& reason);
  // Runs a prepared statement that returns no rows; logs a warning on failure.
  bool RunWrite(sqlite3_stmt* stmt, const char* what, const std::string& key);

  DbHandle db_;
  Statement get_;
  Statement set_;
  Statement has_;
  Statement delete_;
  Statement deleteAll_;
  bool inMemory_ = false;
  std::string filePath_;
};

}  // namespace eng
