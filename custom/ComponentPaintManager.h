#pragma once
// The paint window: the colour regions of the part being painted as buttons, a colour picker
// for the selected region, a tint over the view that fades in while a part is painted, and
// confirm (save) and discard (the saved or unpainted colours back).

#include <vector>

#include "custom/CustomLinks.h"
#include "custom/PaintableComponent.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Image.h"

namespace kb {

class ComponentPaintManager final : public PaintManagerBase {
  KB_COMPONENT(ComponentPaintManager)
 public:
  Ref<GameObject> UIInterface;  // the paint window
  Ref<PostProcessVolume> PaintVolume;
  Ref<ColorPicker> colorPicker;
  Ref<Image> PickerHue;         // under the picker's shading: its hue at full strength
  Ref<GameObject> ColorList;    // parent of the region buttons
  // A region button: child 0 its selection mark, child 1 its colour image, whose child 0 is
  // an icon image.
  Ref<GameObject> ColorPrefab;
  float PaintVignette = 0.45f;  // the volume's vignette at the full tint
  std::vector<Color> Swatches;  // ready colours a button can pick

  // Run time.
  int SelectedColor = 0;
  Ref<GameObject> SelectedColorGameObject;
  bool SelectedHeaveIcon = false;
  Ref<Image> colorPreview;
  bool animationProcess = false;
  float PaintWeight = 0;  // how far the tint has come in, 0 to 0.98
  Ref<PaintableComponent> PaintableComponentScript;

  void Fields(FieldVisitor& v) override;

  void StartRepaintingModel(GameObject* object) override;
  void SelectColor(int index);
  void ChangeColor(Color color);
  // The picker takes a ready colour, which paints the selected region as a pick would.
  void PickSwatch(int index);
  void ApplyChanges();
  void ClearChanges();
  void SetPaintEffect(bool value) override;
  void ResetEffect() override;
  void OnInterfaceOff() override;

 protected:
  void OnStart() override;

 private:
  void ApplyColor(Color color);
  void ShowPickerHue();
  void SetWeight(float weight);
  Sequence PaintFade(bool on);
  Image* ColorImageOf(GameObject& button) const;
};

}  // namespace kb
