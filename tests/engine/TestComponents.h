/*
 * Records when the engine calls a component's hooks, and offers a second component whose state can
 * be reached by name. Each probe hook adds a line to one list shared by all probes and then runs
 * an optional callback, so a test can check order across objects or act in the middle of a hook.
 * Nothing here empties that list, so a test clears it before relying on its contents. The gadget
 * hands its fields and methods to a visitor, and its methods leave their effect in those same
 * fields.
 */
#pragma once
// Components for the engine tests: a probe that logs its lifecycle hooks, and a gadget with
// one field of each kind and a few bound methods. Both are registered, so assets and copies
// can make them.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace kb::test {

// Every probe hook as "label:Hook", in call order.
inline std::vector<std::string>& Hooks() {
  // A static local of an inline function is one object for the whole program, so test files that
  // include this header share the list. It is returned by reference so that callers can clear it.
  static std::vector<std::string> hooks;
  return hooks;
}

// The Hooks() entries of one hook, such as "Update".
inline std::vector<std::string> HooksNamed(std::string_view hook) {
  std::vector<std::string> out;
  // The colon makes the whole hook name match: "Step" does not find "A:PhysicsStep".
  for (const std::string& line : Hooks())
    if (line.ends_with(":" + std::string(hook))) out.push_back(line);
  return out;
}

class TestProbe final : public Component {
  KB_COMPONENT(TestProbe)
 public:
  using Hook = std::function<void(TestProbe&)>;

  // Empty: the probe logs under its object's name.
  std::string label;
  // Left empty, a callback is skipped.
  Hook onCreate, onEnable, onStart, onUpdate, onPhysicsStep, onDisable, onDestroy;

  // Declared because the constructor below would otherwise suppress it, and creating a probe
  // without arguments needs it.
  TestProbe() = default;
  explicit TestProbe(std::string probeLabel) : label(std::move(probeLabel)) {}

  // Only the label is visited; the callbacks stay out of a visitor's reach.
  void Fields(FieldVisitor& v) override { v.Field("label", label); }

  // Worked out on each call, so renaming the object changes later entries. With neither a label
  // nor an owner the result is empty.
  std::string Label() const { return label.empty() && Owner() ? Owner()->name : label; }

 protected:
  void OnCreate() override { Record("Create", onCreate); }
  void OnEnable() override { Record("Enable", onEnable); }
  void OnStart() override { Record("Start", onStart); }
  void OnUpdate() override { Record("Update", onUpdate); }
  void OnPhysicsStep() override { Record("PhysicsStep", onPhysicsStep); }
  void OnDisable() override { Record("Disable", onDisable); }
  void OnDestroy() override { Record("Destroy", onDestroy); }

 private:
  void Record(std::string_view hook, const Hook& then) {
    // Logged before the callback runs, so hooks that the callback sets off appear after this
    // entry.
    Hooks().push_back(Label() + ":" + std::string(hook));
    if (then) then(*this);
  }
};

enum class GadgetMode { Idle, Spin, Blink };

// The argument only selects the overload. Names are listed in enumerator order, so Spin, value 1,
// is names[1]; a new mode needs its name at the same place. The array is static, so the returned
// span stays valid.
inline std::span<const std::string_view> EnumNames(GadgetMode) {
  static constexpr std::string_view names[] = {"Idle", "Spin", "Blink"};
  return names;
}

struct GadgetPart {
  std::string label;
  int weight = 0;
  void Fields(FieldVisitor& v) {
    v.Field("label", label);
    v.Field("weight", weight);
  }
};

class TestGadget final : public Component {
  KB_COMPONENT(TestGadget)
 public:
  bool flag = false;
  int count = 0;
  float speed = 1;
  std::string text;
  Vector2 size;
  Vector3 offset;
  Quaternion turn;
  Color tint;
  GadgetMode mode = GadgetMode::Idle;
  std::vector<int> numbers;
  GadgetPart part;
  Ref<GameObject> target;
  Ref<TestGadget> peer;
  std::vector<Ref<GameObject>> targets;
  ActionList onFire;

  // A member missing from this list is invisible to visitors, so extend it together with the
  // fields above.
  void Fields(FieldVisitor& v) override {
    v.Field("flag", flag);
    v.Field("count", count);
    v.Field("speed", speed);
    v.Field("text", text);
    v.Field("size", size);
    v.Field("offset", offset);
    v.Field("turn", turn);
    v.Field("tint", tint);
    v.Field("mode", mode);
    v.Field("numbers", numbers);
    v.Field("part", part);
    v.Field("target", target);
    v.Field("peer", peer);
    v.Field("targets", targets);
    v.Field("onFire", onFire);
    // The methods cover four signatures: no argument, a number, a text and an object.
    v.Method("Ping", this, &TestGadget::Ping);
    v.Method("Add", this, &TestGadget::Add);
    v.Method("SetText", this, &TestGadget::SetText);
    v.Method("Grab", this, &TestGadget::Grab);
    v.Method("Fire", this, &TestGadget::Fire);
  }

  // Counts calls in the same field that Add changes: Ping and then Add(5) on a new gadget leave 6.
  void Ping() { ++count; }
  void Add(int amount) { count += amount; }
  void SetText(const std::string& value) { text = value; }
  void Grab(GameObject* object) { target = object; }
  void Fire() { onFire.Invoke(); }
};

}  // namespace kb::test
