// Graphics cards. A trial copy is tried in the tapped slot: the case's slot covers behind the
// card must be out, no expansion position may wait in a queue, and the card may meet no
// other part. What blocks lights for removal and joins the requirement list, so taking it out
// brings the install back.

#include "core/SaveKeys.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "hardware/Case.h"
#include "hardware/Motherboard.h"
#include "hardware/records/GPU.h"
#include "workshop/TableBase.h"

namespace kb {

namespace {
// The name doubles as a lock: TryConectGPU ignores a tap while a sequence with this name is
// running, so two trial cards never overlap.
constexpr std::string_view kGraphicsFitTest = "GraphicsFitTest";
}  // namespace

// No length test: whether the card fits is the fit test's to find.
void Motherboard::OnGPUOutline(const GameObject* templateObject, const std::string& key) {
  if (!templateObject || !templateObject->GetComponent<GPU>() || !AnyFree(GPUSlots)) return;
  BeginSlotTaps(false);
  QueueGroup(GPUSlots, false, false);
  for (const Ref<Slot>& slot : GPUSlots)
    if (slot && !slot->IsOccupied()) slot->SetInstallOutline(true);
  GPUPrefab = templateObject;
  SecondGPUName = key;
  ShowPage(true, "TouchOnComponentCase", true);
}

void Motherboard::TryConectGPU(int index) {
  Slot* slot = At(GPUSlots, index);
  TableBase* table = Table();
  Case* computer = Computer();
  if (!slot || !table || !computer || IsSequenceRunning(kGraphicsFitTest)) return;
  if (!table->CheckForExistSlot(*slot)) QueueGroup(GPUSlots, false, false);
  // The result is kept rather than acted on here. The trial still runs after a failed requirement,
  // so the covers and parts in the card's way are found in the same tap.
  const bool ok = RequirementsMet(*slot);
  const GPU* card = GPUPrefab ? GPUPrefab->GetComponent<GPU>() : nullptr;
  if (slot->IsOccupied() || !card) {
    Unqueue(*slot, false);
    return;
  }
  if (!InStockOrLeave(*slot, GPUSlots, SecondGPUName)) return;
  // The card needs SlotsNeed positions counted from the slot's ReferenceSlotIndex. With a
  // reference of 5 and a need of 3 it takes positions 5, 6 and 7, so PCISlots must hold at least 8
  // entries; with 7 the tap is logged and the slot leaves the queue.
  if (computer->PCISlots.size() < static_cast<std::size_t>(slot->ReferenceSlotIndex + card->SlotsNeed)) {
    Log::Info("OutOfSlots");
    Unqueue(*slot, false);
    return;
  }
  StartSequence(TryConectGPUCorutine(index, ok), std::string(kGraphicsFitTest));
}

// Runs over several frames, so index and ok are passed by value. The slot is dereferenced
// unchecked because TryConectGPU has already found it, and nothing is saved or taken from stock
// until the trial copy is gone.
Sequence Motherboard::TryConectGPUCorutine(int index, bool ok) {
  Slot& slot = *At(GPUSlots, index);
  Ref<GameObject> trial = GetWorld()->Instantiate(*GPUPrefab, slot.Owner());
  GPU* card = trial ? trial->GetComponent<GPU>() : nullptr;
  if (!card) co_return;
  if (card->MainColiderCheck) card->MainColiderCheck->SetMeshRender(false);
  GPUPortIndex = index;
  slot.SetInstallOutline(false);
  for (int frame = 0; frame < kFitTestFrames; ++frame) co_await EndOfFrame();
  // The copy can disappear during the waits, so the reference is tested again and the component is
  // fetched afresh instead of reusing the pointer from before them.
  if (!trial) co_return;
  card = trial->GetComponent<GPU>();
  // The three checks run one after another without an early exit. A cover found first does not
  // hide a colliding part, so one tap can report both.
  if (CoversBehindCard(slot.ReferenceSlotIndex, card->SlotsNeed)) ok = false;
  if (AnyPCIQueued()) ok = false;
  if (BlockedByCollision(card->MainColiderCheck.Get(), true)) ok = false;
  GetWorld()->Destroy(trial.Get());
  // Occupancy is tested again because frames have passed since TryConectGPU looked at the slot.
  if (!ok || slot.IsOccupied()) {
    for (const Ref<Slot>& other : GPUSlots)
      if (other) other->SetInstallOutline(false);
    const TableBase* table = Table();
    // While the requirement list has entries the slots stay queued, since clearing those entries
    // is what resumes the install. With an empty list nothing would resume it, so the queue is
    // emptied.
    if (!table || table->LastComponent_Requirement.empty()) UnqueueGroup(GPUSlots, false);
    co_return;
  }
  Unqueue(slot, false);
  GameObject* part = slot.Connect(GPUPrefab.Get(), true);
  if (!part) co_return;
  LinkPart(*part, SecondGPUName);
  GPUName.resize(GPUSlots.size());
  GPUName[static_cast<std::size_t>(index)] = SecondGPUName;
  SetInstalled("GPUInstall: ", index, true, 1);
  ChangeStock(SecondGPUName, -1);
  // The name key is the partner of the install flag: RestoreCards reads the name only when the
  // flag is 1, and needs it to find the template.
  if (Saving()) Prefs().SetString(Key(index, "InstalledGPUName"), SecondGPUName);
  if (Case* computer = Computer()) computer->UpdatePCISetBuffer();
  ContinueOrBack(slot, GPUSlots, SecondGPUName, true);
}

// The slot covers in the positions the card will face must come out first.
bool Motherboard::CoversBehindCard(int reference, int slotsNeed) {
  Case* computer = Computer();
  bool blocked = false;
  // The range excludes its end: reference 2 with slotsNeed 2 looks at positions 2 and 3. The loop
  // carries on after a hit so that each occupied cover in the range is lit and listed.
  for (int j = reference; j < reference + slotsNeed; ++j) {
    Slot* cover = computer ? At(computer->PCISlots, j) : nullptr;
    if (!cover || !cover->IsOccupied()) continue;
    cover->SetRemoveOutline(true);
    AddBlocker(*cover);
    blocked = true;
  }
  return blocked;
}

bool Motherboard::AnyPCIQueued() const {
  const Case* computer = Computer();
  const TableBase* table = Table();
  return computer && table && table->CheckForExistSlots(computer->PCISlots);
}

void Motherboard::DisconectGPU(int index) {
  Slot* slot = At(GPUSlots, index);
  if (!slot || !slot->IsOccupied()) return;
  if (TableBase* table = Table(); table && !table->CheckForExistSlot(*slot)) QueueGroup(GPUSlots, true, true);
  if (!RequirementsMet(*slot)) return;
  GPUName.resize(GPUSlots.size());
  // A copy is needed because the entry is cleared below, while ContinueOrBack still has to be
  // given the name.
  const std::string name = GPUName[static_cast<std::size_t>(index)];
  SaveRemoval(*slot, [&] {
    SetInstalled("GPUInstall: ", index, true, 0);
    ChangeStock(name, +1);
    if (Saving()) Prefs().DeleteKey(Key(index, "InstalledGPUName"));
  });
  const bool wasBlocker = Detach(*slot);
  GPUName[static_cast<std::size_t>(index)].clear();
  if (Case* computer = Computer()) computer->UpdatePCISetBuffer();
  if (TableBase* table = Table()) table->OFFComputer();
  ContinueOrBack(*slot, GPUSlots, name, false, wasBlocker);
}

}  // namespace kb
