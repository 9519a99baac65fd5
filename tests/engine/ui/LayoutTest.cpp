/*
 * Builds small widget trees on a canvas, lets a frame or a forced layout settle them, and compares
 * the resulting rectangles with numbers worked out by hand. The canvas measures 800 by 600 units
 * with y pointing up, and a rectangle is given as its lower-left corner and its size. The first
 * tests cover anchors, offsets and the scale from canvas units to pixels. The later ones add
 * layout groups and fitters, whose results depend on each other and have to agree by the end of
 * the pass.
 */
#include <gtest/gtest.h>

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace kb::test {
namespace {

struct AnchorCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  UiRect expected;
};

using UiAnchors = UiTest;

// The rectangle is read with no frame in between, so it must follow from the fields on request.
TEST_F(UiAnchors, RectanglesFollowAnchorsPivotAndSize) {
  // The parent covers (200, 200) to (600, 400) of the canvas.
  GameObject* parent = Widget("Parent", canvasObject, {0, 0}, {400, 200});
  // In the first case the anchors meet at the parent's centre, (400, 300). The position moves the
  // pivot to (410, 320), and half the size taken off gives the corner (360, 295). Where the
  // anchors lie apart, sizeDelta is added to the span between them: 400 - 20 = 380 wide and 200 -
  // 10 = 190 high in the second case.
  const AnchorCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {360, 295, 100, 50}},
      {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {210, 205, 380, 190}},
      {"stretched, moved", {0, 0}, {1, 1}, {0, 0}, {10, 0}, {0, 0}, {210, 200, 400, 200}},
      {"bottom left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 50}, {205, 205, 50, 50}},
      {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {545, 345, 50, 50}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {200, 370, 400, 30}},
  };
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* child = Widget(c.name, parent, {}, {});
    RectTransform& rect = RectOf(child);
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.anchoredPosition;
    rect.sizeDelta = c.sizeDelta;
    ExpectRect(rect.CanvasRect(), c.expected);
  }
}

TEST_F(UiAnchors, CornerOffsetsPlaceAStretchedWidget) {
  GameObject* parent = Widget("Parent", canvasObject, {0, 0}, {400, 200});
  RectTransform& rect = RectOf(Widget("Window", parent, {30, 30}, {100, 100}));
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  // Offsets are measured from the anchored corners, so the anchors are set first. The lower-left
  // corner becomes (200 + 10, 200 + 20) and the upper-right (600 - 30, 400 - 40), which leaves 360
  // by 140.
  rect.SetOffsetMin({10, 20});
  rect.SetOffsetMax({-30, -40});
  ExpectRect(rect.CanvasRect(), {210, 220, 360, 140});
  EXPECT_EQ(rect.OffsetMin(), (Vector2{10, 20}));
  EXPECT_EQ(rect.OffsetMax(), (Vector2{-30, -40}));
}

struct ScaleCase {
  Vector2 screen;
  ScaleMode mode;
  // 0 follows the width alone, 1 the height alone, and values between mix the two.
  float match;
  float expected;
  // The defaults let the rows about matching leave out the last two values.
  ScreenMatchMode matchMode = ScreenMatchMode::MatchWidthOrHeight;
  bool turns = true;  // the reference turns with a portrait screen
};

