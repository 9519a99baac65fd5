#pragma once
// Component types by name, so assets can name them. Each component's source file
// registers its type with KB_REGISTER_COMPONENT(Type).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace kb {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  static ComponentRegistry& Instance();

  void Register(std::string_view typeName, Factory factory);
  // Null for an unknown type.
  std::unique_ptr<Component> Create(std::string_view typeName) const;
  bool Has(std::string_view typeName) const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

namespace detail {
template <class T>
struct ComponentRegistrar {
  ComponentRegistrar() {
    ComponentRegistry::Instance().Register(T::kTypeName, [] { return std::make_unique<T>(); });
  }
};
}  // namespace detail

}  // namespace kb

#define KB_REGISTER_COMPONENT_JOIN2(a, b) a##b
#define KB_REGISTER_COMPONENT_JOIN(a, b) KB_REGISTER_COMPONENT_JOIN2(a, b)
#define KB_REGISTER_COMPONENT(Type)                                          \
  [[maybe_unused]] static const ::kb::detail::ComponentRegistrar<Type>       \
      KB_REGISTER_COMPONENT_JOIN(kbComponentRegistrar_, __LINE__) {}
