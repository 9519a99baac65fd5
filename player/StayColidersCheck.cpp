#include "player/StayColidersCheck.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "player/OutlineActivity.h"

namespace kb {

KB_REGISTER_COMPONENT(StayColidersCheck);

void StayColidersCheck::OnCreate() { Owner()->layer = kProbeLayer; }

// The last contact holds until a step has passed without it.
void StayColidersCheck::OnEnable() {
  GameObject* other = ColisionObject.Get();
  stay = other && other->ActiveInHierarchy() && other->layer == kProbeLayer;
  heardContact_ = true;
}

// Runs before the step's contacts arrive.
void StayColidersCheck::OnPhysicsStep() {
  if (!heardContact_) stay = false;
  heardContact_ = false;
  probeContact_ = false;
}

void StayColidersCheck::OnTriggerStay(Collider& other) {
  heardContact_ = true;
  const bool probe = other.Owner()->layer == kProbeLayer;
  if (probe || !probeContact_) {
    ColisionObject = other.Owner();
    stay = probe;
  }
  probeContact_ = probeContact_ || probe;
}

void StayColidersCheck::OnColisionOutline() {
  GameObject* other = ColisionObject.Get();
  if (!other) {
    Log::Info("ColisionObjectIsNUll");
    return;
  }
  // The touched probe's part sits in a slot whose second child is its remove highlight.
  auto* probe = other->GetComponent<StayColidersCheck>();
  if (!probe) {
    // A fixed volume of the case (the clearance in front of the graphics cards): nothing to light.
    Log::Info("ColisionOutline: " + other->Path() + " is part of the case");
    return;
  }
  GameObject* part = probe->ParentObject.Get();
  GameObject* slot = part ? part->Parent() : nullptr;
  GameObject* highlight = slot ? slot->Child(1) : nullptr;
  if (!highlight) {
    Log::Warning("ColisionOutline: " + other->Path() + " is not the probe of a part in a slot");
    return;
  }
  highlight->SetActive(true);
  if (OutlineActivity* outlines = OutlineActivity::instance.Get()) {
    OutlineActivity::AddTo(outlines->outlinesInScene_Remove, highlight);
    outlines->UpdateOutlines();
  }
}

void StayColidersCheck::SetMeshRender(bool value) {
  for (const Ref<MeshRenderer>& renderer : meshForHide)
    if (renderer) renderer->SetEnabled(value);
}

}  // namespace kb
