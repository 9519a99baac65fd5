#pragma once
// The power of the laptop's screen: the power action button starts the system (a blinking
// console cursor, the system logo, loading dots, then the lock screen), or, when the BIOS
// toggle was pressed during the first seconds, ends in the BIOS. Pressed again it shuts the
// system down or leaves the BIOS. Presses while loading or shutting down do nothing.
//
// The power button's first child is its icon, its second its label; the BIOS toggle's first
// child is its label.

#include <vector>

#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/Sequence.h"

namespace kb {

class Boot final : public Component {
  KB_COMPONENT(Boot)
 public:
  static constexpr Color kBlinkYellow{1, 0.92156863f, 0.015686275f, 1};

  Color onBIOScollor{0.25f, 0.6f, 1, 1};
  Color offBIOScollor = Color::White();
  Ref<GameObject> BootObject;  // the boot screen this controller plays on
  Ref<GameObject> BiosObject;
  Ref<GameObject> SystemLogo;
  Ref<GameObject> TurnActionButton;
  Ref<GameObject> NeedBiosButton;
  Ref<GameObject> ConsoleEnter;
  Ref<GameObject> LoadtingDots;
  Ref<GameObject> NextStage;  // the lock screen
  Ref<GameObject> Shutdown;
  std::vector<Ref<GameObject>> allStages;
  Ref<GameObject> TasksBar;
  Ref<GameObject> Programs;
  float ActionBlinkTime = 0.5f;
  float ConsolBlinkTime = 0.75f;
  Ref<MeshRenderer> BackLightMaterial;

  bool SystemIsLoading = false, SystemIsOn = false, BiosIsOn = false, NeedBios = false, Blink = false,
       ShutdownProcess = false;

  void TurnOperatingSystem();
  // Bound to the BIOS toggle.
  void SwitchNeedBios();
  void CleanPC();
  void ResetBiosStage();

  void Fields(FieldVisitor& v) override;

 private:
  Sequence SystemStart();
  Sequence SystemEnd();
  Sequence BlinkPowerIcon();
  void SetBios(bool value);
  void SetBacklight(bool on);
  void ColourIcon(Color color);
  void LabelPower(const std::string& text);
};

}  // namespace kb
