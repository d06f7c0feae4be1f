#include "engine/platform/PreferenceStore.h"

#include <sqlite3.h>

#include <pthread.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

// Marks our files so a foreign database that happens to carry the name is
// recognised and moved aside instead of being written into.
constexpr int kApplicationId = 0x51464E31;  // "QFN1"

constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA application_id=1363562033;"
    "COMMIT;";
static_assert(kApplicationId == 1363562033, "schema text carries the id");

bool IsDamageCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ErrorText(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return text + " (code " + std::to_string(rc) + ")";
}

// Runs `sql` and returns the first column of its first row, if any.
int QueryFirst(sqlite3* db, const char* sql, std::string& text) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(raw);
  text.clear();
  if (rc == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(raw, 0);
    if (t) text.assign(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(raw, 0)));
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(raw);
  return rc;
}

// Keeps a damaged file exactly as found: no checkpoint into it on close.
void LeaveUntouchedOnClose(sqlite3* db) {
  int ignored = 0;
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, &ignored);
}

bool PathExists(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// Renames the file and its companions to "<path>.damaged-<n>[-wal|-shm|-journal]"
// with the first n that is free for all of them. Returns the new main name.
bool MoveAside(const std::string& path, std::string& aside) {
  static const char* const kCompanions[] = {"", "-wal", "-shm", "-journal"};
  for (int n = 1; n < 10000; ++n) {
    const std::string base = path + ".damaged-" + std::to_string(n);
    bool free = true;
    for (const char* suffix : kCompanions) free = free && !PathExists(base + suffix);
    if (!free) continue;
    std::error_code ec;
    fs::rename(path, base, ec);
    if (ec) return false;
    for (const char* suffix : kCompanions) {
      if (*suffix == '\0' || !PathExists(path + suffix)) continue;
      std::error_code companionError;
      fs::rename(path + suffix, base + suffix, companionError);
      if (companionError)
        Log::Warning("Could not move aside " + path + suffix + ": " + companionError.message());
    }
    aside = base;
    return true;
  }
  return false;
}

// True for a missing or empty file (a new store) or one that starts like a
// database; a file that cannot be read is left for SQLite to report.
bool HasDatabaseHeader(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;
  static const char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
  char header[16] = {};
  in.read(header, sizeof header);
  const std::streamsize got = in.gcount();
  if (got == 0) return true;
  return got == static_cast<std::streamsize>(sizeof header) && std::memcmp(header, kMagic, sizeof header) == 0;
}

// SQLite URIs treat '?', '#' and '%' specially; everything else may stand.
std::string FileUri(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '?' || c == '#' || c == '%') {
      static const char* const kHex = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      uri += kHex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  return uri;
}

// Resets a statement after use, so the next call finds it ready and the
// bound key (bound without a copy) is not referenced past the call.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~StatementUse() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* stmt_;
};

void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
  sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

// A column as the store's value: an integer that fits an int, a text, or
// (anything else, such as a value edited by hand) one that answers defaults.
PreferenceStore::Value PreferenceStore::ColumnValue(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
      if (v < INT_MIN || v > INT_MAX) return Other{};
      return static_cast<int>(v);
    }
    case SQLITE_TEXT: {
      const unsigned char* t = sqlite3_column_text(stmt, column);
      return std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
    }
    default:
      return Other{};
  }
}

namespace {

}  // namespace

void PreferenceStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void PreferenceStore::StmtFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

namespace {
// Stores with a writer thread, for the fork handlers.
std::mutex g_storesMutex;
std::vector<PreferenceStore*> g_stores;
std::once_flag g_forkHandlers;
}  // namespace

