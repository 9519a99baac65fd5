/*
 * Turns a component's fields into a JSON object by handing a writer to its Fields(), with
 * PathWriter putting references into text.
 */
#include "engine/scene/FieldDump.h"

#include "engine/fields/JsonFields.h"
#include "engine/scene/GameObject.h"

namespace kb {

namespace {
class PathWriter final : public RefCodec {
 public:
  nlohmann::json Encode(const RefBase& ref) override {
    Object* target = ref.GetObject();
    // An object gives `Room/Door`, a component on it `Room/Door:Light`; the component must have an
    // owner.
    if (auto* object = dynamic_cast<GameObject*>(target)) return object->Path();
    if (auto* component = dynamic_cast<Component*>(target))
      return component->Owner()->Path() + ":" + std::string(component->TypeName());
    // A null reference fails both casts and becomes JSON null.
    return nullptr;
  }
  bool Decode(const nlohmann::json&, RefBase&, const RefKind&, std::string& error) override {
    error = "a dump is not read back";
    return false;
  }
};
}  // namespace

nlohmann::json DumpFields(Component& component) {
  nlohmann::json out = nlohmann::json::object();
  PathWriter codec;
  JsonFieldWriter writer(out, codec);
  component.Fields(writer);
  return out;
}

}  // namespace kb
