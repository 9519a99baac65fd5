// The desktop of the monitor's screen, from its real template: programs opened from their
// icons, selected, closed with their task entries following, and windows kept within bounds.

#include "computer/LaptopDesktop.h"

#include <gtest/gtest.h>

#include "computer/DragWindow.h"
#include "computer/GUIWindow.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace kb {
namespace {

// Builds the monitor's screen from its template in an empty world and drives the desktop through
// the callbacks a user's clicks and drags would raise. The fixture keeps the desktop and its task
// bar, and its helpers turn a program index into a window and a task bar position into a
// highlight. The first test follows the numbering shared by programs, task entries and windows as
// programs close. The other two call the drag and maximise handlers directly and compare the
// window's rectangle, with no frame run in between.
class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.SetAssets(&assets);
    world.SetPrefs(&prefs);
    GameObject* canvas = world.CreateObject("Screen");
    canvas->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    const GameObject* screenTemplate = assets.Template("MonitorScreen");
    ASSERT_TRUE(screenTemplate);
    GameObject* screen = world.Instantiate(*screenTemplate, canvas);
    screen->Child(1)->SetActive(true);
    desktop = screen->Child(1)->GetComponentInChildren<LaptopDesktop>();
    ASSERT_TRUE(desktop);
    world.Frame(1.0 / 60);
    tasks = desktop->TasksTransform.Get();
  }
  // The program must be open: ProgramObject is empty once its program has closed, and this
  // dereferences it unchecked.
  DragWindow* Window(int program) const {
    return desktop->programms[program].ProgramObject->Child(2)->GetComponent<DragWindow>();
  }
  // Takes a position in the task bar, not a program index. With programs 0 to 2 open, program 2 is
  // at position 3.
  bool Marked(int position) const { return tasks->Child(position)->Child(0)->ActiveSelf(); }

  AssetLibrary assets{KB_ASSETS_DIR};
  MemoryPreferenceStore prefs;
  World world;
  LaptopDesktop* desktop = nullptr;
  GameObject* tasks = nullptr;
};

TEST_F(DesktopTest, ClosingTheFirstOfThreeProgramsMovesTheOthersDownTheTaskBar) {
  GameObject* icons = desktop->TagsTransform.Get();
  ASSERT_EQ(icons->ChildCount(), desktop->programms.size());
  for (int i = 0; i < 3; ++i) icons->Child(i)->GetComponent<Button>()->onClick.Invoke();
  icons->Child(0)->GetComponent<Button>()->onClick.Invoke();  // open already: nothing more
  world.Frame(1.0 / 60);
  // Three programs make four children because position 0 is held by an entry that belongs to none
  // of them, so program i opened in order lands at i + 1.
  ASSERT_EQ(tasks->ChildCount(), 4u);
  EXPECT_TRUE(desktop->CheckToOpen("Mail"));
  EXPECT_TRUE(Marked(3));
  EXPECT_EQ(Window(2)->TaskIndex, 3);

  desktop->CloseProgram(0);
  world.Frame(1.0 / 60);
  EXPECT_EQ(tasks->ChildCount(), 3u);
  EXPECT_FALSE(desktop->CheckToOpen("Browser"));
  // The closed program falls back to 0, the position no program takes. Those behind it move down
  // by one, 2 to 1 and 3 to 2, and each window's TaskIndex has to follow or it would point at
  // another program's entry.
  EXPECT_EQ(desktop->programms[0].HierarchyIndex, 0);
  EXPECT_EQ(desktop->programms[1].HierarchyIndex, 1);
  EXPECT_EQ(desktop->programms[2].HierarchyIndex, 2);
  EXPECT_EQ(Window(1)->TaskIndex, 1);
  EXPECT_EQ(Window(2)->TaskIndex, 2);
  EXPECT_EQ(desktop->ProgramTransform->ChildCount(), 2u);

  tasks->Child(1)->GetComponent<Button>()->onClick.Invoke();  // the mail's entry
  world.Frame(1.0 / 60);
  EXPECT_TRUE(Marked(1));
  EXPECT_FALSE(Marked(2));
  EXPECT_EQ(desktop->ProgramTransform->Child(1), desktop->programms[1].ProgramObject.Get()) << "drawn in front";
  EXPECT_EQ(Window(1)->Owner()->GetComponent<Image>()->color, Window(1)->selectColor);
  EXPECT_EQ(Window(2)->Owner()->GetComponent<Image>()->color, Window(2)->waitColor);
  // The close button of a window closes its own program.
  Window(2)->CloseButton->onClick.Invoke();
  world.Frame(1.0 / 60);
  EXPECT_EQ(tasks->ChildCount(), 2u);
  EXPECT_FALSE(desktop->programms[2].ProgramObject);
}

