// The case's covers in a small world: taking each off and putting it back with its keys and
// the stock of its cover item, the case model's own templates only, the glass fit test, the
// chains in which a cover blocks an install, the slot covers a graphics card stands before,
// the riser, and the USB drives in the case's and the front panel's ports.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "hardware/Case.h"
#include "hardware/records/FrontPanel.h"
#include "hardware/records/GPU.h"
#include "hardware/records/Glass.h"
#include "hardware/records/Riser.h"
#include "player/AroundTheWorld.h"
#include "player/OutlineActivity.h"
#include "shell/UI.h"
#include "tests/hardware/case/CaseTestRoom.h"
#include "workshop/TableLinks.h"

namespace kb {
namespace {

// The case on table 1, whose catalogue sells its covers as "TestCase" + the cover's word.
class CaseCoversTest : public test::CaseTestRoom {
 protected:
  // Gives all tables the same case model, because the item keys of the covers are built from its
  // name. Automatic screwing is on, so the glass counts as soon as it is in place; the screw tests
  // turn it off.
  CaseCoversTest() : table(tables[1]) {
    for (test::CaseTestTable* each : tables) {
      each->InstalledCaseName = "TestCase";
      each->autoScrew = true;
    }
  }

  // Hides the room's version and fixes the table number. The install keys in these tests end in 1
  // for this reason, and a case on another table would read and write other keys.
  Case* PutCase() { return CaseTestRoom::PutCase(1); }

