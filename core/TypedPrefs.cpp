#include "core/TypedPrefs.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/FloatText.h"
#include "engine/fields/JsonDepth.h"
#include "engine/log/Log.h"

namespace kb {

namespace {

std::string JsonNumber(float value) {
  // "-0" would be a JSON integer, and integers have no negative zero.
  if (value == 0 && std::signbit(value)) return "-0.0";
  return FloatText(value);
}

std::string JsonObject(std::initializer_list<std::pair<const char*, float>> members) {
  std::string out = "{";
  for (const auto& [name, value] : members) {
    if (out.size() > 1) out += ",";
    out += "\"";
    out += name;
    out += "\":";
    out += JsonNumber(value);
  }
  return out + "}";
}

// Collects the numbers of a top-level JSON object. Fractions are read from their own text
// straight into a float: going through a double first rounds twice, and for a few floats
// (7.038531e-26) the shortest text then lands on the neighbouring float.
class MemberReader final : public nlohmann::json_sax<nlohmann::json> {
 public:
  struct Member {
    std::string name;
    bool isNumber = false;
    float value = 0;
  };
  std::vector<Member> members;  // in text order; a repeated name counts by its last value
  bool topIsObject = false;

  bool null() override { return Value(false, 0); }
  bool boolean(bool) override { return Value(false, 0); }
  bool number_integer(number_integer_t v) override { return Value(true, static_cast<float>(v)); }
  bool number_unsigned(number_unsigned_t v) override { return Value(true, static_cast<float>(v)); }
  bool number_float(number_float_t v, const string_t& text) override {
    return Value(true, ParseFloat(v, text));
  }
  bool string(string_t&) override { return Value(false, 0); }
  bool binary(binary_t&) override { return Value(false, 0); }
  bool start_object(std::size_t) override { return Open(true); }
  bool key(string_t& name) override {
    if (depth_ == 1) pendingName_ = name;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  bool Value(bool isNumber, float value) {
    if (depth_ == 1) members.push_back({pendingName_, isNumber, value});
    return true;
  }
  bool Open(bool object) {
    if (depth_ == 0) topIsObject = object;
    else if (depth_ == 1) Value(false, 0);  // a nested object or array is no number
    ++depth_;
    return true;
  }
  bool Close() {
    --depth_;
    return true;
  }

  // The parser hands over the number's text with the locale's decimal point in it.
  static float ParseFloat(double parsed, std::string text) {
    for (char& c : text)
      if (!(c == '-' || c == '+' || c == 'e' || c == 'E' || (c >= '0' && c <= '9'))) c = '.';
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc() && end == text.data() + text.size()) return value;
    // Out of float range: too large is infinite (and refused), too small rounds to zero.
    if (std::abs(parsed) > std::numeric_limits<float>::max())
      return parsed < 0 ? -std::numeric_limits<float>::infinity()
                        : std::numeric_limits<float>::infinity();
    return static_cast<float>(parsed);
  }

  int depth_ = 0;
  std::string pendingName_;
};

// Reads the named members as floats; false when any is missing or not a finite number.
template <std::size_t N>
bool ReadMembers(const std::string& text, const char* const (&names)[N], float (&out)[N]) {
  MemberReader reader;
  if (NestsTooDeep(text) || !nlohmann::json::sax_parse(text, &reader) || !reader.topIsObject)
    return false;
  for (std::size_t i = 0; i < N; ++i) {
    const MemberReader::Member* found = nullptr;
    for (const MemberReader::Member& member : reader.members)
      if (member.name == names[i]) found = &member;
    if (!found || !found->isNumber || !std::isfinite(found->value)) return false;
    out[i] = found->value;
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
