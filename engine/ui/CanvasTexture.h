#pragma once
// A world canvas drawn into a picture of its own resolution, which a mesh in the room shows
// (a monitor's face), lit like the rest of the room. The window draws the picture again only
// when what the canvas shows has changed. Touches still reach the canvas through its plane,
// so the face mesh should cover the canvas's rectangle.

#include <string>

#include "engine/math/Vector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace kb {

class CanvasTexture final : public Component {
  KB_COMPONENT(CanvasTexture)
 public:
  Vector2 resolution{1024, 640};  // pixels of the picture
  Ref<MeshRenderer> face;         // shows the picture in its main material

  void Fields(FieldVisitor& v) override {
    v.Field("resolution", resolution);
    v.Field("face", face);
  }

  // The picture's name in the face's material; the window's texture library answers it.
  const std::string& PictureName() const { return pictureName_; }
  // Names that no asset picture can take (asset names have no '#').
  static bool IsPictureName(std::string_view name) { return name.starts_with(kPrefix); }

 protected:
  void OnCreate() override;
  // On enabling, and again at the start in case the face was linked after creation.
  void OnEnable() override { ShowOnFace(); }
  void OnStart() override { ShowOnFace(); }

 private:
  void ShowOnFace();

  static constexpr std::string_view kPrefix = "#canvas";
  std::string pictureName_;
};

}  // namespace kb
