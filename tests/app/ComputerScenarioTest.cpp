// A whole computer built on an empty table through the inventory and taps alone: the case,
// its covers off, the power supply and the board, then the board's parts one after another,
// each with its keys and stock checked; it switches on with every debug flag off, comes back
// whole after a restart, and comes apart again in remove mode in the order the parts allow.

#include <map>
#include <string>

#include "tests/app/RunnerFixture.h"

namespace kb::test {
namespace {

class ComputerScenarioTest : public RunnerFixture {
 protected:
  // The case and the board the test builds with.
  void Use(const std::string& caseModel, const std::string& boardModel) {
    caseKey = caseModel;
    c = "Tables/Table 1/CaseTransform/" + caseModel + "(Clone)";
    b = c + "/Motherboard Slot/" + boardModel;
  }
  std::string caseKey = "AeroM";
  std::string c = "Tables/Table 1/CaseTransform/AeroM(Clone)";
  std::string b = c + "/Motherboard Slot/ForgeB4";

  // Opens the inventory from the case actions on the page of the button; `down` drags the
  // page's list up that many times to reach a card further down.
  static std::string Pick(const std::string& page, const std::string& item, bool upperPage = false, int down = 0) {
    std::string script = std::string("press HUD/CaseActions/Install\nframes 5\ndrag ") +
                         (upperPage ? "150 600 150 150" : "150 150 150 600") +
                         " 20\npress \"HUD/Inventory/Panel/Menu/Menu Scroll/Content/Buttons/" + page + "\"\nframes 3\n";
    for (int i = 0; i < down; ++i) script += "drag 800 100 800 650 20\nframes 20\n";
    return script + "press \"HUD/Inventory/Panel/Pages/Canvas: " + page + "/Scroll View/Content/" + item +
           "/SelectButton\"\nframes 5\n";
  }
  std::string Tap(const std::string& highlight) const { return "tap \"" + c + "/" + highlight + "\"\nframes 60\n"; }
  std::string BoardTap(const std::string& highlight) const { return "tap \"" + b + "/" + highlight + "\"\nframes 60\n"; }
  std::string Lit(const std::string& highlight, bool value = true) const {
    return "expect active \"" + b + "/" + highlight + "\" " + (value ? "true" : "false") + "\n";
  }
  static std::string Expect(const std::map<std::string, std::string>& keys) {
    std::string script;
    for (const auto& [key, value] : keys)
      script += value.empty() ? "expect nopref \"" + key + "\"\n" : "expect pref \"" + key + "\" " + value + "\n";
    return script;
  }
  static std::string Remove() { return "press HUD/CaseActions/Remove\nframes 5\n"; }