PreferenceStore::~PreferenceStore() {
  if (writer_) {
    {
      std::lock_guard<std::mutex> registry(g_storesMutex);
      g_stores.erase(std::remove(g_stores.begin(), g_stores.end(), this), g_stores.end());
    }
    if (forked_) {
      // The parent's writer and connection are not ours to end: touching the
      // connection here could write into the parent's file.
      (void)writer_.release();
      (void)wake_.release();
      (void)settled_.release();
      (void)get_.release();
      (void)set_.release();
      (void)delete_.release();
      (void)deleteAll_.release();
      (void)db_.release();
      return;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_->notify_one();
    writer_->join();  // the writer drains the queue before it stops
    DeliverWarnings();
  }
  // Statements go before the connection they belong to.
  get_.reset();
  set_.reset();
  delete_.reset();
  deleteAll_.reset();
  db_.reset();
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
  // Reads and writes are served from memory anyway: no database is needed.
  auto store = std::make_unique<PreferenceStore>(Key{});
  store->inMemory_ = true;
  return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& folder) {
  if (folder.empty()) {
    Log::Warning("Preference store has no folder; keeping preferences in memory for this run");
    return OpenInMemory();
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) {
    Log::Warning("Preference folder " + folder +
                 " cannot be created; keeping preferences in memory for this run");
    return OpenInMemory();
  }
  const std::string path = (fs::path(folder) / FileName).string();

  std::unique_ptr<PreferenceStore> store;
  std::string reason;
  OpenResult result = TryOpenFile(path, store, reason);
  if (result == OpenResult::Ok) return store;

  if (result == OpenResult::Damaged) {
    std::string aside;
    if (!MoveAside(path, aside)) {
      Log::Warning("Preference store " + path + " is damaged (" + reason +
                   ") and could not be moved aside; keeping preferences in memory for this run");
      return OpenInMemory();
    }
    Log::Warning("Preference store " + path + " is damaged (" + reason + "); moved aside to " + aside +
                 " and starting a new one");
    result = TryOpenFile(path, store, reason);
    if (result == OpenResult::Ok) return store;
    Log::Warning("Preference store " + path + " cannot be recreated (" + reason +
                 "); keeping preferences in memory for this run");
    return OpenInMemory();
  }

  Log::Warning("Preference store " + path + " cannot be opened for writing (" + reason +
               "); keeping preferences in memory for this run");
  return FallbackInMemory(path);
}

PreferenceStore::OpenResult PreferenceStore::TryOpenFile(const std::string& path,
                                                         std::unique_ptr<PreferenceStore>& out,
                                                         std::string& reason) {
  if (!HasDatabaseHeader(path)) {
    // Caught before SQLite looks for a log beside it, which would rewrite
    // the -shm index of a file we are about to move aside.
    reason = "not a database";
    return OpenResult::Damaged;
  }
  auto store = std::make_unique<PreferenceStore>(Key{});
  store->filePath_ = path;
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  store->db_.reset(raw);
  if (rc != SQLITE_OK) {
    reason = ErrorText(raw, rc);
    return IsDamageCode(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
  }
  sqlite3* db = raw;
  sqlite3_extended_result_codes(db, 1);
  if (sqlite3_db_readonly(db, "main") == 1) {
    reason = "the file is read-only";
    return OpenResult::Unavailable;
  }
  auto damaged = [&](const std::string& why) {
    reason = why;
    LeaveUntouchedOnClose(db);
    return OpenResult::Damaged;
  };
  auto failed = [&](int code) {
    if (IsDamageCode(code)) return damaged(ErrorText(db, code));
    reason = ErrorText(db, code);
    return OpenResult::Unavailable;
  };

  sqlite3_busy_timeout(db, 250);
  // The game is the file's only user: holding the lock for the whole run
  // spares two lock system calls per read (most of a read's cost) and keeps
  // a second running copy of the game from writing into the same file. Set
  // before the first WAL access, so the log index lives in memory, not -shm.
  rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failed(rc);

  // Only reads until the file is known to be ours, so a file that is moved
  // aside is moved exactly as found. The first read meets the header: a file
  // that is not a database shows here.
  std::string text;
  rc = QueryFirst(db, "PRAGMA quick_check", text);
  if (rc != SQLITE_OK) return failed(rc);
  if (text != "ok") return damaged("integrity check: " + text);

  rc = QueryFirst(db, "PRAGMA application_id", text);
  if (rc != SQLITE_OK) return failed(rc);
  const long long appId = std::strtoll(text.c_str(), nullptr, 10);
  if (appId != 0 && appId != kApplicationId) return damaged("a database of another application");
  if (appId == 0) {
    // Not yet stamped: either empty (new) or a foreign database with tables.
    rc = QueryFirst(db, "SELECT count(*) FROM sqlite_schema WHERE type='table' AND name<>'prefs'", text);
    if (rc != SQLITE_OK) return failed(rc);
    if (text != "0") return damaged("a database without preferences");
  }
  rc = QueryFirst(db, "SELECT count(*) FROM sqlite_schema WHERE type='table' AND name='prefs'", text);
  if (rc != SQLITE_OK) return failed(rc);
  const bool hasTable = text != "0";
  // Our statements compile only against our layout (the upsert needs the key
  // to be unique), which makes them the schema check.
  if (hasTable && !store->PrepareStatements(reason)) return damaged("unexpected table layout: " + reason);

  rc = QueryFirst(db, "PRAGMA journal_mode=WAL", text);
  if (rc != SQLITE_OK) return failed(rc);
  if (text != "wal") {
    reason = "write-ahead log unavailable (journal mode " + text + ")";
    return OpenResult::Unavailable;
  }
  rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  // Checkpoints happen when the game asks (Checkpoint), not on a write in play.
  rc = sqlite3_exec(db, "PRAGMA wal_autocheckpoint=10000", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failed(rc);

  rc = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    const int code = sqlite3_extended_errcode(db);
    // The rollback sets a message of its own ("no transaction is active"
    // when none began): the first failure is the one to report.
    const std::string first = ErrorText(db, code);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (IsDamageCode(code)) return damaged(first);
    reason = first;
    return OpenResult::Unavailable;
  }
  if (!hasTable && !store->PrepareStatements(reason)) return failed(sqlite3_extended_errcode(db));
  if (!ReadAll(db, store->values_)) return failed(sqlite3_extended_errcode(db));
  store->StartWriter();
  out = std::move(store);
  return OpenResult::Ok;
}

std::unique_ptr<PreferenceStore> PreferenceStore::FallbackInMemory(const std::string& path) {
  std::unique_ptr<PreferenceStore> store = OpenInMemory();
  if (!PathExists(path)) return store;
  // An unwritable file still holds the player's progress: read what we can
  // so this run shows it, without touching the file.
  sqlite3* raw = nullptr;
  const std::string uri = FileUri(path) + "?immutable=1";
  int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  DbHandle source(raw);
  if (rc != SQLITE_OK) return store;
  ReadAll(raw, store->values_);
  Log::Info("Read " + std::to_string(store->values_.size()) + " preferences from " + path + " into memory");
  return store;
}

bool PreferenceStore::ReadAll(sqlite3* db, std::unordered_map<std::string, Value>& values) {
  sqlite3_stmt* rows = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &rows, nullptr) != SQLITE_OK) return false;
  Statement rowsHandle(rows);
  int rc;
  while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(rows, 0);
    if (!k) continue;
    std::string key(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(rows, 0)));
    values[std::move(key)] = ColumnValue(rows, 1);
  }
  return rc == SQLITE_DONE;
}

