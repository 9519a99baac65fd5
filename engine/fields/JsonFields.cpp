/*
 * Turns the fields a component lists into JSON and back, through two visitors over the same list.
 * The writer puts each value under its field's name. The reader takes each value by name, converts
 * it, and on a mismatch adds a message with its place to a shared error list and carries on, so
 * one pass reports many mistakes. Lists and records are handled by nested writers and readers, and
 * a RefCodec translates references in both directions. The reader notes the names it has taken, so
 * the check for unknown fields has to come after the fields are visited.
 */
#include "engine/fields/JsonFields.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/scene/GameObject.h"

namespace kb {

using nlohmann::json;

// Used where the type of the target is not fixed, as for actions and arguments: it accepts
// whatever is not null, and a named object stands for itself instead of for one of its components.
RefKind AnyTargetKind() {
  return {"object or component", [](const Object* o) { return o != nullptr; },
          [](GameObject* go) -> Object* { return go; }};
}

// ---- small values ----

// Converting an out-of-range number would wrap (an int) or overflow to infinity (a float).
bool ReadInt(const json& value, int& out) {
  // Unsigned numbers must be tested first, because is_number_integer is true for them too. Read as
  // signed, 18446744073709551615 would become -1 and pass the range check below.
  if (value.is_number_unsigned()) {
    const std::uint64_t u = value.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT_MAX)) return false;
    out = static_cast<int>(u);
    return true;
  }
  // A number written with a fraction part is refused even when it is whole, so 3.0 is not an int
  // here.
  if (!value.is_number_integer()) return false;
  const std::int64_t i = value.get<std::int64_t>();
  if (i < INT_MIN || i > INT_MAX) return false;
  out = static_cast<int>(i);
  return true;
}

bool ReadFloat(const json& value, float& out) {
  if (!value.is_number()) return false;
  const double d = value.get<double>();
  // Compared as a double, before narrowing: 1e39 is a fine double but beyond FLT_MAX, so it is
  // refused.
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
  out = static_cast<float>(d);
  return true;
}

namespace {
template <std::size_t N>
bool ReadFloats(const json& value, float (&out)[N]) {
  // The count must match exactly; this is how a Vector2 and a Vector3 are told apart.
  if (!value.is_array() || value.size() != N) return false;
  // A failure part way leaves `out` partly filled, so callers read into a local array and copy it
  // over only on success.
  for (std::size_t i = 0; i < N; ++i)
    if (!ReadFloat(value[i], out[i])) return false;
  return true;
}
}  // namespace

bool ReadVector(const json& value, Vector2& out) {
  float v[2];
  if (!ReadFloats(value, v)) return false;
  out = {v[0], v[1]};
  return true;
}

bool ReadVector(const json& value, Vector3& out) {
  float v[3];
  if (!ReadFloats(value, v)) return false;
  out = {v[0], v[1], v[2]};
  return true;
}

json VectorJson(Vector3 v) { return json::array({v.x, v.y, v.z}); }

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

// [r,g,b], [r,g,b,a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
bool ReadColor(const json& value, Color& out) {
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    float channels[4] = {0, 0, 0, 1};
    // Each pair of digits is one channel. "#FF8000" gives 255/255 = 1, 128/255 = about 0.502 and
    // 0; alpha keeps its preset 1 unless a fourth pair follows.
    for (std::size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
      int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
      if (hi < 0 || lo < 0) return false;
      channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
  }
  float rgba[4] = {0, 0, 0, 1};
  // Three numbers are read apart from four so that alpha stays 1.
  if (value.is_array() && value.size() == 3) {
    float rgb[3];
    if (!ReadFloats(value, rgb)) return false;
    std::copy(rgb, rgb + 3, rgba);
  } else if (!ReadFloats(value, rgba)) {
    return false;
  }
  out = {rgba[0], rgba[1], rgba[2], rgba[3]};
  return true;
}

// ---- arguments ----

json ArgumentToJson(const Argument& argument, RefCodec& codec) {
  struct Visitor {
    RefCodec& codec;
    json operator()(std::monostate) const { return nullptr; }
    json operator()(bool b) const { return b; }
    json operator()(int i) const { return i; }
    json operator()(float f) const { return f; }
    json operator()(const std::string& s) const { return s; }
    json operator()(Vector2 v) const { return json::array({v.x, v.y}); }
    json operator()(Vector3 v) const { return VectorJson(v); }
    json operator()(Color c) const { return {{"color", json::array({c.r, c.g, c.b, c.a})}}; }
    json operator()(const RefBase& r) const { return {{"object", codec.Encode(r)}}; }
  };
  return std::visit(Visitor{codec}, argument.Get());
}

