#pragma once
// Killing the game binary (SIGKILL) at a random moment of a script, and reading the saved
// file it leaves behind straight from SQLite.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

namespace kb::test {

// Runs the script until it has printed `marker`, then lets it go on for `delay` and kills
// it. False when it ended on its own first.
inline bool KillDuring(const std::string& args, const std::string& marker, std::chrono::microseconds delay) {
  int out[2];
  if (pipe(out) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    close(out[0]);
    execl("/bin/sh", "sh", "-c", (std::string("exec '") + KB_BINARY + "' " + args).c_str(), nullptr);
    _exit(127);
  }
  close(out[1]);
  std::string seen;
  pollfd fd{out[0], POLLIN, 0};
  while (seen.find(marker) == std::string::npos && poll(&fd, 1, 10000) > 0) {
    char buffer[256];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  if (seen.find(marker) != std::string::npos) std::this_thread::sleep_for(delay);
  const bool killed = kill(child, SIGKILL) == 0;
  int status = 0;
  waitpid(child, &status, 0);
  close(out[0]);
  return killed && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

struct SavedStore {
  std::string integrity;
  std::map<std::string, std::string> keys;
};

inline SavedStore ReadSavedStore(const std::filesystem::path& file) {
  SavedStore saved;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    saved.integrity = sqlite3_errmsg(db);
    sqlite3_close(db);
    return saved;
  }
  const auto each = [&](const char* sql, auto row) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return;
    while (sqlite3_step(stmt) == SQLITE_ROW) row(stmt);
    sqlite3_finalize(stmt);
  };
  const auto text = [](sqlite3_stmt* stmt, int column) {
    const unsigned char* value = sqlite3_column_text(stmt, column);
    return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
  };
  each("PRAGMA integrity_check", [&](sqlite3_stmt* stmt) { saved.integrity += text(stmt, 0); });
  each("SELECT key, value FROM prefs", [&](sqlite3_stmt* stmt) { saved.keys[text(stmt, 0)] = text(stmt, 1); });
  sqlite3_close(db);
  return saved;
}

}  // namespace kb::test
