#pragma once
// An area of a cover or the laptop lid that takes stickers. While a sticker waits to be
// placed the surface shows itself as a tap target; a confirmed sticker is saved under the
// surface's table index and name and comes back when the surface is made; a tap on a
// sticker's remove highlight peels it off and gives it back to stock.

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "custom/CustomLinks.h"
#include "engine/sequence/Sequence.h"

namespace kb {

// The surface's local axis the editor moves a sticker along sideways, and which way.
enum class SurfaceAxis { pX, pY, pZ, mX, mY, mZ };

inline std::span<const std::string_view> EnumNames(SurfaceAxis) {
  static constexpr std::array<std::string_view, 6> kNames = {"pX", "pY", "pZ", "mX", "mY", "mZ"};
  return kNames;
}

class StickerSurface final : public StickerSurfaceBase {
  KB_COMPONENT(StickerSurface)
 public:
  static constexpr std::size_t kRemoveHighlight = 2;  // a sticker's child that peels it off

  kb::SurfaceAxis SurfaceAxis = kb::SurfaceAxis::pX;
  float maxXOffset = 0.1f;
  float maxYOffset = 0.1f;
  float SlideDistance = 20;  // how far along local x a sticker slides in from and out to

  // Run time: the stickers by their saved positions; a position without one is empty.
  std::vector<Ref<GameObject>> StickerObjectArray;

  void Fields(FieldVisitor& v) override;

  void SetSurfaceActivity(bool value) override;
  void SetStickerChanger(const std::string& stickerName, GameObject* sticker) override;
  void StickerInstallAnimation(GameObject* sticker, bool install) override;
  void SetRemoveOutlines(bool value) override;
  void SpawnSavedStickers();
  void SaveNewSticker(const std::string& stickerName, GameObject* sticker, Vector3 rotation, float scale);
  void RemoveSticker(const std::string& stickerName, GameObject* sticker);

 protected:
  void OnStart() override;

 private:
  void BindRemoval(const std::string& stickerName, GameObject& sticker);
  Sequence Slide(Ref<GameObject> sticker, bool install);
  void AfterLastSticker();
};

}  // namespace kb
