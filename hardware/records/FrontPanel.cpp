#include "hardware/records/FrontPanel.h"

#include "engine/scene/ComponentRegistry.h"

namespace kb {

KB_REGISTER_COMPONENT(FrontPanel);

}  // namespace kb
