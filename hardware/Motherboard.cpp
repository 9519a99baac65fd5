// The board's fields, lifecycle, the checks of removal and power-on, its links, and the steps
// every install and removal on the board shares.

#include "hardware/Motherboard.h"

#include <algorithm>
#include <initializer_list>

#include "core/Inventory.h"
#include "core/SaveKeys.h"
#include "custom/LitParts.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "hardware/Case.h"
#include "hardware/FitProbe.h"
#include "hardware/records/Cpu.h"
#include "player/OutlineActivity.h"
#include "shell/UI.h"
#include "workshop/TableBase.h"
#include "workshop/TableLinks.h"

namespace kb {

KB_REGISTER_COMPONENT(Motherboard);

namespace {

bool LacksShield(const Ref<Slot>& slot) { return slot && slot->Shield && !slot->Shield->IsOccupied(); }
bool LacksCard(const Ref<Slot>& slot) { return slot && !slot->IsOccupied(); }

}  // namespace

void Motherboard::Fields(FieldVisitor& v) {
  v.Field("BoardSoketType", BoardSoketType);
  v.Field("BoardSize", BoardSize);
  v.Field("MemoryTypeSupport", MemoryTypeSupport);
  v.Field("CPUSlot", CPUSlot);
  v.Field("CPUFanSlot", CPUFanSlot);
  v.Field("GPUSlots", GPUSlots);
  v.Field("RAMSlots", RAMSlots);
  v.Field("M2Slots", M2Slots);
  v.Field("DIMM2Slots", DIMM2Slots);
  v.Field("USBSlots", USBSlots);
  v.Field("M2ShieldPrefab", M2ShieldPrefab);
  v.Field("DIMM2Prefab", DIMM2Prefab);
  v.Field("CompanyLogo", CompanyLogo);
  v.Field("ledParts", ledParts);
  v.Field("LeverOpenAngles", LeverOpenAngles);
  v.Field("LeverSecondOpenAngles", LeverSecondOpenAngles);
  v.Field("LeverSteps", LeverSteps);
  v.Field("TableScript", TableScript);
  v.Field("CaseScript", CaseScript);
  v.Field("InventoryScript", InventoryScript);
  v.Field("TableID", TableID);
  v.Field("CPUName", CPUName);
  v.Field("CPUFanName", CPUFanName);
  v.Field("SocketHandlerIsUp", SocketHandlerIsUp);
  v.Field("WaitToRemoveCPU", WaitToRemoveCPU);
  v.Field("PompaRadyForDestroy", PompaRadyForDestroy);
  v.Method("CheckToSpawnMotherboardElements", this, &Motherboard::CheckToSpawnMotherboardElements);
  v.Method("MotherboardIsEmpty", this, &Motherboard::MotherboardIsEmpty);
  v.Method("CanOnMotherboard", this, &Motherboard::CanOnMotherboard);
  v.Method("OffAllMotherboardOutline", this, &Motherboard::OffAllMotherboardOutline);
  v.Method("ClickToHander", this, &Motherboard::ClickToHander);
  v.Method("UpdateSocketHandlerStatus", this, &Motherboard::UpdateSocketHandlerStatus);
  v.Method("SetHanderOutline", this, &Motherboard::SetHanderOutline);
  v.Method("ConectCPU", this, &Motherboard::ConectCPU);
  v.Method("DisconectCPU", this, &Motherboard::DisconectCPU);
  v.Method("ConectTermalPaste", this, &Motherboard::ConectTermalPaste);
  v.Method("ConectCPUFan", this, &Motherboard::ConectCPUFan);
  v.Method("DisconectCPUFan", this, &Motherboard::DisconectCPUFan);
  v.Method("ConectRAM", this, &Motherboard::ConectRAM);
  v.Method("SetRamClips", this, &Motherboard::SetRamClips);
  v.Method("DisconectRAM", this, &Motherboard::DisconectRAM);
  v.Method("TryConectGPU", this, &Motherboard::TryConectGPU);
  v.Method("DisconectGPU", this, &Motherboard::DisconectGPU);
  v.Method("ConectM2", this, &Motherboard::ConectM2);
  v.Method("DisconectM2", this, &Motherboard::DisconectM2);
  v.Method("ConectM2Shield", this, &Motherboard::ConectM2Shield);
  v.Method("DisconectM2Shield", this, &Motherboard::DisconectM2Shield);
  v.Method("ConectDIMM2", this, &Motherboard::ConectDIMM2);
  v.Method("DisconectDIMM2", this, &Motherboard::DisconectDIMM2);
  v.Method("ConectUSB", this, &Motherboard::ConectUSB);
  v.Method("DisconectUSB", this, &Motherboard::DisconectUSB);
}

// A riser fitted before the start has already added its slot and name; resizing keeps it.
void Motherboard::OnStart() {
  AnimationComponent = Owner()->GetComponent<AnimationPlayer>();
  boardM2Count_ = static_cast<int>(M2Slots.size());
  GPUName.resize(GPUSlots.size());
  RAMName.resize(RAMSlots.size());
  M2Name.resize(M2Slots.size());
  CheckToSpawnMotherboardElements();
}

// ---- the checks ----

// The shields and the DIMM2 card are part of the board as sold, so a missing one keeps the
// board in the case like any fitted part: a board that left without its card would leave the
// card in stock while the next board from stock brings one of its own.
bool Motherboard::MotherboardIsEmpty() {
  if (Holds(CPUSlot) || Holds(CPUFanSlot)) return false;
  if (AnyHolds(GPUSlots) || AnyHolds(RAMSlots) || AnyHolds(M2Slots) || AnyHolds(USBSlots)) return false;
  if (DIMM2Prefab && std::any_of(DIMM2Slots.begin(), DIMM2Slots.end(), LacksCard)) return false;
  return std::none_of(M2Slots.begin(), M2Slots.end(), LacksShield);
}

// What it takes to boot: a cooled processor, memory where the board has slots for it, and a
// drive on the board or in the case. Whether the parts suit each other was settled when
// they went in.
bool Motherboard::CanOnMotherboard() {
  if (!Holds(CPUSlot) || !Holds(CPUFanSlot)) return false;
  if (!RAMSlots.empty() && !AnyHolds(RAMSlots)) return false;
  if (AnyHolds(M2Slots)) return true;
  const Case* computer = Computer();
  return computer && (AnyHolds(computer->HDDSlots) || AnyHolds(computer->SSDSlots));
}

// An M.2 slot switches its shield off along with itself, a memory slot its clips.
void Motherboard::OffAllMotherboardOutline() {
  for (const Ref<Slot>& slot : {CPUSlot, CPUFanSlot})
    if (slot) slot->OffOutline();
  if (const Cpu* cpu = FittedCpu(); cpu && cpu->PasteObject)
    if (GameObject* highlight = cpu->PasteObject->Child(0)) highlight->SetActive(false);
  for (const auto* group : {&GPUSlots, &RAMSlots, &M2Slots, &DIMM2Slots, &USBSlots})
    for (const Ref<Slot>& slot : *group)
      if (slot) slot->OffOutline();
}

// The DIMM2 card and the shields are read as fitted when their keys are absent; a board that
// leaves the table takes them with it, and the next board comes with its own.
void Motherboard::ForgetSoldParts() {
  if (!Saving()) return;
  for (std::size_t i = 0; i < DIMM2Slots.size(); ++i) Prefs().DeleteKey(Key(static_cast<int>(i), "DIMM2Install: "));
  for (std::size_t i = 0; i < M2Slots.size(); ++i) Prefs().DeleteKey(Key(static_cast<int>(i), "M2ShieldInstall: "));
}

// ---- links ----

Case* Motherboard::Computer() const { return CaseScript.Get(); }

TableBase* Motherboard::Table() const { return TableScript.Get(); }

Inventory* Motherboard::Stock() const { return InventoryScript ? InventoryScript.Get() : Inventory::instance.Get(); }

PreferenceStore& Motherboard::Prefs() const { return GetWorld()->Prefs(); }

bool Motherboard::Saving() const {
  const TableBase* table = Table();
  return table && table->saveComponents;
}

const GameObject* Motherboard::TemplateOf(const std::string& itemKey) const {
  const Inventory* inventory = Stock();
  const ItemObject* item = inventory ? inventory->GetItemClass(itemKey) : nullptr;
  const GameObject* found = item ? inventory->GetTemplate(*item) : nullptr;
  if (!found) Log::Warning(MakeKey("KeyNotFound: ", itemKey, " ID: ", TableID));
  return found;
}

std::string Motherboard::BoardKey() const {
  const Case* computer = Computer();
  return computer ? computer->motherboardSaveKey : Owner()->name;
}

std::string Motherboard::Key(std::string_view word) const { return MakeKey(word, TableID); }

std::string Motherboard::Key(int index, std::string_view word) const { return MakeKey(index, word, TableID); }

Cpu* Motherboard::FittedCpu() const {
  GameObject* processor = CPUSlot ? CPUSlot->ComponentObject.Get() : nullptr;
  return processor ? processor->GetComponent<Cpu>() : nullptr;
}

Slot* Motherboard::At(const std::vector<Ref<Slot>>& slots, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) return nullptr;
  return slots[static_cast<std::size_t>(index)].Get();
}

