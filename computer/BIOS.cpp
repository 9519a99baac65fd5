/*
 * Fills the first page with the device's facts and switches between the tab pages. The first
 * enabling wires the tab buttons, reads the facts and opens page 0; after that a click runs
 * DisableAll and then OpenPage, an order a page change needs because OpenPage hides nothing
 * itself. OpenPage also sets UpdateTime, which decides whether OnUpdate refreshes the clock.
 */
#include "computer/BIOS.h"

#include "computer/CultureDate.h"
#include "engine/device/DeviceFacts.h"
#include "engine/device/LocalClock.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"

namespace kb {

KB_REGISTER_COMPONENT(BIOS);

namespace {

void SetText(Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

void ColourTab(const Function& tab, Color background, Color label) {
  Button* button = tab.FunctionButton.Get();
  if (!button) return;
  if (auto* image = button->Owner()->GetComponent<Image>()) image->SetColor(background);
  if (GameObject* child = button->Owner()->Child(0))
    if (auto* text = child->GetComponent<Text>()) text->SetColor(label);
}

}  // namespace

void BIOS::Fields(FieldVisitor& v) {
  v.Field("FunctionArray", FunctionArray);
  v.Field("BackgroundColor", BackgroundColor);
  v.Field("BlueColor", BlueColor);
  v.Field("CpuModel", CpuModel);
  v.Field("CpuCoreSpeed", CpuCoreSpeed);
  v.Field("CpuThreadNumb", CpuThreadNumb);
  v.Field("MemorySize", MemorySize);
  v.Field("SystemDate", SystemDate);
  v.Field("SystemTime", SystemTime);
  v.Method("OpenPage", this, &BIOS::OpenPage);
  v.Method("DisableAll", this, &BIOS::DisableAll);
}

void BIOS::OnEnable() {
  // OnEnable can run again whenever the BIOS is shown; a second pass would add a second handler to
  // every tab button.
  if (wired_) return;
  wired_ = true;
  for (std::size_t i = 0; i < FunctionArray.size(); ++i)
    if (Button* button = FunctionArray[i].FunctionButton.Get())
      button->onClick.Add([this, i] {
        DisableAll();
        OpenPage(static_cast<int>(i));
      });
  DisableAll();
  aDate = LocalClock::Now();
  const DeviceFacts& facts = DeviceFacts::Current();
  SetText(CpuModel.Get(), facts.ProcessorName());
  SetText(CpuCoreSpeed.Get(), std::to_string(facts.ProcessorMHz()) + " MHz");
  SetText(CpuThreadNumb.Get(), std::to_string(facts.LogicalProcessors()));
  SetText(MemorySize.Get(), std::to_string(facts.MemoryMB()) + " MB");
  ShowDate();
  OpenPage(0);
}

void BIOS::DisableAll() {
  for (const Function& tab : FunctionArray) {
    ColourTab(tab, BlueColor, BackgroundColor);
    if (tab.FunctionPage) tab.FunctionPage->SetActive(false);
  }
}

void BIOS::OpenPage(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= FunctionArray.size()) return;
  // Only page 0 shows the clock, so OnUpdate does nothing while another page is open. An index
  // outside the array has already returned and leaves the flag as it was.
  UpdateTime = index == 0;
  const Function& tab = FunctionArray[static_cast<std::size_t>(index)];
  if (tab.FunctionPage) tab.FunctionPage->SetActive(true);
  // The two colours trade places compared with DisableAll, so the open tab stands out from the
  // rest.
  ColourTab(tab, BackgroundColor, BlueColor);
}

void BIOS::OnUpdate() {
  if (!UpdateTime) return;
  aDate = LocalClock::Now();
  ShowDate();
}

void BIOS::ShowDate() {
  SetText(SystemDate.Get(), BiosDateText(aDate));
  SetText(SystemTime.Get(), BiosTimeText(aDate));
}

}  // namespace kb
