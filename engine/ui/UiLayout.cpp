#include "engine/ui/UiLayout.h"

#include <typeinfo>
#include <unordered_map>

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

// What a component type does in layout, found once per type: the casts across its bases
// cost more than the layout itself.
struct LayoutRoles {
  bool group = false;
  bool fitter = false;
};

LayoutRoles RolesOf(const Component& component) {
  thread_local std::unordered_map<const std::type_info*, LayoutRoles> known;
  const auto [it, added] = known.try_emplace(&typeid(component));
  if (added)
    it->second = {dynamic_cast<const LayoutGroup*>(&component) != nullptr,
                  dynamic_cast<const LayoutSelfController*>(&component) != nullptr};
  return it->second;
}

template <class Visit>
void ForEachGroup(const GameObject& object, Visit&& visit) {
  for (const auto& component : object.Components())
    if (component->Enabled() && RolesOf(*component).group) visit(static_cast<LayoutGroup&>(*component));
}

template <class Visit>
void ForEachFitter(const GameObject& object, Visit&& visit) {
  for (const auto& component : object.Components())
    if (component->Enabled() && RolesOf(*component).fitter) visit(dynamic_cast<LayoutSelfController&>(*component));
}

void TakeBackMoves(RectTransform& rect) {
  rect.TakeBackObjectMove();
  ForEachChildRect(*rect.Owner(), [](RectTransform& child) { TakeBackMoves(child); });
}

void Fit(const GameObject& object, int axis, const TextMeasurer& measurer) {
  ForEachFitter(object, [&](LayoutSelfController& fitter) { fitter.SetLayout(axis, measurer); });
}

// Fitters run here too, once their content is known, so that a group that keeps its
// children's sizes counts the fitted ones.
void Calculate(const GameObject& object, int axis, const TextMeasurer& measurer) {
  ForEachChildRect(object, [&](RectTransform& child) { Calculate(*child.Owner(), axis, measurer); });
  ForEachGroup(object, [&](LayoutGroup& group) { group.CalculateLayout(axis, measurer); });
  Fit(object, axis, measurer);
}

void Apply(const GameObject& object, int axis, const TextMeasurer& measurer) {
  Fit(object, axis, measurer);
  ForEachGroup(object, [&](LayoutGroup& group) { group.SetLayout(axis, measurer); });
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
