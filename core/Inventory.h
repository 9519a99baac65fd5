#pragma once
// The inventory: owner of the catalogue, the stock of every item, and the table-index
// look-ups every per-computer key uses. Its screen comes with the inventory browser.

#include <memory>
#include <string>
#include <string_view>

#include "core/ContentData.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "workshop/TableLinks.h"

namespace kb {

class PreferenceStore;

// An index for a table or shelf the table manager does not list.
inline constexpr int kUnknownTableIndex = -1;

class Inventory final : public Component {
  KB_COMPONENT(Inventory)
 public:
  static inline Ref<Inventory> instance;

  Ref<GameObject> PlayerScript;  // none in scenes without a player, such as the menu
  Ref<GameObject> LaptopScript;
  Ref<TableManagerBase> TableManager;
  std::string Content = "catalogue.json";  // the catalogue asset
  bool debug = false;     // every item counts as available
  bool Creative = false;  // money plays no role

  const ContentData* Catalogue() const { return content_.get(); }

  // By SaveKey, else by NameKey, item by item in page order.
  const ItemObject* GetItemClass(std::string_view NameOrSaveKey) const;
  // The first item whose template is that very template.
  const ItemObject* GetItemClass(const GameObject* templateObject) const;
  // The template of an item; null (logged) while its template is not authored.
  const GameObject* GetTemplate(const ItemObject& item) const;
  // The template, or null without a word when it is not authored.
  const GameObject* FindTemplate(const ItemObject& item) const;

  int GetTableIndex(const TableBase* table) const;
  int GetPlaceIndex(const GameObject* place) const;

  void ResetItemsToDefaultValue();
  void ResetGameData();
  void Init();

  // Stock: the count under the item key + "ItemCount".
  int GetCount(const ItemObject& item) const;
  bool IsAvailable(const ItemObject& item) const { return debug || GetCount(item) > 0; }
  // Stored value (0 when absent) plus delta; never clamped.
  void ChangeCount(const ItemObject& item, int delta);

  static void SetLayerRecursively(GameObject* object, int newLayer);
  static void RemoveAllAditionalComponents(GameObject* object);

  void Fields(FieldVisitor& v) override {
    v.Field("PlayerScript", PlayerScript);
    v.Field("LaptopScript", LaptopScript);
    v.Field("TableManager", TableManager);
    v.Field("Content", Content);
    v.Field("debug", debug);
    v.Field("Creative", Creative);
    v.Method("ResetGameData", this, &Inventory::ResetGameData);
    v.Method("ResetItemsToDefaultValue", this, &Inventory::ResetItemsToDefaultValue);
  }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  PreferenceStore& Prefs() const;
  TableManagerBase* Manager() const;

  std::shared_ptr<const ContentData> content_;
};

}  // namespace kb
