#pragma once
// The game's look for widgets, by what they are rather than screen by screen: a plain image
// is a rounded panel, a control's face a raised button that sinks while a finger holds it
// (a text field or a slider's track an inset field), and a button's label with no alignment
// of its own sits in its middle. Pictures and images that fill their whole canvas (backdrops,
// touch areas) are drawn as they are. Each look is a nine-slice picture from
// assets/pictures (ui_*, drawn by scripts/make-theme-pictures.py): its corners keep their size in
// canvas units, so corners stay round at any widget size and the same at any screen size.
// A control's label is centred and shrinks to fit inside it.

#include <string>

#include "engine/math/Vector.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/WidgetStyle.h"

namespace kb {

class Image;
class Text;

struct NineSlice {
  const std::string* picture = nullptr;  // none: a plain quad
  float border = 0;          // each corner's share of the picture, 0 to 0.5
  float corner = 0;          // each corner's size on the widget, in canvas units
};

// The style an image is drawn in; `canvas` is the rectangle of its root canvas.
WidgetStyle ThemeStyleOf(const Image& image, const UiRect& box, const UiRect& canvas);
// The picture and corners of a style for a widget of this rectangle.
NineSlice ThemeSlices(WidgetStyle style, bool pressed, const UiRect& box);
// Where a label's text sits.
Alignment ThemeAlignmentOf(const Text& text);
// The size a label is drawn at, given how big its text is at its own size: a control's label
// that would run past its box is drawn smaller to fit it (in any language), down to a share
// of its size; other labels keep their size.
float ThemeFontSizeOf(const Text& text, Vector2 measured, const UiRect& box);

}  // namespace kb
