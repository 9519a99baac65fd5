// The outline manager: a pass is on exactly while a highlight of its list is visible, checked
// once at the end of the frame; and the pulse of the outline colours.

#include "player/OutlineActivity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/scene/World.h"
#include "player/OutlineBlink.h"

namespace kb {
namespace {

// Each test gets a fresh world with one "Systems" object that carries the manager and the blink,
// with the two passes on child objects. A test edits a list, calls UpdateOutlines to ask for a
// check, and runs Frame before it reads the passes, because the request alone changes nothing.
class OutlineActivityTest : public ::testing::Test {
 protected:
  OutlineActivityTest() {
    // Built outside the world, so that the manager finds its passes when it is created.
    auto systems = std::make_unique<GameObject>("Systems");
    install = AddPass(*systems, "Install Pass", {0, 1, 0, 1});
    remove = AddPass(*systems, "Remove Pass", {1, 0, 0, 1});
    blink = systems->AddComponent<OutlineBlink>();
    blink->settings = {install, remove};
    outlines = systems->AddComponent<OutlineActivity>();
    outlines->outlineBlink = blink;
    outlines->InstallOutlineFeature = install;
    outlines->RemoveOutlineFeature = remove;
    // Moving the unique_ptr hands over ownership but leaves the object at its address, so the
    // pointers stored above stay valid. The links have to be set before this call.
    world.Adopt(std::move(systems));
  }

  static OutlinePass* AddPass(GameObject& parent, std::string name, Color color) {
    auto object = std::make_unique<GameObject>(std::move(name));
    auto* pass = object->AddComponent<OutlinePass>();
    pass->color = color;
    parent.AddDetachedChild(std::move(object));
    // The parent owns the pass's object by now; the raw pointer only observes it.
    return pass;
  }

  GameObject* Highlight(const std::string& name, bool visible) {
    GameObject* object = world.CreateObject(name);
    object->SetActive(visible);
    return object;
  }

  void Frame() { world.Frame(Time::kFixedStep); }

