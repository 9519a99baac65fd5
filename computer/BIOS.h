#pragma once
// The simulated BIOS: tabs of pages; the first page shows the facts of the device the game
// runs on (processor, frequency, threads, memory) and a running date and clock.

#include <ctime>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace kb {

struct Function {
  Ref<Button> FunctionButton;  // its first child is its label
  Ref<GameObject> FunctionPage;

  void Fields(FieldVisitor& v) {
    v.Field("FunctionButton", FunctionButton);
    v.Field("FunctionPage", FunctionPage);
  }
};

class BIOS final : public Component {
  KB_COMPONENT(BIOS)
 public:
  std::vector<Function> FunctionArray;
  Color BackgroundColor{0.75f, 0.75f, 0.75f, 1};
  Color BlueColor{0.0f, 0.0f, 0.66f, 1};
  Ref<Text> CpuModel, CpuCoreSpeed, CpuThreadNumb, MemorySize, SystemDate, SystemTime;
  bool UpdateTime = false;
  std::tm aDate{};

  void OpenPage(int index);
  void DisableAll();

  void Fields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void ShowDate();
  bool wired_ = false;
};

}  // namespace kb
