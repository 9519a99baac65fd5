/*
 * Operates the UI as a finger would: it puts touches into the world's Input and runs frames so
 * that they are handled. Press first asks WhyNotPressable, and Type builds on Press, so a refusal
 * comes back as a reason in words. Drag takes bare points and checks just its frame count.
 */
#include "engine/ui/UiDriver.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace kb {

namespace {
UiDriveResult Refused(std::string reason) { return {false, std::move(reason)}; }

// Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) about "(" + string when optimising.
std::string PointText(Vector2 p) {
  std::string text(1, '(');
  text += std::to_string(p.x);
  text += ", ";
  text += std::to_string(p.y);
  text += ')';
  return text;
}
}  // namespace

std::optional<Vector2> UiDriver::ScreenCenter(const RectTransform& rect) const {
  const Canvas* canvas = rect.RootCanvas();
  if (!canvas) return std::nullopt;
  const std::optional<Vector2> at = canvas->CanvasToScreen(rect.CanvasRect().Center());
  const Vector2 screen = world_.ScreenSize();
  // Points exactly on the screen's edge still count as on it.
  if (!at || at->x < 0 || at->y < 0 || at->x > screen.x || at->y > screen.y) return std::nullopt;
  return at;
}

UiDriveResult UiDriver::WhyNotPressable(GameObject& widget, Vector2& at) const {
  const std::string name = widget.Path();
  if (widget.IsDestroyed()) return Refused(name + " is being destroyed");
  if (!widget.ActiveInHierarchy()) return Refused(name + " is not active");
  const RectTransform* rect = widget.GetComponent<RectTransform>();
  if (!rect) return Refused(name + " is not a widget (it has no RectTransform)");
  const Canvas* canvas = rect->RootCanvas();
  if (!canvas) return Refused(name + " is not on a canvas");
  if (!canvas->Enabled())
    return Refused(name + " is on canvas " + canvas->Owner()->Path() + ", which is switched off");
  if (!canvas->interactable)
    return Refused(name + " is on canvas " + canvas->Owner()->Path() + ", which takes no touches");
  const std::optional<Vector2> center = ScreenCenter(*rect);
  if (!center) return Refused(name + " is not on the screen");
  // Written before the remaining checks, so it may be set even when the press is then refused.
  at = *center;
  GameObject* top = world_.GetService<UiSystem>().WidgetUnder(at);
  if (!top) return Refused("nothing takes touches at the centre of " + name + " " + PointText(at));
  // The topmost widget may be a descendant, such as a button's label, without counting as cover.
  if (!top->IsChildOf(&widget))
    return Refused(name + " is covered by " + top->Path() + " at " + PointText(at));
  if (const Selectable* control = widget.GetComponent<Selectable>(); control && !control->IsInteractable())
    return Refused(name + " is not interactable");
  return {};
}

UiDriveResult UiDriver::Press(GameObject& widget) {
  // The centre is read from the laid-out rectangle, so pending layout must be done before it is
  // looked up.
  world_.GetService<UiSystem>().ForceLayout();
  Vector2 at;
  if (UiDriveResult why = WhyNotPressable(widget, at); !why) return why;
  Input& input = world_.GetInput();
  input.PressTouch(fingerId_, at);
  // Press and release each get a frame of their own; without this one the finger would be up again
  // before a frame saw it down.
  runFrame_();
  input.ReleaseTouch(fingerId_);
  runFrame_();
  return {};
}

UiDriveResult UiDriver::Drag(Vector2 from, Vector2 to, int frames) {
  if (frames < 1) return Refused("a drag takes at least one frame of moving");
  Input& input = world_.GetInput();
  input.PressTouch(fingerId_, from);
  runFrame_();
  for (int i = 1; i <= frames; ++i) {
    // Starts at step 1 because the press frame already showed `from`: 0 to 100 in 4 frames visits
    // 25, 50, 75 and 100. With press and release, the drag runs frames + 2 frames.
    input.MoveTouch(fingerId_, from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
    runFrame_();
  }
  input.ReleaseTouch(fingerId_);
  runFrame_();
  return {};
}

UiDriveResult UiDriver::Type(GameObject& field, std::string_view text, bool submit) {
  if (UiDriveResult pressed = Press(field); !pressed) return pressed;
  UiSystem& ui = world_.GetService<UiSystem>();
  const Component* focused = ui.Focused();
  // InsertText names no field, so without this check the text could go to whatever else holds the
  // focus.
  if (!focused || focused->Owner() != &field) return Refused(field.Path() + " did not take the focus");
  ui.InsertText(text);
  if (submit) ui.Submit();
  return {};
}

}  // namespace kb
