/*
 * Registers the memory module component, whose methods are defined inline in its header.
 */
#include "hardware/records/Ram.h"

#include "engine/scene/ComponentRegistry.h"

namespace kb {

KB_REGISTER_COMPONENT(Ram);

}  // namespace kb
