#pragma once
// The item catalogue: authored pages of items, read from a JSON asset ("catalogue.json") and
// never changed by the game. The stock of each item lives in the preference store.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ItemTypes.h"
#include "engine/fields/FieldVisitor.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace kb {

class AssetLibrary;
class GameObject;

struct ItemObject {
  std::string NameKey;
  std::string SaveKey;  // the item key: the item's identity in saved data
  std::string InventoryItemIcon;
  std::string ShopItemIcon;
  std::string PrefabObject;  // template name; the template may come later than the item
  EnumItemType itemType = EnumItemType::USB;
  Vector3 PreviewPosition;
  Vector3 PreviewRotation;
  Vector3 PreviewScale = Vector3::One();
  float ItemPrice = 0;
  std::string Company;  // one character, the maker code
  int DescriptionSize = 0;
  bool Unlimited = false;
  int DefaultCount = 0;

  void Fields(FieldVisitor& v) {
    v.Field("NameKey", NameKey);
    v.Field("SaveKey", SaveKey);
    v.Field("InventoryItemIcon", InventoryItemIcon);
    v.Field("ShopItemIcon", ShopItemIcon);
    v.Field("PrefabObject", PrefabObject);
    v.Field("itemType", itemType);
    v.Field("PreviewPosition", PreviewPosition);
    v.Field("PreviewRotation", PreviewRotation);
    v.Field("PreviewScale", PreviewScale);
    v.Field("ItemPrice", ItemPrice);
    v.Field("Company", Company);
    v.Field("DescriptionSize", DescriptionSize);
    v.Field("Unlimited", Unlimited);
    v.Field("DefaultCount", DefaultCount);
  }
};

struct ContentPage {
  std::string GroupName;
  std::vector<ItemObject> Items;
  std::string ItemsDescriptionGradient;
  std::string OutlineGradient;
  Color CountColor = Color::White();

  void Fields(FieldVisitor& v) {
    v.Field("GroupName", GroupName);
    v.Field("Items", Items);
    v.Field("ItemsDescriptionGradient", ItemsDescriptionGradient);
    v.Field("OutlineGradient", OutlineGradient);
    v.Field("CountColor", CountColor);
  }
};

struct ContentData {
  std::vector<ContentPage> ContentGroup;

  void Fields(FieldVisitor& v) { v.Field("ContentGroup", ContentGroup); }

  // Reads a catalogue file of the asset library. Refuses (with log lines) a file with
  // unknown fields or kinds, or with an item key used twice.
  static std::shared_ptr<const ContentData> Load(const AssetLibrary& assets, std::string_view file);

  // Every item, in page and item order.
  template <class F>
  void ForEachItem(F&& f) const {
    for (const ContentPage& page : ContentGroup)
      for (const ItemObject& item : page.Items) f(item);
  }
};

}  // namespace kb
