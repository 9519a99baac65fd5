#pragma once
// The monitor on a workbench table. When the table's computer goes on it makes its screen
// from the template under CanvasPoint and plays the boot: a blinking cursor, the board
// maker's logo, loading dots, then the operating system. Going off plays the shutdown
// screen (or, on a hard stop, ends at once) and removes the screen. The player can enter the
// monitor: the view moves to the monitor's camera and touches go to its screen.
//
// The screen template's children, in order: the boot screen (clip "DotsLoading"; children:
// cursor, logo image, two loading elements), the operating system, the fast-boot screen and
// the shutdown screen (clip "DotsLoading").

#include "engine/scene/GameObject.h"
#include "engine/sequence/Sequence.h"
#include "workshop/MonitorBase.h"

namespace kb {

class Canvas;
class TableBase;

class Monitor final : public MonitorBase {
  KB_COMPONENT(Monitor)
 public:
  Ref<GameObject> CanvasPoint;  // a world canvas; its child is the screen while the computer is on
  Ref<GameObject> Camera;       // carries the view's virtual camera, on while the player looks
  Ref<GameObject> ScreenTemplate;
  Ref<TableBase> TableScript;  // the table this monitor stands on; found above it when unset
  Ref<GameObject> AroundCameraColider;
  Ref<GameObject> MonitorUIObject;  // the screen, while there is one

  static constexpr int kBootScreen = 0, kSystemScreen = 1, kFastBootScreen = 2, kShutdownScreen = 3;
  static constexpr std::string_view kDotsLoading = "DotsLoading";

  void StartMonitor() override;
  void StopMonitor(bool HardStop) override;
  void SetMonitorCamera(bool value) override;

  // The index of this monitor's table, or -1.
  int TableIndex() const;
  bool IsEntered() const { return entered_; }

  void Fields(FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Sequence Boot();
  Sequence Shutdown(bool HardStop);
  void CompleteBoot();
  void DestroyScreen();
  GameObject* ScreenChild(int index) const;
  GameObject* BootChild(int index) const;
  bool MayEnter() const;
  Canvas* ScreenCanvas() const;

  bool wasStarting_ = false;  // the boot was cut short by the monitor going inactive
  bool wasShuttingDown_ = false;
  bool entered_ = false;
};

}  // namespace kb