  World world;
  OutlinePass* install = nullptr;
  OutlinePass* remove = nullptr;
  OutlineBlink* blink = nullptr;
  OutlineActivity* outlines = nullptr;
};

TEST_F(OutlineActivityTest, BothPassesStartOff) {
  EXPECT_EQ(OutlineActivity::instance.Get(), outlines);
  EXPECT_FALSE(install->Enabled());
  EXPECT_FALSE(remove->Enabled());
}

// The same for either list: a highlight listed twice and taken out once still counts.
TEST_F(OutlineActivityTest, AHighlightListedTwiceAndRemovedOnceKeepsItsPassOn) {
  // Both rounds share one world and one manager, so the first has to empty its list and switch its
  // pass off before the second expects that pass to be off.
  for (const bool forInstall : {true, false}) {
    const char* what = forInstall ? "install" : "remove";
    auto& list = forInstall ? outlines->outlinesInScene_Install : outlines->outlinesInScene_Remove;
    OutlinePass* pass = forInstall ? install : remove;
    OutlinePass* other = forInstall ? remove : install;
    bool& need = forInstall ? blink->needInstallOutline : blink->needRemoveOutline;
    GameObject* highlight = Highlight("Highlight", true);

    OutlineActivity::AddTo(list, highlight);
    OutlineActivity::AddTo(list, highlight);
    outlines->UpdateOutlines();
    Frame();
    EXPECT_TRUE(pass->Enabled()) << what;
    EXPECT_TRUE(need) << what;
    EXPECT_FALSE(other->Enabled()) << what;

    // The list goes from two entries to one, and one visible entry is enough to keep the pass on.
    // The second removal takes it to zero.
    OutlineActivity::RemoveOneFrom(list, highlight);
    outlines->UpdateOutlines();
    Frame();
    EXPECT_TRUE(pass->Enabled()) << what;
    EXPECT_EQ(list.size(), 1u) << what;

    OutlineActivity::RemoveOneFrom(list, highlight);
    outlines->UpdateOutlines();
    Frame();
    EXPECT_FALSE(pass->Enabled()) << what << ": an empty list switches its pass off";
    EXPECT_FALSE(need) << what;
    world.DestroyImmediate(highlight);
  }
}

TEST_F(OutlineActivityTest, HidingTheLastVisibleHighlightSwitchesThePassOffAtTheEndOfTheFrame) {
  GameObject* hidden = Highlight("Hidden", false);
  GameObject* shown = Highlight("Shown", true);
  // One hidden and one visible highlight: the pass needs only one visible entry, not all of them.
  OutlineActivity::AddTo(outlines->outlinesInScene_Install, hidden);
  OutlineActivity::AddTo(outlines->outlinesInScene_Install, shown);
  outlines->UpdateOutlines();
  EXPECT_FALSE(install->Enabled()) << "not before the end of the frame";
  Frame();
  ASSERT_TRUE(install->Enabled());

  shown->SetActive(false);
  outlines->UpdateOutlines();
  EXPECT_TRUE(install->Enabled());
  Frame();
  EXPECT_FALSE(install->Enabled());
  EXPECT_FALSE(blink->needInstallOutline);
  EXPECT_EQ(outlines->outlinesInScene_Install.size(), 2u) << "hidden highlights stay listed";

  // A highlight inside a hidden object is not visible either.
  GameObject* parent = Highlight("Case", false);
  // The highlight is active itself from here on, but its parent is not. A check of its own flag
  // alone would switch the pass on.
  shown->SetParent(parent);
  shown->SetActive(true);
  outlines->UpdateOutlines();
  Frame();
  EXPECT_FALSE(install->Enabled());
  parent->SetActive(true);
  outlines->UpdateOutlines();
  Frame();
  EXPECT_TRUE(install->Enabled());
}

TEST_F(OutlineActivityTest, ManyChangesInOneFrameCostOneRefresh) {
  Frame();
  // Counted after a frame has run, so that the difference below comes from the ten requests alone.
  const std::size_t before = world.Sequences().Count();
  for (int i = 0; i < 10; ++i) {
    // Only the tenth highlight is visible, while the refresh is asked for when the first, hidden
    // one is listed. The pass can come on only if the lists are read at the end of the frame and
    // not at the request.
    OutlineActivity::AddTo(outlines->outlinesInScene_Remove, Highlight("Screw " + std::to_string(i), i == 9));
    outlines->UpdateOutlines();
  }
  EXPECT_EQ(world.Sequences().Count(), before + 1);
  Frame();
  EXPECT_TRUE(remove->Enabled()) << "the refresh sees the lists as the frame left them";
  // The pass is given the nine hidden highlights too, not just the visible one.
  EXPECT_EQ(remove->objects.size(), 10u);

  // The next frame's changes ask anew.
  outlines->outlinesInScene_Remove.clear();
  outlines->UpdateOutlines();
  Frame();
  EXPECT_FALSE(remove->Enabled());
}

TEST_F(OutlineActivityTest, DestroyedHighlightsDropOutOfTheLists) {
  GameObject* highlight = Highlight("Remove", true);
  OutlineActivity::AddTo(outlines->outlinesInScene_Remove, highlight);
  outlines->UpdateOutlines();
  Frame();
  ASSERT_TRUE(remove->Enabled());
  // Nothing takes the entry out of the list by hand; the next refresh has to drop it.
  world.DestroyImmediate(highlight);
  outlines->UpdateOutlines();
  Frame();
  EXPECT_FALSE(remove->Enabled());
  EXPECT_TRUE(outlines->outlinesInScene_Remove.empty());
}

// alpha = (sin(t × 2.25) + 1) / 2 of unscaled time, each style keeping its own colour.
TEST_F(OutlineActivityTest, ThePulseFollowsUnscaledTimeWhileAPassNeedsIt) {
  // At 0.4 s of real time this gives (sin(0.9) + 1) / 2, about 0.89. A clock slowed to half speed
  // would read 0.2 s and give about 0.72, so the two are easy to tell apart.
  auto expectedAlpha = [&] { return static_cast<float>((std::sin(world.GetTime().RealTime() * 2.25) + 1) * 0.5); };
  EXPECT_EQ(blink->colorsNormal.size(), 2u);
  Frame();
  EXPECT_EQ(install->color.a, 1.0f) << "no pulse while no pass is needed";

  blink->needRemoveOutline = true;
  world.GetTime().SetTimeScale(0.5f);  // physics then steps once per 0.04 s of real time
  for (int i = 0; i < 30; ++i) {
    world.Frame(0.04);
    const std::string when = "at " + std::to_string(world.GetTime().RealTime()) + " s";
    EXPECT_NEAR(blink->alpha, expectedAlpha(), 1e-5f) << when;
    EXPECT_EQ(install->color.a, blink->alpha) << when;
    // Both passes pulse although only the remove flag is set, and only their alpha changes: the
    // green and red given in the fixture stay.
    EXPECT_EQ(remove->color.a, blink->alpha) << when;
    EXPECT_EQ(install->color.g, 1.0f) << when;
    EXPECT_EQ(remove->color.r, 1.0f) << when;
    EXPECT_EQ(remove->color.g, 0.0f) << when;
  }

  blink->needRemoveOutline = false;
  const float frozen = blink->alpha;
  // Without a pass that needs it the pulse holds its last alpha; it neither runs on nor returns to
  // 1.
  world.Frame(0.5);
  EXPECT_EQ(blink->alpha, frozen);
}

}  // namespace
}  // namespace kb
