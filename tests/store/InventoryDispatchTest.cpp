// A picked item goes where it fits: by its kind to the waiting table's computer, only while
// that computer has room for it; otherwise the screen stays open and nothing is asked.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Inventory.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "hardware/MotherboardBase.h"
#include "hardware/Slot.h"
#include "store/InventoryScreen.h"
#include "workshop/TableLinks.h"

namespace kb {
namespace {

std::vector<std::string> calls;  // what the stand-ins were asked, in order

// An operation that takes the item closes the screen, as the real ones do.
void Took(std::string what) {
  calls.push_back(std::move(what));
  // The screen is looked up at the time of the call; with none alive, the call is still recorded
  // and nothing is closed.
  if (InventoryScreenBase* screen = InventoryScreenBase::instance.Get()) screen->TurnInventory(false);
}

// Stands in for a computer's case. Methods that accept an item go through Took and close the
// screen; clearing outlines is recorded without closing it, since no item has been taken at that
// point.
class DispatchCase final : public CaseBase {
  KB_COMPONENT(DispatchCase)
 public:
  Slot* RequirementSlot(SlotType) override { return nullptr; }
  void OffAllCaseOutline() override { calls.push_back("case off"); }
  // Follows the link that AddBoard sets, so a room has no board until its setup adds one.
  bool HasMotherboard() const override { return static_cast<bool>(MotherboardScript); }
  // Left unrecorded, so "board off" in the list can come from the board's own method and not from
  // the case.
  void OffAllMotherboardOutline() override {}
  void OnPSUOutline(const GameObject* model, const std::string& key) override {
    // Both arguments are kept, so the test sees that the model and the save key arrive together:
    // "psu Part Psu" is the model Part with the key Psu.
    Took("psu " + model->name + " " + key);
  }
  void OnFan120Outline(const GameObject*, const std::string&) override { Took("fan"); }
  void OnRiserOutline(const GameObject*, const std::string&) override { Took("riser"); }
  void OnGlassOutline(const GameObject*) override { Took("glass"); }
  // Worded differently from the board's entry because a USB drive is offered to both, and the
  // expected list also fixes which is asked first.
  void OnUSBOutline() override { Took("case usb"); }
};
KB_REGISTER_COMPONENT(DispatchCase);

// Stands in for the board, which receives memory and liquid coolers; the case receives the parts
// that need no board.
class DispatchBoard final : public MotherboardBase {
  KB_COMPONENT(DispatchBoard)
 public:
  void OffAllMotherboardOutline() override { calls.push_back("board off"); }
  void OnRAMOutline(const GameObject*, const std::string&) override { Took("ram"); }
  void OnCPULiquidOutline(const GameObject*, const std::string& key) override { Took("liquid " + key); }
  // This closes the screen before the case is asked, and the case must still be asked afterwards.
  void OnUSBOutline() override { Took("board usb"); }
};
KB_REGISTER_COMPONENT(DispatchBoard);

class DispatchTable final : public TableBase {
  KB_COMPONENT(DispatchTable)
 public:
  void OFFComputer() override {}
  // Records the switch and the name, so a picked sticker must turn the surfaces on: "sticker on
  // Sticker".
  void SetStickersSurfaceActivity(bool value, const std::string& name, const GameObject*) override {
    Took("sticker " + std::string(value ? "on " : "off ") + name);
  }
  void ContunePutNewCase(const GameObject* model, const std::string& key) override {
    Took("put " + model->name + " " + key);
  }
  void SwithOutlineActivity(bool) override {}
};
KB_REGISTER_COMPONENT(DispatchTable);

class DispatchManager final : public TableManagerBase {
  KB_COMPONENT(DispatchManager)
};
KB_REGISTER_COMPONENT(DispatchManager);

// The catalogue's one page, in order.
enum Item { kBox, kPsu, kFan, kRiser, kRam, kCooler240, kCooler120, kSticker, kUsb, kGlass, kGhost };

// A table with a case in a room whose screen is a passive copy: it builds no pages, and
// picking works all the same.
struct DispatchRoom {
  DispatchRoom() : assets(KB_TEST_DATA_DIR "/store") {
    calls.clear();
    Log::Clear();
    // Assets and preferences are set before any component is added, so a component that reads them
    // early finds them.
    world.SetAssets(&assets);
    world.SetPrefs(&prefs);
    GameObject* systems = world.CreateObject("Systems");
    inventory = systems->AddComponent<Inventory>();
    auto* manager = systems->AddComponent<DispatchManager>();
    screen = world.CreateObject("Screen")->AddComponent<InventoryScreen>();
    // No scene is loaded, so the links between screen, inventory, manager, table and case are made
    // by hand here.
    screen->InventoryScript = inventory;
    screen->TableManager = manager;
    table = world.CreateObject("Table")->AddComponent<DispatchTable>();
    manager->Tables.push_back(table);
    computer = world.CreateObject("Case", table->Owner())->AddComponent<DispatchCase>();
    table->CaseScript = computer;
    // Two empty fan mounts are what a room starts with; riser slots, radiator mounts and a board
    // are added by the setups that need them.
    computer->Fan120Slots = {NewSlot("Fan 0"), NewSlot("Fan 1")};
  }

