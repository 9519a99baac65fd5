#pragma once
// What kind of widget an image draws, which decides its look in the window's theme: rounded
// panels, raised buttons that sink when pressed, inset fields and tracks, the money pill.
// Auto finds the kind from the widget itself (see ThemeStyleOf), so a screen gets the theme
// without naming it; a plain picture or a screen-wide backdrop stays as it is.

#include <array>
#include <span>
#include <string_view>

namespace kb {

enum class WidgetStyle { Auto, Plain, Panel, Button, Field, Money };

inline std::span<const std::string_view> EnumNames(WidgetStyle) {
  static constexpr std::array<std::string_view, 6> kNames = {"Auto", "Plain", "Panel", "Button", "Field", "Money"};
  return kNames;
}

}  // namespace kb
