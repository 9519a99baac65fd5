#pragma once
// A processor's parameters, and the tap on its paste highlight.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "hardware/HardwareTypes.h"
#include "hardware/MotherboardBase.h"

namespace kb {

class Cpu final : public Component {
  KB_COMPONENT(Cpu)
 public:
  // Child 0 is the paste highlight, child 1 the applied paste; the board drives both.
  Ref<GameObject> PasteObject;
  kb::SoketType SoketType = kb::SoketType::AM3;
  int CoresCount = 0;
  int ThreadsCount = 0;
  float StockClockSpeed = 0;  // GHz
  float BoostClockSpeed = 0;  // GHz
  int TDP = 0;                // W
  int Lithography = 0;        // nm
  int MoviebenchCount = 0;    // the benchmark's base score for this processor

  // Run time.
  bool TermalPasteInstalled = false;
  Ref<MotherboardBase> MotherboardScript;

  // The paste goes on through the board, which owns its keys and stock.
  void ConectPaste();

  void Fields(FieldVisitor& v) override;
};

}  // namespace kb