  // An empty table: the case from the inventory, opened, its covers off, with the power
  // supply and the board in it.
  void PutAndOpenTheCase(const std::string& extraStock, const std::string& boardModel = "ForgeB4") {
    RunResult put = Play(extraStock + std::string(kOpenInventoryAtMiddleTable) +
                             "press \"HUD/Inventory/Panel/Menu/Menu Scroll/Content/Buttons/Cases\"\nframes 3\n"
                             "press \"HUD/Inventory/Panel/Pages/Canvas: Cases/Scroll View/Content/" +
                             caseKey + "/SelectButton\"\nframes 5\n" + Expect({{"CaseInstallOnTable: 1", caseKey}}),
                         "");
    ASSERT_EQ(put.exitCode, 0) << put.output;
    std::string open = "tap \"" + c + "/Colider\"\nframes 5\n";
    for (const char* cover : {"Glass Slot", "Side Panel Slot", "Front Panel Slot", "Shroud Slot"}) {
      open += Remove() + Tap(std::string(cover) + "/Remove");
      if (std::string(cover) == "Glass Slot")
        for (int i = 0; i < 4; ++i) open += Tap("Glass Slot/" + caseKey + "Glass/Screw " + std::to_string(i) + "/Remove");
    }
    open += Pick("PowerSupplies", "Volt650Bronze") + Tap("PSU Slot/Install") + Pick("Motherboards", boardModel) +
            Tap("Motherboard Slot/Install") +
            Expect({{"PSUInstall: 1", "1"}, {"MotherboardInstall: 1", "1"}, {boardModel + "ItemCount", "0"},
                    {"GlassInstallOnCase: 1", "0"}, {"PSUShellInstallOnCase: 1", "0"}});
    RunResult opened = Play(open, "");
    ASSERT_EQ(opened.exitCode, 0) << opened.output;
  }
};

TEST_F(ComputerScenarioTest, AComputerIsBuiltStartsComesBackAfterARestartAndComesApartAgain) {
  // The M.2 drive is not in the default stock.
  ASSERT_NO_FATAL_FAILURE(PutAndOpenTheCase("pref set int Streak500ItemCount 1\n"));
  const std::string cpu = "CPU Slot/KoraQ5Plus";
  std::string build =
      "tap \"" + c + "/Colider\"\nframes 5\n" +
      // The lever is down: it lights first, and its opening lights the socket.
      Pick("Processors", "KoraQ5Plus") + Lit("CPU Slot/Lever Highlight") + Lit("CPU Slot/Install", false) +
      BoardTap("CPU Slot/Lever Highlight") + Lit("CPU Slot/Install") + "expect field \"" + b +
      "\" Motherboard SocketHandlerIsUp true\n" + BoardTap("CPU Slot/Install") +
      "expect field \"" + b + "\" Motherboard SocketHandlerIsUp false\n" +
      Expect({{"CPUInstall: 1", "1"}, {"InstalledCPUName1", "KoraQ5Plus"}, {"KoraQ5PlusItemCount", "0"}}) +
      "expect active HUD/CaseActions true\n" +
      Pick("Tools", "TermalPaste", true) + Lit(cpu + "/Paste/Highlight") + BoardTap(cpu + "/Paste/Highlight") +
      Lit(cpu + "/Paste/Applied") + Expect({{"TermalPasteInstall: 1", "1"}, {"TermalPasteItemCount", "2"}}) +
      Pick("Coolers", "Breeze120") + BoardTap("Cooler Slot/Install") + Lit(cpu + "/Paste", false) +
      Expect({{"CPUFanInstall: 1", "1"}, {"InstalledCPUFanName1", "Breeze120"}, {"Breeze120ItemCount", "0"}}) +
      "expect active HUD/CaseActions true\n";
  // The module goes in once both clips are closed; it stays chosen for the second slot.
  for (int i = 0; i < 2; ++i) {
    const std::string slot = "RAM Slot " + std::to_string(i);
    build += (i == 0 ? Pick("Memory", "Pulse8GBDDR4") : Lit(slot + "/Install")) + BoardTap(slot + "/Install") +
             Lit(slot + "/Clip 0/Highlight") + BoardTap(slot + "/Clip 0/Highlight") +
             Expect({{std::to_string(i) + "RAMInstall: 1", ""}}) + BoardTap(slot + "/Clip 1/Highlight") +
             Expect({{std::to_string(i) + "RAMInstall: 1", "1"},
                     {std::to_string(i) + "InstalledRAMName1", "Pulse8GBDDR4"},
                     {"Pulse8GBDDR4ItemCount", std::to_string(1 - i)}});
  }
  build += "expect active HUD/CaseActions true\n" + Pick("GraphicsCards", "NovaN3Lite") +
           BoardTap("GPU Slot 0/Install") +
           // The card faces both slot covers: they light for removal and the card waits.
           Expect({{"0GPUInstall: 1", ""}}) + "expect active \"" + c + "/PCI Slot 1/Remove\" true\n" +
           Tap("PCI Slot 0/Remove") + Tap("PCI Slot 1/Remove") +
           Expect({{"1PCIInstallOnCase: 1", "0"}, {"AeroMPCIItemCount", "2"}}) + Lit("GPU Slot 0/Install") +
           BoardTap("GPU Slot 0/Install") +
           Expect({{"0GPUInstall: 1", "1"}, {"0InstalledGPUName1", "NovaN3Lite"}, {"NovaN3LiteItemCount", "0"}}) +
           // The drive goes under the shield: the shield comes off first, then goes back on.
           Pick("Storage", "Streak500") + BoardTap("M2 Slot 0/Install") + Expect({{"0M2Install: 1", ""}}) +
           Lit("M2 Shield Slot 0/Remove") + BoardTap("M2 Shield Slot 0/Remove") +
           Expect({{"0M2ShieldInstall: 1", "0"}, {"ForgeB4M2RadiatorItemCount", "1"}}) + Lit("M2 Slot 0/Install") +
           BoardTap("M2 Slot 0/Install") +
           Expect({{"0M2Install: 1", "1"}, {"0InstalledM2Name1", "Streak500"}, {"Streak500ItemCount", "0"}}) +
           "expect active HUD/CaseActions true\n" + Pick("CaseParts", "ForgeB4M2Radiator", true, 3) +
           BoardTap("M2 Shield Slot 0/Install") +
           Expect({{"0M2ShieldInstall: 1", "1"}, {"ForgeB4M2RadiatorItemCount", "0"}}) +
           Pick("Fans", "Whirl120") + Tap("Fan120 Slot 0/Install") +
           Expect({{"0Fan120Install: 1", "1"}, {"Whirl120ItemCount", "1"}}) + R"S(
key back
frames 5
expect active HUD/CaseActions true
expect field "Tables/Table 1" Table ignoreComponentsMising false
expect field Systems Inventory debug false
press HUD/CaseActions/Power
frames 5
expect pref LastTurnedPCIndex 1
)S";
  RunResult built = Play(build, "");
  ASSERT_EQ(built.exitCode, 0) << built.output;

