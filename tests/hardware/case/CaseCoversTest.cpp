// The case's covers in a small world: taking each off and putting it back with its keys and
// the stock of its cover item, the case model's own templates only, the glass fit test, and
// the chains in which a cover blocks an install.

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
#include "hardware/records/Glass.h"
#include "player/AroundTheWorld.h"
#include "player/OutlineActivity.h"
#include "shell/UI.h"
#include "tests/hardware/case/CaseTestTables.h"
#include "workshop/TableLinks.h"

namespace kb {
namespace {

// The case on table 1, whose catalogue sells its covers as "TestCase" + the cover's word.
class CaseCoversTest : public ::testing::Test {
 protected:
  CaseCoversTest() : assets(KB_TEST_DATA_DIR "/hardware/case") {
    Log::Clear();
    world.SetAssets(&assets);
    world.SetPrefs(&prefs);
    auto systems = std::make_unique<GameObject>("Systems");
    systems->AddComponent<OutlineActivity>();
    systems->AddComponent<UI>();
    auto* manager = systems->AddComponent<test::CaseTestTableManager>();
    inventory = systems->AddComponent<Inventory>();
    world.Adopt(std::move(systems));
    for (int t = 0; t < 2; ++t) {
      GameObject* object = world.CreateObject("Table " + std::to_string(t));
      auto* made = object->AddComponent<test::CaseTestTable>();
      manager->Tables.emplace_back(made);
      GameObject* orbit = world.CreateObject("Orbit", object);
      orbit->AddComponent<VirtualCamera>()->SetEnabled(false);
      orbit->AddComponent<AroundTheWorld>()->SetEnabled(false);
      made->OrbitCamera = orbit;
      made->InstalledCaseName = "TestCase";
      made->autoScrew = true;
      table = made;
    }
  }

  Case* PutCase() {
    GameObject* object = world.Instantiate(*assets.Template("TestCase"), table->Owner());
    Case* made = object->GetComponent<Case>();
    made->TableScript = table;
    made->InventoryScript = inventory;
    table->CaseScript = made;
    Frames(1);
    return made;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(Time::kFixedStep);
  }

  const GameObject* Template(const std::string& name) { return assets.Template(name); }
  int Stock(const std::string& key) { return prefs.GetInt(key + "ItemCount", 0); }
  static bool InstallLit(const Ref<Slot>& slot) { return slot->InstallOutline->ActiveSelf(); }
  static bool RemoveLit(const Ref<Slot>& slot) { return slot->RemoveOutline->ActiveSelf(); }
  static bool Lists(const std::vector<Ref<Slot>>& list, const Ref<Slot>& slot) {
    return std::find(list.begin(), list.end(), slot) != list.end();
  }
  static std::size_t PartsIn(const Ref<Slot>& slot) { return slot->Owner()->ChildCount() - 2; }

  AssetLibrary assets;
  MemoryPreferenceStore prefs;
  World world;
  Inventory* inventory = nullptr;
  test::CaseTestTable* table = nullptr;  // table 1
};

struct CoverKind {
  const char* word;  // of the item key and the stock key
  const char* installKey;
  const char* templateName;
  Ref<Slot> Case::*slot;
  void (Case::*highlight)(const GameObject*);
  void (Case::*conect)();
  void (Case::*disconect)();
};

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
    const Ref<Slot>& slot = computer->*cover.slot;
    const std::string item = std::string("TestCase") + cover.word;

    (computer->*cover.disconect)();
    Frames(1);
    EXPECT_FALSE(slot->IsOccupied());
    EXPECT_EQ(prefs.GetInt(cover.installKey, 1), 0);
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
    EXPECT_EQ(table->modes, std::vector<bool>{false});
    EXPECT_TRUE(table->LastComponent_Need_Yellow.empty() && table->LastComponent_Need_Red.empty());

    (computer->*cover.conect)();  // a second tap fits and counts nothing more
    Frames(6);
    EXPECT_EQ(PartsIn(slot), 1u);
    EXPECT_EQ(Stock(item), 0);
    world.Destroy(computer->Owner());
    Frames(1);
    table->modes.clear();
  }
}

