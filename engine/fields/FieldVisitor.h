#pragma once
// One visitor walks a component's editor fields and bound methods, listed once in its
// `Fields(FieldVisitor&)`. The same list serves loading from assets, copying a template with
// its references remapped, dumping state for tests, and finding methods for bound actions.

#include <concepts>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/fields/Watched.h"
#include "engine/fields/ActionList.h"
#include "engine/fields/Argument.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Object.h"

namespace kb {

class FieldVisitor;
class GameObject;
class Component;

// What a reference field may point to: an object, or a component of a given type.
struct RefKind {
  const char* typeName;                      // "GameObject" or the component type
  bool (*accepts)(const Object*);            // the target is of the right type
  Object* (*fromObject)(GameObject*);        // the target found on a named object
};

template <class T>
RefKind RefKindOf();

// Element access for list fields, so visitors need not know the element type.
class ListAccess {
 public:
  virtual ~ListAccess() = default;
  virtual std::size_t Size() const = 0;
  virtual void Resize(std::size_t size) = 0;
  virtual void VisitElement(std::size_t index, FieldVisitor& visitor) = 0;
};

// A record with its own `void Fields(FieldVisitor&)`, held by value in a field.
template <class T>
concept FieldRecord = requires(T& t, FieldVisitor& v) { t.Fields(v); } &&
                      !std::derived_from<T, Object>;

// Enumerations may give their names by an ADL function `EnumNames(E)`, returning a span
// of names indexed by value; assets then write names instead of numbers.
template <class E>
std::span<const std::string_view> EnumNamesOf() {
  if constexpr (requires { EnumNames(E{}); }) {
    return EnumNames(E{});
  } else {
    return {};
  }
}

using MethodInvoker = std::function<bool(const Argument&)>;

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void Field(std::string_view name, bool& value) = 0;
  virtual void Field(std::string_view name, int& value) = 0;
  virtual void Field(std::string_view name, float& value) = 0;
  virtual void Field(std::string_view name, std::string& value) = 0;
  virtual void Field(std::string_view name, Vector2& value) = 0;
  virtual void Field(std::string_view name, Vector3& value) = 0;
  virtual void Field(std::string_view name, Quaternion& value) = 0;
  virtual void Field(std::string_view name, Color& value) = 0;
  virtual void Field(std::string_view name, ActionList& value) = 0;
  virtual void Reference(std::string_view name, RefBase& ref, const RefKind& kind) = 0;
  virtual void Enum(std::string_view name, int& value, std::span<const std::string_view> names) = 0;
  virtual void List(std::string_view name, ListAccess& list) = 0;
  virtual void Record(std::string_view name, const std::function<void(FieldVisitor&)>& fields) = 0;
  // Only the method finder cares; every other visitor skips methods.
  virtual bool WantsMethods() const { return false; }
  virtual void BoundMethod(std::string_view name, const MethodInvoker& invoke) {
    (void)name;
    (void)invoke;
  }

  template <class T>
  void Field(std::string_view name, Ref<T>& ref) {
    Reference(name, ref, RefKindOf<T>());
  }

  template <class E>
    requires std::is_enum_v<E>
  void Field(std::string_view name, E& value) {
    int raw = static_cast<int>(value);
    Enum(name, raw, EnumNamesOf<E>());
    value = static_cast<E>(raw);
  }

  template <FieldRecord T>
  void Field(std::string_view name, T& record) {
    Record(name, [&record](FieldVisitor& v) { record.Fields(v); });
  }

  template <class T>
  void Field(std::string_view name, std::vector<T>& list);

  template <class T>
  void Field(std::string_view name, Watched<T>& watched) {
    T value = watched;
    Field(name, value);
    watched = value;
  }

  // Registers a method that assets may bind by name. Parameters: none, or one of bool,
  // int, float, std::string (by value or const&), Vector2, Vector3, Color, or an object
  // or component pointer.
  template <class C, class R, class... A>
  void Method(std::string_view name, C* self, R (C::*method)(A...)) {
    if (!WantsMethods()) return;
    BoundMethod(name, MakeInvoker(self, method));
  }

 private:
  template <class C, class R, class... A>
  static MethodInvoker MakeInvoker(C* self, R (C::*method)(A...));
};

template <class T>
class VectorAccess final : public ListAccess {
 public:
  explicit VectorAccess(std::vector<T>& v) : v_(v) {}
  std::size_t Size() const override { return v_.size(); }
  void Resize(std::size_t size) override { v_.resize(size); }
  void VisitElement(std::size_t index, FieldVisitor& visitor) override {
    visitor.Field("", v_[index]);
  }

 private:
  std::vector<T>& v_;
};

template <class T>
void FieldVisitor::Field(std::string_view name, std::vector<T>& list) {
  static_assert(!std::is_same_v<T, bool>, "use std::vector<int> for lists of flags");
  VectorAccess<T> access(list);
  List(name, access);
}

namespace detail {
template <class P>
std::optional<std::decay_t<P>> ConvertArgument(const Argument& a) {
  using T = std::decay_t<P>;
  if constexpr (std::is_same_v<T, bool>) return a.AsBool();
  else if constexpr (std::is_same_v<T, int>) return a.AsInt();
  else if constexpr (std::is_same_v<T, float>) return a.AsFloat();
  else if constexpr (std::is_same_v<T, std::string>) return a.AsString();
  else if constexpr (std::is_same_v<T, Vector2>) return a.AsVector2();
  else if constexpr (std::is_same_v<T, Vector3>) return a.AsVector3();
  else if constexpr (std::is_same_v<T, Color>) return a.AsColor();
  else if constexpr (std::is_pointer_v<T>) {
    using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
    Object* object = a.AsObject();
    if (!object) return T{nullptr};
    if (auto* typed = dynamic_cast<Pointee*>(object)) return typed;
    return std::nullopt;
  } else {
    static_assert(sizeof(T) == 0, "unsupported parameter type for a bound method");
  }
}
}  // namespace detail

template <class C, class R, class... A>
MethodInvoker FieldVisitor::MakeInvoker(C* self, R (C::*method)(A...)) {
  static_assert(sizeof...(A) <= 1, "bound methods take at most one argument");
  return [self, method](const Argument& argument) -> bool {
    if constexpr (sizeof...(A) == 0) {
      (void)argument;
      (self->*method)();
      return true;
    } else {
      auto value = detail::ConvertArgument<A...>(argument);
      if (!value) return false;
      (self->*method)(*value);
      return true;
    }
  };
}

}  // namespace kb
