// The install pattern every part of the case and board follows: queue with the table, stop
// while covers block the slot, attach or detach, stock and keys, then resume a pending
// chain or leave the mode through Back.

#include <algorithm>

#include "core/SaveKeys.h"
#include "custom/LitParts.h"
#include "engine/log/Log.h"
#include "hardware/Case.h"
#include "player/OutlineActivity.h"

namespace kb {

// ---- leaving the mode ----

bool Case::Back(Slot& slot, const std::string& name, bool ForInstall) {
  const Ref<Slot> group[] = {Ref<Slot>(&slot)};
  return Back(group, name, ForInstall);
}

bool Case::Back(std::span<const Ref<Slot>> slots, const std::string& name, bool ForInstall) {
  const bool complete = CheckForComplite(slots, ForInstall);
  const bool inStock = CheckForHeaveInInventory(name);
  // A complete group leaves whatever the stock. An install also leaves once the item ran
  // out: staying would offer slots for parts the player does not own.
  if (!complete && !(ForInstall && !inStock)) return false;
  OffAllMotherboardOutline();
  OffAllCaseOutline();
  if (TableBase* table = Table()) table->SetDisconectMode(false);
  if (OutlineActivity* outlines = OutlineActivity::instance.Get()) outlines->UpdateOutlines();
  return true;
}

// The slots still to fill (install) or to empty (removal) light for the next tap.
bool Case::CheckForComplite(std::span<const Ref<Slot>> slots, bool ForInstall) {
  bool complete = true;
  for (const Ref<Slot>& ref : slots) {
    Slot* slot = ref.Get();
    if (ForInstall ? !ToFill(ref) : !slot || !slot->IsOccupied()) continue;
    Log::Info("NotComplit");
    if (ForInstall)
      slot->SetInstallOutline(true);
    else
      slot->SetRemoveOutline(true);
    complete = false;
  }
  return complete;
}

// An empty slot still to fill; a cover position behind a graphics card never is.
bool Case::ToFill(const Ref<Slot>& ref) const {
  const Slot* slot = ref.Get();
  if (!slot || slot->IsOccupied()) return false;
  if (slot->Type != SlotType::CasePCI) return true;
  const auto position = static_cast<std::size_t>(std::find(PCISlots.begin(), PCISlots.end(), ref) - PCISlots.begin());
  return position < pciSetList.size() && pciSetList[position];
}

bool Case::CheckForHeaveInInventory(const std::string& name) const {
  const Inventory* inventory = Stock();
  if (!inventory) return false;
  if (inventory->debug) return true;
  const ItemObject* item = inventory->GetItemClass(name);
  if (!item) Log::Warning(MakeKey("KeyNotFound: ", name, " ID: ", TableID));
  return item && inventory->GetCount(*item) > 0;
}

// ---- keys and stock ----

std::string Case::InstallKey(const PartGroup& group, int index) const {
  return group.indexed ? MakeKey(index, group.installWord, TableID) : MakeKey(group.installWord, TableID);
}

std::string Case::NameKey(const PartGroup& group, int index) const {
  return group.indexed ? MakeKey(index, group.nameWord, TableID) : MakeKey(group.nameWord, TableID);
}

// One change each: a game ended between the writes would keep a part both installed and
// in stock, or lose it.
void Case::SaveInstalled(const PartGroup& group, int index, const std::string& key) {
  if (!Saving()) return;
  Prefs().Transaction([&] {
    Prefs().SetInt(InstallKey(group, index), 1);
    ChangeStock(key, -1);
    if (!group.nameWord.empty()) Prefs().SetString(NameKey(group, index), key);
  });
}

void Case::SaveRemoved(const PartGroup& group, int index) {
  if (!Saving()) return;
  Prefs().Transaction([&] {
    Prefs().SetInt(InstallKey(group, index), 0);
    ChangeStock(group.names[static_cast<std::size_t>(index)], +1);
    if (!group.nameWord.empty()) Prefs().DeleteKey(NameKey(group, index));
  });
}

void Case::ChangeStock(const std::string& itemKey, int delta) {
  Inventory* inventory = Stock();
  const ItemObject* item = inventory ? inventory->GetItemClass(itemKey) : nullptr;
  if (item)
    inventory->ChangeCount(*item, delta);
  else
    Log::Warning(MakeKey("KeyNotFound: ", itemKey, " ID: ", TableID));
}

// ---- queueing ----

Slot* Case::SlotAt(std::span<Ref<Slot>> slots, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) return nullptr;
  return slots[static_cast<std::size_t>(index)].Get();
}

Case::QueueTicket Case::Queue(std::span<Ref<Slot>> slots, int index, QueueRule rule, bool removal) {
  QueueTicket ticket{TableScript, {}, removal};
  TableBase* table = Table();
  Slot* slot = SlotAt(slots, index);
  if (!table || !slot) return ticket;
  const std::vector<Ref<Slot>> group(slots.begin(), slots.end());
  bool queue = true;
  switch (rule.when) {
    case QueueWhen::Never: queue = false; break;
    case QueueWhen::Always: break;
    case QueueWhen::SlotUnqueued: queue = !table->CheckForExistSlot(*slot); break;
    case QueueWhen::GroupUnqueued: queue = !table->CheckForExistSlots(group); break;
    case QueueWhen::GroupUnqueuedNotPending:
      queue = !table->CheckForExistSlots(group) && !table->TryToContuneLastComponentRequarement(*slot, false);
      break;
  }
  if (!queue) return ticket;
  auto& list = removal ? table->LastComponent_Need_Red : table->LastComponent_Need_Yellow;
  for (const Ref<Slot>& candidate : group) {
    if (!candidate) continue;
    const bool picked = rule.scope == QueueScope::Slot         ? candidate == slot
                        : rule.scope == QueueScope::EmptySlots ? ToFill(candidate)
                                                               : candidate->IsOccupied();
    if (!picked) continue;
    list.push_back(candidate);
    ticket.slots.push_back(candidate);
  }
  return ticket;
}

