#pragma once
// A component's fields as JSON, references written as object paths: for the runner's
// checks and prints, and for tests.

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"

namespace kb {

nlohmann::json DumpFields(Component& component);

}  // namespace kb