// Tries the kinds from narrow to wide. A whole number that does not fit an int falls through to
// float, so 3000000000 is kept as a float, while 1e39 fits neither and is an error. On failure
// `argument` keeps its earlier value.
bool ArgumentFromJson(const json& value, Argument& argument, RefCodec& codec, std::string& error) {
  int whole = 0;
  float number = 0;
  if (value.is_null()) argument = {};
  else if (value.is_boolean()) argument = value.get<bool>();
  else if (value.is_number_integer() && ReadInt(value, whole)) argument = whole;
  else if (value.is_number() && ReadFloat(value, number)) argument = number;
  else if (value.is_number()) {
    error = "the number " + value.dump() + " is out of range";
    return false;
  } else if (value.is_string()) argument = value.get<std::string>();
  else if (Vector2 v2; ReadVector(value, v2)) argument = v2;
  else if (Vector3 v3; ReadVector(value, v3)) argument = v3;
  else if (value.is_object() && value.size() == 1 && value.contains("color")) {
    Color c;
    if (!ReadColor(value["color"], c)) {
      error = "a colour is [r, g, b, a] or \"#RRGGBB\"";
      return false;
    }
    argument = c;
  } else if (value.is_object() && value.size() == 1 && value.contains("object")) {
    RefBase ref;
    if (!codec.Decode(value["object"], ref, AnyTargetKind(), error)) return false;
    argument = Argument(ref);
  } else {
    error = "unsupported argument " + value.dump();
    return false;
  }
  return true;
}

// ---- writer ----

json& JsonFieldWriter::Slot(std::string_view name) {
  // List elements are visited with an empty name, and then the value is the whole output and not a
  // member of it.
  if (name.empty()) return out_;
  return out_[std::string(name)];
}

void JsonFieldWriter::Field(std::string_view name, Vector2& value) {
  Slot(name) = json::array({value.x, value.y});
}
void JsonFieldWriter::Field(std::string_view name, Vector3& value) { Slot(name) = VectorJson(value); }
// Written as Euler angles, the form the reader passes to Quaternion::Euler.
void JsonFieldWriter::Field(std::string_view name, Quaternion& value) {
  Slot(name) = VectorJson(value.EulerAngles());
}
void JsonFieldWriter::Field(std::string_view name, Color& value) {
  Slot(name) = json::array({value.r, value.g, value.b, value.a});
}

// Only bound actions are written; closures added at run time have no form in JSON.
void JsonFieldWriter::Field(std::string_view name, ActionList& value) {
  json list = json::array();
  for (const BoundAction& action : value.Bound()) {
    json entry = {{"target", codec_.Encode(action.target)}, {"method", action.method}};
    // Left out when empty, so that after reading back the argument is empty again and the method
    // gets the event's value.
    if (!action.argument.IsEmpty()) entry["arg"] = ArgumentToJson(action.argument, codec_);
    list.push_back(std::move(entry));
  }
  Slot(name) = std::move(list);
}

void JsonFieldWriter::Reference(std::string_view name, RefBase& ref, const RefKind&) {
  Slot(name) = codec_.Encode(ref);
}

void JsonFieldWriter::Enum(std::string_view name, int& value,
                           std::span<const std::string_view> names) {
  // A value without a name is written as its number; so is every value of an enumeration that
  // gives no names.
  if (value >= 0 && static_cast<std::size_t>(value) < names.size())
    Slot(name) = std::string(names[static_cast<std::size_t>(value)]);
  else
    Slot(name) = value;
}

void JsonFieldWriter::List(std::string_view name, ListAccess& list) {
  json array = json::array();
  for (std::size_t i = 0; i < list.Size(); ++i) {
    json element;
    // Each element gets a writer of its own, so a plain value fills `element` directly and a
    // record becomes an object in it.
    JsonFieldWriter writer(element, codec_);
    list.VisitElement(i, writer);
    array.push_back(std::move(element));
  }
  Slot(name) = std::move(array);
}

void JsonFieldWriter::Record(std::string_view name,
                             const std::function<void(FieldVisitor&)>& fields) {
  // Starts as an object, not null, so a record without fields is written as {} and the reader
  // still accepts it.
  json record = json::object();
  JsonFieldWriter writer(record, codec_);
  fields(writer);
  Slot(name) = std::move(record);
}

// ---- reader ----

namespace {
// Why a list of numbers did not read: one of them out of range, or else the wrong shape.
std::string NumbersError(const json& value, std::string_view shape) {
  float unused = 0;
  // A value that is no array, such as a misspelled colour string, gets the shape message.
  if (value.is_array())
    for (const json& element : value)
      if (element.is_number() && !ReadFloat(element, unused))
        return "the number " + element.dump() + " is out of range";
  return std::string(shape);
}
}  // namespace

