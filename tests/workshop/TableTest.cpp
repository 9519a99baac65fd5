// Workbench tables in a small room: restoring the saved case at start, the put-case highlight,
// a case bought onto a table, given back to stock or carried away and put back, remove mode,
// power, and the table manager's buttons and shelf highlights. The case, board, monitor and
// inventory screen are stand-ins that answer as told and record what the table asked.

#include "workshop/Table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/CataloguePages.h"
#include "core/SaveKeys.h"
#include "custom/CustomLinks.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "hardware/MotherboardBase.h"
#include "hardware/Slot.h"
#include "hardware/records/CpuLiquid.h"
#include "player/AroundTheWorld.h"
#include "player/OutlineActivity.h"
#include "player/Player.h"
#include "shell/UI.h"
#include "workshop/TableManager.h"

namespace kb {
namespace {

// Answers from canOn and asSold and writes down what the table asks, so a test can steer each
// decision of the table and then read the calls back. It keeps two real slots, because the table
// and the board lookup work on actual fitted parts.
class TableTestCase final : public CaseBase {
  KB_COMPONENT(TableTestCase)
 public:
  Ref<Slot> GlassSlot;
  Ref<Slot> MotherboardSlot;
  // Answers.
  bool canOn = true;
  // Answer to CheckToModifyCase. While true, the table may send the case back to stock; a test
  // sets it to false to have the case carried in the hands instead.
  bool asSold = true;
  // What the table asked.
  std::vector<int> restoredAt;  // TableID at each restore
  // Arguments of each ClickToCase call in order, as (value, needDelayColider). Taking a case
  // leaves {false, false}, the manager's back button {false, true}.
  std::vector<std::pair<bool, bool>> views;
  std::vector<bool> activity;
  int caseOutlinesOff = 0;

  // Knows two kinds only. The glass slot belongs to the case itself, the cooler slot is reached
  // through the fitted board, so a cooler is asked for in vain while no board is in; any other
  // kind gives null.
  Slot* RequirementSlot(SlotType kind) override {
    if (kind == SlotType::CaseGlassPanel) return GlassSlot.Get();
    MotherboardBase* board = Board();
    return kind == SlotType::CPUFan && board ? board->CPUFanSlot.Get() : nullptr;
  }
  void OffAllCaseOutline() override { ++caseOutlinesOff; }
  bool HasMotherboard() const override { return MotherboardSlot && MotherboardSlot->IsOccupied(); }
  void OffAllMotherboardOutline() override {}
  // Looks the index up from TableScript, so the table has to set TableScript before the case
  // starts. The index is the table's place in the manager's list.
  void UpdateTableID() override { TableID = Inventory::instance->GetTableIndex(TableScript.Get()); }
  // Restores nothing and only notes the TableID it was called with. That shows both how often a
  // restore was asked for and whether the case knew its index by then.
  void CheckToSpawnCaseElements() override { restoredAt.push_back(TableID); }
  void SetCaseActivity(bool value) override { activity.push_back(value); }
  bool CanOnCase() override { return canOn; }
  bool CheckToModifyCase() override { return asSold; }
  void ClickToCase(bool value, bool needDelayColider) override {
    views.emplace_back(value, needDelayColider);
  }

  // Goes through the slot on each call and keeps no pointer, so a test may take one board out and
  // fit another. Gives null without a slot, without a part in it, or when the part is no
  // motherboard.
  MotherboardBase* Board() const {
    GameObject* part = MotherboardSlot ? MotherboardSlot->ComponentObject.Get() : nullptr;
    return part ? part->GetComponent<MotherboardBase>() : nullptr;
  }

  // The tests assign neither slot in code, yet HasMotherboard, Board and RequirementSlot depend on
  // them; they are exposed here by name, like the fields of a real component.
  void Fields(FieldVisitor& v) override {
    v.Field("GlassSlot", GlassSlot);
    v.Field("MotherboardSlot", MotherboardSlot);
  }

 protected:
  // As a case does: it learns its index if nobody gave it one, then restores its parts.
  void OnStart() override {
    // The index must come first, as the call below records TableID. A case restored from keys
    // already has its index and records {2}; a bought one was asked once without an index, learns
    // it here, and ends with {kNoTableID, t}.
    if (TableID == kNoTableID) UpdateTableID();
    CheckToSpawnCaseElements();
  }
};
// Registration is needed because no test adds this component itself: it arrives on the object made
// from the ShopCase template.
KB_REGISTER_COMPONENT(TableTestCase);

// Both answers are plain flags, independent of what is fitted, so a test can have a board that
// claims parts without fitting any. CPUFanSlot is a real slot, used by the cooler test.
class TableTestBoard final : public MotherboardBase {
  KB_COMPONENT(TableTestBoard)
 public:
  bool canRun = true;
  bool empty = true;

  bool CanOnMotherboard() override { return canRun; }
  bool MotherboardIsEmpty() override { return empty; }

