#pragma once
// Preferences kept in one SQLite file, the game's default store.
//
// Every key is read into memory at open, so reads never touch the file. Each write is its own
// committed transaction before the call returns (the writes of one `Transaction` share one) (WAL, synchronous=NORMAL: a crash of the game
// cannot lose it; a power cut may lose the last few). A write SQLite refuses is logged and
// leaves memory unchanged, so memory always matches the file.
//
// A damaged file (or a folder in its place) is moved aside as found, never deleted, and the
// store starts empty. If no file can be used at all, the store runs from memory only and says
// so in the log; keys in a file it may not write are still read.
//
// Not thread-safe: use one store from one thread.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kb {

class SqlitePreferenceStore final : public PreferenceStore {
 public:
  // `file` is the full path of the database; missing parent folders are created.
  explicit SqlitePreferenceStore(std::filesystem::path file);
  static std::unique_ptr<SqlitePreferenceStore> Open(std::filesystem::path file);

  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;
  ~SqlitePreferenceStore() override;

  const std::filesystem::path& Path() const { return path_; }
  // False when running from memory only: changes will not outlive this object.
  bool IsPersistent() const { return db_ != nullptr; }

 private:
  struct DbCloser {
    void operator()(sqlite3* db) const;
  };
  struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const;
  };
  using Db = std::unique_ptr<sqlite3, DbCloser>;
  using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

  enum class OpenResult { Ok, Damaged, Unavailable };

  OpenResult TryOpen(std::string& why);
  OpenResult OpenChecked(const std::string& name, int flags, std::string& why);
  bool ReadWithoutWriting();
  int LoadAll();
  void CloseDamaged();
  // Steps a statement whose parameters are bound (bind_rc is the first binding error, if any).
  bool RunStatement(sqlite3_stmt* stmt, int bind_rc, std::string_view action,
                    std::optional<std::string_view> key);

  bool SaveValue(std::string_view key, const Value& value) override;
  bool EraseValue(std::string_view key) override;
  bool EraseAll() override;
  bool BeginBatch() override;
  bool CommitBatch() override;
  void RollbackBatch() override;
  bool Exec(const char* sql, std::string_view action);

  std::filesystem::path path_;
  bool loaded_ = false;  // the keys are in memory
  // Declared before the statements so that they are finalized before the database closes.
  Db db_;
  Stmt upsert_;
  Stmt erase_;
  Stmt erase_all_;
};

}  // namespace kb