TEST_F(UiAnchors, TheScaleFactorFollowsTheScreenAgainstTheReferenceResolution) {
  // Counts only in the ConstantPixelSize row. The other rows would come out 1.5 times too large if
  // it leaked into them.
  canvas->scaleFactor = 1.5f;
  // The reference is 800 by 600. At 1600x600 the ratios are 2 and 1, and a match of 0.5 gives
  // their geometric mean, the root of 2; at 1600x300 they are 2 and 0.5, which cancel out to 1.
  // Expand takes the smaller ratio and Shrink the larger. For 450x1600 the reference turns to 600
  // by 800, so the ratios are 0.75 and 2 and Expand gives 0.75.
  const ScaleCase cases[] = {
      {{800, 600}, ScaleMode::ScaleWithScreenSize, 0, 1},
      {{1600, 1200}, ScaleMode::ScaleWithScreenSize, 0, 2},
      {{1600, 600}, ScaleMode::ScaleWithScreenSize, 0, 2},
      {{1600, 600}, ScaleMode::ScaleWithScreenSize, 1, 1},
      {{1600, 600}, ScaleMode::ScaleWithScreenSize, 0.5f, 1.41421356f},
      {{1600, 300}, ScaleMode::ScaleWithScreenSize, 0.5f, 1},
      {{1600, 1200}, ScaleMode::ConstantPixelSize, 0, 1.5f},
      // Unturned, a portrait screen keeps the landscape reference's whole width, or its whole height.
      {{600, 800}, ScaleMode::ScaleWithScreenSize, 0.5f, 0.75f, ScreenMatchMode::Expand, false},
      {{600, 800}, ScaleMode::ScaleWithScreenSize, 0.5f, 1.33333333f, ScreenMatchMode::Shrink, false},
      // Turned, it scales as the same screen held sideways does: 800x600 against 800x600.
      {{600, 800}, ScaleMode::ScaleWithScreenSize, 0.5f, 1, ScreenMatchMode::Expand},
      {{450, 1600}, ScaleMode::ScaleWithScreenSize, 0.5f, 0.75f, ScreenMatchMode::Expand},
      {{1600, 1200}, ScaleMode::ScaleWithScreenSize, 0, 2, ScreenMatchMode::Expand},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
    world.SetScreenSize(c.screen);
    canvas->scaleMode = c.mode;
    canvas->matchWidthOrHeight = c.match;
    canvas->screenMatchMode = c.matchMode;
    canvas->turnsWithScreen = c.turns;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.expected);
    // In pixels the canvas covers the whole screen, whatever the scale factor is.
    ExpectRect(RectOf(canvasObject).Rect(), {0, 0, c.screen.x, c.screen.y});
  }
}

// The screen is twice the reference, so the factor is 2. The box's corner is (500 - 25, 300 - 10)
// = (475, 290) in canvas units, and each of the four numbers doubles in pixels. Width stays in
// canvas units.
TEST_F(UiAnchors, PixelRectanglesAreCanvasUnitsTimesTheScaleFactor) {
  world.SetScreenSize({1600, 1200});
  RectTransform& rect = RectOf(Widget("Box", canvasObject, {100, 0}, {50, 20}));
  ExpectRect(rect.CanvasRect(), {475, 290, 50, 20});
  ExpectRect(rect.Rect(), {950, 580, 100, 40});
  EXPECT_FLOAT_EQ(rect.Width(), 50);
}

TEST_F(UiAnchors, WidgetObjectsSitAtTheirPivotAndTheirMovesComeBack) {
  world.SetScreenSize({1600, 1200});
  GameObject* box = Widget("Box", canvasObject, {100, 50}, {50, 20});
  Frame();
  // The local position is in canvas units from the canvas's centre. The world position is in
  // pixels: (400 + 100) * 2 = 1000 and (300 + 50) * 2 = 700.
  EXPECT_EQ(box->LocalPosition(), (Vector3{100, 50, 0}));
  EXPECT_EQ(box->Position(), (Vector3{1000, 700, 0}));

  // An animation or game code moving the object moves the widget.
  box->SetLocalPosition({120, 40, 3});
  Frame();
  // The frame takes x and y over into the anchored position and must not write the old place back
  // over the move. The z value has no counterpart in the rectangle and stays on the object.
  EXPECT_EQ(RectOf(box).anchoredPosition, (Vector2{120, 40}));
  EXPECT_EQ(box->LocalPosition(), (Vector3{120, 40, 3}));

  // Before any layout, the rectangle's own local position is the way to place a widget.
  GameObject* fresh = Widget("Fresh", canvasObject, {0, 0}, {10, 10});
  RectOf(fresh).anchorMin = RectOf(fresh).anchorMax = {1, 1};
  // The local position counts from the canvas's centre, the anchored one from the anchor in the
  // upper-right corner, which is (400, 300) away: -30 - 400 = -430 and 20 - 300 = -280.
  RectOf(fresh).SetLocalPosition({-30, 20, 0});
  EXPECT_EQ(RectOf(fresh).anchoredPosition, (Vector2{-430, -280}));
  Frame();
  EXPECT_EQ(fresh->LocalPosition(), (Vector3{-30, 20, 0}));
}

