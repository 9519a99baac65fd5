#pragma once
// A behaviour attached to an object. Lifecycle hooks, in the order the world calls them:
//   OnCreate      once, inside the call that made the object (or at its first activation)
//   OnEnable      right after OnCreate, and each time the object or component becomes active
//   OnStart       once, after the creating code has returned, before the first step or frame
//   OnPhysicsStep every fixed step (0.02 s of scaled time), before the trigger callbacks
//   OnTrigger*    inside the step, after every OnPhysicsStep
//   OnUpdate      once per frame, after the physics steps
//   OnDisable     when the object leaves the active hierarchy, the component is switched
//                 off, or before OnDestroy
//   OnDestroy     once, when the object or component is destroyed (if OnCreate ran)
// A switched-off component gets no step, frame or start calls. Sequences stop when the
// object goes inactive or is destroyed, not when only the component is switched off.

#include <string>
#include <string_view>

#include "engine/fields/FieldVisitor.h"
#include "engine/scene/Object.h"
#include "engine/sequence/SequenceScheduler.h"

namespace kb {

class GameObject;
class World;
class Collider;

class Component : public Object {
 public:
  ~Component() override = default;

  virtual std::string_view TypeName() const = 0;
  // The editor fields and bound methods, listed once.
  virtual void Fields(FieldVisitor& visitor) { (void)visitor; }

  GameObject* Owner() const { return owner_; }
  World* GetWorld() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool Started() const { return started_; }

  // Sequences owned by this component.
  SequenceId StartSequence(Sequence sequence, std::string name = {});
  void StopSequence(SequenceId id);
  void StopSequence(std::string_view name);
  void StopAllSequences();
  bool IsSequenceRunning(std::string_view name) const;

  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerStay(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnPhysicsStep() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  friend class Lifecycle;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool enableRaised_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;
  bool destroyPending_ = false;  // destroyed at the end of the frame; it will not start
  std::size_t activeIndex_ = 0;  // place in the world's list of enabled components
};

}  // namespace kb

// Declares the type name of a component class; put it first in the class body.
#define KB_COMPONENT(Type)                                          \
 public:                                                            \
  static constexpr std::string_view kTypeName = #Type;              \
  std::string_view TypeName() const override { return kTypeName; } \
                                                                    \
 private:
