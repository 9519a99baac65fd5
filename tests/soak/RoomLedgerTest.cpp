// The ledger the soaks check the room with: a part played in or out through the inventory and
// taps moves between stock and the slots, and stock plus installed copies stays what it was.

#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>

#include "app/Game.h"
#include "app/runner/Script.h"
#include "app/runner/ScriptRunner.h"
#include "tests/soak/RoomLedger.h"

namespace kb::soak {
namespace {

namespace fs = std::filesystem;

const std::string kCase = "Tables/Table 1/CaseTransform/AeroM(Clone)";
const std::string kBoard = kCase + "/Motherboard Slot/ForgeB4";

std::string Tap(const std::string& path) { return "tap \"" + path + "\"\nframes 60\n"; }

// Opens the inventory from the case actions and picks the item on its page; `down` drags the
// page's list up that many times to reach a card further down.
std::string Pick(const std::string& page, const std::string& item, bool upperPage = false, int down = 0) {
  std::string script = std::string("press HUD/CaseActions/Install\nframes 5\ndrag ") +
                       (upperPage ? "150 600 150 150" : "150 150 150 600") +
                       " 20\npress \"HUD/Inventory/Panel/Menu/Menu Scroll/Content/Buttons/" + page + "\"\nframes 3\n";
  for (int i = 0; i < down; ++i) script += "drag 800 100 800 650 20\nframes 20\n";
  return script + "press \"HUD/Inventory/Panel/Pages/Canvas: " + page + "/Scroll View/Content/" + item +
         "/SelectButton\"\nframes 5\n";
}

std::string Remove(const std::string& path) { return "press HUD/CaseActions/Remove\nframes 5\n" + Tap(path); }

// Every frame of the play, once the slots are settled, the room's totals are read against
// those it began with; the first difference is kept.
class LedgerStage final : public ScriptStage {
 public:
  explicit LedgerStage(Game& game) : game_(game) {
    Room room;
    if (ReadRoom(game_.GetWorld(), room)) start_ = room.Totals();
  }
  bool Frame(int) override {
    game_.Frame();
    Room room;
    if (diff_.empty() && Settled(game_.GetWorld()) && ReadRoom(game_.GetWorld(), room))
      diff_ = TotalsDiff(start_, room.Totals());
    return true;
  }
  std::string SaveScreenshot(const fs::path&) override { return "no pictures here"; }
  const std::string& Diff() const { return diff_; }

 private:
  Game& game_;
  std::map<std::string, int> start_;
  std::string diff_;
};

// A board is sold with its M.2 shield: fitted with the board it is no extra copy; taken off
// for a drive under it, it goes to stock, and back on from there.
TEST(RoomLedgerTest, ABoardsShieldCountsWithTheBoardOnItAndInStockOffIt) {
  const fs::path data = fs::temp_directory_path() / ("kb-ledger-" + std::to_string(getpid()));
  fs::remove_all(data);
  std::string script = "joystick 0 1 200\nframes 3\n" + Tap("Tables/Table 1/PutCaseOutline") +
                       "press \"HUD/Inventory/Panel/Menu/Menu Scroll/Content/Buttons/Cases\"\nframes 3\n"
                       "press \"HUD/Inventory/Panel/Pages/Canvas: Cases/Scroll View/Content/AeroM/SelectButton\"\n"
                       "frames 5\n" + Tap(kCase + "/Colider");
  script += Remove(kCase + "/Glass Slot/Remove");
  for (int i = 0; i < 4; ++i) script += Tap(kCase + "/Glass Slot/AeroMGlass/Screw " + std::to_string(i) + "/Remove");
  for (const char* cover : {"Side Panel Slot", "Front Panel Slot", "Shroud Slot"})
    script += Remove(kCase + "/" + cover + "/Remove");
  script += Pick("PowerSupplies", "Volt650Bronze") + Tap(kCase + "/PSU Slot/Install") + Pick("Motherboards", "ForgeB4") +
            Tap(kCase + "/Motherboard Slot/Install") + "expect exists \"" + kBoard + "/M2 Shield Slot 0/ForgeB4M2Radiator\"\n" +
            "expect pref ForgeB4M2RadiatorItemCount 0\n" +
            // The drive goes under the shield: the shield comes off to stock first.
            Pick("Storage", "Streak500") + Tap(kBoard + "/M2 Slot 0/Install") + Tap(kBoard + "/M2 Shield Slot 0/Remove") +
            "expect pref ForgeB4M2RadiatorItemCount 1\n" + Tap(kBoard + "/M2 Slot 0/Install") +
            "expect active HUD/CaseActions true\n" + Pick("CaseParts", "ForgeB4M2Radiator", true, 3) +
            Tap(kBoard + "/M2 Shield Slot 0/Install") + "expect pref ForgeB4M2RadiatorItemCount 0\n";
  {
    Game game({}, data);
    ASSERT_TRUE(game.LoadScene(kScriptStartScene));
    game.Prefs().SetInt("Streak500ItemCount", 1);  // not in the first stock
    ScriptError error;
    auto lines = ParseScript(script, error);
    ASSERT_TRUE(lines) << error.message;
    LedgerStage stage(game);
    std::ostringstream said;
    ASSERT_EQ(ScriptRunner(game, stage, "ledger.txt", said, said).Run(*lines), kPassed) << said.str();
    EXPECT_EQ(stage.Diff(), "");
  }
  fs::remove_all(data);
}

}  // namespace
}  // namespace kb::soak