  void Fields(FieldVisitor& v) override { v.Field("CPUFanSlot", CPUFanSlot); }
};
KB_REGISTER_COMPONENT(TableTestBoard);

// Offers no colour regions and counts ClearKeys, which is how a test sees that a case sent back to
// stock drops its saved colours exactly once.
class TableTestPaintable final : public PaintableBase {
  KB_COMPONENT(TableTestPaintable)
 public:
  int cleared = 0;
  std::vector<ColorRegion> ColorRegions() const override { return {}; }
  void ClearKeys() override { ++cleared; }
};
KB_REGISTER_COMPONENT(TableTestPaintable);

// Keeps the on and off calls in order. Sticker mode should leave a true here, leaving remove mode
// a false.
class TableTestSurface final : public StickerSurfaceBase {
  KB_COMPONENT(TableTestSurface)
 public:
  std::vector<bool> activity;
  void SetSurfaceActivity(bool value) override { activity.push_back(value); }
  void SetStickerChanger(const std::string&, GameObject*) override {}
  void StickerInstallAnimation(GameObject*, bool) override {}
};
KB_REGISTER_COMPONENT(TableTestSurface);

// Sits on the case and on the board alike, so the lighting test can tell that both were reached,
// and each once.
class TableTestLight final : public Component, public LedSync {
  KB_COMPONENT(TableTestLight)
 public:
  int synced = 0;
  void Sync() override { ++synced; }
};
KB_REGISTER_COMPONENT(TableTestLight);

// Logs each call as a word, so order and kind of stop can be compared in one vector. It leaves
// MonitorIsStarting and ShutdownProcces alone: the tests set them, and any change seen afterwards
// comes from the table.
class TableTestMonitor final : public MonitorBase {
  KB_COMPONENT(TableTestMonitor)
 public:
  std::vector<std::string> calls;
  void StartMonitor() override { calls.push_back("start"); }
  void StopMonitor(bool HardStop) override { calls.push_back(HardStop ? "hard stop" : "stop"); }
  void SetMonitorCamera(bool value) override { calls.push_back(value ? "camera on" : "camera off"); }
};

// Turning and page choice are only recorded. No case is ever picked here, so the tests play that
// part by calling ContunePutNewCase themselves.
class TableTestScreen final : public InventoryScreenBase {
  KB_COMPONENT(TableTestScreen)
 public:
  std::vector<bool> turns;
  std::vector<int> pages;
  void TurnInventory(bool value) override { turns.push_back(value); }
  void OpenPage(int PageIndex) override { pages.push_back(PageIndex); }
};

class TableTestChanger final : public StickerChangerBase {
  KB_COMPONENT(TableTestChanger)
 public:
  int reverts = 0;
  void Revert() override { ++reverts; }
};

constexpr int kTables = 4;
// BuildPages creates a page for each of these names and no others, so a name has to stand here
// before PageShown can ask about it.
constexpr const char* kPages[] = {"PlayerController", "CaseActions", "TouchOnComponentCase",
                                  "PaintMode",        "PhotoMode",   "MonitorScreen"};
// Expected as the local position both under a table's anchor and in the hands, which shows that a
// move between parents keeps the template's offset.
const Vector3 kTemplatePlace{0, 0.2f, 0.05f};  // the ShopCase template's own position

class TableTest : public ::testing::Test {
 protected:
  // Builds the shared objects first and the tables last, since BuildTable hands each table the
  // inventory and the manager. No frame runs here, so a test can still write keys that the tables
  // will read when they start.
  TableTest() : assets(KB_TEST_DATA_DIR "/workshop") {
    // The log is shared by all tests, so a line left by an earlier one could satisfy a later
    // Contains check.
    Log::Clear();
    world.SetAssets(&assets);
    world.SetPrefs(&prefs);
    GameObject* systems = world.CreateObject("Systems");
    systems->AddComponent<OutlineActivity>();
    BuildPages(*systems->AddComponent<UI>());
    screen = systems->AddComponent<TableTestScreen>();
    manager = systems->AddComponent<TableManager>();
    inventory = systems->AddComponent<Inventory>();
    inventory->TableManager = manager;

    GameObject* body = world.CreateObject("Player");
    // Out of reach of all tables from the start, so no put-case highlight is lit before a test
    // walks the player up.
    body->SetPosition(kFar);
    auto* player = body->AddComponent<Player>();
    player->Hands = world.CreateObject("Hands", body);
    player->HandsCamera = world.CreateObject("Hands Camera");
    // Starts off, so that finding it on after a take shows the table switched it.
    player->HandsCamera->SetActive(false);
    inventory->PlayerScript = body;

    for (int t = 0; t < kTables; ++t) tables.push_back(BuildTable(t));
  }

  // Only PlayerController starts shown. A test that expects another page can therefore tell that
  // the code under test opened it.
  void BuildPages(UI& ui) {
    GameObject* canvas = world.CreateObject("Canvas");
    for (const char* name : kPages) {
      GameObject* page = world.CreateObject(name, canvas);
      page->SetActive(std::string(name) == "PlayerController");
      UIProfile profile;
      profile.Name = name;
      profile.Object = page;
      ui.UIProfiles.push_back(std::move(profile));
    }
  }

  // Gives a table its anchor, highlight, orbit camera and monitor, then appends it to the
  // manager's list. The place in that list is the table's index, so calls must come in rising t
  // for the index in the saved keys to equal t.
  Table* BuildTable(int t) {
    GameObject* object = world.CreateObject("Table " + std::to_string(t));
    // Tables stand 3 apart along x. From (0, 0, 1) table 0 is 1 away and table 1 about 3.16, so
    // the player can be near one without being near the next.
    object->SetPosition({3.0f * static_cast<float>(t), 0, 0});
    GameObject* anchor = world.CreateObject("CaseTransform", object);
    anchor->SetLocalPosition({0, 0.9f, 0});
    // An empty table's anchor already holds this one child. A case is the second, which is why a
    // filled table is expected to have a ChildCount of 2.
    world.CreateObject("Mat", anchor);
    GameObject* highlight = world.CreateObject("PutCaseOutline", object);
    highlight->SetActive(false);
    GameObject* orbit = world.CreateObject("Orbit Camera", object);
    orbit->AddComponent<VirtualCamera>()->SetEnabled(false);
    orbit->AddComponent<AroundTheWorld>()->SetEnabled(false);
    auto* table = object->AddComponent<Table>();
    table->CaseTransform = anchor;
    table->PutCaseOutline = highlight;
    table->OrbitCamera = orbit;
    table->MonitorScript = world.CreateObject("Monitor", object)->AddComponent<TableTestMonitor>();
    table->InventoryScript = inventory;
    table->TableManagerScript = manager;
    manager->Tables.emplace_back(table);
    return table;
  }

