// Screen pages shown and hidden with their clips, and the cheap still-view mode.

#include <gtest/gtest.h>

#include "engine/animation/AnimationPlayer.h"
#include "engine/log/Log.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/World.h"
#include "shell/CanvasAnimationManager.h"
#include "shell/UI.h"

namespace kb::test {
namespace {

AnimationClip Clip(std::string name, float length, std::string endEvent = {}) {
  AnimationClip clip;
  clip.name = std::move(name);
  clip.length = length;
  // The event sits at the clip's full length, so it fires as playback reaches the end; without a
  // name the clip ends silently.
  if (!endEvent.empty()) clip.events.push_back({length, std::move(endEvent), {}});
  return clip;
}

class UITest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::Clear();
    ui_ = world_.CreateObject("UI")->AddComponent<UI>();
    inventory_ = AddPage("Inventory", true);
    plain_ = AddPage("CaseActions", false);
    // One frame lets the UI start with both pages already registered, before a test begins to
    // switch them.
    world_.Frame(kFrame);
  }

  // The panel starts hidden. Pages are appended in call order, which makes Inventory index 0 and
  // CaseActions index 1.
  GameObject* AddPage(const std::string& name, bool animated) {
    GameObject* panel = world_.CreateObject(name + "Panel");
    panel->SetActive(false);
    if (animated) {
      auto* player = panel->AddComponent<AnimationPlayer>();
      player->AddClip(Clip(name + "On", 0.2f));
      player->AddClip(Clip(name + "Off", 0.3f, "OffCanvas"));
      // The short clips are crossed: a quick show plays OffShort, which therefore carries no
      // event. An OffCanvas event here would hide the page just after it was shown.
      player->AddClip(Clip(name + "OffShort", 0.05f));
      player->AddClip(Clip(name + "OnShort", 0.05f, "OffCanvas"));
      // The profile name matches the page's Name set below, so the clip's callback and the page
      // refer to the same entry.
      panel->AddComponent<CanvasAnimationManager>()->ProfileName = name;
    }
    UIProfile page;
    page.Name = name;
    page.Object = panel;
    page.NeedAnimation = animated;
    page.AnimationOn = name + "On";
    page.AnimationOff = name + "Off";
    // The list takes a copy, so changing the local page after this line would have no effect.
    ui_->UIProfiles.push_back(page);
    return panel;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world_.Frame(kFrame);
  }

  static constexpr double kFrame = 1.0 / 60.0;
  World world_;
  UI* ui_ = nullptr;
  GameObject* inventory_ = nullptr;
  GameObject* plain_ = nullptr;
};

TEST_F(UITest, AQuickShowThenAnAnimatedHideEndsWithTheClipsCallback) {
  ui_->PleaceTurn(true, "Inventory", false);
  auto* player = inventory_->GetComponent<AnimationPlayer>();
  EXPECT_TRUE(Log::Contains("PleaceTurnTrue: Inventory"));
  EXPECT_TRUE(inventory_->ActiveSelf());
  EXPECT_TRUE(player->IsPlaying("InventoryOffShort"));
  // Five frames last about 0.083 s, longer than the 0.05 s short clip.
  Frames(5);
  EXPECT_FALSE(player->IsPlaying());

  ui_->PleaceTurn(false, "Inventory", true);
  EXPECT_TRUE(player->IsPlaying("InventoryOff"));
  // Ten frames are about 0.167 s, inside the 0.3 s clip; the next ten bring it to about 0.333 s,
  // past the end where the event hides the page.
  Frames(10);
  EXPECT_TRUE(inventory_->ActiveSelf()) << "hidden only by the clip's end";
  Frames(10);
  EXPECT_FALSE(inventory_->ActiveSelf());
  EXPECT_TRUE(Log::Contains("OffCanvasAfterAnimation: Inventory"));
  EXPECT_FALSE(ui_->GetPage("Inventory")->AnimationProcess);
}

