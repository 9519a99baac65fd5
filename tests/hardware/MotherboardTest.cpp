// The motherboard controller's own checks: when a board may come out of its case, when it
// lets the computer start, switching all its highlights off, and the shipped board models.

#include "hardware/Motherboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "hardware/Case.h"
#include "hardware/records/Cpu.h"

namespace kb {
namespace {

// A board in a case, with a slot of every kind (two where the board may have several) and
// one shield slot covering both M.2 slots, fitted as the board is sold.
struct Computer {
  // The board has to exist before the first NewSlot call, because the short form hangs the slot
  // under it.
  Computer() {
    board = world.CreateObject("Board")->AddComponent<Motherboard>();
    board->CPUSlot = NewSlot("CPU");
    board->CPUFanSlot = NewSlot("Cooler");
    board->GPUSlots = {NewSlot("GPU 0"), NewSlot("GPU 1")};
    board->RAMSlots = {NewSlot("RAM 0"), NewSlot("RAM 1")};
    board->M2Slots = {NewSlot("M2 0"), NewSlot("M2 1")};
    shield = NewSlot("Shield");
    // Both drive slots point to the same shield slot, so fitting it once covers them both and
    // taking it off uncovers both.
    for (const Ref<Slot>& slot : board->M2Slots) slot->Shield = shield;
    Fit(*shield);
    // The first entry is null on purpose, so the board's walks over this list must cope with a gap
    // before the real slot.
    board->DIMM2Slots = {nullptr, NewSlot("DIMM2")};
    board->USBSlots = {NewSlot("USB")};
    computer = world.CreateObject("Case")->AddComponent<Case>();
    // These two slots hang under the case, not the board. The highlight test tells the case's
    // highlights from the board's by that parent.
    computer->HDDSlots = {NewSlot("HDD", computer->Owner())};
    computer->SSDSlots = {NewSlot("SSD", computer->Owner())};
    board->CaseScript = computer;
  }

  Slot* NewSlot(const char* name) { return NewSlot(name, board->Owner()); }

  // Every slot gets its own pair of highlights, both off at first and both noted in `highlights`.
  Slot* NewSlot(const char* name, GameObject* parent) {
    GameObject* object = world.CreateObject(name, parent);
    auto* slot = object->AddComponent<Slot>();
    slot->InstallOutline = Highlight("Install", object);
    slot->RemoveOutline = Highlight("Remove", object);
    return slot;
  }

  // Use this for any highlight the board is meant to switch off: it records the object, and the
  // highlight test walks that record.
  GameObject* Highlight(const char* name, GameObject* parent) {
    GameObject* highlight = world.CreateObject(name, parent);
    highlight->SetActive(false);
    highlights.push_back(highlight);
    return highlight;
  }

  // Puts the one blank part into the slot and returns the object now fitted there, which a test
  // can add components to. The check is an EXPECT because a fatal assertion cannot be used in a
  // function that returns a value.
  GameObject* Fit(Slot& slot) {
    GameObject* fitted = slot.Connect(&part, false);
    EXPECT_NE(fitted, nullptr) << slot.Owner()->name;
    return fitted;
  }

