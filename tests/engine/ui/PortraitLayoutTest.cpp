// Widgets take their portrait form when the screen turns upright and give it back when it
// turns again; a widget shown only after a turn comes up in the current form.

#include <gtest/gtest.h>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/PortraitLayout.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace kb::test {
namespace {

class PortraitLayoutTest : public UiTest {
 protected:
  PortraitLayout* Turning(GameObject* widget) {
    auto* form = widget->AddComponent<PortraitLayout>();
    form->place = {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 80}};
    return form;
  }
  void Turn(Vector2 screen) {
    world.SetScreenSize(screen);
    world.GetService<UiSystem>().ForceLayout();
  }
};

TEST_F(PortraitLayoutTest, AWidgetTakesItsPortraitPlaceAndSizesAndGetsItsOwnBackWhenTurnedBack) {
  GameObject* box = Widget("Box", canvasObject, {100, 50}, {200, 60});
  auto* element = box->AddComponent<LayoutElement>();
  element->preferredHeight = element->minHeight = 60;
  auto* label = box->AddComponent<Text>();
  label->fontSize = 20;
  PortraitLayout* form = Turning(box);
  form->layoutHeight = 90;
  form->fontSize = 24;
  world.GetService<UiSystem>().ForceLayout();
  ExpectRect(RectOf(box).CanvasRect(), {400, 320, 200, 60});

  Turn({600, 800});  // 600x800 units: the 800x600 reference turned
  ExpectRect(RectOf(box).CanvasRect(), {10, 710, 580, 80});
  EXPECT_EQ(element->preferredHeight, 90);
  EXPECT_EQ(element->minHeight, 90);
  EXPECT_EQ(label->fontSize, 24);

  Turn({800, 600});
  ExpectRect(RectOf(box).CanvasRect(), {400, 320, 200, 60});
  EXPECT_EQ(element->preferredHeight, 60);
  EXPECT_EQ(label->fontSize, 20);
}

TEST_F(PortraitLayoutTest, AWidgetHiddenWhileTheScreenTurnedTakesTheFormWhenShown) {
  GameObject* box = Widget("Box", canvasObject, {0, 0}, {200, 60});
  Turning(box);
  box->SetActive(false);
  Turn({600, 800});
  box->SetActive(true);
  world.GetService<UiSystem>().ForceLayout();
  ExpectRect(RectOf(box).CanvasRect(), {10, 710, 580, 80});
  // A form that keeps the place changes nothing else.
  GameObject* still = Widget("Still", canvasObject, {0, 0}, {10, 10});
  still->SetActive(false);
  Turning(still)->moves = false;
  still->SetActive(true);
  world.GetService<UiSystem>().ForceLayout();
  ExpectRect(RectOf(world.Find("Canvas/Still")).CanvasRect(), {295, 395, 10, 10});
}

}  // namespace
}  // namespace kb::test
