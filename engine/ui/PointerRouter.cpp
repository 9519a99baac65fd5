/*
 * Keeps one record per finger from touch down to lift and sends the handlers' events from it.
 * Route passes a new touch to Press, a held one to Move and a finished one to Release; touches
 * with no record are skipped. Press fixes the pressed object, the dragged object and the canvas,
 * so later events go to those and not to whatever the finger is over by then.
 */
#include "engine/ui/PointerRouter.h"

#include <algorithm>

#include "engine/ui/EventDispatch.h"
#include "engine/ui/UiSystem.h"

namespace kb {

void PointerRouter::Route(const std::vector<TouchPoint>& touches) {
  for (const TouchPoint& touch : touches) {
    if (touch.phase == TouchPhase::Began) {
      Press(touch);
      continue;
    }
    auto found = pointers_.find(touch.fingerId);
    if (found == pointers_.end()) continue;
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      // Copied because erasing destroys the entry, and erased first so that the record is gone by
      // the time handlers run.
      const Pointer pointer = found->second;
      pointers_.erase(found);
      Release(pointer, touch);
    } else {
      Move(found->second, touch);
    }
  }
  // A record lasts only while its finger is in the frame's list; dropping one here sends no
  // events.
  std::erase_if(pointers_, [&](const auto& entry) {
    return std::none_of(touches.begin(), touches.end(),
                        [&](const TouchPoint& t) { return t.fingerId == entry.first; });
  });
}

PointerEvent PointerRouter::EventFor(const Pointer& pointer, const TouchPoint& touch) const {
  const Canvas* canvas = pointer.canvas.Get();
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  // 30 pixels at scale factor 2 are 15 canvas units.
  Vector2 canvasDelta = touch.deltaPosition / scale;
  // On a world canvas a pixel covers a share of a unit that depends on the view: the move is
  // measured between the finger's two points on the canvas's plane.
  if (canvas && canvas->renderMode == RenderMode::WorldSpace) {
    const std::optional<Vector2> now = canvas->ScreenToCanvas(touch.position);
    const std::optional<Vector2> before = canvas->ScreenToCanvas(touch.position - touch.deltaPosition);
    canvasDelta = now && before ? *now - *before : Vector2{};
  }
  return {touch.fingerId, touch.position, pointer.pressPosition, touch.deltaPosition, canvasDelta, canvas};
}

void PointerRouter::Press(const TouchPoint& touch) {
  const std::vector<UiHit> hits = ui_.RaycastAll(touch.position);
  GameObject* hit = hits.empty() ? nullptr : hits.front().object;
  ui_.KeepFocusOnlyOn(FindHandlerObject<TextInputHandler>(hit));
  Pointer pointer;
  pointer.pressPosition = touch.position;
  pointer.canvas = hits.empty() ? nullptr : hits.front().canvas;
  pointer.dragged = FindHandlerObject<DragHandler>(hit);
  GameObject* pressed = FindHandlerObject<PointerDownHandler>(hit);
  // An object with only a click handler is recorded as pressed but gets no down: `pressed` stays
  // null for the send below.
  pointer.pressed = pressed ? pressed : FindHandlerObject<PointerClickHandler>(hit);
  // Stored before the down is sent and looked up again after it, so no reference into the map is
  // held while handlers run.
  pointers_[touch.fingerId] = pointer;
  const PointerEvent event = EventFor(pointer, touch);
  SendTo<PointerDownHandler>(pressed, [&](PointerDownHandler& h) { h.OnPointerDown(event); });
  // A handler without a threshold begins its drag as the finger lands.
  if (auto found = pointers_.find(touch.fingerId); found != pointers_.end()) Move(found->second, touch);
}

// Needs a live dragged object, which Move has checked. The distance is measured straight from the
// press point, so a finger that goes out 8 and back 5 counts as 3.
bool PointerRouter::DragShouldBegin(const Pointer& pointer, const TouchPoint& touch) const {
  for (const auto& component : pointer.dragged->Components())
    if (IsLiveHandler<DragHandler>(*component) && !dynamic_cast<DragHandler&>(*component).UsesDragThreshold())
      return true;
  return (touch.position - pointer.pressPosition).Length() >= ui_.dragThreshold;
}

void PointerRouter::Move(Pointer& pointer, const TouchPoint& touch) {
  GameObject* dragged = pointer.dragged.Get();
  if (!dragged) return;
  const PointerEvent event = EventFor(pointer, touch);
  if (!pointer.dragging && DragShouldBegin(pointer, touch)) {
    pointer.dragging = true;
    SendTo<DragHandler>(dragged, [&](DragHandler& h) { h.OnBeginDrag(event); });
  }
  // A still finger can begin a drag but sends no OnDrag.
  if (!pointer.dragging || touch.deltaPosition == Vector2{}) return;
  if (GameObject* pressed = pointer.pressed.Get(); pressed && pressed != dragged) {
    // Cleared before the up goes out, so that Release sends neither a second up nor a click.
    pointer.pressed = nullptr;
    SendTo<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(event); });
  }
  SendTo<DragHandler>(pointer.dragged.Get(), [&](DragHandler& h) { h.OnDrag(event); });
}

void PointerRouter::Release(const Pointer& pointer, const TouchPoint& touch) {
  const PointerEvent event = EventFor(pointer, touch);
  SendTo<PointerUpHandler>(pointer.pressed.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(event); });
  // Asked after the up, which may have closed or moved what was under the finger.
  GameObject* over = FindHandlerObject<PointerClickHandler>(ui_.WidgetUnder(touch.position));
  // A cancelled touch still gets its up and, below, the end of its drag.
  if (touch.phase == TouchPhase::Ended && over && pointer.pressed.Get() == over)
    SendTo<PointerClickHandler>(over, [&](PointerClickHandler& h) { h.OnPointerClick(event); });
  if (pointer.dragging)
    SendTo<DragHandler>(pointer.dragged.Get(), [&](DragHandler& h) { h.OnEndDrag(event); });
}

}  // namespace kb
