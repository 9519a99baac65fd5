/*
 * Turns trigger contacts into two bound action lists, filtered so that just a collider whose owner
 * carries the "Player" tag runs them.
 */
#include "player/PlayerColiderChecker.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace kb {

KB_REGISTER_COMPONENT(PlayerColiderChecker);

void PlayerColiderChecker::OnTriggerEnter(Collider& other) {
  if (other.Owner()->tag == "Player") OnTrigerEnter.Invoke();
}

void PlayerColiderChecker::OnTriggerExit(Collider& other) {
  if (other.Owner()->tag == "Player") OnTrigerExit.Invoke();
}

}  // namespace kb
