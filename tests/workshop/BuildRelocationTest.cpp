// Moving a computer's keys from one table index to another, on a computer assembled in code:
// a case with covers, drives, fans and front ports, and a board with memory, M.2 slots (one
// with a shield), a DIMM2 position, a liquid cooler and USB ports; painted glass, stickers
// and lighting on several parts.

#include "workshop/BuildRelocation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/TypedPrefs.h"
#include "custom/CustomLinks.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "hardware/Case.h"
#include "hardware/Motherboard.h"
#include "hardware/records/CpuLiquid.h"
#include "hardware/records/Fan.h"
#include "hardware/records/FrontPanel.h"
#include "hardware/records/Ram.h"
#include "workshop/BuildKeys.h"

namespace kb {
namespace {

// A paintable part whose regions the test chooses. ClearKeys does nothing, so this part cannot
// remove keys itself and hide what the relocation left behind.
class RelocationTestPaint final : public PaintableBase {
  KB_COMPONENT(RelocationTestPaint)
 public:
  // Each region pairs a name with a colour. The name ends the region's colour key, as "Tint" does
  // in "PaintableContent:1|Glass:Color:Tint".
  std::vector<ColorRegion> regions;
  std::vector<ColorRegion> ColorRegions() const override { return regions; }
  void ClearKeys() override {}
};
KB_REGISTER_COMPONENT(RelocationTestPaint);

// The overrides are empty because the relocation tests use only the surface's name, which is part
// of the sticker keys, and its table index.
class RelocationTestSurface final : public StickerSurfaceBase {
  KB_COMPONENT(RelocationTestSurface)
 public:
  void SetSurfaceActivity(bool) override {}
  void SetStickerChanger(const std::string&, GameObject*) override {}
  void StickerInstallAnimation(GameObject*, bool) override {}
};
KB_REGISTER_COMPONENT(RelocationTestSurface);

// Refuses every write of one key, as a full disk would refuse the commit.
class RefusingStore final : public PreferenceStore {
 public:
  // The exact key to refuse. Other writes succeed, so a move can get partly through before it
  // meets the refusal.
  std::string refused;

