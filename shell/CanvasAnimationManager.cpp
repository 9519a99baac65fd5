/*
 * Forwards animation events to the shared UI object; the first two pass ProfileName to pick the
 * page, while the blur pair switches a setting without naming a page.
 */
#include "shell/CanvasAnimationManager.h"

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "shell/UI.h"

namespace kb {

KB_REGISTER_COMPONENT(CanvasAnimationManager);

namespace {
// Returns null after a warning, so callers test the result and the event is dropped.
UI* Pages() {
  UI* ui = UI::instance.Get();
  if (!ui) Log::Warning("CanvasAnimationManager: there are no screen pages");
  return ui;
}
}  // namespace

void CanvasAnimationManager::OffAnimationStatus() {
  if (UI* ui = Pages()) ui->OffAnimationStatus(ProfileName);
}

void CanvasAnimationManager::OffCanvas() {
  if (UI* ui = Pages()) ui->OffCanvas(ProfileName);
}

void CanvasAnimationManager::TurnOnBlurOptimization() {
  if (UI* ui = Pages()) ui->SetHardcoreOptimization(true);
}

void CanvasAnimationManager::TurnOffBlurOptimization() {
  if (UI* ui = Pages()) ui->SetHardcoreOptimization(false);
}

}  // namespace kb