  // Runs whole frames of one fixed step. The first frame starts the components; later ones let
  // distance checks run and removed objects disappear.
  void Steps(int count = 1) {
    for (int i = 0; i < count; ++i) world.Frame(Time::kFixedStep);
  }

  // A new case bought onto a table, started.
  TableTestCase* NewCase(int t) {
    // The step after it lets the case start and learn its index, so what comes back has restored
    // twice. Needs an empty table: one that already holds a case refuses, and the old case would
    // be returned.
    tables[t]->ContunePutNewCase(assets.Template("ShopCase"), "ShopCase");
    Steps();
    return CaseOn(t);
  }
  // Gives null for an empty table as well as for another kind of case, so tests that can fail here
  // assert on it first.
  TableTestCase* CaseOn(int t) const { return dynamic_cast<TableTestCase*>(tables[t]->CaseOnTable()); }

  // The name has to be that of a child with a Slot, since the result is used without a check.
  static Slot* SlotIn(const CaseBase& computer, const std::string& name) {
    return computer.Owner()->FindChild(name)->GetComponent<Slot>();
  }
  static bool RemoveLit(const Slot& slot) { return slot.RemoveOutline->ActiveSelf(); }
  // A part made in place from a plain template.
  void Fit(Slot& slot) { slot.Connect(&plainPart, false); }
  // Connects straight to the slot, without going through the table, so no installation keys are
  // written by the test itself. The slot must be free.
  TableTestBoard* FitBoard(TableTestCase& computer) {
    GameObject* board = SlotIn(computer, "Board")->Connect(assets.Template("ShopBoard"), false);
    return board->GetComponent<TableTestBoard>();
  }

  GameObject* Hands() const { return Player::instance->Hands.Get(); }
  bool PageShown(const std::string& name) const { return world.Find("Canvas/" + name)->ActiveSelf(); }
  bool HighlightShown(int t) const { return tables[t]->PutCaseOutline->ActiveSelf(); }
  // The fixture never writes this count. After the first step the tests expect 2, each case bought
  // at a saving table takes one, and each case sent back returns one.
  int Stock() const { return prefs.GetInt("ShopCaseItemCount", 0); }
  // The cast holds because BuildTable gives each table this kind of monitor.
  TableTestMonitor& Monitor(int t) const { return static_cast<TableTestMonitor&>(*tables[t]->MonitorScript); }

  static constexpr Vector3 kFar{0, 0, 20};

  // Assets and preferences are declared before the world, which is given their addresses, so they
  // are destroyed after it.
  AssetLibrary assets;
  MemoryPreferenceStore prefs;
  World world;
  GameObject plainPart{"Part"};
  TableTestScreen* screen = nullptr;
  TableManager* manager = nullptr;
  Inventory* inventory = nullptr;
  std::vector<Table*> tables;
};

// ---- restore and highlight ----

TEST_F(TableTest, EachTableRestoresItsSavedCaseAtStart) {
  // Three starts at once: table 0 names an item that does not exist, table 1 a good one with its
  // anchor blocked, table 2 a good one on a free anchor. The keys must be in place before the
  // first step, when the tables read them.
  prefs.SetString("CaseInstallOnTable: 0", "Gone");
  prefs.SetString("CaseInstallOnTable: 1", "ShopCase");
  // With the Mat this makes two children, the same count as a table with a case on it, so nothing
  // may be placed beside it.
  world.CreateObject("Leftover", tables[1]->CaseTransform.Get());
  prefs.SetString("CaseInstallOnTable: 2", "ShopCase");
  Steps();

  TableTestCase* restored = CaseOn(2);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->restoredAt, std::vector<int>{2}) << "once, from table 2's keys";
  EXPECT_EQ(restored->TableScript, tables[2]);
  EXPECT_EQ(restored->Owner()->LocalPosition(), kTemplatePlace);
  EXPECT_EQ(tables[2]->InstalledCaseName, "ShopCase");

  EXPECT_FALSE(tables[1]->CaseScript) << "an anchor with a second child is not empty";
  EXPECT_EQ(tables[1]->CaseTransform->ChildCount(), 2u);

