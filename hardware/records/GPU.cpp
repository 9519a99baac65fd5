/*
 * Registers the graphics card component, whose methods are defined inline in its header.
 */
#include "hardware/records/GPU.h"

#include "engine/scene/ComponentRegistry.h"

namespace kb {

KB_REGISTER_COMPONENT(GPU);

}  // namespace kb
