/*
 * Decides at start whether the overlay is visible, then moves through its clips and outlines one
 * call at a time. currentStep is the only progress kept, and it is not saved. Close stores the
 * done mark that OnStart checks.
 */
#include "shell/Tutorial.h"

#include "core/TypedPrefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace kb {

KB_REGISTER_COMPONENT(Tutorial);

void Tutorial::OnStart() {
  // Only a game started from the menu shows it, once.
  const PreferenceStore& prefs = GetWorld()->Prefs();
  const bool show = prefs.HasKey(kGameKey) && !GetBool(prefs, kDoneKey);
  if (TutorialCanvas) TutorialCanvas->SetActive(show);
  if (BackgroundDarknes) BackgroundDarknes->SetActive(show);
}

void Tutorial::ShowOutline(std::size_t index, bool on) {
  // A position past the list or an empty entry is skipped, so a scene may have fewer outlines than
  // steps.
  if (index < StepOutlineArray.size() && StepOutlineArray[index]) StepOutlineArray[index]->SetActive(on);
}

void Tutorial::Play(const char* clip) {
  if (TutorialAnimation) TutorialAnimation->Play(clip);
}

void Tutorial::ContuneThisStep() {
  switch (currentStep) {
    case 0:
      Play("FirstWindow");
      ShowOutline(0, true);
      break;
    case 1:
      ShowOutline(0, false);
      ShowOutline(1, true);
      Play("Step 1");
      break;
    case 2: Play("Step 2"); break;
    case 3: Play("Step 3"); break;
    default: break;
  }
  // The counter moves after the step has played: the first call plays "FirstWindow", the fourth
  // "Step 3", and later calls play nothing.
  ++currentStep;
}

void Tutorial::Close() {
  SetBool(GetWorld()->Prefs(), kDoneKey, true);
  for (std::size_t i = 0; i < StepOutlineArray.size(); ++i) ShowOutline(i, false);
  if (TutorialCanvas) TutorialCanvas->SetActive(false);
  if (BackgroundDarknes) BackgroundDarknes->SetActive(false);
}

}  // namespace kb
