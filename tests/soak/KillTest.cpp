#include "tests/soak/KillTest.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Game.h"
#include "app/runner/Script.h"
#include "app/runner/ScriptRunner.h"
#include "engine/prefs/DataDir.h"
#include "tests/soak/RoomLedger.h"

namespace kb::soak {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kCase = "Tables/Table 1/CaseTransform/AeroM(Clone)";
const std::string kMenu = "HUD/Inventory/Panel/Menu/Menu Scroll/Content/Buttons/";
const std::string kPages = "HUD/Inventory/Panel/Pages/";

std::string Tap(const std::string& highlight) { return "tap \"" + kCase + "/" + highlight + "\"\nframes 60\n"; }

// Opens the inventory from the case actions and picks the item on its page.
std::string Pick(const std::string& page, const std::string& item) {
  return "press HUD/CaseActions/Install\nframes 5\ndrag 150 150 150 600 20\npress \"" + kMenu + page +
         "\"\nframes 3\npress \"" + kPages + "Canvas: " + page + "/Scroll View/Content/" + item +
         "/SelectButton\"\nframes 5\n";
}

// In remove mode, one part or cover off; the glass comes off screw by screw.
std::string Remove(const std::string& slot) {
  std::string s = "press HUD/CaseActions/Remove\nframes 5\n" + Tap(slot + "/Remove");
  if (slot == "Glass Slot")
    for (int i = 0; i < 4; ++i) s += Tap("Glass Slot/AeroMGlass/Screw " + std::to_string(i) + "/Remove");
  return s;
}

const std::string kWalkToTable = "joystick 0 1 200\nframes 3\n";

// Once, before the kills: a case from the inventory onto the middle table, its covers off.
std::string SetupScript() {
  return kWalkToTable + "tap \"Tables/Table 1/PutCaseOutline\"\nframes 5\n"
         "press \"" + kMenu + "Cases\"\nframes 3\n"
         "press \"" + kPages + "Canvas: Cases/Scroll View/Content/AeroM/SelectButton\"\nframes 5\n"
         "expect pref \"CaseInstallOnTable: 1\" AeroM\n"
         "tap \"" + kCase + "/Colider\"\nframes 5\n" +
         Remove("Glass Slot") + Remove("Side Panel Slot") + Remove("Front Panel Slot") + Remove("Shroud Slot");
}

// The play that is killed: parts in from the inventory, and one out again to stock.
std::string PlayScript() {
  return kWalkToTable + "tap \"" + kCase + "/Colider\"\nframes 5\n" + Pick("PowerSupplies", "Volt650Bronze") +
         Tap("PSU Slot/Install") + "expect pref \"PSUInstall: 1\" 1\n" + Pick("Storage", "Rapid240") +
         Tap("SSD Slot 0/Install") + "expect pref \"0SSDInstall: 1\" 1\n" + Remove("PSU Slot") +
         "expect pref \"PSUInstall: 1\" 0\n";
}

// Stock item by item: the part of the room a killed game's file must have passed through.
using StockState = std::map<std::string, int>;

// Frames of the reference run, each followed by a look at the room.
class RecordingStage final : public ScriptStage {
 public:
  RecordingStage(Game& game, std::set<StockState>& states) : game_(game), states_(states) {}
  bool Frame(int) override {
    game_.Frame();
    Room room;
    if (ReadRoom(game_.GetWorld(), room)) states_.insert(room.stock);
    return true;
  }
  std::string SaveScreenshot(const fs::path&) override { return "no pictures here"; }

 private:
  Game& game_;
  std::set<StockState>& states_;
};

std::string IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return result;
}

// The game binary beside this one, as CTest builds them.
fs::path GameBinary() { return KB_BINARY; }