  const std::string restored = R"S(
expect exists "BOARD/CPU Slot/KoraQ5Plus"
expect exists "BOARD/Cooler Slot/Breeze120"
expect exists "BOARD/RAM Slot 0/Pulse8GBDDR4"
expect exists "BOARD/RAM Slot 1/Pulse8GBDDR4"
expect missing "BOARD/RAM Slot 2/Pulse8GBDDR4"
expect exists "BOARD/GPU Slot 0/NovaN3Lite"
expect exists "BOARD/M2 Slot 0/Streak500"
expect exists "BOARD/M2 Shield Slot 0/ForgeB4M2Radiator"
)S";
  std::string restart = restored;
  for (std::size_t at = restart.find("BOARD"); at != std::string::npos; at = restart.find("BOARD"))
    restart.replace(at, 5, b);
  restart += "expect exists \"" + c + "/Fan120 Slot 0/Whirl120\"\nexpect missing \"" + c + "/PCI Slot 0/AeroMPCI\"\n";
  RunResult again = Play(restart, "");
  ASSERT_EQ(again.exitCode, 0) << again.output;

  // Remove mode: the processor waits for the cooler, the drive for its shield, the board for
  // everything on it.
  std::string apart = "tap \"" + c + "/Colider\"\nframes 5\n" + Remove() + BoardTap("CPU Slot/Remove") +
                      Lit("Cooler Slot/Remove") + Expect({{"CPUInstall: 1", "1"}}) + BoardTap("Cooler Slot/Remove") +
                      Expect({{"CPUFanInstall: 1", "0"}, {"InstalledCPUFanName1", ""}, {"Breeze120ItemCount", "1"}}) +
                      // The removal waiting for the cooler resumes: the lever lights, opens, and the
                      // processor lights for the last tap.
                      Lit("CPU Slot/Lever Highlight") + BoardTap("CPU Slot/Lever Highlight") +
                      Lit("CPU Slot/Remove") + BoardTap("CPU Slot/Remove") +
                      Expect({{"CPUInstall: 1", "0"}, {"InstalledCPUName1", ""}, {"TermalPasteInstall: 1", ""},
                              {"KoraQ5PlusItemCount", "1"}, {"TermalPasteItemCount", "2"}}) +
                      "expect field \"" + b + "\" Motherboard SocketHandlerIsUp false\n";
  apart += Remove() + BoardTap("M2 Slot 0/Remove") + Lit("M2 Shield Slot 0/Remove") + Expect({{"0M2Install: 1", "1"}}) +
           BoardTap("M2 Shield Slot 0/Remove") + Lit("M2 Slot 0/Remove") + BoardTap("M2 Slot 0/Remove") +
           Expect({{"0M2Install: 1", "0"}, {"0InstalledM2Name1", ""}, {"Streak500ItemCount", "1"},
                   {"0M2ShieldInstall: 1", "0"}, {"ForgeB4M2RadiatorItemCount", "1"}});
  apart += Remove() + BoardTap("GPU Slot 0/Remove") +
           Expect({{"0GPUInstall: 1", "0"}, {"0InstalledGPUName1", ""}, {"NovaN3LiteItemCount", "1"}});
  apart += Remove() + BoardTap("RAM Slot 0/Remove") + BoardTap("RAM Slot 1/Remove") +
           Expect({{"0RAMInstall: 1", "0"}, {"1RAMInstall: 1", "0"}, {"Pulse8GBDDR4ItemCount", "2"}});
  apart += Remove() + Tap("Fan120 Slot 0/Remove") + Expect({{"0Fan120Install: 1", "0"}, {"Whirl120ItemCount", "2"}});
  // The board comes out only with its shield back on, as it was sold.
  apart += Remove() + "expect active \"" + c + "/Motherboard Slot/Remove\" false\nkey back\nframes 5\n" +
           Pick("CaseParts", "ForgeB4M2Radiator", true, 3) + BoardTap("M2 Shield Slot 0/Install") + Remove() +
           Tap("Motherboard Slot/Remove") + Remove() + Tap("PSU Slot/Remove") +
           Expect({{"MotherboardInstall: 1", "0"}, {"InstalledMotherboardName1", ""}, {"PSUInstall: 1", "0"},
                   {"0M2ShieldInstall: 1", ""}});
  // Every part is back in stock but the paste, which was used up.
  apart += Expect({{"ForgeB4ItemCount", "1"}, {"Volt650BronzeItemCount", "1"}, {"KoraQ5PlusItemCount", "1"},
                   {"Breeze120ItemCount", "1"}, {"Pulse8GBDDR4ItemCount", "2"}, {"NovaN3LiteItemCount", "1"},
                   {"Streak500ItemCount", "1"}, {"Whirl120ItemCount", "2"}, {"ForgeB4M2RadiatorItemCount", "0"},
                   {"TermalPasteItemCount", "2"}}) +
           "expect children \"" + c + "/Motherboard Slot\" 2\n";
  RunResult taken = Play(apart, "");
  EXPECT_EQ(taken.exitCode, 0) << taken.output;
}

