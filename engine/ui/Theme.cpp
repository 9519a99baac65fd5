#include "engine/ui/Theme.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace kb {

namespace {

// The theme's pictures are 64 pixels square with 24-pixel corners.
constexpr float kBorder = 24.0f / 64.0f;
// A control's label shrinks to fit at most to this share of its size: smaller would not read.
constexpr float kSmallestLabel = 0.6f;
// The share of a control's width its shrunk label may fill, leaving a margin at each end.
constexpr float kLabelWidth = 0.92f;

bool Covers(const UiRect& box, const UiRect& canvas) {
  constexpr float kSlack = 0.5f;
  return box.x <= canvas.x + kSlack && box.y <= canvas.y + kSlack &&
         box.x + box.width >= canvas.x + canvas.width - kSlack && box.y + box.height >= canvas.y + canvas.height - kSlack;
}

float CornerOf(WidgetStyle style, const UiRect& box) {
  const float half = std::min(box.width, box.height) * 0.5f;
  switch (style) {
    case WidgetStyle::Panel: return std::min(16.0f, half);
    case WidgetStyle::Button: return std::min(14.0f, half);
    case WidgetStyle::Field: return std::min(10.0f, half);
    case WidgetStyle::Money: return half;
    case WidgetStyle::Auto:
    case WidgetStyle::Plain: break;
  }
  return 0;
}

const std::string* PictureOf(WidgetStyle style, bool pressed) {
  static const std::string kPanel = "ui_panel", kButton = "ui_button", kPressed = "ui_button_pressed",
                           kField = "ui_field", kMoney = "ui_money";
  switch (style) {
    case WidgetStyle::Panel: return &kPanel;
    case WidgetStyle::Button: return pressed ? &kPressed : &kButton;
    case WidgetStyle::Field: return &kField;
    case WidgetStyle::Money: return &kMoney;
    case WidgetStyle::Auto:
    case WidgetStyle::Plain: break;
  }
  return nullptr;
}

// A label whose parent is drawn as a button: the button's own label.
bool OnAButton(const Text& text) {
  const GameObject* parent = text.Owner() ? text.Owner()->Parent() : nullptr;
  const Image* face = parent ? parent->GetComponent<Image>() : nullptr;
  return face && face->ControlStyle() == WidgetStyle::Button;
}

}  // namespace

WidgetStyle ThemeStyleOf(const Image& image, const UiRect& box, const UiRect& canvas) {
  if (image.style != WidgetStyle::Auto) return image.style;
  if (!image.sprite.empty()) return WidgetStyle::Plain;
  if (image.ControlStyle() != WidgetStyle::Auto) return image.ControlStyle();
  return Covers(box, canvas) ? WidgetStyle::Plain : WidgetStyle::Panel;
}

NineSlice ThemeSlices(WidgetStyle style, bool pressed, const UiRect& box) {
  const std::string* picture = PictureOf(style, pressed);
  const float corner = CornerOf(style, box);
  if (!picture || corner <= 0) return {};
  return {picture, kBorder, corner};
}

Alignment ThemeAlignmentOf(const Text& text) {
  if (text.alignment != Alignment::UpperLeft) return text.alignment;
  return OnAButton(text) ? Alignment::MiddleCenter : text.alignment;
}

float ThemeFontSizeOf(const Text& text, Vector2 measured, const UiRect& box) {
  if (!OnAButton(text) || box.width <= 0 || box.height <= 0) return text.fontSize;
  const float fit = std::min({1.0f, measured.x > 0 ? box.width * kLabelWidth / measured.x : 1.0f,
                              measured.y > 0 ? box.height / measured.y : 1.0f});
  return text.fontSize * std::max(fit, kSmallestLabel);
}

}  // namespace kb
