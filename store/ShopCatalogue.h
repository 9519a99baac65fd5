#pragma once
// What the shop sells: its own pages in its own order ("shop.json"), each a list of
// catalogue items, an item perhaps offered in colour variants that are catalogue items of
// their own. Read once and resolved against the catalogue; entries naming no catalogue item
// are left out (logged).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ContentData.h"
#include "engine/math/Color.h"

namespace kb {

class AssetLibrary;
class Inventory;

// As written in the file.
struct ShopColorOptionData {
  std::string OptionItem;  // item key
  Color OptionColor = Color::White();
  void Fields(FieldVisitor& v) {
    v.Field("OptionItem", OptionItem);
    v.Field("OptionColor", OptionColor);
  }
};

struct ShopItemData {
  std::string Item;  // item key
  std::vector<ShopColorOptionData> Optoins;
  void Fields(FieldVisitor& v) {
    v.Field("Item", Item);
    v.Field("Optoins", Optoins);
  }
};

struct ShopPageData {
  std::string Name;
  std::string Icon;
  std::vector<ShopItemData> items;
  void Fields(FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("Icon", Icon);
    v.Field("items", items);
  }
};

// Resolved: catalogue items with the catalogue page each is listed on (its description
// lines are read by that page).
struct ShopOffer {
  const ItemObject* item = nullptr;
  int cataloguePage = 0;
  Color color = Color::White();  // the swatch of a colour variant
};

struct ShopEntry {
  ShopOffer own;
  std::vector<ShopOffer> Optoins;  // empty when the item has no colour variants
};

struct ShopPage {
  std::string Name;
  std::string Icon;
  std::vector<ShopEntry> entries;
};

struct ShopCatalogue {
  std::vector<ShopPage> PagesArray;
  // Every item on sale, in page, entry and variant order (the basket keeps each key once).
  std::vector<const ItemObject*> items;

  // Null (logged) when the file is missing or malformed.
  static std::shared_ptr<const ShopCatalogue> Load(const AssetLibrary& assets, std::string_view file,
                                                   const Inventory& inventory);
};

}  // namespace kb
