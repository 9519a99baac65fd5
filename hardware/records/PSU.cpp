/*
 * Registers the power supply component, whose methods are defined inline in its header.
 */
#include "hardware/records/PSU.h"

#include "engine/scene/ComponentRegistry.h"

namespace kb {

KB_REGISTER_COMPONENT(PSU);

}  // namespace kb
