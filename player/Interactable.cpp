/*
 * Runs the actions bound to a tap, then logs LogMessage if Message is set.
 */
#include "player/Interactable.h"

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace kb {

KB_REGISTER_COMPONENT(Interactable);

void Interactable::Hit() {
  OnClick.Invoke();
  if (Message) Log::Info(LogMessage);
}

}  // namespace kb
