// The preference store against hand-written SQLite on the same table and settings. A store
// write should cost at most 1.2 times the raw upsert.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/SqlitePreferenceStore.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

// Writes cycle over this many keys, so almost every write updates a row, as settings do.
constexpr int kKeys = 64;

// The names are built before the timed loops, so string building is not measured. They run from
// settings.option0 to settings.option63.
std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back("settings.option" + std::to_string(i));
  return keys;
}

// A fresh database file per benchmark run, removed with its -wal and -shm files.
class TempFile {
 public:
  TempFile() {
    static int counter = 0;
    // The process id separates programs running at once, and the counter separates the files of
    // one program, since a benchmark function may be called several times.
    dir_ = fs::temp_directory_path() /
           ("kb-prefs-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(dir_);
  }
  ~TempFile() { fs::remove_all(dir_); }
  // A copy would remove the same folder a second time, possibly while the other object's database
  // is still open.
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  fs::path Path() const { return dir_ / "prefs.db"; }

 private:
  fs::path dir_;
};

// A plain test rather than an assert, so the calls made inside its argument also run in builds
// with NDEBUG.
void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "prefs_bench: %s failed\n", what);
    std::abort();
  }
}

// The baseline: what the store does per write, and no more.
class RawDb {
 public:
  explicit RawDb(const fs::path& file) {
    Check(sqlite3_open_v2(file.c_str(), &db_,
                          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                          nullptr) == SQLITE_OK,
          "open");
    // With WAL and synchronous=NORMAL a commit appends to the log without waiting for a disk sync;
    // syncs come at checkpoints.
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
    Exec(
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
        "value) WITHOUT ROWID");
    // Prepared only after the table exists, because SQLite resolves table and column names when it
    // compiles a statement.
    upsert_ = Prepare(
        "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    select_ = Prepare("SELECT value FROM prefs WHERE key = ?1 AND kind = 0");
  }
  ~RawDb() {
    // Statements go before the connection: sqlite3_close refuses with SQLITE_BUSY while any are
    // left. Finalizing a null statement does nothing.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(select_);
    sqlite3_close(db_);
  }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  void UpsertInt(const std::string& key, int value) {
    BindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, 0);
    sqlite3_bind_int(upsert_, 3, value);
    Finish(upsert_);
  }
  // Text rows carry kind 2 and integer rows kind 0, so SelectInt does not match a key last written
  // here and returns its default.
  void UpsertText(const std::string& key, const std::string& value) {
    BindKey(upsert_, key);
    sqlite3_bind_int(upsert_, 2, 2);
    sqlite3_bind_text64(upsert_, 3, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    Finish(upsert_);
  }
  int SelectInt(const std::string& key, int def) {
    BindKey(select_, key);
    // The column is read before the reset, which ends the row's validity and the read transaction.
    // Any result other than a row, an error included, gives def.
    int value = sqlite3_step(select_) == SQLITE_ROW ? sqlite3_column_int(select_, 0) : def;
    sqlite3_reset(select_);
    return value;
  }

 private:
  void Exec(const char* sql) {
    Check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql);
  }
  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    Check(sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) == SQLITE_OK,
          sql);
    return stmt;
  }
  // SQLITE_STATIC makes SQLite keep the pointer instead of copying, so the string must live until
  // the step is done. Each caller binds every parameter again before stepping.
  static void BindKey(sqlite3_stmt* stmt, const std::string& key) {
    sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  // No transaction is opened around the upsert, so each one commits by itself within the step. The
  // reset is needed before the next bind, which SQLite rejects on a statement still in progress.
  static void Finish(sqlite3_stmt* stmt) {
    Check(sqlite3_step(stmt) == SQLITE_DONE, "upsert");
    sqlite3_reset(stmt);
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
};

// Alternated per pass over the keys: rewriting an identical row costs SQLite no I/O, which
// would flatter both sides.
const std::string kTexts[] = {"1920x1080 fullscreen", "1280x720 windowed"};
// Writes 0 to 63 take the first text, 64 to 127 the second, and 128 starts over with the first.
// Write 64 returns to key 0 with the other text, so the row changes.
const std::string& TextFor(int write) { return kTexts[write / kKeys % 2]; }

void BM_StoreSetInt(benchmark::State& state) {
  TempFile file;
  auto store = SqlitePreferenceStore::Open(file.Path());
  // The comparison with RawDb holds only for a store that reports itself persistent, so the
  // program stops otherwise.
  Check(store->IsPersistent(), "store open");
  const std::vector<std::string> keys = Keys();
  int i = 0;
  for (auto _ : state) {
    // The running index is also the value: key 0 receives 0, then 64, then 128, so each pass
    // changes the row.
    store->SetInt(keys[i % kKeys], i);
    ++i;
  }
}
BENCHMARK(BM_StoreSetInt);

void BM_RawUpsertInt(benchmark::State& state) {
  TempFile file;
  // Declared after the file, so it is destroyed first and the connection is closed before the
  // folder is removed.
  RawDb db(file.Path());
  const std::vector<std::string> keys = Keys();
  int i = 0;
  for (auto _ : state) {
    db.UpsertInt(keys[i % kKeys], i);
    ++i;
  }
}
BENCHMARK(BM_RawUpsertInt);

void BM_StoreSetString(benchmark::State& state) {
  TempFile file;
  auto store = SqlitePreferenceStore::Open(file.Path());
  Check(store->IsPersistent(), "store open");
  const std::vector<std::string> keys = Keys();
  int i = 0;
  for (auto _ : state) {
    store->SetString(keys[i % kKeys], TextFor(i));
    ++i;
  }
}
BENCHMARK(BM_StoreSetString);

void BM_RawUpsertString(benchmark::State& state) {
  TempFile file;
  RawDb db(file.Path());
  const std::vector<std::string> keys = Keys();
  int i = 0;
  for (auto _ : state) {
    // Same keys and texts in the same order as the store's run, which leaves the write path as the
    // difference.
    db.UpsertText(keys[i % kKeys], TextFor(i));
    ++i;
  }
}
BENCHMARK(BM_RawUpsertString);

void BM_StoreGetInt(benchmark::State& state) {
  TempFile file;
  auto store = SqlitePreferenceStore::Open(file.Path());
  const std::vector<std::string> keys = Keys();
  // Every key is stored before timing starts, so the loop looks up existing keys and not missing
  // ones.
  for (int i = 0; i < kKeys; ++i) store->SetInt(keys[i], i);
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(keys[i++ % kKeys], -1));
}
BENCHMARK(BM_StoreGetInt);

void BM_RawSelectInt(benchmark::State& state) {
  TempFile file;
  RawDb db(file.Path());
  const std::vector<std::string> keys = Keys();
  for (int i = 0; i < kKeys; ++i) db.UpsertInt(keys[i], i);
  int i = 0;
  // The stored values are 0 to 63, so -1 could only mean a row was not found. DoNotOptimize keeps
  // the unused result from being dropped.
  for (auto _ : state) benchmark::DoNotOptimize(db.SelectInt(keys[i++ % kKeys], -1));
}
BENCHMARK(BM_RawSelectInt);

}  // namespace
}  // namespace kb
