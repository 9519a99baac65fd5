/*
 * Walks each canvas's object tree depth first and gathers the graphics that hold the screen point.
 * One Probe collects the hits of a whole canvas, while the mask clip is passed by value, so it
 * narrows for a subtree and not for its siblings. Each canvas's hits are gathered bottom first and
 * turned round before they join the result.
 */
#include "engine/ui/UiRaycast.h"

#include <algorithm>
#include <optional>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace kb {

namespace {
struct Probe {
  Vector2 point;  // in the canvas's units
  Canvas* canvas;
  std::vector<UiHit>& hits;  // bottom first
};

bool LetsTouchesIn(const GameObject& object) {
  for (const CanvasGroup* group : object.GetComponents<CanvasGroup>())
    if (group->Enabled() && !group->blocksRaycasts) return false;
  const Canvas* nested = object.GetComponent<Canvas>();
  return !nested || (nested->Enabled() && nested->interactable);
}

// The object's own rectangle does not stop the walk: children that stick out of their parent can
// still be hit, unless a mask cuts them off. An object without a RectTransform ends the walk for
// its whole subtree.
void Collect(GameObject& object, std::optional<UiRect> clip, Probe& probe) {
  if (!object.ActiveSelf() || object.IsDestroyed() || !LetsTouchesIn(object)) return;
  const RectTransform* rect = object.GetComponent<RectTransform>();
  if (!rect) return;
  const UiRect area = rect->CanvasRect();
  if (const Mask* mask = object.GetComponent<Mask>(); mask && mask->Enabled())
    clip = clip ? clip->Intersection(area) : area;
  if (area.Contains(probe.point) && (!clip || clip->Contains(probe.point)))
    for (Graphic* graphic : object.GetComponents<Graphic>())
      if (graphic->Enabled() && graphic->raycastTarget)
        probe.hits.push_back({&object, graphic, probe.canvas});
  for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(*object.Child(i), clip, probe);
}
}  // namespace

std::vector<UiHit> RaycastCanvases(std::span<Canvas* const> topFirst, Vector2 screenPoint) {
  std::vector<UiHit> hits;
  for (Canvas* canvas : topFirst) {
    const std::optional<Vector2> point = canvas->ScreenToCanvas(screenPoint);
    if (!point || !canvas->interactable) continue;
    std::vector<UiHit> inCanvas;
    Probe probe{*point, canvas, inCanvas};
    Collect(*canvas->Owner(), std::nullopt, probe);
    hits.insert(hits.end(), inCanvas.rbegin(), inCanvas.rend());
  }
  return hits;
}

}  // namespace kb
