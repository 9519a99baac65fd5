/*
 * Gathers frames and unscaled time until a second is full, then shows their quotient and starts
 * again.
 */
#include "shell/FPSIndicator.h"

#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace kb {

KB_REGISTER_COMPONENT(FPSIndicator);

int FPSIndicator::Rate(int frames, double seconds) {
  return seconds > 0 ? static_cast<int>(std::nearbyint(frames / seconds)) : 0;
}

void FPSIndicator::OnUpdate() {
  time_ += GetWorld()->GetTime().UnscaledDeltaTime();
  ++frames_;
  if (time_ < 1) return;
  // Dividing by the real span absorbs the overshoot: 61 frames in 1.02 seconds show 60.
  frameRate = Rate(frames_, time_);
  if (fpsTxt) fpsTxt->SetText(std::to_string(frameRate));
  time_ = 0;
  frames_ = 0;
}

}  // namespace kb
