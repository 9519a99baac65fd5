#include "engine/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <ctime>
#include <optional>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace kb {

namespace {

// The kind column holds the Value alternative index; changing either breaks saved files.
enum Kind : int { kKindInt = 0, kKindFloat = 1, kKindText = 2 };
using Value = PreferenceStore::Value;
static_assert(std::is_same_v<std::variant_alternative_t<kKindInt, Value>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<kKindFloat, Value>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<kKindText, Value>, std::string>);

// WITHOUT ROWID: the key is the only lookup, so one b-tree instead of a table plus an index.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kEraseAll = "DELETE FROM prefs";

// Long enough to ride out another instance's write, short enough not to freeze a frame for long.
constexpr int kBusyTimeoutMs = 200;

bool IsDamage(int rc) {
  rc &= 0xff;
  return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) about "'" + string when optimising.
std::string Quoted(const std::filesystem::path& p) {
  std::string quoted(1, '\'');
  quoted += p.string();
  quoted += '\'';
  return quoted;
}

// SQLITE_STATIC is safe: every parameter is bound again before each step, and the statement
// is reset before the call that owns the text returns.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // A null pointer would bind SQL NULL instead of an empty string.
  return sqlite3_bind_text64(stmt, index, text.data() ? text.data() : "", text.size(),
                             SQLITE_STATIC, SQLITE_UTF8);
}

// First column of the first row of `sql` as text (empty when there is no row).
int QueryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  out.clear();
  if (rc == SQLITE_ROW) {
    if (const unsigned char* text = sqlite3_column_text(stmt, 0))
      out.assign(reinterpret_cast<const char*>(text),
                 static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
  }
  sqlite3_finalize(stmt);
  return rc;
}

std::optional<Value> ReadValue(sqlite3_stmt* row) {
  if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return std::nullopt;
  const sqlite3_int64 kind = sqlite3_column_int64(row, 1);
  const int type = sqlite3_column_type(row, 2);
  if (kind == kKindInt && type == SQLITE_INTEGER) {
    sqlite3_int64 v = sqlite3_column_int64(row, 2);
    if (v >= INT_MIN && v <= INT_MAX) return Value(static_cast<int>(v));
  } else if (kind == kKindFloat && type == SQLITE_FLOAT) {
    // Written as a double widened from a float, so narrowing is exact. Finite values outside
    // float range were not written by us, and narrowing them would be undefined.
    double v = sqlite3_column_double(row, 2);
    if (std::isinf(v) || std::fabs(v) <= FLT_MAX) return Value(static_cast<float>(v));
  } else if (kind == kKindText && type == SQLITE_TEXT) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
    return Value(std::string(text ? text : "",
                             static_cast<std::size_t>(sqlite3_column_bytes(row, 2))));
  }
  return std::nullopt;
}

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
  return buf;
}

std::filesystem::path WithSuffix(std::filesystem::path p, std::string_view suffix) {
  p += suffix;
  return p;
}

bool Exists(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

// Moves `file` and its -wal/-shm companions to a name no other file has. The WAL must go too:
// left behind, SQLite would replay the old frames into the fresh database.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& moved,
               std::string& why) {
  const std::string base = ".damaged-" + UtcStamp();
  for (int n = 0;; ++n) {
    moved = WithSuffix(file, n == 0 ? base : base + "-" + std::to_string(n));
    if (!Exists(moved) && !Exists(WithSuffix(moved, "-wal")) && !Exists(WithSuffix(moved, "-shm")))
      break;
  }
  for (std::string_view side : {"", "-wal", "-shm"}) {
    std::filesystem::path from = WithSuffix(file, side);
    if (!side.empty() && !Exists(from)) continue;
    std::error_code ec;
    std::filesystem::rename(from, WithSuffix(moved, side), ec);
    if (ec) {
      why = "could not move " + Quoted(from) + " aside: " + ec.message();
      return false;
    }
  }
  return true;
}

}  // namespace

void SqlitePreferenceStore::DbCloser::operator()(sqlite3* db) const {
  if (sqlite3_close(db) != SQLITE_OK)
    Log::Error(std::string("Preferences database did not close cleanly: ") + sqlite3_errmsg(db));
}

