/*
 * Registers the air cooler component; its fields are listed in the header.
 */
#include "hardware/records/CpuFan.h"

#include "engine/scene/ComponentRegistry.h"

namespace kb {

KB_REGISTER_COMPONENT(CpuFan);

}  // namespace kb
