/*
 * Registers the Touch component, whose behaviour is inline in its header.
 */
#include "player/Touch.h"

#include "engine/scene/ComponentRegistry.h"

namespace kb {

KB_REGISTER_COMPONENT(Touch);

}  // namespace kb
