#pragma once
// A part that can be repainted region by region. Its pieces show a small palette picture
// whose named rectangles are its colour regions (each piece's texture coordinates point into
// its region); repainting a region rewrites that rectangle in a private copy of the palette,
// keeping the authored picture's transparency. The colours are saved per table index.

#include <memory>
#include <string>
#include <vector>

#include "custom/CustomLinks.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace kb {

struct ComponentColor {
  std::string ColorName;  // part of the saved key
  // The region's pixels in the palette: minimum inclusive, maximum exclusive. Kept within the
  // palette when drawn.
  int X_Min = 0, Y_Min = 0, X_Max = 0, Y_Max = 0;
  kb::Color Color = kb::Color::White();  // as authored: the unpainted colour
  std::string Icon;              // picture on the region's button; may be empty

  void Fields(FieldVisitor& v) {
    v.Field("ColorName", ColorName);
    v.Field("X_Min", X_Min);
    v.Field("Y_Min", Y_Min);
    v.Field("X_Max", X_Max);
    v.Field("Y_Max", Y_Max);
    v.Field("Color", Color);
    v.Field("Icon", Icon);
  }
};

struct PaintblePart {
  int MaterialIndex = 0;
  Ref<MeshRenderer> meshRendererComponent;

  void Fields(FieldVisitor& v) {
    v.Field("MaterialIndex", MaterialIndex);
    v.Field("meshRendererComponent", meshRendererComponent);
  }
};

class PaintableComponent final : public PaintableBase {
  KB_COMPONENT(PaintableComponent)
 public:
  std::string OriginalTexture;  // the palette as authored: pictures/NAME.png
  std::vector<ComponentColor> Colors;
  std::vector<PaintblePart> parts;

  // Run time.
  bool isPainble = false;  // the private palette exists and the pieces show it
  std::shared_ptr<Texture> BuferTexture;
  std::vector<Color> OriginalColors;

  void Fields(FieldVisitor& v) override;

  // Reads the colours saved for `tableIndex` (999 keeps the part's index) and shows them.
  void GetSavedColors(int tableIndex) override;
  void ClearKeys() override;
  void SaveAllColors();
  void MakeObjectPainteble();
  // Draws one region into the private palette.
  void SetNewColor(int colorIndex);

  std::vector<ColorRegion> ColorRegions() const override;
  int RegionCount() const { return static_cast<int>(Colors.size()); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  bool MakeOwnMaterial();
  void DrawAll();

  std::shared_ptr<const Texture> original_;
  std::string pictureName_;  // the private palette's name in the pieces' materials
};

}  // namespace kb
