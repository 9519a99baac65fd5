/*
 * Each enabling picks a fact, empties and hides the bar, and starts a sequence that waits three
 * seconds, then loads the next scene in the background. LoadProgressValue paces the bar until the
 * scene may activate or the load is cancelled.
 */
#include "shell/LoadScreen.h"

#include <algorithm>
#include <random>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/World.h"
#include "shell/FestiveSeason.h"
#include "shell/LocalizationManager.h"
#include "shell/Scenes.h"

namespace kb {

KB_REGISTER_COMPONENT(LoadScreen);

void LoadScreen::OnEnable() {
  if (NewYearLoader) NewYearLoader->SetActive(IsFestiveToday());
  int fact = PreviewFactTextIndex;
  if (!PreviewFactText) {
    std::random_device device;
    // Both bounds are inclusive: 8 facts give 0 to 7, and a count of 0 still gives 0.
    fact = std::uniform_int_distribution<int>(0, std::max(0, FactsCount - 1))(device);
  }
  if (FactText) FactText->SetText(LocalizationManager::GetTranslate("LoadScreenFacts_" + std::to_string(fact)));
  LoadProgressValue = 0;
  ShowBar(0, false);
  StartSequence(Load(), "Load");
}

void LoadScreen::ShowBar(float value, bool visible) {
  if (!LoadProgressSlider) return;
  // Progress 0.43 shows as half; the bar is full from 0.86, just before loading ends at 0.88.
  LoadProgressSlider->SetValueWithoutNotify(std::clamp(value / kBarFull, 0.0f, 1.0f));
  LoadProgressSlider->Owner()->SetActive(visible);
}

Sequence LoadScreen::Load() {
  co_await WaitRealSeconds(kBeforeLoading);
  ShowBar(0, true);
  World& world = *GetWorld();
  if (!LoadSceneInBackground(world, NextScneneID)) co_return;
  SceneLoader& loader = world.GetService<SceneLoader>();
  while (LoadProgressValue < kDone) {
    co_await NextFrame();
    // Even an instant load needs about 88 frames, at 0.01 each.
    LoadProgressValue = std::min(loader.Progress(), LoadProgressValue + kStepPerFrame);
    ShowBar(LoadProgressValue, true);
  }
  LoadProgressValue = 1;
  ShowBar(1, true);
  if (NeedLoadScene) {
    loader.SetAllowSceneActivation(true);
    co_return;
  }
  loader.Cancel();
  ShowBar(0, false);
  Owner()->SetActive(false);
}

}  // namespace kb
