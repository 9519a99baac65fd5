#pragma once
// What slots and taps need of painting and stickers; the paint and sticker controllers
// implement these.

#include <string>
#include <vector>

#include "engine/math/Color.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace kb {

// On every paintable part.
class PaintableBase : public Component {
 public:
  // One colour region: its name in the part's colour keys and its unpainted colour.
  struct ColorRegion {
    std::string ColorName;
    Color OriginalColor;
  };

  std::string SaveKey;    // names the part in its colour keys; unique within one computer
  int TableIndex = 999;   // the index its colours are saved under

  virtual std::vector<ColorRegion> ColorRegions() const = 0;
  // Deletes the part's saved colours for its table index.
  virtual void ClearKeys() = 0;
  // Shows the colours saved for `tableIndex` (999 keeps the part's index), if any.
  virtual void GetSavedColors(int tableIndex) { (void)tableIndex; }
};

class PaintManagerBase : public Component {
 public:
  static inline Ref<PaintManagerBase> instance;
  virtual void StartRepaintingModel(GameObject* object) = 0;
  // Leaving paint mode: the tint fades out and the region buttons go.
  virtual void SetPaintEffect(bool value) = 0;
  virtual void OnInterfaceOff() = 0;
  // The case is taken while the tint fades: everything is put back at once.
  virtual void ResetEffect() = 0;

 protected:
  void OnCreate() override { instance = this; }
};

// An area stickers can be put on.
class StickerSurfaceBase : public Component {
 public:
  std::string SurfaceName;       // names the surface in its sticker keys; unique within one computer
  int tableIndex = 0;            // the index its stickers are saved under
  Ref<GameObject> UnScalePoint;  // parent of the stickers; the surface's own object when unset
  Vector3 Rotation;              // base Euler rotation of stickers on this surface
  float Scale = 1;               // base scale of stickers on this surface

  GameObject* StickerParent() const { return UnScalePoint ? UnScalePoint.Get() : Owner(); }

  virtual void SetSurfaceActivity(bool value) = 0;
  // Opens the sticker editor on a sticker just placed here.
  virtual void SetStickerChanger(const std::string& stickerName, GameObject* sticker) = 0;
  virtual void StickerInstallAnimation(GameObject* sticker, bool install) = 0;
  // Each sticker's remove highlight shown (and listed for the remove outline) or hidden.
  virtual void SetRemoveOutlines(bool value) { (void)value; }
};

}  // namespace kb
