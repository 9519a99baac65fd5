/*
 * Gives the preference tests direct access to the disk: throwaway folders, whole-file reads and
 * writes, repeatable random bytes, a way to block writing and a bare SQLite connection. TempDir,
 * ReadOnly and RawDb clean up in their destructors, so the order of declaration in a test sets the
 * order of cleanup. Declare a ReadOnly after the TempDir it locks, so that the lock is lifted
 * before the folder is removed. ReadOnly may fail to take hold, so ask active() before relying on
 * it.
 */
#pragma once
// Files and folders for the preference tests.

#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace kb::test {

// A fresh folder per test, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    // The process id keeps parallel test runs apart and the counter keeps folders within one run
    // apart, as in kb-prefs-4242-0 and kb-prefs-4242-1.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("kb-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a run that was cut short may have left a folder of this name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// The same seed gives the same bytes on every run, so a failure can be repeated.
inline std::string RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

// Makes a file or folder unwritable for this process, even as root (where permission bits do
// not apply, the immutable flag does). Undone when destroyed.
class ReadOnly {
 public:
  explicit ReadOnly(std::filesystem::path p) : path_(std::move(p)) {
    if (::geteuid() != 0) {
      // Saved before the write bits are removed, so the destructor can restore the exact
      // permissions.
      old_ = std::filesystem::status(path_).permissions();
      std::filesystem::permissions(path_, std::filesystem::perms::owner_write |
                                              std::filesystem::perms::group_write |
                                              std::filesystem::perms::others_write,
                                   std::filesystem::perm_options::remove);
      active_ = true;
    } else {
      // Fails where the file system lacks the flag or the process may not set it. Then active() is
      // false and the destructor has nothing to undo.
      active_ = SetImmutable(true);
      immutable_ = active_;
    }
  }
  ~ReadOnly() {
    if (!active_) return;
    if (immutable_) {
      SetImmutable(false);
    } else {
      std::error_code ec;
      std::filesystem::permissions(path_, old_, ec);
    }
  }
  ReadOnly(const ReadOnly&) = delete;
  ReadOnly& operator=(const ReadOnly&) = delete;

  bool active() const { return active_; }

 private:
  bool SetImmutable(bool on) {
    // Read access is enough to change flags and also works on a folder.
    int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    // The flags are read first because setting them replaces the whole set, and the others must
    // survive.
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
  }

  std::filesystem::path path_;
  std::filesystem::perms old_{};
  bool active_ = false;
  bool immutable_ = false;
};

// A plain SQLite connection, standing in for another process or a hand-made file.
class RawDb {
 public:
  explicit RawDb(const std::filesystem::path& p) { sqlite3_open(p.c_str(), &db_); }
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }

  // First column of the first row, or "<none>".
  std::string Query(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string out = "<none>";
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      // A NULL column gives a null pointer, shown as "<null>" to differ from no row. The text
      // belongs to the statement, so it is copied before finalize.
      out = text ? text : "<null>";
    }
    sqlite3_finalize(stmt);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace kb::test