  Slot* NewSlot(const std::string& name) { return world.CreateObject(name, computer->Owner())->AddComponent<Slot>(); }
  // A slot counts as taken once ComponentObject is set; what the part is does not matter here.
  void Fill(Slot* slot) { slot->ComponentObject = world.CreateObject("Part", slot->Owner()); }
  // Gives the board two free memory slots and leaves its memory type at the default, which accepts
  // the test module; a setup that sets DDR4 makes the same module unfit.
  DispatchBoard* AddBoard() {
    auto* board = world.CreateObject("Board", computer->Owner())->AddComponent<DispatchBoard>();
    board->RAMSlots = {NewSlot("RAM 0"), NewSlot("RAM 1")};
    computer->MotherboardScript = board;
    return board;
  }

  // Picks the item with the table in install mode; true when the screen gave up its return.
  bool PickForInstall(Item item) {
    table->WaitForSelectItem = true;
    // Set before the pick, so finding it false afterwards can only be the result of that pick.
    screen->ReturnToCaseActions = true;
    screen->SelectItemElement(0, item);
    return !screen->ReturnToCaseActions;
  }

  // Declared before the world, which is given pointers to both stores; members are destroyed in
  // reverse order, so the world goes first.
  AssetLibrary assets;
  MemoryPreferenceStore prefs;
  World world;
  // These objects belong to the world; the pointers are for the tests' convenience and must not be
  // deleted.
  Inventory* inventory = nullptr;
  InventoryScreen* screen = nullptr;
  DispatchTable* table = nullptr;
  DispatchCase* computer = nullptr;
};

TEST(InventoryDispatchTest, EachKindGoesToItsOperationOnlyWhileTheComputerHasRoom) {
  using Setup = std::function<void(DispatchRoom&)>;
  const Setup none = [](DispatchRoom&) {};
  const struct {
    const char* what;
    Item item;
    Setup setup;
    // The exact calls in order. An empty list means the item is refused and the screen stays open.
    std::vector<std::string> asked;
  } cases[] = {
      {"a power supply, with the model and key", kPsu, none, {"psu Part Psu"}},
      {"glass for the case", kGlass, none, {"glass"}},
      {"a fan while a mount is free", kFan, [](auto& t) { t.Fill(t.computer->Fan120Slots[0].Get()); }, {"fan"}},
      {"a fan with every mount taken", kFan,
       [](auto& t) {
         // Both mounts are filled; with one left free, as in the row above, the fan would be
         // accepted.
         for (auto& slot : t.computer->Fan120Slots) t.Fill(slot.Get());
       },
       {}},
      {"a riser where the case has no riser slot", kRiser, none, {}},
      {"a riser into a free riser slot", kRiser, [](auto& t) { t.computer->RiserSlot = t.NewSlot("Riser"); }, {"riser"}},
      {"a riser into a taken riser slot", kRiser,
       [](auto& t) {
         // The slot exists but holds a part, which tells this refusal from that of a case with no
         // riser slot at all.
         t.computer->RiserSlot = t.NewSlot("Riser");
         t.Fill(t.computer->RiserSlot.Get());
       },
       {}},
      {"memory without a board", kRam, none, {}},
      {"memory with a free memory slot", kRam,
       [](auto& t) { t.Fill(t.AddBoard()->RAMSlots[0].Get()); }, {"ram"}},
      {"memory of another type than the board's", kRam,
       [](auto& t) { t.AddBoard()->MemoryTypeSupport = RamType::DDR4; }, {}},
      {"memory with every memory slot full", kRam,
       [](auto& t) {
         // The loop evaluates AddBoard once, so both slots filled belong to the same single board.
         for (auto& slot : t.AddBoard()->RAMSlots) t.Fill(slot.Get());
       },
       {}},
      {"a 240 cooler where a 240 mount exists", kCooler240,
       [](auto& t) {
         // A liquid cooler needs two things: a board to take it, and a radiator mount of its size
         // in the case.
         t.AddBoard();
         t.computer->LiquidRadiators_240 = {t.NewSlot("Radiator 0")};
       },
       {"liquid Cooler240"}},
      {"a 240 cooler where only 360 mounts exist", kCooler240,
       [](auto& t) {
         t.AddBoard();
         // A larger mount is no substitute: the 240 cooler is refused with a 360 mount free.
         t.computer->LiquidRadiators_360 = {t.NewSlot("Radiator 0")};
       },
       {}},
      {"a 120 cooler never starts", kCooler120,
       [](auto& t) {
         // The board and a free mount are both present, so the refusal comes from the cooler
         // itself and not from a lack of room.
         t.AddBoard();
         t.computer->LiquidRadiators_240 = {t.NewSlot("Radiator 0")};
       },
       {}},
      {"a USB drive asks the case and the board", kUsb, [](auto& t) { t.AddBoard(); },
       {"case off", "board off", "board usb", "case usb"}},
      {"a sticker goes to the table's surfaces", kSticker, none, {"sticker on Sticker"}},
      {"a case is nothing to install", kBox, none, {}},
      {"an item without a model", kGhost, none, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh room for each row keeps slots, flags and recorded calls from leaking into the next.
    DispatchRoom room;
    c.setup(room);
    const bool tookAway = room.PickForInstall(c.item);
    EXPECT_EQ(calls, c.asked);
    EXPECT_EQ(tookAway, !c.asked.empty()) << "the return to the case actions is given up exactly when the screen closes";
  }
}

TEST(InventoryDispatchTest, ACaseGoesToTheTableWaitingForOneAndNothingElseDoes) {
  DispatchRoom room;
  InventoryScreen* screen = room.screen;
  DispatchTable* table = room.table;
  table->WaitForPutCase = true;
  screen->SelectItemElement(0, kPsu);
  EXPECT_TRUE(calls.empty());
  // A refused pick must leave the table waiting, or the case picked next would have nowhere to go.
  EXPECT_TRUE(table->WaitForPutCase);
  screen->SelectItemElement(0, kBox);
  EXPECT_EQ(calls, std::vector<std::string>{"put Part Box"});
  EXPECT_FALSE(table->WaitForPutCase);
  // No table waits any more: a second pick does nothing.
  screen->SelectItemElement(0, kBox);
  // Still the one entry from the first case.
  EXPECT_EQ(calls.size(), 1u);
  // The catalogue has no page 3; an index out of range is logged and ignored. The room cleared the
  // log, so the message comes from this pick.
  screen->SelectItemElement(3, 0);
  EXPECT_TRUE(Log::Contains("InventoryScreen: there is no item 0 on page 3"));
}

}  // namespace
}  // namespace kb
