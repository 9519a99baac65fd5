/*
 * Runs the splash as one sequence started from OnStart: a pause, the animation, then a background
 * load shown on the slider. The slider stays hidden until the animation's time is over. An unknown
 * scene index ends the sequence before the polling loop.
 */
#include "shell/SplashScreen.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/World.h"
#include "shell/FestiveSeason.h"
#include "shell/Scenes.h"

namespace kb {

KB_REGISTER_COMPONENT(SplashScreen);

void SplashScreen::OnStart() {
  if (NewYearLoader) NewYearLoader->SetActive(IsFestiveToday());
  if (LoadProgressSlider) LoadProgressSlider->Owner()->SetActive(false);
  StartSequence(Run(), "Splash");
}

Sequence SplashScreen::Run() {
  co_await WaitSeconds(kBeforeAnimation);
  if (SplashAnimation) SplashAnimation->Play("Splash");
  co_await WaitSeconds(kAnimation);
  if (LoadProgressSlider) LoadProgressSlider->Owner()->SetActive(true);
  World& world = *GetWorld();
  if (!LoadSceneInBackground(world, StartScneneID)) co_return;
  SceneLoader& loader = world.GetService<SceneLoader>();
  for (;;) {
    co_await WaitSeconds(kPoll);
    co_await EndOfFrame();
    const float step = kShownPerSecond * world.GetTime().UnscaledDeltaTime();
    // Each pass adds at most one frame's step and never passes the real progress: from 0.4, with a
    // 0.02 s frame and the loader at 0.9, the bar shows 0.423.
    LoadProgressValue = std::min(loader.Progress(), LoadProgressValue + step);
    if (LoadProgressSlider) LoadProgressSlider->SetValueWithoutNotify(LoadProgressValue);
    if (LoadProgressValue >= SceneLoader::kReadyProgress) break;
  }
  LoadContune = true;
  loader.SetAllowSceneActivation(true);
  if (LoadProgressSlider) LoadProgressSlider->SetValueWithoutNotify(1);
}

}  // namespace kb
