// A table's chains of blocked slots, worked through as the case and board controllers do.

#include <gtest/gtest.h>

#include <map>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "hardware/Slot.h"
#include "player/OutlineActivity.h"
#include "workshop/TableBase.h"

namespace kb::test {
namespace {

// A case whose covers are given slots; counts how often its highlights were switched off.
class TestCase final : public CaseBase {
  // The checks count calls instead of looking at real highlights, so a test can tell one
  // switch-off from one per blocker.
  KB_COMPONENT(TestCase)
 public:
  std::map<SlotType, Slot*> slots;
  bool motherboard = true;
  int caseOutlinesOff = 0;
  int boardOutlinesOff = 0;

  // A kind missing from the map gives null, meaning the case has no such slot. The board's USB
  // requirement relies on this.
  Slot* RequirementSlot(SlotType kind) override {
    auto it = slots.find(kind);
    return it == slots.end() ? nullptr : it->second;
  }
  void OffAllCaseOutline() override { ++caseOutlinesOff; }
  bool HasMotherboard() const override { return motherboard; }
  void OffAllMotherboardOutline() override { ++boardOutlinesOff; }
};

// Fills in the abstract calls with empty bodies, so the behaviour under test is TableBase's own.
class TestTable final : public TableBase {
  KB_COMPONENT(TestTable)
 public:
  void OFFComputer() override {}
  void SetStickersSurfaceActivity(bool, const std::string&, const GameObject*) override {}
  void ContunePutNewCase(const GameObject*, const std::string&) override {}
  void SwithOutlineActivity(bool) override {}
};

class RequirementTrackingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    outlines_ = world_.CreateObject("Outlines")->AddComponent<OutlineActivity>();
    table_ = world_.CreateObject("Table")->AddComponent<TestTable>();
    case_ = world_.CreateObject("Case")->AddComponent<TestCase>();
    table_->CaseScript = case_;
    glass_ = MakeSlot("Glass", SlotType::CaseGlassPanel, true);
    side_ = MakeSlot("Side", SlotType::CaseSidePanel, true);
    // Must come after both covers are made, since the map stores their pointers.
    case_->slots = {{SlotType::CaseGlassPanel, glass_}, {SlotType::CaseSidePanel, side_}};
    board_ = MakeSlot("Board", SlotType::Motherboard, false);
    // The blockers are listed in this order, glass before side. USB has no slot in the test case,
    // so it must be passed over and not count as a blocker.
    board_->requirementArray = {SlotType::CaseGlassPanel, SlotType::CaseSidePanel, SlotType::USB};
  }

  // A slot with install and remove highlights (hidden), holding a part when asked.
  Slot* MakeSlot(const std::string& name, SlotType type, bool occupied) {
    GameObject* object = world_.CreateObject(name);
    GameObject* install = world_.CreateObject("Install", object);
    GameObject* remove = world_.CreateObject("Remove", object);
    // Both highlights start hidden, so a lit one later can only have been lit by the code under
    // test.
    install->SetActive(false);
    remove->SetActive(false);
    auto* slot = object->AddComponent<Slot>();
    slot->Type = type;
    slot->OffPCAfterRemove = false;
    slot->InstallOutline = install;
    slot->RemoveOutline = remove;
    // Occupied slots share one part object, because only whether a slot holds something matters
    // here.
    if (occupied) slot->Connect(&part_, false);
    return slot;
  }

  // Reads the object's own flag, whatever the state of its parents.
  static bool Lit(const Ref<GameObject>& highlight) { return highlight->ActiveSelf(); }

  World world_;
  GameObject part_{"Part"};
  OutlineActivity* outlines_ = nullptr;
  TestTable* table_ = nullptr;
  TestCase* case_ = nullptr;
  Slot* glass_ = nullptr;
  Slot* side_ = nullptr;
  Slot* board_ = nullptr;
};

TEST_F(RequirementTrackingTest, FittedCoversBlockOnceAndLightForRemoval) {
  table_->LastComponent_Need_Yellow.emplace_back(board_);
  EXPECT_FALSE(table_->CheckComponentRequirements(*board_));
  ASSERT_EQ(table_->LastComponent_Requirement.size(), 2u);
  EXPECT_EQ(table_->LastComponent_Requirement[0], glass_);
  EXPECT_EQ(table_->LastComponent_Requirement[1], side_);
  // Two blockers but one call: the old highlights are switched off once per chain, not once per
  // blocker.
  EXPECT_EQ(case_->caseOutlinesOff, 1);
  EXPECT_EQ(case_->boardOutlinesOff, 1);
  EXPECT_TRUE(Lit(glass_->RemoveOutline) && Lit(side_->RemoveOutline));

  // Asking again changes nothing.
  side_->RemoveOutline->SetActive(false);
  EXPECT_FALSE(table_->CheckComponentRequirements(*board_));
  EXPECT_EQ(table_->LastComponent_Requirement.size(), 2u);
  EXPECT_EQ(case_->caseOutlinesOff, 1);
  EXPECT_FALSE(Lit(side_->RemoveOutline));
}

