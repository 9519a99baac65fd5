// Memory modules. A trial copy of the module is tried in the tapped slot first; when it meets
// nothing, the slot's clips light, and the module goes in once the player has closed every
// clip. Taking a module out opens its clips again.

#include "core/SaveKeys.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "hardware/Case.h"
#include "hardware/Motherboard.h"
#include "hardware/records/Ram.h"
#include "player/OutlineActivity.h"
#include "workshop/TableBase.h"

namespace kb {

namespace {
// ConectRAM checks this name before it starts a trial, so a second tap during the waits is dropped
// and RAMPortIndex keeps pointing at the slot under test.
constexpr std::string_view kMemoryFitTest = "MemoryFitTest";
constexpr float kClipTilt = -13.5f;  // degrees a closed clip leans onto the module
}  // namespace

// The board's memory type serves the inventory's filter; any module may be tried here.
void Motherboard::OnRAMOutline(const GameObject* templateObject, const std::string& key) {
  // With no free slot the method leaves before touching any state, so an earlier choice in
  // RAMPrefab and SecondRAMName survives.
  if (!templateObject || !templateObject->GetComponent<Ram>() || !AnyFree(RAMSlots)) return;
  BeginSlotTaps(false);
  for (const Ref<Slot>& slot : RAMSlots)
    if (slot && !slot->IsOccupied()) slot->SetInstallOutline(true);
  RAMPrefab = templateObject;
  SecondRAMName = key;
  ShowPage(true, "TouchOnComponentCase", true);
}

void Motherboard::ConectRAM(int index) {
  Slot* slot = At(RAMSlots, index);
  TableBase* table = Table();
  if (!slot || !table || IsSequenceRunning(kMemoryFitTest)) return;
  if (!table->CheckForExistSlot(*slot)) QueueGroup(RAMSlots, false, false);
  // Unlike the graphics card, a module with unmet requirements gets no trial; the slot has been
  // queued by then.
  if (!RequirementsMet(*slot)) return;
  if (slot->IsOccupied() || !RAMPrefab) {
    Unqueue(*slot, false);
    return;
  }
  if (!InStockOrLeave(*slot, RAMSlots, SecondRAMName)) return;
  Unqueue(*slot, false);
  slot->SetInstallOutline(false);
  // Clip taps carry only a clip index, so SetRamClips finds the slot through this field. It has to
  // be set before the trial, which ends by calling SetRamClips.
  RAMPortIndex = index;
  StartSequence(TryConectRAM(index), std::string(kMemoryFitTest));
}

// Tests the fit only. The copy is destroyed whatever the outcome, and a clear result starts the
// clip stage; the real module is connected later, by the last clip tap in SetRamClips.
Sequence Motherboard::TryConectRAM(int index) {
  Slot& slot = *At(RAMSlots, index);
  Ref<GameObject> trial = GetWorld()->Instantiate(*RAMPrefab, slot.Owner());
  Ram* module = trial ? trial->GetComponent<Ram>() : nullptr;
  if (!module) co_return;
  module->MotherboardScript = this;
  if (module->stayScript) module->stayScript->SetMeshRender(false);
  for (int frame = 0; frame < kFitTestFrames; ++frame) co_await EndOfFrame();
  if (!trial) co_return;
  // Fetched again after the waits, once the copy is known to still exist.
  module = trial->GetComponent<Ram>();
  if (!BlockedByCollision(module->stayScript.Get(), false)) SetRamClips(kClipStage);
  GetWorld()->Destroy(trial.Get());
}

// Serves two callers: kClipStage lights the clips of the slot in RAMPortIndex, while any other
// value is the index of a tapped clip to close.
void Motherboard::SetRamClips(int index) {
  Slot* slot = At(RAMSlots, RAMPortIndex);
  if (!slot) return;
  if (index == kClipStage) {
    OffAllMotherboardOutline();
    ShowClips(*slot);
    return;
  }
  if (index < 0 || static_cast<std::size_t>(index) >= slot->Clips.size() || !slot->Clips[index]) return;
  GameObject& clip = *slot->Clips[index];
  // The highlight object doubles as the clip's state: lit means still open. Turning it off is what
  // lets the loop below count this clip as closed.
  SetHighlight(clip.Child(0), false, true);
  clipsRotate(clip, true, ClipDirection(index));
  // One lit clip is enough to wait for another tap. With two clips, closing clip 0 returns here
  // because clip 1 is lit; closing clip 1 finds none lit and goes on to connect the module.
  for (const Ref<GameObject>& other : slot->Clips)
    if (other && other->Child(0) && other->Child(0)->ActiveSelf()) return;
  // A clip tapped again after the module went in stops here, so stock is not taken twice.
  if (slot->IsOccupied() || !RAMPrefab) return;
  GameObject* part = slot->Connect(RAMPrefab.Get(), true);
  if (!part) return;
  const std::size_t i = static_cast<std::size_t>(RAMPortIndex);
  RAMName.resize(RAMSlots.size());
  RAMName[i] = SecondRAMName;
  LinkPart(*part, SecondRAMName);
  SetInstalled("RAMInstall: ", RAMPortIndex, true, 1);
  ChangeStock(SecondRAMName, -1);
  if (Saving()) Prefs().SetString(Key(RAMPortIndex, "InstalledRAMName"), SecondRAMName);
  ContinueOrBack(*slot, RAMSlots, SecondRAMName, true);
}

void Motherboard::ShowClips(Slot& slot) {
  for (const Ref<GameObject>& clip : slot.Clips)
    if (clip) SetHighlight(clip->Child(0), true, true);
}

// The angles are set outright, not added to the current ones, so closing a closed clip leaves it
// at the same tilt. An open clip has a tilt of 0 and keeps its direction.
void Motherboard::clipsRotate(GameObject& clip, bool closed, float direction) {
  clip.SetLocalEulerAngles({0, direction, closed ? kClipTilt : 0});
}

void Motherboard::SetClips(Slot& slot, bool closed) {
  // Empty entries are skipped without renumbering the rest, as ClipDirection depends on a clip's
  // place in the list.
  for (std::size_t k = 0; k < slot.Clips.size(); ++k)
    if (GameObject* clip = slot.Clips[k].Get()) clipsRotate(*clip, closed, ClipDirection(static_cast<int>(k)));
}

void Motherboard::DisconectRAM(int index) {
  Slot* slot = At(RAMSlots, index);
  if (!slot || !slot->IsOccupied()) return;
  QueueGroup(RAMSlots, true, true);
  if (!RequirementsMet(*slot)) return;
  RAMName.resize(RAMSlots.size());
  // Copied because the shared entry is cleared at the end, and the stock change and ContinueOrBack
  // both use the name.
  const std::string name = RAMName[static_cast<std::size_t>(index)];
  SaveRemoval(*slot, [&] {
    SetInstalled("RAMInstall: ", index, true, 0);
    ChangeStock(name, +1);
    if (Saving()) Prefs().DeleteKey(Key(index, "InstalledRAMName"));
  });
  const bool wasBlocker = Detach(*slot);
  // The clips are set directly, without the highlights or taps of the install path. Restoring a
  // saved module calls the same method with true.
  SetClips(*slot, false);
  if (TableBase* table = Table()) table->OFFComputer();
  ContinueOrBack(*slot, RAMSlots, name, false, wasBlocker);
  RAMName[static_cast<std::size_t>(index)].clear();
}

}  // namespace kb