 private:
  // Nothing is written anywhere; the test reads its keys back through the base class.
  bool SaveValue(std::string_view key, const Value&) override { return key != refused; }
  bool EraseValue(std::string_view) override { return true; }
  bool EraseAll() override { return true; }
};

// Builds a lighting group with two sequence blocks. Two are needed so that one can have a saved
// colour while the other falls back to the standard colour.
LedPart Led(const std::string& key, Color standard) {
  LedPart group;
  group.SaveKey = key;
  group.StandartColor = standard;
  group.SequenceBlocks.resize(2);
  return group;
}

// The world creates the objects and components, and the pointers kept here only refer to them. The
// constructor builds the parts without saving any build keys; a test calls SaveBuildAt1 for those,
// so parts and saved state can be varied separately.
class BuildRelocationTest : public ::testing::Test {
 protected:
  BuildRelocationTest() {
    Log::Clear();
    world.SetPrefs(&prefs);
    GameObject* body = world.CreateObject("Case");
    computer = body->AddComponent<Case>();
    // The slot's place in its list is the number in its keys. With two PCI slots, both 0 and 1
    // must appear after a move, even though only slot 1 has a saved key.
    computer->PCISlots = Slots(*body, "PCI", 2);
    computer->SSDSlots = Slots(*body, "SSD", 2);
    computer->HDDSlots = Slots(*body, "HDD", 1);
    computer->USBSlots = Slots(*body, "USB", 1);
    computer->Fan120Slots = Slots(*body, "Fan120", 2);
    computer->Fan140Slots = Slots(*body, "Fan140", 1);
    computer->LedParts = {Led("CaseLed", {1, 0, 0, 1})};
    computer->PaintParts = {Part<RelocationTestPaint>(*body, "Body Paint")};
    PaintableOf(*computer->PaintParts[0]).SaveKey = "Body";
    // This part gets a region but no saved paint, so it shows that unpainted parts gain no keys at
    // the new index.
    PaintableOf(*computer->PaintParts[0]).regions = {{"Frame", {0.5f, 0.5f, 0.5f, 1}}};

    computer->GlassSlot = NewSlot(*body, "Glass");
    computer->GlassSlot->PaintOutline = world.CreateObject("Paint", computer->GlassSlot->Owner());
    glassPaint = Fit<RelocationTestPaint>(*computer->GlassSlot, "Glass");
    glassPaint->SaveKey = "Glass";
    // Only Tint has a saved colour. Edge is left without one to check that a painted part moves
    // just the regions that were painted.
    glassPaint->regions = {{"Tint", {0, 0, 0, 0.5f}}, {"Edge", {1, 1, 1, 1}}};
    glassSurface = Part<RelocationTestSurface>(*glassPaint->Owner(), "Glass Stickers");
    glassSurface->SurfaceName = "GlassSurface";
    computer->FrontPanelSlot = NewSlot(*body, "Front");
    // The panel's ports are numbered separately from the case's own: "1USBInstallInFront: 1" is
    // the second port here, while the case itself has only port 0.
    Fit<FrontPanel>(*computer->FrontPanelSlot, "Front")->USBSlots = Slots(*body, "Front USB", 2);
    computer->SidePanelSlot = NewSlot(*body, "Side");  // empty: no stickers move for it

    Fit<Fan>(*computer->Fan120Slots[1], "Fan")->ledParts = {Led("FanLed", {0, 1, 0, 1})};

    board = Fit<Motherboard>(*NewSlot(*body, "Board"), "Board");
    // The relocation reaches the board through this link. Setting it to null is enough to make the
    // computer count as having no board, even though the board object still exists.
    computer->MotherboardScript = board;
    board->RAMSlots = Slots(*board->Owner(), "RAM", 2);
    board->GPUSlots = Slots(*board->Owner(), "GPU", 1);
    board->M2Slots = Slots(*board->Owner(), "M2", 2);
    // Only M.2 slot 1 has a place for a shield, so a move must write "1M2ShieldInstall: 4" but no
    // such key for slot 0.
    board->M2Slots[1]->Shield = NewSlot(*board->Owner(), "Shield");
    board->DIMM2Slots = Slots(*board->Owner(), "DIMM2", 1);
    board->USBSlots = Slots(*board->Owner(), "Board USB", 1);
    board->CPUFanSlot = NewSlot(*board->Owner(), "Cooler");
    // This name is part of the radiator key, as in "1RiptideRadiatorSlot". It must match in full:
    // the key of "Riptide240" starts the same way and is not this computer's.
    board->CPUFanName = "Riptide";
    auto* cooler = Fit<CpuLiquid>(*board->CPUFanSlot, "Riptide");
    // No colour is saved for the pump, so its standard blue is what must appear at the new index.
    cooler->PompaLedParts = {Led("Pump", {0, 0, 1, 1})};
    // The radiator's second fan has the same save key and index as the case fan in mount 1.
    Fan* radiatorFan = Part<Fan>(*cooler->Owner(), "Radiator Fan 0");
    Fan* secondFan = Part<Fan>(*cooler->Owner(), "Radiator Fan 1");
    secondFan->ledParts = {Led("FanLed", {0, 1, 0, 1})};
    // The order sets the fan number in the keys. Fan 0 has no lighting groups and so gets no
    // colour key; fan 1 carries FanLed.
    cooler->Fans = {radiatorFan, secondFan};
    Fit<Ram>(*board->RAMSlots[0], "Stick")->ledParts = {Led("RamLed", {1, 1, 0, 1})};
  }

  Ref<Slot> NewSlot(GameObject& parent, const std::string& name) {
    return world.CreateObject(name, &parent)->AddComponent<Slot>();
  }
  std::vector<Ref<Slot>> Slots(GameObject& parent, const std::string& name, int count) {
    std::vector<Ref<Slot>> slots;
    for (int i = 0; i < count; ++i) slots.push_back(NewSlot(parent, name + " " + std::to_string(i)));
    return slots;
  }
  template <class T>
  T* Part(GameObject& parent, const std::string& name) {
    return world.CreateObject(name, &parent)->AddComponent<T>();
  }
  // Puts the part under the slot's object and sets ComponentObject directly, without going through
  // Slot::Connect.
  template <class T>
  T* Fit(Slot& slot, const std::string& name) {
    T* part = Part<T>(*slot.Owner(), name);
    slot.ComponentObject = part->Owner();
    return part;
  }
  // The cast is unchecked and holds only because the paint parts in this fixture are created as
  // RelocationTestPaint.
  static RelocationTestPaint& PaintableOf(PaintableBase& part) { return static_cast<RelocationTestPaint&>(part); }

