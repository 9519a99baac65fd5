// The inventory as the rest of the game leans on it: item look-ups, the stock keys it writes
// at the first start and on a reset, table indexes that every per-computer key carries, and
// the two object-tree operations the preview copy goes through.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Inventory.h"
#include "core/SaveKeys.h"
#include "core/TypedPrefs.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

namespace kb {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kFrame = 1.0 / 60;

// A store that remembers which keys were written, to tell "left alone" from "rewritten with
// the same value".
class RecordingStore final : public PreferenceStore {
 public:
  std::vector<std::string> written;

 private:
  bool SaveValue(std::string_view key, const Value&) override {
    written.emplace_back(key);
    return true;
  }
  bool EraseValue(std::string_view) override { return true; }
  bool EraseAll() override { return true; }
};

class TestTable final : public TableBase {
  KB_COMPONENT(TestTable)
 public:
  void OFFComputer() override {}
  void SetStickersSurfaceActivity(bool, const std::string&, const GameObject*) override {}
  void ContunePutNewCase(const GameObject*, const std::string&) override {}
  void SwithOutlineActivity(bool) override {}
};

class TestTableManager final : public TableManagerBase {
  KB_COMPONENT(TestTableManager)
};

// Stands for an item's own behaviour on a copy of its template.
class ItemBehaviour final : public Component {
  KB_COMPONENT(ItemBehaviour)
};

class InventoryTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::Clear(); }

  // A world of the game's own assets, or of the small catalogues beside these tests.
  std::unique_ptr<World> NewWorld(AssetLibrary& assets) {
    auto world = std::make_unique<World>();
    world->SetAssets(&assets);
    world->SetPrefs(&store);
    return world;
  }

  // As a room scene has it (with a player, so the stock is set up at start) or as the menu
  // has it (catalogue only). Fields are set before creation, as a scene sets them.
  static Inventory* AddInventory(World& world, bool withPlayer, std::string content = "catalogue.json") {
    auto object = std::make_unique<GameObject>("Inventory");
    auto* inventory = object->AddComponent<Inventory>();
    inventory->Content = std::move(content);
    if (withPlayer) inventory->PlayerScript = world.CreateObject("Player");
    world.Adopt(std::move(object));
    return inventory;
  }

  // A start of a room scene: the inventory comes to life and the first frame runs.
  Inventory* StartRoom(std::unique_ptr<World>& world) {
    world = NewWorld(gameAssets);
    Inventory* inventory = AddInventory(*world, true);
    world->Frame(kFrame);
    return inventory;
  }

  void ExpectDefaultStock(const Inventory& inventory) {
    ASSERT_NE(inventory.Catalogue(), nullptr);
    inventory.Catalogue()->ForEachItem([&](const ItemObject& item) {
      EXPECT_EQ(store.GetValue(StockKey(item.SaveKey)), PreferenceStore::Value(item.DefaultCount))
          << item.SaveKey;
    });
  }

  RecordingStore store;
  AssetLibrary gameAssets{KB_ASSETS_DIR};
  AssetLibrary fixtureAssets{KB_TEST_DATA_DIR "/core"};
};

// ---- look-ups ----------------------------------------------------------------------

// shadowing.json: page 1 holds Alpha (name "Shared") and Beta (name "Beta name"); page 2 holds
// the item whose save key is "Shared".
TEST_F(InventoryTest, KeyLookUpTriesBothKeysOfAnItemBeforeTheNextItem) {
  auto world = NewWorld(fixtureAssets);
  Inventory* inventory = AddInventory(*world, false, "shadowing.json");
  ASSERT_EQ(inventory->Catalogue()->ContentGroup.size(), 2u) << "the fixture did not load";

  struct Case {
    std::string_view text;
    std::optional<std::string_view> saveKey;  // of the item found; nothing for none
  };
  const Case kCases[] = {
      {"Shared", "Alpha"},  // a name key wins over a later item's save key
      {"Alpha", "Alpha"},
      {"Beta", "Beta"},
      {"Beta name", "Beta"},
      {"Gamma name", "Shared"},
      {"alpha", std::nullopt},  // exact and case-sensitive
      {"Beta ", std::nullopt},
      {"Bet", std::nullopt},
      {"", std::nullopt},
      {"AlphaItemCount", std::nullopt},
  };
  for (const Case& c : kCases) {
    const ItemObject* item = inventory->GetItemClass(c.text);
    if (c.saveKey) {
      ASSERT_NE(item, nullptr) << c.text;
      EXPECT_EQ(item->SaveKey, *c.saveKey) << c.text;
    } else {
      EXPECT_EQ(item, nullptr) << c.text << " found " << item->SaveKey;
    }
  }
}

