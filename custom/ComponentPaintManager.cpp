/*
 * Runs a painting session on one part at a time. StartRepaintingModel builds a button for each
 * colour region and stores the part in PaintableComponentScript, without which no colour is
 * changed or saved. A new colour passes through ChangeColor to ApplyColor, which puts it on the
 * part at once; ApplyChanges then saves the part's colours and ClearChanges puts the earlier ones
 * back. OnInterfaceOff ends the session, while the tint fades in its own sequence.
 */
#include "custom/ComponentPaintManager.h"

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "shell/UI.h"

namespace kb {

KB_REGISTER_COMPONENT(ComponentPaintManager);

namespace {
constexpr int kFadeSteps = 50;
// The first two are children of a region button and the third is a child of the colour image, so
// the two zeros name different objects.
constexpr std::size_t kSelectionMark = 0, kColorImage = 1, kIconImage = 0;
}  // namespace

void ComponentPaintManager::Fields(FieldVisitor& v) {
  v.Field("UIInterface", UIInterface);
  v.Field("PaintVolume", PaintVolume);
  v.Field("colorPicker", colorPicker);
  v.Field("PickerHue", PickerHue);
  v.Field("ColorList", ColorList);
  v.Field("ColorPrefab", ColorPrefab);
  v.Field("PaintVignette", PaintVignette);
  v.Field("Swatches", Swatches);
  v.Method("SelectColor", this, &ComponentPaintManager::SelectColor);
  v.Method("ChangeColor", this, &ComponentPaintManager::ChangeColor);
  v.Method("PickSwatch", this, &ComponentPaintManager::PickSwatch);
  v.Method("ApplyChanges", this, &ComponentPaintManager::ApplyChanges);
  v.Method("ClearChanges", this, &ComponentPaintManager::ClearChanges);
  v.Method("SetPaintEffect", this, &ComponentPaintManager::SetPaintEffect);
  v.Method("ResetEffect", this, &ComponentPaintManager::ResetEffect);
  v.Method("OnInterfaceOff", this, &ComponentPaintManager::OnInterfaceOff);
}

void ComponentPaintManager::OnStart() {
  if (UIInterface) UIInterface->SetActive(false);
  SetWeight(0);
}

void ComponentPaintManager::StartRepaintingModel(GameObject* object) {
  auto* part = object ? object->GetComponent<PaintableComponent>() : nullptr;
  if (!part) {
    Log::Warning("ComponentPaintManager: " + (object ? object->Path() : std::string("nothing")) + " cannot be painted");
    return;
  }
  // This sets PaintableComponentScript to null, so it has to come before the new part is stored.
  OnInterfaceOff();
  PaintableComponentScript = part;
  part->MakeObjectPainteble();
  if (ColorList && ColorPrefab)
    for (int i = 0; i < part->RegionCount(); ++i) {
      const ComponentColor& region = part->Colors[static_cast<std::size_t>(i)];
      // Buttons are made in region order and SelectColor finds a region's button by the same child
      // index, so ColorList must hold nothing else.
      GameObject* button = GetWorld()->Instantiate(*ColorPrefab, ColorList.Get());
      button->name = region.ColorName;
      GameObject* colorImage = button->Child(kColorImage);
      GameObject* icon = colorImage ? colorImage->Child(kIconImage) : nullptr;
      // The icon is switched on or off before the button is tinted, because ColorImageOf looks at
      // that state to choose the image.
      if (icon) icon->SetActive(!region.Icon.empty());
      if (icon && !region.Icon.empty())
        if (auto* image = icon->GetComponent<Image>()) image->SetSprite(region.Icon);
      if (Image* image = ColorImageOf(*button)) image->SetColor(region.Color);
      if (auto* tap = button->GetComponent<Button>()) tap->onClick.Add([this, i] { SelectColor(i); });
    }
  if (UIInterface) UIInterface->SetActive(true);
  SelectColor(0);
  SetPaintEffect(true);
}

// A region's colour image is its icon when it has one.
Image* ComponentPaintManager::ColorImageOf(GameObject& button) const {
  GameObject* colorImage = button.Child(kColorImage);
  if (!colorImage) return nullptr;
  GameObject* icon = colorImage->Child(kIconImage);
  GameObject* shown = icon && icon->ActiveSelf() ? icon : colorImage;
  return shown->GetComponent<Image>();
}

void ComponentPaintManager::SelectColor(int index) {
  PaintableComponent* part = PaintableComponentScript.Get();
  if (!part || index < 0 || index >= part->RegionCount()) return;
  SelectedColor = index;
  GameObject* list = ColorList.Get();
  GameObject* selected = list ? list->Child(static_cast<std::size_t>(index)) : nullptr;
  SelectedColorGameObject = selected;
  if (selected) {
    GameObject* colorImage = selected->Child(kColorImage);
    GameObject* icon = colorImage ? colorImage->Child(kIconImage) : nullptr;
    SelectedHeaveIcon = icon && icon->ActiveSelf();
    colorPreview = ColorImageOf(*selected);
  }
  if (list)
    for (std::size_t i = 0; i < list->ChildCount(); ++i)
      if (GameObject* mark = list->Child(i)->Child(kSelectionMark)) mark->SetActive(list->Child(i) == selected);
  const Color color = part->Colors[static_cast<std::size_t>(index)].Color;
  // The picker moves to the region's colour without painting it a second time.
  if (colorPicker) colorPicker->SetColorWithoutNotify(color);
  // The silent move above sends no notification, so the hue image is refreshed by hand.
  ShowPickerHue();
  ApplyColor(color);
}

void ComponentPaintManager::ShowPickerHue() {
  if (!colorPicker || !PickerHue) return;
  PickerHue->SetColor(FromHsv({colorPicker->GetHsv().h, 1, 1}));
}

void ComponentPaintManager::ChangeColor(Color color) {
  PaintableComponent* part = PaintableComponentScript.Get();
  if (!part) return;
  if (Image* preview = colorPreview.Get()) preview->SetColor(color);
  // The hue is read from the picker and not from the argument, so the picker must already hold the
  // new colour.
  ShowPickerHue();
  part->MakeObjectPainteble();
  ApplyColor(color);
}

void ComponentPaintManager::PickSwatch(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= Swatches.size()) return;
  if (colorPicker) colorPicker->SetColor(Swatches[static_cast<std::size_t>(index)]);
  else ChangeColor(Swatches[static_cast<std::size_t>(index)]);
}