  // Keys that hold something at table 1 before a move to shelf 4.
  void SaveBuildAt1() {
    prefs.SetString("CaseInstallOnTable: 1", "AeroM");
    prefs.SetInt("GlassInstallOnCase: 1", 1);
    // Two numbers with different roles: the first is the slot and the last is the table. A move to
    // 4 must give "1PCIInstallOnCase: 4", with the leading 1 unchanged.
    prefs.SetInt("1PCIInstallOnCase: 1", 0);
    prefs.SetInt("MotherboardInstall: 1", 1);
    prefs.SetString("InstalledMotherboardName1", "ForgeB4");
    prefs.SetInt("1SSDInstall: 1", 1);
    prefs.SetString("1InstalledSSDName1", "Rapid240");
    prefs.SetInt("PSUInstall: 1", 1);
    prefs.SetString("InstalledPSUName1", "Volt650Bronze");
    prefs.SetInt("1USBInstallInFront: 1", 1);
    prefs.SetInt("1Fan120Install: 1", 1);
    prefs.SetString("1InstalledFan120Name1", "Whirl120");
    prefs.SetInt("CPUInstall: 1", 1);
    prefs.SetString("InstalledCPUName1", "KoraQ5Plus");
    prefs.SetInt("TermalPasteInstall: 1", 1);
    prefs.SetInt("0RAMInstall: 1", 1);
    prefs.SetString("0InstalledRAMName1", "Pulse8GBDDR4");
    prefs.SetInt("0DIMM2Install: 1", 0);  // the DIMM2 card was taken out
    prefs.SetInt("1Riptide240RadiatorSlot", 1);  // another cooler's: stays
    // Here the leading number is the table, not a slot, so the moved key is "4RiptideRadiatorSlot"
    // and the value 2 stays as it is.
    prefs.SetInt("1RiptideRadiatorSlot", 2);
    prefs.SetString("InstalledRiserName", "PCIERiser");  // an older save's one name: stays
    prefs.SetString("InstalledRiserName1", "PCIERiser30");
    prefs.SetString("OS_UserName_1", "Ann");
    prefs.SetInt("DeliveredForMission: 1", 2);
    // This flag marks the part as painted; the colour below moves along with it.
    SetBool(prefs, "PaintableContent:1|Glass:HaveCustomPaint", true);
    SetColor(prefs, "PaintableContent:1|Glass:Color:Tint", {0.25f, 0.5f, 0.75f, 1});
    // The count covers positions, not named stickers: 3 means positions 0 to 2 are visited,
    // although position 1 has no name.
    prefs.SetInt("1|GlassSurface|StickersCount", 3);
    prefs.SetString("1|GlassSurface|0|StickerName", "StickerBolt");
    SetVector3(prefs, "1|GlassSurface|0|StickerPosition", {0.1f, 0.2f, 0});
    prefs.SetFloat("1|GlassSurface|0|StickerScale", 1.5f);
    // Position 1 has no name, yet left-overs of it go too.
    SetVector3(prefs, "1|GlassSurface|1|StickerPosition", {9, 9, 9});
    // Only the name is saved for this one, so the move has to supply the scale, expected as 1.
    prefs.SetString("1|GlassSurface|2|StickerName", "StickerFlame");
    // The parts after the colon are table, place and group. Block colours add one more number
    // before the group name: "1|0|1|CaseLed" is block 1 of CaseLed.
    SetBool(prefs, "SequenceFormat: 1|0|CaseLed", true);
    SetVector3(prefs, "StaticColor: 1|0|CaseLed", {0.1f, 0.2f, 0.3f});
    SetVector3(prefs, "SequenceColor 1|0|1|CaseLed", {1, 0, 1});
    SetVector3(prefs, "StaticColor: 1|Fan120|1|FanLed", {0.7f, 0.7f, 0});
    SetVector3(prefs, "StaticColor: 1|CoolerFan|1|FanLed", {0.2f, 0.2f, 0.9f});
  }

