// Records whose taps call back into their board or their tubes: the DIMM2 card's M.2 slots,
// the riser's graphics slot, the processor's paste and the liquid cooler's tubes. Taps are
// made as bound actions make them, by method name.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/fields/ActionList.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "hardware/MotherboardBase.h"
#include "hardware/Slot.h"
#include "hardware/records/Cpu.h"
#include "hardware/records/CpuLiquid.h"
#include "hardware/records/DIMM.h"
#include "hardware/records/Riser.h"
#include "player/RopeBase.h"

namespace kb {
namespace {

using Calls = std::vector<std::string>;

// Turns each callback into text, the method name plus any index, so ConectM2(3) becomes "ConectM2
// 3". Comparing the whole list then checks the calls, their arguments, their order and that
// nothing extra came through.
class RecordingBoard final : public MotherboardBase {
  KB_COMPONENT(RecordingBoard)
 public:
  Calls calls;

  void ConectTermalPaste() override { calls.push_back("ConectTermalPaste"); }
  void ConectM2(int index) override { calls.push_back("ConectM2 " + std::to_string(index)); }
  void DisconectM2(int index) override { calls.push_back("DisconectM2 " + std::to_string(index)); }
  void TryConectGPU(int index) override { calls.push_back("TryConectGPU " + std::to_string(index)); }
  void DisconectGPU(int index) override { calls.push_back("DisconectGPU " + std::to_string(index)); }
};

class RecordingRope final : public RopeBase {
  KB_COMPONENT(RecordingRope)
 public:
  // Not owned, and must be set before Regenerate, which dereferences it unchecked. Ropes sharing
  // one list show the order in which they were rebuilt.
  Calls* regenerated = nullptr;
  void Regenerate() override { regenerated->push_back(Owner()->name); }
};

// Starts each test with a board and a card of two M.2 slots each, not yet joined: the card has no
// board until a test sets one, usually through FitCard.
class BoardCallbacks : public ::testing::Test {
 protected:
  BoardCallbacks() {
    // The log is shared between tests, so an old message could otherwise satisfy a Contains check.
    Log::Clear();
    board = world.CreateObject("Board")->AddComponent<RecordingBoard>();
    for (int i = 0; i < 2; ++i)
      board->M2Slots.emplace_back(AddSlot(*board->Owner(), "M2 " + std::to_string(i)));
    card = world.CreateObject("Card")->AddComponent<DIMM>();
    for (int i = 0; i < 2; ++i)
      card->M2Slots.emplace_back(AddSlot(*card->Owner(), "Card M2 " + std::to_string(i)));
  }

  // A slot with a hidden remove highlight as its child.
  Slot* AddSlot(GameObject& parent, const std::string& name) {
    GameObject* object = world.CreateObject(name, &parent);
    world.CreateObject("Remove", object)->SetActive(false);
    Slot* slot = object->AddComponent<Slot>();
    // The highlight is the only child made so far, so it is Child(0).
    slot->RemoveOutline = object->Child(0);
    return slot;
  }

  // As the board does when the card goes in: its slots follow the board's own.
  void FitCard() {
    // The board's own slots keep indices 0 and 1, and the card's become 2 and 3. A second call
    // would append them again.
    card->MotherboardScript = board;
    for (const Ref<Slot>& slot : card->M2Slots) board->M2Slots.push_back(slot);
  }

  // Also fails the test when the target has no method that can be invoked by that name.
  static void Tap(Component& target, const std::string& method, const Argument& argument = {}) {
    EXPECT_TRUE(InvokeMethod(target, method, argument)) << method;
  }

