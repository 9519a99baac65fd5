/*
 * Exposes a processor's parameters as fields and passes the paste action on to its motherboard.
 */
#include "hardware/records/Cpu.h"

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"

namespace kb {

KB_REGISTER_COMPONENT(Cpu);

void Cpu::Fields(FieldVisitor& v) {
  v.Field("PasteObject", PasteObject);
  v.Field("SoketType", SoketType);
  v.Field("CoresCount", CoresCount);
  v.Field("ThreadsCount", ThreadsCount);
  v.Field("StockClockSpeed", StockClockSpeed);
  v.Field("BoostClockSpeed", BoostClockSpeed);
  v.Field("TDP", TDP);
  v.Field("Lithography", Lithography);
  v.Field("MoviebenchCount", MoviebenchCount);
  v.Method("ConectPaste", this, &Cpu::ConectPaste);
}

// Changes nothing on the processor itself. MotherboardScript must have been set beforehand;
// without a board the call only logs a warning.
void Cpu::ConectPaste() {
  if (MotherboardBase* board = MotherboardScript.Get()) {
    board->ConectTermalPaste();
    return;
  }
  Log::Warning("Cpu " + Owner()->Path() + ": no motherboard to put the paste on");
}

}  // namespace kb
