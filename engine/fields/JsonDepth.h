#pragma once
// Every JSON text from outside (asset files, runner values, saved records) goes through here.
// Copying, printing and building objects from JSON recurse once per level of nesting, so text
// nested deeper than content ever needs is refused before anything recurses into it.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace kb {

inline constexpr int kMaxJsonDepth = 256;

// Whether arrays and objects in the text nest deeper than kMaxJsonDepth. Only brackets
// outside strings count; text that is not JSON may give either answer.
bool NestsTooDeep(std::string_view text);

// The parsed text, or nothing with `error` saying why: not JSON, or nested too deep.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string& error);

}  // namespace kb