TEST_F(RequirementTrackingTest, OnlyFittedCoversBlock) {
  side_->DisConnect(false);
  EXPECT_FALSE(table_->CheckComponentRequirements(*board_));
  ASSERT_EQ(table_->LastComponent_Requirement.size(), 1u);
  EXPECT_EQ(table_->LastComponent_Requirement[0], glass_);

  // The earlier blocker list has to be emptied first, since a repeated check keeps the list it
  // finds.
  table_->ClearRequirementLists();
  glass_->DisConnect(false);
  EXPECT_TRUE(table_->CheckComponentRequirements(*board_));
  EXPECT_TRUE(table_->LastComponent_Requirement.empty());
  // Still 1 from the blocked check; a check that finds nothing in the way leaves the highlights
  // alone.
  EXPECT_EQ(case_->caseOutlinesOff, 1);
}

TEST_F(RequirementTrackingTest, RemovingTheLastBlockerRelightsTheQueuedSlots) {
  Slot* cpu = MakeSlot("Cpu", SlotType::CPU, false);
  GameObject* lever = world_.CreateObject("Lever", cpu->Owner());
  lever->SetActive(false);
  // With a lever highlight set, the slot is expected to light that in place of its install
  // highlight.
  cpu->SoketHanderOutline = lever;
  Slot* fan = MakeSlot("Fan", SlotType::FAN, true);
  // Slots in the yellow queue wait to be installed into and light their install highlights; those
  // in the red queue wait for removal and light their remove highlights.
  table_->LastComponent_Need_Yellow = {Ref<Slot>(board_), Ref<Slot>(cpu)};
  table_->LastComponent_Need_Red = {Ref<Slot>(fan)};
  ASSERT_FALSE(table_->CheckComponentRequirements(*board_));

  // Taking the glass off relights the side panel, which still blocks. The slot empties
  // itself, as a detach does, and calls the continuation.
  side_->RemoveOutline->SetActive(false);
  glass_->DisConnect(false);
  EXPECT_TRUE(table_->TryToContuneLastComponentRequarement(*glass_, true));
  EXPECT_TRUE(Lit(side_->RemoveOutline));
  // One blocker is left, so the queued slots stay dark until the side panel is off too.
  EXPECT_FALSE(Lit(board_->InstallOutline));

  side_->DisConnect(false);
  EXPECT_TRUE(table_->TryToContuneLastComponentRequarement(*side_, true));
  EXPECT_TRUE(Lit(board_->InstallOutline));
  EXPECT_FALSE(Lit(cpu->InstallOutline));
  EXPECT_TRUE(lever->ActiveSelf());
  // The lever must be registered once, under the remove highlights, although its slot waits in the
  // install queue.
  EXPECT_EQ(std::count(outlines_->outlinesInScene_Remove.begin(), outlines_->outlinesInScene_Remove.end(),
                       Ref<GameObject>(lever)),
            1);
  EXPECT_TRUE(Lit(fan->RemoveOutline));
}

TEST_F(RequirementTrackingTest, TheContinuationWithoutAChainOrForAnUnlistedSlot) {
  // No check has run yet, so the blocker list is empty and the call only logs and answers false.
  EXPECT_FALSE(table_->TryToContuneLastComponentRequarement(*glass_, true));
  EXPECT_TRUE(Log::Contains("NeedSlots == 0"));

  ASSERT_FALSE(table_->CheckComponentRequirements(*board_));
  glass_->RemoveOutline->SetActive(false);
  side_->RemoveOutline->SetActive(false);
  // The board is the blocked slot, not one of its blockers, so it cannot continue the chain.
  EXPECT_FALSE(table_->TryToContuneLastComponentRequarement(*board_, true));
  // With false the answer is still true for a listed slot, but the list keeps both blockers and
  // nothing is lit again.
  EXPECT_TRUE(table_->TryToContuneLastComponentRequarement(*glass_, false));
  EXPECT_EQ(table_->LastComponent_Requirement.size(), 2u);
  EXPECT_FALSE(Lit(glass_->RemoveOutline) || Lit(side_->RemoveOutline));
}

TEST_F(RequirementTrackingTest, MembershipLooksAtTheQueuesAndTheBlockers) {
  // The lists are filled directly, with no requirement check, so each lookup is tested on its own.
  table_->LastComponent_Need_Red.emplace_back(side_);
  table_->LastComponent_Requirement.emplace_back(glass_);
  EXPECT_TRUE(table_->CheckForExistSlot(*side_));
  // Being a blocker does not count as being queued; that is asked through
  // CheckForExistRequariment.
  EXPECT_FALSE(table_->CheckForExistSlot(*glass_));
  // One queued slot in the list is enough.
  EXPECT_TRUE(table_->CheckForExistSlots({Ref<Slot>(board_), Ref<Slot>(side_)}));
  EXPECT_FALSE(table_->CheckForExistSlots({Ref<Slot>(board_)}));
  EXPECT_TRUE(table_->CheckForExistRequariment(*glass_));
}

}  // namespace
}  // namespace kb::test