JsonFieldReader::JsonFieldReader(const json& in, RefCodec& codec, std::string place,
                                 std::vector<std::string>& errors)
    : in_(in), codec_(codec), place_(std::move(place)), errors_(errors) {}

// Builds the path shown in errors. With the place "Lamp", element 2 of the field "colors" is read
// at "Lamp.colors[2]", and a field "r" inside it fails at "Lamp.colors[2].r".
std::string JsonFieldReader::PlaceOf(std::string_view name) const {
  if (name.empty()) return place_;
  return place_ + "." + std::string(name);
}

void JsonFieldReader::Fail(std::string_view name, const std::string& why) {
  errors_.push_back(PlaceOf(name) + ": " + why);
}

// Null means the field is absent, and callers then leave the value as it was without an error. A
// name found is noted even if its value turns out bad, so that it is not also reported as unknown.
const json* JsonFieldReader::Take(std::string_view name) {
  if (name.empty()) return &in_;
  if (!in_.is_object()) return nullptr;
  auto it = in_.find(name);
  if (it == in_.end()) return nullptr;
  seen_.emplace_back(name);
  return &*it;
}

// Call this only after the fields have been visited: it compares the keys with the names taken so
// far, and an earlier call would report known fields as unknown.
void JsonFieldReader::CheckUnknown(std::initializer_list<std::string_view> ignored) {
  if (!in_.is_object()) {
    errors_.push_back(place_ + ": expected an object of fields");
    return;
  }
  for (auto it = in_.begin(); it != in_.end(); ++it) {
    const std::string& key = it.key();
    if (std::find(seen_.begin(), seen_.end(), key) != seen_.end()) continue;
    if (std::find(ignored.begin(), ignored.end(), key) != ignored.end()) continue;
    errors_.push_back(place_ + ": unknown field \"" + key + "\"");
  }
}

void JsonFieldReader::Field(std::string_view name, bool& value) {
  if (const json* v = Take(name)) {
    if (v->is_boolean()) value = v->get<bool>();
    else Fail(name, "expected true or false");
  }
}

void JsonFieldReader::Field(std::string_view name, int& value) {
  if (const json* v = Take(name)) {
    if (ReadInt(*v, value)) return;
    // Tells a number that is too large from one of the wrong kind: 3000000000 is out of range,
    // while 1.5 is not a whole number.
    Fail(name, v->is_number_integer() ? "the whole number " + v->dump() + " is out of range"
                                      : "expected a whole number");
  }
}

void JsonFieldReader::Field(std::string_view name, float& value) {
  if (const json* v = Take(name)) {
    if (ReadFloat(*v, value)) return;
    Fail(name, v->is_number() ? "the number " + v->dump() + " is out of range" : "expected a number");
  }
}

void JsonFieldReader::Field(std::string_view name, std::string& value) {
  if (const json* v = Take(name)) {
    if (v->is_string()) value = v->get<std::string>();
    else Fail(name, "expected text");
  }
}

void JsonFieldReader::Field(std::string_view name, Vector2& value) {
  if (const json* v = Take(name); v && !ReadVector(*v, value)) Fail(name, NumbersError(*v, "expected [x, y]"));
}

void JsonFieldReader::Field(std::string_view name, Vector3& value) {
  if (const json* v = Take(name); v && !ReadVector(*v, value)) Fail(name, NumbersError(*v, "expected [x, y, z]"));
}

void JsonFieldReader::Field(std::string_view name, Quaternion& value) {
  if (const json* v = Take(name)) {
    Vector3 euler;
    if (ReadVector(*v, euler)) value = Quaternion::Euler(euler);
    else Fail(name, NumbersError(*v, "expected Euler angles [x, y, z] in degrees"));
  }
}

void JsonFieldReader::Field(std::string_view name, Color& value) {
  if (const json* v = Take(name); v && !ReadColor(*v, value))
    Fail(name, NumbersError(*v, "expected a colour [r, g, b, a] or \"#RRGGBB\""));
}

