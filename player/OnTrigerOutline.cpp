/*
 * Switches a list of outlined objects on and off as a collider with the target tag enters and
 * leaves the trigger.
 */
#include "player/OnTrigerOutline.h"

#include "engine/physics/Collider.h"
#include "engine/render/Outline.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace kb {

KB_REGISTER_COMPONENT(OnTrigerOutline);

void OnTrigerOutline::ChangeOutline(bool value) {
  for (const Ref<GameObject>& object : OutlineObjects) {
    if (!object) continue;
    if (Outline* outline = object->GetComponent<Outline>()) outline->SetEnabled(value);
    object->SetActive(value);
  }
}

void OnTrigerOutline::OnTriggerEnter(Collider& other) {
  if (other.Owner()->tag == TargetTag && TakeObj) ChangeOutline(true);
}

// Unlike entering, leaving does not ask for TakeObj, so the outlines go out even if it was cleared
// meanwhile.
void OnTrigerOutline::OnTriggerExit(Collider& other) {
  if (other.Owner()->tag == TargetTag) ChangeOutline(false);
}

}  // namespace kb
