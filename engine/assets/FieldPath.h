#pragma once
// One field of a component, addressed by a path through its records and lists:
// "count", "part.weight", "clips[2].tracks[1].keys", "numbers[0]". Overrides on template
// copies set fields this way, so a copy changes one value deep inside a list it keeps.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fields/JsonFields.h"

namespace kb {

class Component;

// Sets the field at `path` from `value`, read as an asset file reads it (references through
// `codec`). Every fault is added to `errors`, naming `place` (the component) and the path.
void ReadFieldAt(Component& component, std::string_view path, const nlohmann::json& value,
                 RefCodec& codec, const std::string& place, std::vector<std::string>& errors);

}  // namespace kb
