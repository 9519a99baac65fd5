// Fit tests of case fans and liquid-cooler radiators, and the radiator's two-tap removal.
// A fit test places a hidden trial in the mount, lets the collision probes meet for four
// frames, and fits the part only when nothing collides and no radiator covers the mount (or,
// for a radiator, no fan sits in a mount it covers). What blocks lights for removal and joins
// the table's requirement list, so removing it resumes the install.

#include <algorithm>

#include "core/SaveKeys.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "hardware/Case.h"
#include "hardware/FitProbe.h"
#include "hardware/records/CpuLiquid.h"

namespace kb {

namespace {
constexpr std::string_view kFanFitTest = "FanFitTest";
constexpr std::string_view kRadiatorFitTest = "RadiatorFitTest";

bool Lists(const std::vector<Ref<Slot>>& slots, const Slot& slot) {
  return std::find(slots.begin(), slots.end(), Ref<Slot>(&slot)) != slots.end();
}
}  // namespace

void Case::AddBlocker(Slot& slot) const {
  TableBase* table = Table();
  if (table && !table->CheckForExistRequariment(slot)) table->LastComponent_Requirement.emplace_back(&slot);
}

bool Case::BlockedByCollision(StayColidersCheck* probe) {
  if (!probe || !probe->stay || !probe->ColisionObject) return false;
  probe->OnColisionOutline();
  if (Slot* holder = SlotOfCollidingPart(*probe)) AddBlocker(*holder);
  return true;
}

// ---- case fans ----

void Case::StartFanFitTest(FanSize size, int index) {
  FanMounts mounts = Fans(size);
  if (*mounts.trial) return;  // one test per size at a time; the tap waits for it
  Slot* slot = SlotAt(mounts.group.slots, index);
  TableBase* table = Table();
  const GameObject* templateObject = mounts.templateObject->Get();
  if (!slot || !table || !templateObject || slot->IsOccupied()) return;
  if (!CheckForHeaveInInventory(SecondFanName)) {
    Back(mounts.group.slots, SecondFanName, true);
    return;
  }
  FanIndex = index;
  const QueueTicket ticket =
      Queue(mounts.group.slots, index, {QueueScope::EmptySlots, QueueWhen::GroupUnqueuedNotPending}, false);
  const bool ok = table->CheckComponentRequirements(*slot);
  GameObject* trial = GetWorld()->Instantiate(*templateObject, slot->Owner());
  Fan* fan = trial ? trial->GetComponent<Fan>() : nullptr;
  if (!fan) {
    Log::Warning("Case " + Owner()->Path() + ": " + SecondFanName + " is no fan");
    if (trial) GetWorld()->Destroy(trial);
    Unqueue(ticket, *slot);
    return;
  }
  *mounts.trial = fan;
  if (fan->check) fan->check->SetMeshRender(false);
  fan->CaseScript = this;
  StartSequence(FanFitTest(size, index, ticket, ok), std::string(kFanFitTest));
}

Sequence Case::FanFitTest(FanSize size, int index, QueueTicket ticket, bool ok) {
  for (int frame = 0; frame < kFitTestFrames; ++frame) co_await EndOfFrame();
  FanMounts mounts = Fans(size);
  Ref<Fan> trial = *mounts.trial;
  *mounts.trial = nullptr;
  Slot* slot = SlotAt(mounts.group.slots, index);
  if (!slot || !trial) co_return;
  if (BlockedByCollision(trial->check.Get())) ok = false;
  if (FanMountCovered(mounts, *slot)) ok = false;
  GetWorld()->Destroy(trial->Owner());
  const GameObject* templateObject = mounts.templateObject->Get();
  if (!ok || !templateObject) {
    for (const Ref<Slot>& mount : mounts.group.slots)
      if (mount) mount->OffOutline();
    UnqueueUnlessChained(ticket, *slot);
    co_return;
  }
  slot->SetInstallOutline(false);
  GameObject* part = slot->Connect(templateObject, true);
  if (!part) {
    Unqueue(ticket, *slot);
    co_return;
  }
  mounts.group.names[static_cast<std::size_t>(index)] = SecondFanName;
  LinkFan(*part, SecondFanName);
  FinishInstall(mounts.group, index, SecondFanName, ticket);
}

// A fitted radiator makes the fan mounts on its list unusable.
bool Case::FanMountCovered(const FanMounts& mounts, Slot& mount) {
  bool covered = false;
  for (auto* group : {&LiquidRadiators_240, &LiquidRadiators_360})
    for (const Ref<Slot>& radiator : *group) {
      if (!radiator || !radiator->IsOccupied() || !Lists((*radiator).*mounts.blockList, mount)) continue;
      radiator->SetRemoveOutline(true);
      AddBlocker(*radiator);
      covered = true;
    }
  return covered;
}

void Case::EndFanTrials() {
  for (Ref<Fan>* trial : {&Fan120Component, &Fan140Component}) {
    if (Fan* fan = trial->Get()) GetWorld()->Destroy(fan->Owner());
    *trial = nullptr;
  }
}

// ---- liquid-cooler radiators ----

void Case::OnLiquidRadiatorOutline(kb::RadiatorSize size) {
  if (size == kb::RadiatorSize::size_120) return;
  for (const Ref<Slot>& mount : RadiatorGroup(size))
    if (mount && !mount->IsOccupied()) mount->SetInstallOutline(true);
}

CpuLiquid* Case::FittedLiquidCooler() const {
  const MotherboardBase* board = MotherboardScript.Get();
  const Slot* coolerSlot = board ? board->CPUFanSlot.Get() : nullptr;
  const GameObject* cooler = coolerSlot ? coolerSlot->ComponentObject.Get() : nullptr;
  return cooler ? cooler->GetComponent<CpuLiquid>() : nullptr;
}

void Case::ConnectLiquidRadiator240(int index) {
  ConnectLiquidRadiator(kb::RadiatorSize::size_240, index,
                        {QueueScope::Slot, QueueWhen::GroupUnqueuedNotPending});
}

void Case::ConnectLiquidRadiator360(int index) {
  ConnectLiquidRadiator(kb::RadiatorSize::size_360, index,
                        {QueueScope::Slot, QueueWhen::GroupUnqueuedNotPending});
}

void Case::ConnectLiquidRadiator(kb::RadiatorSize size, int index, QueueRule rule) {
  std::vector<Ref<Slot>>& group = RadiatorGroup(size);
  Slot* mount = SlotAt(group, index);
  TableBase* table = Table();
  CpuLiquid* cooler = FittedLiquidCooler();
  if (!mount || !table || mount->IsOccupied() || IsSequenceRunning(kRadiatorFitTest)) return;
  if (!cooler || !cooler->Radiator) {
    Log::Warning("Case " + Owner()->Path() + ": no liquid cooler on the board to place a radiator of");
    return;
  }
  const std::string& key = MotherboardScript->CPUFanName;
  if (!CheckForHeaveInInventory(key)) {
    Back(*mount, key, true);
    return;
  }
  const QueueTicket ticket = Queue(group, index, rule, false);
  OffAllCaseOutline();
  const bool ok = table->CheckComponentRequirements(*mount);
  GameObject* radiator = cooler->Radiator.Get();
  radiator->SetParent(mount->Owner(), false);
  radiator->SetLocalPosition(Vector3::Zero());
  radiator->SetLocalRotation(Quaternion::Identity());
  if (cooler->RadiatorCheckColider) cooler->RadiatorCheckColider->SetMeshRender(false);
  radiator->SetActive(true);
  StartSequence(RadiatorFitTest(size, index, ticket, ok), std::string(kRadiatorFitTest));
}

// A radiator that does not fit stays hidden in the tried mount with the pump on the board,
// so the player can tap another lit mount.
Sequence Case::RadiatorFitTest(kb::RadiatorSize size, int index, QueueTicket ticket, bool ok) {
  for (int frame = 0; frame < kFitTestFrames; ++frame) co_await EndOfFrame();
  Slot* mount = SlotAt(RadiatorGroup(size), index);
  CpuLiquid* cooler = FittedLiquidCooler();
  GameObject* radiator = cooler ? cooler->Radiator.Get() : nullptr;
  if (!mount || !radiator) co_return;
  if (BlockedByCollision(cooler->RadiatorCheckColider.Get())) ok = false;
  if (RadiatorMountBlocked(*mount)) ok = false;
  if (!ok) {
    radiator->SetActive(false);
    UnqueueUnlessChained(ticket, *mount);
    co_return;
  }
  mount->ComponentObject = radiator;
  if (cooler->RadiatorCheckColider) cooler->RadiatorCheckColider->SetMeshRender(true);
  cooler->GenerateRope();
  MotherboardScript->SetTermalPasteVisible(false);
  Unqueue(ticket, *mount);
  const std::string key = MotherboardScript->CPUFanName;
  SaveCoolerInstalled(key, index);
  const Ref<Slot> placed[] = {Ref<Slot>(mount)};
  ContinueOrBack(*mount, placed, key, true);
}

// The fans in the mounts this radiator would cover must come out first.
bool Case::RadiatorMountBlocked(Slot& mount) {
  bool blocked = false;
  for (const auto* list : {&mount.BlockFan_120, &mount.BlockFan_140})
    for (const Ref<Slot>& fan : *list) {
      if (!fan || !fan->IsOccupied()) continue;
      fan->SetRemoveOutline(true);
      AddBlocker(*fan);
      blocked = true;
    }
  return blocked;
}

// The cooler's keys are written only once its radiator is placed.
void Case::SaveCoolerInstalled(const std::string& key, int radiatorIndex) {
  if (!Saving()) return;
  Prefs().SetInt(MakeKey("CPUFanInstall: ", TableID), 1);
  ChangeStock(key, -1);
  Prefs().SetString(MakeKey("InstalledCPUFanName", TableID), key);
  Prefs().SetInt(MakeKey(TableID, key, "RadiatorSlot"), radiatorIndex);
}

void Case::SaveCoolerRemoved(const std::string& key) {
  if (!Saving()) return;
  Prefs().SetInt(MakeKey("CPUFanInstall: ", TableID), 0);
  ChangeStock(key, +1);
  Prefs().DeleteKey(MakeKey("InstalledCPUFanName", TableID));
  Prefs().DeleteKey(MakeKey(TableID, key, "RadiatorSlot"));
}

void Case::DisconectLiquidRadiator240(int index) {
  DisconectLiquidRadiator(kb::RadiatorSize::size_240, index, kSlotIfUnqueued);
}

void Case::DisconectLiquidRadiator360(int index) {
  DisconectLiquidRadiator(kb::RadiatorSize::size_360, index,
                          {QueueScope::Slot, QueueWhen::GroupUnqueuedNotPending});
}

// Two taps, on the radiator and on the pump, in either order; the second removes both.
void Case::DisconectLiquidRadiator(kb::RadiatorSize size, int index, QueueRule rule) {
  std::vector<Ref<Slot>>& group = RadiatorGroup(size);
  Slot* mount = SlotAt(group, index);
  TableBase* table = Table();
  MotherboardBase* board = MotherboardScript.Get();
  if (!mount || !table || !board || !mount->IsOccupied()) return;
  const QueueTicket ticket = Queue(group, index, rule, true);
  if (!table->CheckComponentRequirements(*mount)) return;
  mount->SetRemoveOutline(false);
  if (!board->PompaRadyForDestroy) {
    RadiatorRadyForDestroy = true;
    OffAllCaseOutline();
    OffAllMotherboardOutline();
    if (board->CPUFanSlot) board->CPUFanSlot->SetRemoveOutline(true);
    return;
  }
  RemoveLiquidCooler(*mount, ticket);
}

// The pump's slot is emptied too: a board that still saw a cooler there could neither be
// emptied nor take a new one.
void Case::RemoveLiquidCooler(Slot& mount, const QueueTicket& ticket) {
  MotherboardBase& board = *MotherboardScript;
  const std::string key = board.CPUFanName;
  const TableBase* table = Table();
  const bool wasBlocker = table->CheckForExistRequariment(mount) ||
                          (board.CPUFanSlot && table->CheckForExistRequariment(*board.CPUFanSlot));
  mount.DisConnect(false);
  if (board.CPUFanSlot) board.CPUFanSlot->DisConnect(false);
  board.CpuLiquidComponent = nullptr;
  board.SetTermalPasteVisible(true);
  Unqueue(ticket, mount);
  RadiatorRadyForDestroy = false;
  board.PompaRadyForDestroy = false;
  SaveCoolerRemoved(key);
  const Ref<Slot> removed[] = {Ref<Slot>(&mount)};
  ContinueOrBack(mount, removed, key, false, wasBlocker);
}

}  // namespace kb
