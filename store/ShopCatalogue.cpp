/*
 * Turns the shop's pages file into a ShopCatalogue whose offers point at items in the inventory's
 * catalogue. The JSON is read into plain data structs first, and a single field error gives up the
 * whole shop. Each item key is then resolved, and one that is not found costs only its own entry
 * or variant. The offers keep raw ItemObject pointers, so that catalogue must outlive the shop and
 * its item lists must stay in place.
 */
#include "store/ShopCatalogue.h"

#include <optional>

#include "core/Inventory.h"
#include "core/NoReferences.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/fields/JsonFields.h"
#include "engine/log/Log.h"

namespace kb {

namespace {

struct ShopFile {
  std::vector<ShopPageData> PagesArray;
  void Fields(FieldVisitor& v) { v.Field("PagesArray", PagesArray); }
};

// The first catalogue page holding the key wins, and its index becomes cataloguePage. Without a
// catalogue the loop is skipped and the key ends in the warning.
std::optional<ShopOffer> Resolve(const Inventory& inventory, const std::string& key, Color color) {
  const ContentData* catalogue = inventory.Catalogue();
  for (std::size_t p = 0; catalogue && p < catalogue->ContentGroup.size(); ++p)
    for (const ItemObject& item : catalogue->ContentGroup[p].Items)
      if (item.SaveKey == key) return ShopOffer{&item, static_cast<int>(p), color};
  Log::Warning("Item Not Found: " + key);
  return std::nullopt;
}

}  // namespace

std::shared_ptr<const ShopCatalogue> ShopCatalogue::Load(const AssetLibrary& assets, std::string_view file,
                                                         const Inventory& inventory) {
  std::optional<nlohmann::json> document = assets.ReadJson(file);
  if (!document) return nullptr;
  ShopFile data;
  std::vector<std::string> errors;
  NoReferences codec("the shop's pages file");
  JsonFieldReader reader(*document, codec, std::string(file), errors);
  data.Fields(reader);
  reader.CheckUnknown();
  for (const std::string& error : errors) Log::Error("Shop " + error);
  if (!errors.empty()) return nullptr;

  auto shop = std::make_shared<ShopCatalogue>();
  const auto list = [&](const ShopOffer& offer) { shop->items.push_back(offer.item); };
  for (const ShopPageData& pageData : data.PagesArray) {
    ShopPage& page = shop->PagesArray.emplace_back(ShopPage{pageData.Name, pageData.Icon, {}});
    for (const ShopItemData& itemData : pageData.items) {
      std::optional<ShopOffer> own = Resolve(inventory, itemData.Item, Color::White());
      // An unknown main item drops its variants too, as they are not looked at.
      if (!own) continue;
      ShopEntry entry{*own, {}};
      for (const ShopColorOptionData& option : itemData.Optoins)
        if (std::optional<ShopOffer> variant = Resolve(inventory, option.OptionItem, option.OptionColor))
          entry.Optoins.push_back(*variant);
      // With at least one resolved variant the item itself is not listed, only its variants are.
      if (entry.Optoins.empty()) list(entry.own);
      for (const ShopOffer& variant : entry.Optoins) list(variant);
      page.entries.push_back(std::move(entry));
    }
  }
  return shop;
}

}  // namespace kb
