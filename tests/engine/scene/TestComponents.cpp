/*
 * Registers the shared test components, so that scenes and copies can create them.
 */
#include "tests/engine/TestComponents.h"

#include "engine/scene/ComponentRegistry.h"

namespace kb::test {

KB_REGISTER_COMPONENT(TestProbe);
KB_REGISTER_COMPONENT(TestGadget);

}  // namespace kb::test