bool PreferenceStore::PrepareStatements(std::string& reason) {
  struct Entry {
    Statement* target;
    const char* sql;
  };
  const Entry entries[] = {
      {&get_, "SELECT value FROM prefs WHERE key=?1"},
      {&set_, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value=excluded.value"},
      {&delete_, "DELETE FROM prefs WHERE key=?1"},
      {&deleteAll_, "DELETE FROM prefs"},
  };
  for (const Entry& e : entries) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db_.get(), e.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
      reason = sqlite3_errmsg(db_.get());
      return false;
    }
    e.target->reset(raw);
  }
  return true;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

bool PreferenceStore::HasKey(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return values_.count(key) != 0;
}

void PreferenceStore::SetInt(const std::string& key, int value) { Write(Op::Kind::Set, key, value); }
void PreferenceStore::SetString(const std::string& key, const std::string& value) { Write(Op::Kind::Set, key, value); }
void PreferenceStore::DeleteKey(const std::string& key) { Write(Op::Kind::Delete, key, Other{}); }
void PreferenceStore::DeleteAll() { Write(Op::Kind::DeleteAll, "*", Other{}); }
void PreferenceStore::Checkpoint() { Write(Op::Kind::Checkpoint, "", Other{}); }

void PreferenceStore::Write(Op::Kind kind, const std::string& key, Value value) {
  // Refusals found so far are handed over before this write, never this
  // write's own: a value just written reads back until the next write or Flush.
  DeliverWarnings();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    switch (kind) {
      case Op::Kind::Set:
        values_[key] = value;
        break;
      case Op::Kind::Delete:
        values_.erase(key);
        break;
      case Op::Kind::DeleteAll:
        values_.clear();
        // No write before it may be taken back to what the file held.
        pending_.clear();
        break;
      case Op::Kind::Checkpoint:
        break;
    }
    if (!writer_ || forked_) return;
    const std::uint64_t serial = ++queued_;
    if (kind == Op::Kind::Set || kind == Op::Kind::Delete) pending_[key] = serial;
    queue_.push_back(Op{kind, key, std::move(value), serial});
  }
  wake_->notify_one();
}

void PreferenceStore::Flush() {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!writer_ || forked_) return;
    const std::uint64_t target = queued_;
    settled_->wait(lock, [&] { return done_ >= target; });
  }
  DeliverWarnings();
}

void PreferenceStore::DeliverWarnings() {
  std::vector<Failure> failures;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    failures.swap(failures_);
    for (const Failure& f : failures) TakeBack(f);
  }
  for (const Failure& f : failures) Log::Warning(f.warning);
}

