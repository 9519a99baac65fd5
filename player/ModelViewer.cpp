/*
 * Swaps the inventory page and the 3D viewer page, and switches the preview camera along with
 * them.
 */
#include "player/ModelViewer.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "player/AroundTheWorld.h"
#include "shell/UI.h"

namespace kb {

KB_REGISTER_COMPONENT(ModelViewer);

void ModelViewer::TurnViewModel(bool value) {
  UI* ui = UI::instance.Get();
  if (ui) {
    ui->PleaceTurn(value, std::string(kViewerPage), true);
    ui->PleaceTurn(!value, std::string(kInventoryPage), true);
  }
  // Closing also turns on the blur and the screenshot view, destroys the first child of ModelPoint
  // and resets the orbit; opening leaves ModelPoint as it is.
  if (!value) {
    if (ui && ui->UIBlur) ui->UIBlur->SetActive(true);
    if (ui && ui->ScreenShotView) ui->ScreenShotView->Owner()->SetActive(true);
    if (GameObject* copy = ModelPoint ? ModelPoint->Child(0) : nullptr) GetWorld()->Destroy(copy);
    if (auto* orbit = ModelCamera ? ModelCamera->GetComponent<AroundTheWorld>() : nullptr) orbit->ResetPosition();
  }
  if (ModelCamera) ModelCamera->SetActive(value);
}

}  // namespace kb
