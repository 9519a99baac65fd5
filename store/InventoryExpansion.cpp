// Widening and narrowing the list area by a sideways drag, and the menu's show and hide clips.

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenOrientation.h"
#include "store/InventoryScreen.h"

namespace kb {

namespace {

// The widen and narrow clips run this long; drags and page changes wait for them.
constexpr int kExpandFrames = 35;
constexpr int kFewCards = 3;  // a list this short never widens

void PlayClip(AnimationPlayer* player, std::string_view clip) {
  if (player) player->Play(clip);
}

AnimationPlayer* ClipsOf(const Ref<ScrollRect>& scroller) {
  return scroller ? scroller->Owner()->GetComponent<AnimationPlayer>() : nullptr;
}

bool Shown(const Ref<ScrollRect>& scroller) {
  return scroller && scroller->Owner()->ActiveInHierarchy() && scroller->Enabled();
}

}  // namespace

void InventoryScreen::ExpandContent(bool value) {
  AnimationProcess = true;
  ContentMaximize = value;
  for (const PageLocalObject& page : PagesLocalObjects) {
    PlayClip(page.ButtonAnimationComponent.Get(), value ? "InventotyMenuButtonMinimize" : "InventotyMenuButtonMaximize");
    PlayClip(ClipsOf(page.ContentScroller), value ? "InventoryPageMaximize" : "InventoryPageMinimize");
  }
  StartSequence(ClearAnimationAfterFrames(), "ExpandContent");
}

Sequence InventoryScreen::ClearAnimationAfterFrames() {
  for (int i = 0; i < kExpandFrames; ++i) co_await EndOfFrame();
  AnimationProcess = false;
}

int InventoryScreen::ActiveCards(const PageLocalObject& page) const {
  int active = 0;
  for (const ItemLocalObject& entry : page.ItemsLocalObjects)
    if (entry.InventoryItemObject && entry.InventoryItemObject->ActiveSelf()) ++active;
  return active;
}

ScrollRect* InventoryScreen::FirstActivePage() const {
  for (const PageLocalObject& page : PagesLocalObjects)
    if (Shown(page.ContentScroller)) return page.ContentScroller.Get();
  return nullptr;
}

void InventoryScreen::SetFistDragValue(float value) {
  if (ScrollRect* page = FirstActivePage(); page && page->content) FirstScrollValue = page->content->Width() * value;
}

void InventoryScreen::SetSecondDragValue(float value) {
  if (ScrollRect* page = FirstActivePage(); page && page->content) SecondScrollValue = page->content->Width() * value;
}

// A drag towards the menu widens the list, a drag back or a tap narrows it.
// On a portrait screen the list has the whole width already.
void InventoryScreen::Compare() {
  if (AnimationProcess || IsPortrait(GetWorld()->ScreenSize())) return;
  for (const PageLocalObject& page : PagesLocalObjects)
    if (Shown(page.ContentScroller) && ActiveCards(page) < kFewCards) return;
  if (SecondScrollValue > FirstScrollValue && !ContentMaximize) ExpandContent(true);
  else if (SecondScrollValue <= FirstScrollValue && ContentMaximize) ExpandContent(false);
}

void InventoryScreen::AnimateMenuButtons(bool show) {
  AnimationProcess = true;
  const char* buttonClip = ContentMaximize ? (show ? "InventoryButton_NeExpand_TurnOn" : "InventoryButton_NeExpand_TurnOff")
                                           : (show ? "InventoryButton_Expand_TurnOn" : "InventoryButton_Expand_TurnOff");
  for (const PageLocalObject& page : PagesLocalObjects) {
    PlayClip(ClipsOf(page.ContentScroller), show ? "ItemsPagesOn" : "ItemsPagesOff");
    PlayClip(page.ButtonAnimationComponent.Get(), buttonClip);
  }
}

}  // namespace kb