pid_t StartGame(const fs::path& script, const fs::path& dataDir) {
  const pid_t pid = fork();
  if (pid == 0) {
    const std::string binary = GameBinary().string(), data = dataDir.string(), file = script.string();
    const int devnull = ::open("/dev/null", O_WRONLY);
    dup2(devnull, 1);
    dup2(devnull, 2);
    execl(binary.c_str(), binary.c_str(), "--headless", "--data-dir", data.c_str(), "--script", file.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// Plays a script in this process on the data folder; `states` gets the stock after every frame.
bool PlayHere(const fs::path& data, const std::string& text, std::set<StockState>* states, std::ostream& out) {
  Game game({}, data);
  if (!game.LoadScene(kScriptStartScene)) return false;
  ScriptError error;
  auto lines = ParseScript(text, error);
  std::set<StockState> unused;
  RecordingStage stage(game, states ? *states : unused);
  std::ostringstream said;
  if (lines && ScriptRunner(game, stage, "play.txt", said, said).Run(*lines) == kPassed) return true;
  out << "kill test: the script does not play through:\n" << said.str() << error.message << "\n";
  return false;
}

void CopyFolder(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::copy(from, to, fs::copy_options::recursive);
}

// The room a restarted game shows, once what moves has settled.
bool RestartedRoom(const fs::path& data, Room& room) {
  Game game({}, data);
  if (!game.LoadScene(kScriptStartScene)) return false;
  for (int i = 0; i < 600 && !Settled(game.GetWorld()); ++i) game.Frame();
  game.Frame();
  return ReadRoom(game.GetWorld(), room);
}

}  // namespace

int RunKillTest(const KillOptions& options, std::ostream& out) {
  const fs::path work = options.dataDir.empty()
                            ? fs::temp_directory_path() / ("kb-kill-" + std::to_string(getpid()))
                            : options.dataDir;
  fs::remove_all(work);
  fs::create_directories(work);
  const fs::path script = work / "play.txt";
  std::ofstream(script) << PlayScript();
  out << "kill test: seed " << options.seed << ", " << options.kills << " kills, in " << work.string() << std::endl;

  // The room every killed run starts from, and the reference: the whole play in this
  // process, the stock looked at after every frame.
  const fs::path start = work / "start";
  if (!PlayHere(start, SetupScript(), nullptr, out)) return 1;
  Room startRoom;
  if (!RestartedRoom(start, startRoom)) return 1;
  const std::map<std::string, int> startTotals = startRoom.Totals();
  std::set<StockState> passed{startRoom.stock};
  CopyFolder(start, work / "reference");
  if (!PlayHere(work / "reference", PlayScript(), &passed, out)) return 1;

  // How long a whole run takes, so the kills spread over all of it.
  CopyFolder(start, work / "timing");
  const auto begin = Clock::now();
  {
    int status = 0;
    waitpid(StartGame(script, work / "timing"), &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      out << "kill test: the game did not play the script through (status " << status << ")\n";
      return 1;
    }
  }
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - begin);

  // Two games at a time, each killed at its own moment.
  std::mt19937_64 rng(options.seed);
  int finished = 0;
  for (int kill = 1; kill <= options.kills; kill += 2) {
    struct Run {
      int number;
      fs::path data;
      Clock::duration after;
      pid_t pid = 0;
    };
    std::vector<Run> runs;
    for (int n = kill; n <= std::min(kill + 1, options.kills); ++n) {
      Run run{n, work / ("data" + std::to_string(n - kill)),
              std::chrono::microseconds(std::uniform_int_distribution<long long>(0, whole.count())(rng))};
      CopyFolder(start, run.data);
      runs.push_back(std::move(run));
    }
    const auto launched = Clock::now();
    for (Run& run : runs) run.pid = StartGame(script, run.data);
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.after < b.after; });
    for (Run& run : runs) {
      std::this_thread::sleep_until(launched + run.after);
      ::kill(run.pid, SIGKILL);
      int status = 0;
      waitpid(run.pid, &status, 0);
      if (!WIFSIGNALED(status)) ++finished;
    }
    for (const Run& run : runs) {
      auto fail = [&](const std::string& what) {
        out << "kill test FAILED at kill " << run.number << " ("
            << std::chrono::duration_cast<std::chrono::milliseconds>(run.after).count()
            << " ms after the start, seed " << options.seed << "): " << what << "\nthe data folder is kept in "
            << run.data.string() << "\n";
        return 1;
      };
      const fs::path file = run.data / kPreferencesFileName;
      if (const std::string check = IntegrityCheck(file); check != "ok") return fail("integrity check: " + check);
      Room room;
      if (!RestartedRoom(run.data, room)) return fail("the workshop did not come back");
      if (std::string diff = TotalsDiff(startTotals, room.Totals()); !diff.empty())
        return fail("stock plus installed copies changed:\n" + diff);
      if (!passed.contains(room.stock)) return fail("the restored stock is no state the play passed through");
    }
  }
  out << "kill test: " << options.kills << " kills (" << finished << " runs had ended first) over a "
      << whole.count() / 1000 << " ms play; every restart was whole" << std::endl;
  fs::remove_all(work);
  return 0;
}

}  // namespace kb::soak
