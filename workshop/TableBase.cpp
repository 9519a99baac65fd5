/*
 * Tracks which fitted parts block a queued install or removal, and which highlights show
 * meanwhile. CheckComponentRequirements looks up the blockers through the case and lists them;
 * TryToContuneLastComponentRequarement strikes them off and, after the last, lights the queued
 * slots again. Both work on the three lists that ClearRequirementLists empties.
 */
#include "workshop/TableBase.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "hardware/Slot.h"
#include "player/OutlineActivity.h"

namespace kb {

namespace {
bool Contains(const std::vector<Ref<Slot>>& list, const Slot* slot) {
  return std::any_of(list.begin(), list.end(), [&](const Ref<Slot>& s) { return s == slot; });
}
}  // namespace

// False while a required slot is occupied, listed already or not. With blockers A and B, the first
// call lists and lights both; a second call still returns false but changes no list or highlight.
// Without a case nothing blocks.
bool TableBase::CheckComponentRequirements(Slot& slot) {
  bool result = true;
  std::vector<Slot*> found;
  CaseBase* computer = CaseScript.Get();
  for (SlotType kind : slot.requirementArray) {
    Slot* blocker = computer ? computer->RequirementSlot(kind) : nullptr;
    if (!blocker || !blocker->IsOccupied()) continue;
    result = false;
    if (!CheckForExistRequariment(*blocker)) {
      LastComponent_Requirement.emplace_back(blocker);
      found.push_back(blocker);
    }
  }
  // Switching everything off has to come first, or it would put out the new blockers too.
  if (!found.empty()) {
    OffAllComputerOutline();
    for (Slot* blocker : found) blocker->SetRemoveOutline(true);
  }
  return result;
}

bool TableBase::TryToContuneLastComponentRequarement(Slot& slot, bool remove) {
  // Empty references go first, so the blockers relit below can be dereferenced unchecked.
  std::erase_if(LastComponent_Requirement, [](const Ref<Slot>& s) { return !s; });
  if (LastComponent_Requirement.empty()) {
    Log::Info("NeedSlots == 0");
    return false;
  }
  auto it = std::find_if(LastComponent_Requirement.begin(), LastComponent_Requirement.end(),
                         [&](const Ref<Slot>& s) { return s == &slot; });
  const bool found = it != LastComponent_Requirement.end();
  if (found && remove) LastComponent_Requirement.erase(it);
  // A mere lookup, or a slot that is not a listed blocker, ends here with the highlights
  // untouched.
  if (!(found && remove)) return found;

  if (!LastComponent_Requirement.empty()) {
    for (const Ref<Slot>& blocker : LastComponent_Requirement) blocker->SetRemoveOutline(true);
    return true;
  }
  // The queues are read, not emptied; they last until ClearRequirementLists.
  for (const Ref<Slot>& queued : LastComponent_Need_Yellow)
    if (queued) ShowQueuedHighlight(*queued, true);
  for (const Ref<Slot>& queued : LastComponent_Need_Red)
    if (queued) ShowQueuedHighlight(*queued, false);
  return true;
}

// A processor slot is worked through its socket lever, so the lever lights instead.
void TableBase::ShowQueuedHighlight(Slot& slot, bool install) {
  if (slot.Type != SlotType::CPU) {
    if (install) slot.SetInstallOutline(true);
    else slot.SetRemoveOutline(true);
    return;
  }
  // The lever goes on the remove list for an install as well.
  GameObject* lever = slot.SoketHanderOutline.Get();
  if (!lever) return;
  lever->SetActive(true);
  if (OutlineActivity* outlines = OutlineActivity::instance.Get()) {
    OutlineActivity::AddTo(outlines->outlinesInScene_Remove, lever);
    outlines->UpdateOutlines();
  }
}

bool TableBase::CheckForExistSlot(const Slot& slot) const {
  return Contains(LastComponent_Need_Yellow, &slot) || Contains(LastComponent_Need_Red, &slot);
}

bool TableBase::CheckForExistSlots(const std::vector<Ref<Slot>>& slots) const {
  return std::any_of(slots.begin(), slots.end(), [&](const Ref<Slot>& s) { return s && CheckForExistSlot(*s); });
}

bool TableBase::CheckForExistRequariment(const Slot& slot) const {
  return Contains(LastComponent_Requirement, &slot);
}

void TableBase::ClearRequirementLists() {
  LastComponent_Need_Yellow.clear();
  LastComponent_Need_Red.clear();
  LastComponent_Requirement.clear();
}

void TableBase::OffAllComputerOutline() {
  CaseBase* computer = CaseScript.Get();
  if (!computer) return;
  computer->OffAllCaseOutline();
  if (computer->HasMotherboard()) computer->OffAllMotherboardOutline();
}

}  // namespace kb