  test::CaseTestTable* table;  // table 1
};

// Describes a cover by pointers to the case's members, so that one test body can run the same
// sequence on all four kinds.
struct CoverKind {
  const char* word;  // of the item key and the stock key
  const char* installKey;
  const char* templateName;
  Ref<Slot> Case::*slot;
  void (Case::*highlight)(const GameObject*);
  void (Case::*conect)();
  void (Case::*disconect)();
};

// The words are used exactly as the keys spell them, and the two keys can differ: the shroud is
// PsuShell in its item key but PSUShell in its install key.
const CoverKind kCovers[] = {
    {"SidePanel", "SidePanelInstallOnCase: 1", "TestSide", &Case::SidePanelSlot, &Case::OnSidePanelOutline,
     &Case::ConectSidePanel, &Case::DisconectSidePanel},
    {"PsuShell", "PSUShellInstallOnCase: 1", "TestShroud", &Case::PSUShellSlot, &Case::OnPSUShellOutline,
     &Case::ConectPSUShell, &Case::DisconectPSUShell},
    {"FrontPanel", "FrontPanelInstallOnCase: 1", "TestFront", &Case::FrontPanelSlot, &Case::OnFrontPanelOutline,
     &Case::ConectFrontPanel, &Case::DisconectFrontPanel},
    {"Glass", "GlassInstallOnCase: 1", "TestGlass", &Case::GlassSlot, &Case::OnGlassOutline, &Case::ConectGlass,
     &Case::DisconectGlass},
};

TEST_F(CaseCoversTest, EachCoverComesOffAndGoesBackWithItsKeyAndTheCaseItemsStock) {
  for (const CoverKind& cover : kCovers) {
    SCOPED_TRACE(cover.word);
    Case* computer = PutCase();
    // A reference to the case's own member, so later checks follow the slot itself. It must not be
    // used after the case is destroyed at the end of the pass.
    const Ref<Slot>& slot = computer->*cover.slot;
    const std::string item = std::string("TestCase") + cover.word;

    (computer->*cover.disconect)();
    Frames(1);
    EXPECT_FALSE(slot->IsOccupied());
    // The default passed is the opposite of the expected value, so a key that was never written
    // fails the check. The check after the install passes 0 for the same reason.
    EXPECT_EQ(prefs.GetInt(cover.installKey, 1), 0);
    // Taking the cover off adds one to the stock of the case's cover item, and fitting it below
    // uses that one up again. The sequence therefore needs no stock set beforehand.
    EXPECT_EQ(Stock(item), 1);
    ASSERT_FALSE(table->modes.empty());
    EXPECT_FALSE(table->modes.back());  // the mode was left
    table->modes.clear();

    (computer->*cover.highlight)(Template(cover.templateName));
    EXPECT_TRUE(InstallLit(slot));
    (computer->*cover.conect)();
    Frames(6);  // the glass is tried in place first
    EXPECT_EQ(PartsIn(slot), 1u);
    EXPECT_FALSE(InstallLit(slot));
    EXPECT_EQ(prefs.GetInt(cover.installKey, 0), 1);
    EXPECT_EQ(Stock(item), 0);
    // The list was emptied after the removal, so this single false belongs to the install and
    // shows that the mode was left once, not on every frame of the glass trial.
    EXPECT_EQ(table->modes, std::vector<bool>{false});
    EXPECT_TRUE(table->LastComponent_Need_Yellow.empty() && table->LastComponent_Need_Red.empty());

    (computer->*cover.conect)();  // a second tap fits and counts nothing more
    Frames(6);
    EXPECT_EQ(PartsIn(slot), 1u);
    EXPECT_EQ(Stock(item), 0);
    // The next kind needs a new case on the same table. The frame lets the destruction take effect
    // before that case is put there.
    world.Destroy(computer->Owner());
    Frames(1);
    table->modes.clear();
  }
}

TEST_F(CaseCoversTest, ACoverTemplateOfAnotherKindOrAMissingShroudSlotLightsNothing) {
  Case* computer = PutCase();
  // Empties the slot first. With the panel still in it, the slot would stay dark for being
  // occupied, and the wrong template would not be put to the test.
  computer->DisconectSidePanel();
  computer->OnSidePanelOutline(Template("TestShroud"));
  EXPECT_FALSE(InstallLit(computer->SidePanelSlot));
  EXPECT_TRUE(Log::Contains("TestShroud is not its TestCaseSidePanel"));

  // A case model without a shroud.
  computer->PSUShellSlot->DisConnect(false);
  // The shroud is taken out before the reference is dropped, so the case really has neither the
  // slot nor the part. All three shroud calls below must then do nothing but log.
  computer->PSUShellSlot = nullptr;
  prefs.SetInt("TestCasePsuShellItemCount", 1);
  computer->OnPSUShellOutline(Template("TestShroud"));
  computer->ConectPSUShell();
  computer->DisconectPSUShell();
  EXPECT_TRUE(Log::Contains("has no slot for TestCasePsuShell"));
  // Still the one item set above: the install used none and the removal gave none back.
  EXPECT_EQ(Stock("TestCasePsuShell"), 1);
  EXPECT_FALSE(prefs.HasKey("PSUShellInstallOnCase: 1"));
}

TEST_F(CaseCoversTest, ABlockedInstallResumesOnceItsCoversAreOff) {
  prefs.SetInt("TestBoardItemCount", 1);
  Case* computer = PutCase();
  computer->OnMotherboardOutline(Template("TestBoard"), "TestBoard");
  // The refused tap starts the chain. The covers in the way light up for removal, and the board is
  // remembered so that its highlight can return later.
  computer->ConectMotherboard();  // the board needs glass and side panel out
  EXPECT_FALSE(computer->MotherboardSlot->IsOccupied());
  EXPECT_TRUE(RemoveLit(computer->GlassSlot) && RemoveLit(computer->SidePanelSlot));

  computer->DisconectGlass();
  EXPECT_FALSE(computer->GlassSlot->IsOccupied());
  EXPECT_TRUE(RemoveLit(computer->SidePanelSlot));
  // With the side panel still on, the board must stay dark. Its slot lights again only when the
  // last cover in its way is off.
  EXPECT_FALSE(InstallLit(computer->MotherboardSlot));

  computer->DisconectSidePanel();
  EXPECT_TRUE(InstallLit(computer->MotherboardSlot));
  EXPECT_FALSE(RemoveLit(computer->GlassSlot) || RemoveLit(computer->SidePanelSlot));
  EXPECT_TRUE(table->modes.empty());  // still installing the board
  EXPECT_EQ(Stock("TestCaseGlass"), 1);
  EXPECT_EQ(Stock("TestCaseSidePanel"), 1);

  // The chain brings back the highlight but does not install by itself; the board needs this
  // second tap. Only then is the mode left.
  computer->ConectMotherboard();
  EXPECT_TRUE(computer->MotherboardSlot->IsOccupied());
  EXPECT_EQ(table->modes, std::vector<bool>{false});
}

TEST_F(CaseCoversTest, AGlassTrialThatMeetsAPartLightsItAndFitsOnceItIsOut) {
  // The saved state is set before the case is put down, since the case restores its parts from
  // these keys: no glass, one fan in position 0 and one pane in stock.
  prefs.SetInt("GlassInstallOnCase: 1", 0);
  prefs.SetInt("0Fan120Install: 1", 1);
  prefs.SetString("0InstalledFan120Name1", "TestFan120");
  prefs.SetInt("TestCaseGlassItemCount", 1);
  Case* computer = PutCase();
  // The fan stands where the glass goes.
  computer->Fan120Slots[0]->ComponentObject->SetLocalPosition(
      computer->GlassSlot->Owner()->LocalPosition() - computer->Fan120Slots[0]->Owner()->LocalPosition());
  Frames(2);

  computer->OnGlassOutline(Template("TestGlass"));
  computer->ConectGlass();
  // The trial takes several frames, so the outcome can be read only after it. A failed trial must
  // leave the key and the stock as they were.
  Frames(6);
  EXPECT_EQ(PartsIn(computer->GlassSlot), 0u);  // the trial copy went too
  EXPECT_EQ(prefs.GetInt("GlassInstallOnCase: 1"), 0);
  EXPECT_EQ(Stock("TestCaseGlass"), 1);
  EXPECT_TRUE(RemoveLit(computer->Fan120Slots[0]));
  // The fan is also listed as a requirement of the waiting glass. That link is what lets its
  // removal light the glass slot again below.
  EXPECT_TRUE(Lists(table->LastComponent_Requirement, computer->Fan120Slots[0]));

  computer->DisconectFan120(0);
  Frames(1);
  EXPECT_TRUE(InstallLit(computer->GlassSlot));
  computer->ConectGlass();
  Frames(6);
  EXPECT_EQ(PartsIn(computer->GlassSlot), 1u);
  EXPECT_EQ(computer->GlassSlot->ComponentObject->GetComponent<Glass>()->CaseScript.Get(), computer);
  EXPECT_EQ(prefs.GetInt("GlassInstallOnCase: 1"), 1);
  EXPECT_EQ(Stock("TestCaseGlass"), 0);
}

// Without the table's automatic screwing the glass counts only once its last screw is in or out.
TEST_F(CaseCoversTest, TheGlassIsSavedByItsLastScrewInAndRemovedByItsLastScrewOut) {
  prefs.SetInt("GlassInstallOnCase: 1", 0);
  prefs.SetInt("TestCaseGlassItemCount", 1);
  // Set before the case is put down and the glass tried, so the install stops with the screws
  // still to be driven.
  table->autoScrew = false;
  Case* computer = PutCase();
  computer->OnGlassOutline(Template("TestGlass"));
  computer->ConectGlass();
  Frames(6);
  ASSERT_EQ(PartsIn(computer->GlassSlot), 1u);
  Glass* glass = computer->GlassSlot->ComponentObject->GetComponent<Glass>();
  EXPECT_TRUE(glass->screws[0].InstallOutline->ActiveSelf() && glass->screws[1].InstallOutline->ActiveSelf());
  glass->InstallScrew(0);
  glass->InstallScrew(0);  // a screw already in counts once
  // An index beyond the two screws is logged and ignored. It must not count as the second screw,
  // which the next checks confirm: one screw is in, and neither key nor stock has changed.
  glass->InstallScrew(7);
  EXPECT_TRUE(Log::Contains("has no screw 7"));
  EXPECT_EQ(prefs.GetInt("GlassInstallOnCase: 1"), 0);
  EXPECT_EQ(Stock("TestCaseGlass"), 1);
  glass->InstallScrew(1);
  EXPECT_EQ(prefs.GetInt("GlassInstallOnCase: 1"), 1);
  EXPECT_EQ(Stock("TestCaseGlass"), 0);

  // Here the call only starts the removal by lighting the screws. The pane stays in its slot until
  // both are out.
  computer->DisconectGlass();
  EXPECT_TRUE(glass->screws[0].RemoveOutline->ActiveSelf() && glass->screws[1].RemoveOutline->ActiveSelf());
  // Taken out in the opposite order to the install, since the last screw is whichever one remains
  // and not a fixed index.
  glass->RemoveScrew(1);
  EXPECT_FALSE(glass->screws[1].ScrewObject->ActiveSelf());
  EXPECT_TRUE(computer->GlassSlot->IsOccupied());
  glass->RemoveScrew(0);
  EXPECT_FALSE(computer->GlassSlot->IsOccupied());
  EXPECT_EQ(prefs.GetInt("GlassInstallOnCase: 1"), 0);
  EXPECT_EQ(Stock("TestCaseGlass"), 1);
  EXPECT_TRUE(table->LastComponent_Need_Red.empty());
}

TEST_F(CaseCoversTest, FittedAndRestoredCoversKnowTheirCase) {
  // Restored from their keys (fitted by default).
  Case* restored = PutCase();
  ASSERT_TRUE(restored->FrontPanelScript);
  EXPECT_EQ(restored->FrontPanelScript->CaseScript.Get(), restored);
  EXPECT_EQ(restored->GlassSlot->ComponentObject->GetComponent<Glass>()->CaseScript.Get(), restored);
  restored->DisconectFrontPanel();
  // The reference must go with the panel. The case reaches the front ports through it, so a stale
  // one would lead to a panel that is no longer there.
  EXPECT_FALSE(restored->FrontPanelScript);
  restored->OnFrontPanelOutline(Template("TestFront"));
  restored->ConectFrontPanel();
  ASSERT_TRUE(restored->FrontPanelScript);
  EXPECT_EQ(restored->FrontPanelScript->CaseScript.Get(), restored);
}

TEST_F(CaseCoversTest, SwitchingTheHighlightsOffMidWayShowsEveryScrewAgain) {
  table->autoScrew = false;
  Case* computer = PutCase();
  Glass* glass = computer->GlassSlot->ComponentObject->GetComponent<Glass>();
  computer->DisconectGlass();
  // Leaves the glass half unscrewed, with one of its two screws out. Cancelling has to undo this
  // step, because the glass still counts as fitted.
  glass->RemoveScrew(0);
  ASSERT_FALSE(glass->screws[0].ScrewObject->ActiveSelf());
  computer->OffAllCaseOutline();
  for (const Screw& screw : glass->screws) {
    EXPECT_TRUE(screw.ScrewObject->ActiveSelf());
    EXPECT_FALSE(screw.InstallOutline->ActiveSelf() || screw.RemoveOutline->ActiveSelf());
  }
  EXPECT_TRUE(computer->GlassSlot->IsOccupied());
}

// A graphics card in the board's slot that stands before PCI position `position`.
void FitCard(World& world, MotherboardBase& board, int position) {
  GameObject* holder = world.CreateObject("GPU Slot", board.Owner());
  Slot* slot = holder->AddComponent<Slot>();
  // Ties the card to a position of the case. With one slot needed, the card stands before that
  // position and no other.
  slot->ReferenceSlotIndex = position;
  GameObject* card = world.CreateObject("Card", holder);
  card->AddComponent<GPU>()->SlotsNeed = 1;
  // The card is set directly and not through Connect, so no copy is made and no key or stock
  // changes. The tests get just the state that the cover check reads.
  slot->ComponentObject = card;
  board.GPUSlots.emplace_back(slot);
}

TEST_F(CaseCoversTest, SlotCoversComeOffOneByOneAndGoBackWithTheirKeysAndTheCaseItemsStock) {
  Case* computer = PutCase();
  const auto& pci = computer->PCISlots;
  ASSERT_TRUE(pci[0]->IsOccupied() && pci[1]->IsOccupied());

  computer->DisconectPCI(0);
  EXPECT_FALSE(pci[0]->IsOccupied());
  EXPECT_EQ(prefs.GetInt("0PCIInstallOnCase: 1", 1), 0);
  EXPECT_EQ(Stock("TestCasePCI"), 1);
  EXPECT_TRUE(RemoveLit(pci[1]));  // the other cover is still to come off
  // A removal stays open while another cover is still in, so the mode is left only with the second
  // one.
  EXPECT_TRUE(table->modes.empty());
  // Tapping the emptied position again must not raise the stock, or covers could be made from
  // nothing.
  computer->DisconectPCI(0);  // an empty position gives nothing back
  EXPECT_EQ(Stock("TestCasePCI"), 1);
  computer->DisconectPCI(1);
  EXPECT_EQ(prefs.GetInt("1PCIInstallOnCase: 1", 1), 0);
  EXPECT_EQ(Stock("TestCasePCI"), 2);
  EXPECT_EQ(table->modes, std::vector<bool>{false});
  table->modes.clear();

  computer->OnPCIOutline(Template("TestPCI"));
  EXPECT_TRUE(InstallLit(pci[0]) && InstallLit(pci[1]));
  // The positions are filled in the reverse of the order they were emptied in, so neither the keys
  // nor the end of the mode can depend on going from 0 upwards.
  computer->ConectPCI(1);
  Frames(1);
  EXPECT_EQ(PartsIn(pci[1]), 1u);
  EXPECT_EQ(prefs.GetInt("1PCIInstallOnCase: 1", 0), 1);
  EXPECT_EQ(Stock("TestCasePCI"), 1);
  EXPECT_TRUE(InstallLit(pci[0]) && !InstallLit(pci[1]));
  EXPECT_TRUE(table->modes.empty());
  computer->ConectPCI(0);
  EXPECT_EQ(prefs.GetInt("0PCIInstallOnCase: 1", 0), 1);
  EXPECT_EQ(Stock("TestCasePCI"), 0);
  EXPECT_EQ(table->modes, std::vector<bool>{false});
  EXPECT_TRUE(table->LastComponent_Need_Yellow.empty() && table->LastComponent_Need_Red.empty());
  computer->ConectPCI(0);  // a covered position takes nothing more
  EXPECT_EQ(PartsIn(pci[0]), 1u);
  EXPECT_EQ(Stock("TestCasePCI"), 0);
}

TEST_F(CaseCoversTest, APositionBehindAGraphicsCardTakesNoCoverAndDoesNotKeepTheModeOpen) {
  // Restores a board and leaves both positions uncovered, with a cover in stock for each. A
  // position can then be refused only because of the card.
  prefs.SetInt("MotherboardInstall: 1", 1);
  prefs.SetString("InstalledMotherboardName1", "TestBoard");
  prefs.SetInt("0PCIInstallOnCase: 1", 0);
  prefs.SetInt("1PCIInstallOnCase: 1", 0);
  prefs.SetInt("TestCasePCIItemCount", 2);
  Case* computer = PutCase();
  ASSERT_TRUE(computer->MotherboardScript);
  FitCard(world, *computer->MotherboardScript, 1);
  const auto& pci = computer->PCISlots;

  // The call fills pciSetList with one entry per position and returns whether any can take a
  // cover. Here position 0 can, and position 1 cannot because of the card.
  EXPECT_TRUE(computer->UpdatePCISetBuffer());
  EXPECT_EQ(computer->pciSetList, (std::vector<bool>{true, false}));
  computer->OnPCIOutline(Template("TestPCI"));
  EXPECT_TRUE(InstallLit(pci[0]));
  EXPECT_FALSE(InstallLit(pci[1]));
  computer->ConectPCI(1);
  EXPECT_FALSE(pci[1]->IsOccupied());
  EXPECT_FALSE(InstallLit(pci[0]));  // a refused tap switches the covers' highlights off
  // The refused tap has switched the highlights off, so the cover has to be picked again before
  // the next tap.
  computer->OnPCIOutline(Template("TestPCI"));
  computer->ConectPCI(0);
  EXPECT_TRUE(pci[0]->IsOccupied());
  EXPECT_EQ(Stock("TestCasePCI"), 1);
  EXPECT_EQ(table->modes, std::vector<bool>{false});  // complete although position 1 is empty
  EXPECT_FALSE(InstallLit(pci[1]));

  // Position 0 is now covered and position 1 is behind the card, so nothing is left to fill, and
  // picking a cover lights neither.
  EXPECT_FALSE(computer->UpdatePCISetBuffer());
  computer->OnPCIOutline(Template("TestPCI"));
  EXPECT_FALSE(InstallLit(pci[0]) || InstallLit(pci[1]));
  computer->OnPCIOutline(Template("TestSide"));
  EXPECT_TRUE(Log::Contains("TestSide is not its slot cover"));
}

// Holds functions and not member pointers, because the ports hang on different objects: one on the
// case itself, the other on the front panel reached through the case.
struct USBPort {
  const char* installKey;
  Ref<Slot> (*port)(Case&);
  void (*conect)(Case&);
  void (*disconect)(Case&);
};

const USBPort kUSBPorts[] = {
    {"0USBInstallInCase: 1", [](Case& c) { return c.USBSlots[0]; }, [](Case& c) { c.ConectUSB(0); },
     [](Case& c) { c.DisconectUSB(0); }},
    {"1USBInstallInFront: 1", [](Case& c) { return c.FrontPanelScript->USBSlots[1]; },
     [](Case& c) { c.FrontPanelScript->ConectUSB(1); }, [](Case& c) { c.FrontPanelScript->DisconectUSB(1); }},
};

TEST_F(CaseCoversTest, ADriveLightsEveryFreePortAndGoesInAndOutOfOneWithItsKeyAndStock) {
  for (const USBPort& kind : kUSBPorts) {
    SCOPED_TRACE(kind.installKey);
    // Set again for each port, so both passes start from two drives. The install then leaves one
    // and the removal brings back the second.
    prefs.SetInt("USBDriveItemCount", 2);
    Case* computer = PutCase();
    ASSERT_TRUE(computer->FrontPanelScript);
    // Keeps its own reference to the port, so the checks need not look it up through the front
    // panel again.
    const Ref<Slot> port = kind.port(*computer);

    computer->OnUSBOutline();
    EXPECT_TRUE(InstallLit(computer->USBSlots[0]));
    EXPECT_TRUE(InstallLit(computer->FrontPanelScript->USBSlots[0]) &&
                InstallLit(computer->FrontPanelScript->USBSlots[1]));
    kind.conect(*computer);
    EXPECT_EQ(PartsIn(port), 1u);
    EXPECT_EQ(prefs.GetInt(kind.installKey, 0), 1);
    EXPECT_EQ(Stock("USBDrive"), 1);
    EXPECT_EQ(table->modes, std::vector<bool>{false});  // one drive a pick
    // One port was filled, yet the free ones go dark too, since the pick ends with the first drive
    // fitted.
    EXPECT_FALSE(InstallLit(computer->USBSlots[0]) || InstallLit(computer->FrontPanelScript->USBSlots[0]));
    table->modes.clear();

    kind.disconect(*computer);
    EXPECT_FALSE(port->IsOccupied());
    EXPECT_EQ(prefs.GetInt(kind.installKey, 1), 0);
    EXPECT_EQ(Stock("USBDrive"), 2);
    EXPECT_EQ(table->modes, std::vector<bool>{false});
    world.Destroy(computer->Owner());
    Frames(1);
    table->modes.clear();
  }
}

TEST_F(CaseCoversTest, DrivesInTheFrontPortsComeBackAndHoldThePanelUntilTheyAreOut) {
  prefs.SetInt("0USBInstallInFront: 1", 1);
  prefs.SetInt("1USBInstallInFront: 1", 1);
  prefs.SetInt("0USBInstallInCase: 1", 1);
  Case* computer = PutCase();
  ASSERT_TRUE(computer->FrontPanelScript);
  const auto& ports = computer->FrontPanelScript->USBSlots;
  EXPECT_TRUE(ports[0]->IsOccupied() && ports[1]->IsOccupied());
  EXPECT_TRUE(computer->USBSlots[0]->IsOccupied());

  computer->DisconectFrontPanel();
  EXPECT_TRUE(computer->FrontPanelSlot->IsOccupied());
  // The refused removal lights the drive that stands in the way and lists it as a requirement,
  // while the panel's own key stays at 1.
  EXPECT_TRUE(RemoveLit(ports[0]));
  EXPECT_TRUE(Lists(table->LastComponent_Requirement, ports[0]));
  EXPECT_EQ(prefs.GetInt("FrontPanelInstallOnCase: 1", 1), 1);

  computer->FrontPanelScript->DisconectUSB(0);
  // With the first drive out, the new attempt must find the second one. A check that stopped at
  // port 0 would let the panel go with a drive still in it.
  computer->DisconectFrontPanel();  // the second drive holds it as well
  EXPECT_TRUE(computer->FrontPanelSlot->IsOccupied());
  EXPECT_TRUE(RemoveLit(ports[1]));
  computer->FrontPanelScript->DisconectUSB(1);
  EXPECT_TRUE(RemoveLit(computer->FrontPanelSlot));  // the queued panel relights
  computer->DisconectFrontPanel();
  EXPECT_FALSE(computer->FrontPanelSlot->IsOccupied());
  EXPECT_EQ(prefs.GetInt("FrontPanelInstallOnCase: 1", 1), 0);
  // The stock starts at none and gains the two front drives. The drive in the case's own port
  // stays in, since it does not hold the panel.
  EXPECT_EQ(Stock("USBDrive"), 2);
  EXPECT_TRUE(table->LastComponent_Need_Red.empty() && table->LastComponent_Requirement.empty());
}

TEST_F(CaseCoversTest, AFittedRiserIsTheBoardsLastGraphicsSlotAndStaysWhileItHoldsACard) {
  prefs.SetInt("MotherboardInstall: 1", 1);
  prefs.SetString("InstalledMotherboardName1", "TestBoard");
  prefs.SetInt("TestRiserItemCount", 1);
  Case* computer = PutCase();
  MotherboardBase* board = computer->MotherboardScript.Get();
  ASSERT_TRUE(board);
  // Copied before the riser goes in, as the riser adds its slot to this same list. The count must
  // grow by one and later return to this value.
  const std::size_t boardSlots = board->GPUSlots.size();

  computer->OnRiserOutline(Template("TestRiser"), "TestRiser");
  EXPECT_TRUE(InstallLit(computer->RiserSlot));
  computer->ConectRiser();
  ASSERT_TRUE(computer->RiserSlot->IsOccupied());
  Riser* riser = computer->RiserSlot->ComponentObject->GetComponent<Riser>();
  ASSERT_EQ(board->GPUSlots.size(), boardSlots + 1);
  EXPECT_EQ(board->GPUSlots.back(), riser->GPUSlot);
  // The board keeps the card names in step with its slots, one per index. Adding the riser's slot
  // without a name would leave that index without an entry.
  EXPECT_EQ(board->GPUName.size(), board->GPUSlots.size());
  EXPECT_EQ(riser->MotherboardScript.Get(), board);
  EXPECT_EQ(riser->GPUSlot->ReferenceSlotIndex, 3);
  EXPECT_EQ(prefs.GetInt("RiserInstall: 1", 0), 1);
  EXPECT_EQ(prefs.GetString("InstalledRiserName1"), "TestRiser");
  // The name is saved under the key that carries the table's number, and the bare key must not
  // appear beside it.
  EXPECT_FALSE(prefs.HasKey("InstalledRiserName"));
  EXPECT_EQ(Stock("TestRiser"), 0);
  EXPECT_EQ(table->modes, std::vector<bool>{false});

  // A card set by hand is enough to hold the riser. Taking the riser out now would leave the board
  // listing a slot that still has a card in it.
  riser->GPUSlot->ComponentObject = world.CreateObject("Card", riser->GPUSlot->Owner());
  computer->DisconectRiser();
  EXPECT_TRUE(computer->RiserSlot->IsOccupied());
  riser->GPUSlot->ComponentObject = nullptr;
  computer->DisconectRiser();
  EXPECT_FALSE(computer->RiserSlot->IsOccupied());
  EXPECT_EQ(board->GPUSlots.size(), boardSlots);
  EXPECT_EQ(prefs.GetInt("RiserInstall: 1", 1), 0);
  // The install key stays and is set to 0, while the name key is removed altogether, so no old
  // riser name is left behind for this table.
  EXPECT_FALSE(prefs.HasKey("InstalledRiserName1"));
  EXPECT_EQ(Stock("TestRiser"), 1);
}

}  // namespace
}  // namespace kb
