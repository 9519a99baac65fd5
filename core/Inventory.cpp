/*
 * Joins the read-only catalogue with the item counts kept in the preference store. OnCreate
 * publishes the instance and loads the catalogue, which the look-ups need; OnStart then fills in
 * the stock through Init. Items are found by key or by template, and their counts live under keys
 * made from SaveKey, not in the items themselves. Tables and places are turned into index numbers
 * by their position in the manager's lists. Two static helpers change the layers of an object tree
 * or strip its components.
 */
#include "core/Inventory.h"

#include "core/SaveKeys.h"
#include "core/TypedPrefs.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace kb {

KB_REGISTER_COMPONENT(Inventory);

namespace {
constexpr std::string_view kFirstStartKey = "FirstStart";

// Layers that mark masks and special colliders keep their layer.
bool IsReservedLayer(int layer) {
  return layer == 2 || layer == 7 || layer == 10 || layer == 18 || layer == 19;
}
}  // namespace

void Inventory::OnCreate() {
  instance = this;
  if (AssetLibrary* assets = GetWorld()->Assets()) content_ = ContentData::Load(*assets, Content);
  if (!content_) {
    Log::Error("Inventory: the catalogue " + Content + " did not load; the inventory is empty");
    // An empty catalogue in place of null lets the look-ups and stock resets walk content_ without
    // a check.
    content_ = std::make_shared<ContentData>();
  }
}

void Inventory::OnStart() {
  // Without a player the saved stock is not touched at start.
  if (PlayerScript) Init();
}

PreferenceStore& Inventory::Prefs() const { return GetWorld()->Prefs(); }

TableManagerBase* Inventory::Manager() const {
  // The linked manager wins over the shared instance. Either way the result may be null, so
  // callers test it.
  return TableManager ? TableManager.Get() : TableManagerBase::instance.Get();
}

const ItemObject* Inventory::GetItemClass(std::string_view NameOrSaveKey) const {
  const ItemObject* found = nullptr;
  for (const ContentPage& page : content_->ContentGroup) {
    for (const ItemObject& item : page.Items)
      if (item.SaveKey == NameOrSaveKey || item.NameKey == NameOrSaveKey) {
        found = &item;
        break;
      }
    // The inner break leaves only the current page; without this one a match on a later page would
    // replace the first.
    if (found) break;
  }
  return found;
}

const ItemObject* Inventory::GetItemClass(const GameObject* templateObject) const {
  const AssetLibrary* assets = GetWorld()->Assets();
  const std::string name = assets && templateObject ? assets->TemplateName(templateObject) : "";
  // An empty name must not reach the search, where it would match an item whose PrefabObject is
  // empty.
  if (name.empty()) return nullptr;
  const ItemObject* found = nullptr;
  content_->ForEachItem([&](const ItemObject& item) {
    if (!found && item.PrefabObject == name) found = &item;
  });
  return found;
}

const GameObject* Inventory::GetTemplate(const ItemObject& item) const {
  AssetLibrary* assets = GetWorld()->Assets();
  const GameObject* found = assets ? assets->Template(item.PrefabObject) : nullptr;
  if (!found) Log::Warning("Inventory: item " + item.SaveKey + " has no template yet");
  return found;
}

const GameObject* Inventory::FindTemplate(const ItemObject& item) const {
  AssetLibrary* assets = GetWorld()->Assets();
  return assets && assets->HasTemplate(item.PrefabObject) ? assets->Template(item.PrefabObject) : nullptr;
}

// An unknown table gets no index: acting on table 0's keys instead would change another
// computer's saved parts.
int Inventory::GetTableIndex(const TableBase* table) const {
  if (TableManagerBase* manager = Manager())
    for (std::size_t i = 0; i < manager->Tables.size(); ++i)
      if (table && manager->Tables[i] == table) return static_cast<int>(i);
  Log::Warning("TableNotFound");
  return kUnknownTableIndex;
}

int Inventory::GetPlaceIndex(const GameObject* place) const {
  if (TableManagerBase* manager = Manager())
    for (std::size_t i = 0; i < manager->Places.size(); ++i)
      if (place && manager->Places[i] == place)
        return static_cast<int>(manager->Tables.size() + i);
  Log::Warning("PlaceNotFound");
  return kUnknownTableIndex;
}

// One commit for the whole stock rather than one per item.
void Inventory::ResetItemsToDefaultValue() {
  PreferenceStore& prefs = Prefs();
  prefs.Transaction([&] {
    // Overwrites the count of every catalogue item, whatever the player holds.
    content_->ForEachItem([&](const ItemObject& item) { prefs.SetInt(StockKey(item.SaveKey), item.DefaultCount); });
  });
}

void Inventory::ResetGameData() {
  Prefs().Transaction([this] {
    // Deleting has to come first, or it would erase the default stock written by the next call.
    Prefs().DeleteAll();
    ResetItemsToDefaultValue();
  });
}

void Inventory::Init() {
  PreferenceStore& prefs = Prefs();
  // A missing flag reads as true, so an empty store counts as a first start.
  if (GetBool(prefs, kFirstStartKey, true)) {
    prefs.Transaction([&] {
      SetBool(prefs, kFirstStartKey, false);
      ResetItemsToDefaultValue();
    });
    return;
  }
  // Items added to the catalogue after the first start get their default stock once.
  content_->ForEachItem([&](const ItemObject& item) {
    const std::string key = StockKey(item.SaveKey);
    // Tests for the key and not for the count, so an item used up to 0 is not refilled at the next
    // start.
    if (!prefs.HasKey(key)) prefs.SetInt(key, item.DefaultCount);
  });
}

int Inventory::GetCount(const ItemObject& item) const { return Prefs().GetInt(StockKey(item.SaveKey), 0); }

void Inventory::ChangeCount(const ItemObject& item, int delta) {
  const std::string key = StockKey(item.SaveKey);
  Prefs().SetInt(key, Prefs().GetInt(key, 0) + delta);
}

void Inventory::SetLayerRecursively(GameObject* object, int newLayer) {
  if (!object) return;
  if (IsReservedLayer(object->layer)) {
    if (object->ChildCount() > 0) Log::Warning("MaskLayerIsParent: " + object->name);
  } else {
    object->layer = newLayer;
  }
  // Goes on below a reserved object too: that object keeps its layer, but its children still get
  // the new one.
  for (std::size_t i = 0; i < object->ChildCount(); ++i) SetLayerRecursively(object->Child(i), newLayer);
}

void Inventory::RemoveAllAditionalComponents(GameObject* object) {
  if (!object) return;
  // Collected first and destroyed afterwards, so the component list is not changed while it is
  // being walked. Only mesh renderers and mesh filters are spared.
  std::vector<Component*> doomed;
  for (const auto& c : object->Components())
    if (!dynamic_cast<MeshRenderer*>(c.get()) && !dynamic_cast<MeshFilter*>(c.get())) doomed.push_back(c.get());
  for (Component* c : doomed) {
    if (World* world = object->GetWorld()) world->Destroy(c);
  }
  for (std::size_t i = 0; i < object->ChildCount(); ++i) RemoveAllAditionalComponents(object->Child(i));
}

}  // namespace kb
