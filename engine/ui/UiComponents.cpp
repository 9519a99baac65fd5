// Registration of the widget components, so assets can name them.

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Drawer.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PortraitLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace kb {

// The list is alphabetical and names concrete types. The shared bases Selectable and
// OrientationListener are absent: neither carries KB_COMPONENT, and OrientationListener has a pure
// virtual method, so no object of it can be made. A new widget needs both its include above and
// its line here.
KB_REGISTER_COMPONENT(AspectRatioFitter);
KB_REGISTER_COMPONENT(Button);
KB_REGISTER_COMPONENT(Canvas);
KB_REGISTER_COMPONENT(CanvasGroup);
KB_REGISTER_COMPONENT(ColorPicker);
KB_REGISTER_COMPONENT(ContentSizeFitter);
KB_REGISTER_COMPONENT(Drawer);
KB_REGISTER_COMPONENT(GridLayoutGroup);
// No include bears this name or that of VerticalLayoutGroup, so both types come in through another
// header; LinearLayoutGroup is not itself registered.
KB_REGISTER_COMPONENT(HorizontalLayoutGroup);
KB_REGISTER_COMPONENT(Image);
KB_REGISTER_COMPONENT(InputField);
KB_REGISTER_COMPONENT(LayoutElement);
KB_REGISTER_COMPONENT(Mask);
KB_REGISTER_COMPONENT(PortraitLayout);
KB_REGISTER_COMPONENT(RectTransform);
KB_REGISTER_COMPONENT(ScrollRect);
KB_REGISTER_COMPONENT(Slider);
KB_REGISTER_COMPONENT(Text);
KB_REGISTER_COMPONENT(Toggle);
KB_REGISTER_COMPONENT(ToggleGroup);
KB_REGISTER_COMPONENT(VerticalLayoutGroup);

}  // namespace kb
