#pragma once
// The screen pages: named panels that controllers show and hide, with optional show and hide
// clips, a blurred background behind full-screen panels, and a cheap mode in which a still,
// captured frame replaces the live view while heavy scene objects are hidden.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RawImage.h"
#include "engine/render/ScreenBlur.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace kb {

struct UIProfile {
  std::string Name;
  Ref<GameObject> Object;  // the panel
  Ref<GameObject> ReturnButton;
  bool NeedAnimation = false;
  bool AnimationProcess = false;  // a show or hide clip is running
  std::string AnimationOn;
  std::string AnimationOff;

  void Fields(FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("Object", Object);
    v.Field("ReturnButton", ReturnButton);
    v.Field("NeedAnimation", NeedAnimation);
    v.Field("AnimationOn", AnimationOn);
    v.Field("AnimationOff", AnimationOff);
  }
};

class UI final : public Component {
  KB_COMPONENT(UI)
 public:
  static inline Ref<UI> instance;
  static constexpr std::string_view kShortSuffix = "Short";

  std::vector<UIProfile> UIProfiles;
  Ref<GameObject> UIBlur;  // its first child is the blur image
  Ref<RawImage> ScreenShotView;
  Ref<ScreenBlur> ScreenBlurFeature;
  std::vector<Ref<GameObject>> ObjectsForOptimization;
  Vector2 screenSize;
  std::shared_ptr<Texture> screenShot;
  // The inventory's menu buttons follow the page at position 1 in and out.
  std::function<void(bool)> menuButtonsAnimation;

  // Shows or hides a page by name, with its full clips or, when no animation is wanted this
  // time, with the short ones (crossed: the hide clip's short form shows the page).
  void PleaceTurn(bool value, const std::string& UIobjectName, bool NeedAnimationForThisTime);
  // The same on the scene's pages, for controllers that also run in rooms without any.
  static void TurnPage(bool value, const std::string& page, bool animate = true) {
    if (UI* ui = instance.Get()) ui->PleaceTurn(value, page, animate);
  }
  void OffAllCanvas();
  void SetUIBlur(bool value);
  void SetHardcoreOptimization(bool value);
  void OPTIMIZATSIA(bool value);
  void swithOptimizationInEditor();
  UIProfile* GetPage(std::size_t index);
  UIProfile* GetPage(const std::string& name);

  // Called by the page's clip events (through CanvasAnimationManager).
  void OffCanvas(const std::string& name);
  void OffAnimationStatus(const std::string& name);

  void Fields(FieldVisitor& v) override {
    v.Field("UIProfiles", UIProfiles);
    v.Field("UIBlur", UIBlur);
    v.Field("ScreenShotView", ScreenShotView);
    v.Field("ScreenBlurFeature", ScreenBlurFeature);
    v.Field("ObjectsForOptimization", ObjectsForOptimization);
    v.Method("SetUIBlur", this, &UI::SetUIBlur);
    v.Method("SetHardcoreOptimization", this, &UI::SetHardcoreOptimization);
    v.Method("OPTIMIZATSIA", this, &UI::OPTIMIZATSIA);
    v.Method("swithOptimizationInEditor", this, &UI::swithOptimizationInEditor);
    v.Method("OffAllCanvas", this, &UI::OffAllCanvas);
  }

 protected:
  void OnCreate() override;

 private:
  Sequence CaptureAtEndOfFrame();
  Sequence ReleaseAtEndOfFrame();
  void SetBlurImage(bool visible);
};

}  // namespace kb
