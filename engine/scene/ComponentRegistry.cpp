/*
 * Keeps one factory for each type name, in a single registry that the whole program shares.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/log/Log.h"

namespace kb {

ComponentRegistry& ComponentRegistry::Instance() {
  // Built on the first call, so registrars that run during static initialisation find it ready
  // whatever their order.
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::Register(std::string_view typeName, Factory factory) {
  // On a duplicate name emplace changes nothing: the first factory stays.
  auto [it, inserted] = factories_.emplace(std::string(typeName), std::move(factory));
  if (!inserted) Log::Error("Component type registered twice: " + std::string(typeName));
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) const {
  auto it = factories_.find(typeName);
  return it == factories_.end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view typeName) const {
  return factories_.find(typeName) != factories_.end();
}

}  // namespace kb
