/*
 * Feeds touches into the world's input and checks which widget ends up hearing them. The tests
 * build panels and buttons on one or more canvases, move a finger with press, move and release,
 * and run a frame after each step so that the UI can route it. Buttons report through the
 * fixture's click list, while probes write their events into a log whose order the tests compare.
 * The last test asks the UI system directly what lies under a point.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerEvents.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace kb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Hears every pointer event and writes it down as "Name:Event".
class PointerProbe final : public Component,
                           public PointerDownHandler,
                           public PointerUpHandler,
                           public PointerClickHandler,
                           public DragHandler {
  // One probe listens through four handler interfaces, so a test sees in one list how events of
  // different kinds follow each other.
  KB_COMPONENT(PointerProbe)
 public:
  // The log is held by reference, so several probes can write into one list and their order stays
  // visible. The vector has to outlive the last event a probe hears.
  explicit PointerProbe(std::vector<std::string>& log) : log_(log) {}
  // Copies of the drag events, kept so that a test can check deltas and positions after the frames
  // have run.
  std::vector<PointerEvent> drags;

  void OnPointerDown(const PointerEvent&) override { Note("Down"); }
  void OnPointerUp(const PointerEvent&) override { Note("Up"); }
  void OnPointerClick(const PointerEvent&) override { Note("Click"); }
  void OnBeginDrag(const PointerEvent&) override { Note("BeginDrag"); }
  void OnDrag(const PointerEvent& e) override {
    Note("Drag");
    drags.push_back(e);
  }
  void OnEndDrag(const PointerEvent&) override { Note("EndDrag"); }

 private:
  void Note(const char* event) { log_.push_back(Owner()->name + ":" + event); }
  std::vector<std::string>& log_;
};

// Adds an event log shared by the probes of a test. Probe() builds on Panel() because the image
// there is what takes the touches.
class UiPointer : public UiTest {
 protected:
  PointerProbe* Probe(const std::string& name, GameObject* parent, Vector2 center, Vector2 size) {
    return Panel(name, parent, center, size)->AddComponent<PointerProbe>(events);
  }

  std::vector<std::string> events;
};

// Over spans x -30 to 70 and Under -50 to 50, so the tap at 10 meets both and the later sibling
// wins. At -150 the Back canvas was made last, yet Dialog is hit, since order 5 beats -1.
TEST_F(UiPointer, APressGoesToTheTopMostWidget) {
  MakeButton("Under", canvasObject, {0, 0});
  MakeButton("Over", canvasObject, {20, 0});
  // Between canvases the sorting order decides, not the tree.
  MakeButton("Dialog", MakeCanvas("Popup", 5), {-150, 0});
  MakeButton("Behind", MakeCanvas("Back", -1), {-150, 0});

  Tap(Screen({10, 0}));
  Tap(Screen({-150, 0}));
  EXPECT_THAT(clicks, ElementsAre("Over", "Dialog"));
}

// Each case gets its own canvas, panel and button, so Parent() in a block function is the panel
// and Parent()->Parent() the canvas. The clicks are not cleared between cases: a click that gets
// through also fails the cases after it.
TEST_F(UiPointer, WhatBlocksAClick) {
  struct Case {
    const char* name;
    std::function<void(Button&)> block;
  };
  const Case cases[] = {
      {"group not interactable",
       [](Button& b) { b.Owner()->Parent()->AddComponent<CanvasGroup>()->interactable = false; }},
      {"canvas inactive", [](Button& b) { b.Owner()->Parent()->Parent()->SetActive(false); }},
      {"canvas switched off",
       [](Button& b) { b.Owner()->Parent()->Parent()->GetComponent<Canvas>()->SetEnabled(false); }},
      {"canvas takes no touches",
       [](Button& b) { b.Owner()->Parent()->Parent()->GetComponent<Canvas>()->interactable = false; }},
      {"button not interactable", [](Button& b) { b.SetInteractable(false); }},
      {"button switched off", [](Button& b) { b.SetEnabled(false); }},
      {"panel inactive", [](Button& b) { b.Owner()->Parent()->SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* screen = MakeCanvas(std::string("Screen ") + c.name);
    GameObject* panel = Widget("Panel", screen, {0, 0}, {300, 300});
    Button* button = MakeButton("Button", panel, {0, 0});
    // The screen runs one frame unblocked, so the block is applied to a live button and not to one
    // still being set up.
    Frame();
    c.block(*button);
    Tap(Screen({0, 0}));
    EXPECT_THAT(clicks, IsEmpty());
    // The next case puts its button on the same spot, so this screen has to go before the next
    // tap.
    world.Destroy(screen);
    Frame();
  }
}

// The drawn colour is the image's own colour times the button's state colour times the group's
// alpha. Red pressed with 0.5 grey gives 0.5 red. Disabled, the alpha is 1 × 0.4 × 0.5 = 0.2. The
// image's color field itself stays red throughout.
TEST_F(UiPointer, AButtonShowsItsStateOnItsImage) {
  GameObject* page = Widget("Page", canvasObject, {0, 0}, {300, 300});
  Button* button = MakeButton("Ok", page, {0, 0});
  button->pressedColor = {0.5f, 0.5f, 0.5f, 1};
  button->disabledColor = {1, 1, 1, 0.4f};
  auto* image = button->Owner()->GetComponent<Image>();
  image->color = {1, 0, 0, 1};
  Frame();
  EXPECT_EQ(image->DrawnColor(), (Color{1, 0, 0, 1}));

  world.GetInput().PressTouch(0, Screen({0, 0}));
  Frame();
  EXPECT_EQ(image->DrawnColor(), (Color{0.5f, 0, 0, 1}));
  world.GetInput().ReleaseTouch(0);
  Frame();
  EXPECT_EQ(image->DrawnColor(), (Color{1, 0, 0, 1}));

  // A page fading out, and no longer taking touches, shows its button disabled.
  auto* fade = page->AddComponent<CanvasGroup>();
  fade->alpha = 0.5f;
  fade->interactable = false;
  Frame();
  EXPECT_EQ(image->DrawnColor(), (Color{1, 0, 0, 0.2f}));
}

// Tells apart the two switches of a group: interactable decides whether its widgets react,
// blocksRaycasts whether they are hit at all. Front and Behind share the same spot, so the click
// list shows which one the touch reached.
TEST_F(UiPointer, GroupsThatDoNotBlockRaycastsLetTouchesThrough) {
  MakeButton("Behind", canvasObject, {0, 0});
  GameObject* fading = Widget("Fading", canvasObject, {0, 0}, {300, 300});
  MakeButton("Front", fading, {0, 0});
  auto* group = fading->AddComponent<CanvasGroup>();

  // Not interactable: the front button ignores the touch, yet covers the one behind.
  group->interactable = false;
  Tap(Screen({0, 0}));
  EXPECT_THAT(clicks, IsEmpty());

  // With the group out of the raycast, the same tap falls through to Behind, although interactable
  // is still false.
  group->blocksRaycasts = false;
  Tap(Screen({0, 0}));
  EXPECT_THAT(clicks, ElementsAre("Behind"));
}

// A covers x -110 to -10 and B 10 to 110, so the move from -60 to 60 leaves A completely. The up
// event still goes to A, and it comes before the end of the drag.
TEST_F(UiPointer, AClickNeedsDownAndUpOnTheSameWidget) {
  Probe("A", canvasObject, {-60, 0}, {100, 40});
  Probe("B", canvasObject, {60, 0}, {100, 40});
  Input& input = world.GetInput();
  // Down on A, lifted over B: A hears down and up, nobody a click. Moving past the drag
  // threshold drags A, the object the finger went down on.
  input.PressTouch(0, Screen({-60, 0}));
  Frame();
  input.MoveTouch(0, Screen({60, 0}));
  Frame();
  input.ReleaseTouch(0);
  Frame();
  EXPECT_THAT(events, ElementsAre("A:Down", "A:BeginDrag", "A:Drag", "A:Up", "A:EndDrag"));

  events.clear();
  Tap(Screen({60, 0}));
  EXPECT_THAT(events, ElementsAre("B:Down", "B:Up", "B:Click"));

  // A cancelled touch clicks nothing.
  events.clear();
  input.PressTouch(0, Screen({60, 0}));
  Frame();
  // The second argument marks the release as a cancel. B still hears the up, so it is not left
  // pressed, but no click follows.
  input.ReleaseTouch(0, true);
  Frame();
  EXPECT_THAT(events, ElementsAre("B:Down", "B:Up"));
}

// The finger has id 3, so the check on fingerId would notice an id that was left at zero.
TEST_F(UiPointer, DragsMoveInCanvasUnitsPastTheThreshold) {
  world.SetScreenSize({1600, 1200});  // two pixels per canvas unit
  PointerProbe* probe = Probe("Window", canvasObject, {0, 0}, {200, 200});
  Input& input = world.GetInput();
  input.PressTouch(3, {800, 600});
  Frame();
  input.MoveTouch(3, {806, 600});  // within the 10-pixel threshold
  Frame();
  // Now 30 pixels from the press, past the threshold. The delta counts from the last frame's
  // position, not from the press: 830 - 806 = 24 and 580 - 600 = -20, which is 12 and -10 in
  // canvas units.
  input.MoveTouch(3, {830, 580});
  Frame();
  input.MoveTouch(3, {850, 580});
  Frame();
  input.ReleaseTouch(3);
  Frame();
  // The finger is still over the window when it lifts, so a click comes despite the drag. It falls
  // between the up and the end of the drag.
  EXPECT_THAT(events, ElementsAre("Window:Down", "Window:BeginDrag", "Window:Drag", "Window:Drag",
                                  "Window:Up", "Window:Click", "Window:EndDrag"));
  ASSERT_EQ(probe->drags.size(), 2u);
  EXPECT_EQ(probe->drags[0].delta, (Vector2{24, -20}));
  EXPECT_EQ(probe->drags[0].canvasDelta, (Vector2{12, -10}));
  EXPECT_EQ(probe->drags[1].canvasDelta, (Vector2{10, 0}));
  EXPECT_EQ(probe->drags[1].pressPosition, (Vector2{800, 600}));
  EXPECT_EQ(probe->drags[1].fingerId, 3);
  // The pointer at pixel (850, 580), halved by the canvas scale.
  EXPECT_EQ(*probe->drags[1].CanvasPoint(), (Vector2{425, 290}));
}

// Hits come front to back, children before their parents. Label was made last and would be in
// front, but its image is no raycast target, so it is missing from the list.
TEST_F(UiPointer, TheRaycastListsEveryWidgetUnderAPoint) {
  GameObject* page = Panel("Page", canvasObject, {0, 0}, {400, 400});
  page->layer = 5;
  GameObject* view = Panel("View", page, {0, 0}, {100, 100});
  view->AddComponent<Mask>();
  Panel("Touch", view, {0, 0}, {300, 20});  // reaches out of the mask
  GameObject* label = Widget("Label", page, {0, 0}, {50, 50});
  label->AddComponent<Image>()->raycastTarget = false;

  std::vector<std::string> names;
  for (const UiHit& hit : Ui().RaycastAll(Screen({0, 0}))) names.push_back(hit.object->name);
  EXPECT_THAT(names, ElementsAre("Touch", "View", "Page"));
  EXPECT_EQ(Ui().RaycastAll(Screen({0, 0})).back().object->layer, 5);
  // Outside the mask only the page is there.
  EXPECT_EQ(Ui().WidgetUnder(Screen({120, 0})), page);
  // The page reaches 200 units from the centre, so 300 is past its edge and there is no widget to
  // return.
  EXPECT_EQ(Ui().WidgetUnder(Screen({300, 0})), nullptr);

  world.GetInput().PressTouch(1, Screen({0, 0}));
  world.GetInput().PressTouch(2, Screen({300, 250}));
  Frame();
  EXPECT_TRUE(Ui().IsOverWidget(1));
  EXPECT_FALSE(Ui().IsOverWidget(2));
  // Finger 7 never touched the screen, which counts as not being over a widget.
  EXPECT_FALSE(Ui().IsOverWidget(7));
}

}  // namespace
}  // namespace kb::test
