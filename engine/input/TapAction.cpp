/*
 * Registers the tap component; its behaviour sits in the header.
 */
#include "engine/input/TapAction.h"

#include "engine/scene/ComponentRegistry.h"

namespace kb {

KB_REGISTER_COMPONENT(TapAction);

}  // namespace kb
