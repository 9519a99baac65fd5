// A case on a workbench table in a small world: its restore from saved keys, the install
// pattern with its leave-mode check, the internal parts with their stock and keys, the fit
// tests of fans and radiators, power-on, the as-sold check and the case view. The case and
// its parts come from the templates beside these tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "hardware/Case.h"
#include "tests/hardware/case/CaseTestRoom.h"
#include "hardware/records/CpuLiquid.h"
#include "hardware/records/Riser.h"
#include "player/AroundTheWorld.h"
#include "player/OutlineActivity.h"
#include "player/Player.h"
#include "shell/UI.h"
#include "workshop/TableLinks.h"

namespace kb {
namespace {

// A board as the case sees it: its size, its cooler slot and its answers.
class CaseTestBoard final : public MotherboardBase {
  KB_COMPONENT(CaseTestBoard)
 public:
  // The answer the board gives when the case asks whether it may come out. It starts true, so
  // removal works by default; setting it false makes the board look as if it still carries parts.
  bool empty = true;
  // Holds the last value the case passed. It stays unset until a call comes, so a test can tell
  // "set to false" from "never called".
  std::optional<bool> pasteVisible;

  bool MotherboardIsEmpty() override { return empty; }
  void SetTermalPasteVisible(bool value) override { pasteVisible = value; }

  // Both fields matter to the tests: the size decides whether the slot lights for this board, and
  // FitLiquidCooler dereferences the cooler slot without a check.
  void Fields(FieldVisitor& v) override {
    v.Field("BoardSize", BoardSize);
    v.Field("CPUFanSlot", CPUFanSlot);
  }
};
KB_REGISTER_COMPONENT(CaseTestBoard);

class CaseTest : public test::CaseTestRoom {
 protected:
  // A case on table 1 without glass and side panel, so that nothing blocks the board.
  Case* OpenCase() {
    // The number after the colon is the table index, and 0 means the cover is off. The keys have
    // to be written before PutCase, because the restore reads them, and a cover without a key
    // comes back fitted.
    prefs.SetInt("GlassInstallOnCase: 1", 0);
    prefs.SetInt("SidePanelInstallOnCase: 1", 0);
    return PutCase(1);
  }