// ---- shared steps ----

// The inventory closes, and the screen turns from the case actions to tapping lit slots.
void Motherboard::BeginSlotTaps(bool fullAnimation) {
  if (TableBase* table = Table()) table->EnableOrbitControl();
  if (Case* computer = Computer()) computer->OffAllCaseOutline();
  OffAllMotherboardOutline();
  if (InventoryScreenBase* screen = InventoryScreenBase::instance.Get()) screen->TurnInventory(false);
  ShowPage(false, "CaseActions", false);
  ShowPage(true, "TouchOnComponentCase", fullAnimation);
}

void Motherboard::ShowPage(bool value, const char* page, bool fullAnimation) const {
  if (UI* ui = UI::instance.Get()) ui->PleaceTurn(value, page, fullAnimation);
}

bool Motherboard::QueueIfUnqueued(Slot& slot, bool removal) {
  TableBase* table = Table();
  if (!table || table->CheckForExistSlot(slot)) return false;
  (removal ? table->LastComponent_Need_Red : table->LastComponent_Need_Yellow).emplace_back(&slot);
  return true;
}

// Every empty (install) or occupied (removal) slot of the group that is not queued yet.
void Motherboard::QueueGroup(const std::vector<Ref<Slot>>& slots, bool occupied, bool removal) {
  for (const Ref<Slot>& slot : slots)
    if (slot && slot->IsOccupied() == occupied) QueueIfUnqueued(*slot, removal);
}

