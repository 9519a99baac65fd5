// The shipped boards in the shipped cases, played in the workshop through the highlights a
// player taps: every board model, in every case model that takes its size, takes one part of
// each kind it has slots for (processor under its lever, paste, memory under its clips, an
// air cooler, a graphics card, an M.2 drive under its shield, a drive on a DIMM2 card, a USB
// drive), can start, and gives every part back in remove mode until it is empty again.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/ContentData.h"
#include "core/Inventory.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "hardware/Case.h"
#include "hardware/Motherboard.h"
#include "hardware/records/Cpu.h"
#include "hardware/records/CpuFan.h"
#include "hardware/records/DIMM.h"
#include "hardware/records/GPU.h"
#include "hardware/records/Ram.h"
#include "player/Interactable.h"
#include "player/StayColidersCheck.h"

namespace kb {
namespace {

// Each case model is the parameter of one run of every test in the suite, so a name added here is
// tried with the whole board list below.
const char* const kCaseModels[] = {"AeroM", "Tower7White", "CubeMini", "MonolithXL"};
// The boards are looped over inside the tests, not passed as parameters. A board whose size the
// case does not take is skipped there, so the list needs no pairing with the cases.
const char* const kBoardModels[] = {"ForgeB4", "ForgeM4", "ForgeX5", "RelicA3",
                                    "PylonH3", "PylonZ3", "SummitT4", "PylonW7"};

// Open must run first, since it builds the world and finds the table, the case and the inventory.
// FitBoard then sets `board`, which FitEveryKind and TakeEverythingOut work on. A test may call
// Open again to start over with an empty case.
class BoardContentTest : public ::testing::TestWithParam<const char*> {
 protected:
  // The asset library is made once per test and shared by every world that Open builds.
  BoardContentTest() : assets(KB_ASSETS_DIR) {}

  // The case on table 0 with every cover and slot cover off, and plenty of every item.
  void Open(const std::string& caseModel) {
    // The board lives in the world that is about to go, so its pointer is dropped first. The old
    // world also goes before the preferences are emptied, so nothing it might store on the way out
    // reaches the next one.
    board = nullptr;
    world.reset();
    prefs.DeleteAll();
    Log::Clear();
    // These keys have to be in the store before LoadScene below, because the scene is expected to
    // come up with this case already standing on table 0.
    prefs.SetString("CaseInstallOnTable: 0", caseModel);
    for (const char* cover : {"GlassInstallOnCase: 0", "SidePanelInstallOnCase: 0", "FrontPanelInstallOnCase: 0",
                              "PSUShellInstallOnCase: 0"})
      prefs.SetInt(cover, 0);
    // Writes the keys "0PCIInstallOnCase: 0" to "7PCIInstallOnCase: 0", however many slots the
    // case model has.
    for (int i = 0; i < 8; ++i) prefs.SetInt(std::to_string(i) + "PCIInstallOnCase: 0", 0);
    world = std::make_unique<World>();
    world->SetAssets(&assets);
    world->SetPrefs(&prefs);
    ASSERT_TRUE(world->LoadScene("Workshop"));
    Frames(2);
    inventory = Inventory::instance.Get();
    // Five of everything is the baseline the tests count from: a fitted part leaves 4 and a
    // returned one makes 5 again. Changing the number here means changing it in those checks too.
    inventory->Catalogue()->ForEachItem([&](const ItemObject& item) { prefs.SetInt(item.SaveKey + "ItemCount", 5); });
    table = world->Find("Tables/Table 0")->GetComponent<TableBase>();
    // Null when the table holds no case or something of another type. The assertion leaves only
    // Open, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    computer = dynamic_cast<Case*>(table->CaseScript.Get());
    ASSERT_NE(computer, nullptr);
  }

  // An empty size list means the case takes every board. Reads `computer`, so Open has to come
  // first.
  bool Fits(const Motherboard& model) const {
    const auto& sizes = computer->SupportMotherboardSizes;
    return sizes.empty() || std::find(sizes.begin(), sizes.end(), model.BoardSize) != sizes.end();
  }