class UiLayout : public UiTest {
 protected:
  // With the default measurer a character is half the font size wide, a line 1.2 high.
  Text* Label(GameObject* parent, const std::string& name, const std::string& text) {
    // The size starts at zero, so any width or height seen later came from measuring the text or
    // from a group or fitter.
    GameObject* object = Widget(name, parent, {}, {0, 0});
    auto* label = object->AddComponent<Text>();
    label->text = text;
    label->fontSize = 10;
    return label;
  }

  // Adds a group that sets its children's sizes itself and stretches none of them, so they get
  // their preferred size. Returns the group so that a test can change single settings.
  template <class Group>
  Group* Stack(GameObject* object, float spacing) {
    auto* group = object->AddComponent<Group>();
    group->spacing = spacing;
    group->childControlWidth = group->childControlHeight = true;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    return group;
  }

  // Makes the object as large as its content asks for in both directions.
  static void FitToContent(GameObject* object) {
    auto* fitter = object->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = fitter->verticalFit = FitMode::PreferredSize;
  }
};

// The panel's size depends on its rows and theirs on their labels, while places are handed down
// the other way. A single Frame must get through both directions.
TEST_F(UiLayout, NestedGroupsWithFittersSettleWithinOneFrame) {
  GameObject* panel = Widget("Panel", canvasObject, {0, 0}, {0, 0});
  // Pins the upper-left corner to (400, 300), so the panel grows to the right and downwards.
  RectOf(panel).pivot = {0, 1};
  Stack<VerticalLayoutGroup>(panel, 5)->padding = {10, 10, 10, 10};
  FitToContent(panel);
  GameObject* first = Widget("First", panel, {}, {});
  Stack<HorizontalLayoutGroup>(first, 4);
  Label(first, "A", "abcd");  // 20 × 12
  Label(first, "B", "ab");    // 10 × 12
  GameObject* second = Widget("Second", panel, {}, {});
  Stack<HorizontalLayoutGroup>(second, 4);
  Text* wide = Label(second, "C", "abcdefgh");  // 40 × 12
  // Inactive and far larger than the rest, so counting it by mistake would show at once in the
  // panel's size.
  Widget("Hidden", panel, {}, {500, 500})->SetActive(false);

  Frame();
  // 10 + max(20 + 4 + 10, 40) + 10 wide; 10 + 12 + 5 + 12 + 10 high; the top stays put.
  ExpectRect(RectOf(panel).CanvasRect(), {400, 251, 60, 49});
  // The padding puts the row's top at 300 - 10 = 290 and its lower edge at 278. The next row lies
  // 5 + 12 lower, at 261, and "B" starts at 410 + 20 + 4 = 434.
  ExpectRect(RectOf(first).CanvasRect(), {410, 278, 34, 12});
  ExpectRect(RectOf(first->FindChild("B")).CanvasRect(), {434, 278, 10, 12});
  ExpectRect(RectOf(second).CanvasRect(), {410, 261, 40, 12});

  // Ten characters make the row 50 wide, so the panel needs 10 + 50 + 10 = 70. With one row left
  // it is 10 + 12 + 10 = 32 high, and the second row moves up into the first one's place.
  wide->text = "abcdefghij";
  world.Destroy(first);
  Frame();
  // The row being destroyed no longer counts by the end of the frame.
  ExpectRect(RectOf(panel).CanvasRect(), {400, 268, 70, 32});
  ExpectRect(RectOf(second).CanvasRect(), {410, 278, 50, 12});
}

