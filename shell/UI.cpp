/*
 * Switches named pages on and off, either directly or through clips, and swaps the live view for a
 * captured frame. PleaceTurn starts a clip and raises the page's AnimationProcess flag; OffCanvas
 * or OffAnimationStatus clears it when the clip reports back. The blur and the capture share the
 * screenshot view, so SetUIBlur hides that view whenever it runs.
 */
#include "shell/UI.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/log/Log.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace kb {

KB_REGISTER_COMPONENT(UI);

namespace {

AnimationPlayer* PlayerOf(const UIProfile& page) {
  return page.Object ? page.Object->GetComponent<AnimationPlayer>() : nullptr;
}

void StopAnimation(const UIProfile& page) {
  if (AnimationPlayer* player = PlayerOf(page)) player->Stop();
}

void Play(const UIProfile& page, const std::string& clip) {
  if (AnimationPlayer* player = PlayerOf(page)) player->Play(clip);
  else Log::Warning("UI page " + page.Name + " has no animation player for " + clip);
}

}  // namespace

void UI::OnCreate() {
  instance = this;
  screenSize = GetWorld()->ScreenSize();
  if (ScreenBlurFeature) ScreenBlurFeature->SetEnabled(false);
}

void UI::PleaceTurn(bool value, const std::string& UIobjectName, bool NeedAnimationForThisTime) {
  Log::Info(std::string("PleaceTurn") + TrueFalse(value) + ": " + UIobjectName);
  std::size_t index = 0;
  while (index < UIProfiles.size() && UIProfiles[index].Name != UIobjectName) ++index;
  if (index == UIProfiles.size()) return;
  UIProfile& page = UIProfiles[index];
  // An unanimated turn first drops whatever clip was in progress, flag included, so a page without
  // clips can simply be switched below.
  if (!NeedAnimationForThisTime) {
    page.AnimationProcess = false;
    if (page.NeedAnimation) StopAnimation(page);
  }
  if (!page.NeedAnimation) {
    if (page.Object) page.Object->SetActive(value);
    return;
  }
  // The panel has to be active before its show clip plays. When hiding, it is left active so that
  // the clip can be seen, and OffCanvas switches it off afterwards.
  if (value && page.Object) page.Object->SetActive(true);
  StopAnimation(page);
  if (NeedAnimationForThisTime) Play(page, value ? page.AnimationOn : page.AnimationOff);
  else Play(page, (value ? page.AnimationOff : page.AnimationOn) + std::string(kShortSuffix));
  page.AnimationProcess = true;
  // Reached only by pages with NeedAnimation, as the others have returned above.
  if (index == 1 && menuButtonsAnimation) menuButtonsAnimation(value);
}

void UI::OffCanvas(const std::string& name) {
  for (UIProfile& page : UIProfiles) {
    // A page whose flag is already clear is passed over, so a clip event arriving after
    // OffAllCanvas changes nothing.
    if (page.Name != name || !page.AnimationProcess) continue;
    page.AnimationProcess = false;
    if (page.Object) page.Object->SetActive(false);
    Log::Info("OffCanvasAfterAnimation: " + name);
    return;
  }
}

// Marks the clip as finished but leaves the panel visible, unlike OffCanvas, and does so for every
// page of that name rather than the first.
void UI::OffAnimationStatus(const std::string& name) {
  for (UIProfile& page : UIProfiles)
    if (page.Name == name) page.AnimationProcess = false;
}

// A page caught mid-clip is hidden at once, and its clip stopped so it cannot call back later.
void UI::OffAllCanvas() {
  Log::Info("OffAllCanvas");
  for (UIProfile& page : UIProfiles) {
    // ActiveSelf also catches a page that is hidden only through its parent; otherwise it would
    // reappear together with that parent.
    if (page.Object && page.Object->ActiveSelf()) {
      StopAnimation(page);
      page.Object->SetActive(false);
      Log::Info("OffAllCanvas: " + page.Name);
    }
    page.AnimationProcess = false;
  }
}

UIProfile* UI::GetPage(std::size_t index) { return index < UIProfiles.size() ? &UIProfiles[index] : nullptr; }

// Accepts the profile's name or the panel object's name, and the first match wins. The pointer
// leads into UIProfiles, so it must not be kept across a change of that vector's size.
UIProfile* UI::GetPage(const std::string& name) {
  for (UIProfile& page : UIProfiles)
    if (page.Name == name || (page.Object && page.Object->name == name)) return &page;
  Log::Warning("UI PAGE NOT FOUND");
  return nullptr;
}

void UI::SetBlurImage(bool visible) {
  if (GameObject* image = UIBlur ? UIBlur->Child(0) : nullptr) image->SetActive(visible);
}

void UI::SetUIBlur(bool value) {
  if (ScreenShotView) ScreenShotView->Owner()->SetActive(false);
  if (ScreenBlurFeature) ScreenBlurFeature->SetEnabled(value);
  if (UIBlur) UIBlur->SetActive(value);
}

// Switching on turns the blur on first, so that the frame captured at its end contains it.
// Switching off brings the heavy objects back at once, while the still frame stays up until the
// end of the frame.
void UI::SetHardcoreOptimization(bool value) {
  if (value) {
    SetUIBlur(true);
    StartSequence(CaptureAtEndOfFrame(), "HardcoreOptimization");
  } else {
    OPTIMIZATSIA(false);
    StartSequence(ReleaseAtEndOfFrame(), "HardcoreOptimization");
  }
}

// The capture sees the frame as rendered, blur included; a capture still held from an
// earlier call is released first.
Sequence UI::CaptureAtEndOfFrame() {
  co_await EndOfFrame();
  screenShot = GetWorld()->GetService<ScreenCapture>().Capture();
  if (ScreenShotView) {
    ScreenShotView->texture = screenShot;
    ScreenShotView->Owner()->SetActive(true);
  }
  // The blur and the heavy objects go only after the capture, because the still frame has to show
  // them.
  if (ScreenBlurFeature) ScreenBlurFeature->SetEnabled(false);
  SetBlurImage(false);
  OPTIMIZATSIA(true);
}

Sequence UI::ReleaseAtEndOfFrame() {
  co_await EndOfFrame();
  if (ScreenShotView) {
    ScreenShotView->Owner()->SetActive(false);
    ScreenShotView->texture.reset();
  }
  // The view and this member both refer to the capture, so both are reset to let the texture go.
  screenShot.reset();
  SetBlurImage(true);
}

void UI::OPTIMIZATSIA(bool value) {
  for (const Ref<GameObject>& object : ObjectsForOptimization)
    if (object) object->SetActive(!value);
}

void UI::swithOptimizationInEditor() {
  // The first object stands for the whole list: if it is active all are hidden, otherwise all are
  // shown. An empty list or an empty first entry counts as hidden.
  const bool firstVisible = !ObjectsForOptimization.empty() && ObjectsForOptimization.front() &&
                            ObjectsForOptimization.front()->ActiveSelf();
  OPTIMIZATSIA(firstVisible);
}

}  // namespace kb
