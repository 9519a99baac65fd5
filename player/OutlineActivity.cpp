/*
 * Keeps two outline passes in step with two lists of highlights. AddTo and RemoveOneFrom only edit
 * a list; UpdateOutlines has to be called for the passes to follow. It queues a single Refresh for
 * the end of the frame, which runs SetPass once per list.
 */
#include "player/OutlineActivity.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "player/OutlineBlink.h"

namespace kb {

KB_REGISTER_COMPONENT(OutlineActivity);

void OutlineActivity::OnCreate() {
  instance = this;
  for (OutlinePass* pass : {InstallOutlineFeature.Get(), RemoveOutlineFeature.Get()})
    if (pass) pass->SetEnabled(false);
}

void OutlineActivity::AddTo(std::vector<Ref<GameObject>>& list, GameObject* highlight) {
  if (highlight) list.emplace_back(highlight);
}

void OutlineActivity::RemoveOneFrom(std::vector<Ref<GameObject>>& list, GameObject* highlight) {
  auto it = std::find_if(list.begin(), list.end(), [&](const Ref<GameObject>& r) { return r == highlight; });
  if (it != list.end()) list.erase(it);
}

void OutlineActivity::UpdateOutlines() {
  if (refreshQueued_) return;
  // The flag is set only if the sequence started; otherwise it would block later requests with
  // nothing left to clear it.
  if (StartSequence(RefreshAtEndOfFrame(), "UpdateOutlines")) refreshQueued_ = true;
}

Sequence OutlineActivity::RefreshAtEndOfFrame() {
  co_await EndOfFrame();
  refreshQueued_ = false;
  Refresh();
}

void OutlineActivity::Refresh() {
  SetPass(InstallOutlineFeature.Get(), outlinesInScene_Install, true);
  SetPass(RemoveOutlineFeature.Get(), outlinesInScene_Remove, false);
}

void OutlineActivity::SetPass(OutlinePass* pass, std::vector<Ref<GameObject>>& list, bool install) {
  // Dead references go first, as the check below dereferences each entry. Hidden highlights stay
  // listed and count again once they are active.
  std::erase_if(list, [](const Ref<GameObject>& r) { return !r; });
  const bool on = std::any_of(list.begin(), list.end(),
                              [](const Ref<GameObject>& r) { return r->ActiveInHierarchy(); });
  if (pass) {
    pass->objects = list;
    pass->SetEnabled(on);
  }
  // The blink flag follows the list even when there is no pass.
  if (OutlineBlink* blink = outlineBlink.Get()) (install ? blink->needInstallOutline : blink->needRemoveOutline) = on;
}

}  // namespace kb