// An absent field keeps the present list; a list in the JSON replaces it. Each entry is resolved
// in steps: target, component if named, method, then argument. An entry that fails a step is
// reported and skipped, and the others are still bound.
void JsonFieldReader::Field(std::string_view name, ActionList& value) {
  const json* v = Take(name);
  if (!v) return;
  if (!v->is_array()) {
    Fail(name, "expected a list of actions");
    return;
  }
  // Comes after the shape check, so a value that is no list leaves the actions alone. It drops
  // run-time closures as well.
  value.Clear();
  for (std::size_t i = 0; i < v->size(); ++i) {
    const json& entry = (*v)[i];
    const std::string where = std::string(name) + "[" + std::to_string(i) + "]";
    if (!entry.is_object() || !entry.contains("method") || !entry["method"].is_string()) {
      Fail(where, "an action is {\"target\", \"component\", \"method\", \"arg\"}");
      continue;
    }
    // An unknown key is reported, but does not keep the action from being bound.
    for (auto it = entry.begin(); it != entry.end(); ++it)
      if (it.key() != "target" && it.key() != "component" && it.key() != "method" &&
          it.key() != "arg")
        Fail(where, "unknown key \"" + it.key() + "\"");
    BoundAction action;
    action.method = entry["method"].get<std::string>();
    std::string error;
    RefBase object;
    // A missing target is decoded as null, so the codec decides what it means; a null result is
    // caught further down.
    if (!codec_.Decode(entry.value("target", json()), object, AnyTargetKind(), error)) {
      Fail(where, error);
      continue;
    }
    Object* target = object.GetObject();
    if (entry.contains("component")) {
      auto* go = dynamic_cast<GameObject*>(target);
      const json& type = entry["component"];
      // Needs an object as the target and text as the type; otherwise the entry fails with the
      // same message as a component that was not found.
      Component* component = go && type.is_string() ? go->FindComponent(type.get<std::string>()) : nullptr;
      if (!component) {
        Fail(where, "no component " + type.dump() + " on the target");
        continue;
      }
      target = component;
    }
    if (!target) {
      Fail(where, "the action has no target");
      continue;
    }
    // Checked while loading, so a misspelled method shows up here with its place instead of at the
    // first tap. Whether the argument fits the parameter is only found at the call.
    if (!HasMethod(*target, action.method)) {
      Fail(where, "the target has no method \"" + action.method + "\"");
      continue;
    }
    // Set from `target` and not from the decoded reference, because the named component may have
    // taken the object's place.
    action.target.Reset(target);
    // No "arg" and a null "arg" come to the same: the argument stays empty and the event's value
    // is passed.
    if (entry.contains("arg") && !ArgumentFromJson(entry["arg"], action.argument, codec_, error)) {
      Fail(where, error);
      continue;
    }
    value.Bind(std::move(action));
  }
}

void JsonFieldReader::Reference(std::string_view name, RefBase& ref, const RefKind& kind) {
  const json* v = Take(name);
  if (!v) return;
  std::string error;
  if (!codec_.Decode(*v, ref, kind, error)) Fail(name, error);
}

// Accepts a number or a name. With the names "Off" and "On", both 1 and "On" give 1, while 2 and
// "on" are errors that leave the value unchanged. Without names, any number that fits an int is
// taken.
void JsonFieldReader::Enum(std::string_view name, int& value,
                           std::span<const std::string_view> names) {
  const json* v = Take(name);
  if (!v) return;
  if (int number = 0; ReadInt(*v, number)) {
    if (names.empty() || (number >= 0 && static_cast<std::size_t>(number) < names.size())) {
      value = number;
      return;
    }
  } else if (v->is_string()) {
    const std::string& text = v->get_ref<const std::string&>();
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == text) {
        value = static_cast<int>(i);
        return;
      }
  }
  Fail(name, "unknown value " + v->dump());
}

void JsonFieldReader::List(std::string_view name, ListAccess& list) {
  const json* v = Take(name);
  if (!v) return;
  if (!v->is_array()) {
    Fail(name, "expected a list");
    return;
  }
  // Resized before the elements are visited, since each is read in place. Elements already there
  // are kept by VectorAccess, so a field missing from a record keeps its earlier value. An element
  // that fails to read stays in the list, so positions match the JSON.
  list.Resize(v->size());
  for (std::size_t i = 0; i < v->size(); ++i) {
    JsonFieldReader element((*v)[i], codec_, PlaceOf(name) + "[" + std::to_string(i) + "]", errors_);
    list.VisitElement(i, element);
  }
}

void JsonFieldReader::Record(std::string_view name,
                             const std::function<void(FieldVisitor&)>& fields) {
  const json* v = Take(name);
  if (!v) return;
  if (!v->is_object()) {
    Fail(name, "expected an object");
    return;
  }
  // A nested reader keeps its own list of names taken, so equal names inside and outside the
  // record do not hide each other's unknown fields. Its errors join the same list.
  JsonFieldReader reader(*v, codec_, PlaceOf(name), errors_);
  fields(reader);
  reader.CheckUnknown();
}

}  // namespace kb
