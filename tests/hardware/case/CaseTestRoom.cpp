/*
 * Registers the case tests' table and table manager as scene components.
 */
#include "tests/hardware/case/CaseTestRoom.h"

#include "engine/scene/ComponentRegistry.h"

namespace kb::test {

KB_REGISTER_COMPONENT(CaseTestTable);
KB_REGISTER_COMPONENT(CaseTestTableManager);

}  // namespace kb::test