// Identity, not name: a copy of the template or an object that merely shares its name is no
// catalogue item.
TEST_F(InventoryTest, TemplateLookUpFindsTheItemOfThatVeryTemplate) {
  auto world = NewWorld(gameAssets);
  Inventory* inventory = AddInventory(*world, false);
  const GameObject* whirl = gameAssets.Template("Whirl120");
  ASSERT_NE(whirl, nullptr);

  const ItemObject* item = inventory->GetItemClass(whirl);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->SaveKey, "Whirl120");
  EXPECT_EQ(inventory->GetTemplate(*item), whirl);

  const GameObject* copy = world->Instantiate(*whirl);
  const GameObject* lookalike = world->CreateObject("Whirl120");
  const GameObject* crate = gameAssets.Template("Crate");  // a template no item uses
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(inventory->GetItemClass(copy), nullptr);
  EXPECT_EQ(inventory->GetItemClass(lookalike), nullptr);
  EXPECT_EQ(inventory->GetItemClass(crate), nullptr);
  EXPECT_EQ(inventory->GetItemClass(static_cast<const GameObject*>(nullptr)), nullptr);
}

TEST_F(InventoryTest, ACatalogueThatDoesNotLoadLeavesAnEmptyInventory) {
  auto world = NewWorld(fixtureAssets);
  Inventory* inventory = AddInventory(*world, true, "no-such-catalogue.json");
  world->Frame(kFrame);

  EXPECT_TRUE(Log::Contains("no-such-catalogue.json"));
  EXPECT_EQ(inventory->GetItemClass("Alpha"), nullptr);
  EXPECT_THAT(store.written, ElementsAre("FirstStart"));
}

// ---- stock -------------------------------------------------------------------------

TEST_F(InventoryTest, FirstStartWritesEveryDefaultCountOnce) {
  std::unique_ptr<World> world;
  const Inventory* inventory = StartRoom(world);

  ExpectDefaultStock(*inventory);
  EXPECT_FALSE(GetBool(store, "FirstStart", true));
  EXPECT_EQ(store.GetValue("FirstStart"), PreferenceStore::Value(0));
}

TEST_F(InventoryTest, ASceneWithoutAPlayerWritesNoStock) {
  auto world = NewWorld(gameAssets);
  AddInventory(*world, false);
  world->Frame(kFrame);
  EXPECT_THAT(store.written, IsEmpty());
}

// Later starts keep what the player has; only an item that has no stock key yet (one added
// to the catalogue after the first start) gets its default.
TEST_F(InventoryTest, LaterStartsKeepTheStockAndFillOnlyMissingKeys) {
  std::unique_ptr<World> world;
  StartRoom(world);
  store.SetInt(StockKey("Whirl120"), 17);
  store.SetInt(StockKey("TermalPaste"), 0);
  store.DeleteKey(StockKey("StickerBolt"));
  store.written.clear();

  const Inventory* inventory = StartRoom(world);
  EXPECT_THAT(store.written, ElementsAre(StockKey("StickerBolt")));
  EXPECT_EQ(store.GetInt(StockKey("Whirl120")), 17);
  EXPECT_EQ(store.GetInt(StockKey("TermalPaste"), -5), 0);
  ASSERT_NE(inventory->GetItemClass("StickerBolt"), nullptr);
  EXPECT_EQ(store.GetInt(StockKey("StickerBolt")), inventory->GetItemClass("StickerBolt")->DefaultCount);
}