void Motherboard::Unqueue(Slot& slot, bool removal) {
  TableBase* table = Table();
  if (!table) return;
  auto& list = removal ? table->LastComponent_Need_Red : table->LastComponent_Need_Yellow;
  std::erase(list, Ref<Slot>(&slot));
}

void Motherboard::UnqueueGroup(const std::vector<Ref<Slot>>& slots, bool removal) {
  for (const Ref<Slot>& slot : slots)
    if (slot) Unqueue(*slot, removal);
}

// Both checks run, so the covers over the board and those over the slot light together.
bool Motherboard::RequirementsMet(Slot& slot) {
  TableBase* table = Table();
  if (!table) return false;
  Case* computer = Computer();
  const bool boardFree = !computer || !computer->MotherboardSlot ||
                         table->CheckComponentRequirements(*computer->MotherboardSlot);
  const bool slotFree = table->CheckComponentRequirements(slot);
  return boardFree && slotFree;
}

// An install whose item ran out leaves the mode instead: the player has nothing to fit.
bool Motherboard::InStockOrLeave(Slot& slot, std::span<const Ref<Slot>> group, const std::string& key) {
  Case* computer = Computer();
  if (computer && computer->CheckForHeaveInInventory(key)) return true;
  Unqueue(slot, false);
  if (computer) computer->Back(group, key, true);
  return false;
}

