#pragma once
// The laptop beside the workbenches. It is not built from parts: its screen runs the
// simulated system, and it takes USB drives from stock in its ports and stickers on its lid.
//
// Each port that holds a drive is remembered on its own (port index + "LaptopUSBPort" = 1),
// so every drive comes back after a restart. A save from before keeps one port under
// "LaptopUSBPort"; it is read once and moved to that port's own key.
//
// The lid's sticker area is the lid's child "LidStickerArea"; its stickers are saved under
// the laptop's own index (kStickerIndex), which no table or shelf uses.

#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "hardware/Slot.h"
#include "player/AroundTheWorld.h"
#include "workshop/TableLinks.h"

namespace kb {

class Laptop final : public LaptopBase {
  KB_COMPONENT(Laptop)
 public:
  static constexpr std::string_view kOldPortKey = "LaptopUSBPort";
  static constexpr std::string_view kDriveKey = "USBDrive";
  static constexpr int kStickerIndex = 66828572;  // the laptop screen's save ID too

  std::vector<Ref<Slot>> USBSlots;  // positions are the port indexes
  Ref<GameObject> usbPrefab;        // a plugged drive
  Ref<InventoryScreenBase> InventoryScript;
  Ref<MeshRenderer> BackLightMaterial;
  Ref<AroundTheWorld> BaseCameraOrbit;

  static std::string PortKey(int port);

  void TryInstallComponent();
  void OnUSBOutline() override;
  void ConnectUSB(int portIndex);
  void DissconnectUSB(int portIndex);
  void SetDisconectMode(bool value);
  void SetStickersSurfaceActivity(bool value, const std::string& stickerName, const GameObject* stickerObject) override;
  void OffAllLaptopOutline();
  void EnableBaseCameraOrbit() override;

  void Fields(FieldVisitor& v) override;

 protected:
  void OnStart() override;

 private:
  Slot* Port(int index) const;
  void RestoreDrives();
  void BackToActions();
  InventoryScreenBase* Inventory() const;
};

}  // namespace kb