  // Fits the board and puts a liquid cooler's pump on it, as the board's own install does.
  CpuLiquid* FitLiquidCooler(Case& computer) {
    // The board install takes one from stock and fits nothing at zero, so the helper supplies
    // exactly the one it uses.
    SetStock("TestBoard", 1);
    computer.OnMotherboardOutline(Template("TestBoard"), "TestBoard");
    computer.ConectMotherboard();
    // The cast is unchecked. It holds because TestBoard carries CaseTestBoard, so a template with
    // another board component must not be used here.
    auto* board = static_cast<CaseTestBoard*>(computer.MotherboardScript.Get());
    // The pump goes straight into the slot below, so the name is set by hand. The cooler's stock
    // and keys stay untouched until its radiator is placed.
    board->CPUFanName = "TestCooler";
    return board->CPUFanSlot->Connect(Template("TestCooler"), false)->GetComponent<CpuLiquid>();
  }

};

// ---- restore ----

TEST_F(CaseTest, RestoresTheSavedPartsOfItsOwnTableIndex) {
  // Single parts carry only the table index at the end of the key. Parts with several slots also
  // carry the slot index in front: "1SSDInstall: 1" is SSD slot 1 on table 1, and
  // "1InstalledSSDName1" names what sits in it.
  prefs.SetInt("GlassInstallOnCase: 1", 0);
  // Only cover 1 is marked as off. Cover 0 has no key and must therefore still be fitted.
  prefs.SetInt("1PCIInstallOnCase: 1", 0);
  prefs.SetInt("MotherboardInstall: 1", 1);
  prefs.SetString("InstalledMotherboardName1", "TestBoard");
  prefs.SetInt("1SSDInstall: 1", 1);
  prefs.SetString("1InstalledSSDName1", "TestSSD");
  prefs.SetInt("0HDDInstall: 1", 1);
  prefs.SetString("0InstalledHDDName1", "TestHDD");
  prefs.SetInt("PSUInstall: 1", 1);
  prefs.SetString("InstalledPSUName1", "TestPSU");
  // The USB part is restored from its flag alone; no name key goes with it.
  prefs.SetInt("0USBInstallInCase: 1", 1);
  prefs.SetInt("2Fan120Install: 1", 1);
  prefs.SetString("2InstalledFan120Name1", "TestFan120");
  // If the restore ignored the table index at the end, this entry would fill SSD slot 0, which is
  // expected to be empty below.
  prefs.SetInt("0SSDInstall: 0", 1);  // another table's
  prefs.SetString("0InstalledSSDName0", "TestSSD");

  Case* computer = PutCase(1);

  EXPECT_EQ(computer->TableID, 1);
  EXPECT_TRUE(Log::Contains("Try Spawn Case[1]"));
  EXPECT_FALSE(Holds(computer->GlassSlot));
  EXPECT_TRUE(Holds(computer->FrontPanelSlot) && Holds(computer->SidePanelSlot) &&
              Holds(computer->PSUShellSlot));
  EXPECT_TRUE(Holds(computer->PCISlots[0]));
  EXPECT_FALSE(Holds(computer->PCISlots[1]));
  ASSERT_TRUE(computer->MotherboardScript);
  EXPECT_EQ(computer->MotherboardScript->CaseScript.Get(), computer);
  EXPECT_EQ(computer->MotherboardScript->TableID, 1);
  EXPECT_EQ(computer->motherboardSaveKey, "TestBoard");
  EXPECT_FALSE(Holds(computer->SSDSlots[0]));
  EXPECT_TRUE(Holds(computer->SSDSlots[1]));
  EXPECT_EQ(computer->ssdName[1], "TestSSD");
  EXPECT_EQ(computer->HDDSlots[0]->ComponentObject->LocalPosition(), Template("TestHDD")->LocalPosition());
  EXPECT_EQ(computer->psuName, "TestPSU");
  EXPECT_TRUE(Holds(computer->USBSlots[0]));
  // Checked for null before use, so that a fan that was not restored ends the test instead of
  // crashing it.
  GameObject* fan = computer->Fan120Slots[2]->ComponentObject.Get();
  ASSERT_NE(fan, nullptr);
  EXPECT_EQ(fan->name, "TestFan120");
  EXPECT_EQ(fan->GetComponent<Fan>()->CaseScript.Get(), computer);
  EXPECT_FALSE(Holds(computer->Fan120Slots[0]) || Holds(computer->Fan140Slots[0]));
}

TEST_F(CaseTest, ACaseOnATableWithoutKeysGetsOnlyItsCoversAndNoneTwice) {
  // The table restores a new case at once, before its start learns the index.
  Case* computer = PutCase(0, false);
  // The index is not known yet at this point, so no saved part can match, but the covers are
  // fitted already.
  computer->CheckToSpawnCaseElements();
  EXPECT_TRUE(Log::Contains("Try Spawn Case[999]"));
  // The frame lets the start of the case run with the real index. The covers then meet the restore
  // again, and each slot must still count one part, not two.
  Frames(1);

  for (const Ref<Slot>* cover : {&computer->GlassSlot, &computer->FrontPanelSlot, &computer->SidePanelSlot,
                                 &computer->PSUShellSlot, &computer->PCISlots[0], &computer->PCISlots[1]})
    EXPECT_EQ(PartsIn(*cover), 1u) << (*cover)->Owner()->name;
  for (const Ref<Slot>* part : {&computer->MotherboardSlot, &computer->PSUSlot, &computer->SSDSlots[0],
                                &computer->HDDSlots[0], &computer->USBSlots[0], &computer->Fan120Slots[0]})
    EXPECT_FALSE(Holds(*part)) << (*part)->Owner()->name;
}

TEST_F(CaseTest, ARestoreWithTheIndexAlreadySetFitsNoPartTwice) {
  prefs.SetInt("0SSDInstall: 0", 1);
  prefs.SetString("0InstalledSSDName0", "TestSSD");
  Case* computer = PutCase(0, false);
  // With the index known, this first restore already fits the SSD. The start in the next frame
  // finds the same keys again and must leave the filled slot alone.
  computer->TableID = 0;  // as a table restoring at load sets it
  computer->CheckToSpawnCaseElements();
  Frames(1);
  EXPECT_EQ(PartsIn(computer->SSDSlots[0]), 1u);
}

TEST_F(CaseTest, ASavedKeyTheCatalogueNoLongerKnowsIsSkippedAndKept) {
  prefs.SetInt("0SSDInstall: 0", 1);
  prefs.SetString("0InstalledSSDName0", "RetiredSSD");
  // A stock other than zero shows that skipping the part neither consumes one nor hands one back.
  SetStock("RetiredSSD", 2);
  Case* computer = PutCase(0);
  EXPECT_FALSE(Holds(computer->SSDSlots[0]));
  EXPECT_TRUE(Log::Contains("KeyNotFound: RetiredSSD ID: 0"));
  // The flag and the name both survive the failed restore, so the saved entry is not lost merely
  // because the catalogue lacks the part.
  EXPECT_EQ(prefs.GetString("0InstalledSSDName0"), "RetiredSSD");
  EXPECT_EQ(prefs.GetInt("0SSDInstall: 0"), 1);
  EXPECT_EQ(Stock("RetiredSSD"), 2);
}

// A table's own riser name comes first; the one name older saves kept for every table is
// read where a table has none.
TEST_F(CaseTest, ARestoredRiserLendsItsGraphicsSlotToTheBoardOnce) {
  // This key has no table index. It is the fallback for the tables without a name of their own,
  // here all but table 1.
  prefs.SetString("InstalledRiserName", "TestRiser");
  prefs.SetString("InstalledRiserName1", "NoSuchRiser");  // its own name wins, though it names nothing
  for (int t = 0; t < kTables; ++t) {
    prefs.SetInt("RiserInstall: " + std::to_string(t), 1);
    prefs.SetInt("MotherboardInstall: " + std::to_string(t), 1);
    prefs.SetString("InstalledMotherboardName" + std::to_string(t), "TestBoard");
  }
  for (int t = 0; t < kTables; ++t) {
    SCOPED_TRACE(t);
    Case* computer = PutCase(t);
    // Repeating the linking is the point of the test: a link that appended the riser's slot each
    // time would leave two graphics slots on the board, not one.
    computer->UpdateTableID();  // as after a move: the links are made again
    // Table 1 has a name of its own that matches no template, so its riser slot stays empty and
    // the shared name is not tried. The checks below dereference the fitted riser, hence the early
    // continue.
    if (t == 1) {
      EXPECT_FALSE(computer->RiserSlot->IsOccupied());
      continue;
    }
    const auto* riser = computer->RiserSlot->ComponentObject->GetComponent<Riser>();
    MotherboardBase* board = computer->MotherboardScript.Get();
    EXPECT_EQ(computer->riserName, "TestRiser");
    EXPECT_EQ(riser->MotherboardScript.Get(), board);
    // Stops the test on a wrong size, because the next line indexes element 0.
    ASSERT_EQ(board->GPUSlots.size(), 1u);
    EXPECT_EQ(board->GPUSlots[0], riser->GPUSlot);
    EXPECT_EQ(board->GPUName.size(), 1u);
    EXPECT_EQ(riser->GPUSlot->ReferenceSlotIndex, computer->RiserSlot->ReferenceSlotIndex);
  }
}

// ---- internal parts ----

struct PartFamily {
  const char* name;
  std::function<void(Case&)> install;  // highlight and tap
  std::function<void(Case&)> remove;
  // Looks the slot up in the case it is given, because every family runs on a freshly built case.
  std::function<Ref<Slot>&(Case&)> slot;
  // Both keys are spelled out in full for table 1, with the slot index in front where the family
  // has several slots. They have to match the index used in install and remove.
  const char* installKey;
  const char* nameKey;
  const char* item;
};

TEST_F(CaseTest, EachInternalPartGoesInAndOutWithItsStockAndKeys) {
  // The fan rows run five frames after the tap, because a fan is first tried out in its mount and
  // the result comes only after some frames. The other parts are in place when the tap returns.
  const PartFamily families[] = {
      {"board",
       [&](Case& c) {
         c.OnMotherboardOutline(Template("TestBoard"), "TestBoard");
         c.ConectMotherboard();
       },
       [](Case& c) { c.DisconectMotherboard(); }, [](Case& c) -> Ref<Slot>& { return c.MotherboardSlot; },
       "MotherboardInstall: 1", "InstalledMotherboardName1", "TestBoard"},
      {"power supply",
       [&](Case& c) {
         c.OnPSUOutline(Template("TestPSU"), "TestPSU");
         c.ConectPSU();
       },
       [](Case& c) { c.DisconectPSU(); }, [](Case& c) -> Ref<Slot>& { return c.PSUSlot; }, "PSUInstall: 1",
       "InstalledPSUName1", "TestPSU"},
      {"SSD",
       [&](Case& c) {
         c.OnSSDOutline(Template("TestSSD"), "TestSSD");
         c.ConectSSD(1);
       },
       [](Case& c) { c.DisconectSSD(1); }, [](Case& c) -> Ref<Slot>& { return c.SSDSlots[1]; },
       "1SSDInstall: 1", "1InstalledSSDName1", "TestSSD"},
      {"hard disk",
       [&](Case& c) {
         c.OnHDDOutline(Template("TestHDD"), "TestHDD");
         c.ConectHDD(0);
       },
       [](Case& c) { c.DisconectHDD(0); }, [](Case& c) -> Ref<Slot>& { return c.HDDSlots[0]; },
       "0HDDInstall: 1", "0InstalledHDDName1", "TestHDD"},
      {"120 mm fan",
       [&](Case& c) {
         c.OnFan120Outline(Template("TestFan120"), "TestFan120");
         c.ConectFan120(2);
         Frames(5);
       },
       [](Case& c) { c.DisconectFan120(2); }, [](Case& c) -> Ref<Slot>& { return c.Fan120Slots[2]; },
       "2Fan120Install: 1", "2InstalledFan120Name1", "TestFan120"},
      {"140 mm fan",
       [&](Case& c) {
         c.OnFan140Outline(Template("TestFan140"), "TestFan140");
         c.ConectFan140(0);
         Frames(5);
       },
       [](Case& c) { c.DisconectFan140(0); }, [](Case& c) -> Ref<Slot>& { return c.Fan140Slots[0]; },
       "0Fan140Install: 1", "0InstalledFan140Name1", "TestFan140"},
  };
  for (const PartFamily& family : families) {
    SCOPED_TRACE(family.name);
    // The wipe has to come before OpenCase, which writes the keys that keep the glass and side
    // panel off. Wiping later would bring the covers back.
    prefs.DeleteAll();
    SetStock(family.item, 3);
    Case* computer = OpenCase();

    // The stock goes from 3 to 2 with the install and back to 3 with the removal, so a part that
    // is taken or returned twice shows up.
    family.install(*computer);
    EXPECT_TRUE(Holds(family.slot(*computer)));
    EXPECT_EQ(prefs.GetInt(family.installKey), 1);
    EXPECT_EQ(prefs.GetString(family.nameKey), family.item);
    EXPECT_EQ(Stock(family.item), 2);

    family.remove(*computer);
    Frames(1);
    EXPECT_FALSE(Holds(family.slot(*computer)));
    // The default of -1 tells a flag that was written as 0 from one that was deleted. Removal
    // keeps the flag at 0 but deletes the name.
    EXPECT_EQ(prefs.GetInt(family.installKey, -1), 0);
    EXPECT_FALSE(prefs.HasKey(family.nameKey));
    EXPECT_EQ(Stock(family.item), 3);
    world.DestroyImmediate(computer->Owner());
  }
}

TEST_F(CaseTest, AFittedFanComesBackOnTheSameTable) {
  SetStock("TestFan120", 1);
  Case* computer = PutCase(1);
  computer->OnFan120Outline(Template("TestFan120"), "TestFan120");
  computer->ConectFan120(2);
  Frames(5);
  // Destroying the case is not the same as removing the fan: the keys stay, and they are all that
  // carries the fan over to the next case.
  world.DestroyImmediate(computer->Owner());

  Case* again = PutCase(1);
  ASSERT_TRUE(Holds(again->Fan120Slots[2]));
  EXPECT_EQ(again->Fan120Name[2], "TestFan120");
  EXPECT_EQ(again->Fan120Slots[2]->ComponentObject->name, "TestFan120");
}

TEST_F(CaseTest, ATableThatDoesNotSaveFitsPartsWithoutKeysOrStock) {
  // On such a table the part is fitted as usual, but no key is written and the stock stays at 1.
  tables[1]->saveComponents = false;
  SetStock("TestSSD", 1);
  Case* computer = PutCase(1);
  computer->OnSSDOutline(Template("TestSSD"), "TestSSD");
  computer->ConectSSD(0);
  EXPECT_TRUE(Holds(computer->SSDSlots[0]));
  EXPECT_FALSE(prefs.HasKey("0SSDInstall: 1"));
  EXPECT_EQ(Stock("TestSSD"), 1);
}

TEST_F(CaseTest, OnlyABoardOfASupportedSizeLights) {
  struct Row {
    // An empty list means no restriction, which is why TinyBoard lights in the last row but not in
    // the second.
    std::vector<MotherboardSize> supported;
    const char* board;
    bool lit;
  };
  const Row cases[] = {
      {{MotherboardSize::Micro_ITX, MotherboardSize::ATX}, "TestBoard", true},
      {{MotherboardSize::Micro_ITX, MotherboardSize::ATX}, "TinyBoard", false},
      {{}, "TinyBoard", true},
  };
  for (const Row& c : cases) {
    SCOPED_TRACE(c.board);
    Case* computer = PutCase(0);
    computer->SupportMotherboardSizes = c.supported;
    computer->OnMotherboardOutline(Template(c.board), c.board);
    EXPECT_EQ(InstallLit(computer->MotherboardSlot), c.lit);
    // The light and the yellow queue entry go together: a board of the wrong size must not leave
    // its slot waiting in the queue.
    EXPECT_EQ(Lists(tables[0]->LastComponent_Need_Yellow, computer->MotherboardSlot), c.lit);
    world.DestroyImmediate(computer->Owner());
    // The table outlives the case, so its lists are emptied by hand. Otherwise the next row would
    // start with entries from a destroyed case.
    tables[0]->ClearRequirementLists();
  }
}

TEST_F(CaseTest, ABoardWaitsQueuedForTheCoversThenTheQueueEmpties) {
  SetStock("TestBoard", 1);
  // No cover keys are set, so the glass and the side panel are on and stand in the way of the
  // board.
  Case* computer = PutCase(0);
  computer->OnMotherboardOutline(Template("TestBoard"), "TestBoard");
  computer->ConectMotherboard();

  EXPECT_FALSE(Holds(computer->MotherboardSlot));
  EXPECT_TRUE(RemoveLit(computer->GlassSlot) && RemoveLit(computer->SidePanelSlot));
  // The two lists have different roles: the requirement list holds what has to come off first, and
  // the yellow list holds the slot that waits for it.
  EXPECT_TRUE(Lists(tables[0]->LastComponent_Requirement, computer->GlassSlot));
  EXPECT_TRUE(Lists(tables[0]->LastComponent_Need_Yellow, computer->MotherboardSlot));
  EXPECT_FALSE(prefs.HasKey("MotherboardInstall: 0"));
  EXPECT_EQ(Stock("TestBoard"), 1);

  // The covers come off and the chain relights the board slot; the board goes in.
  for (const Ref<Slot>* cover : {&computer->GlassSlot, &computer->SidePanelSlot}) (*cover)->DisConnect(false);
  EXPECT_TRUE(InstallLit(computer->MotherboardSlot));
  // The chosen board is remembered across the wait, so this second tap works without a new outline
  // call.
  computer->ConectMotherboard();
  EXPECT_TRUE(Holds(computer->MotherboardSlot));
  EXPECT_TRUE(tables[0]->LastComponent_Need_Yellow.empty());
}

TEST_F(CaseTest, ARefusedTapLeavesNoQueueEntryBehind) {
  SetStock("TestSSD", 2);
  Case* computer = PutCase(0);
  // Filling the slot directly bypasses the install of the case, so the stock stays at 2 and any
  // later change would come from the refused taps.
  computer->SSDSlots[0]->Connect(Template("TestSSD"), false);
  computer->OnSSDOutline(Template("TestSSD"), "TestSSD");
  computer->ConectSSD(0);  // a stale highlight on a full slot
  computer->ConectHDD(0);  // nothing chosen
  EXPECT_TRUE(tables[0]->LastComponent_Need_Yellow.empty());
  EXPECT_EQ(Stock("TestSSD"), 2);
}

TEST_F(CaseTest, TapsOutOfRangeOrOnEmptySlotsChangeNothing) {
  SetStock("TestSSD", 1);
  SetStock("TestPSU", 1);
  Case* computer = PutCase(0);
  computer->OnSSDOutline(Template("TestSSD"), "TestSSD");
  // Index 2 lies past the SSD slots but is a real 120 mm fan mount. There the tap is refused
  // because no fan was chosen.
  for (int index : {-1, 2, 99}) {
    computer->ConectSSD(index);
    computer->DisconectSSD(index);
    computer->ConectFan120(index);
    computer->DisconectFan140(index);
    computer->ConnectLiquidRadiator240(index);
    computer->DisconectLiquidRadiator360(index);
  }
  // Removing from an empty slot must not hand out a part: the stocks stay at 1, and no key is
  // written for a power supply that was never there.
  computer->DisconectPSU();
  computer->DisconectSSD(0);
  computer->DisconectMotherboard();
  Frames(5);
  EXPECT_EQ(Stock("TestSSD"), 1);
  EXPECT_EQ(Stock("TestPSU"), 1);
  EXPECT_FALSE(prefs.HasKey("PSUInstall: 0"));
}

TEST_F(CaseTest, ABoardThatStillCarriesPartsStaysIn) {
  SetStock("TestBoard", 1);
  Case* computer = OpenCase();
  computer->OnMotherboardOutline(Template("TestBoard"), "TestBoard");
  computer->ConectMotherboard();
  // From here on the board reports parts on it, so the removal is refused and both the slot and
  // the saved flag keep their state.
  static_cast<CaseTestBoard*>(computer->MotherboardScript.Get())->empty = false;
  computer->DisconectMotherboard();
  EXPECT_TRUE(Holds(computer->MotherboardSlot));
  EXPECT_EQ(prefs.GetInt("MotherboardInstall: 1"), 1);
}

// ---- leaving the mode ----

TEST_F(CaseTest, BackLeavesWhenTheGroupIsFullOrTheItemRanOut) {
  struct Row {
    const char* what;
    // The stock before the tap. The install takes one, so 1 becomes 0 and 2 becomes 1 by the time
    // the leave check runs.
    int stock;
    bool otherSlotFull;
    // With debug stock, running out does not end the mode, so a free slot alone keeps it open.
    bool debug;
    bool leaves;
  };
  // The mode ends when no slot of the group is free or when the stock reaches 0. In the fourth row
  // 2 becomes 1 and slot 1 is still free, so the mode stays open.
  const Row rows[] = {
      {"last free slot filled, stock now 0", 1, true, false, true},
      {"last free slot filled, stock left", 2, true, false, true},
      {"a slot still free, stock now 0", 1, false, false, true},
      {"a slot still free, stock left", 2, false, false, false},
      {"a slot still free, debug stock", 1, false, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    prefs.DeleteAll();
    SetStock("TestSSD", row.stock);
    inventory->debug = row.debug;
    // The table is shared by all rows, and the check below compares the whole record of mode
    // changes, so entries from setup or earlier rows would spoil it.
    tables[0]->modes.clear();
    Case* computer = PutCase(0);
    if (row.otherSlotFull) computer->SSDSlots[1]->Connect(Template("TestSSD"), false);
    computer->OnSSDOutline(Template("TestSSD"), "TestSSD");
    computer->ConectSSD(0);

    // Leaving is expected as exactly one switch to false; a second switch would fail the
    // comparison too.
    EXPECT_EQ(tables[0]->modes == std::vector<bool>{false}, row.leaves);
    // While the mode stays open, the remaining free slot must stay lit so that the next part can
    // be tapped in.
    EXPECT_EQ(InstallLit(computer->SSDSlots[1]), !row.leaves);
    world.DestroyImmediate(computer->Owner());
  }
}

TEST_F(CaseTest, AnInstallWithNothingInStockFitsNothingAndLeaves) {
  // No stock is set here, so the tap finds zero. It must not push the count below zero, and the
  // mode still closes.
  Case* computer = PutCase(0);
  computer->OnSSDOutline(Template("TestSSD"), "TestSSD");
  computer->ConectSSD(0);
  EXPECT_FALSE(Holds(computer->SSDSlots[0]));
  EXPECT_EQ(tables[0]->modes, std::vector<bool>{false});
  EXPECT_EQ(Stock("TestSSD"), 0);
}

// ---- fit tests ----

TEST_F(CaseTest, AFanThatDoesNotFitLightsWhatBlocksItAndSavesNothing) {
  struct Row {
    const char* what;
    std::function<Ref<Slot>&(Case&)> blocker;
    // Anything connected to the radiator mount makes it count as covered, so the first row can use
    // TestPCI as the blocker.
    const char* blockerTemplate;
    std::function<void(Case&)> tap;
    std::function<Ref<Slot>&(Case&)> mount;
  };
  // The rows cover two separate reasons for a refusal. Radiator mount 0 lies over 120 mm mount 1,
  // which is known from the slots alone, while the power supply is found by a collision.
  const Row rows[] = {
      {"a fitted radiator covers the mount", [](Case& c) -> Ref<Slot>& { return c.LiquidRadiators_240[0]; },
       "TestPCI",
       [&](Case& c) {
         c.OnFan120Outline(Template("TestFan120"), "TestFan120");
         c.ConectFan120(1);
       },
       [](Case& c) -> Ref<Slot>& { return c.Fan120Slots[1]; }},
      {"the power supply's probe collides", [](Case& c) -> Ref<Slot>& { return c.PSUSlot; }, "TestPSU",
       [&](Case& c) {
         c.OnFan140Outline(Template("TestFan140"), "TestFan140");
         c.ConectFan140(0);
       },
       [](Case& c) -> Ref<Slot>& { return c.Fan140Slots[0]; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    prefs.DeleteAll();
    SetStock("TestFan120", 1);
    SetStock("TestFan140", 1);
    tables[1]->ClearRequirementLists();
    // The glass and side panel stay on here. They do not hinder a fan, so only the blocker of the
    // row can cause the refusal.
    Case* computer = PutCase(1);
    row.blocker(*computer)->Connect(Template(row.blockerTemplate), false);
    Frames(1);

    row.tap(*computer);
    // The outcome is known only after some frames; checking right after the tap would see the test
    // still running.
    Frames(5);

    EXPECT_FALSE(Holds(row.mount(*computer)));
    EXPECT_EQ(PartsIn(row.mount(*computer)), 0u);  // the trial copy is gone
    EXPECT_TRUE(RemoveLit(row.blocker(*computer)));
    EXPECT_TRUE(Lists(tables[1]->LastComponent_Requirement, row.blocker(*computer)));
    // The references to the tried fan must be dropped as well, or the case would keep pointing at
    // a copy that is gone.
    EXPECT_FALSE(computer->Fan120Component || computer->Fan140Component);
    EXPECT_FALSE(prefs.HasKey("1Fan120Install: 1") || prefs.HasKey("0Fan140Install: 1"));
    // Both stocks started at 1, so the sum of 2 shows that the refused fan was not consumed,
    // whichever row is running.
    EXPECT_EQ(Stock("TestFan120") + Stock("TestFan140"), 2);
    world.DestroyImmediate(computer->Owner());
  }
}

TEST_F(CaseTest, ASecondTapDuringAFanFitTestIsIgnored) {
  SetStock("TestFan120", 2);
  Case* computer = PutCase(0);
  computer->OnFan120Outline(Template("TestFan120"), "TestFan120");
  computer->ConectFan120(0);
  // No frame passes between the two taps, so this one arrives while the first fan is still being
  // tested. Only one fan may be taken: 2 becomes 1.
  computer->ConectFan120(1);
  Frames(5);
  EXPECT_TRUE(Holds(computer->Fan120Slots[0]));
  EXPECT_FALSE(Holds(computer->Fan120Slots[1]));
  EXPECT_EQ(PartsIn(computer->Fan120Slots[1]), 0u);
  EXPECT_EQ(Stock("TestFan120"), 1);
}

TEST_F(CaseTest, APlacedRadiatorSavesTheCoolersKeys) {
  SetStock("TestCooler", 1);
  Case* computer = OpenCase();
  CpuLiquid* cooler = FitLiquidCooler(*computer);
  computer->OnLiquidRadiatorOutline(RadiatorSize::size_240);
  EXPECT_TRUE(InstallLit(computer->LiquidRadiators_240[0]));

  // Placing the radiator completes the cooler. Only now are its keys written and its stock taken,
  // not when the pump went on.
  computer->ConnectLiquidRadiator240(0);
  Frames(5);

  const Ref<Slot>& mount = computer->LiquidRadiators_240[0];
  // The mount holds the radiator that belongs to the fitted cooler, moved under the mount, and not
  // a second copy.
  EXPECT_EQ(mount->ComponentObject.Get(), cooler->Radiator.Get());
  EXPECT_EQ(cooler->Radiator->Parent(), mount->Owner());
  EXPECT_TRUE(cooler->Radiator->ActiveSelf());
  EXPECT_EQ(prefs.GetInt("CPUFanInstall: 1"), 1);
  EXPECT_EQ(prefs.GetString("InstalledCPUFanName1"), "TestCooler");
  // The key is built from the table index and the cooler's name, and its value is the mount index.
  // Since 0 is a valid mount, the default of -1 is needed to notice a missing key.
  EXPECT_EQ(prefs.GetInt("1TestCoolerRadiatorSlot", -1), 0);
  EXPECT_EQ(Stock("TestCooler"), 0);
  EXPECT_EQ(static_cast<CaseTestBoard*>(computer->MotherboardScript.Get())->pasteVisible, false);
}

TEST_F(CaseTest, ARadiatorOverAFittedFanWaitsUntilTheFanIsOut) {
  SetStock("TestCooler", 1);
  Case* computer = OpenCase();
  CpuLiquid* cooler = FitLiquidCooler(*computer);
  // Fitting the only board already closed a mode on this table. Without the clear, the later check
  // that the mode stayed open would fail on that old entry.
  tables[1]->modes.clear();
  computer->Fan120Slots[1]->Connect(Template("TestFan120"), false);
  // The slot was filled directly, so the name is set to match, as it would be for a restored fan.
  computer->Fan120Name[1] = "TestFan120";
  const Ref<Slot>& mount = computer->LiquidRadiators_240[0];
  computer->ConnectLiquidRadiator240(0);
  Frames(5);

  EXPECT_FALSE(Holds(mount));
  // A refused radiator is hidden again but still belongs to the cooler, so it can be tried once
  // more.
  EXPECT_FALSE(cooler->Radiator->ActiveSelf());
  EXPECT_TRUE(RemoveLit(computer->Fan120Slots[1]));
  EXPECT_TRUE(Lists(tables[1]->LastComponent_Requirement, computer->Fan120Slots[1]));
  EXPECT_FALSE(prefs.HasKey("CPUFanInstall: 1"));
  EXPECT_EQ(Stock("TestCooler"), 1);

  // Taking the fan out relights the mount and keeps the mode open for the radiator.
  computer->DisconectFan120(1);
  EXPECT_TRUE(InstallLit(mount));
  EXPECT_TRUE(tables[1]->modes.empty());
  // The same radiator is tapped again without a new outline call. The keys appear only with this
  // successful attempt.
  computer->ConnectLiquidRadiator240(0);
  Frames(5);
  EXPECT_TRUE(Holds(mount));
  EXPECT_EQ(prefs.GetInt("CPUFanInstall: 1"), 1);
}

TEST_F(CaseTest, TheRadiatorTappedFirstLightsThePumpAndSavesNothing) {
  SetStock("TestCooler", 1);
  Case* computer = OpenCase();
  FitLiquidCooler(*computer);
  computer->ConnectLiquidRadiator240(0);
  Frames(5);

  // Removing a liquid cooler takes a tap on each half. The first tap only marks the radiator and
  // lights the pump, so the parts and the saved flag stay as they were.
  computer->DisconectLiquidRadiator240(0);
  EXPECT_TRUE(computer->RadiatorRadyForDestroy);
  EXPECT_TRUE(RemoveLit(computer->MotherboardScript->CPUFanSlot));
  EXPECT_TRUE(Holds(computer->LiquidRadiators_240[0]));
  EXPECT_EQ(prefs.GetInt("CPUFanInstall: 1"), 1);
}

TEST_F(CaseTest, TheRadiatorTappedAfterThePumpRemovesTheWholeCooler) {
  SetStock("TestCooler", 1);
  Case* computer = OpenCase();
  FitLiquidCooler(*computer);
  computer->ConnectLiquidRadiator240(0);
  Frames(5);
  auto* board = static_cast<CaseTestBoard*>(computer->MotherboardScript.Get());
  board->PompaRadyForDestroy = true;  // the pump was tapped first

  computer->DisconectLiquidRadiator240(0);
  Frames(1);

  EXPECT_FALSE(Holds(computer->LiquidRadiators_240[0]));
  EXPECT_FALSE(Holds(board->CPUFanSlot));
  EXPECT_EQ(PartsIn(board->CPUFanSlot), 0u);
  // Both marks have to be cleared along with the cooler. A mark left behind would make the first
  // tap on the next cooler count as the second.
  EXPECT_FALSE(board->CpuLiquidComponent || board->PompaRadyForDestroy || computer->RadiatorRadyForDestroy);
  EXPECT_EQ(board->pasteVisible, true);
  EXPECT_EQ(prefs.GetInt("CPUFanInstall: 1", -1), 0);
  EXPECT_FALSE(prefs.HasKey("InstalledCPUFanName1") || prefs.HasKey("1TestCoolerRadiatorSlot"));
  // Placing the radiator took the stock from 1 to 0, and removing the whole cooler gives back one
  // item, not one for each half.
  EXPECT_EQ(Stock("TestCooler"), 1);
}

// ---- power, as sold and the view ----

TEST_F(CaseTest, TheCaseStartsWithABoardAndAPowerSupplyUnlessMissingPartsAreIgnored) {
  struct Row {
    bool psu;
    bool board;
    // Ignoring missing parts excuses only the power supply. The last row shows that a case without
    // a board is refused all the same.
    bool ignore;
    bool starts;
    // The log line expected with a refusal; null where the case starts and no line is checked.
    const char* refusal;
  };
  const Row rows[] = {
      {true, true, false, true, nullptr},
      {false, true, false, false, "PSU In Paralel Universe, Please Use D4C"},
      {false, true, true, true, nullptr},
      {true, false, false, false, "Motherboard In A Parallel Universe, Please Use D4C"},
      {false, false, true, false, "Motherboard In A Parallel Universe, Please Use D4C"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.psu << row.board << row.ignore);
    Case* computer = PutCase(0);
    tables[0]->ignoreComponentsMising = row.ignore;
    if (row.psu) computer->PSUSlot->Connect(Template("TestPSU"), false);
    if (row.board) computer->MotherboardSlot->Connect(Template("TestBoard"), false);
    // Cleared right before the call, so that the refusal found below comes from this row.
    Log::Clear();
    EXPECT_EQ(computer->CanOnCase(), row.starts);
    if (row.refusal) {
      EXPECT_TRUE(Log::Contains(row.refusal));
    }
    world.DestroyImmediate(computer->Owner());
  }
}

TEST_F(CaseTest, OnlyAnUntouchedCaseCountsAsSold) {
  struct Row {
    const char* what;
    std::function<void(Case&)> change;
  };
  // Each row changes one thing only, so a missed check cannot hide behind another. In the second
  // row the glass is still in its slot and only its key says 0, so the check has to look at the
  // key as well.
  const Row rows[] = {
      {"glass off", [](Case& c) { c.GlassSlot->DisConnect(false); }},
      {"glass fitted but not screwed down", [&](Case&) { prefs.SetInt("GlassInstallOnCase: 0", 0); }},
      {"a drive in the front panel",
       [&](Case& c) {
         c.FrontPanelSlot->ComponentObject->GetComponentInChildren<Slot>()->Connect(Template("USBDrive"),
                                                                                    false);
       }},
      {"a slot cover off", [](Case& c) { c.PCISlots[1]->DisConnect(false); }},
      {"a board", [&](Case& c) { c.MotherboardSlot->Connect(Template("TestBoard"), false); }},
      {"a power supply", [&](Case& c) { c.PSUSlot->Connect(Template("TestPSU"), false); }},
      {"an SSD", [&](Case& c) { c.SSDSlots[1]->Connect(Template("TestSSD"), false); }},
      {"a hard disk", [&](Case& c) { c.HDDSlots[0]->Connect(Template("TestHDD"), false); }},
      {"a fan", [&](Case& c) { c.Fan140Slots[0]->Connect(Template("TestFan140"), false); }},
  };
  // The unchanged case comes first: without it, a check that always returned false would pass
  // every row below.
  Case* untouched = PutCase(0);
  EXPECT_TRUE(untouched->CheckToModifyCase());
  world.DestroyImmediate(untouched->Owner());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The glass row leaves a key of 0 behind. Without the wipe, the later cases would come up
    // without glass and fail the check for that reason instead of their own.
    prefs.DeleteAll();
    Case* computer = PutCase(0);
    row.change(*computer);
    EXPECT_FALSE(computer->CheckToModifyCase());
    world.DestroyImmediate(computer->Owner());
  }
}

TEST_F(CaseTest, SwitchingOnSpinsEveryCaseFanAndThePowerSupplysFan) {
  Case* computer = PutCase(0);
  Fan* caseFan = computer->Fan120Slots[0]->Connect(Template("TestFan120"), false)->GetComponent<Fan>();
  // The power supply has a fan of its own that is not in any of the fan slots, so the case has to
  // switch it separately.
  Fan* psuFan = computer->PSUSlot->Connect(Template("TestPSU"), false)->GetComponent<Fan>();
  computer->SetCaseActivity(true);
  EXPECT_TRUE(caseFan->NeedSpin && psuFan->NeedSpin);
  computer->SetCaseActivity(false);
  EXPECT_FALSE(caseFan->NeedSpin || psuFan->NeedSpin);
}

// Adds a player with empty hands and a case on table 0, which the click on the case needs.
class CaseViewTest : public CaseTest {
 protected:
  // This runs before SetUp, so the world and tables it uses must be ready once the base
  // constructors are done.
  CaseViewTest() {
    GameObject* body = world.CreateObject("Player");
    player = body->AddComponent<Player>();
    // The hands count as full as soon as this object has a child, which is how the first test
    // below fills them.
    player->Hands = world.CreateObject("Hands", body);
    computer = PutCase(0);
  }

  Player* player = nullptr;
  Case* computer = nullptr;
};

TEST_F(CaseViewTest, FullHandsKeepTheViewClosedAfterTheFirstLogLine) {
  world.CreateObject("Carried", player->Hands.Get());
  // Drops the lines written while the case was built, so that the count of one below covers the
  // click alone.
  Log::Clear();
  computer->ClickToCase(true);
  ASSERT_EQ(Log::Lines().size(), 1u);
  EXPECT_EQ(Log::Lines().front(), "User Click To Case[0]: True");
  EXPECT_TRUE(computer->MainColider->ActiveSelf());
  EXPECT_FALSE(tables[0]->OrbitCameraActive());
}

TEST_F(CaseViewTest, TheViewOpensAndItsColliderComesBackAfterClosing) {
  computer->ClickToCase(true);
  EXPECT_FALSE(computer->MainColider->ActiveSelf());
  EXPECT_TRUE(tables[0]->OrbitCameraActive());
  EXPECT_TRUE(Log::Contains("PleaceTurnTrue: CaseActions"));

  computer->ClickToCase(false);
  EXPECT_FALSE(tables[0]->OrbitCameraActive());
  // Five frames of 0.3 s make 1.5 s, and the collider must still be off then. The sixth frame
  // brings it back.
  for (int frame = 0; frame < 5; ++frame) world.Frame(0.3);
  EXPECT_FALSE(computer->MainColider->ActiveSelf());
  world.Frame(0.3);  // 1.8 s of real time
  EXPECT_TRUE(computer->MainColider->ActiveSelf());
}

TEST_F(CaseViewTest, AnotherTablesOpenViewKeepsThisOneClosed) {
  // Only one table may have its view open at a time, so the click on table 0 must leave both its
  // camera and its collider as they were.
  tables[1]->SetOrbitCamera(true);
  computer->ClickToCase(true);
  EXPECT_TRUE(computer->MainColider->ActiveSelf());
  EXPECT_FALSE(tables[0]->OrbitCameraActive());
}

}  // namespace
}  // namespace kb
