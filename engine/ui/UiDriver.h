#pragma once
// Hands for headless play: presses, drags and typing that go through the world's input and
// the normal routing, one game frame per step, as a player's finger would. A press is
// refused, before anything is touched, when a finger could not press the widget, and the
// refusal says why.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace kb {

struct UiDriveResult {
  bool ok = true;
  std::string reason;  // why not, when refused

  explicit operator bool() const { return ok; }
};

class UiDriver {
 public:
  // `runFrame` advances the game by one frame, as its caller steps it.
  UiDriver(World& world, std::function<void()> runFrame, int fingerId = 0)
      : world_(world), runFrame_(std::move(runFrame)), fingerId_(fingerId) {}

  // Down in one frame and up in the next, at the widget's centre.
  UiDriveResult Press(GameObject& widget);
  // Down at `from`, then `frames` frames moving evenly to `to`, then up.
  UiDriveResult Drag(Vector2 from, Vector2 to, int frames);
  // Presses the field, which takes the focus, then types the text (and submits it).
  UiDriveResult Type(GameObject& field, std::string_view text, bool submit);

  // The widget's centre in screen pixels; empty when it is not on the screen.
  std::optional<Vector2> ScreenCenter(const RectTransform& rect) const;

 private:
  UiDriveResult WhyNotPressable(GameObject& widget, Vector2& at) const;

  World& world_;
  std::function<void()> runFrame_;
  int fingerId_;
};

}  // namespace kb
