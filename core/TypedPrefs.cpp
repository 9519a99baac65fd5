#include "core/TypedPrefs.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/log/Log.h"

namespace kb {

namespace {

// Shortest text that reads back to the same float, with '.' whatever the locale.
std::string FloatText(float value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : "0";
}

std::string JsonObject(std::initializer_list<std::pair<const char*, float>> members) {
  std::string out = "{";
  for (const auto& [name, value] : members) {
    if (out.size() > 1) out += ",";
    out += "\"";
    out += name;
    out += "\":";
    out += FloatText(value);
  }
  return out + "}";
}

// Reads the named members as floats; false when any is missing or not a finite number.
template <std::size_t N>
bool ReadMembers(const std::string& text, const char* const (&names)[N], float (&out)[N]) {
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return false;
  for (std::size_t i = 0; i < N; ++i) {
    auto it = parsed.find(names[i]);
    if (it == parsed.end() || !it->is_number()) return false;
    // Parsed as double from the shortest float text, so the cast restores the float exactly.
    const float value = static_cast<float>(it->template get<double>());
    if (!std::isfinite(value)) return false;
    out[i] = value;
  }
  return true;
}

}  // namespace

bool GetBool(const PreferenceStore& store, std::string_view key, bool def) {
  return store.GetInt(key, def ? 1 : 0) == 1;
}

void SetBool(PreferenceStore& store, std::string_view key, bool value) {
  store.SetInt(key, value ? 1 : 0);
}

std::string Vector3Json(Vector3 v) { return JsonObject({{"x", v.x}, {"y", v.y}, {"z", v.z}}); }

std::string ColorJson(Color c) {
  return JsonObject({{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}});
}

Vector3 GetVector3(const PreferenceStore& store, std::string_view key, Vector3 def) {
  static constexpr const char* kNames[] = {"x", "y", "z"};
  float v[3];
  if (!ReadMembers(store.GetString(key, Vector3Json(def)), kNames, v)) return def;
  return {v[0], v[1], v[2]};
}

static bool AllFinite(std::initializer_list<float> values, std::string_view key) {
  for (float v : values)
    if (!std::isfinite(v)) {
      Log::Warning("Preference '" + std::string(key) + "' not set: the value is not finite");
      return false;
    }
  return true;
}

void SetVector3(PreferenceStore& store, std::string_view key, Vector3 value) {
  if (AllFinite({value.x, value.y, value.z}, key)) store.SetString(key, Vector3Json(value));
}

Color GetColor(const PreferenceStore& store, std::string_view key, Color def) {
  static constexpr const char* kNames[] = {"r", "g", "b", "a"};
  float v[4];
  if (!ReadMembers(store.GetString(key, ColorJson(def)), kNames, v)) return def;
  return {v[0], v[1], v[2], v[3]};
}

void SetColor(PreferenceStore& store, std::string_view key, Color value) {
  if (AllFinite({value.r, value.g, value.b, value.a}, key)) store.SetString(key, ColorJson(value));
}

}  // namespace kb
