#pragma once
// The log line of a case or board asked to take a part it has no operation for.

#include <string_view>

#include "engine/scene/GameObject.h"

namespace kb {

// "AeroM(Clone): this case cannot take glass yet (AeroMGlass)".
void LogPartNotTaken(const GameObject& taker, std::string_view takerKind, std::string_view part,
                     const GameObject* templateObject, std::string_view key);

}  // namespace kb
