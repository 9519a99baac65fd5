/*
 * Passes a component's enabling and sequence calls on to its owner's world; with no world the flag
 * is still kept, stops do nothing and a start gives 0.
 */
#include "engine/scene/Component.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace kb {

World* Component::GetWorld() const { return owner_ ? owner_->GetWorld() : nullptr; }

void Component::SetEnabled(bool enabled) {
  // Setting the value it already has ends here, so the world hears only of real changes.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (World* w = GetWorld()) w->ComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && enableRaised_ && owner_ && owner_->ActiveInHierarchy();
}

SequenceId Component::StartSequence(Sequence sequence, std::string name) {
  World* w = GetWorld();
  // The test of `w` has to come first: a component without an owner has no world either, and
  // owner_ is dereferenced right after.
  if (!w || !owner_->ActiveInHierarchy() || destroying_) {
    Log::Warning(std::string(TypeName()) + ": sequence " + name + " not started, its object " +
                 (owner_ ? owner_->name : std::string("?")) + " is inactive");
    return 0;
  }
  return w->Sequences().Start(*this, std::move(sequence), std::move(name));
}

void Component::StopSequence(SequenceId id) {
  if (World* w = GetWorld()) w->Sequences().Stop(id);
}

void Component::StopSequence(std::string_view name) {
  if (World* w = GetWorld()) w->Sequences().StopNamed(*this, name);
}

void Component::StopAllSequences() {
  if (World* w = GetWorld()) w->Sequences().StopAll(*this);
}

bool Component::IsSequenceRunning(std::string_view name) const {
  World* w = GetWorld();
  return w && w->Sequences().IsRunning(*this, name);
}

}  // namespace kb
