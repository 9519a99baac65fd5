#pragma once
// A widget's place on a portrait screen: its rectangle there, and, where the widget has
// them, the height it asks of its layout group (LayoutElement), its group's padding and its
// label's size. The landscape values are the ones the widget was made with, kept when it
// first turns, and given back when the screen turns back. Game code that moves the widget
// meanwhile keeps its own values until the next turn.

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScreenOrientation.h"

namespace kb {

// The rectangle's own fields, as a RectTransform has them.
struct WidgetPlace {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  void Fields(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    v.Field("anchoredPosition", anchoredPosition);
    v.Field("sizeDelta", sizeDelta);
  }
};

class PortraitLayout final : public OrientationListener {
  KB_COMPONENT(PortraitLayout)
 public:
  bool moves = true;  // whether `place` applies
  WidgetPlace place;
  float layoutHeight = -1;  // the LayoutElement's min and preferred height; negative: kept
  bool pads = false;        // whether `padding` applies to the layout group
  Padding padding;
  float fontSize = -1;  // the label's; negative: kept

  void Fields(FieldVisitor& v) override;

 protected:
  void ApplyOrientation(bool portrait) override;

 private:
  struct Form {
    WidgetPlace place;
    float minHeight = -1, preferredHeight = -1;
    Padding padding;
    float fontSize = -1;
  };
  Form Current() const;
  void Show(const Form& form, bool portrait);

  std::optional<Form> landscape_;
};

}  // namespace kb