// Hidden subtrees are not laid out; one changed while hidden (text, size, a moved object,
// a new child) comes out, once shown, as a twin that stayed visible through the same changes.
TEST_F(UiLayout, AWidgetChangedWhileHiddenIsLaidOutWhenShown) {
  const auto build = [&](const std::string& name, float x) {
    GameObject* panel = Widget(name, canvasObject, {x, 0}, {0, 0});
    Stack<VerticalLayoutGroup>(panel, 5)->padding = {10, 10, 10, 10};
    FitToContent(panel);
    GameObject* row = Widget("Row", panel, {}, {});
    Stack<HorizontalLayoutGroup>(row, 4);
    Label(row, "Label", "ab");
    // Left out of the stacking, so its size and place are its own and the later changes to them
    // must survive the layout.
    Widget("Free", panel, {0, 0}, {30, 30})->AddComponent<LayoutElement>()->ignoreLayout = true;
    return panel;
  };
  GameObject* hidden = build("Hidden", -200);
  GameObject* shown = build("Shown", 200);
  Frame();
  hidden->SetActive(false);
  // Gives the world a frame with the panel hidden before the changes, so they really reach a
  // subtree that is not being laid out.
  Frame();
  // The same edits go to both panels, which makes the visible one the yardstick.
  for (GameObject* panel : {hidden, shown}) {
    panel->FindPath("Row/Label")->GetComponent<Text>()->text = "abcdefgh";
    RectOf(panel->FindChild("Free")).sizeDelta = {40, 20};
    panel->FindChild("Free")->SetLocalPosition({15, -5, 0});
    Label(panel, "Added", "abc");
  }
  Frame();
  Frame();
  hidden->SetActive(true);
  Frame();
  for (const char* path : {"Row", "Row/Label", "Free", "Added"}) {
    SCOPED_TRACE(path);
    const UiRect a = RectOf(hidden->FindPath(path)).CanvasRect();
    const UiRect b = RectOf(shown->FindPath(path)).CanvasRect();
    // The twins stand at x -200 and 200, so equal layouts differ by exactly 400 in x and in
    // nothing else.
    ExpectRect(a, {b.x - 400, b.y, b.width, b.height});
    EXPECT_EQ(hidden->FindPath(path)->LocalPosition(), shown->FindPath(path)->LocalPosition());
  }
  EXPECT_EQ(RectOf(hidden).CanvasRect().Size(), RectOf(shown).CanvasRect().Size());
  // A fixed number besides the comparison: eight characters of 5 units. Two twins that were both
  // out of date would agree with each other but fail here.
  EXPECT_FLOAT_EQ(RectOf(hidden->FindPath("Row/Label")).Width(), 40);
}

TEST_F(UiLayout, AGroupStacksChildrenAtTheSizesTheirFittersGaveThemThatFrame) {
  GameObject* column = Widget("Column", canvasObject, {0, 0}, {200, 200});
  // Made without Stack, because the heights should come from the labels' own fitters and not from
  // the group.
  auto* group = column->AddComponent<VerticalLayoutGroup>();
  group->childForceExpandHeight = false;
  Text* first = Label(column, "First", "one");
  Label(column, "Second", "two");
  for (Text* label : column->GetComponentsInChildren<Text>())
    label->Owner()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  Frame();
  first->text = "one\ntwo\nthree";  // three lines, 36 high
  // Runs the layout without a frame. The first label's new height must be known before the second
  // is placed, or the second would stay where a single line had left it.
  Ui().ForceLayout();
  EXPECT_FLOAT_EQ(RectOf(first->Owner()).Height(), 36);
  // The column's top edge is at 300 + 100 = 400. Three lines of 12 and the second label's own 12
  // lie above its lower edge.
  EXPECT_FLOAT_EQ(RectOf(column->FindChild("Second")).CanvasRect().y, 400 - 36 - 12);
}

TEST_F(UiLayout, FlexibleChildrenShareTheRoomLeft) {
  GameObject* bar = Widget("Bar", canvasObject, {0, 0}, {300, 20});
  auto* row = Stack<HorizontalLayoutGroup>(bar, 0);
  // Switched back on after Stack turned it off, so each label takes a share of the spare width.
  row->childForceExpandWidth = true;
  Label(bar, "A", "abcd")->Owner()->AddComponent<LayoutElement>()->preferredWidth = 60;  // over the text's 20
  Label(bar, "B", "abcdefgh");                                                           // preferred 40
  GameObject* badge = Widget("Badge", bar, {0, 0}, {5, 5});
  badge->AddComponent<LayoutElement>()->ignoreLayout = true;
  Frame();
  // 200 left over, shared equally by the two forced-flexible labels.
  EXPECT_FLOAT_EQ(RectOf(bar->FindChild("A")).Width(), 160);
  // The preferred widths 60 and 40 leave 200 of the 300. Each label gets 100 more, so they are 160
  // and 140 wide, and "B" starts at the bar's left edge, 250, plus 160.
  EXPECT_FLOAT_EQ(RectOf(bar->FindChild("B")).Width(), 140);
  EXPECT_FLOAT_EQ(RectOf(bar->FindChild("B")).CanvasRect().x, 410);
  // The badge ignores the layout: it takes no share of the room and stays 5 by 5 around the
  // canvas's centre.
  EXPECT_EQ(RectOf(badge).CanvasRect(), (UiRect{397.5f, 297.5f, 5, 5}));
}

