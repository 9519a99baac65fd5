/*
 * Runs the laptop's USB ports and the page changes around its inventory, port and sticker actions.
 * Starting up plugs in the drives noted in the preferences; after that, ConnectUSB and
 * DissconnectUSB change the port, the stock count and the saved key together. Installing goes from
 * TryInstallComponent through the inventory to OnUSBOutline, which lights the free ports, and then
 * to ConnectUSB. BackToActions ends both plugging and unplugging.
 */
#include "computer/Laptop.h"

#include "core/Inventory.h"
#include "core/SaveKeys.h"
#include "custom/CustomLinks.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "shell/UI.h"

namespace kb {

KB_REGISTER_COMPONENT(Laptop);

namespace {

const ItemObject* DriveItem() {
  const kb::Inventory* inventory = kb::Inventory::instance.Get();
  return inventory ? inventory->GetItemClass(Laptop::kDriveKey) : nullptr;
}

}  // namespace

void Laptop::Fields(FieldVisitor& v) {
  v.Field("USBSlots", USBSlots);
  v.Field("usbPrefab", usbPrefab);
  v.Field("stickerSurface", stickerSurface);
  v.Field("InventoryScript", InventoryScript);
  v.Field("BackLightMaterial", BackLightMaterial);
  v.Field("BaseCameraOrbit", BaseCameraOrbit);
  v.Method("TryInstallComponent", this, &Laptop::TryInstallComponent);
  v.Method("ConnectUSB", this, &Laptop::ConnectUSB);
  v.Method("DissconnectUSB", this, &Laptop::DissconnectUSB);
  v.Method("SetDisconectMode", this, &Laptop::SetDisconectMode);
  v.Method("OffAllLaptopOutline", this, &Laptop::OffAllLaptopOutline);
}

std::string Laptop::PortKey(int port) { return MakeKey(port, kOldPortKey); }

Slot* Laptop::Port(int index) const {
  // An index out of range and a position with no slot assigned are treated alike: a warning and
  // null, which the callers test for.
  if (index < 0 || static_cast<std::size_t>(index) >= USBSlots.size() || !USBSlots[static_cast<std::size_t>(index)]) {
    Log::Warning("Laptop: there is no USB port " + std::to_string(index));
    return nullptr;
  }
  return USBSlots[static_cast<std::size_t>(index)].Get();
}

InventoryScreenBase* Laptop::Inventory() const {
  // A screen linked to this laptop goes before the shared one; the result can still be null.
  return InventoryScript ? InventoryScript.Get() : InventoryScreenBase::instance.Get();
}

void Laptop::OnStart() {
  if (MeshRenderer* backlight = BackLightMaterial.Get()) backlight->MainMaterial().emission = false;
  RestoreDrives();
}

void Laptop::RestoreDrives() {
  PreferenceStore& prefs = GetWorld()->Prefs();
  // The old key is moved before the ports are filled, so its drive appears in this same start. It
  // is deleted even when its port does not exist, so the warning comes once and not at every
  // start.
  if (prefs.HasKey(kOldPortKey)) {
    const int port = prefs.GetInt(kOldPortKey, -1);
    if (port >= 0 && static_cast<std::size_t>(port) < USBSlots.size()) prefs.SetInt(PortKey(port), 1);
    else Log::Warning("Laptop: the saved USB port " + std::to_string(port) + " does not exist");
    prefs.DeleteKey(kOldPortKey);
  }
  for (std::size_t i = 0; i < USBSlots.size(); ++i) {
    Slot* port = USBSlots[i].Get();
    // Stock is not touched here: the drive was taken from it when it was plugged in, and counting
    // again would lose one at each start.
    if (port && usbPrefab && !port->IsOccupied() && prefs.GetInt(PortKey(static_cast<int>(i)), 0) == 1)
      port->Connect(usbPrefab.Get(), false);
  }
}

void Laptop::TryInstallComponent() {
  InventoryScreenBase* inventory = Inventory();
  if (!inventory) {
    Log::Warning("Laptop: there is no inventory screen");
    return;
  }
  // Set before the inventory is turned on, and cleared again in OnUSBOutline once a port is to be
  // chosen.
  inventory->ReturnToLaptopActions = true;
  WaitToSelect = true;
  // The orbit stays off while the inventory is up; OnUSBOutline turns it on again.
  if (BaseCameraOrbit) BaseCameraOrbit->SetEnabled(false);
  if (UI* ui = UI::instance.Get()) {
    ui->SetUIBlur(false);
    ui->SetHardcoreOptimization(false);
  }
  inventory->TurnInventory(true);
  UI::TurnPage(false, "LaptopActions");
}

void Laptop::OnUSBOutline() {
  bool anyFree = false;
  for (const Ref<Slot>& port : USBSlots) anyFree = anyFree || (port && !port->IsOccupied());
  if (!anyFree) return;  // every port is full: the inventory stays open
  if (InventoryScreenBase* inventory = Inventory()) {
    inventory->ReturnToLaptopActions = false;  // the laptop's own pages follow
    inventory->TurnInventory(false);
  }
  WaitToSelect = true;
  EnableBaseCameraOrbit();  // the player may turn round to a port
  for (const Ref<Slot>& port : USBSlots)
    if (port && !port->IsOccupied()) port->SetInstallOutline(true);
  UI::TurnPage(false, "LaptopActions", false);
  UI::TurnPage(true, "TouchOnComponentLaptop", false);
}

void Laptop::BackToActions() {
  WaitToSelect = false;
  // Clears the install and remove outlines alike, so it serves after plugging and after
  // unplugging.
  OffAllLaptopOutline();
  UI::TurnPage(true, "LaptopActions", false);
  UI::TurnPage(false, "TouchOnComponentLaptop", false);
}

void Laptop::ConnectUSB(int portIndex) {
  Slot* port = Port(portIndex);
  const ItemObject* drive = DriveItem();
  // The kb:: is needed: inside this class, plain Inventory names the member function and not the
  // type.
  kb::Inventory* stock = kb::Inventory::instance.Get();
  if (!port || !usbPrefab || !drive || !stock) return;
  // A full port or an empty stock changes nothing but still leads back to the actions page, so the
  // player is not left choosing a port.
  if (port->IsOccupied() || !stock->IsAvailable(*drive)) {
    Log::Info("Laptop: port " + std::to_string(portIndex) + " takes no drive now");
    BackToActions();
    return;
  }
  // These three steps belong together. A drive plugged in without the saved key would be gone
  // after a restart, with its piece of stock already spent.
  port->Connect(usbPrefab.Get(), false);
  stock->ChangeCount(*drive, -1);
  GetWorld()->Prefs().SetInt(PortKey(portIndex), 1);
  BackToActions();
}

void Laptop::DissconnectUSB(int portIndex) {
  Slot* port = Port(portIndex);
  const ItemObject* drive = DriveItem();
  kb::Inventory* stock = kb::Inventory::instance.Get();
  if (!port || !port->IsOccupied() || !drive || !stock) return;
  port->DisConnect(false);
  stock->ChangeCount(*drive, 1);
  // A missing key reads as 0 in RestoreDrives, so the port stays empty at the next start.
  GetWorld()->Prefs().DeleteKey(PortKey(portIndex));
  BackToActions();
}

void Laptop::SetDisconectMode(bool value) {
  UI::TurnPage(value, "TouchOnComponentLaptop", false);
  UI::TurnPage(!value, "LaptopActions", false);
  for (const Ref<Slot>& port : USBSlots) {
    if (!port) continue;
    // Install outlines go off in both modes, so a port cannot keep one from an earlier choice.
    // Passing false also clears the remove outlines, since the condition below is then false for
    // each port.
    port->SetInstallOutline(false);
    port->SetRemoveOutline(value && port->IsOccupied());
  }
}

void Laptop::SetStickersSurfaceActivity(bool value, const std::string& stickerName, const GameObject* stickerObject) {
  if (stickerSurface) stickerSurface->SetSurfaceActivity(true);
  WaitForSticker = true;
  StickerName = stickerName;
  StickerObject = stickerObject;
  if (InventoryScreenBase* inventory = Inventory()) {
    inventory->ReturnToLaptopActions = false;
    inventory->TurnInventory(false);
  }
  // By now the sticker is noted and the inventory closed; value decides only whether the pages
  // change.
  if (!value) return;
  UI::TurnPage(false, "LaptopActions", false);
  UI::TurnPage(true, "TouchOnComponentLaptop", false);
}

void Laptop::OffAllLaptopOutline() {
  // Only the display is cleared here; BackToActions resets WaitToSelect itself.
  for (const Ref<Slot>& port : USBSlots)
    if (port) port->OffOutline();
  if (stickerSurface) stickerSurface->SetSurfaceActivity(false);
}

void Laptop::EnableBaseCameraOrbit() {
  if (BaseCameraOrbit) BaseCameraOrbit->SetEnabled(true);
}

}  // namespace kb
