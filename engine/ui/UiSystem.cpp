/*
 * Keeps the registered canvases, the orientation listeners and the text focus, and runs layout and
 * touch routing from two world hooks. In the input hook layout comes before routing, so touches
 * are tested against current rectangles; the frame hook lays out once more. Layout and raycasts
 * both start from RootCanvases, which filters and sorts the list afresh on each call. The
 * references held here can become null, so they are checked before use.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace kb {

namespace {
// Sibling indexes from the top of the scene down to the object.
std::vector<int> TreePosition(const GameObject& object) {
  // Collected from the object upwards, then reversed, because the comparison in DrawsBefore has to
  // start at the top of the scene: {0, 2} sorts before {1}, and a parent {0} before its child {0,
  // 2}.
  std::vector<int> path;
  for (const GameObject* o = &object; o; o = o->Parent()) path.push_back(o->SiblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}

bool DrawsBefore(const Canvas& a, const Canvas& b) {
  const bool aOnScreen = a.renderMode == RenderMode::ScreenSpace;
  const bool bOnScreen = b.renderMode == RenderMode::ScreenSpace;
  if (aOnScreen != bOnScreen) return bOnScreen;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
  return TreePosition(*a.Owner()) < TreePosition(*b.Owner());
}
}  // namespace

UiSystem::UiSystem(World& world)
    : world_(world), router_(*this), measurer_(std::make_unique<FixedAdvanceMeasurer>()) {
  world_.AddInputHook([this] {
    ForceLayout();
    router_.Route(world_.GetInput().Touches());
  });
  world_.AddFrameHook([this] { ForceLayout(); });
}

void UiSystem::AddCanvas(Canvas& canvas) {
  // Removing first keeps a canvas from being listed twice, and sweeps out null references on the
  // way.
  RemoveCanvas(canvas);
  canvases_.emplace_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

void UiSystem::AddOrientationListener(OrientationListener& listener) {
  RemoveOrientationListener(listener);
  orientationListeners_.emplace_back(&listener);
}

void UiSystem::RemoveOrientationListener(OrientationListener& listener) {
  std::erase_if(orientationListeners_,
                [&](const Ref<OrientationListener>& l) { return !l || l.Get() == &listener; });
}

void UiSystem::FollowScreenTurn() {
  const bool portrait = IsPortrait(world_.ScreenSize());
  if (portrait_ == portrait) return;
  // Stored before the listeners run, so a layout forced from within Follow does not announce the
  // same turn again. As portrait_ starts empty, the first layout always tells the listeners which
  // way the screen is.
  portrait_ = portrait;
  // A form may show or hide widgets, which adds or removes listeners meanwhile.
  const std::vector<Ref<OrientationListener>> listeners = orientationListeners_;
  for (const Ref<OrientationListener>& listener : listeners)
    if (OrientationListener* l = listener.Get()) l->Follow(portrait);
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> roots;
  for (const Ref<Canvas>& canvas : canvases_)
    if (canvas && canvas->IsActiveAndEnabled() && canvas->IsRoot()) roots.push_back(canvas.Get());
  std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return DrawsBefore(*a, *b); });
  return roots;
}

std::vector<UiHit> UiSystem::RaycastAll(Vector2 screenPoint) const {
  std::vector<Canvas*> topFirst = RootCanvases();
  std::reverse(topFirst.begin(), topFirst.end());
  return RaycastCanvases(topFirst, screenPoint);
}

GameObject* UiSystem::WidgetUnder(Vector2 screenPoint) const {
  const std::vector<UiHit> hits = RaycastAll(screenPoint);
  return hits.empty() ? nullptr : hits.front().object;
}

bool UiSystem::IsOverWidget(int fingerId) const {
  const TouchPoint* touch = world_.GetInput().FindTouch(fingerId);
  return touch && WidgetUnder(touch->position);
}

void UiSystem::ForceLayout() {
  // Comes before the canvases are gathered, since listeners may show or hide widgets and the
  // layout has to see the result.
  FollowScreenTurn();
  for (Canvas* canvas : RootCanvases())
    if (RectTransform* root = canvas->Owner()->GetComponent<RectTransform>()) LayoutTree(*root, *measurer_);
}

TextInputHandler* UiSystem::FocusedHandler() const { return dynamic_cast<TextInputHandler*>(focused_.Get()); }

void UiSystem::SetFocus(Component* target) {
  if (!dynamic_cast<TextInputHandler*>(target)) target = nullptr;
  if (focused_.Get() == target) return;
  TextInputHandler* before = FocusedHandler();
  // Changed before OnBlur runs, so a widget that asks during its blur sees the new focus. The
  // handler is looked up again afterwards, so a blur that clears the focus leaves nobody to
  // notify.
  focused_ = target;
  if (before) before->OnBlur();
  if (TextInputHandler* now = FocusedHandler()) now->OnFocus();
}

void UiSystem::KeepFocusOnlyOn(const GameObject* object) {
  const Component* focused = focused_.Get();
  if (focused && focused->Owner() != object) SetFocus(nullptr);
}

void UiSystem::InsertText(std::string_view text) {
  if (TextInputHandler* handler = FocusedHandler()) handler->InsertText(text);
}

void UiSystem::Backspace() {
  if (TextInputHandler* handler = FocusedHandler()) handler->Backspace();
}

void UiSystem::Submit() {
  if (TextInputHandler* handler = FocusedHandler()) handler->Submit();
}

}  // namespace kb