TEST_F(DesktopTest, AWindowDraggedPastTheRightBoundIsPutBackAndThatStepIgnored) {
  desktop->OpenProgram(0);
  DragWindow* window = Window(0);
  auto* rect = window->Owner()->GetComponent<RectTransform>();
  PointerEvent step;
  step.canvasDelta = {30, 10};
  window->OnDrag(step);
  EXPECT_EQ(rect->anchoredPosition, (Vector2{30, 10}));
  // The window already stands on the bound when the next step arrives. That step only resets x to
  // OffsetXPower - MaxXOffset and its own (30, 10) is dropped, so y stays 10; the step after it
  // counts again and gives x + 30 and y 20.
  rect->SetAnchoredPosition({window->MaxXOffset, 10});
  window->OnDrag(step);
  EXPECT_EQ(rect->anchoredPosition, (Vector2{window->OffsetXPower - window->MaxXOffset, 10}));
  window->OnDrag(step);
  EXPECT_EQ(rect->anchoredPosition, (Vector2{window->OffsetXPower - window->MaxXOffset + 30, 20}));
  rect->SetAnchoredPosition({0, -window->MaxYOffset});
  // BoundCheck corrects as well as reports: false means it has just moved the window, so a second
  // call finds it within bounds and returns true.
  EXPECT_FALSE(window->BoundCheck());
  EXPECT_EQ(rect->anchoredPosition.y, window->MaxYOffset - window->OffsetYPower);
  EXPECT_TRUE(window->BoundCheck());
}

TEST_F(DesktopTest, AMaximisedWindowFillsTheDesktopStaysPutAndComesBackToItsPlace) {
  desktop->OpenProgram(2);
  DragWindow* window = Window(2);
  auto* rect = window->Owner()->GetComponent<RectTransform>();
  auto* maximise = window->Owner()->GetComponent<GUIWindow>();
  ASSERT_TRUE(maximise);
  std::vector<bool> heard;
  maximise->onExpand.Add([&](const Argument& a) { heard.push_back(*a.AsBool()); });
  rect->SetAnchoredPosition({-100, 40});
  // Taken before maximising, because stretching the anchors changes what sizeDelta means and the
  // old value must come back with them.
  const Vector2 size = rect->sizeDelta;
  maximise->Expand();
  EXPECT_EQ(rect->anchorMin, (Vector2{0, 0}));
  EXPECT_EQ(rect->anchorMax, (Vector2{1, 1}));
  // With the anchors on the parent's corners, the offsets are the margins to its edges, so they
  // describe the filled window where a size would not.
  EXPECT_EQ(rect->OffsetMin(), (Vector2{maximise->OffsetLeft, maximise->OffsetDown}));
  EXPECT_EQ(rect->OffsetMax(), (Vector2{maximise->OffsetRight, maximise->OffsetTop}));
  PointerEvent step;
  step.canvasDelta = {30, 10};
  window->OnDrag(step);
  EXPECT_EQ(rect->OffsetMin(), (Vector2{maximise->OffsetLeft, maximise->OffsetDown})) << "dragged while maximised";
  maximise->Expand();
  EXPECT_EQ(rect->anchorMin, (Vector2{0.5f, 0.5f}));
  EXPECT_EQ(rect->sizeDelta, size);
  EXPECT_EQ(rect->anchoredPosition, (Vector2{-100, 40}));
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace kb