// What does not fit is refused where it is picked: nothing lights, the inventory stays open
// and closes back to the case actions, and no key or stock changes.
TEST_F(ComputerScenarioTest, PartsThatDoNotFitAreRefusedAndChangeNothing) {
  std::string stock;
  for (const char* item : {"IdealSpark4", "Pulse8GBDDR3", "Glacier360", "ForgeM4M2Radiator"})
    stock += "pref set int " + std::string(item) + "ItemCount 1\n";
  ASSERT_NO_FATAL_FAILURE(PutAndOpenTheCase(stock));
  const auto refused = [&](const std::string& page, const std::string& item, bool upperPage = false, int down = 0) {
    return Pick(page, item, upperPage, down) +
           "expect active HUD/Inventory true\nexpect active HUD/TouchOnComponentCase false\n"
           "press HUD/Inventory/Panel/Close\nframes 5\nexpect active HUD/CaseActions true\n" +
           Expect({{item + "ItemCount", "1"}});
  };
  std::string play = "tap \"" + c + "/Colider\"\nframes 5\n" +
                     // A processor of another socket.
                     refused("Processors", "IdealSpark4") + Lit("CPU Slot/Lever Highlight", false) +
                     Expect({{"CPUInstall: 1", ""}}) +
                     // Memory of another type.
                     refused("Memory", "Pulse8GBDDR3") + Lit("RAM Slot 0/Install", false) +
                     Pick("Processors", "KoraQ5Plus") + BoardTap("CPU Slot/Lever Highlight") +
                     BoardTap("CPU Slot/Install") + Expect({{"CPUInstall: 1", "1"}}) +
                     // A liquid cooler whose radiator has no mount of its size in this case.
                     refused("Coolers", "Glacier360") + Lit("Cooler Slot/Install", false) +
                     // Another board's shield, once this board's own is off.
                     Remove() + BoardTap("M2 Shield Slot 0/Remove") +
                     Expect({{"0M2ShieldInstall: 1", "0"}, {"ForgeB4M2RadiatorItemCount", "1"}}) +
                     refused("CaseParts", "ForgeM4M2Radiator", true, 3) + Lit("M2 Shield Slot 0/Install", false) +
                     Expect({{"0M2ShieldInstall: 1", "0"}, {"ForgeB4M2RadiatorItemCount", "1"}});
  RunResult run = Play(play, "");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

// The large case with a liquid cooler (the pump on the processor, the radiator in a top
// mount, tubes between them), a drive on the board's DIMM2 card, and a graphics card on a
// riser; restored after a restart, and the cooler taken off with its two taps.
TEST_F(ComputerScenarioTest, ALiquidCooledComputerWithADIMM2DriveAndARiserCard) {
  Use("MonolithXL", "SummitT4");
  std::string stock;
  for (const char* item : {"MonolithXL", "SummitT4", "KoraTitan24", "Riptide360RGB", "PCIERiser", "Streak500"})
    stock += "pref set int " + std::string(item) + "ItemCount 1\n";
  ASSERT_NO_FATAL_FAILURE(PutAndOpenTheCase(stock, "SummitT4"));
  const std::string pump = "Cooler Slot/Riptide360RGB";
  const std::string card = "Riser Slot/PCIERiser/GPU Slot";
  std::string build =
      "tap \"" + c + "/Colider\"\nframes 5\n" + Pick("Processors", "KoraTitan24") +
      BoardTap("CPU Slot/Lever Highlight") + BoardTap("CPU Slot/Install") + Pick("Tools", "TermalPaste", true) +
      BoardTap("CPU Slot/KoraTitan24/Paste/Highlight") +
      Expect({{"CPUInstall: 1", "1"}, {"TermalPasteInstall: 1", "1"}}) +
      // The pump goes on unsaved; the radiator's mounts light, and placing it saves the cooler.
      Pick("Coolers", "Riptide360RGB") + BoardTap("Cooler Slot/Install") + Expect({{"CPUFanInstall: 1", ""}}) +
      "expect active \"" + c + "/Radiator360 Slot 0/Install\" true\n" + Tap("Radiator360 Slot 1/Install") +
      Expect({{"CPUFanInstall: 1", "1"}, {"InstalledCPUFanName1", "Riptide360RGB"},
              {"1Riptide360RGBRadiatorSlot", "1"}, {"Riptide360RGBItemCount", "0"}}) +
      "expect exists \"" + b + "/" + pump + "/Tube 0\"\nexpect exists \"" + b + "/" + pump + "/Tube 1\"\n" +
      "expect exists \"" + c + "/Radiator360 Slot 1/Radiator\"\n" + Pick("Memory", "Pulse8GBDDR4") +
      BoardTap("RAM Slot 0/Install") + BoardTap("RAM Slot 0/Clip 0/Highlight") + BoardTap("RAM Slot 0/Clip 1/Highlight") +
      Expect({{"0RAMInstall: 1", "1"}}) + "key back\nframes 5\n" +
      // The card's M.2 slots come after the board's three.
      Pick("Storage", "Streak500") + BoardTap("DIMM2 Slot/SummitT4DIMM2/M2 Slot 0/Install") +
      Expect({{"3M2Install: 1", "1"}, {"3InstalledM2Name1", "Streak500"}, {"Streak500ItemCount", "0"}}) +
      Pick("Tools", "PCIERiser", true) + Tap("Riser Slot/Install") +
      Expect({{"RiserInstall: 1", "1"}, {"PCIERiserItemCount", "0"}}) +
      // The riser's card faces the last two slot covers, which come off first.
      Pick("GraphicsCards", "NovaN3Lite") + Tap(card + "/Install") + "expect active \"" + c +
      "/PCI Slot 2/Remove\" true\n" + Tap("PCI Slot 2/Remove") + Tap("PCI Slot 3/Remove") + Tap(card + "/Install") +
      Expect({{"3GPUInstall: 1", "1"}, {"3InstalledGPUName1", "NovaN3Lite"}, {"NovaN3LiteItemCount", "0"}}) +
      "expect active HUD/CaseActions true\npress HUD/CaseActions/Power\nframes 5\nexpect pref LastTurnedPCIndex 1\n";
  RunResult built = Play(build, "");
  ASSERT_EQ(built.exitCode, 0) << built.output;

  std::string again = "expect exists \"" + b + "/" + pump + "/Tube 0\"\nexpect exists \"" + c +
                      "/Radiator360 Slot 1/Radiator\"\nexpect exists \"" + b +
                      "/DIMM2 Slot/SummitT4DIMM2/M2 Slot 0/Streak500\"\nexpect exists \"" + c + "/" + card +
                      "/NovaN3Lite\"\n";
  // The pump first: the radiator lights, and its tap takes both.
  again += "tap \"" + c + "/Colider\"\nframes 5\n" + Remove() + BoardTap("Cooler Slot/Remove") + "expect active \"" +
           c + "/Radiator360 Slot 1/Remove\" true\n" + Expect({{"CPUFanInstall: 1", "1"}}) +
           Tap("Radiator360 Slot 1/Remove") +
           Expect({{"CPUFanInstall: 1", "0"}, {"1Riptide360RGBRadiatorSlot", ""}, {"Riptide360RGBItemCount", "1"}}) +
           "expect missing \"" + c + "/Radiator360 Slot 1/Radiator\"\nexpect missing \"" + b + "/" + pump + "\"\n" +
           Remove() + BoardTap("DIMM2 Slot/SummitT4DIMM2/M2 Slot 0/Remove") +
           Expect({{"3M2Install: 1", "0"}, {"Streak500ItemCount", "1"}}) + Remove() + Tap(card + "/Remove") +
           Expect({{"3GPUInstall: 1", "0"}, {"NovaN3LiteItemCount", "1"}});
  RunResult restarted = Play(again, "");
  EXPECT_EQ(restarted.exitCode, 0) << restarted.output;
}

}  // namespace
}  // namespace kb::test
