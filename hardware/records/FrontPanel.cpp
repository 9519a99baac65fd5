/*
 * Links the front panel to the case it sits in. The three calls about drives do no fitting here:
 * they go straight on to CaseScript with the port's index unchanged. Hiding the port outlines
 * needs no case, because the panel walks its own USBSlots for that.
 */
#include "hardware/records/FrontPanel.h"

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "hardware/Case.h"

namespace kb {

KB_REGISTER_COMPONENT(FrontPanel);

void FrontPanel::Fields(FieldVisitor& v) {
  v.Field("USBSlots", USBSlots);
  v.Field("StickerSurface", StickerSurface);
  v.Field("ledParts", ledParts);
  v.Field("MainColor", MainColor);
  v.Field("CaseScript", CaseScript);
  v.Method("OnUSBOutline", this, &FrontPanel::OnUSBOutline);
  v.Method("ConectUSB", this, &FrontPanel::ConectUSB);
  v.Method("DisconectUSB", this, &FrontPanel::DisconectUSB);
  v.Method("OffAllFrontPanelOutline", this, &FrontPanel::OffAllFrontPanelOutline);
}

// The drives' keys carry the case's table index, so the case fits and takes them.
void FrontPanel::OnUSBOutline() {
  if (CaseScript) CaseScript->OnFrontUSBOutline();
}

void FrontPanel::ConectUSB(int index) {
  // Of the calls passed on to the case, this one logs when there is none, since a drive was meant
  // to go in; the other two then do nothing.
  if (CaseScript)
    CaseScript->ConectFrontUSB(index);
  else
    Log::Warning("FrontPanel " + Owner()->Path() + " is in no case to take a drive");
}

void FrontPanel::DisconectUSB(int index) {
  if (CaseScript) CaseScript->DisconectFrontUSB(index);
}

void FrontPanel::OffAllFrontPanelOutline() {
  for (const Ref<Slot>& port : USBSlots)
    if (port) port->OffOutline();
}

}  // namespace kb
