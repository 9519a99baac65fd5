/*
 * Registers the cover components, whose field lists are inline in the header.
 */
#include "hardware/records/Covers.h"

#include "engine/scene/ComponentRegistry.h"

namespace kb {

KB_REGISTER_COMPONENT(PSUShell);
KB_REGISTER_COMPONENT(PCICap);
KB_REGISTER_COMPONENT(SidePanel);

}  // namespace kb