void PreferenceStore::StartWriter() {
  std::call_once(g_forkHandlers, [] { pthread_atfork(&BeforeFork, &AfterForkInParent, &AfterForkInChild); });
  {
    std::lock_guard<std::mutex> registry(g_storesMutex);
    g_stores.push_back(this);
  }
  writer_ = std::make_unique<std::thread>([this] { WriterLoop(); });
}

// Every store's lock is held across the fork, so the child never inherits
// one that the writer held at that moment.
void PreferenceStore::BeforeFork() {
  g_storesMutex.lock();
  for (PreferenceStore* s : g_stores) s->mutex_.lock();
}

void PreferenceStore::AfterForkInParent() {
  for (PreferenceStore* s : g_stores) s->mutex_.unlock();
  g_storesMutex.unlock();
}

void PreferenceStore::AfterForkInChild() {
  for (PreferenceStore* s : g_stores) {
    s->forked_ = true;
    s->queue_.clear();
    s->pending_.clear();
    s->mutex_.unlock();
  }
  g_storesMutex.unlock();
}

void PreferenceStore::WriterLoop() {
  for (;;) {
    // Taken whole and handed back in constant time: the caller's writes
    // never wait on the writer for longer than a swap.
    std::deque<Op> batch;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_->wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      batch.swap(queue_);
    }
    std::vector<Failure> failures;
    Apply(batch, failures);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (Failure& f : failures) failures_.push_back(std::move(f));
      done_ = batch.back().serial;
    }
    settled_->notify_all();
  }
}

void PreferenceStore::TakeBack(const Failure& f) {
  if (!f.takeBack) return;
  const auto it = pending_.find(f.key);
  if (it == pending_.end() || it->second != f.serial) return;  // a later write decides
  if (f.fileValue)
    values_[f.key] = *f.fileValue;
  else
    values_.erase(f.key);
}

bool PreferenceStore::RunOp(const Op& op, std::string& error) {
  sqlite3_stmt* stmt = nullptr;
  switch (op.kind) {
    case Op::Kind::Set:
      stmt = set_.get();
      BindText(stmt, 1, op.key);
      if (const int* v = std::get_if<int>(&op.value))
        sqlite3_bind_int64(stmt, 2, *v);
      else if (const std::string* t = std::get_if<std::string>(&op.value))
        BindText(stmt, 2, *t);
      break;
    case Op::Kind::Delete:
      stmt = delete_.get();
      BindText(stmt, 1, op.key);
      break;
    case Op::Kind::DeleteAll:
      stmt = deleteAll_.get();
      break;
    case Op::Kind::Checkpoint:
      return true;
  }
  StatementUse use(stmt);
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE) return true;
  error = std::string("Preference ") + (op.kind == Op::Kind::Set ? "write" : "delete") + " of \"" + op.key +
          "\" failed: " + ErrorText(db_.get(), rc);
  return false;
}

std::optional<PreferenceStore::Value> PreferenceStore::FileValue(const std::string& key) {
  sqlite3_stmt* stmt = get_.get();
  StatementUse use(stmt);
  BindText(stmt, 1, key);
  if (sqlite3_step(stmt) != SQLITE_ROW) return std::nullopt;
  return ColumnValue(stmt, 0);
}

void PreferenceStore::Apply(std::deque<Op>& ops, std::vector<Failure>& failures) {
  sqlite3* db = db_.get();
  auto alone = [&](const Op& op) {
    std::string error;
    if (RunOp(op, error)) return;
    // The whole table is not taken back after a failed DeleteAll: its
    // warning says what was lost.
    if (op.kind == Op::Kind::DeleteAll)
      failures.push_back({error, "", op.serial, std::nullopt, false});
    else
      failures.push_back({error, op.key, op.serial, FileValue(op.key), true});
  };
  size_t i = 0;
  while (i < ops.size()) {
    if (ops[i].kind == Op::Kind::Checkpoint) {
      const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
      if (rc != SQLITE_OK)
        failures.push_back({"Preference store checkpoint failed: " + std::string(sqlite3_errmsg(db)), "", ops[i].serial,
                            std::nullopt, false});
      ++i;
      continue;
    }
    size_t end = i;
    while (end < ops.size() && ops[end].kind != Op::Kind::Checkpoint) ++end;
    if (end - i == 1) {
      alone(ops[i]);
    } else {
      // Writes queued together commit together: one append to the log.
      std::string error;
      bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
      for (size_t k = i; ok && k < end; ++k) ok = RunOp(ops[k], error);
      ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
      if (!ok) {
        // Try them one by one, so only the write that fails is lost.
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        for (size_t k = i; k < end; ++k) alone(ops[k]);
      }
    }
    i = end;
  }
}

}  // namespace eng