void SqlitePreferenceStore::StmtFinalizer::operator()(sqlite3_stmt* stmt) const {
  sqlite3_finalize(stmt);
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file) : path_(std::move(file)) {
  std::string why;
  OpenResult result = TryOpen(why);
  if (result == OpenResult::Damaged) {
    CloseDamaged();
    std::filesystem::path moved;
    if (MoveAside(path_, moved, why)) {
      Log::Warning("Preferences file " + Quoted(path_) + " is damaged (" + why + "); moved it to " +
                   Quoted(moved) + " and started with empty preferences");
      result = TryOpen(why);
    } else {
      Log::Warning("Preferences file " + Quoted(path_) + " is damaged and was left in place");
      result = OpenResult::Unavailable;
    }
  }
  if (result != OpenResult::Ok) {
    CloseDamaged();
    if (result == OpenResult::Unavailable && !loaded_ && ReadWithoutWriting())
      Log::Warning("Preferences file " + Quoted(path_) + " was read without writing to it");
    Log::Error("Could not use preferences file " + Quoted(path_) + " (" + why +
               "); preferences are kept in memory only and changes will not be saved");
  }
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(std::filesystem::path file) {
  return std::make_unique<SqlitePreferenceStore>(std::move(file));
}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::TryOpen(std::string& why) {
  if (path_.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    if (ec) {
      why = "could not create folder " + Quoted(path_.parent_path()) + ": " + ec.message();
      return OpenResult::Unavailable;
    }
  }
  // SQLite cannot open a folder, and without this it would never be moved out of the way.
  if (std::error_code ec; std::filesystem::is_directory(path_, ec)) {
    why = "it is a folder, not a file";
    return OpenResult::Damaged;
  }

  OpenResult result = OpenChecked(path_.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, why);
  if (result != OpenResult::Ok) return result;
  sqlite3* db = db_.get();
  // SQLite quietly opens a file it may not write read-only; such a file is still read below.
  const bool read_only = sqlite3_db_readonly(db, "main") == 1;
  auto fail = [&](int rc) {
    why = sqlite3_errmsg(db);
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
  };

  int rc = SQLITE_OK;
  if (!read_only) {
    std::string mode;
    if ((rc = QueryText(db, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return fail(rc);
    if (mode != "wal")
      Log::Warning("Preferences file " + Quoted(path_) + " could not switch to WAL (journal mode '" +
                   mode + "'); saving will be slower");
    if ((rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) !=
        SQLITE_OK)
      return fail(rc);
    if ((rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK)
      return fail(rc);
    auto prepare = [&](const char* sql, Stmt& out) {
      sqlite3_stmt* stmt = nullptr;
      int prc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
      out.reset(stmt);
      return prc;
    };
    if ((rc = prepare(kUpsert, upsert_)) != SQLITE_OK || (rc = prepare(kErase, erase_)) != SQLITE_OK ||
        (rc = prepare(kEraseAll, erase_all_)) != SQLITE_OK) {
      if ((rc & 0xff) == SQLITE_ERROR) {
        why = sqlite3_errmsg(db);
        return OpenResult::Damaged;
      }
      return fail(rc);
    }
  }

  if ((rc = LoadAll()) != SQLITE_OK) return fail(rc);
  if (read_only) {
    why = "the file is read-only";
    return OpenResult::Unavailable;
  }
  return OpenResult::Ok;
}

// Opens `name` into db_ and checks it without writing anything, so that a file found unusable
// is moved aside exactly as it was.
SqlitePreferenceStore::OpenResult SqlitePreferenceStore::OpenChecked(const std::string& name,
                                                                     int flags, std::string& why) {
  auto fail = [&](int rc) {
    why = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc);
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unavailable;
  };
  auto unusable = [&](std::string reason) {
    why = std::move(reason);
    return OpenResult::Damaged;
  };

  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  db_.reset(raw);  // a failed open still hands back a handle that must be closed
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3* db = db_.get();
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  std::string check;
  if ((rc = QueryText(db, "PRAGMA quick_check", check)) != SQLITE_OK) return fail(rc);
  if (check != "ok") return unusable("integrity check failed: " + check);

  // A missing table is made later; one that is there needs the three columns, with key as
  // the only primary key column.
  sqlite3_stmt* raw_info = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('prefs')", -1, &raw_info,
                          nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  Stmt info(raw_info);
  int columns = 0, seen = 0;
  bool ok = true;
  while ((rc = sqlite3_step(raw_info)) == SQLITE_ROW) {
    const auto* column_name = reinterpret_cast<const char*>(sqlite3_column_text(raw_info, 0));
    const std::string_view column = column_name ? column_name : "";
    const bool pk = sqlite3_column_int(raw_info, 1) != 0;
    ++columns;
    if (column == "key" || column == "kind" || column == "value") ++seen;
    if (pk != (column == "key")) ok = false;
  }
  if (rc != SQLITE_DONE) return fail(rc);
  if (columns > 0 && (!ok || seen != 3))
    return unusable("table 'prefs' does not have the expected columns");
  return OpenResult::Ok;
}

// For a file that exists but cannot be opened for writing (a WAL file in a folder the game may
// not write, where SQLite cannot make its side files): the keys are read as the file holds
// them. Immutable is the last resort, as it does not look for a WAL.
bool SqlitePreferenceStore::ReadWithoutWriting() {
  if (std::error_code ec; !std::filesystem::is_regular_file(path_, ec)) return false;
  std::string uri = "file:";
  for (unsigned char c : path_.string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
      uri += static_cast<char>(c);
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  for (const char* mode : {"?mode=ro", "?immutable=1"}) {
    std::string why;
    const bool loaded =
        OpenChecked(uri + mode, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, why) == OpenResult::Ok &&
        LoadAll() == SQLITE_OK;
    db_.reset();
    if (loaded) return true;
  }
  return false;
}

int SqlitePreferenceStore::LoadAll() {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db_.get(), kSelectAll, -1, &raw, nullptr);
  if (rc != SQLITE_OK) return rc;
  Stmt select(raw);
  // Collected first so that a read failing halfway leaves memory empty rather than partial.
  std::vector<std::pair<std::string, Value>> rows;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    // The type is asked first: reading a number or bytes as text converts it, and the type
    // would then say text.
    if (sqlite3_column_type(raw, 0) != SQLITE_TEXT) {
      Log::Warning("Skipped a preference without a text key in " + Quoted(path_));
      continue;
    }
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    if (!key) {
      Log::Warning("Skipped a preference without a text key in " + Quoted(path_));
      continue;
    }
    std::string name(key, static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
    std::optional<Value> value = ReadValue(raw);
    if (!value) {
      Log::Warning("Skipped preference '" + name + "' in " + Quoted(path_) +
                   ": its stored value is not readable");
      continue;
    }
    rows.emplace_back(std::move(name), std::move(*value));
  }
  if (rc != SQLITE_DONE) return rc;
  for (auto& [name, value] : rows) LoadValue(std::move(name), std::move(value));
  loaded_ = true;
  return SQLITE_OK;
}

void SqlitePreferenceStore::CloseDamaged() {
  if (!db_) return;
  // Closing would otherwise checkpoint the WAL into a file that is about to be kept as found.
  sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  upsert_.reset();
  erase_.reset();
  erase_all_.reset();
  db_.reset();
}

bool SqlitePreferenceStore::RunStatement(sqlite3_stmt* stmt, int bind_rc, std::string_view action,
                                         std::optional<std::string_view> key) {
  const int rc = bind_rc == SQLITE_OK ? sqlite3_step(stmt) : bind_rc;
  if (rc == SQLITE_DONE) {
    sqlite3_reset(stmt);
    return true;
  }
  // Read before the reset, which may replace the message.
  std::string error = bind_rc == SQLITE_OK ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(bind_rc);
  sqlite3_reset(stmt);
  std::string line = "Could not " + std::string(action);
  if (key) line += " '" + std::string(*key) + "'";
  Log::Error(line + " in " + Quoted(path_) + " (" + error + "); the previous value is kept");
  return false;
}

bool SqlitePreferenceStore::SaveValue(std::string_view key, const Value& value) {
  if (!db_) return true;
  sqlite3_stmt* stmt = upsert_.get();
  int rc = BindText(stmt, 1, key);
  sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(stmt, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
  } else if (rc == SQLITE_OK) {
    rc = BindText(stmt, 3, std::get<std::string>(value));
  }
  return RunStatement(stmt, rc, "save preference", key);
}

bool SqlitePreferenceStore::EraseValue(std::string_view key) {
  if (!db_) return true;
  return RunStatement(erase_.get(), BindText(erase_.get(), 1, key), "delete preference", key);
}

bool SqlitePreferenceStore::EraseAll() {
  if (!db_) return true;
  return RunStatement(erase_all_.get(), SQLITE_OK, "delete all preferences", std::nullopt);
}

bool SqlitePreferenceStore::Exec(const char* sql, std::string_view action) {
  if (!db_) return true;
  if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  Log::Error("Could not " + std::string(action) + " in " + Quoted(path_) + " (" +
             sqlite3_errmsg(db_.get()) + ")");
  return false;
}

// IMMEDIATE takes the write lock at once, so a busy file refuses before any write is made.
bool SqlitePreferenceStore::BeginBatch() { return Exec("BEGIN IMMEDIATE", "begin a change"); }

bool SqlitePreferenceStore::CommitBatch() { return Exec("COMMIT", "commit a change"); }

void SqlitePreferenceStore::RollbackBatch() {
  // SQLite may already have rolled back after some errors; then there is nothing to undo.
  if (db_ && !sqlite3_get_autocommit(db_.get())) Exec("ROLLBACK", "roll back a change");
}

}  // namespace kb
