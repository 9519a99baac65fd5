/*
 * Checks the driver that operates widgets as a finger would: pressing, typing and dragging through
 * touches in the world's input. The driver runs frames itself through the function it is given, so
 * a call returns with its effect already visible. A request that a finger could not carry out
 * comes back as a false result with a reason. The tests also make sure that no touch is left down
 * afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Camera.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiDriver.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace kb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class UiDriving : public UiTest {
 public:
  // The fixture's world is a member of the base class, so it exists before the driver takes it.
  UiDriver driver{world, [this] { Frame(); }};
};

TEST_F(UiDriving, APressClicksThroughTheNormalRouting) {
  Button* button = MakeButton("Ok", canvasObject, {100, -50});
  EXPECT_TRUE(driver.Press(*button->Owner()));
  EXPECT_THAT(clicks, ElementsAre("Ok"));
  Frame();
  EXPECT_EQ(world.GetInput().TouchCount(), 0);
}

// make builds the scene for one case and returns the widget to press; reason is a part of the text
// that the refusal must contain.
struct RefusalCase {
  const char* name;
  std::function<GameObject*(UiDriving&)> make;
  const char* reason;
};

TEST_F(UiDriving, APressAFingerCouldNotMakeIsRefusedWithTheReason) {
  const RefusalCase cases[] = {
      {"covered",
       [](UiDriving& t) {
         GameObject* under = t.MakeButton("Under", t.canvasObject, {0, 0})->Owner();
         // Made after the button and larger than it, so it lies on top at the button's centre.
         t.Panel("Cover", t.canvasObject, {0, 0}, {300, 300});
         return under;
       },
       "Canvas/Under is covered by Canvas/Cover"},
      {"inactive",
       [](UiDriving& t) {
         GameObject* button = t.MakeButton("Hidden", t.canvasObject, {0, 0})->Owner();
         button->SetActive(false);
         return button;
       },
       "Canvas/Hidden is not active"},
      {"not a widget", [](UiDriving& t) { return t.world.CreateObject("Plain", t.canvasObject); },
       "has no RectTransform"},
      {"canvas takes no touches",
       [](UiDriving& t) {
         t.canvas->interactable = false;
         return t.MakeButton("Ok", t.canvasObject, {0, 0})->Owner();
       },
       "takes no touches"},
      {"not interactable",
       [](UiDriving& t) {
         Button* button = t.MakeButton("Greyed", t.canvasObject, {0, 0});
         button->interactable = false;
         return button->Owner();
       },
       "Canvas/Greyed is not interactable"},
      {"off the screen",
       [](UiDriving& t) {
         // 1000 units right of the centre is pixel 1400 on a screen 800 wide.
         return t.MakeButton("Away", t.canvasObject, {1000, 0})->Owner();
       },
       "is not on the screen"},
      {"nothing to touch",
       [](UiDriving& t) {
         // Has a rectangle but no image, so there is nothing for a raycast to hit.
         return t.Widget("Bare", t.canvasObject, {0, 0}, {50, 50});
       },
       "nothing takes touches at the centre of Canvas/Bare"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* widget = c.make(*this);
    const UiDriveResult result = driver.Press(*widget);
    EXPECT_FALSE(result);
    EXPECT_THAT(result.reason, HasSubstr(c.reason));
    // A touch started by mistake would be routed in this frame and show up as a click or a touch
    // count.
    Frame();
    EXPECT_EQ(world.GetInput().TouchCount(), 0);
    EXPECT_THAT(clicks, IsEmpty());
    // The cases share one canvas, so the switch that one of them turned off is restored and the
    // widgets are removed. They must go at once: the loop ends when the child count has dropped to
    // zero.
    canvas->interactable = true;
    while (canvasObject->ChildCount() > 0) world.DestroyImmediate(canvasObject->Child(0));
  }
}

// The last argument tells the driver to finish the edit, which raises onEndEdit with the text. A
// field that is not interactable refuses the typing and keeps its text.
TEST_F(UiDriving, TypingFocusesTheFieldFirst) {
  GameObject* object = Panel("Name", canvasObject, {0, 0}, {200, 30});
  auto* field = object->AddComponent<InputField>();
  std::vector<std::string> ended;
  field->onEndEdit.Add([&](const Argument& a) { ended.push_back(a.Describe()); });
  EXPECT_TRUE(driver.Type(*object, "Ada", true));
  EXPECT_EQ(field->GetText(), "Ada");
  EXPECT_THAT(ended, ElementsAre("\"Ada\""));

  field->interactable = false;
  EXPECT_FALSE(driver.Type(*object, "x", false));
  EXPECT_EQ(field->GetText(), "Ada");
}

// The slider is 200 units wide and runs to 4, so each of the four steps moves 50 pixels and adds
// 1. The press at the left end raises no event because the value there is still 0. A drag in zero
// steps is refused.
TEST_F(UiDriving, ADragMovesEvenlyFrameByFrame) {
  auto* slider = Panel("Volume", canvasObject, {0, 0}, {200, 20})->AddComponent<Slider>();
  slider->SetMaxValue(4);
  std::vector<std::string> values;
  slider->onValueChanged.Add([&](const Argument& a) { values.push_back(a.Describe()); });
  EXPECT_TRUE(driver.Drag(Screen({-100, 0}), Screen({100, 0}), 4));
  EXPECT_THAT(values, ElementsAre("1", "2", "3", "4"));
  EXPECT_FALSE(driver.Drag({}, {}, 0));
}

// At scale 0.01 the button's offset of -50 is -0.5 in the world, which cancels the monitor's 0.5.
// The button's centre therefore lies straight ahead of the camera, and the ray through it has no
// vertical part.
TEST_F(UiDriving, WorldCanvasesAreTouchedThroughTheMainCamera) {
  GameObject* eye = world.CreateObject("Eye");
  // World canvases are seen through the camera with this tag; without it there is no way to turn
  // the button's place into a screen point.
  eye->tag = "MainCamera";
  eye->AddComponent<Camera>();
  GameObject* monitor = MakeCanvas("Monitor");
  monitor->GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  RectOf(monitor).sizeDelta = {400, 300};
  monitor->SetLocalPosition({0.5f, 0, 5});
  monitor->SetLocalScale({0.01f, 0.01f, 0.01f});
  Button* start = MakeButton("Start", monitor, {-50, 0}, {100, 100});
  const std::optional<Vector2> at = driver.ScreenCenter(RectOf(start->Owner()));
  ASSERT_TRUE(at);
  EXPECT_NEAR(eye->GetComponent<Camera>()->ScreenPointToRay(*at).direction.y, 0, 1e-5f);
  EXPECT_TRUE(driver.Press(*start->Owner()));
  EXPECT_THAT(clicks, ElementsAre("Start"));
}

}  // namespace
}  // namespace kb::test
