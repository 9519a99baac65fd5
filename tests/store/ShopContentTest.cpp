// The shipped shop: what it sells, at what prices, in which colours, and the texts it shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/Inventory.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "shell/LocalizationFile.h"
#include "store/ItemDescriptionLines.h"
#include "store/ShopCatalogue.h"

namespace kb {
namespace {

// GoogleTest builds a new fixture for each test, so the shop is loaded again each time and no test
// sees another's inventory.
class ShopContentTest : public ::testing::Test {
 protected:
  // The log is static and outlives a fixture, so it is cleared before anything is loaded. Whatever
  // it holds when a test starts then comes from this setup. The inventory must exist before the
  // catalogue is loaded against it.
  ShopContentTest() {
    Log::Clear();
    world.SetAssets(&assets);
    world.SetPrefs(&prefs);
    inventory = world.CreateObject("Systems")->AddComponent<Inventory>();
    shop = ShopCatalogue::Load(assets, "shop.json", *inventory);
  }

  // An unknown key gives -1, so a missing item on the dearer side of a comparison makes that
  // comparison fail.
  float Price(const std::string& key) const {
    const ItemObject* item = inventory->GetItemClass(key);
    return item ? item->ItemPrice : -1;
  }

  // Members are destroyed in reverse order, so the assets and preferences outlive the world that
  // was given pointers to them.
  AssetLibrary assets{KB_ASSETS_DIR};
  MemoryPreferenceStore prefs;
  World world;
  Inventory* inventory = nullptr;
  std::shared_ptr<const ShopCatalogue> shop;
};

TEST_F(ShopContentTest, EveryCatalogueItemIsOnSaleOnceAtABelievablePrice) {
  ASSERT_NE(shop, nullptr);
  // The message is evaluated only when the check fails, so front() is not called on the empty log
  // of a passing run.
  EXPECT_EQ(Log::ErrorCount() + Log::Lines().size(), 0u) << Log::Lines().front();
  // A multiset keeps duplicates: an item listed on two pages counts 2 and fails, where a plain set
  // would hide it.
  std::multiset<std::string> onSale;
  for (const ItemObject* item : shop->items) onSale.insert(item->SaveKey);
  inventory->Catalogue()->ForEachItem([&](const ItemObject& item) {
    EXPECT_EQ(onSale.count(item.SaveKey), 1u) << item.SaveKey;
    EXPECT_GT(item.ItemPrice, 0) << item.SaveKey;
  });
  // These pairs fix only which item costs more, so single prices may change as long as the order
  // holds.
  EXPECT_GT(Price("AeroM"), Price("Whirl140RGB"));
  EXPECT_GT(Price("KoraTitan24"), Price("KoraQ3Eco"));
  EXPECT_GT(Price("SummitT4"), Price("RelicA3"));
  EXPECT_GT(Price("NovaN7Ultra"), Price("Volt450"));
  EXPECT_GT(Price("Volt1200Platinum"), Price("Volt450"));
  EXPECT_GT(Price("Rapid1TB"), Price("USBDrive"));
  EXPECT_GT(Price("TundraTwin"), Price("TermalPaste"));
}

TEST_F(ShopContentTest, CasesAndFansComeInColours) {
  ASSERT_NE(shop, nullptr);
  std::set<EnumItemType> coloured;
  for (const ShopPage& page : shop->PagesArray)
    for (const ShopEntry& entry : page.entries) {
      if (entry.Optoins.empty()) continue;
      coloured.insert(entry.own.item->itemType);
      // The first option must be the entry's own item and the others must share its type, so
      // recording the own item's type is enough for the whole card.
      EXPECT_EQ(entry.Optoins.front().item, entry.own.item) << "the card opens on the entry's own item";
      for (const ShopOffer& variant : entry.Optoins)
        EXPECT_EQ(variant.item->itemType, entry.own.item->itemType) << variant.item->SaveKey;
    }
  // Without these checks the loop would also pass if no entry had any options.
  EXPECT_TRUE(coloured.contains(EnumItemType::Case));
  EXPECT_TRUE(coloured.contains(EnumItemType::Fan120));
  EXPECT_TRUE(coloured.contains(EnumItemType::Fan140));
}

// Covers, shields and DIMM2 cards are described by their records; one without a record
// would show a card with no lines at all.
TEST_F(ShopContentTest, EveryCaseAndBoardPartHasTheRecordItsCardReads) {
  ASSERT_NE(shop, nullptr);
  for (const ShopPage& page : shop->PagesArray)
    for (const ShopEntry& entry : page.entries) {
      if (entry.own.cataloguePage != 2) continue;
      EXPECT_FALSE(RecordLines(2, *entry.own.item, inventory->FindTemplate(*entry.own.item)).empty())
          << entry.own.item->SaveKey;
    }
}

TEST_F(ShopContentTest, EveryPageNameIsTranslated) {
  ASSERT_NE(shop, nullptr);
  TranslationTable table;
  // The path is joined from adjacent literals, so KB_ASSETS_DIR must itself be a string literal.
  ASSERT_TRUE(ReadLocalizationFile(KB_ASSETS_DIR "/localization.xml", table));
  for (const ShopPage& page : shop->PagesArray) EXPECT_TRUE(table.contains("Shop_" + page.Name + "Page")) << page.Name;
}

// Each page's menu entry shows a picture of its own.
TEST_F(ShopContentTest, EveryPageHasAnIconOfItsOwn) {
  ASSERT_NE(shop, nullptr);
  std::set<std::string> icons;
  for (const ShopPage& page : shop->PagesArray) {
    EXPECT_TRUE(assets.HasPicture(page.Icon)) << page.Name << ": " << page.Icon;
    // insert reports false for a picture already in the set, so the failure names the later of the
    // two pages.
    EXPECT_TRUE(icons.insert(page.Icon).second) << page.Name << " shares its icon " << page.Icon;
  }
}

}  // namespace
}  // namespace kb
