/*
 * Wraps a parsed JSON object so that callers read values by key without handling errors
 * themselves. Parse is the only way in from text and admits nothing but an object, which the
 * lookups through Find then rely on.
 */
#include "online/RemoteConfig.h"

#include <limits>

#include "engine/fields/JsonDepth.h"

namespace kb {

std::optional<RemoteConfig> RemoteConfig::Parse(std::string_view text, std::string& why) {
  std::optional<nlohmann::json> values = ParseJson(text, why);
  if (!values) return std::nullopt;
  if (!values->is_object()) {
    why = "not a JSON object";
    return std::nullopt;
  }
  return RemoteConfig(std::move(*values));
}

const nlohmann::json* RemoteConfig::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &*it;
}

// True for a key of whatever kind, even null, so GetString or GetInt may still answer with def.
bool RemoteConfig::Has(std::string_view key) const { return Find(key) != nullptr; }

std::string RemoteConfig::GetString(std::string_view key, std::string_view def) const {
  const nlohmann::json* value = Find(key);
  return value && value->is_string() ? value->get<std::string>() : std::string(def);
}

int RemoteConfig::GetInt(std::string_view key, int def) const {
  const nlohmann::json* value = Find(key);
  if (!value) return def;
  if (value->is_number_integer()) {
    const auto n = value->get<long long>();
    // Compared while still wide, because narrowing first could change the value: 3000000000 falls
    // through to def instead of being clamped.
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
  } else if (value->is_number_unsigned()) {
    const auto n = value->get<unsigned long long>();
    if (n <= static_cast<unsigned long long>(std::numeric_limits<int>::max())) return static_cast<int>(n);
  }
  return def;
}

}  // namespace kb
