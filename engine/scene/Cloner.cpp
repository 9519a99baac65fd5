#include "engine/scene/Cloner.h"

#include <algorithm>
#include <variant>

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace kb {

namespace {

// The copied tree's objects and components by their originals, so that references into the
// tree can be pointed at the copy. Filled while the structure is copied, then sorted once.
class CopyMap {
 public:
  void Add(const Object& original, Object& copy) { pairs_.emplace_back(&original, &copy); }
  void Seal() { std::sort(pairs_.begin(), pairs_.end()); }

  RefBase Remap(const RefBase& ref) const {
    const Object* target = ref.GetObject();
    if (!target) return {};
    const auto it = std::lower_bound(pairs_.begin(), pairs_.end(), target,
                                     [](const auto& pair, const Object* key) { return pair.first < key; });
    return it != pairs_.end() && it->first == target ? RefBase(it->second) : ref;
  }

  Argument Remap(const Argument& argument) const {
    if (const auto* ref = std::get_if<RefBase>(&argument.Get())) return Argument(Remap(*ref));
    return argument;
  }

  // Bound actions whose target was destroyed are left out; closures belong to the
  // original's run time and are not copied.
  void Remap(const std::vector<BoundAction>& from, ActionList& to, std::vector<std::string>& errors) const {
    to.Clear();
    for (const BoundAction& action : from) {
      BoundAction copy{Remap(action.target), action.method, Remap(action.argument)};
      if (!copy.target.GetObject()) {
        errors.push_back("the action " + action.method + " has no target");
        continue;
      }
      to.Bind(std::move(copy));
    }
  }

 private:
  std::vector<std::pair<const Object*, Object*>> pairs_;
};

// One field of the original as its Fields() gave it, in a flat list in visiting order: a
// list or a record is followed by the fields inside it (a list element is one field
// without a name), `span` entries in all with itself.
struct FieldValue {
  using Value = std::variant<bool, int, float, std::string, Vector2, Vector3, Quaternion, Color, RefBase,
                             std::vector<BoundAction>>;
  enum class Kind { Plain, Enum, List, Record };
  std::string_view name;
  Kind kind = Kind::Plain;
  Value value;  // a list: its length
  std::size_t span = 1;
};

// Takes the values down (not pointers to them: a Fields() may hand over a temporary). The
// list is reused from component to component, so its texts keep their room.
class FieldRecorder final : public FieldVisitor {
 public:
  explicit FieldRecorder(std::vector<FieldValue>& out) : out_(out) {}
  std::size_t Used() const { return used_; }

  void Field(std::string_view name, bool& value) override { Put(name, FieldValue::Kind::Plain, value); }
  void Field(std::string_view name, int& value) override { Put(name, FieldValue::Kind::Plain, value); }
  void Field(std::string_view name, float& value) override { Put(name, FieldValue::Kind::Plain, value); }
  void Field(std::string_view name, std::string& value) override { Put(name, FieldValue::Kind::Plain, value); }
  void Field(std::string_view name, Vector2& value) override { Put(name, FieldValue::Kind::Plain, value); }
  void Field(std::string_view name, Vector3& value) override { Put(name, FieldValue::Kind::Plain, value); }
  void Field(std::string_view name, Quaternion& value) override { Put(name, FieldValue::Kind::Plain, value); }
  void Field(std::string_view name, Color& value) override { Put(name, FieldValue::Kind::Plain, value); }
  void Field(std::string_view name, ActionList& value) override {
    Put(name, FieldValue::Kind::Plain, value.Bound());
  }
  void Reference(std::string_view name, RefBase& ref, const RefKind&) override {
    Put(name, FieldValue::Kind::Plain, ref);
  }
  void Enum(std::string_view name, int& value, std::span<const std::string_view>) override {
    Put(name, FieldValue::Kind::Enum, value);
  }
  void List(std::string_view name, ListAccess& list) override {
    const std::size_t at = Put(name, FieldValue::Kind::List, static_cast<int>(list.Size()));
    for (std::size_t i = 0; i < list.Size(); ++i) list.VisitElement(i, *this);
    out_[at].span = used_ - at;
  }
  void Record(std::string_view name, const std::function<void(FieldVisitor&)>& fields) override {
    const std::size_t at = Put(name, FieldValue::Kind::Record, false);
    fields(*this);
    out_[at].span = used_ - at;
  }

 private:
  template <class T>
  std::size_t Put(std::string_view name, FieldValue::Kind kind, const T& value) {
    if (used_ == out_.size()) out_.emplace_back();
    FieldValue& entry = out_[used_];
    entry.name = name;
    entry.kind = kind;
    entry.value = value;
    entry.span = 1;
    return used_++;
  }

  std::vector<FieldValue>& out_;
  std::size_t used_ = 0;
};

// Gives the copy's fields the recorded values of one level, matched by name in order,
// references into the copied tree remapped.
class FieldWriter final : public FieldVisitor {
 public:
  FieldWriter(const FieldValue* begin, const FieldValue* end, const CopyMap& map, std::vector<std::string>& errors)
      : begin_(begin), end_(end), next_(begin), map_(map), errors_(errors) {}

  void Field(std::string_view name, bool& value) override { Get(name, value); }
  void Field(std::string_view name, int& value) override { Get(name, value); }
  void Field(std::string_view name, float& value) override { Get(name, value); }
  void Field(std::string_view name, std::string& value) override { Get(name, value); }
  void Field(std::string_view name, Vector2& value) override { Get(name, value); }
  void Field(std::string_view name, Vector3& value) override { Get(name, value); }
  void Field(std::string_view name, Quaternion& value) override { Get(name, value); }
  void Field(std::string_view name, Color& value) override { Get(name, value); }
  void Field(std::string_view name, ActionList& value) override {
    if (const auto* actions = Value<std::vector<BoundAction>>(name)) map_.Remap(*actions, value, errors_);
  }
  void Reference(std::string_view name, RefBase& ref, const RefKind&) override {
    if (const auto* original = Value<RefBase>(name)) ref = map_.Remap(*original);
  }
  void Enum(std::string_view name, int& value, std::span<const std::string_view>) override {
    if (const FieldValue* entry = Take(name, FieldValue::Kind::Enum)) value = std::get<int>(entry->value);
  }
  void List(std::string_view name, ListAccess& list) override {
    const FieldValue* entry = Take(name, FieldValue::Kind::List);
    if (!entry) return;
    const auto size = static_cast<std::size_t>(std::get<int>(entry->value));
    list.Resize(size);
    const FieldValue* element = entry + 1;
    for (std::size_t i = 0; i < size; ++i, element += element->span) {
      FieldWriter writer(element, element + element->span, map_, errors_);
      list.VisitElement(i, writer);
    }
  }
  void Record(std::string_view name, const std::function<void(FieldVisitor&)>& fields) override {
    if (const FieldValue* entry = Take(name, FieldValue::Kind::Record)) {
      FieldWriter inner(entry + 1, entry + entry->span, map_, errors_);
      fields(inner);
    }
  }

 private:
  // The next recorded field when it has this name (the usual case), else the first one that has.
  const FieldValue* Take(std::string_view name, FieldValue::Kind kind) {
    const FieldValue* found = nullptr;
    if (next_ < end_ && next_->name == name) {
      found = next_;
      next_ += next_->span;
    } else {
      for (const FieldValue* entry = begin_; entry < end_ && !found; entry += entry->span)
        if (entry->name == name) found = entry;
    }
    if (found && found->kind != kind) {
      errors_.push_back("the field " + std::string(name) + " changed its kind");
      return nullptr;
    }
    return found;
  }
  template <class T>
  const T* Value(std::string_view name) {
    const FieldValue* entry = Take(name, FieldValue::Kind::Plain);
    const T* value = entry ? std::get_if<T>(&entry->value) : nullptr;
    if (entry && !value) errors_.push_back("the field " + std::string(name) + " changed its type");
    return value;
  }
  template <class T>
  void Get(std::string_view name, T& value) {
    if (const T* original = Value<T>(name)) value = *original;
  }

  const FieldValue* begin_;
  const FieldValue* end_;
  const FieldValue* next_;
  const CopyMap& map_;
  std::vector<std::string>& errors_;
};

struct Pair {
  Component* original;
  Component* copy;
};

std::unique_ptr<GameObject> CopyStructure(const GameObject& original, CopyMap& map, std::vector<Pair>& pairs) {
  auto copy = std::make_unique<GameObject>(original.name);
  copy->tag = original.tag;
  copy->layer = original.layer;
  copy->SetActive(original.ActiveSelf());
  copy->SetLocalPosition(original.LocalPosition());
  copy->SetLocalRotation(original.LocalRotation());
  copy->SetLocalScale(original.LocalScale());
  map.Add(original, *copy);

  for (const auto& component : original.Components()) {
    std::unique_ptr<Component> made = ComponentRegistry::Instance().Create(component->TypeName());
    if (!made) {
      Log::Error("Copy of " + original.Path() + ": component type " +
                 std::string(component->TypeName()) + " is not registered; left out");
      continue;
    }
    made->SetEnabled(component->Enabled());
    Component* raw = copy->Attach(std::move(made));
    map.Add(*component, *raw);
    pairs.push_back({component.get(), raw});
  }
  for (std::size_t i = 0; i < original.ChildCount(); ++i)
    copy->AddDetachedChild(CopyStructure(*original.Child(i), map, pairs));
  return copy;
}

}  // namespace

std::unique_ptr<GameObject> CloneTree(const GameObject& original) {
  CopyMap map;
  std::vector<Pair> pairs;
  std::unique_ptr<GameObject> copy = CopyStructure(original, map, pairs);
  map.Seal();
  std::vector<std::string> errors;
  // Kept from copy to copy, so that its texts keep their room.
  thread_local std::vector<FieldValue> fields;
  for (const Pair& pair : pairs) {
    FieldRecorder recorder(fields);
    pair.original->Fields(recorder);
    FieldWriter writer(fields.data(), fields.data() + recorder.Used(), map, errors);
    pair.copy->Fields(writer);
  }
  for (const std::string& error : errors) Log::Error("Copy of " + original.Path() + ": " + error);
  return copy;
}

}  // namespace kb
