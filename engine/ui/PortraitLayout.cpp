/*
 * Swaps a widget between its portrait values and the landscape ones it had. ApplyOrientation takes
 * a Form, built from the portrait fields or read earlier by Current, and Show writes it to the
 * components the object has. Components that are absent are skipped in both directions.
 */
#include "engine/ui/PortraitLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

namespace kb {

void PortraitLayout::Fields(FieldVisitor& v) {
  v.Field("moves", moves);
  v.Field("place", place);
  v.Field("layoutHeight", layoutHeight);
  v.Field("pads", pads);
  v.Field("padding", padding);
  v.Field("fontSize", fontSize);
}

PortraitLayout::Form PortraitLayout::Current() const {
  Form form;
  const GameObject& self = *Owner();
  if (const auto* rect = self.GetComponent<RectTransform>())
    form.place = {rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition, rect->sizeDelta};
  if (const auto* element = self.GetComponent<LayoutElement>()) {
    form.minHeight = element->minHeight;
    form.preferredHeight = element->preferredHeight;
  }
  if (const auto* group = self.GetComponent<LayoutGroup>()) form.padding = group->padding;
  if (const auto* text = self.GetComponent<Text>()) form.fontSize = text->fontSize;
  return form;
}

void PortraitLayout::Show(const Form& form, bool portrait) {
  GameObject& self = *Owner();
  if (auto* rect = self.GetComponent<RectTransform>(); rect && (moves || !portrait)) {
    rect->anchorMin = form.place.anchorMin;
    rect->anchorMax = form.place.anchorMax;
    rect->pivot = form.place.pivot;
    rect->anchoredPosition = form.place.anchoredPosition;
    rect->sizeDelta = form.place.sizeDelta;
  }
  // Zero is a height to apply; a negative one leaves the element alone in portrait. Turning back
  // writes every part, whichever ones portrait changed.
  if (auto* element = self.GetComponent<LayoutElement>(); element && (layoutHeight >= 0 || !portrait)) {
    element->minHeight = form.minHeight;
    element->preferredHeight = form.preferredHeight;
  }
  if (auto* group = self.GetComponent<LayoutGroup>(); group && (pads || !portrait)) group->padding = form.padding;
  if (auto* text = self.GetComponent<Text>(); text && (fontSize >= 0 || !portrait)) text->fontSize = form.fontSize;
}

void PortraitLayout::ApplyOrientation(bool portrait) {
  if (!portrait) {
    // There is nothing to give back until the widget has been portrait once.
    if (landscape_) Show(*landscape_, false);
    return;
  }
  // Read once, before Show overwrites the widget; reading again on a repeated portrait call would
  // save portrait values as landscape.
  if (!landscape_) landscape_ = Current();
  Show({place, layoutHeight, layoutHeight, padding, fontSize}, true);
}

}  // namespace kb
