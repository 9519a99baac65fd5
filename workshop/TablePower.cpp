// The computer on the table running: power with the monitor's boot, and its lighting in step.

#include "engine/log/Log.h"
#include "hardware/MotherboardBase.h"
#include "workshop/Table.h"

namespace kb {

void Table::TryOnComputer() {
  const MonitorBase* monitor = MonitorScript.Get();
  if (monitor && (monitor->MonitorIsStarting || monitor->ShutdownProcces)) return;
  CaseBase* computer = CaseOnTable();
  if (!computer) return;
  // The checks are for starting; a running computer always goes off.
  if (!ComputerIsStart) {
    if (!computer->CanOnCase()) return;
    MotherboardBase* board = Board();
    if (!ignoreComponentsMising && !(board && board->CanOnMotherboard())) return;
  }
  SetComputerActivity(!ComputerIsStart, false);
  ComputerIsStart = !ComputerIsStart;
}

void Table::SetComputerActivity(bool value, bool hardOff) {
  if (CaseBase* computer = CaseOnTable()) computer->SetCaseActivity(value);
  // The main menu shows the computer switched on last.
  if (value && saveComponents)
    if (const int t = TableIndex(); t != kUnknownTableIndex) Prefs().SetInt("LastTurnedPCIndex", t);
  MonitorBase* monitor = MonitorScript.Get();
  if (!monitor) {
    Log::Warning("Table " + Owner()->name + ": there is no monitor");
    return;
  }
  if (value) {
    monitor->StartMonitor();
    return;
  }
  monitor->StopSequence(MonitorBase::kBootSequence);
  monitor->StopMonitor(hardOff);
}

void Table::OFFComputer() {
  if (!ComputerIsStart) return;
  ComputerIsStart = false;
  if (MonitorBase* monitor = MonitorScript.Get()) {
    monitor->MonitorIsStarting = false;
    monitor->StopAllSequences();
  }
  // Its hard stop is the one this needs: the monitor is not stopped twice.
  SetComputerActivity(false, true);
}

void Table::SyncAllComponents() {
  CaseBase* computer = CaseOnTable();
  if (!computer) return;
  for (LedSync* part : computer->Owner()->GetComponentsInChildren<LedSync>(true)) part->Sync();
}

}  // namespace kb
