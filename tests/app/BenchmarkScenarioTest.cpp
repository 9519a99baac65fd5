// The benchmark as the player runs it on two computers whose processors differ: on each the
// player switches the computer on, unlocks it on its monitor, opens the benchmark and starts
// it. As many blocks render at once as the processor has threads, from the centre outwards
// in the spiral, and the faster processor scores higher by its rating.

#include <regex>
#include <set>
#include <sstream>

#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

struct BenchRun {
  std::set<int> startedBlocks;  // in progress right after the start
  std::set<int> laterBlocks;    // in progress some seconds on
  int score = -1;
};

// The blocks in progress, from a printed tree of the grid: its direct children that are shown.
std::set<int> BlocksShown(const std::string& tree) {
  std::set<int> blocks;
  static const std::regex line(R"(^ {2}Block (\d+) \[)");
  std::istringstream in(tree);
  for (std::string text; std::getline(in, text);)
    if (std::smatch m; std::regex_search(text, m, line)) blocks.insert(std::stoi(m[1]));
  return blocks;
}

class BenchmarkScenarioTest : public RunnerFixture {
 protected:
  // The computer on `table` (1 the middle, 2 the right one) with processor `cpu`.
  BenchRun Play(int table, const std::string& cpu) {
    std::string setup = CompleteComputerKeys(table);
    setup += "pref set text \"InstalledCPUName" + std::to_string(table) + "\" " + cpu + "\n";
    EXPECT_EQ(RunnerFixture::Play(setup, "").exitCode, 0);

    const std::string t = "\"Tables/Table " + std::to_string(table);
    const std::string screen = t + "/Monitor Place/Monitor/Screen/MonitorScreen(Clone)";
    const std::string window = screen + "/OS/Desktop/Programs/BenchmarkWindow(Clone)/Window/Content";
    std::string script = table == 1 ? kWalkToMiddleTable : "joystick 1 0 96\njoystick 0 1 200\nframes 3\n";
    script += "tap " + t + "/CaseTransform/AeroM(Clone)/Colider\"\nframes 5\n";
    script += "expect field " + t + "\" Table ignoreComponentsMising false\n";
    script += "press HUD/CaseActions/Power\nwait 13\npress HUD/CaseActions/Back\nframes 80\n";
    script += "tap " + t + "/Monitor Place/Monitor\"\nframes 90\n";
    script += "press " + screen + "/OS/LockScreen/Continue\"\nwait 5.5\n";
    script += "press " + screen + "/OS/Desktop/Icons/Benchmark\"\nframes 3\n";
    script += "expect text " + window + "/Info/CPU Name\" " + cpu + "\n";
    script += "expect text " + window + "/Info/GPU Name\" None\n";
    script += "press " + window + "/Start/Start Button\"\nframes 1\n";
    script += "print tree " + window + "/Render/Grid\"\n";
    script += "expect log \"Moviebench: a picture of Tables/Table " + std::to_string(table) + "/CaseTransform/AeroM(Clone)\"\n";
    script += "wait 8\nprint tree " + window + "/Render/Grid\"\n";
    script += "wait 80\nexpect active " + window + "/Render/Final Image\" true\n";
    script += "expect active " + window + "/Render/Grid\" false\n";
    script += "print fields " + window + "/Info/Score\" Text\n";
    const RunResult run = RunnerFixture::Play(script, "");
    EXPECT_EQ(run.exitCode, 0) << run.output;

    BenchRun result;
    const std::size_t first = run.output.find("\nGrid [");
    const std::size_t second = run.output.find("\nGrid [", first + 1);
    if (first == std::string::npos || second == std::string::npos) {
      ADD_FAILURE() << "no grid printed\n" << run.output;
      return result;
    }
    result.startedBlocks = BlocksShown(run.output.substr(first, second - first));
    result.laterBlocks = BlocksShown(run.output.substr(second));
    std::smatch score;
    if (std::regex_search(run.output, score, std::regex(R"x("text":"([0-9]+)")x"))) result.score = std::stoi(score[1]);
    return result;
  }
};

TEST_F(BenchmarkScenarioTest, BlocksFollowTheThreadsAndTheScoreTheRating) {
  const BenchRun twelve = Play(1, "KoraQ5Plus");  // 6 cores, 12 threads, rating 4300
  const BenchRun sixteen = Play(2, "KoraQ7Pro");  // 8 cores, 16 threads, rating 6200

  // The spiral's first entries from the centre block 300 (row 12, column 12).
  const int spiral[] = {300, 301, 277, 276, 275, 299, 323, 324, 325, 326, 302, 278, 254, 253, 252, 251};
  EXPECT_EQ(twelve.startedBlocks, std::set<int>(spiral, spiral + 12));
  EXPECT_EQ(sixteen.startedBlocks, std::set<int>(spiral, spiral + 16));
  EXPECT_EQ(twelve.laterBlocks.size(), 12u);
  EXPECT_EQ(sixteen.laterBlocks.size(), 16u);
  EXPECT_FALSE(twelve.laterBlocks.count(300)) << "the centre is long done";

  EXPECT_GE(twelve.score, 4224);  // 4300 within 1.75 %
  EXPECT_LE(twelve.score, 4375);
  EXPECT_GE(sixteen.score, 6091);
  EXPECT_LE(sixteen.score, 6308);
}

}  // namespace
}  // namespace kb::test
