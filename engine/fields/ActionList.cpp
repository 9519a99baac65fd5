/*
 * Runs a list of bound actions by looking each method up by name at the moment of the call. The
 * lookup sends a MethodFinder through the target's own field list and keeps the invoker registered
 * under the wanted name. InvokeMethod then calls it, and logs when the name is missing or the
 * argument does not convert. HasMethod uses the same lookup without calling anything, so both
 * agree on which names exist.
 */
#include "engine/fields/ActionList.h"

#include "engine/fields/FieldVisitor.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace kb {

namespace {

// Walks a target's field list looking only at its bound methods.
class MethodFinder final : public FieldVisitor {
 public:
  explicit MethodFinder(std::string_view wanted) : wanted_(wanted) {}

  void Field(std::string_view, bool&) override {}
  void Field(std::string_view, int&) override {}
  void Field(std::string_view, float&) override {}
  void Field(std::string_view, std::string&) override {}
  void Field(std::string_view, Vector2&) override {}
  void Field(std::string_view, Vector3&) override {}
  void Field(std::string_view, Quaternion&) override {}
  void Field(std::string_view, Color&) override {}
  void Field(std::string_view, ActionList&) override {}
  void Reference(std::string_view, RefBase&, const RefKind&) override {}
  void Enum(std::string_view, int&, std::span<const std::string_view>) override {}
  void List(std::string_view, ListAccess&) override {}
  void Record(std::string_view, const std::function<void(FieldVisitor&)>&) override {}
  bool WantsMethods() const override { return true; }
  void BoundMethod(std::string_view name, const MethodInvoker& invoke) override {
    // The first registration of a name wins; a later one with the same name is ignored.
    if (!found_ && name == wanted_) found_ = invoke;
  }

  const MethodInvoker& Found() const { return found_; }

 private:
  std::string_view wanted_;
  MethodInvoker found_;
};

MethodInvoker FindMethod(Object& target, std::string_view method) {
  MethodFinder finder(method);
  if (auto* object = dynamic_cast<GameObject*>(&target)) object->Fields(finder);
  else if (auto* component = dynamic_cast<Component*>(&target)) component->Fields(finder);
  // Returned as a copy because the finder ends here. The invoker keeps a plain pointer to the
  // target, so use it only while the target lives.
  return finder.Found();
}

std::string TargetName(Object& target) {
  if (auto* object = dynamic_cast<GameObject*>(&target)) return object->Path();
  if (auto* component = dynamic_cast<Component*>(&target))
    return std::string(component->TypeName()) + " on " +
           (component->Owner() ? component->Owner()->Path() : std::string("?"));
  return "?";
}

}  // namespace

bool HasMethod(Object& target, std::string_view method) {
  return static_cast<bool>(FindMethod(target, method));
}

bool InvokeMethod(Object& target, std::string_view method, const Argument& argument) {
  MethodInvoker invoke = FindMethod(target, method);
  if (!invoke) {
    Log::Error("Bound action: " + TargetName(target) + " has no method " + std::string(method));
    return false;
  }
  if (!invoke(argument)) {
    Log::Error("Bound action: " + TargetName(target) + "." + std::string(method) +
               " does not take the argument " + argument.Describe());
    return false;
  }
  return true;
}

void ActionList::Invoke(const Argument& eventArgument) const {
  // Copies, because a handler that binds or clears would otherwise invalidate the iterators of
  // these loops.
  const std::vector<BoundAction> bound = bound_;
  const std::vector<Closure> closures = closures_;
  for (const BoundAction& action : bound) {
    // Looked up only when its turn comes, after the earlier handlers have run.
    Object* target = action.target.GetObject();
    if (!target) {
      if (action.target.IsDangling())
        Log::Warning("Bound action " + action.method + ": its target is destroyed");
      continue;
    }
    // A constant from the asset wins over the event: bound with 5, the method gets 5 even when the
    // slider sends 0.3. The result is dropped, so one failed action does not stop the rest.
    InvokeMethod(*target, action.method,
                 action.argument.IsEmpty() ? eventArgument : action.argument);
  }
  for (const Closure& closure : closures) closure(eventArgument);
}

}  // namespace kb