  // The first catalogue item of the kind whose template passes the test.
  template <class Record, class Test>
  std::string ItemWith(EnumItemType type, Test test) const {
    // The walk over the catalogue does not stop at a match. Once `found` is set, the later items
    // are passed over without fetching their templates, so the first match wins. The result is
    // empty when nothing matches, which callers must check before using it as a key.
    std::string found;
    inventory->Catalogue()->ForEachItem([&](const ItemObject& item) {
      const GameObject* model = found.empty() && item.itemType == type ? inventory->GetTemplate(item) : nullptr;
      const Record* record = model ? model->GetComponent<Record>() : nullptr;
      if (record && test(*record)) found = item.SaveKey;
    });
    return found;
  }
  // The item is dereferenced unchecked, so the key must be one the catalogue knows.
  const GameObject* Model(const std::string& key) const { return inventory->GetTemplate(*inventory->GetItemClass(key)); }

  // Asks for ActiveInHierarchy, so a highlight that is on under a switched-off parent counts as
  // not lit. The hit goes straight to the component, with no aiming involved.
  static void Tap(const Ref<GameObject>& highlight, const std::string& what) {
    ASSERT_TRUE(highlight && highlight->ActiveInHierarchy()) << what << " is not lit";
    highlight->GetComponent<Interactable>()->Hit();
  }
  // Fit tests read their probes after a few frames; the lever turns for LeverSteps steps.
  void TapAndWait(const Ref<GameObject>& highlight, const std::string& what, bool lever = false) {
    // A fatal failure in Tap returns from Tap alone. Without this wrapper the frames would run on
    // after a highlight that was never lit.
    ASSERT_NO_FATAL_FAILURE(Tap(highlight, what));
    // The lever wait reads the step count from the board, so `lever` may be true only after
    // FitBoard. The plain wait leaves `board` alone, which lets FitBoard use it while the pointer
    // is still null.
    Frames(lever ? board->LeverSteps + 2 : 5);
  }
  void Frames(int count) {
    // Every frame gets the same time step, so waits are counted in steps and do not depend on the
    // machine's speed.
    for (int i = 0; i < count; ++i) world->Frame(Time::kFixedStep);
  }
  int Stock(const std::string& key) const { return prefs.GetInt(key + "ItemCount", 0); }

  // Lights the case's board slot for this model, taps it, then picks up the board that the case
  // now holds. That fitted board, not the template, is what the later steps work on.
  void FitBoard(const std::string& key) {
    computer->OnMotherboardOutline(Model(key), key);
    ASSERT_NO_FATAL_FAILURE(TapAndWait(computer->MotherboardSlot->InstallOutline, "the board slot"));
    board = dynamic_cast<Motherboard*>(computer->MotherboardScript.Get());
    ASSERT_NE(board, nullptr);
  }

  void FitEveryKind();
  void TakeEverythingOut();

