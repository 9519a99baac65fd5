#pragma once
// A world with an 800×600 screen and one canvas at one unit per pixel, and builders for
// widgets placed by their centre relative to their parent's centre.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace kb::test {

inline void ExpectRect(const UiRect& actual, const UiRect& expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.width, expected.width);
  EXPECT_FLOAT_EQ(actual.height, expected.height);
}

class UiTest : public ::testing::Test {
 public:
  UiTest() {
    world.SetScreenSize({800, 600});
    canvasObject = MakeCanvas("Canvas");
    canvas = canvasObject->GetComponent<Canvas>();
  }

  GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject* object = world.CreateObject(name);
    object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return object;
  }

  GameObject* Widget(const std::string& name, GameObject* parent, Vector2 center, Vector2 size) {
    GameObject* object = world.CreateObject(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchoredPosition = center;
    rect->sizeDelta = size;
    return object;
  }

  // A widget with an image that takes touches.
  GameObject* Panel(const std::string& name, GameObject* parent, Vector2 center, Vector2 size) {
    GameObject* object = Widget(name, parent, center, size);
    object->AddComponent<Image>();
    return object;
  }

  // A button whose clicks are counted in clicks[name].
  Button* MakeButton(const std::string& name, GameObject* parent, Vector2 center, Vector2 size = {100, 40}) {
    GameObject* object = Panel(name, parent, center, size);
    auto* button = object->AddComponent<Button>();
    button->targetGraphic = object->GetComponent<Image>();
    button->onClick.Add([this, name] { clicks.push_back(name); });
    return button;
  }

  static RectTransform& RectOf(GameObject* object) { return *object->GetComponent<RectTransform>(); }

  // Screen pixels of a point given relative to the canvas's centre (at one unit per pixel).
  static Vector2 Screen(Vector2 fromCenter) { return Vector2{400, 300} + fromCenter; }

  void Frame() { world.Frame(1.0 / 60); }

  void Tap(Vector2 pixels, int finger = 0) {
    world.GetInput().PressTouch(finger, pixels);
    Frame();
    world.GetInput().ReleaseTouch(finger);
    Frame();
  }

  UiSystem& Ui() { return world.GetService<UiSystem>(); }

  World world;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  std::vector<std::string> clicks;
};

}  // namespace kb::test
