#pragma once
// What slots, taps and the catalogue need of the table manager and the laptop, and what the
// tables need of controllers that come later: the inventory screen, the sticker editor and
// the lighting of lit parts. Each controller implements its link; until a scene has it, the
// callers find no instance and do nothing (a table logs a missing inventory screen).

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "workshop/TableBase.h"

namespace kb {

class StickerSurfaceBase;

class TableManagerBase : public Component {
 public:
  static inline Ref<TableManagerBase> instance;

  // Their order gives the table indexes: tables 0 to T-1, then shelves T to T+P-1.
  std::vector<Ref<TableBase>> Tables;
  std::vector<Ref<GameObject>> Places;
  int ActiveTable = 0;

  // The table the player works at; null when there is none at ActiveTable.
  TableBase* GetActiveTable() const {
    if (ActiveTable < 0 || static_cast<std::size_t>(ActiveTable) >= Tables.size()) return nullptr;
    return Tables[static_cast<std::size_t>(ActiveTable)].Get();
  }

  void Fields(FieldVisitor& v) override {
    v.Field("Tables", Tables);
    v.Field("Places", Places);
    v.Field("ActiveTable", ActiveTable);
  }

 protected:
  void OnCreate() override { instance = this; }
};

class LaptopBase : public Component {
 public:
  static inline Ref<LaptopBase> instance;

  bool WaitForSticker = false;  // a sticker is waiting to be placed on the lid
  Ref<GameObject> StickerObject;
  std::string StickerName;
  Ref<StickerSurfaceBase> stickerSurface;  // the lid; may be absent
  bool WaitToSelect = false;  // the inventory is open to choose a sticker or a USB drive

  // What the inventory hands over: a sticker for the lid, or a USB drive for its ports.
  virtual void SetStickersSurfaceActivity(bool value, const std::string& stickerName,
                                          const GameObject* stickerObject) = 0;
  virtual void OnUSBOutline() = 0;
  // The orbit control of the laptop's own camera, back on when the inventory closes.
  virtual void EnableBaseCameraOrbit() = 0;

 protected:
  void OnCreate() override { instance = this; }
};

// The inventory screen, opened by a table or the laptop to choose a case or a part. The
// flags say what the screen brings back when it closes.
class InventoryScreenBase : public Component {
 public:
  static inline Ref<InventoryScreenBase> instance;

  bool ReturnToPlayerController = false;
  bool ReturnToLaptopActions = false;
  bool ReturnToCaseActions = false;

  virtual void TurnInventory(bool value) = 0;
  virtual void OpenPage(int PageIndex) = 0;
  void ClearReturns() { ReturnToPlayerController = ReturnToLaptopActions = ReturnToCaseActions = false; }

 protected:
  void OnCreate() override { instance = this; }
};

// The sticker editor window; it is open while its object is shown.
class StickerChangerBase : public Component {
 public:
  static inline Ref<StickerChangerBase> instance;

  bool IsOpen() const { return Owner()->ActiveInHierarchy(); }
  // Cancels the sticker being placed and closes the window.
  virtual void Revert() = 0;

 protected:
  void OnCreate() override { instance = this; }
};

// The lighting of one lit part (case, front panel, fan, board, pump, memory, graphics card).
// The part's own component implements it next to its other base, so it is no component.
class LedSync {
 public:
  virtual ~LedSync() = default;
  // Restarts the colour sequence, so every part of a computer blends in step.
  virtual void Sync() = 0;
};

}  // namespace kb
