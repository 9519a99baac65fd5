#pragma once
// Widgets built in code: the shop's screen and the inventory's filter panel are made of them,
// under whatever container they are put in. Sizes are canvas units; the look (colours,
// sizes) lives in `ScreenStyle`.

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Button.h"

namespace kb {

class Image;
class InputField;
class ScrollRect;
class Text;
class World;

namespace ScreenStyle {
inline const Color kBackground{0.08f, 0.09f, 0.12f, 1};
inline const Color kBar{0.12f, 0.13f, 0.17f, 1};
inline const Color kCard{0.14f, 0.155f, 0.2f, 1};
inline const Color kField{0.18f, 0.195f, 0.24f, 1};
inline const Color kButton{0.24f, 0.52f, 0.96f, 1};
inline const Color kQuiet{0.28f, 0.3f, 0.36f, 1};
inline const Color kWarning{0.85f, 0.3f, 0.3f, 1};
inline const Color kText = Color::White();
inline const Color kDim{0.66f, 0.7f, 0.78f, 1};
inline constexpr float kBarHeight = 56;
inline constexpr float kCardHeight = 172.6f;
inline constexpr float kLineHeight = 84;
inline constexpr float kTitleSize = 24;
inline constexpr float kTextSize = 19;
inline constexpr float kSmallSize = 15;
}  // namespace ScreenStyle

// Where a widget sits in its parent, as a RectTransform says it.
struct WidgetBox {
  Vector2 anchorMin{0, 0};
  Vector2 anchorMax{1, 1};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 position{0, 0};
  Vector2 size{0, 0};

  // The whole parent, `inset` units in from every edge.
  static WidgetBox Fill(float inset = 0) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}}; }
  // A strip along the top of the parent, `height` high, `from` below its top edge.
  static WidgetBox Top(float height, float from = 0) { return {{0, 1}, {1, 1}, {0.5f, 1}, {0, -from}, {0, height}}; }
  // The parent below a strip of `top` and above one of `bottom`.
  static WidgetBox Between(float top, float bottom) {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, (bottom - top) / 2}, {0, -(top + bottom)}};
  }
  // A box of fixed size whose centre is `offset` from one point of the parent (`anchor`:
  // {0, 0} its lower left corner, {1, 1} its upper right).
  static WidgetBox At(Vector2 anchor, Vector2 size, Vector2 offset = {0, 0}) {
    return {anchor, anchor, {0.5f, 0.5f}, offset, size};
  }
};

GameObject* MakeWidget(World& world, const std::string& name, GameObject* parent, const WidgetBox& box);
Image* MakePanel(World& world, const std::string& name, GameObject* parent, const WidgetBox& box, Color color);
Text* MakeLabel(World& world, const std::string& name, GameObject* parent, const WidgetBox& box,
                const std::string& text, float fontSize, Alignment alignment = Alignment::MiddleLeft);
// A label that shows a text key's translation and follows the language.
Text* MakeLocalizedLabel(World& world, const std::string& name, GameObject* parent, const WidgetBox& box,
                         const std::string& key, float fontSize, Alignment alignment = Alignment::MiddleLeft);
// A coloured button with a label child "Label" showing the translation of `labelKey`.
Button* MakeButton(World& world, const std::string& name, GameObject* parent, const WidgetBox& box, Color color,
                   const std::string& labelKey, float fontSize = ScreenStyle::kTextSize);
InputField* MakeSearchField(World& world, const std::string& name, GameObject* parent, const WidgetBox& box,
                            const std::string& placeholderKey);
// A vertically scrolled view "Scroll View" under `parent`, its "Content" as high as what
// it holds; the caller lays the content out.
ScrollRect* MakeScrollView(World& world, GameObject* parent, const WidgetBox& box);
// A vertical scroll list: the widget "Scroll View" under `parent`, its "Content" stacking
// children top down at their preferred heights.
ScrollRect* MakeScrollList(World& world, GameObject* parent, const WidgetBox& box, float spacing);
// Makes a child of a scroll list's content take `height`.
void SetRowHeight(GameObject& row, float height);

// Runs `action(*owner)` on every click while the owner lives.
template <class T, class F>
void OnClick(Button* button, T* owner, F action) {
  button->onClick.Add([self = Ref<T>(owner), action] {
    if (self) action(*self);
  });
}

}  // namespace kb
