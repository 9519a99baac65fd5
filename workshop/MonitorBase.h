#pragma once
// The monitor on a workbench table, as the table and the table manager drive it: boot when
// the computer goes on, shut down when it goes off, and leave the monitor view. The monitor
// controller implements it.

#include <string_view>

#include "engine/scene/Component.h"

namespace kb {

class MonitorBase : public Component {
 public:
  // The table stops the boot by this name when the computer goes off mid-boot.
  static constexpr std::string_view kBootSequence = "MonitorBoot";

  bool MonitorIsStarting = false;  // the boot runs
  bool ShutdownProcces = false;    // a shutdown runs

  virtual void StartMonitor() = 0;
  // A hard stop ends at once, without the shutdown screen.
  virtual void StopMonitor(bool HardStop) = 0;
  virtual void SetMonitorCamera(bool value) = 0;
};

}  // namespace kb
