/*
 * Registers the drive and M.2 shield components defined in the header.
 */
#include "hardware/records/Drives.h"

#include "engine/scene/ComponentRegistry.h"

namespace kb {

KB_REGISTER_COMPONENT(Storage);
KB_REGISTER_COMPONENT(M2Radiator);

}  // namespace kb
