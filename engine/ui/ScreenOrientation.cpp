/*
 * Passes an orientation on only when it differs from the last one applied; an empty applied_
 * equals neither true nor false, so the first Follow always applies.
 */
#include "engine/ui/ScreenOrientation.h"

#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace kb {

void OrientationListener::Follow(bool portrait) {
  if (applied_ == portrait) return;
  applied_ = portrait;
  ApplyOrientation(portrait);
}

void OrientationListener::OnEnable() {
  UiSystem& ui = GetWorld()->GetService<UiSystem>();
  ui.AddOrientationListener(*this);
  Follow(IsPortrait(GetWorld()->ScreenSize()));
}

void OrientationListener::OnDisable() { GetWorld()->GetService<UiSystem>().RemoveOrientationListener(*this); }

}  // namespace kb
