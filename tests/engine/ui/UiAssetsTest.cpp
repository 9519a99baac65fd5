/*
 * Loads a screen from a JSON template and checks that its widgets come out with the right values
 * and act on each other. The template is written to a temporary folder, read through the asset
 * library and instantiated into a world. One frame brings the copy to life, and a driver then
 * presses its button, whose actions change the slider and the label.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/AssetLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace kb::test {
namespace {

// Assets give a component's type as a string, so each name here has to be found in the registry. A
// failure prints the missing name.
TEST(UiComponents, EveryWidgetTypeCanBeNamedByAssets) {
  for (const char* type :
       {"AspectRatioFitter", "Button", "Canvas", "CanvasGroup", "ColorPicker", "ContentSizeFitter",
        "GridLayoutGroup", "HorizontalLayoutGroup", "Image", "InputField", "LayoutElement", "Mask",
        "RectTransform", "ScrollRect", "Slider", "Text", "Toggle", "ToggleGroup", "VerticalLayoutGroup"})
    EXPECT_TRUE(ComponentRegistry::Instance().Has(type)) << type;
}

// The slider's value of 12 lies above its maximum of 10 on purpose, to see it clamped. The targets
// of the button are paths that start at the screen's root object.
constexpr const char* kSettings = R"({
  "name": "Settings",
  "components": [{"type": "Canvas", "sortingOrder": 2, "scaleMode": "ConstantPixelSize", "scaleFactor": 2}],
  "children": [
    {"name": "Volume", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 100], "sizeDelta": [200, 20]},
      {"type": "Image"},
      {"type": "Slider", "maxValue": 10, "wholeNumbers": true, "direction": "RightToLeft", "value": 12}
    ]},
    {"name": "Label", "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 30]},
      {"type": "Text", "text": "Off", "fontSize": 20, "alignment": "MiddleCenter", "color": "#FF000080"}
    ]},
    {"name": "Apply", "components": [
      {"type": "RectTransform", "sizeDelta": [100, 40]},
      {"type": "Image", "sprite": "button"},
      {"type": "Button", "targetGraphic": "Settings/Apply", "onClick": [
        {"target": "Settings/Volume", "component": "Slider", "method": "SetValue", "arg": 3.0},
        {"target": "Settings/Label", "component": "Text", "method": "SetText", "arg": "On"}
      ]}
    ]}
  ]
})";

TEST(UiAssets, AScreenLoadsFromItsTemplateAndItsButtonsAct) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "templates");
  std::ofstream(dir.path() / "templates" / "Settings.json") << kSettings;
  AssetLibrary library(dir.path());
  const GameObject* screen = library.Template("Settings");
  // On a failed load the last log line is shown as the reason; the check for an empty log is
  // needed because back() on an empty list is undefined.
  ASSERT_NE(screen, nullptr) << (Log::Lines().empty() ? "" : Log::Lines().back());

  World world;
  GameObject* copy = world.Instantiate(*screen);
  world.Frame(1.0 / 60);
  auto* volume = copy->FindChild("Volume")->GetComponent<Slider>();
  auto* label = copy->FindChild("Label")->GetComponent<Text>();
  EXPECT_FLOAT_EQ(volume->Value(), 10);  // kept in range when it comes alive
  EXPECT_EQ(label->alignment, Alignment::MiddleCenter);
  // The last two digits of the colour are the alpha: hex 80 is 128.
  EXPECT_FLOAT_EQ(label->color.a, 128.0f / 255);
  // 1280 × 720 pixels at two per unit; the label runs along the top.
  EXPECT_EQ(copy->FindChild("Label")->GetComponent<RectTransform>()->Rect(), (UiRect{0, 660, 1280, 60}));

  // The driver needs frames to pass between touching and lifting, so it is given a function that
  // runs one.
  UiDriver driver(world, [&] { world.Frame(1.0 / 60); });
  ASSERT_TRUE(driver.Press(*copy->FindChild("Apply")));
  // The new values show up on the copy's own slider and label, so the paths in the template lead
  // to the instantiated widgets.
  EXPECT_FLOAT_EQ(volume->Value(), 3);
  EXPECT_EQ(label->text, "On");
}

}  // namespace
}  // namespace kb::test
