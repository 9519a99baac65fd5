#pragma once
// Kills the game (SIGKILL) at random moments while a script builds and strips a computer
// through the inventory, then checks what a player would find on the next start: a store
// file SQLite finds whole, and a room the script passed through, with no part both installed
// and in stock and none lost.

#include <cstdint>
#include <filesystem>
#include <iosfwd>

namespace kb::soak {

struct KillOptions {
  std::uint64_t seed = 1;
  int kills = 50;
  std::filesystem::path dataDir;  // a fresh scratch folder when empty
};

int RunKillTest(const KillOptions& options, std::ostream& out);

}  // namespace kb::soak