  MemoryPreferenceStore prefs;
  World world;
  Case* computer = nullptr;
  Motherboard* board = nullptr;
  RelocationTestPaint* glassPaint = nullptr;
  RelocationTestSurface* glassSurface = nullptr;
};

TEST_F(BuildRelocationTest, EveryFamilyMovesWithItsValueOrItsDefaultAndNothingStaysBehind) {
  SaveBuildAt1();
  // Taken before LastTurnedPCIndex is set, because that key has no table in its name and must
  // survive with a new value instead of disappearing.
  const std::vector<std::string> old = prefs.Keys();
  // It names the computer being moved, so it has to follow to 4.
  prefs.SetInt("LastTurnedPCIndex", 1);
  SetBool(prefs, "PaintableContent:4|Body:HaveCustomPaint", true);  // stale, from no part that is there
  // The destination comes first and the source second: this moves table 1 to table 4.
  ASSERT_TRUE(BuildRelocation(prefs, 4, 1).SetKitbenchSavedKeys(*computer));
  EXPECT_TRUE(Log::Contains("SavePCKeys: From 1 To 4"));
  EXPECT_TRUE(Log::Contains("GL ASS"));

  // Keys that belong to no computer, or stay with the index, are left alone; the rest left.
  const std::vector<std::string> staying = {"InstalledRiserName", "1Riptide240RadiatorSlot", "OS_UserName_1"};
  // One comparison covers both directions: a listed key that vanished fails, and so does an
  // unlisted one that was left behind.
  for (const std::string& key : old)
    EXPECT_EQ(prefs.HasKey(key), std::find(staying.begin(), staying.end(), key) != staying.end()) << key;
  struct Expected {
    const char* key;
    PreferenceStore::Value value;
  };
  // Rows with a saved source carry its value. The rest hold defaults: 0 for a part not installed,
  // an empty name for a drive that was not there, 1 for covers and shields fitted as sold, and the
  // standard colour for lighting. Flags are stored as 1, colours and vectors as JSON text.
  const Expected expected[] = {
      {"CaseInstallOnTable: 4", std::string("AeroM")},
      {"GlassInstallOnCase: 4", 1},
      {"SidePanelInstallOnCase: 4", 1},  // absent: fitted as sold
      {"0PCIInstallOnCase: 4", 1},
      {"1PCIInstallOnCase: 4", 0},
      {"InstalledMotherboardName4", std::string("ForgeB4")},
      {"RiserInstall: 4", 0},
      {"InstalledRiserName4", std::string("PCIERiser30")},
      {"0SSDInstall: 4", 0},
      {"1InstalledSSDName4", std::string("Rapid240")},
      {"0InstalledHDDName4", std::string()},
      {"InstalledPSUName4", std::string("Volt650Bronze")},
      {"0USBInstallInCase: 4", 0},
      {"1USBInstallInFront: 4", 1},
      {"1InstalledFan120Name4", std::string("Whirl120")},
      {"0Fan140Install: 4", 0},
      {"InstalledCPUName4", std::string("KoraQ5Plus")},
      {"CPUFanInstall: 4", 0},
      {"TermalPasteInstall: 4", 1},
      {"0InstalledRAMName4", std::string("Pulse8GBDDR4")},
      {"0GPUInstall: 4", 0},
      {"1M2Install: 4", 0},
      {"1M2ShieldInstall: 4", 1},  // never removed: still fitted
      {"0DIMM2Install: 4", 0},     // the removed card stays removed
      {"4RiptideRadiatorSlot", 2},
      {"0USBInstall: 4", 0},
      {"LastTurnedPCIndex", 4},
      {"DeliveredForMission: 4", 2},
      {"PaintableContent:4|Glass:HaveCustomPaint", 1},
      {"PaintableContent:4|Glass:Color:Tint", ColorJson({0.25f, 0.5f, 0.75f, 1})},
      {"4|GlassSurface|StickersCount", 3},
      {"4|GlassSurface|0|StickerName", std::string("StickerBolt")},
      {"4|GlassSurface|0|StickerPosition", Vector3Json({0.1f, 0.2f, 0})},
      {"4|GlassSurface|0|StickerRotation", Vector3Json({})},
      {"4|GlassSurface|0|StickerScale", 1.5f},
      {"4|GlassSurface|2|StickerName", std::string("StickerFlame")},
      {"4|GlassSurface|2|StickerScale", 1.0f},
      {"SequenceFormat: 4|0|CaseLed", 1},
      {"StaticColor: 4|0|CaseLed", Vector3Json({0.1f, 0.2f, 0.3f})},
      {"SequenceColor 4|0|1|CaseLed", Vector3Json({1, 0, 1})},
      {"SequenceColor 4|0|0|CaseLed", Vector3Json({1, 0, 0})},
      // The case fan in mount 1 and the radiator's fan 1 keep their colours apart.
      {"StaticColor: 4|Fan120|1|FanLed", Vector3Json({0.7f, 0.7f, 0})},
      {"StaticColor: 4|CoolerFan|1|FanLed", Vector3Json({0.2f, 0.2f, 0.9f})},
      {"StaticColor: 4|0|Pump", Vector3Json({0, 0, 1})},
      {"StaticColor: 4|0|RamLed", Vector3Json({1, 1, 0})},
  };
  for (const Expected& e : expected) EXPECT_EQ(prefs.GetValue(e.key), e.value) << e.key;
  // Paint never applied (the unpainted body, the glass's edge) gets no keys where it goes.
  for (const char* missing : {"4|GlassSurface|1|StickerName", "4|GlassSurface|1|StickerPosition", "0M2ShieldInstall: 4",
                              "StaticColor: 4|CoolerFan|0|FanLed", "PaintableContent:4|Glass:Color:Edge",
                              "PaintableContent:4|Body:HaveCustomPaint", "PaintableContent:4|Body:Color:Frame"})
    EXPECT_FALSE(prefs.HasKey(missing)) << missing;
  // Every family of the list moved, the board's included.
  for (const BuildKeyFamily& family : BuildKeyFamilies()) {
    const std::vector<std::string> keys = prefs.Keys();
    // The index is searched for anywhere in the key, since it ends some keys and begins others.
    const bool found = std::any_of(keys.begin(), keys.end(), [&](const std::string& key) {
      return key.find(family.word) != std::string::npos && key.find('4') != std::string::npos;
    });
    EXPECT_TRUE(found) << family.word;
  }
  // The components hold the table index as well, so they must change together with the keys.
  EXPECT_EQ(glassPaint->TableIndex, 4);
  EXPECT_EQ(glassSurface->tableIndex, 4);
}

TEST_F(BuildRelocationTest, WithoutABoardItsFamiliesStayWhereTheyAre) {
  SaveBuildAt1();
  // Only the link is cut. The saved board keys remain, which lets the test see that they are
  // neither moved nor erased.
  computer->MotherboardScript = nullptr;
  // Differs from the source index 1, so the move must not touch it.
  prefs.SetInt("LastTurnedPCIndex", 2);
  ASSERT_TRUE(BuildRelocation(prefs, 4, 1).SetKitbenchSavedKeys(*computer));
  EXPECT_EQ(prefs.GetString("InstalledPSUName4"), "Volt650Bronze");
  EXPECT_EQ(prefs.GetString("InstalledCPUName1"), "KoraQ5Plus");
  EXPECT_FALSE(prefs.HasKey("CPUInstall: 4") || prefs.HasKey("StaticColor: 4|0|Pump"));
  EXPECT_EQ(prefs.GetInt("LastTurnedPCIndex"), 2) << "another computer was switched on last";
}

TEST_F(BuildRelocationTest, TheSameIndexAndAnEmptyLightingListMoveNothing) {
  SaveBuildAt1();
  const std::vector<std::string> before = prefs.Keys();
  // Moving to the same index must succeed without touching the store: writing each key and then
  // erasing its source would delete the very keys just written.
  ASSERT_TRUE(BuildRelocation(prefs, 1, 1).SetKitbenchSavedKeys(*computer));
  EXPECT_EQ(prefs.Keys(), before);
  EXPECT_TRUE(Log::Contains("SavePCKeys: From 1 To 1"));

  SetBool(prefs, "SequenceFormat: 1|2|Led", true);
  const std::vector<std::string> withFlag = prefs.Keys();
  // Source and destination differ here, so the keys stay only because there are no lighting groups
  // to go through.
  BuildRelocation(prefs, 4, 1).SetLedTable({}, {{}, 2});
  EXPECT_EQ(prefs.Keys(), withFlag);
}

// Built without the fixture, because this computer needs the refusing store in place of the
// ordinary one.
TEST(BuildRelocationRefusal, ARefusedMoveLeavesEveryKeyAndIndexAsItWas) {
  Log::Clear();
  RefusingStore prefs;
  World world;
  world.SetPrefs(&prefs);
  GameObject* body = world.CreateObject("Case");
  auto* computer = body->AddComponent<Case>();
  auto* paint = world.CreateObject("Paint", body)->AddComponent<RelocationTestPaint>();
  paint->SaveKey = "Body";
  // Set explicitly, so the later check can tell an unchanged index from one already switched to 3.
  paint->TableIndex = 0;
  computer->PaintParts = {paint};
  prefs.SetString("CaseInstallOnTable: 0", "AeroM");
  prefs.SetInt("PSUInstall: 0", 1);
  SetBool(prefs, "PaintableContent:0|Body:HaveCustomPaint", true);
  // The refused key belongs to the destination, so the starting keys at 0 are written without
  // trouble and only the move meets it.
  prefs.refused = "PaintableContent:3|Body:HaveCustomPaint";
  const std::vector<std::string> before = prefs.Keys();

  EXPECT_FALSE(BuildRelocation(prefs, 3, 0).SetKitbenchSavedKeys(*computer));
  // Comparing the whole list proves two things: the source keys at 0 are all present and nothing
  // written for 3 remains.
  EXPECT_EQ(prefs.Keys(), before);
  EXPECT_EQ(paint->TableIndex, 0);
  EXPECT_TRUE(Log::Contains("The computer's keys stay at 0: the store refused the move to 3"));
}

}  // namespace
}  // namespace kb
