#pragma once
// The value a bound action passes to its method: a constant from the asset, or the
// value the event carries (a slider's number, a field's text, a picked colour).

#include <optional>
#include <string>
#include <variant>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Object.h"

namespace kb {

class Argument {
 public:
  using Value = std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3, Color,
                             RefBase>;

  Argument() = default;
  template <class T>
    requires std::is_constructible_v<Value, T>
  Argument(T value) : value_(std::move(value)) {}
  Argument(const char* text) : value_(std::string(text)) {}
  Argument(const Object* object) : value_(RefBase(object)) {}

  bool IsEmpty() const { return std::holds_alternative<std::monostate>(value_); }
  const Value& Get() const { return value_; }

  // Conversions a method parameter asks for; empty when the kinds do not fit.
  std::optional<bool> AsBool() const;
  std::optional<int> AsInt() const;
  std::optional<float> AsFloat() const;
  std::optional<std::string> AsString() const;
  std::optional<Vector2> AsVector2() const;
  std::optional<Vector3> AsVector3() const;
  std::optional<Color> AsColor() const;
  Object* AsObject() const;

  std::string Describe() const;

 private:
  Value value_;
};

}  // namespace kb
