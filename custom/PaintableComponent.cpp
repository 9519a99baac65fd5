/*
 * Recolours a part by painting rectangles into a private copy of its palette picture. The authored
 * palette is loaded once per file and shared; each part copies it, registers the copy with
 * RuntimeTextures and points its materials at the registered name. Colours held in Colors are the
 * working state: they are read from the preferences, drawn into the copy, and written back only by
 * SaveAllColors. OnCreate has to run before saved colours are read, since it records the authored
 * ones used as defaults.
 */
#include "custom/PaintableComponent.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/TypedPrefs.h"
#include "custom/CustomKeys.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/ImageFile.h"
#include "engine/log/Log.h"
#include "engine/render/RuntimeTextures.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace kb {

KB_REGISTER_COMPONENT(PaintableComponent);

namespace {

// Passed as a table index, this means "keep the current TableIndex", as GetSavedColors does.
constexpr int kTableIndexUnset = 999;

// Clamps before scaling, so out-of-range colours cannot spill into a neighbouring byte when
// packed: 0.5 gives 127.5, rounded to 128, and 1.7 gives 255.
std::uint32_t Channel(float value) {
  return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Palettes are small and shared by every copy of a part: each file is read once.
std::shared_ptr<const Texture> LoadPalette(const AssetLibrary* assets, const std::string& name) {
  static std::map<std::filesystem::path, std::shared_ptr<const Texture>> loaded;
  if (!assets || name.empty() || !assets->HasPicture(name)) return nullptr;
  const std::filesystem::path file = assets->Root() / "pictures" / (name + ".png");
  // Only successful reads are cached. A file that failed is tried again, and warned about again,
  // on the next call.
  if (auto it = loaded.find(file); it != loaded.end()) return it->second;
  std::string reason;
  std::optional<Texture> picture = ReadImageFile(file, ImageLimits{1u << 20, 1024}, &reason);
  if (!picture) {
    Log::Warning("Palette " + name + " cannot be read: " + reason);
    return nullptr;
  }
  return loaded[file] = std::make_shared<const Texture>(std::move(*picture));
}

}  // namespace

void PaintableComponent::Fields(FieldVisitor& v) {
  v.Field("SaveKey", SaveKey);
  v.Field("OriginalTexture", OriginalTexture);
  v.Field("Colors", Colors);
  v.Field("parts", parts);
  v.Method("MakeObjectPainteble", this, &PaintableComponent::MakeObjectPainteble);
}

// Takes the authored colours before GetSavedColors overwrites Colors; afterwards this list is the
// only record of them. It runs parallel to Colors, index for index.
void PaintableComponent::OnCreate() {
  OriginalColors.clear();
  for (const ComponentColor& region : Colors) OriginalColors.push_back(region.Color);
}

// The name is empty unless MakeOwnMaterial registered a palette, so an unpainted part has nothing
// to remove.
void PaintableComponent::OnDestroy() {
  if (!pictureName_.empty()) GetWorld()->GetService<RuntimeTextures>().Remove(pictureName_);
}

// Reports the authored colours, not the painted ones; the current colour stands in for a region
// that has no recorded original.
std::vector<PaintableBase::ColorRegion> PaintableComponent::ColorRegions() const {
  std::vector<ColorRegion> regions;
  for (std::size_t i = 0; i < Colors.size(); ++i)
    regions.push_back({Colors[i].ColorName, i < OriginalColors.size() ? OriginalColors[i] : Colors[i].Color});
  return regions;
}

void PaintableComponent::GetSavedColors(int tableIndex) {
  if (tableIndex != kTableIndexUnset) TableIndex = tableIndex;
  const PreferenceStore& prefs = GetWorld()->Prefs();
  // The flag says whether anything was saved for this part at this table. Without it the colours
  // and materials stay untouched.
  if (!GetBool(prefs, PaintFlagKey(TableIndex, SaveKey))) return;
  // A region with no saved colour of its own falls back to its authored colour, not to whatever it
  // shows now.
  for (std::size_t i = 0; i < Colors.size(); ++i)
    Colors[i].Color = GetColor(prefs, PaintColorKey(TableIndex, SaveKey, Colors[i].ColorName), OriginalColors[i]);
  // A part painted before shows the colours just read, as a new one does.
  if (isPainble) DrawAll();
  else MakeObjectPainteble();
}

void PaintableComponent::ClearKeys() {
  Log::Info("ClearPaintKeys");
  PreferenceStore& prefs = GetWorld()->Prefs();
  // One transaction covers the flag and the colours, so they are removed as a unit. The colours on
  // show do not change.
  prefs.Transaction([&] {
    prefs.DeleteKey(PaintFlagKey(TableIndex, SaveKey));
    for (const ComponentColor& region : Colors) prefs.DeleteKey(PaintColorKey(TableIndex, SaveKey, region.ColorName));
  });
}

void PaintableComponent::SaveAllColors() {
  PreferenceStore& prefs = GetWorld()->Prefs();
  prefs.Transaction([&] {
    // GetSavedColors ignores the colours unless this flag is set, so it is written together with
    // them.
    SetBool(prefs, PaintFlagKey(TableIndex, SaveKey), true);
    for (const ComponentColor& region : Colors)
      SetColor(prefs, PaintColorKey(TableIndex, SaveKey, region.ColorName), region.Color);
  });
}

void PaintableComponent::MakeObjectPainteble() {
  // Repeated calls do nothing once the private palette exists. After a failed load isPainble stays
  // false, so a later call tries again.
  if (isPainble) return;
  if (!MakeOwnMaterial()) return;
  isPainble = true;
  DrawAll();
}

// The pieces show the private palette; the colour comes from it alone, with the material's
// own transparency.
bool PaintableComponent::MakeOwnMaterial() {
  original_ = LoadPalette(GetWorld()->Assets(), OriginalTexture);
  if (!original_) {
    Log::Warning("PaintableComponent " + Owner()->Path() + ": no readable palette \"" + OriginalTexture +
                 "\"; it keeps its colours");
    return false;
  }
  BuferTexture = std::make_shared<Texture>(*original_);
  // The registered texture is the one BuferTexture points to; SetNewColor later writes into that
  // same object without registering it again.
  pictureName_ = GetWorld()->GetService<RuntimeTextures>().Add(BuferTexture);
  for (const PaintblePart& part : parts) {
    MeshRenderer* renderer = part.meshRendererComponent.Get();
    // A piece with no renderer, or with a material index outside the renderer's list, is skipped
    // and the remaining pieces are still switched over.
    if (!renderer || part.MaterialIndex < 0 || static_cast<std::size_t>(part.MaterialIndex) >= renderer->materials.size())
      continue;
    Material& material = renderer->materials[static_cast<std::size_t>(part.MaterialIndex)];
    material.texture = pictureName_;
    material.color = {1, 1, 1, material.color.a};
  }
  return true;
}

// Regions are drawn in list order, so where two rectangles overlap the later one wins.
void PaintableComponent::DrawAll() {
  for (int i = 0; i < RegionCount(); ++i) SetNewColor(i);
}

void PaintableComponent::SetNewColor(int colorIndex) {
  if (!BuferTexture || !original_ || colorIndex < 0 || colorIndex >= RegionCount()) return;
  const ComponentColor& region = Colors[static_cast<std::size_t>(colorIndex)];
  // Red sits in the lowest byte, then green, then blue: a colour of (1, 0.5, 0) packs to 0x0080FF.
  const std::uint32_t rgb = Channel(region.Color.r) | Channel(region.Color.g) << 8 | Channel(region.Color.b) << 16;
  // An authored rectangle reaching past the palette paints only what lies inside it.
  const int xEnd = std::min(region.X_Max, BuferTexture->width), yEnd = std::min(region.Y_Max, BuferTexture->height);
  // The maximum is exclusive: X_Min -3 and X_Max 20 on a palette 16 wide paint columns 0 to 15.
  // The top byte is taken from the authored palette each time, so repainting never wears away its
  // transparency.
  for (int y = std::max(region.Y_Min, 0); y < yEnd; ++y)
    for (int x = std::max(region.X_Min, 0); x < xEnd; ++x)
      BuferTexture->SetPixel(x, y, rgb | (original_->GetPixel(x, y) & 0xff000000u));
}

}  // namespace kb
