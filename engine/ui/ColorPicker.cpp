/*
 * Keeps a colour together with its hue, saturation and value, and changes both through Store,
 * whether code or a touch asks. A press chooses the area and picks at once; drags then pick in
 * that area, even outside its edges.
 */
#include "engine/ui/ColorPicker.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace kb {

void ColorPicker::Fields(FieldVisitor& v) {
  SelectableFields(v);
  v.Field("color", color_);
  v.Field("saturationValueArea", saturationValueArea);
  v.Field("hueArea", hueArea);
  v.Field("onColorChanged", onColorChanged);
  v.Method("SetColor", this, &ColorPicker::SetColor);
}

void ColorPicker::Set(Color color, bool notify) {
  Hsv kept = ToHsv(color);
  // Grey has no hue and black no saturation: keep what the player last had there.
  if (kept.s <= 0 || kept.v <= 0) kept.h = hsv_.h;
  // Black set at hue 0.6 and saturation 0.8 is stored as 0.6, 0.8, 0, so the next pick starts from
  // the old hue.
  if (kept.v <= 0) kept.s = hsv_.s;
  Store(color, kept, notify);
}

void ColorPicker::Store(Color color, Hsv hsv, bool notify) {
  // Stored before the comparison: moving the hue of a grey leaves its RGB as it was, yet the new
  // hue must be kept.
  hsv_ = hsv;
  if (color == color_) return;
  color_ = color;
  if (notify) onColorChanged.Invoke(Argument(color_));
}

const RectTransform* ColorPicker::AreaOf(Part part) const {
  if (part == Part::Hue) return hueArea.Get();
  if (const RectTransform* area = saturationValueArea.Get()) return area;
  return Owner()->GetComponent<RectTransform>();
}

void ColorPicker::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  const std::optional<Vector2> point = event.CanvasPoint();
  // Cleared before the early return, so the drags after a refused press find no area to pick in.
  picking_ = Part::None;
  if (!point || !IsInteractable()) return;
  // Hue goes first, because the other area may be the picker's whole rectangle with the hue area
  // inside it.
  for (Part part : {Part::Hue, Part::SaturationValue}) {
    if (const RectTransform* area = AreaOf(part); area && area->CanvasRect().Contains(*point)) {
      picking_ = part;
      break;
    }
  }
  Pick(event);
}

void ColorPicker::OnDrag(const PointerEvent& event) { Pick(event); }

void ColorPicker::Pick(const PointerEvent& event) {
  const RectTransform* area = picking_ == Part::None ? nullptr : AreaOf(picking_);
  const std::optional<Vector2> point = event.CanvasPoint();
  if (!area || !point || !IsInteractable()) return;
  const UiRect rect = area->CanvasRect();
  if (rect.width <= 0 || rect.height <= 0) return;
  const float x = std::clamp((point->x - rect.x) / rect.width, 0.0f, 1.0f);
  const float y = std::clamp((point->y - rect.y) / rect.height, 0.0f, 1.0f);
  const Hsv picked = picking_ == Part::Hue ? Hsv{y, hsv_.s, hsv_.v} : Hsv{hsv_.h, x, y};
  // The picked values are stored as they are, not worked back from the colour, so hue and
  // saturation survive a drag down to value 0.
  Store(FromHsv(picked, color_.a), picked, true);
}

}  // namespace kb
