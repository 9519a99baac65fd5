#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/ColorPicker.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace kb::test {
namespace {

using ::testing::ElementsAre;

// A picker with a saturation/value square from x -70 to 30 and a hue bar from x 50 to 70
// (from the canvas's centre), both from y -50 to 50.
class UiColorPicker : public UiTest {
 public:
  UiColorPicker() {
    GameObject* object = Panel("Picker", canvasObject, {0, 0}, {140, 100});
    picker = object->AddComponent<ColorPicker>();
    picker->saturationValueArea =
        Widget("Square", object, {-20, 0}, {100, 100})->GetComponent<RectTransform>();
    picker->hueArea = Widget("Hue", object, {60, 0}, {20, 100})->GetComponent<RectTransform>();
    picker->SetColorWithoutNotify({1, 0, 0, 0.5f});
    picker->onColorChanged.Add([this](const Argument& a) { picked.push_back(a.Describe()); });
  }

  ColorPicker* picker = nullptr;
  std::vector<std::string> picked;
};

TEST_F(UiColorPicker, TouchesPickSaturationValueAndHueKeepingAlpha) {
  Tap(Screen({5, 0}));    // saturation 0.75, value 0.5
  Tap(Screen({5, 0}));    // the same colour again: no event
  Tap(Screen({60, 25}));  // hue 0.75
  EXPECT_THAT(picked, ElementsAre("RGBA(0.5, 0.125, 0.125, 0.5)", "RGBA(0.3125, 0.125, 0.5, 0.5)"));
}

TEST_F(UiColorPicker, ADragStaysWithThePartItBeganOn) {
  Input& input = world.GetInput();
  input.PressTouch(0, Screen({5, 0}));
  Frame();
  input.MoveTouch(0, Screen({60, 40}));  // over the hue bar, past the square's right edge
  Frame();
  input.ReleaseTouch(0);
  Frame();
  EXPECT_FLOAT_EQ(picker->GetHsv().h, 0);
  EXPECT_FLOAT_EQ(picker->GetHsv().s, 1);
  EXPECT_FLOAT_EQ(picker->GetHsv().v, 0.9f);
  EXPECT_EQ(picked.size(), 2u);
}

TEST_F(UiColorPicker, GreyKeepsTheHueLastPicked) {
  Tap(Screen({60, 25}));  // hue 0.75
  picker->SetColor({0.5f, 0.5f, 0.5f, 1});
  EXPECT_FLOAT_EQ(picker->GetHsv().h, 0.75f);
  Tap(Screen({5, 0}));
  EXPECT_EQ(picked.back(), "RGBA(0.3125, 0.125, 0.5, 1)");
}

}  // namespace
}  // namespace kb::test