// A detach without animation has resumed the chain of a blocker already, so the question
// finds no chain; the mode must stay open for the action the blocker held up all the same.
void Motherboard::ContinueOrBack(Slot& slot, std::span<const Ref<Slot>> group, const std::string& name,
                                 bool ForInstall, bool wasBlocker) {
  TableBase* table = Table();
  if (table && (table->TryToContuneLastComponentRequarement(slot, true) || wasBlocker)) return;
  if (Case* computer = Computer()) computer->Back(group, name, ForInstall);
}

// Out of the removal queue first: a detach that resumes a chain relights what is still
// queued. True when the slot was blocking a queued action.
bool Motherboard::Detach(Slot& slot, bool animate) {
  const TableBase* table = Table();
  const bool wasBlocker = table && table->CheckForExistRequariment(slot);
  Unqueue(slot, true);
  slot.SetRemoveOutline(false);
  slot.DisConnect(animate);
  return wasBlocker;
}

// Before the detach, which lets go of the part: the lighting keys to delete are its own, and
// a key a part that stays reads as well is kept.
void Motherboard::SaveRemoval(const Slot& slot, const std::function<void()>& writes) {
  Prefs().Transaction([&] {
    writes();
    const Case* computer = Computer();
    if (Saving() && computer && slot.ComponentObject)
      DeleteLighting(Prefs(), TableID, *computer, slot.ComponentObject.Get());
  });
}

// Back to the case actions, with every chain and highlight dropped.
void Motherboard::LeaveMode() {
  OffAllMotherboardOutline();
  if (Case* computer = Computer()) computer->OffAllCaseOutline();
  if (TableBase* table = Table()) table->SetDisconectMode(false);
  if (OutlineActivity* outlines = OutlineActivity::instance.Get()) outlines->UpdateOutlines();
}

void Motherboard::SetInstalled(std::string_view installWord, int index, bool indexed, int value) {
  if (Saving()) Prefs().SetInt(indexed ? Key(index, installWord) : Key(installWord), value);
}

void Motherboard::ChangeStock(const std::string& itemKey, int delta) {
  if (!Saving()) return;
  Inventory* inventory = Stock();
  const ItemObject* item = inventory ? inventory->GetItemClass(itemKey) : nullptr;
  if (item)
    inventory->ChangeCount(*item, delta);
  else
    Log::Warning(MakeKey("KeyNotFound: ", itemKey, " ID: ", TableID));
}

// The colliding part lights for removal; where its slot is known it may also join the
// requirement list, so taking it out resumes the install.
bool Motherboard::BlockedByCollision(StayColidersCheck* probe, bool listBlocker) {
  if (!probe || !probe->stay || !probe->ColisionObject) return false;
  probe->OnColisionOutline();
  if (listBlocker)
    if (Slot* holder = SlotOfCollidingPart(*probe)) AddBlocker(*holder);
  return true;
}

void Motherboard::AddBlocker(Slot& slot) {
  TableBase* table = Table();
  if (table && !table->CheckForExistRequariment(slot)) table->LastComponent_Requirement.emplace_back(&slot);
}

// A highlight that is not a slot's own (the lever, a clip, the paste) with its outline list.
void Motherboard::SetHighlight(GameObject* highlight, bool value, bool install) {
  if (!highlight) return;
  highlight->SetActive(value);
  OutlineActivity* outlines = OutlineActivity::instance.Get();
  if (!outlines) return;
  auto& list = install ? outlines->outlinesInScene_Install : outlines->outlinesInScene_Remove;
  if (value)
    OutlineActivity::AddTo(list, highlight);
  else
    OutlineActivity::RemoveOneFrom(list, highlight);
  outlines->UpdateOutlines();
}

}  // namespace kb
