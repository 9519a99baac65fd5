#include "tests/soak/RoomLedger.h"

#include <algorithm>
#include <set>

#include "core/Inventory.h"
#include "custom/StickerSurface.h"
#include "hardware/Case.h"
#include "hardware/CaseBase.h"
#include "hardware/Motherboard.h"
#include "hardware/Slot.h"

namespace kb::soak {

namespace {

// A copy is named after its template, perhaps with "(Clone)" behind.
std::string TemplateNameOf(const GameObject& object) {
  std::string name = object.name;
  if (name.ends_with("(Clone)")) name.resize(name.size() - 7);
  return name;
}

// The inventory's preview copies are looked at, not installed.
bool InPreview(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent())
    if (o->name == "Model Viewer") return true;
  return false;
}

}  // namespace

std::map<std::string, int> Room::Totals() const {
  std::map<std::string, int> totals = stock;
  for (const auto& [item, count] : installedCount) totals[item] += count;
  return totals;
}

bool ReadRoom(World& world, Room& room) {
  room = {};
  Inventory* inventory = Inventory::instance.Get();
  if (!inventory || !inventory->Catalogue()) return false;
  std::map<std::string, std::string> byTemplate;  // template name -> item key
  inventory->Catalogue()->ForEachItem([&](const ItemObject& item) {
    room.stock[item.SaveKey] = inventory->GetCount(item);
    byTemplate.emplace(item.PrefabObject, item.SaveKey);
  });
  auto itemOf = [&](const GameObject& object) -> std::string {
    auto it = byTemplate.find(TemplateNameOf(object));
    return it == byTemplate.end() ? std::string() : it->second;
  };
  for (GameObject* root : world.Roots()) {
    for (CaseBase* computer : root->GetComponentsInChildren<CaseBase>(true)) {
      GameObject& caseObject = *computer->Owner();
      if (InPreview(caseObject) || caseObject.IsDestroyed()) continue;
      const std::string caseItem = itemOf(caseObject);
      if (!caseItem.empty()) ++room.installedCount[caseItem];
      // A case is sold with its covers and a board with its M.2 shields and DIMM2 cards: those
      // are part of what was bought until taken off, when they go to stock. Counted against
      // the case or the board, one fitted adds nothing.
      auto soldWith = [&](const Slot* slot, const Ref<GameObject>& part) {
        if (slot && part)
          if (std::string item = itemOf(*part); !item.empty()) --room.installedCount[item];
      };
      if (auto* model = dynamic_cast<Case*>(computer)) {
        soldWith(model->GlassSlot.Get(), model->GlassPrefab);
        soldWith(model->FrontPanelSlot.Get(), model->FrontPanelPrefab);
        soldWith(model->SidePanelSlot.Get(), model->SidePanelPrefab);
        soldWith(model->PSUShellSlot.Get(), model->PSUShellPrefab);
        for (const Ref<Slot>& slot : model->PCISlots) soldWith(slot.Get(), model->PCIPrefab);
      }
      for (Motherboard* board : caseObject.GetComponentsInChildren<Motherboard>(true)) {
        std::set<const Slot*> shields;  // one shield may cover several M.2 slots
        for (const Ref<Slot>& slot : board->M2Slots)
          if (slot && slot->Shield) shields.insert(slot->Shield.Get());
        for (const Slot* shield : shields) soldWith(shield, board->M2ShieldPrefab);
        for (const Ref<Slot>& slot : board->DIMM2Slots) soldWith(slot.Get(), board->DIMM2Prefab);
      }
      for (Slot* slot : caseObject.GetComponentsInChildren<Slot>(true)) {
        const GameObject* part = slot->ComponentObject.Get();
        if (!part) continue;
        const std::string partItem = itemOf(*part);
        if (partItem.empty()) continue;
        ++room.installedCount[partItem];
        const std::string where = slot->Owner()->Path().substr(caseObject.Path().size());
        room.installed.emplace(caseItem + " " + where, partItem);
      }
    }
    // Stickers confirmed on a surface (a cover's or the laptop lid's) are installed copies too.
    for (StickerSurface* surface : root->GetComponentsInChildren<StickerSurface>(true)) {
      if (InPreview(*surface->Owner())) continue;
      for (const Ref<GameObject>& sticker : surface->StickerObjectArray)
        if (sticker)
          if (std::string item = itemOf(*sticker); !item.empty()) ++room.installedCount[item];
    }
  }
  return true;
}

bool Settled(World& world) {
  for (GameObject* root : world.Roots()) {
    for (Slot* slot : root->GetComponentsInChildren<Slot>(true))
      if (slot->IsMoving() || slot->ObjectForDestroy) return false;
    // A board fits the parts it was sold with (and its saved ones) as it starts.
    for (Motherboard* board : root->GetComponentsInChildren<Motherboard>(false))
      if (!board->Started()) return false;
  }
  return true;
}

std::string TotalsDiff(const std::map<std::string, int>& before, const std::map<std::string, int>& after) {
  std::set<std::string> items;
  for (const auto& [item, count] : before) items.insert(item);
  for (const auto& [item, count] : after) items.insert(item);
  std::string out;
  for (const std::string& item : items) {
    const auto b = before.find(item), a = after.find(item);
    const int was = b == before.end() ? 0 : b->second, now = a == after.end() ? 0 : a->second;
    if (was != now) out += "  " + item + ": " + std::to_string(was) + " -> " + std::to_string(now) + "\n";
  }
  return out;
}

std::string InstalledDiff(const Room& before, const Room& after) {
  std::string out;
  for (const auto& [where, part] : before.installed)
    if (after.installed.count(where) != before.installed.count(where) ||
        std::none_of(after.installed.lower_bound(where), after.installed.upper_bound(where),
                     [&](const auto& entry) { return entry.second == part; }))
      out += "  lost " + part + " at " + where + "\n";
  for (const auto& [where, part] : after.installed)
    if (std::none_of(before.installed.lower_bound(where), before.installed.upper_bound(where),
                     [&](const auto& entry) { return entry.second == part; }))
      out += "  gained " + part + " at " + where + "\n";
  return out;
}

}  // namespace kb::soak
