#pragma once
// The lighting editor, a page opened from the case view for the active table: it lists the
// lit parts of that table's computer by kind, and for the chosen part sets static or
// sequence mode and its colours with the colour picker, each change stored at once under the
// part's lighting keys (LedKeys). A colour can be copied and pasted onto another part; the
// copied colour is kept in "RGBMCopyColor", not on the system clipboard.

#include <string>
#include <vector>

#include "custom/LedPart.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Image.h"

namespace kb {

class Case;
class MotherboardBase;
class Table;

class RGBMaster final : public Component {
  KB_COMPONENT(RGBMaster)
 public:
  static inline Ref<RGBMaster> instance;
  static constexpr int kWatchSteps = 50;  // physics steps between checks for removed parts

  struct PagesInfo {
    std::string name;  // "Case", "Fans", "Motherboard", "CPUFan", "RAM", "GPU"
    std::string icon;  // picture name
    void Fields(FieldVisitor& v) {
      v.Field("name", name);
      v.Field("icon", icon);
    }
  };

  Ref<GameObject> MenuButtonPrefab;  // child 0 icon, child 1 name label, child 2 selection mark
  Ref<GameObject> Menu;              // parent of the part buttons
  Ref<GameObject> AnimationSettings;  // mode buttons 0 static and 1 sequence, mark as child 1
  Ref<GameObject> SequenceSettings;   // the six sequence colours
  Ref<ColorPicker> colorPicker;
  Ref<Image> PickerHue;               // the saturation and value area, tinted with the hue
  Ref<GameObject> StaticColorPreview;  // child 0 previews the static colour
  std::vector<Ref<Image>> SrquencePreview;  // six; each image's parent is a button, mark as child 1
  Ref<GameObject> PowerHint;                // shown while the computer is off and its LEDs dark
  std::vector<PagesInfo> Pages;

  // Run time.
  bool SequenceMode = false;
  int SelectedBlock = 0;
  Ref<kb::Table> Table;
  Ref<MotherboardBase> Motherboard;
  std::vector<Ref<GameObject>> ledSlotsObjects;
  bool PartsFound = false;
  bool FillCopyBuffer = false;
  Ref<Image> ColorPreview;
  Vector3 ColorInCopy{1, 1, 1};
  Vector3 lastColor{1, 1, 1};
  int TableIndex = 0;
  int PortIndex = 0;

  // Bound to the case view's lighting button and the page's back button.
  void TurnRGBMaster(bool value);
  void SelectAnimationWithButton(int index);
  void SelectAnimation(int index, int tableIndex, int slotIndex);
  void setColor(Color color);
  void CopyColor();
  void PasteColor();
  // The part buttons for the edited computer; the first is selected.
  void UpdateMenuList();
  // Selects the part of menu entry `entry`.
  void SelectPart(int entry);

  void Fields(FieldVisitor& v) override;

 protected:
  void OnCreate() override { instance = this; }
  void OnEnable() override;
  void OnUpdate() override { ShowPickerHue(); }

 private:
  // One listed part: its component, its place in the computer and its page.
  struct Entry {
    Ref<Component> part;
    LedSlot slot;
    std::string page;
  };

  static LitPart* LitOf(const Ref<Component>& part);
  Case* EditedCase() const;
  PreferenceStore& Prefs() const;
  void SpawnButton(Component& part, LedSlot slot, const std::string& page, const std::string& itemKey);
  // The edited parts: the chosen one, and with the case its front panel, which always takes
  // the case's settings.
  std::vector<LitPart*> PartsForChange() const;
  // The keys of an edited group, at the selected part's place.
  LedKeys KeysOf(const LedPart& group) const;
  const LedPart* FirstGroup() const;
  // Every lit part of the table's computer shows what is now stored, and all blend in step.
  void UpdateLeds();
  void SelectBlock(int block);
  void ShowPickerColor(Vector3 colour);
  void ShowPickerHue();
  void ShowMarks(const GameObject* parent, std::size_t markChild, int shown) const;
  Sequence WatchParts();

  std::vector<Entry> entries_;
  int selected_ = -1;  // the entry being edited
  float shownHue_ = -1;
};

}  // namespace kb
