/*
 * Polls the back key from the physics step and from the frame update. Both go through TryBack and
 * share one countdown, which also holds back a quick second press.
 */
#include "shell/SystemButtons.h"

#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "shell/UI.h"

namespace kb {

KB_REGISTER_COMPONENT(SystemButtons);

void SystemButtons::OnPhysicsStep() {
  TryBack(GetWorld()->GetInput().BackKey());
  // Counting down after the try makes the period exact: an action at step 0 leaves 14, so a held
  // key acts again at step 15.
  if (curentDelay > 0) --curentDelay;
}

void SystemButtons::OnUpdate() { TryBack(GetWorld()->GetInput().BackKeyDown()); }

void SystemButtons::TryBack(bool held) {
  if (!held || curentDelay != 0) return;
  curentDelay = Delay;
  Back();
}

void SystemButtons::Back() {
  UI* ui = UI::instance.Get();
  if (!ui) return;
  for (const UIProfile& page : ui->UIProfiles) {
    if (!page.Object || !page.Object->ActiveInHierarchy()) continue;
    Button* button = page.ReturnButton ? page.ReturnButton->GetComponent<Button>() : nullptr;
    if (button && button->IsInteractable()) button->onClick.Invoke();
    // The first open page ends the search even without a usable button, so pages listed after it
    // never get the key.
    return;
  }
}

}  // namespace kb
