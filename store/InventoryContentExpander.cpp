/*
 * Merges press and drag events into one touch: whichever start or end event comes first fires its
 * action, and touching_ makes the second one do nothing.
 */
#include "store/InventoryContentExpander.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"

namespace kb {

KB_REGISTER_COMPONENT(InventoryContentExpander);

void InventoryContentExpander::Begin() {
  if (touching_) return;
  touching_ = true;
  if (auto* scroll = Owner()->GetComponent<ScrollRect>(); scroll && scroll->content)
    startX_ = scroll->content->anchoredPosition.x;
  onStartDrag.Invoke();
}

void InventoryContentExpander::End() {
  if (!touching_) return;
  touching_ = false;
  onEndDrag.Invoke();
  auto* scroll = Owner()->GetComponent<ScrollRect>();
  if (!scroll || !scroll->content) return;
  // Only the sideways place is restored; the vertical scroll stays. onEndDrag has already run,
  // with the list still where the finger left it.
  scroll->content->SetAnchoredPosition({startX_, scroll->content->anchoredPosition.y});
  ScrollValue = scroll->NormalizedPosition().x;
}

}  // namespace kb