  World world;
  RecordingBoard* board = nullptr;
  DIMM* card = nullptr;
};

TEST_F(BoardCallbacks, TheCardsM2TapsReachTheBoardWithTheBoardsIndex) {
  FitCard();
  EXPECT_EQ(card->GetM2SlotID(0), 2);
  EXPECT_EQ(card->GetM2SlotID(1), 3);
  Tap(*card, "ConectM2", 1);
  Tap(*card, "DisconectM2", 0);
  EXPECT_EQ(board->calls, (Calls{"ConectM2 3", "DisconectM2 2"}));
}

// Each row breaks one condition of the lookup: the slot is listed on the board, the card has a
// board, or the local index is within the card's two slots.
TEST_F(BoardCallbacks, AnM2SlotTheBoardDoesNotListIsNotFoundAndNothingHappens) {
  struct Case {
    std::string what;
    int localIndex;
    bool fitted;
    bool onBoard;
  };
  const Case cases[] = {
      {"slots never appended to the board", 0, false, true},
      {"card on no board", 0, true, false},
      {"index below the card's slots", -1, true, true},
      {"index past the card's slots", 2, true, true},
  };
  for (const Case& c : cases) {
    // Drops the card's slots that an earlier row appended and keeps the board's own two.
    board->M2Slots.resize(2);
    board->calls.clear();
    if (c.fitted) FitCard();
    // Must follow FitCard, which sets the board that the second row takes away again.
    card->MotherboardScript = c.onBoard ? board : nullptr;
    Log::Clear();

    EXPECT_EQ(card->GetM2SlotID(c.localIndex), -1) << c.what << ": not the board's first slot";
    // Checked before the taps, so the message has to come from GetM2SlotID itself.
    EXPECT_TRUE(Log::Contains("M.2 slot " + std::to_string(c.localIndex))) << c.what;
    Tap(*card, "ConectM2", c.localIndex);
    Tap(*card, "DisconectM2", c.localIndex);
    EXPECT_TRUE(board->calls.empty()) << c.what;
  }
}

// Asking whether the card is empty also lights the remove highlight of the first occupied slot:
// with drives in slots 0 and 1, only slot 0 lights.
TEST_F(BoardCallbacks, ACardIsEmptyUntilADriveSitsInOneOfItsSlots) {
  struct Case {
    std::string what;
    std::vector<int> occupied;
    bool empty;
    int lit;  // the slot whose remove highlight shows, -1 for none
  };
  const Case cases[] = {
      {"no drives", {}, true, -1},
      {"a drive in the second slot", {1}, false, 1},
      {"drives in both slots", {0, 1}, false, 0},
  };
  GameObject* drive = world.CreateObject("Drive");
  for (const Case& c : cases) {
    // Highlights lit for the previous row would otherwise still show.
    for (const Ref<Slot>& slot : card->M2Slots) {
      slot->ComponentObject = nullptr;
      slot->RemoveOutline->SetActive(false);
    }
    // One drive object can stand in both slots, as only occupancy matters here.
    for (const int i : c.occupied) card->M2Slots[i]->ComponentObject = drive;

    EXPECT_EQ(card->DIIMIsEmpty(), c.empty) << c.what;
    // A lit value of -1 matches neither index, so both highlights must stay dark.
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(card->M2Slots[i]->RemoveOutline->ActiveSelf(), i == c.lit) << c.what << ", slot " << i;
  }
}

// The index passed is the slot count less one: 0 for one slot, 2 for three.
TEST_F(BoardCallbacks, TheRisersTapsGoToTheBoardsLastGraphicsSlot) {
  Riser* riser = world.CreateObject("Riser")->AddComponent<Riser>();
  riser->MotherboardScript = board;
  for (const int slots : {1, 3}) {
    board->GPUSlots.resize(slots);
    board->calls.clear();
    Tap(*riser, "Install");
    Tap(*riser, "Remove");
    const std::string last = std::to_string(slots - 1);
    EXPECT_EQ(board->calls, (Calls{"TryConectGPU " + last, "DisconectGPU " + last})) << slots << " slots";
  }

  // With no slots, count less one would give -1, so the riser must log and make no call. Without a
  // board, the log must name that cause instead.
  for (const bool hasBoard : {true, false}) {
    board->GPUSlots.clear();
    board->calls.clear();
    riser->MotherboardScript = hasBoard ? board : nullptr;
    Log::Clear();
    Tap(*riser, "Install");
    Tap(*riser, "Remove");
    EXPECT_TRUE(board->calls.empty()) << "no index -1 is ever passed";
    EXPECT_TRUE(Log::Contains(hasBoard ? "without graphics slots" : "without a motherboard"));
  }
}

TEST_F(BoardCallbacks, ThePasteTapGoesToTheProcessorsBoard) {
  Cpu* cpu = world.CreateObject("Cpu")->AddComponent<Cpu>();
  Tap(*cpu, "ConectPaste");
  // The exact comparison below also proves that this first tap never reached the board.
  EXPECT_TRUE(Log::Contains("no motherboard")) << "a processor on no board only logs";
  cpu->MotherboardScript = board;
  Tap(*cpu, "ConectPaste");
  EXPECT_EQ(board->calls, (Calls{"ConectTermalPaste"}));
}

TEST_F(BoardCallbacks, GenerateRopeRebuildsEachTubeInOrderAndSkipsMissingOnes) {
  Calls regenerated;
  CpuLiquid* cooler = world.CreateObject("Cooler")->AddComponent<CpuLiquid>();
  for (const char* name : {"Tube A", "Gone", "Tube B"}) {
    auto* rope = world.CreateObject(name, cooler->Owner())->AddComponent<RecordingRope>();
    rope->regenerated = &regenerated;
    cooler->Ropes.emplace_back(rope);
  }
  // "Gone" was created second, so it is Child(1). Its entry stays in Ropes with nothing behind it,
  // which is why the log names tube 1 and "Tube B" is still rebuilt.
  world.DestroyImmediate(cooler->Owner()->Child(1));
  Tap(*cooler, "GenerateRope");
  EXPECT_EQ(regenerated, (Calls{"Tube A", "Tube B"}));
  EXPECT_TRUE(Log::Contains("tube 1 is missing"));
}

}  // namespace
}  // namespace kb