TEST_F(UITest, PagesWithoutClipsSwitchAtOnce) {
  ui_->PleaceTurn(true, "CaseActions", true);
  EXPECT_TRUE(plain_->ActiveSelf());
  ui_->PleaceTurn(false, "CaseActions", true);
  EXPECT_FALSE(plain_->ActiveSelf());
  // An unknown page is logged like a known one and then nothing is switched; the test requires
  // that the call returns normally.
  ui_->PleaceTurn(true, "Nowhere", true);
  EXPECT_TRUE(Log::Contains("PleaceTurnTrue: Nowhere"));
}

TEST_F(UITest, OffAllCanvasHidesEveryPageAtOnceEvenMidClip) {
  ui_->PleaceTurn(true, "CaseActions", false);
  ui_->PleaceTurn(true, "Inventory", true);
  // Two frames are about 0.033 s, so the 0.2 s show clip is still running when everything is
  // hidden.
  Frames(2);
  ui_->OffAllCanvas();
  EXPECT_FALSE(inventory_->ActiveSelf());
  EXPECT_FALSE(plain_->ActiveSelf());
  EXPECT_TRUE(Log::Contains("OffAllCanvas: Inventory"));
  EXPECT_TRUE(Log::Contains("OffAllCanvas: CaseActions"));
  for (const UIProfile& page : ui_->UIProfiles) EXPECT_FALSE(page.AnimationProcess) << page.Name;
  // Shown again later, the page does not get an old clip's late callback.
  inventory_->SetActive(true);
  // Thirty frames are 0.5 s, longer than the longest clip, so a callback left over from before
  // would have hidden the page by now.
  Frames(30);
  EXPECT_TRUE(inventory_->ActiveSelf());
}

TEST_F(UITest, PagesAreFoundByNameOrPanelName) {
  // The results are compared as pointers, so both lookups must lead to the same page and not
  // merely to an equal one.
  EXPECT_EQ(ui_->GetPage("CaseActionsPanel"), ui_->GetPage(1));
  EXPECT_EQ(ui_->GetPage("X"), nullptr);
  EXPECT_TRUE(Log::Contains("UI PAGE NOT FOUND"));
}

TEST_F(UITest, TheCheapModeCapturesAFrameAndReleasesIt) {
  GameObject* heavy = world_.CreateObject("Heavy");
  GameObject* view = world_.CreateObject("Still");
  view->SetActive(false);
  ui_->ScreenShotView = view->AddComponent<RawImage>();
  ui_->ObjectsForOptimization.emplace_back(heavy);
  GameObject* blur = world_.CreateObject("Blur");
  // The blur's child is what the cheap mode switches, so the test watches the image and not its
  // parent.
  GameObject* blurImage = world_.CreateObject("Image", blur);
  ui_->UIBlur = blur;

  ui_->SetHardcoreOptimization(true);
  EXPECT_EQ(ui_->screenShot, nullptr) << "captured at the end of the frame";
  // The capture waits for the end of a frame, so the still view and the hidden objects are checked
  // after this one.
  Frames(1);
  ASSERT_NE(ui_->screenShot, nullptr);
  EXPECT_EQ(ui_->screenShot->width, static_cast<int>(world_.ScreenSize().x));
  EXPECT_TRUE(view->ActiveSelf());
  EXPECT_FALSE(heavy->ActiveSelf());
  EXPECT_FALSE(blurImage->ActiveSelf());

  // A weak pointer watches the texture without keeping it alive; a shared one would itself prevent
  // the release being tested.
  std::weak_ptr<Texture> captured = ui_->screenShot;
  ui_->SetHardcoreOptimization(false);
  EXPECT_TRUE(heavy->ActiveSelf());
  // The heavy object returns at once, but the still view is checked after another frame, by which
  // time the texture must be gone as well.
  Frames(1);
  EXPECT_TRUE(captured.expired());
  EXPECT_FALSE(view->ActiveSelf());
  EXPECT_TRUE(blurImage->ActiveSelf());
}

}  // namespace
}  // namespace kb::test