  World world;
  GameObject part{"Part"};
  Motherboard* board = nullptr;
  Case* computer = nullptr;
  Slot* shield = nullptr;
  std::vector<GameObject*> highlights;
};

TEST(Motherboard, ComesOutOnlyWithNothingOnItButWhatItIsSoldWith) {
  struct Row {
    const char* what;
    // A plain function pointer, so the lambdas in the table may capture nothing and reach
    // everything through their argument.
    void (*change)(Computer&);
    bool empty;
  };
  const Row rows[] = {
      {"as sold", [](Computer&) {}, true},
      {"a processor", [](Computer& c) { c.Fit(*c.board->CPUSlot); }, false},
      {"a cooler", [](Computer& c) { c.Fit(*c.board->CPUFanSlot); }, false},
      {"a card in the second graphics slot", [](Computer& c) { c.Fit(*c.board->GPUSlots[1]); }, false},
      {"a module in the second memory slot", [](Computer& c) { c.Fit(*c.board->RAMSlots[1]); }, false},
      {"an M.2 drive", [](Computer& c) { c.Fit(*c.board->M2Slots[1]); }, false},
      {"a USB drive", [](Computer& c) { c.Fit(*c.board->USBSlots[0]); }, false},
      {"its shield missing", [](Computer& c) { c.shield->DisConnect(false); }, false},
      {"a DIMM2 card, which goes with it", [](Computer& c) { c.Fit(*c.board->DIMM2Slots[1]); }, true},
      {"the DIMM2 card it is sold with, on",
       [](Computer& c) {
         // Naming a prefab makes the card part of the board as sold, so it has to be on for the
         // board to count as empty. With no prefab, as in the row above, a fitted card makes no
         // difference.
         c.board->DIMM2Prefab = &c.part;
         c.Fit(*c.board->DIMM2Slots[1]);
       },
       true},
      {"the DIMM2 card it is sold with, taken off", [](Computer& c) { c.board->DIMM2Prefab = &c.part; }, false},
      {"drives in the case only",
       [](Computer& c) {
         // Drives in the case belong to the case and do not keep the board from coming out.
         c.Fit(*c.computer->HDDSlots[0]);
         c.Fit(*c.computer->SSDSlots[0]);
       },
       true},
  };
  for (const Row& row : rows) {
    // Each row starts from a fresh computer, so one row's change cannot show up in the next.
    Computer c;
    row.change(c);
    EXPECT_EQ(c.board->MotherboardIsEmpty(), row.empty) << row.what;
  }
}

TEST(Motherboard, StartsWithACooledProcessorMemoryAndADrive) {
  // The defaults describe a board with memory slots, in a case, with nothing fitted that does not
  // start. A row names just what differs, in the order the fields are declared.
  struct Row {
    const char* what;
    bool cpu = false, cooler = false, ram = false, m2 = false, hdd = false, ssd = false;
    bool memorySlots = true;
    bool inCase = true;
    bool runs = false;
  };
  // Most rows take one thing away from a set that runs. "No cooler" has a processor, memory and a
  // hard disk and must not start, while a board with no memory slots at all must start without a
  // module.
  const Row rows[] = {
      {.what = "nothing", .runs = false},
      {.what = "only a hard disk", .cpu = true, .cooler = true, .ram = true, .hdd = true, .runs = true},
      {.what = "only an SSD", .cpu = true, .cooler = true, .ram = true, .ssd = true, .runs = true},
      {.what = "only an M.2 drive", .cpu = true, .cooler = true, .ram = true, .m2 = true, .runs = true},
      {.what = "an M.2 drive, in no case", .cpu = true, .cooler = true, .ram = true, .m2 = true, .inCase = false,
       .runs = true},
      {.what = "no drive", .cpu = true, .cooler = true, .ram = true, .runs = false},
      {.what = "no drive, in no case", .cpu = true, .cooler = true, .ram = true, .inCase = false,
       .runs = false},
      {.what = "no cooler", .cpu = true, .ram = true, .hdd = true, .runs = false},
      {.what = "no processor", .cooler = true, .ram = true, .hdd = true, .runs = false},
      {.what = "no module", .cpu = true, .cooler = true, .hdd = true, .runs = false},
      {.what = "a board without memory slots", .cpu = true, .cooler = true, .hdd = true, .memorySlots = false,
       .runs = true},
  };
  // The module and the drive go into second slots, which a look at the first alone misses.
  for (const Row& row : rows) {
    Computer c;
    Motherboard& board = *c.board;
    if (row.cpu) c.Fit(*board.CPUSlot);
    if (row.cooler) c.Fit(*board.CPUFanSlot);
    if (row.ram) c.Fit(*board.RAMSlots[1]);
    if (row.m2) c.Fit(*board.M2Slots[1]);
    if (row.hdd) c.Fit(*c.computer->HDDSlots[0]);
    if (row.ssd) c.Fit(*c.computer->SSDSlots[0]);
    // With the list empty there is no slot left to fill, so the missing module no longer holds the
    // board back.
    if (!row.memorySlots) board.RAMSlots.clear();
    // Without a case there are no hard disk or SSD slots to look at. An M.2 drive on the board
    // must still be enough, and no drive must give false.
    if (!row.inCase) board.CaseScript = nullptr;
    EXPECT_EQ(board.CanOnMotherboard(), row.runs) << row.what;
  }
}

TEST(Motherboard, SwitchesEveryHighlightOfItsOwnOffButLeavesTheAppliedPaste) {
  Computer c;
  Motherboard& board = *c.board;
  GameObject* processor = c.Fit(*board.CPUSlot);
  // The fitted part is blank, so it needs a processor record of its own before it can hold a paste
  // object.
  auto* cpu = processor->AddComponent<Cpu>();
  cpu->PasteObject = c.world.CreateObject("Paste", processor);
  // Created before the applied paste so that it is the first child, the place where the paste
  // highlight is looked for. It is added to the list by hand because it is not made through
  // Highlight.
  c.highlights.push_back(c.world.CreateObject("Paste highlight", cpu->PasteObject.Get()));
  // Kept out of `highlights`: this is the paste itself, and it must stay visible when the
  // highlights go off.
  GameObject* applied = c.world.CreateObject("Applied paste", cpu->PasteObject.Get());
  board.CPUSlot->SoketHanderOutline = c.Highlight("Lever", board.CPUSlot->Owner());
  GameObject* clip = c.world.CreateObject("Clip", board.RAMSlots[0]->Owner());
  board.RAMSlots[0]->Clips = {clip};
  // The clip's highlight is its child, so the board has to look below the clip and not switch off
  // the clip itself.
  c.Highlight("Clip highlight", clip);
  // Everything is lit first, the case's four highlights included, so any that the board misses
  // stays visibly on.
  for (GameObject* highlight : c.highlights) highlight->SetActive(true);

  board.OffAllMotherboardOutline();

  for (const GameObject* highlight : c.highlights) {
    const bool caseOwn = highlight->IsChildOf(c.computer->Owner());
    // The expected state is on for highlights under the case and off for the rest. ActiveSelf is
    // read so that a highlight merely hidden by a switched-off parent does not pass as off.
    EXPECT_EQ(highlight->ActiveSelf(), caseOwn) << highlight->Path();
  }
  EXPECT_TRUE(applied->ActiveSelf());
}

// ---- the shipped models ----

TEST(MotherboardContent, EveryBoardModelListsItsSlotsStartsAndFitsACase) {
  AssetLibrary assets(KB_ASSETS_DIR);
  // Gathers the sizes of all the case models into one list. Duplicates do no harm, as it is only
  // searched.
  std::vector<MotherboardSize> caseSizes;
  for (const char* model : {"AeroM", "Tower7White", "CubeMini", "MonolithXL"}) {
    const GameObject* caseModel = assets.Template(model);
    ASSERT_NE(caseModel, nullptr) << model;
    const auto& sizes = caseModel->GetComponent<Case>()->SupportMotherboardSizes;
    caseSizes.insert(caseSizes.end(), sizes.begin(), sizes.end());
  }
  using Listed = std::vector<const Slot*>;
  // Turns the references into plain pointers in the same order, so a list can be compared directly
  // with the slots found in the model. A null entry stays in and would make the comparison fail.
  const auto listed = [](const std::vector<Ref<Slot>>& slots) {
    Listed out;
    for (const Ref<Slot>& slot : slots) out.push_back(slot.Get());
    return out;
  };
  World world;
  for (const char* name : {"ForgeB4", "ForgeM4", "ForgeX5", "RelicA3", "PylonH3", "PylonZ3"}) {
    const GameObject* model = assets.Template(name);
    ASSERT_NE(model, nullptr) << name;
    const Motherboard* board = model->GetComponent<Motherboard>();
    ASSERT_NE(board, nullptr) << name;
    // A type with no slots gives an empty list when looked up, which matches a board whose own
    // list is empty.
    std::map<SlotType, Listed> inModel;
    for (const Slot* slot : model->GetComponentsInChildren<Slot>(true)) inModel[slot->Type].push_back(slot);
    // A list of one, so the model must hold exactly one slot of this type and the board must point
    // to it. The longer lists below must match in order as well as in content.
    EXPECT_EQ(listed({board->CPUSlot}), inModel[SlotType::CPU]) << name;
    EXPECT_EQ(listed({board->CPUFanSlot}), inModel[SlotType::CPUFan]) << name;
    EXPECT_EQ(listed(board->GPUSlots), inModel[SlotType::GPU]) << name;
    EXPECT_EQ(listed(board->RAMSlots), inModel[SlotType::RAM]) << name;
    EXPECT_EQ(listed(board->DIMM2Slots), inModel[SlotType::DIMM2]) << name;
    EXPECT_EQ(listed(board->USBSlots), inModel[SlotType::USB]) << name;
    // One case that takes the size is enough.
    EXPECT_NE(std::find(caseSizes.begin(), caseSizes.end(), board->BoardSize), caseSizes.end())
        << name << " fits no case model";

    // The template is only read. A copy is put into a world and run for one frame, so that the
    // board has started before its name lists are measured.
    const auto* started = world.Instantiate(*model)->GetComponent<Motherboard>();
    world.Frame(Time::kFixedStep);
    // The names are kept by slot index, so each list needs one entry per slot, filled or not.
    EXPECT_EQ(started->GPUName.size(), started->GPUSlots.size()) << name;
    EXPECT_EQ(started->RAMName.size(), started->RAMSlots.size()) << name;
    EXPECT_EQ(started->M2Name.size(), started->M2Slots.size()) << name;
  }
}

}  // namespace
}  // namespace kb