TEST_F(InventoryTest, ResetGameDataWipesEveryKeyAndRewritesTheDefaultStock) {
  std::unique_ptr<World> world;
  Inventory* inventory = StartRoom(world);
  store.SetFloat("Balance", 12.5f);
  store.SetString("CaseInstallOnTable: 0", "Case1");
  store.SetInt(StockKey("Whirl120"), 17);

  inventory->ResetGameData();
  EXPECT_FALSE(store.HasKey("Balance"));
  EXPECT_FALSE(store.HasKey("CaseInstallOnTable: 0"));
  EXPECT_FALSE(store.HasKey("FirstStart"));
  ExpectDefaultStock(*inventory);

  // The next start counts as a first start again.
  store.SetInt(StockKey("Whirl120"), 17);
  inventory = StartRoom(world);
  EXPECT_FALSE(GetBool(store, "FirstStart", true));
  ExpectDefaultStock(*inventory);
}

TEST_F(InventoryTest, CountsAreNeverClampedAndDebugMakesEverythingAvailable) {
  auto world = NewWorld(gameAssets);
  Inventory* inventory = AddInventory(*world, false);
  const ItemObject* item = inventory->GetItemClass("Whirl120");
  ASSERT_NE(item, nullptr);
  const std::string key = StockKey("Whirl120");

  // Installing with debug set from an empty stock.
  inventory->debug = true;
  store.SetInt(key, 0);
  inventory->ChangeCount(*item, -1);
  EXPECT_EQ(store.GetValue(key), PreferenceStore::Value(-1));
  store.DeleteKey(key);
  inventory->ChangeCount(*item, -1);
  EXPECT_EQ(store.GetValue(key), PreferenceStore::Value(-1)) << "an absent count is 0";
  inventory->ChangeCount(*item, 3);
  EXPECT_EQ(inventory->GetCount(*item), 2);

  struct Case {
    std::optional<int> count;
    bool debug;
    bool available;
  };
  const Case kCases[] = {
      {1, false, true},  {0, false, false}, {-1, false, false}, {std::nullopt, false, false},
      {1, true, true},   {0, true, true},   {-1, true, true},   {std::nullopt, true, true},
  };
  for (const Case& c : kCases) {
    inventory->debug = c.debug;
    if (c.count) store.SetInt(key, *c.count);
    else store.DeleteKey(key);
    EXPECT_EQ(inventory->IsAvailable(*item), c.available)
        << "count " << (c.count ? std::to_string(*c.count) : "absent") << ", debug " << c.debug;
  }
}

// ---- table indexes -----------------------------------------------------------------

TEST_F(InventoryTest, TablesComeFirstThenShelvesAndUnknownOnesGetNoIndex) {
  auto world = NewWorld(gameAssets);
  Inventory* inventory = AddInventory(*world, false);
  auto* manager = world->CreateObject("Tables")->AddComponent<TestTableManager>();
  std::vector<TestTable*> tables;
  for (int i = 0; i < 3; ++i) {
    tables.push_back(world->CreateObject("Table")->AddComponent<TestTable>());
    manager->Tables.emplace_back(tables.back());
  }
  std::vector<GameObject*> shelves = {world->CreateObject("Shelf"), world->CreateObject("Shelf")};
  for (GameObject* shelf : shelves) manager->Places.emplace_back(shelf);
  const TestTable* strayTable = world->CreateObject("Table")->AddComponent<TestTable>();
  const GameObject* strayShelf = world->CreateObject("Shelf");

  EXPECT_EQ(inventory->GetTableIndex(tables[0]), 0);
  EXPECT_EQ(inventory->GetTableIndex(tables[2]), 2);
  EXPECT_EQ(inventory->GetPlaceIndex(shelves[0]), 3);
  EXPECT_EQ(inventory->GetPlaceIndex(shelves[1]), 4);
  EXPECT_THAT(Log::Lines(), IsEmpty());

  EXPECT_EQ(inventory->GetTableIndex(strayTable), kUnknownTableIndex);
  EXPECT_EQ(inventory->GetTableIndex(nullptr), kUnknownTableIndex);
  EXPECT_THAT(Log::Lines(), ElementsAre("TableNotFound", "TableNotFound"));
  Log::Clear();
  EXPECT_EQ(inventory->GetPlaceIndex(strayShelf), kUnknownTableIndex);
  EXPECT_EQ(inventory->GetPlaceIndex(nullptr), kUnknownTableIndex);
  EXPECT_THAT(Log::Lines(), ElementsAre("PlaceNotFound", "PlaceNotFound"));
}