  // Members are destroyed in reverse order, so the world goes before the preferences and the
  // assets it holds pointers to. Keep `world` declared after both.
  AssetLibrary assets;
  MemoryPreferenceStore prefs;
  std::unique_ptr<World> world;
  // These four are plain pointers that own nothing. Open looks up the first three again for each
  // new world, and FitBoard sets the last.
  Inventory* inventory = nullptr;
  TableBase* table = nullptr;
  Case* computer = nullptr;
  Motherboard* board = nullptr;
};

// Each part follows the same path: pick a key, have the board light the places for it, tap them,
// check the slot. The processor comes first because the paste is put on the fitted processor.
void BoardContentTest::FitEveryKind() {
  Motherboard& b = *board;
  const std::string cpu = ItemWith<Cpu>(EnumItemType::Processor, [&](const Cpu& c) { return c.SoketType == b.BoardSoketType; });
  ASSERT_FALSE(cpu.empty()) << "no processor for the socket";
  b.OnCPUOutline(Model(cpu), cpu);
  // The first tap moves the lever out of the way and the second puts the processor in. The lever
  // closes again after the second, so both taps wait for its full turn.
  ASSERT_NO_FATAL_FAILURE(TapAndWait(b.CPUSlot->SoketHanderOutline, "the lever", true));
  ASSERT_NO_FATAL_FAILURE(TapAndWait(b.CPUSlot->InstallOutline, "the socket", true));
  ASSERT_TRUE(b.CPUSlot->IsOccupied());
  EXPECT_FALSE(b.SocketHandlerIsUp);

  b.OnTermalPasteOutline();
  // The paste highlight is the first child of the paste object on the fitted processor, so the
  // slot's own component is asked, not the template.
  ASSERT_NO_FATAL_FAILURE(TapAndWait(b.CPUSlot->ComponentObject->GetComponent<Cpu>()->PasteObject->Child(0), "the paste"));
  EXPECT_EQ(prefs.GetInt("TermalPasteInstall: 0"), 1);

  const std::string ram = ItemWith<Ram>(EnumItemType::RAM, [&](const Ram& r) { return r.MemoryType == b.MemoryTypeSupport; });
  ASSERT_FALSE(ram.empty()) << "no memory of the board's type";
  b.OnRAMOutline(Model(ram), ram);
  ASSERT_NO_FATAL_FAILURE(TapAndWait(b.RAMSlots[0]->InstallOutline, "memory slot 0"));
  // The slot is checked only after its clips have been tapped, one at a time. Each clip carries
  // its highlight as its first child.
  for (const Ref<GameObject>& clip : b.RAMSlots[0]->Clips) ASSERT_NO_FATAL_FAILURE(TapAndWait(clip->Child(0), "a clip"));
  ASSERT_TRUE(b.RAMSlots[0]->IsOccupied()) << ram << " met something";

  // A processor names one socket but a cooler lists several, so the board's socket is searched for
  // in the list.
  const std::string cooler = ItemWith<CpuFan>(EnumItemType::ProcessorColler, [&](const CpuFan& f) {
    return std::find(f.SupportSoketType.begin(), f.SupportSoketType.end(), b.BoardSoketType) != f.SupportSoketType.end();
  });
  ASSERT_FALSE(cooler.empty()) << "no air cooler for the socket";
  b.OnCPUFanOutline(Model(cooler), cooler);
  ASSERT_NO_FATAL_FAILURE(TapAndWait(b.CPUFanSlot->InstallOutline, "the cooler slot"));
  ASSERT_TRUE(b.CPUFanSlot->IsOccupied()) << cooler << " met something";

  b.OnGPUOutline(Model("NovaN3Lite"), "NovaN3Lite");
  ASSERT_NO_FATAL_FAILURE(TapAndWait(b.GPUSlots[0]->InstallOutline, "graphics slot 0"));
  ASSERT_TRUE(b.GPUSlots[0]->IsOccupied()) << "the graphics card met something";

  // The drive goes in under the shield, which comes off and back on.
  b.OnM2Outline(Model("Streak500"), "Streak500");
  // The slot is tapped twice. The first tap, with the shield still on, leads to the shield's
  // remove highlight; the second, with the shield off, fits the drive.
  ASSERT_NO_FATAL_FAILURE(TapAndWait(b.M2Slots[0]->InstallOutline, "M.2 slot 0"));
  ASSERT_NO_FATAL_FAILURE(TapAndWait(b.M2Slots[0]->Shield->RemoveOutline, "the shield"));
  ASSERT_NO_FATAL_FAILURE(TapAndWait(b.M2Slots[0]->InstallOutline, "M.2 slot 0"));
  ASSERT_TRUE(b.M2Slots[0]->IsOccupied());
  b.OnM2ShieldOutline(b.M2ShieldPrefab.Get());
  ASSERT_NO_FATAL_FAILURE(TapAndWait(b.M2Slots[0]->Shield->InstallOutline, "the shield slot"));
  ASSERT_TRUE(b.M2Slots[0]->Shield->IsOccupied());

  if (!b.DIMM2Slots.empty()) {
    // The last entry is used because the card's slots come after the board's own. A null entry
    // here would mean that the card's slots were not joined to the list.
    ASSERT_TRUE(b.M2Slots.back()) << "the card's M.2 slots follow the board's";
    Slot& onCard = *b.M2Slots.back();
    b.OnM2Outline(Model("Streak1TB"), "Streak1TB");
    ASSERT_NO_FATAL_FAILURE(TapAndWait(onCard.InstallOutline, "the card's last M.2 slot"));
    ASSERT_TRUE(onCard.IsOccupied());
  }
  b.OnUSBOutline();
  ASSERT_NO_FATAL_FAILURE(TapAndWait(b.USBSlots[0]->InstallOutline, "board USB port 0"));
  ASSERT_TRUE(b.USBSlots[0]->IsOccupied());
  // Asked last, when the processor, cooler, memory and a drive are all in place.
  EXPECT_TRUE(b.CanOnMotherboard());
}

// Undoes FitEveryKind on the same board. What covers another part goes first: the shield before
// the M.2 drive, the cooler before the processor.
void BoardContentTest::TakeEverythingOut() {
  Motherboard& b = *board;
  // Switched on again before each part, so no step relies on the mode lasting beyond the previous
  // removal.
  const auto removeMode = [&] { table->SetDisconectMode(true); };
  removeMode();
  ASSERT_NO_FATAL_FAILURE(TapAndWait(b.USBSlots[0]->RemoveOutline, "the USB drive"));
  if (!b.DIMM2Slots.empty()) {
    removeMode();
    ASSERT_NO_FATAL_FAILURE(TapAndWait(b.M2Slots.back()->RemoveOutline, "the card's drive"));
  }
  removeMode();
  ASSERT_NO_FATAL_FAILURE(TapAndWait(b.M2Slots[0]->Shield->RemoveOutline, "the shield"));
  removeMode();
  ASSERT_NO_FATAL_FAILURE(TapAndWait(b.M2Slots[0]->RemoveOutline, "the M.2 drive"));
  removeMode();
  ASSERT_NO_FATAL_FAILURE(TapAndWait(b.GPUSlots[0]->RemoveOutline, "the graphics card"));
  removeMode();
  ASSERT_NO_FATAL_FAILURE(TapAndWait(b.RAMSlots[0]->RemoveOutline, "the memory"));
  removeMode();
  ASSERT_NO_FATAL_FAILURE(TapAndWait(b.CPUFanSlot->RemoveOutline, "the cooler"));
  removeMode();
  // With the lever down, this tap leads to the lever's highlight. Once the lever has turned, the
  // processor's own highlight is tapped again and it comes out. The three taps are one sequence,
  // so remove mode is not set again between them.
  ASSERT_NO_FATAL_FAILURE(TapAndWait(b.CPUSlot->RemoveOutline, "the processor"));
  ASSERT_NO_FATAL_FAILURE(TapAndWait(b.CPUSlot->SoketHanderOutline, "the lever", true));
  ASSERT_NO_FATAL_FAILURE(TapAndWait(b.CPUSlot->RemoveOutline, "the processor"));
  // The shield goes back: a board comes out as it was sold.
  b.OnM2ShieldOutline(b.M2ShieldPrefab.Get());
  // Without its shield the board does not count as empty, even with every added part gone.
  ASSERT_NO_FATAL_FAILURE(TapAndWait(b.M2Slots[0]->Shield->InstallOutline, "the shield slot"));
  EXPECT_TRUE(b.MotherboardIsEmpty());
}

TEST_P(BoardContentTest, EveryBoardTakesOnePartOfEachKindAndGivesThemBack) {
  for (const char* boardModel : kBoardModels) {
    ASSERT_NO_FATAL_FAILURE(Open(GetParam()));
    // The size is read from the template, before anything is fitted. Open has to come first even
    // for a board that is skipped, because Fits looks at the case in the world.
    if (!Fits(*assets.Template(boardModel)->GetComponent<Motherboard>())) continue;
    SCOPED_TRACE(std::string(boardModel) + " in " + GetParam());
    ASSERT_NO_FATAL_FAILURE(FitBoard(boardModel));
    ASSERT_NO_FATAL_FAILURE(FitEveryKind());
    ASSERT_NO_FATAL_FAILURE(TakeEverythingOut());
    inventory->Catalogue()->ForEachItem([&](const ItemObject& item) {
      // The paste has been used up and the board is still in the case, so these two are left out.
      // Everything else must be back at 5.
      if (item.SaveKey != "TermalPaste" && item.SaveKey != boardModel) {
        EXPECT_EQ(Stock(item.SaveKey), 5) << item.SaveKey;
      }
    });
    // Open clears the log, so the count covers this board alone.
    EXPECT_EQ(Log::ErrorCount(), 0u);
  }
}

// No length is compared: a case's clearance in front of the graphics slots meets the fit test's
// probe of a card longer than the case takes, and the card is refused with nothing changed.
TEST_P(BoardContentTest, AGraphicsCardFitsExactlyWhenTheCaseIsLongEnough) {
  // One board is enough here, so the search stops at the first that fits and keeps the world that
  // was just opened for it.
  const char* boardModel = nullptr;
  for (const char* model : kBoardModels) {
    ASSERT_NO_FATAL_FAILURE(Open(GetParam()));
    if (Fits(*assets.Template(model)->GetComponent<Motherboard>())) {
      boardModel = model;
      break;
    }
  }
  // Every case in the list must take at least one of the boards.
  ASSERT_NE(boardModel, nullptr);
  ASSERT_NO_FATAL_FAILURE(FitBoard(boardModel));
  Slot& slot = *board->GPUSlots[0];
  int tooLong = 0;
  inventory->Catalogue()->ForEachItem([&](const ItemObject& item) {
    const GPU* card = item.itemType == EnumItemType::GPU ? Model(item.SaveKey)->GetComponent<GPU>() : nullptr;
    // The card takes SlotsNeed slots counted from the reference index. With index 1 and a need of
    // 2, the case must have at least 3. Items that are not graphics cards leave `card` null and
    // are passed over as well.
    const bool slotsEnough = card && computer->PCISlots.size() >= static_cast<std::size_t>(slot.ReferenceSlotIndex + card->SlotsNeed);
    if (!slotsEnough) return;  // refused for its width, which another test covers
    SCOPED_TRACE(item.SaveKey + " (" + std::to_string(card->Length) + " mm) in " + GetParam());
    // The limit itself still fits: with a limit of 300, a card of 300 goes in and one of 301 is
    // refused.
    const bool fits = card->Length <= computer->MaxGpuLenght;
    tooLong += !fits;
    board->OnGPUOutline(Model(item.SaveKey), item.SaveKey);
    // A fatal failure here leaves only the lambda, so the remaining cards are still tried.
    ASSERT_NO_FATAL_FAILURE(TapAndWait(slot.InstallOutline, "graphics slot 0"));
    ASSERT_EQ(slot.IsOccupied(), fits);
    EXPECT_EQ(Stock(item.SaveKey), fits ? 4 : 5);
    if (fits) {
      table->SetDisconectMode(true);
      ASSERT_NO_FATAL_FAILURE(TapAndWait(slot.RemoveOutline, "the graphics card"));
    }
    // Emptied after each card, so nothing listed for this one carries over to the next.
    table->LastComponent_Requirement.clear();
    EXPECT_EQ(Stock(item.SaveKey), 5);
  });
  // Makes sure the refusing branch really ran for this case. The parameter becomes a string first,
  // since comparing two char pointers would compare addresses.
  if (std::string(GetParam()) == "CubeMini") {
    EXPECT_GT(tooLong, 0) << "the small case refuses its longest cards";
  }
  EXPECT_EQ(Log::ErrorCount(), 0u);
}

// Two tests over four cases give eight runs.
INSTANTIATE_TEST_SUITE_P(Cases, BoardContentTest, ::testing::ValuesIn(kCaseModels));

}  // namespace
}  // namespace kb