// SetNewColor is told only the region's index, so the colour goes into Colors first. Nothing is
// saved here.
void ComponentPaintManager::ApplyColor(Color color) {
  PaintableComponent* part = PaintableComponentScript.Get();
  if (!part || SelectedColor < 0 || SelectedColor >= part->RegionCount()) return;
  part->Colors[static_cast<std::size_t>(SelectedColor)].Color = color;
  part->SetNewColor(SelectedColor);
}

void ComponentPaintManager::ApplyChanges() {
  if (PaintableComponent* part = PaintableComponentScript.Get()) part->SaveAllColors();
  if (UIInterface) UIInterface->SetActive(false);
  SetPaintEffect(false);
  UI::TurnPage(false, "PaintMode", false);
  UI::TurnPage(true, "CaseActions", false);
}

// The model shows its saved colours again, or its unpainted ones when it has none.
void ComponentPaintManager::ClearChanges() {
  if (PaintableComponent* part = PaintableComponentScript.Get()) {
    for (int i = 0; i < part->RegionCount(); ++i) {
      SelectedColor = i;
      ApplyColor(part->OriginalColors[static_cast<std::size_t>(i)]);
    }
    // Saved colours are read after the unpainted ones are back, so a part with nothing saved stays
    // unpainted.
    part->GetSavedColors(999);
  }
  if (UIInterface) UIInterface->SetActive(false);
}

void ComponentPaintManager::SetPaintEffect(bool value) {
  // A fade still running would write its own weights against the new one. The new fade starts from
  // its own end: switched off at 0.4, the tint begins again at full.
  StopAllSequences();
  StartSequence(PaintFade(value), "PaintFade");
}

void ComponentPaintManager::ResetEffect() {
  StopAllSequences();
  // A fade stopped midway does not reach the line that clears this flag, so it is cleared here.
  animationProcess = false;
  SetWeight(0);
}

void ComponentPaintManager::OnInterfaceOff() {
  // Counting down keeps the remaining indexes right even if a child leaves the list as it is
  // destroyed.
  if (GameObject* list = ColorList.Get())
    for (std::size_t i = list->ChildCount(); i-- > 0;) GetWorld()->Destroy(list->Child(i));
  SelectedColor = 0;
  SelectedColorGameObject = nullptr;
  SelectedHeaveIcon = false;
  colorPreview = nullptr;
  PaintableComponentScript = nullptr;
}

void ComponentPaintManager::SetWeight(float weight) {
  PaintWeight = weight;
  PostProcessVolume* volume = PaintVolume.Get();
  if (!volume) return;
  volume->vignette = PaintVignette * weight;
  volume->Owner()->SetActive(weight > 0);
}

// In over 50 frames to 49/50, out from full over 50 frames.
Sequence ComponentPaintManager::PaintFade(bool on) {
  animationProcess = true;
  if (on) {
    for (int i = 0; i < kFadeSteps; ++i) {
      // The cast keeps the division in floats; between integers, i / 50 would be 0 at every step
      // of this loop.
      SetWeight(static_cast<float>(i) / kFadeSteps);
      co_await EndOfFrame();
    }
  } else {
    for (int i = kFadeSteps; i >= 1; --i) {
      SetWeight(static_cast<float>(i) / kFadeSteps);
      co_await EndOfFrame();
    }
    // The loop ends at 1/50, so this call takes the tint to 0 and switches the volume's object
    // off.
    SetWeight(0);
  }
  animationProcess = false;
}

}  // namespace kb
