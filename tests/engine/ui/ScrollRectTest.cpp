/*
 * Checks how a scroll view turns normalized positions and drags into an offset of its content. The
 * fixture hangs a 400-high list in a 100-high view, which leaves 300 units to scroll, and writes
 * each change event into moves. The tests then set positions, swap the content, fill a list
 * through layout groups, or drag with a finger, and compare the content's anchored position.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace kb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A vertical scroll view 200 × 100 at the centre of the canvas.
class UiScroll : public UiTest {
 public:
  // Content() parents its widget to scroll->Owner(), so scroll must be set before the first call.
  UiScroll() {
    GameObject* view = Panel("Scroll", canvasObject, {0, 0}, {200, 100});
    view->AddComponent<Mask>();
    scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->content = Content("Content", 400);
    scroll->onValueChanged.Add([this](const Argument& a) { moves.push_back(a.Describe()); });
  }

  // A list as wide as the view, hanging from its top edge.
  RectTransform* Content(const std::string& name, float height) {
    // The anchors stretch it across the view, so a width delta of 0 means the full 200. With the
    // pivot on the top edge, anchoredPosition.y is the distance scrolled: 0 at the top, 300 at the
    // end of a 400-high list.
    RectTransform& rect = RectOf(Widget(name, scroll->Owner(), {0, 0}, {0, height}));
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    return &rect;
  }

  ScrollRect* scroll = nullptr;
  std::vector<std::string> moves;
};

TEST_F(UiScroll, NormalizedPositionsRunFromTheBottomToTheTop) {
  EXPECT_EQ(scroll->NormalizedPosition(), (Vector2{0, 1}));
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 300);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 150);
  // Setting the position it already has raises no event, and neither does the call without notify,
  // so moves holds two entries.
  scroll->SetVerticalNormalizedPosition(0.5f);
  scroll->SetNormalizedPositionWithoutNotify({0, 1});
  EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 0);
  EXPECT_THAT(moves, ElementsAre("(0, 0)", "(0, 0.5)"));
}

// The range is taken from the current content: a 200-high page leaves 100 to scroll. The old list
// keeps the 150 it had.
TEST_F(UiScroll, ReplacedContentScrollsInstead) {
  RectTransform* first = scroll->content.Get();
  scroll->SetVerticalNormalizedPosition(0.5f);
  scroll->content = Content("Page", 200);
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 100);
  EXPECT_FLOAT_EQ(first->anchoredPosition.y, 150);

  // Content shorter than the view has nowhere to go.
  scroll->content = Content("Short", 50);
  scroll->SetVerticalNormalizedPosition(1);
  EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 0);
}

// No frame runs between adding the rows and setting the position. The ten rows of 50 make 500,
// less the view's 100 gives 400; an outdated height of 0 would leave the list at 0.
TEST_F(UiScroll, APositionSetRightAfterFillingTheListSeesItsFullHeight) {
  RectTransform* list = Content("List", 0);
  auto* column = list->Owner()->AddComponent<VerticalLayoutGroup>();
  column->childForceExpandHeight = false;
  list->Owner()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  for (int i = 0; i < 10; ++i) Widget("Row" + std::to_string(i), list->Owner(), {}, {200, 50});
  scroll->content = list;
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(list->anchoredPosition.y, 400);
}

TEST_F(UiScroll, DraggingScrollsInCanvasUnitsAndStopsAtTheEnd) {
  world.SetScreenSize({1600, 1200});  // two pixels per unit
  Button* row = MakeButton("Row", scroll->content->Owner(), {0, 0}, {200, 40});
  RectOf(row->Owner()).anchorMin = RectOf(row->Owner()).anchorMax = {0.5f, 1};
  RectOf(row->Owner()).anchoredPosition = {0, -20};
  Input& input = world.GetInput();
  // The row covers y 620 to 700 in pixels: the view's top edge is at 350 units and the row is 40
  // high.
  input.PressTouch(0, {800, 680});  // on the row
  Frame();
  input.MoveTouch(0, {800, 720});  // past the threshold: the drag begins here
  Frame();
  EXPECT_FALSE(row->IsPressed());
  // The content moves by the 100 pixels since the drag began, which is 50 units; the 40 pixels
  // that started the drag are not added. The normalized position is then 1 - 50 / 300 = 0.833333.
  input.MoveTouch(0, {800, 820});
  Frame();
  EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 50);
  // Far more than the list can scroll, so it stops at 300.
  input.MoveTouch(0, {800, 2000});
  Frame();
  input.ReleaseTouch(0);
  Frame();
  EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.y, 300);
  EXPECT_THAT(moves, ElementsAre("(0, 0.833333)", "(0, 0)"));
  // The drag took the press from the row: no click.
  EXPECT_THAT(clicks, IsEmpty());
}

}  // namespace
}  // namespace kb::test
