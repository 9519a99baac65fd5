/*
 * Switches the virtual camera and the orbit control on a table's camera object, skipping whichever
 * is missing.
 */
#include "workshop/TableBase.h"

#include "engine/camera/VirtualCamera.h"
#include "player/AroundTheWorld.h"

namespace kb {

void TableBase::SetOrbitCamera(bool value) {
  if (!OrbitCamera) return;
  if (auto* camera = OrbitCamera->GetComponent<VirtualCamera>()) camera->SetEnabled(value);
  if (auto* orbit = OrbitCamera->GetComponent<AroundTheWorld>()) orbit->SetEnabled(value);
}

void TableBase::EnableOrbitControl() {
  if (auto* orbit = OrbitCamera ? OrbitCamera->GetComponent<AroundTheWorld>() : nullptr) orbit->SetEnabled(true);
}

// Asks the virtual camera alone, so it stays true while just the orbit control is off.
bool TableBase::OrbitCameraActive() const {
  const VirtualCamera* camera = OrbitCamera ? OrbitCamera->GetComponent<VirtualCamera>() : nullptr;
  return camera && camera->IsActiveAndEnabled();
}

}  // namespace kb