TEST_F(CaseCoversTest, ACoverTemplateOfAnotherKindOrAMissingShroudSlotLightsNothing) {
  Case* computer = PutCase();
  computer->DisconectSidePanel();
  computer->OnSidePanelOutline(Template("TestShroud"));
  EXPECT_FALSE(InstallLit(computer->SidePanelSlot));
  EXPECT_TRUE(Log::Contains("TestShroud is not its TestCaseSidePanel"));

  // A case model without a shroud.
  computer->PSUShellSlot->DisConnect(false);
  computer->PSUShellSlot = nullptr;
  prefs.SetInt("TestCasePsuShellItemCount", 1);
  computer->OnPSUShellOutline(Template("TestShroud"));
  computer->ConectPSUShell();
  computer->DisconectPSUShell();
  EXPECT_TRUE(Log::Contains("has no slot for TestCasePsuShell"));
  EXPECT_EQ(Stock("TestCasePsuShell"), 1);
  EXPECT_FALSE(prefs.HasKey("PSUShellInstallOnCase: 1"));
}

TEST_F(CaseCoversTest, ABlockedInstallResumesOnceItsCoversAreOff) {
  prefs.SetInt("TestBoardItemCount", 1);
  Case* computer = PutCase();
  computer->OnMotherboardOutline(Template("TestBoard"), "TestBoard");
  computer->ConectMotherboard();  // the board needs glass and side panel out
  EXPECT_FALSE(computer->MotherboardSlot->IsOccupied());
  EXPECT_TRUE(RemoveLit(computer->GlassSlot) && RemoveLit(computer->SidePanelSlot));

  computer->DisconectGlass();
  EXPECT_FALSE(computer->GlassSlot->IsOccupied());
  EXPECT_TRUE(RemoveLit(computer->SidePanelSlot));
  EXPECT_FALSE(InstallLit(computer->MotherboardSlot));

  computer->DisconectSidePanel();
  EXPECT_TRUE(InstallLit(computer->MotherboardSlot));
  EXPECT_FALSE(RemoveLit(computer->GlassSlot) || RemoveLit(computer->SidePanelSlot));
  EXPECT_TRUE(table->modes.empty());  // still installing the board
  EXPECT_EQ(Stock("TestCaseGlass"), 1);
  EXPECT_EQ(Stock("TestCaseSidePanel"), 1);

  computer->ConectMotherboard();
  EXPECT_TRUE(computer->MotherboardSlot->IsOccupied());
  EXPECT_EQ(table->modes, std::vector<bool>{false});
}

TEST_F(CaseCoversTest, AGlassTrialThatMeetsAPartLightsItAndFitsOnceItIsOut) {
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
  Frames(6);
  EXPECT_EQ(PartsIn(computer->GlassSlot), 0u);  // the trial copy went too
  EXPECT_EQ(prefs.GetInt("GlassInstallOnCase: 1"), 0);
  EXPECT_EQ(Stock("TestCaseGlass"), 1);
  EXPECT_TRUE(RemoveLit(computer->Fan120Slots[0]));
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
  glass->InstallScrew(7);
  EXPECT_TRUE(Log::Contains("has no screw 7"));
  EXPECT_EQ(prefs.GetInt("GlassInstallOnCase: 1"), 0);
  EXPECT_EQ(Stock("TestCaseGlass"), 1);
  glass->InstallScrew(1);
  EXPECT_EQ(prefs.GetInt("GlassInstallOnCase: 1"), 1);
  EXPECT_EQ(Stock("TestCaseGlass"), 0);

  computer->DisconectGlass();
  EXPECT_TRUE(glass->screws[0].RemoveOutline->ActiveSelf() && glass->screws[1].RemoveOutline->ActiveSelf());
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
  glass->RemoveScrew(0);
  ASSERT_FALSE(glass->screws[0].ScrewObject->ActiveSelf());
  computer->OffAllCaseOutline();
  for (const Screw& screw : glass->screws) {
    EXPECT_TRUE(screw.ScrewObject->ActiveSelf());
    EXPECT_FALSE(screw.InstallOutline->ActiveSelf() || screw.RemoveOutline->ActiveSelf());
  }
  EXPECT_TRUE(computer->GlassSlot->IsOccupied());
}

}  // namespace
}  // namespace kb
