/*
 * Builds interface widgets in code, each maker adding to a simpler one: MakeWidget places a bare
 * rectangle, panels and labels put a graphic on it, and buttons, the search field and scroll lists
 * are put together from those. The makers return the component the caller goes on to use, and its
 * object is reached through Owner(). The objects are created in the given world.
 */
#include "store/ScreenWidgets.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shell/LocalizedText.h"

namespace kb {

GameObject* MakeWidget(World& world, const std::string& name, GameObject* parent, const WidgetBox& box) {
  GameObject* object = world.CreateObject(name, parent);
  // A child takes its parent's layer when it is made; a later change of the parent's layer is not
  // followed here. Without a parent the layer stays as created.
  if (parent) object->layer = parent->layer;
  auto* rect = object->AddComponent<RectTransform>();
  rect->anchorMin = box.anchorMin;
  rect->anchorMax = box.anchorMax;
  rect->pivot = box.pivot;
  rect->anchoredPosition = box.position;
  rect->sizeDelta = box.size;
  return object;
}

Image* MakePanel(World& world, const std::string& name, GameObject* parent, const WidgetBox& box, Color color) {
  auto* image = MakeWidget(world, name, parent, box)->AddComponent<Image>();
  image->color = color;
  return image;
}

Text* MakeLabel(World& world, const std::string& name, GameObject* parent, const WidgetBox& box,
                const std::string& text, float fontSize, Alignment alignment) {
  auto* label = MakeWidget(world, name, parent, box)->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = alignment;
  label->color = ScreenStyle::kText;
  // The label lets pointer hits through, so a tap on a button's text reaches the button's image.
  label->raycastTarget = false;
  return label;
}

Text* MakeLocalizedLabel(World& world, const std::string& name, GameObject* parent, const WidgetBox& box,
                         const std::string& key, float fontSize, Alignment alignment) {
  Text* label = MakeLabel(world, name, parent, box, "", fontSize, alignment);
  auto* localized = label->Owner()->AddComponent<LocalizedText>();
  // The link to the label has to be set before Localize, which has no other text to write to here.
  localized->text = label;
  localized->Localize(key);
  return label;
}

// The panel doubles as the graphic the button tints and is hit through. An empty labelKey makes a
// button without a label object.
Button* MakeButton(World& world, const std::string& name, GameObject* parent, const WidgetBox& box, Color color,
                   const std::string& labelKey, float fontSize) {
  Image* image = MakePanel(world, name, parent, box, color);
  auto* button = image->Owner()->AddComponent<Button>();
  button->targetGraphic = image;
  if (!labelKey.empty())
    MakeLocalizedLabel(world, "Label", image->Owner(), WidgetBox::Fill(4), labelKey, fontSize, Alignment::MiddleCenter);
  return button;
}

InputField* MakeSearchField(World& world, const std::string& name, GameObject* parent, const WidgetBox& box,
                            const std::string& placeholderKey) {
  Image* back = MakePanel(world, name, parent, box, ScreenStyle::kField);
  // An empty key still makes a placeholder, with empty text, so the lines below can use it without
  // a null test.
  Text* placeholder =
      placeholderKey.empty()
          ? MakeLabel(world, "Placeholder", back->Owner(), WidgetBox::Fill(12), "", ScreenStyle::kTextSize)
          : MakeLocalizedLabel(world, "Placeholder", back->Owner(), WidgetBox::Fill(12), placeholderKey,
                               ScreenStyle::kTextSize);
  placeholder->color = ScreenStyle::kDim;
  Text* text = MakeLabel(world, "Text", back->Owner(), WidgetBox::Fill(12), "", ScreenStyle::kTextSize);
  auto* field = back->Owner()->AddComponent<InputField>();
  field->characterLimit = 64;
  field->textComponent = text;
  field->placeholder = placeholder;
  return field;
}

ScrollRect* MakeScrollView(World& world, GameObject* parent, const WidgetBox& box) {
  // The panel is fully transparent and only gives the mask a shape to cut the content by.
  Image* view = MakePanel(world, "Scroll View", parent, box, {0, 0, 0, 0});
  view->Owner()->AddComponent<Mask>()->showMaskGraphic = false;
  // Anchored along the view's top edge with the pivot at the top, the content takes the view's
  // full width and grows downwards as the fitter sets its height.
  GameObject* content = MakeWidget(world, "Content", view->Owner(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
  content->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  auto* scroll = view->Owner()->AddComponent<ScrollRect>();
  scroll->content = content->GetComponent<RectTransform>();
  scroll->horizontal = false;
  scroll->vertical = true;
  return scroll;
}

ScrollRect* MakeScrollList(World& world, GameObject* parent, const WidgetBox& box, float spacing) {
  ScrollRect* scroll = MakeScrollView(world, parent, box);
  auto* column = scroll->content->Owner()->AddComponent<VerticalLayoutGroup>();
  column->padding = {8, 8, 8, 8};
  column->spacing = spacing;
  column->childControlWidth = true;
  column->childControlHeight = true;
  column->childForceExpandWidth = true;
  // Rows keep their own heights instead of sharing out spare space, so a short list stays packed
  // at the top.
  column->childForceExpandHeight = false;
  return scroll;
}

// Reuses a LayoutElement already on the row, so it can be called again to change the height.
// Minimum and preferred height are equal, which keeps the column from squeezing the row.
void SetRowHeight(GameObject& row, float height) {
  auto* element = row.GetComponent<LayoutElement>();
  if (!element) element = row.AddComponent<LayoutElement>();
  element->minHeight = height;
  element->preferredHeight = height;
}

}  // namespace kb