void Case::Unqueue(const QueueTicket& ticket, Slot& slot) const {
  TableBase* table = ticket.table.Get();
  if (!table) return;
  auto& list = ticket.removal ? table->LastComponent_Need_Red : table->LastComponent_Need_Yellow;
  std::erase_if(list, [&](const Ref<Slot>& queued) {
    return queued == &slot ||
           std::find(ticket.slots.begin(), ticket.slots.end(), queued) != ticket.slots.end();
  });
}

// A fit test that failed on blockers stays queued, so the chain relights it once they are out.
void Case::UnqueueUnlessChained(const QueueTicket& ticket, Slot& slot) const {
  const TableBase* table = ticket.table.Get();
  if (!table || table->LastComponent_Requirement.empty()) Unqueue(ticket, slot);
}

// A detach without animation has resumed the chain of a blocker already, so the question
// finds no chain; the mode must stay open for the action the blocker held up all the same.
void Case::ContinueOrBack(Slot& slot, std::span<const Ref<Slot>> group, const std::string& name,
                          bool ForInstall, bool wasBlocker) {
  TableBase* table = Table();
  if (table && (table->TryToContuneLastComponentRequarement(slot, true) || wasBlocker)) return;
  Back(group, name, ForInstall);
}

// ---- the steps ----

bool Case::LightGroup(const PartGroup& group, const GameObject* templateObject) {
  const bool anyEmpty = std::any_of(group.slots.begin(), group.slots.end(),
                                    [this](const Ref<Slot>& slot) { return ToFill(slot); });
  if (!templateObject || !anyEmpty) return false;
  OrbitControlOn();
  OffAllCaseOutline();
  for (const Ref<Slot>& slot : group.slots)
    if (ToFill(slot)) slot->SetInstallOutline(true);
  SwitchToSlotTaps();
  return true;
}

void Case::InstallPart(const PartGroup& group, int index, const GameObject* templateObject,
                       const std::string& key, QueueRule rule, bool animate,
                       const std::function<void(GameObject&)>& attached) {
  Slot* slot = SlotAt(group.slots, index);
  TableBase* table = Table();
  if (!slot || !table) {
    Log::Warning(
        MakeKey("Case ", Owner()->Path(), ": no slot ", index, " of ", group.installWord, " to fit into"));
    return;
  }
  const QueueTicket ticket = Queue(group.slots, index, rule, false);
  if (!table->CheckComponentRequirements(*slot)) return;  // waits for the lit covers to come off
  if (slot->IsOccupied() || !templateObject) {
    Unqueue(ticket, *slot);
    return;
  }
  if (!CheckForHeaveInInventory(key)) {
    Unqueue(ticket, *slot);
    Back(group.slots, key, true);
    return;
  }
  slot->SetInstallOutline(false);
  GameObject* part = slot->Connect(templateObject, animate);
  if (!part) {
    Unqueue(ticket, *slot);
    return;
  }
  group.names[static_cast<std::size_t>(index)] = key;
  if (attached) attached(*part);
  FinishInstall(group, index, key, ticket);
}

void Case::FinishInstall(const PartGroup& group, int index, const std::string& key,
                         const QueueTicket& ticket) {
  Slot& slot = *SlotAt(group.slots, index);
  SaveInstalled(group, index, key);
  LinkFittedCover(slot);
  Unqueue(ticket, slot);
  ContinueOrBack(slot, LeaveGroup(group, index), key, true);
}

// A part that goes in one at a time leaves the mode as its own slot completes.
std::span<const Ref<Slot>> Case::LeaveGroup(const PartGroup& group, int index) {
  if (!group.oneByOne) return group.slots;
  return group.slots.subspan(static_cast<std::size_t>(index), 1);
}

// A slot that holds nothing is not emptied: the stock would gain a part for nothing.
void Case::RemovePart(const PartGroup& group, int index, QueueRule rule,
                      const std::function<void()>& detached) {
  Slot* slot = SlotAt(group.slots, index);
  TableBase* table = Table();
  if (!slot || !table || !slot->IsOccupied()) return;
  const QueueTicket ticket = Queue(group.slots, index, rule, true);
  if (!table->CheckComponentRequirements(*slot)) return;
  const std::string name = group.names[static_cast<std::size_t>(index)];
  const bool wasBlocker = table->CheckForExistRequariment(*slot);
  slot->SetRemoveOutline(false);
  // The part's lighting leaves with it: the next one fitted there shows its own colours.
  Prefs().Transaction([&] {
    SaveRemoved(group, index);
    if (Saving() && slot->ComponentObject) DeleteLighting(Prefs(), TableID, *this, slot->ComponentObject.Get());
  });
  // Out of the queue first: a detach that resumes a chain relights what is still queued.
  Unqueue(ticket, *slot);
  slot->DisConnect(true);
  group.names[static_cast<std::size_t>(index)].clear();
  if (detached) detached();
  ContinueOrBack(*slot, LeaveGroup(group, index), name, false, wasBlocker);
}

}  // namespace kb
