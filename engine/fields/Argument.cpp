/*
 * Converts the value held in an Argument to the type a method parameter asks for, and describes it
 * for log messages. Each conversion looks at the kind held, and gives an empty result instead of
 * guessing when the kinds do not fit. Text is not parsed into numbers.
 */
#include "engine/fields/Argument.h"

#include "engine/log/Log.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace kb {

namespace {
std::string Number(float f) {
  char text[32];
  // "%g" keeps six significant digits and drops trailing zeros, so 0.5 prints as "0.5" and 2.0 as
  // "2". The longest results fit well within 32 characters.
  std::snprintf(text, sizeof text, "%g", static_cast<double>(f));
  return text;
}

// Appended piece by piece: g++ 12 misreads "literal" + std::string chains as overlapping copies.
std::string Numbers(const char* open, std::initializer_list<float> values) {
  std::string out = open;
  bool first = true;
  for (float v : values) {
    if (!first) out += ", ";
    out += Number(v);
    first = false;
  }
  out += ")";
  return out;
}
}  // namespace

// Any int but 0 counts as true; a float does not convert.
std::optional<bool> Argument::AsBool() const {
  if (auto* b = std::get_if<bool>(&value_)) return *b;
  if (auto* i = std::get_if<int>(&value_)) return *i != 0;
  return std::nullopt;
}

// A bool gives 1 or 0. A float passes only when it is whole: 3.0 gives 3, while 2.5 gives nothing
// instead of being rounded.
std::optional<int> Argument::AsInt() const {
  if (auto* i = std::get_if<int>(&value_)) return *i;
  if (auto* b = std::get_if<bool>(&value_)) return *b ? 1 : 0;
  if (auto* f = std::get_if<float>(&value_)) {
    if (std::nearbyint(*f) == *f) return static_cast<int>(*f);
  }
  return std::nullopt;
}

std::optional<float> Argument::AsFloat() const {
  if (auto* f = std::get_if<float>(&value_)) return *f;
  if (auto* i = std::get_if<int>(&value_)) return static_cast<float>(*i);
  return std::nullopt;
}

std::optional<std::string> Argument::AsString() const {
  if (auto* s = std::get_if<std::string>(&value_)) return *s;
  return std::nullopt;
}

std::optional<Vector2> Argument::AsVector2() const {
  if (auto* v = std::get_if<Vector2>(&value_)) return *v;
  return std::nullopt;
}

std::optional<Vector3> Argument::AsVector3() const {
  if (auto* v = std::get_if<Vector3>(&value_)) return *v;
  return std::nullopt;
}

std::optional<Color> Argument::AsColor() const {
  if (auto* c = std::get_if<Color>(&value_)) return *c;
  return std::nullopt;
}

// Null both for a reference to nothing and for a value that is no reference. ConvertArgument hands
// that null on to a pointer parameter, so the method is still called.
Object* Argument::AsObject() const {
  if (auto* r = std::get_if<RefBase>(&value_)) return r->GetObject();
  return nullptr;
}

std::string Argument::Describe() const {
  // std::visit needs an overload for each kind in Argument::Value, so a kind added there needs one
  // here.
  struct Visitor {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return TrueFalse(b); }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const { return Number(f); }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(Vector2 v) const { return Numbers("(", {v.x, v.y}); }
    std::string operator()(Vector3 v) const { return Numbers("(", {v.x, v.y, v.z}); }
    std::string operator()(Color c) const {
      return Numbers("RGBA(", {c.r, c.g, c.b, c.a});
    }
    std::string operator()(const RefBase& r) const { return r.GetObject() ? "object" : "null"; }
  };
  return std::visit(Visitor{}, value_);
}

}  // namespace kb