struct GridCase {
  const char* name;
  GridConstraint constraint;
  // Columns or rows, depending on the constraint; the flexible case works its columns out from the
  // width.
  int count;
  Vector2 groupSize;
  int probe;            // child whose cell is checked
  Vector2 probeCorner;  // its upper-left corner from the group's upper-left
  float fittedHeight;
};

TEST_F(UiLayout, GridsFillRowsFromTheUpperLeft) {
  // Seven cells in three columns need three rows, 3 * 50 + 2 * 10 = 170 high. A width of 250 holds
  // four columns (4 * 50 + 3 * 10 = 230), and two rows also need four, so both are 110 high. The
  // probe is in each case the second cell of the second row, which is child 4 with three columns
  // and child 5 with four.
  const GridCase cases[] = {
      // 60-unit steps (50 cells, 10 apart).
      {"three columns", GridConstraint::FixedColumnCount, 3, {500, 0}, 4, {60, 60}, 170},
      {"as many columns as fit", GridConstraint::Flexible, 0, {250, 0}, 5, {60, 60}, 110},
      {"two rows", GridConstraint::FixedRowCount, 2, {500, 0}, 5, {60, 60}, 110},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* grid = Widget(c.name, canvasObject, {0, 0}, c.groupSize);
    auto* group = grid->AddComponent<GridLayoutGroup>();
    group->cellSize = {50, 50};
    group->spacing = {10, 10};
    group->constraint = c.constraint;
    group->constraintCount = c.count;
    grid->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    // The cells start at 1 by 1, so a width of 50 further down proves that the group's cell size
    // was applied.
    for (int i = 0; i < 7; ++i) Widget("Cell" + std::to_string(i), grid, {}, {1, 1});
    Frame();
    const UiRect area = RectOf(grid).CanvasRect();
    EXPECT_FLOAT_EQ(area.height, c.fittedHeight);
    const UiRect cell = RectOf(grid->Child(static_cast<std::size_t>(c.probe))).CanvasRect();
    EXPECT_FLOAT_EQ(cell.x - area.x, c.probeCorner.x);
    // With y pointing up, the distance from the top is the difference between the two upper edges.
    EXPECT_FLOAT_EQ(area.y + area.height - (cell.y + cell.height), c.probeCorner.y);
    EXPECT_FLOAT_EQ(cell.width, 50);
    world.Destroy(grid);
  }
}

struct AspectCase {
  AspectMode mode;
  float ratio;
  Vector2 size;  // before fitting
  Vector2 expected;
};

// The parent is 400 by 200. At ratio 1, fitting inside is limited by the height and gives 200 by
// 200, while enveloping must cover the width and gives 400 by 400. At ratio 4 they give 400 by 100
// and 800 by 200.
TEST_F(UiLayout, AspectRatioFitterKeepsTheRatio) {
  GameObject* parent = Widget("Parent", canvasObject, {0, 0}, {400, 200});
  const AspectCase cases[] = {
      {AspectMode::WidthControlsHeight, 2, {100, 10}, {100, 50}},
      {AspectMode::HeightControlsWidth, 2, {10, 100}, {200, 100}},
      {AspectMode::FitInParent, 1, {10, 10}, {200, 200}},
      {AspectMode::FitInParent, 4, {10, 10}, {400, 100}},
      {AspectMode::EnvelopeParent, 1, {10, 10}, {400, 400}},
      {AspectMode::EnvelopeParent, 4, {10, 10}, {800, 200}},
  };
  for (const AspectCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << ", ratio " << c.ratio);
    GameObject* child = Widget("Child", parent, {0, 0}, c.size);
    auto* fitter = child->AddComponent<AspectRatioFitter>();
    fitter->aspectMode = c.mode;
    fitter->aspectRatio = c.ratio;
    Frame();
    EXPECT_EQ(RectOf(child).CanvasRect().Size(), c.expected);
    // The fitter may change the size but not the middle, so even a child larger than the parent
    // stays centred on it.
    EXPECT_EQ(RectOf(child).CanvasRect().Center(), RectOf(parent).CanvasRect().Center());
    // Removed at once, so the next case starts with an empty parent.
    world.DestroyImmediate(child);
  }
}

}  // namespace
}  // namespace kb::test
