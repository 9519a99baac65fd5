#include "engine/ui/UiLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"

namespace kb {

namespace {
// The widget's children that are widgets themselves, as the pass may go into them.
std::vector<RectTransform*> ChildRects(const GameObject& object, bool activeOnly) {
  std::vector<RectTransform*> out;
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    const GameObject& child = *object.Child(i);
    if (activeOnly && (!child.ActiveSelf() || child.IsDestroyed())) continue;
    if (RectTransform* rect = child.GetComponent<RectTransform>()) out.push_back(rect);
  }
  return out;
}

template <class T>
std::vector<T*> EnabledOn(const GameObject& object) {
  std::vector<T*> out;
  for (const auto& component : object.Components())
    if (auto* typed = dynamic_cast<T*>(component.get()); typed && component->Enabled()) out.push_back(typed);
  return out;
}

void TakeBackMoves(RectTransform& rect) {
  rect.TakeBackObjectMove();
  for (RectTransform* child : ChildRects(*rect.Owner(), false)) TakeBackMoves(*child);
}

void Fit(const GameObject& object, int axis, const TextMeasurer& measurer) {
  for (LayoutSelfController* fitter : EnabledOn<LayoutSelfController>(object))
    fitter->SetLayout(axis, measurer);
}

// Fitters run here too, once their content is known, so that a group that keeps its
// children's sizes counts the fitted ones.
void Calculate(const GameObject& object, int axis, const TextMeasurer& measurer) {
  for (RectTransform* child : ChildRects(object, true)) Calculate(*child->Owner(), axis, measurer);
  for (LayoutGroup* group : EnabledOn<LayoutGroup>(object)) group->CalculateLayout(axis, measurer);
  Fit(object, axis, measurer);
}

void Apply(const GameObject& object, int axis, const TextMeasurer& measurer) {
  Fit(object, axis, measurer);
  for (LayoutGroup* group : EnabledOn<LayoutGroup>(object)) group->SetLayout(axis, measurer);
  for (RectTransform* child : ChildRects(object, true)) Apply(*child->Owner(), axis, measurer);
}

void PlaceObjects(RectTransform& rect) {
  rect.PlaceObject();
  for (RectTransform* child : ChildRects(*rect.Owner(), false)) PlaceObjects(*child);
}
}  // namespace

void LayoutTree(RectTransform& root, const TextMeasurer& measurer) {
  TakeBackMoves(root);
  for (int axis = 0; axis < 2; ++axis) {
    Calculate(*root.Owner(), axis, measurer);
    Apply(*root.Owner(), axis, measurer);
  }
  PlaceObjects(root);
}

}  // namespace kb