// The linked manager counts, not whichever manager was created last.
TEST_F(InventoryTest, TheLinkedTableManagerIsTheOneThatCounts) {
  auto world = NewWorld(gameAssets);
  Inventory* inventory = AddInventory(*world, false);
  EXPECT_EQ(inventory->GetTableIndex(nullptr), kUnknownTableIndex) << "no manager at all";

  auto* linked = world->CreateObject("Tables")->AddComponent<TestTableManager>();
  auto* other = world->CreateObject("OtherTables")->AddComponent<TestTableManager>();
  auto* table = world->CreateObject("Table")->AddComponent<TestTable>();
  linked->Tables = {nullptr, table};
  other->Tables = {table};
  inventory->TableManager = linked;
  EXPECT_EQ(inventory->GetTableIndex(table), 1);
}

// ---- object trees ------------------------------------------------------------------

TEST_F(InventoryTest, MaskLayersKeepTheirLayerWhileTheirChildrenGetTheNewOne) {
  GameObject root("Preview");
  GameObject* mask = root.AddDetachedChild(std::make_unique<GameObject>("Mask"));
  mask->layer = 18;
  GameObject* fan = mask->AddDetachedChild(std::make_unique<GameObject>("Fan"));
  fan->layer = 3;
  GameObject* rotor = fan->AddDetachedChild(std::make_unique<GameObject>("Rotor"));
  GameObject* probe = root.AddDetachedChild(std::make_unique<GameObject>("Probe"));
  probe->layer = 2;
  GameObject* body = root.AddDetachedChild(std::make_unique<GameObject>("Body"));

  Inventory::SetLayerRecursively(&root, 6);
  EXPECT_EQ(root.layer, 6);
  EXPECT_EQ(mask->layer, 18);
  EXPECT_EQ(fan->layer, 6);
  EXPECT_EQ(rotor->layer, 6);
  EXPECT_EQ(probe->layer, 2);
  EXPECT_EQ(body->layer, 6);
  // Only a mask object with children is worth the warning.
  EXPECT_THAT(Log::Lines(), ElementsAre("MaskLayerIsParent: Mask"));

  Inventory::SetLayerRecursively(nullptr, 6);
}

TEST_F(InventoryTest, OnlyTheMaskLayersAreKept) {
  for (int layer = 0; layer < 32; ++layer) {
    GameObject object("Part");
    object.layer = layer;
    Inventory::SetLayerRecursively(&object, 8);
    const bool kept = layer == 2 || layer == 7 || layer == 10 || layer == 18 || layer == 19;
    EXPECT_EQ(object.layer, kept ? layer : 8) << "layer " << layer;
  }
}

TEST_F(InventoryTest, StrippingACopyLeavesOnlyMeshesThroughoutTheTree) {
  auto world = NewWorld(gameAssets);
  auto describe = [](const GameObject& object) {
    std::vector<std::string> types;
    for (const auto& c : object.Components()) types.emplace_back(c->TypeName());
    return types;
  };
  GameObject* root = world->CreateObject("Copy");
  root->AddComponent<ItemBehaviour>();
  root->AddComponent<MeshFilter>();
  root->AddComponent<BoxCollider>();
  root->AddComponent<MeshRenderer>();
  GameObject* child = world->CreateObject("Rotor", root);
  child->AddComponent<MeshRenderer>();
  child->AddComponent<ItemBehaviour>();
  child->AddComponent<MeshFilter>();
  GameObject* grandchild = world->CreateObject("Probe", child);
  grandchild->AddComponent<BoxCollider>();
  grandchild->AddComponent<ItemBehaviour>();

  Inventory::RemoveAllAditionalComponents(root);
  world->Frame(kFrame);
  EXPECT_THAT(describe(*root), ElementsAre("MeshFilter", "MeshRenderer"));
  EXPECT_THAT(describe(*child), ElementsAre("MeshRenderer", "MeshFilter"));
  EXPECT_THAT(describe(*grandchild), IsEmpty());
}

}  // namespace
}  // namespace kb