  EXPECT_TRUE(tables[0]->IsEmpty());
  EXPECT_TRUE(Log::Contains("KeyNotFound: Gone ID: 0"));
  EXPECT_EQ(prefs.GetString("CaseInstallOnTable: 0"), "Gone") << "kept for when the item is back";
  // Restoring a saved case takes nothing from stock: it was paid for when it was first put down.
  EXPECT_EQ(Stock(), 2);
}

TEST_F(TableTest, ThePutCaseHighlightFollowsThePlayersDistance) {
  Steps();
  GameObject* player = Player::instance->Owner();
  // The highlight is updated by a frame, not by the move itself, so each walk is followed by one
  // step.
  auto walkTo = [&](Vector3 place) {
    player->SetPosition(place);
    Steps();
  };
  const Vector3 nearTable0{0, 0, 1};
  walkTo(nearTable0);
  EXPECT_TRUE(HighlightShown(0));
  EXPECT_FALSE(HighlightShown(1));
  walkTo(kFar);
  EXPECT_FALSE(HighlightShown(0));

  // Set while the highlight is dark, so the next walk shows that coming near does not light it.
  tables[0]->WaitForPutCase = true;
  walkTo(nearTable0);
  EXPECT_FALSE(HighlightShown(0)) << "not again while the inventory is open for the table";
  tables[0]->WaitForPutCase = false;
  // Steps away first, so that the last check again begins with a dark highlight.
  walkTo(kFar);

  NewCase(0);
  walkTo(nearTable0);
  EXPECT_FALSE(HighlightShown(0)) << "a table holding a case offers no place";
}

// ---- a case onto the table and off it ----

TEST_F(TableTest, EmptyHandsOpenTheInventoryAndTheChosenCaseComesOntoTheTable) {
  Steps();
  tables[2]->saveComponents = false;
  // The same path on a saving table and on one that saves nothing. Stock goes from 2 to 1 at table
  // 1 and stays at 1 at table 2, where no key is written either.
  for (int t : {1, 2}) {
    const bool saving = tables[t]->saveComponents;
    SCOPED_TRACE(saving ? "saving table" : "table that saves nothing");
    const int stockBefore = Stock();
    // Both rounds share one screen, so the records of the first would spoil the comparison in the
    // second.
    screen->turns.clear();
    screen->pages.clear();
    tables[t]->TryPutCase(true);
    EXPECT_EQ(screen->turns, std::vector<bool>{true});
    EXPECT_EQ(screen->pages, std::vector<int>{kCasesPage}) << "it opens on the cases";
    EXPECT_TRUE(tables[t]->WaitForPutCase && screen->ReturnToPlayerController);
    EXPECT_EQ(manager->ActiveTable, t);
    EXPECT_FALSE(PageShown("PlayerController"));

    // Stands for the player's choice in the inventory. The case is on the table at once, but it
    // has not started yet: no step has run, so the restore recorded so far was asked for by the
    // table.
    tables[t]->ContunePutNewCase(assets.Template("ShopCase"), "ShopCase");
    TableTestCase* computer = CaseOn(t);
    ASSERT_NE(computer, nullptr);
    EXPECT_EQ(computer->TableScript, tables[t]);
    EXPECT_EQ(computer->restoredAt, std::vector<int>{CaseBase::kNoTableID})
        << "without an index only the covers it is sold with are fitted";
    EXPECT_FALSE(screen->ReturnToPlayerController || screen->ReturnToCaseActions);
    EXPECT_TRUE(PageShown("PlayerController"));
    EXPECT_EQ(prefs.GetString(MakeKey("CaseInstallOnTable: ", t)), saving ? "ShopCase" : "");
    EXPECT_EQ(Stock(), saving ? stockBefore - 1 : stockBefore);

    Steps();
    EXPECT_EQ(computer->restoredAt, (std::vector<int>{CaseBase::kNoTableID, t})) << "its start restores once";
    // The refusal must come before anything is charged: the anchor keeps two children, the Mat and
    // the first case, and stock does not change.
    tables[t]->ContunePutNewCase(assets.Template("ShopCase"), "ShopCase");
    EXPECT_EQ(tables[t]->CaseTransform->ChildCount(), 2u) << "a table that holds a case takes no other";
    EXPECT_EQ(Stock(), saving ? stockBefore - 1 : stockBefore);
  }
}

TEST_F(TableTest, ATableTheManagerDoesNotListSavesNoCase) {
  Steps();
  Table* stray = BuildTable(kTables);
  // BuildTable has just listed the stray last, so dropping the last entry leaves tables 0 to 3 and
  // a table whose index cannot be found. Without an index there is no key to save under, so the
  // case is neither placed nor charged.
  manager->Tables.pop_back();
  stray->ContunePutNewCase(assets.Template("ShopCase"), "ShopCase");
  EXPECT_TRUE(stray->IsEmpty());
  EXPECT_TRUE(Log::Contains("TableNotFound"));
  EXPECT_EQ(Stock(), 2);
}

TEST_F(TableTest, AnUntouchedCaseGoesBackToStockWithItsColours) {
  Steps();
  TableTestCase* computer = NewCase(0);
  ASSERT_EQ(Stock(), 1);
  // The reference turns false once the object is gone. Until the next step the object still
  // exists, which is why computer may be read after the take although the table already counts as
  // empty.
  Ref<GameObject> caseObject = computer->Owner();
  tables[0]->TryTakeCase();
  EXPECT_EQ(Stock(), 2);
  EXPECT_FALSE(prefs.HasKey("CaseInstallOnTable: 0"));
  EXPECT_EQ(computer->Owner()->GetComponent<TableTestPaintable>()->cleared, 1);
  EXPECT_EQ(computer->views, (std::vector<std::pair<bool, bool>>{{false, false}}));
  EXPECT_TRUE(tables[0]->IsEmpty());
  EXPECT_TRUE(HighlightShown(0));
  Steps();
  EXPECT_FALSE(caseObject);
}

TEST_F(TableTest, AWorkedOnCaseIsCarriedAndGoesBackOntoItsOwnTableWithoutMovingKeys) {
  Steps();
  TableTestCase* computer = NewCase(0);
  // This alone turns a return to stock into a carry, as the case has no parts fitted.
  computer->asSold = false;
  GameObject* caseObject = computer->Owner();
  computer->MainColider = world.CreateObject("Colider", caseObject);
  tables[0]->TryTakeCase();

  EXPECT_EQ(caseObject->Parent(), Hands());
  // Only the rotation differs in the hands, a quarter turn about y; back on the table it is
  // expected to be the identity again.
  EXPECT_EQ(caseObject->LocalPosition(), kTemplatePlace);
  EXPECT_NEAR(Angle(caseObject->LocalRotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 0.01f);
  // The layer has to change on the children as well as on the case, and going back on the table
  // sets it to 0 again.
  EXPECT_EQ(caseObject->layer, 8);
  EXPECT_EQ(SlotIn(*computer, "Glass")->Owner()->layer, 8) << "the whole case";
  EXPECT_TRUE(Player::instance->HandsCamera->ActiveSelf());
  EXPECT_EQ(prefs.GetInt("LastTakedCaseTableID", -1), 0);
  EXPECT_EQ(prefs.GetString("LastTakedCaseName"), "ShopCase");
  EXPECT_EQ(prefs.GetString("CaseInstallOnTable: 0"), "ShopCase") << "its keys stay until it is put down";
  EXPECT_EQ(Stock(), 1);
  EXPECT_EQ(computer->views, (std::vector<std::pair<bool, bool>>{{false, false}}));
  EXPECT_FALSE(computer->MainColider->ActiveSelf()) << "a carried case cannot be tapped";
  // The table keeps pointing at its case while that is carried, and still counts as empty. So
  // CaseScript alone does not tell whether a case stands here; IsEmpty and CaseOnTable do.
  EXPECT_EQ(tables[0]->CaseScript, computer);
  EXPECT_TRUE(tables[0]->IsEmpty() && HighlightShown(0));

  // Another table would have to move the keys from index 0 to index 1. That cannot be done for
  // this case, so it stays in the hands and no state is half moved.
  tables[1]->TryPutCase(true);
  EXPECT_EQ(caseObject->Parent(), Hands()) << "a stand-in case has no keys that could move";
  EXPECT_TRUE(tables[1]->IsEmpty());

  // On its own table the keys already carry the right index, so nothing has to move and the case
  // is accepted.
  tables[0]->TryPutCase(true);
  EXPECT_EQ(tables[0]->CaseOnTable(), computer);
  EXPECT_TRUE(computer->MainColider->ActiveSelf());
  EXPECT_EQ(caseObject->LocalPosition(), kTemplatePlace);
  EXPECT_NEAR(Angle(caseObject->LocalRotation(), Quaternion::Identity()), 0.0f, 0.01f);
  EXPECT_EQ(caseObject->layer, 0);
  EXPECT_FALSE(Player::instance->HandsCamera->ActiveSelf());
  EXPECT_EQ(prefs.GetString("CaseInstallOnTable: 0"), "ShopCase");
  EXPECT_EQ(Stock(), 1);
}

// Parts beyond the covers would be destroyed unrefunded with a case sent back to stock.
TEST_F(TableTest, OnlyACaseWithNothingButItsCoversGoesBackToStock) {
  Steps();
  struct Case {
    const char* what;
    std::function<void(TableTestCase&, int)> change;
    bool toStock;
  };
  // One row per table, since the loop below uses t for both. Each row changes a single thing on a
  // case whose glass is fitted, so that thing alone decides where the case goes.
  const Case cases[] = {
      {"covers only", [](TableTestCase&, int) {}, true},
      {"the case says worked on", [](TableTestCase& c, int) { c.asSold = false; }, false},
      {"an SSD inside", [this](TableTestCase& c, int) { Fit(*SlotIn(c, "SSD")); }, false},
      {"glass unscrewed",
       [this](TableTestCase&, int t) { prefs.SetInt(MakeKey("GlassInstallOnCase: ", t), 0); }, false},
  };
  for (int t = 0; t < kTables; ++t) {
    const Case& c = cases[t];
    SCOPED_TRACE(c.what);
    TableTestCase* computer = NewCase(t);
    Fit(*SlotIn(*computer, "Glass"));
    // Runs after the glass is fitted and the case has started. The last row relies on it: an
    // absent glass key reads as 1, so only a stored 0 says that fitted glass is unscrewed.
    c.change(*computer, t);
    // Read after the purchase, so the first row goes from 1 back to 2, while a carried case leaves
    // the count as it is.
    const int stockBefore = Stock();
    tables[t]->TryTakeCase();
    EXPECT_EQ(Stock(), c.toStock ? stockBefore + 1 : stockBefore);
    EXPECT_EQ(computer->Owner()->Parent() == Hands(), !c.toStock);
    if (!c.toStock) computer->Owner()->SetParent(nullptr);  // free hands for the next one
  }
}

TEST_F(TableTest, FullHandsTakeNoCase) {
  Steps();
  TableTestCase* computer = NewCase(0);
  computer->asSold = false;
  // The case would otherwise be carried, so this one object in the hands is the sole reason for it
  // to stay.
  world.CreateObject("Box", Hands());
  tables[0]->TryTakeCase();
  EXPECT_EQ(tables[0]->CaseOnTable(), computer);
}

// ---- remove mode ----

TEST_F(TableTest, RemoveModeDropsEveryChainAndOffersWhatCanComeOff) {
  Steps();
  // Table 3 has no case, so its chains borrow a slot from the case on table 0. This shows that the
  // chains are cleared before, or regardless of, any look at a case.
  tables[3]->LastComponent_Need_Yellow.emplace_back(SlotIn(*NewCase(0), "SSD"));
  tables[3]->LastComponent_Need_Red.emplace_back(SlotIn(*CaseOn(0), "SSD"));
  tables[3]->LastComponent_Requirement.emplace_back(SlotIn(*CaseOn(0), "SSD"));
  tables[3]->SetDisconectMode(true);
  EXPECT_TRUE(tables[3]->LastComponent_Need_Yellow.empty() && tables[3]->LastComponent_Need_Red.empty() &&
              tables[3]->LastComponent_Requirement.empty())
      << "also on a table without a case";
  EXPECT_TRUE(PageShown("TouchOnComponentCase") && !PageShown("CaseActions"));

  for (bool boardEmpty : {true, false}) {
    SCOPED_TRACE(boardEmpty ? "empty board" : "board with parts");
    // Tables 1 and 2, because table 0 already holds the case made above.
    const int t = boardEmpty ? 1 : 2;
    TableTestCase* computer = NewCase(t);
    Fit(*SlotIn(*computer, "Glass"));
    Fit(*SlotIn(*computer, "SSD"));
    FitBoard(*computer)->empty = boardEmpty;
    // Lit beforehand, so the check below sees remove mode put it out.
    SlotIn(*computer, "SSD")->SetInstallOutline(true);

    tables[t]->SetDisconectMode(true);
    EXPECT_TRUE(RemoveLit(*SlotIn(*computer, "Glass")));
    EXPECT_TRUE(RemoveLit(*SlotIn(*computer, "SSD")));
    EXPECT_FALSE(SlotIn(*computer, "SSD")->InstallOutline->ActiveSelf());
    EXPECT_FALSE(RemoveLit(*SlotIn(*computer, "HDD"))) << "an empty slot offers nothing";
    // A board that still holds parts must not come off, or its parts would go with it; the flag
    // set above decides, not the slots.
    EXPECT_EQ(RemoveLit(*SlotIn(*computer, "Board")), boardEmpty);

    tables[t]->SetDisconectMode(false);
    // One for entering and leaving together: the outlines are cleared once per round trip.
    EXPECT_EQ(computer->caseOutlinesOff, 1);
    EXPECT_TRUE(PageShown("CaseActions") && !PageShown("TouchOnComponentCase"));
  }
}

TEST_F(TableTest, UnscrewedGlassLeftOnComesOffWithRemoveMode) {
  Steps();
  TableTestCase* computer = NewCase(0);
  Slot* glass = SlotIn(*computer, "Glass");
  Fit(*glass);
  // The glass still sits in its slot while its key says unscrewed. Entering remove mode settles
  // this by taking it off; the test never leaves the mode.
  prefs.SetInt("GlassInstallOnCase: 0", 0);
  tables[0]->SetDisconectMode(true);
  EXPECT_FALSE(glass->IsOccupied());
}

// A liquid cooler whose radiator was never placed sits alone on the board; leaving remove
// mode takes it away. Where nothing is saved, where its radiator hangs tells.
TEST_F(TableTest, LeavingRemoveModeDropsOnlyAnUnsavedLiquidCooler) {
  Steps();
  struct Case {
    const char* what;
    bool saving;
    int coolerKey;
    bool radiatorPlaced;
    bool dropped;
  };
  // The last two rows have the same key, 0, and differ only in the radiator. So on a table that
  // saves nothing the key cannot be what decides, while on a saving table a key of 0 means the
  // cooler goes.
  const Case cases[] = {
      {"saving, never saved", true, 0, false, true},
      {"saving, saved", true, 1, true, false},
      {"saving nothing, radiator placed", false, 0, true, false},
      {"saving nothing, radiator never placed", false, 0, false, true},
  };
  for (int t = 0; t < kTables; ++t) {
    const Case& c = cases[t];
    SCOPED_TRACE(c.what);
    tables[t]->saveComponents = c.saving;
    TableTestCase* computer = NewCase(t);
    TableTestBoard* board = FitBoard(*computer);
    GameObject* cooler = board->CPUFanSlot->Connect(assets.Template("ShopCooler"), false);
    board->CpuLiquidComponent = cooler->GetComponent<CpuLiquid>();
    // Fetched now, as the cooler that leads to it may be gone later. The radiator must vanish with
    // a dropped cooler and not stay behind in the case.
    Ref<GameObject> radiator = cooler->GetComponent<CpuLiquid>()->Radiator;
    if (c.radiatorPlaced) {
      Slot* mount = SlotIn(*computer, "Radiator");
      // Placing it by hand takes both steps: the radiator hangs under the mount, and the mount's
      // slot knows it as its part.
      radiator->SetParent(mount->Owner());
      mount->ComponentObject = radiator;
    }
    prefs.SetInt(MakeKey("CPUFanInstall: ", t), c.coolerKey);

    tables[t]->SetDisconectMode(true);
    tables[t]->SetDisconectMode(false);
    // Gives removed objects a frame to disappear before the references are tested.
    Steps();
    EXPECT_EQ(board->CPUFanSlot->IsOccupied(), !c.dropped);
    EXPECT_EQ(static_cast<bool>(radiator), !c.dropped);
    EXPECT_EQ(static_cast<bool>(board->CpuLiquidComponent), !c.dropped);
  }
}

// ---- power ----

TEST_F(TableTest, PowerOnNeedsTheCaseAndTheBoardUnlessMissingPartsAreIgnored) {
  Steps();
  enum class Board { None, CannotRun, Runs };
  struct Case {
    bool caseAllows;
    Board board;
    bool ignoreMissing;
    bool starts;
  };
  // Ignoring absent parts excuses a board that is not there or cannot run, but never the case's
  // own refusal: {false, None, true} stays off while {true, None, true} starts.
  const Case cases[] = {
      {false, Board::Runs, false, false}, {false, Board::None, true, false},
      {true, Board::None, false, false},  {true, Board::None, true, true},
      {true, Board::CannotRun, false, false}, {true, Board::CannotRun, true, true},
      {true, Board::Runs, false, true},
  };
  TableTestCase* computer = NewCase(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << c.caseAllows << ", board " << static_cast<int>(c.board)
                                      << ", ignore " << c.ignoreMissing);
    computer->canOn = c.caseAllows;
    tables[1]->ignoreComponentsMising = c.ignoreMissing;
    Slot* boardSlot = SlotIn(*computer, "Board");
    // The board of the previous row has to leave first, as FitBoard needs a free slot.
    if (boardSlot->IsOccupied()) boardSlot->DisConnect(false);
    if (c.board != Board::None) FitBoard(*computer)->canRun = c.board == Board::Runs;
    Monitor(1).calls.clear();
    computer->activity.clear();
    // Without this a row that must not start would still find the index written by an earlier one.
    // The -1 expected below is only the default for an absent key.
    prefs.DeleteKey("LastTurnedPCIndex");

    tables[1]->TryOnComputer();
    EXPECT_EQ(tables[1]->ComputerIsStart, c.starts);
    EXPECT_EQ(Monitor(1).calls, c.starts ? std::vector<std::string>{"start"} : std::vector<std::string>{});
    EXPECT_EQ(computer->activity, c.starts ? std::vector<bool>{true} : std::vector<bool>{});
    EXPECT_EQ(prefs.GetInt("LastTurnedPCIndex", -1), c.starts ? 1 : -1);
    // Brings the computer back to off for the next row; otherwise TryOnComputer would switch it
    // off instead of on.
    tables[1]->OFFComputer();
    Steps();
  }
}

TEST_F(TableTest, ThePowerButtonWaitsForTheMonitorAndSwitchesOff) {
  Steps();
  TableTestCase* computer = NewCase(0);
  // No board is fitted in this test, so the computer could not start otherwise.
  tables[0]->ignoreComponentsMising = true;
  tables[0]->TryOnComputer();
  ASSERT_TRUE(tables[0]->ComputerIsStart);

  // Exactly one of the two flags is set in each round, so each is shown to block the button by
  // itself.
  for (bool starting : {true, false}) {
    Monitor(0).MonitorIsStarting = starting;
    Monitor(0).ShutdownProcces = !starting;
    tables[0]->TryOnComputer();
    EXPECT_TRUE(tables[0]->ComputerIsStart) << (starting ? "starting" : "shutting down");
  }
  Monitor(0).ShutdownProcces = false;
  // The case would now refuse to start. Switching off must not ask it, or the computer could never
  // be stopped.
  computer->canOn = false;
  tables[0]->TryOnComputer();
  EXPECT_FALSE(tables[0]->ComputerIsStart) << "a running computer always goes off";
  EXPECT_EQ(Monitor(0).calls, (std::vector<std::string>{"start", "stop"}));
  EXPECT_EQ(computer->activity, (std::vector<bool>{true, false}));
}

TEST_F(TableTest, SwitchingOffFromOutsideStopsTheMonitorAtOnceAndOnlyOnce) {
  Steps();
  TableTestCase* computer = NewCase(0);
  tables[0]->OFFComputer();
  EXPECT_TRUE(Monitor(0).calls.empty()) << "nothing to do while off";

  tables[0]->ignoreComponentsMising = true;
  tables[0]->TryOnComputer();
  // The button would wait in this state, but a switch-off from outside does not. The table itself
  // has to clear the flag, since the monitor here only records the hard stop.
  Monitor(0).MonitorIsStarting = true;
  tables[0]->OFFComputer();
  EXPECT_FALSE(tables[0]->ComputerIsStart);
  EXPECT_FALSE(Monitor(0).MonitorIsStarting);
  EXPECT_EQ(Monitor(0).calls, (std::vector<std::string>{"start", "hard stop"}));
  EXPECT_EQ(computer->activity, (std::vector<bool>{true, false}));
}

TEST_F(TableTest, LightingRestartsOnEveryLitPartOfTheComputer) {
  Steps();
  TableTestCase* computer = NewCase(0);
  TableTestBoard* board = FitBoard(*computer);
  // Reaches the board as well, although it is a part inside the case. A count of 1 on each also
  // rules out that a light is restarted twice.
  tables[0]->SyncAllComponents();
  EXPECT_EQ(computer->Owner()->GetComponent<TableTestLight>()->synced, 1);
  EXPECT_EQ(board->Owner()->GetComponent<TableTestLight>()->synced, 1);
}

// ---- paint and stickers ----

TEST_F(TableTest, PaintAndStickerModesLightTheFittedCovers) {
  Steps();
  TableTestCase* computer = NewCase(0);
  Slot* glass = SlotIn(*computer, "Glass");
  GameObject* cover = glass->Connect(assets.Template("ShopGlass"), false);
  GameObject* body = world.CreateObject("Body Paint", computer->Owner());
  // Dark to begin with, so that both changes of the paint mode can be seen on it.
  body->SetActive(false);
  computer->PaintOutline = body;

  tables[0]->SetPaintMode(true);
  EXPECT_TRUE(glass->PaintOutline->ActiveSelf());
  EXPECT_TRUE(body->ActiveSelf()) << "the case body lights for painting too";
  EXPECT_TRUE(PageShown("PaintMode") && !PageShown("CaseActions"));
  tables[0]->SetPaintMode(false);
  EXPECT_FALSE(glass->PaintOutline->ActiveSelf());
  EXPECT_FALSE(body->ActiveSelf());

  // Name and object are kept by the table, so that the touch on a cover that follows knows which
  // sticker to place.
  GameObject sticker("Bolt");
  tables[0]->SetStickersSurfaceActivity(true, "StickerBolt", &sticker);
  EXPECT_EQ(cover->GetComponent<TableTestSurface>()->activity, std::vector<bool>{true});
  EXPECT_EQ(tables[0]->StickerName, "StickerBolt");
  EXPECT_EQ(tables[0]->StickerObject.Get(), &sticker);
  EXPECT_EQ(screen->turns, std::vector<bool>{false}) << "the inventory closes";
  EXPECT_TRUE(PageShown("TouchOnComponentCase") && !PageShown("CaseActions"));
}

// ---- the table manager ----

TEST_F(TableTest, TheManagersButtonsActOnTheActiveTable) {
  Steps();
  // A second case on a table that is not active, to show that the buttons leave it alone.
  NewCase(0);
  TableTestCase* computer = NewCase(1);
  Fit(*SlotIn(*computer, "SSD"));
  GameObject* cover = SlotIn(*computer, "Glass")->Connect(assets.Template("ShopGlass"), false);
  // Set by hand here; in play, opening the inventory for a table sets it.
  manager->ActiveTable = 1;
  tables[1]->ignoreComponentsMising = true;

  manager->TurnComputerAction();
  EXPECT_TRUE(tables[1]->ComputerIsStart);
  EXPECT_FALSE(tables[0]->ComputerIsStart);

  auto* orbit = tables[1]->OrbitCamera->GetComponent<AroundTheWorld>();
  // Switched on so the next check can see it go off, as the camera must not orbit while the
  // inventory is open.
  orbit->SetEnabled(true);
  manager->InstallComponentAction();
  EXPECT_TRUE(tables[1]->WaitForSelectItem && screen->ReturnToCaseActions);
  EXPECT_FALSE(orbit->Enabled());

  GameObject* editor = world.CreateObject("Sticker Editor");
  auto* changer = editor->AddComponent<TableTestChanger>();
  manager->RemoveComponentAction(true);
  EXPECT_TRUE(RemoveLit(*SlotIn(*computer, "SSD")));
  EXPECT_EQ(changer->reverts, 1) << "an open sticker editor is cancelled";
  // An editor that is not active is not open, so leaving remove mode must not revert anything and
  // the count stays at 1.
  editor->SetActive(false);
  manager->RemoveComponentAction(false);
  EXPECT_EQ(changer->reverts, 1);
  EXPECT_EQ(cover->GetComponent<TableTestSurface>()->activity, std::vector<bool>{false});

  manager->TurnPaintMode(true);
  EXPECT_TRUE(PageShown("PaintMode"));
  manager->ReturnCaseActions();
  EXPECT_EQ(computer->views.back(), std::make_pair(false, true));

  // The fitted SSD keeps this case from going to stock, so it is carried; either way only table 1
  // may become empty.
  manager->TryTakeCaseAction();
  EXPECT_TRUE(tables[1]->IsEmpty());
  EXPECT_FALSE(tables[0]->IsEmpty());
}

TEST_F(TableTest, WithoutATableAtActiveTableTheButtonsDoNothing) {
  Steps();
  TableTestCase* computer = NewCase(0);
  tables[0]->ignoreComponentsMising = true;
  const std::pair<const char*, std::function<void()>> buttons[] = {
      {"take", [&] { manager->TryTakeCaseAction(); }},
      {"install", [&] { manager->InstallComponentAction(); }},
      {"remove", [&] { manager->RemoveComponentAction(true); }},
      {"paint", [&] { manager->TurnPaintMode(true); }},
      {"power", [&] { manager->TurnComputerAction(); }},
      {"back", [&] { manager->ReturnCaseActions(); }},
  };
  // The two indexes just outside the list, whose valid ones run from 0 to 3.
  for (int index : {-1, kTables}) {
    manager->ActiveTable = index;
    for (const auto& [name, press] : buttons) {
      SCOPED_TRACE(::testing::Message() << name << " at " << index);
      // Cleared before each press, so every button has to report the absent table itself.
      Log::Clear();
      press();
      EXPECT_TRUE(Log::Contains("TableNotFound"));
    }
  }
  EXPECT_EQ(tables[0]->CaseOnTable(), computer);
  EXPECT_FALSE(tables[0]->ComputerIsStart || tables[0]->WaitForSelectItem);
  EXPECT_TRUE(computer->views.empty());
  EXPECT_TRUE(PageShown("PlayerController") && !PageShown("PaintMode") && !PageShown("TouchOnComponentCase"));
}

TEST_F(TableTest, PhotoModeAndLeavingTheMonitorSwitchPages) {
  Steps();
  manager->TurnPhotoMode(true);
  EXPECT_TRUE(PageShown("PhotoMode") && !PageShown("CaseActions"));
  manager->TurnPhotoMode(false);
  EXPECT_TRUE(!PageShown("PhotoMode") && PageShown("CaseActions"));

  // Sets the pages as they are while the monitor is in use; the manager then has to swap both
  // back.
  world.Find("Canvas/MonitorScreen")->SetActive(true);
  world.Find("Canvas/PlayerController")->SetActive(false);
  manager->ReturnMonitorScreen();
  // All monitors are told, not just the active one, so no camera stays on whichever table was in
  // use.
  for (int t = 0; t < kTables; ++t) EXPECT_EQ(Monitor(t).calls, std::vector<std::string>{"camera off"});
  EXPECT_TRUE(!PageShown("MonitorScreen") && PageShown("PlayerController"));
}

// A shelf's first child is its highlight, a computer on it the second. Near the shelves each
// highlight shows exactly while its shelf can take what the hands hold, or give to empty hands.
TEST_F(TableTest, ShelvesLightWhereACaseCanBePutOrTaken) {
  GameObject* point = world.CreateObject("Shelf Point");
  point->SetPosition({10, 0, 0});
  manager->PlaceOutlinePoint = point;
  // The near position is 1 away from the point and kFar about 22, so they fall clearly on either
  // side of this limit.
  manager->PlaceOnOutlineDistance = 2;
  GameObject* emptyShelf = world.CreateObject("Shelf 0");
  GameObject* fullShelf = world.CreateObject("Shelf 1");
  for (GameObject* shelf : {emptyShelf, fullShelf}) {
    world.CreateObject("PlaceOutline", shelf)->SetActive(false);
    manager->Places.emplace_back(shelf);
  }
  // The second child is what makes a shelf count as full; the highlight, its first child, does
  // not.
  world.CreateObject("Computer", fullShelf);
  Steps();

  struct Case {
    bool near;
    bool holding;
    bool emptyLit;
    bool fullLit;
  };
  for (const Case c : {Case{false, false, false, false}, Case{true, false, false, true},
                       Case{true, true, true, false}, Case{false, true, false, false}}) {
    SCOPED_TRACE(::testing::Message() << "near " << c.near << ", holding " << c.holding);
    Player::instance->Owner()->SetPosition(c.near ? Vector3{10, 0, 1} : kFar);
    // The hands change only where a row differs from them. The third row adds the object and the
    // fourth keeps it, so the hands never hold two.
    if (c.holding != (Hands()->ChildCount() > 0)) {
      if (c.holding) world.CreateObject("Carried", Hands());
      else world.DestroyImmediate(Hands()->Child(0));
    }
    Steps();
    EXPECT_EQ(emptyShelf->Child(0)->ActiveSelf(), c.emptyLit);
    EXPECT_EQ(fullShelf->Child(0)->ActiveSelf(), c.fullLit);
  }
}

}  // namespace
}  // namespace kb
