// A computer carried round and round between two tables and two shelves while the game is
// killed at random moments: after every kill the saved file is sound and holds the build
// exactly once, whole, at one index.


#include <cctype>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/app/KillSupport.h"
#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

// The places the computer goes round, with their table indexes.
struct Place {
  int index;
  std::string table;  // empty for a shelf
  std::string shelf;
};
const Place kRound[] = {
    {0, "Tables/Table 0", ""},
    {3, "", "Shelves/Shelf 0/Place 0"},
    {2, "Tables/Table 2", ""},
    {6, "", "Shelves/Shelf 1/Place 1"},
};

std::string Take(const Place& p) {
  return p.table.empty() ? "call \"" + p.shelf + "\" CasePlace clickToPlace\n"
                         : "call \"" + p.table + "\" Table TryTakeCase\n";
}
std::string Put(const Place& p) {
  return p.table.empty() ? "call \"" + p.shelf + "\" CasePlace clickToPlace\n"
                         : "call \"" + p.table + "\" Table TryPutCase true\n";
}

// The build's keys at index t, with their values.
std::map<std::string, std::string> Build(int t) {
  const std::string i = std::to_string(t);
  return {{"CaseInstallOnTable: " + i, "AeroM"},   {"GlassInstallOnCase: " + i, "0"},
          {"PSUInstall: " + i, "1"},               {"InstalledPSUName" + i, "Volt650Bronze"},
          {"MotherboardInstall: " + i, "1"},       {"InstalledMotherboardName" + i, "ForgeB4"},
          {"0SSDInstall: " + i, "1"},              {"0InstalledSSDName" + i, "Rapid240"},
          {"0HDDInstall: " + i, "1"},              {"0InstalledHDDName" + i, "Vault1TB"},
          {"0Fan120Install: " + i, "1"},           {"0InstalledFan120Name" + i, "Whirl120"},
          {"CPUInstall: " + i, "1"},               {"InstalledCPUName" + i, "KoraQ5Plus"},
          {"TermalPasteInstall: " + i, "1"}};
}

std::string Seed() {
  std::string script;
  for (const auto& [key, value] : Build(0)) {
    const bool number = value.size() == 1 && std::isdigit(static_cast<unsigned char>(value[0]));
    script += std::string("pref set ") + (number ? "int" : "text") + " \"" + key + "\" " + value + "\n";
  }
  return script;
}

class RelocationKillTest : public RunnerFixture {};

TEST_F(RelocationKillTest, AKilledMoveLeavesTheBuildWholeAtOneIndex) {
  ASSERT_EQ(Play(Seed(), "").exitCode, 0);
  const fs::path script = dir_ / "round.txt";
  const fs::path file = dir_ / "data" / "prefs.db";
  const std::string args = "--headless --data-dir '" + (dir_ / "data").string() + "' --script '" + script.string() + "'";
  std::mt19937 random(20261226);
  std::uniform_int_distribution<int> delay(0, 80000);  // microseconds: some twenty moves
  std::set<int> visited;
  int kills = 0;
  int position = 0;  // in kRound
  for (int attempt = 0; attempt < 130 && kills < 100; ++attempt) {
    // Round and round from where the build is now, far longer than the process lives.
    std::string moves = "print pref Moving\n";
    for (int step = 0; step < 400; ++step) {
      const Place& from = kRound[(position + step) % 4];
      const Place& to = kRound[(position + step + 1) % 4];
      moves += Take(from) + "frames 1\n" + Put(to) + "frames 1\n";
    }
    std::ofstream(script, std::ios::trunc) << moves;
    if (KillDuring(args, "Moving = (not set)", std::chrono::microseconds(delay(random)))) ++kills;

    const SavedStore saved = ReadSavedStore(file);
    ASSERT_EQ(saved.integrity, "ok") << "after kill " << kills;
    std::vector<int> holders;
    for (const Place& place : kRound)
      if (saved.keys.contains("CaseInstallOnTable: " + std::to_string(place.index))) holders.push_back(place.index);
    ASSERT_EQ(holders.size(), 1u) << "after kill " << kills;
    const int at = holders.front();
    for (const auto& [key, value] : Build(at)) {
      auto it = saved.keys.find(key);
      ASSERT_TRUE(it != saved.keys.end() && it->second == value) << key << " after kill " << kills;
    }
    // Every key of a computer ends in its index: none is left at another one.
    for (const auto& [key, value] : saved.keys) {
      if (std::isdigit(static_cast<unsigned char>(key.back()))) {
        ASSERT_EQ(key.back(), '0' + at) << key << " = " << value << " after kill " << kills;
      }
    }
    visited.insert(at);
    for (int p = 0; p < 4; ++p)
      if (kRound[p].index == at) position = p;
  }
  EXPECT_GE(kills, 100);
  EXPECT_EQ(visited.size(), 4u) << "the kills should land all round the tour";
}

}  // namespace
}  // namespace kb::test
