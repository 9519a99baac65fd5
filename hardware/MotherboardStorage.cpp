// M.2 drives and the board's own shields over them, the DIMM2 card that adds M.2 slots, and
// the board's USB ports. A shield must come off before a drive under it goes in or out.
// A DIMM2 card's slots take a fixed range of M.2 indexes after the board's own, one range per
// card position, so the drives' keys stay with their slots whichever card goes first.

#include <algorithm>

#include "core/Inventory.h"
#include "core/SaveKeys.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "hardware/Case.h"
#include "hardware/Motherboard.h"
#include "hardware/records/DIMM.h"
#include "workshop/TableBase.h"

namespace kb {

// ---- M.2 drives ----

void Motherboard::OnM2Outline(const GameObject* templateObject, const std::string& key) {
  if (!templateObject || !AnyFree(M2Slots)) return;
  BeginSlotTaps(false);
  // M2Slots lists the board's slots and those of fitted DIMM2 cards together, so one pass offers
  // both. Entries can be null where a card position is empty, hence the test.
  for (const Ref<Slot>& slot : M2Slots)
    if (slot && !slot->IsOccupied()) slot->SetInstallOutline(true);
  M2Prefab = templateObject;
  SecondM2Name = key;
  ShowPage(true, "TouchOnComponentCase", true);
}

// Null covers three cases alike: an index out of range, an empty entry and a slot without a
// shield. Callers need only one test.
Slot* Motherboard::ShieldOf(int m2Index) const {
  const Slot* slot = At(M2Slots, m2Index);
  return slot ? slot->Shield.Get() : nullptr;
}

void Motherboard::ConectM2(int index) {
  Slot* slot = At(M2Slots, index);
  TableBase* table = Table();
  if (!slot || !table) return;
  QueueGroup(M2Slots, false, false);
  // Held back until the shield has been looked at, so that a covering shield is listed as a
  // blocker even when another requirement has failed too.
  const bool ok = RequirementsMet(*slot);
  slot->SetInstallOutline(false);
  if (Slot* shield = ShieldOf(index); shield && shield->IsOccupied()) {
    AddBlocker(*shield);
    // The shield is lit for removal only if its own requirements are met; otherwise it is listed
    // but stays unlit.
    if (table->CheckComponentRequirements(*shield)) shield->SetRemoveOutline(true);
    return;
  }
  if (!ok) return;
  if (slot->IsOccupied() || !M2Prefab) {
    Unqueue(*slot, false);
    return;
  }
  if (!InStockOrLeave(*slot, M2Slots, SecondM2Name)) return;
  // A failed connection leaves before anything is recorded: the slot stays queued, and neither the
  // stock nor the saved keys change.
  if (!slot->Connect(M2Prefab.Get(), true)) return;
  Unqueue(*slot, false);
  M2Name.resize(M2Slots.size());
  M2Name[static_cast<std::size_t>(index)] = SecondM2Name;
  SetInstalled("M2Install: ", index, true, 1);
  ChangeStock(SecondM2Name, -1);
  if (Saving()) Prefs().SetString(Key(index, "InstalledM2Name"), SecondM2Name);
  ContinueOrBack(*slot, M2Slots, SecondM2Name, true);
}

// In remove mode a fitted shield is lit already; it is listed, so taking it off resumes this.
void Motherboard::DisconectM2(int index) {
  Slot* slot = At(M2Slots, index);
  if (!slot || !slot->IsOccupied()) return;
  QueueGroup(M2Slots, true, true);
  // As in ConectM2, the result waits until the shield has been handled, so both kinds of obstacle
  // are reported by one tap.
  const bool ok = RequirementsMet(*slot);
  slot->SetRemoveOutline(false);
  if (Slot* shield = ShieldOf(index); shield && shield->IsOccupied()) {
    AddBlocker(*shield);
    shield->SetRemoveOutline(true);
    return;
  }
  if (!ok) return;
  M2Name.resize(M2Slots.size());
  // The copy outlives the clearing of the entry below and is what ContinueOrBack receives.
  const std::string name = M2Name[static_cast<std::size_t>(index)];
  const bool wasBlocker = Detach(*slot);
  SetInstalled("M2Install: ", index, true, 0);
  ChangeStock(name, +1);
  if (Saving()) Prefs().DeleteKey(Key(index, "InstalledM2Name"));
  M2Name[static_cast<std::size_t>(index)].clear();
  ContinueOrBack(*slot, M2Slots, name, false, wasBlocker);
}

// ---- shields ----

// Only the board's own shield: its stock is the board item's, so another board's shield
// would be taken from the wrong count.
void Motherboard::OnM2ShieldOutline(const GameObject* templateObject) {
  if (!M2ShieldPrefab || templateObject != M2ShieldPrefab.Get()) {
    Log::Info("Motherboard " + Owner()->Path() + ": " + (templateObject ? templateObject->name : "no template") +
              " is not this board's M.2 shield");
    return;
  }
  // Slots without a shield position do not count as missing one. If no shield is missing, the
  // method returns before slot taps begin and the page stays as it is.
  const bool anyMissing = std::any_of(M2Slots.begin(), M2Slots.end(), [](const Ref<Slot>& slot) {
    return slot && slot->Shield && !slot->Shield->IsOccupied();
  });
  if (!anyMissing) return;
  BeginSlotTaps(false);
  for (const Ref<Slot>& slot : M2Slots)
    if (slot && slot->Shield && !slot->Shield->IsOccupied()) slot->Shield->SetInstallOutline(true);
  ShowPage(true, "TouchOnComponentCase", true);
}

// The index is that of an M.2 slot, not of a shield. Where a shield covers several slots, any of
// their indexes leads to it.
void Motherboard::ConectM2Shield(int index) { MoveShield(index, true); }

void Motherboard::DisconectM2Shield(int index) { MoveShield(index, false); }

// One shield may cover several M.2 slots; each of them keeps its own key.
void Motherboard::SetShieldKeys(const Slot& shield, int value) {
  // RestoreM2 reads the key of each slot and takes an absent one as 1. If a shield over slots 0
  // and 1 came off and only key 0 were set to 0, key 1 would fit it again at the next start, so
  // both are written.
  for (std::size_t j = 0; j < M2Slots.size(); ++j)
    if (M2Slots[j] && M2Slots[j]->Shield.Get() == &shield) SetInstalled("M2ShieldInstall: ", static_cast<int>(j), true, value);
}

// Fitting and removal share one path, so the keys, the stock and the queue change together in both
// directions. Asking for the state the shield is already in does nothing.
void Motherboard::MoveShield(int m2Index, bool fit) {
  Slot* shield = ShieldOf(m2Index);
  if (!shield || !M2ShieldPrefab || shield->IsOccupied() == fit) return;
  const bool removal = !fit;
  QueueIfUnqueued(*shield, removal);
  if (!RequirementsMet(*shield)) return;
  const std::string item = BoardKey() + "M2Radiator";
  // A shield forms a group of its own, so the other shields are not part of what follows this
  // move.
  const Ref<Slot> group[] = {Ref<Slot>(shield)};
  bool wasBlocker = false;
  if (fit) {
    if (!InStockOrLeave(*shield, group, item)) return;
    if (!shield->Connect(M2ShieldPrefab.Get(), true)) return;
    Unqueue(*shield, false);
  } else {
    // Only a removal can clear a blocker, so wasBlocker stays false when a shield is fitted.
    wasBlocker = Detach(*shield);
  }
  SetShieldKeys(*shield, fit ? 1 : 0);
  ChangeStock(item, fit ? -1 : +1);
  ContinueOrBack(*shield, group, item, fit, wasBlocker);
}

// ---- DIMM2 card ----

std::string Motherboard::DIMM2Key() const {
  // The save key of the inventory's item for the prefab comes first. DIMM2Name, set when the card
  // is chosen, is the fallback when there is no inventory or no such item.
  const Inventory* inventory = Stock();
  const ItemObject* item = inventory && DIMM2Prefab ? inventory->GetItemClass(DIMM2Prefab.Get()) : nullptr;
  return item ? item->SaveKey : DIMM2Name;
}

// Counted on the prefab, not on a fitted card, so the size of each range is known even while the
// positions are empty.
int Motherboard::CardM2Count() const {
  const DIMM* card = DIMM2Prefab ? DIMM2Prefab->GetComponent<DIMM>() : nullptr;
  return card ? static_cast<int>(card->M2Slots.size()) : 0;
}

void Motherboard::AppendCardSlots(int position, DIMM& card) {
  // With 2 board slots and 2 per card, the card at position 1 starts at 2 + 1 * 2 = 4 and needs 6
  // entries. Entries 2 and 3 stay null until position 0 is filled, and the saved keys of 4 and 5
  // do not shift when it is.
  const int first = BoardM2Count() + position * CardM2Count();
  const std::size_t needed = static_cast<std::size_t>(first) + card.M2Slots.size();
  if (M2Slots.size() < needed) M2Slots.resize(needed);
  for (std::size_t k = 0; k < card.M2Slots.size(); ++k) {
    M2Slots[static_cast<std::size_t>(first) + k] = card.M2Slots[k];
    Log::Info(MakeKey("iteration: ", first + static_cast<int>(k)));
  }
  M2Name.resize(M2Slots.size());
}

// The card's own entries go, found by identity; trailing empty entries go with them.
void Motherboard::DropCardSlots(const DIMM& card) {
  // Entries are set to null, not erased, since erasing would move a later card's drives to other
  // keys. With ranges 2-3 and 4-5, dropping the first card leaves 4 and 5 in place and the list at
  // 6 entries; dropping the second as well shrinks it to the board's 2.
  for (Ref<Slot>& entry : M2Slots)
    if (entry && std::find(card.M2Slots.begin(), card.M2Slots.end(), entry) != card.M2Slots.end()) entry = nullptr;
  while (static_cast<int>(M2Slots.size()) > BoardM2Count() && !M2Slots.back()) M2Slots.pop_back();
  M2Name.resize(M2Slots.size());
}

void Motherboard::OnDIMM2Outline(const GameObject* templateObject, const std::string& key) {
  // Compared by identity, as ConectDIMM2 always fits DIMM2Prefab and not the template passed in
  // here.
  if (!DIMM2Prefab || templateObject != DIMM2Prefab.Get()) {
    Log::Info("Motherboard " + Owner()->Path() + ": " + key + " is not this board's DIMM2 card");
    return;
  }
  BeginSlotTaps(false);
  for (const Ref<Slot>& slot : DIMM2Slots) {
    if (!slot) continue;
    if (slot->IsOccupied())
      Log::Info("B1");
    else
      slot->SetInstallOutline(true);
  }
  DIMM2Name = key;
  ShowPage(true, "TouchOnComponentCase", true);
}

void Motherboard::ConectDIMM2(int index) {
  Slot* slot = At(DIMM2Slots, index);
  if (!slot || !DIMM2Prefab || slot->IsOccupied() || !RequirementsMet(*slot)) return;
  const Ref<Slot> group[] = {Ref<Slot>(slot)};
  const std::string key = DIMM2Key();
  if (!InStockOrLeave(*slot, group, key)) return;
  slot->SetInstallOutline(false);
  GameObject* part = slot->Connect(DIMM2Prefab.Get(), false);
  DIMM* card = part ? part->GetComponent<DIMM>() : nullptr;
  if (!card) return;
  card->MotherboardScript = this;
  // The card's position decides its range, so the index passed is that of the DIMM2 slot, the same
  // one RestoreDIMM2 uses.
  AppendCardSlots(index, *card);
  SetInstalled("DIMM2Install: ", index, true, 1);
  ChangeStock(key, -1);
  LeaveMode();
}

// The remove mode offers the card only once its own M.2 slots are empty.
void Motherboard::DisconectDIMM2(int index) {
  Slot* slot = At(DIMM2Slots, index);
  GameObject* part = slot ? slot->ComponentObject.Get() : nullptr;
  // An empty slot has no ComponentObject and so yields no card. The test of card below therefore
  // also covers a missing slot.
  DIMM* card = part ? part->GetComponent<DIMM>() : nullptr;
  if (!card || !RequirementsMet(*slot)) return;
  if (!card->DIIMIsEmpty()) return;
  // Must come before DisConnect: the entries are found by comparing them with the card's own slot
  // list, so the card has to be there still.
  DropCardSlots(*card);
  slot->SetRemoveOutline(false);
  slot->DisConnect(false);
  // The 0 has to be stored explicitly, because RestoreDIMM2 reads an absent key as 1 and would fit
  // the card again.
  SetInstalled("DIMM2Install: ", index, true, 0);
  ChangeStock(DIMM2Key(), +1);
  if (TableBase* table = Table()) table->OFFComputer();
  LeaveMode();
}

// ---- USB ports ----

void Motherboard::OnUSBOutline() {
  if (!AnyFree(USBSlots)) return;
  // This path does without BeginSlotTaps and the install queue: it sets the camera control, the
  // inventory and the pages itself.
  if (TableBase* table = Table()) table->EnableOrbitControl();
  for (const Ref<Slot>& slot : USBSlots)
    if (slot && !slot->IsOccupied()) slot->SetInstallOutline(true);
  if (InventoryScreenBase* screen = InventoryScreenBase::instance.Get()) screen->TurnInventory(false);
  ShowPage(false, "CaseActions", false);
  ShowPage(true, "TouchOnComponentCase", true);
}

void Motherboard::ConectUSB(int index) {
  Slot* slot = At(USBSlots, index);
  Case* computer = Computer();
  if (!slot || slot->IsOccupied()) return;
  const std::string key(kUSBDrive);
  // The stock is checked only when there is a case to ask; with none in reach the drive is fitted
  // without this check.
  if (computer && !computer->CheckForHeaveInInventory(key)) {
    LeaveMode();
    return;
  }
  const GameObject* drive = TemplateOf(key);
  if (!drive || !slot->Connect(drive, false)) return;
  // No name is saved with the flag, since each port takes the same kUSBDrive item; RestoreUSB
  // looks its template up by that constant.
  SetInstalled("USBInstall: ", index, true, 1);
  ChangeStock(key, -1);
  LeaveMode();
}

void Motherboard::DisconectUSB(int index) {
  Slot* slot = At(USBSlots, index);
  TableBase* table = Table();
  // The requirements are asked of the table directly, so an unmet one ends the tap here with the
  // drive still in its port and the mode unchanged.
  if (!slot || !slot->IsOccupied() || !table || !table->CheckComponentRequirements(*slot)) return;
  slot->DisConnect(false);
  SetInstalled("USBInstall: ", index, true, 0);
  ChangeStock(std::string(kUSBDrive), +1);
  LeaveMode();
}

}  // namespace kb
