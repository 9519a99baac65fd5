#include "engine/ui/UiLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"

namespace kb {

namespace {
// Runs `visit` on the widget's active children that are widgets themselves, as the pass may
// go into them; inactive subtrees are left as they are until they are shown.
template <class Visit>
void ForEachChildRect(const GameObject& object, Visit&& visit) {
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    const GameObject& child = *object.Child(i);
    if (!child.ActiveSelf() || child.IsDestroyed()) continue;
    if (RectTransform* rect = child.GetComponent<RectTransform>()) visit(*rect);
  }
}

template <class T, class Visit>
void ForEachEnabled(const GameObject& object, Visit&& visit) {
  for (const auto& component : object.Components())
    if (auto* typed = dynamic_cast<T*>(component.get()); typed && component->Enabled()) visit(*typed);
}

void TakeBackMoves(RectTransform& rect) {
  rect.TakeBackObjectMove();
  ForEachChildRect(*rect.Owner(), [](RectTransform& child) { TakeBackMoves(child); });
}

void Fit(const GameObject& object, int axis, const TextMeasurer& measurer) {
  ForEachEnabled<LayoutSelfController>(object, [&](LayoutSelfController& fitter) { fitter.SetLayout(axis, measurer); });
}

// Fitters run here too, once their content is known, so that a group that keeps its
// children's sizes counts the fitted ones.
void Calculate(const GameObject& object, int axis, const TextMeasurer& measurer) {
  ForEachChildRect(object, [&](RectTransform& child) { Calculate(*child.Owner(), axis, measurer); });
  ForEachEnabled<LayoutGroup>(object, [&](LayoutGroup& group) { group.CalculateLayout(axis, measurer); });
  Fit(object, axis, measurer);
}

void Apply(const GameObject& object, int axis, const TextMeasurer& measurer) {
  Fit(object, axis, measurer);
  ForEachEnabled<LayoutGroup>(object, [&](LayoutGroup& group) { group.SetLayout(axis, measurer); });
  ForEachChildRect(object, [&](RectTransform& child) { Apply(*child.Owner(), axis, measurer); });
}

// Parents first, each widget placed in the rectangle its parent just got.
void PlaceObjects(RectTransform& rect, const UiRect* parent) {
  const UiRect own = parent ? rect.CanvasRectIn(*parent) : rect.CanvasRect();
  rect.PlaceObject(parent);
  ForEachChildRect(*rect.Owner(), [&](RectTransform& child) { PlaceObjects(child, &own); });
}
}  // namespace

void LayoutTree(RectTransform& root, const TextMeasurer& measurer) {
  TakeBackMoves(root);
  for (int axis = 0; axis < 2; ++axis) {
    Calculate(*root.Owner(), axis, measurer);
    Apply(*root.Owner(), axis, measurer);
  }
  PlaceObjects(root, nullptr);
}

}  // namespace kb
