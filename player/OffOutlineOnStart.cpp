/*
 * Waits kDelaySeconds in a sequence begun at start, then disables the owner's outline, if it has
 * one, and deactivates the whole owner object.
 */
#include "player/OffOutlineOnStart.h"

#include "engine/render/Outline.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace kb {

KB_REGISTER_COMPONENT(OffOutlineOnStart);

void OffOutlineOnStart::OnStart() { StartSequence(HideLater(), "HideLater"); }

Sequence OffOutlineOnStart::HideLater() {
  co_await WaitSeconds(kDelaySeconds);
  if (Outline* outline = Owner()->GetComponent<Outline>()) outline->SetEnabled(false);
  Owner()->SetActive(false);
}

}  // namespace kb
