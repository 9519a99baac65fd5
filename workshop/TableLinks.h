#pragma once
// What slots, taps and the catalogue need of the table manager and the laptop. The workbench
// and laptop controllers implement these; until a scene has them, the callers find no
// instance and do nothing.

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

 protected:
  void OnCreate() override { instance = this; }
};

}  // namespace kb
