#include "engine/scene/Cloner.h"

#include <unordered_map>

#include "engine/fields/JsonFields.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace kb {

namespace {

using nlohmann::json;

// Encodes a reference as an index: into the copy's objects when the target was copied,
// into a side table of outside targets otherwise.
class CloneCodec final : public RefCodec {
 public:
  std::unordered_map<const Object*, std::size_t> indexOf;
  std::vector<Object*> copies;
  std::vector<RefBase> outside;

  json Encode(const RefBase& ref) override {
    const Object* target = ref.GetObject();
    if (!target) return nullptr;
    if (auto it = indexOf.find(target); it != indexOf.end()) return {{"copy", it->second}};
    outside.push_back(ref);
    return {{"outside", outside.size() - 1}};
  }

  bool Decode(const json& value, RefBase& ref, const RefKind&, std::string&) override {
    if (value.is_null()) ref.Reset();
    else if (value.contains("copy")) ref.Reset(copies[value["copy"].get<std::size_t>()]);
    else ref = outside[value["outside"].get<std::size_t>()];
    return true;
  }
};

struct Pair {
  Component* original;
  Component* copy;
};

std::unique_ptr<GameObject> CopyStructure(const GameObject& original, CloneCodec& codec,
                                          std::vector<Pair>& pairs) {
  auto copy = std::make_unique<GameObject>(original.name);
  copy->tag = original.tag;
  copy->layer = original.layer;
  copy->SetActive(original.ActiveSelf());
  copy->SetLocalPosition(original.LocalPosition());
  copy->SetLocalRotation(original.LocalRotation());
  copy->SetLocalScale(original.LocalScale());
  codec.indexOf[&original] = codec.copies.size();
  codec.copies.push_back(copy.get());

  for (const auto& component : original.Components()) {
    std::unique_ptr<Component> made = ComponentRegistry::Instance().Create(component->TypeName());
    if (!made) {
      Log::Error("Copy of " + original.Path() + ": component type " +
                 std::string(component->TypeName()) + " is not registered; left out");
      continue;
    }
    made->SetEnabled(component->Enabled());
    Component* raw = copy->Attach(std::move(made));
    codec.indexOf[component.get()] = codec.copies.size();
    codec.copies.push_back(raw);
    pairs.push_back({component.get(), raw});
  }
  for (std::size_t i = 0; i < original.ChildCount(); ++i)
    copy->AddDetachedChild(CopyStructure(*original.Child(i), codec, pairs));
  return copy;
}

}  // namespace

std::unique_ptr<GameObject> CloneTree(const GameObject& original) {
  CloneCodec codec;
  std::vector<Pair> pairs;
  std::unique_ptr<GameObject> copy = CopyStructure(original, codec, pairs);
  std::vector<std::string> errors;
  for (const Pair& pair : pairs) {
    json fields = json::object();
    JsonFieldWriter writer(fields, codec);
    pair.original->Fields(writer);
    JsonFieldReader reader(fields, codec, copy->name, errors);
    pair.copy->Fields(reader);
  }
  for (const std::string& error : errors) Log::Error("Copy of " + original.Path() + ": " + error);
  return copy;
}

}  // namespace kb
