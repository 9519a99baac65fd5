#pragma once
// What a frame draws of the 3D world, gathered from the object tree: the meshes with their
// world placement and material, the lights, the cameras in drawing order, the outlines and
// whether the view is blurred. Pointers into the tree are good until the tree changes, so a
// list is drawn within one render, and a kept one is brought up to date before each.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RawImage.h"
#include "engine/scene/World.h"
#include "frontend/render/CaseInteriors.h"
#include "frontend/render/MeshBuilder.h"

namespace kb {

// Carried things are on this layer; a hands camera left at every layer draws only these.
inline constexpr int kHeldLayer = 8;
inline constexpr std::string_view kHandsCameraTag = "HandsCamera";

struct DrawItem {
  const GameObject* object = nullptr;
  MeshKey mesh;
  Matrix4 model;  // mesh to world
  const Material* material = nullptr;
  int layer = 0;  // the object's
  int interior = -1;  // the case it lies inside (CaseInteriors), if any
};

// Whether the item's layer is among `layers` (bit N for layer N).
inline bool OnLayers(const DrawItem& item, std::uint32_t layers) {
  return item.layer >= 0 && item.layer < 32 && (layers >> item.layer & 1u) != 0;
}

struct LightData {
  LightType type = LightType::Point;
  Vector3 position;
  Vector3 direction;  // the way it shines
  Color color;        // times its intensity
  float range = 10;
  float spotAngle = 45;
  bool shadows = false;
};

struct CameraView {
  const Camera* camera = nullptr;
  Matrix4 viewProjection;
  Vector3 position;
  // Bit N for layer N. The main camera's mask loses every layer an overlay camera draws,
  // so nothing is drawn twice.
  std::uint32_t layers = ~0u;

  bool Draws(const DrawItem& item) const { return OnLayers(item, layers); }
};

// Objects to draw as an outline: a pass's active objects, or one object with an Outline,
// each with the meshes below it.
struct OutlineGroup {
  Color color;
  float width = 0;  // pixels
  std::vector<std::size_t> items;  // into RenderList::items
};

struct RenderList {
  std::vector<DrawItem> items;
  std::vector<LightData> lights;
  // The main camera first, then the overlay cameras (higher depth than it, or hands cameras) by
  // depth; each overlay draws over what came before.
  std::vector<CameraView> cameras;
  std::vector<OutlineGroup> outlines;
  std::optional<float> blurRadius;            // while a screen blur is on
  std::vector<const RawImage*> screenImages;  // run-time pictures over the whole screen
  // Per case (DrawItem::interior): 1 while the main camera cannot see into it.
  std::vector<std::uint8_t> unseenInteriors;

  // Whether the camera draws the item and can see it: the main camera leaves out what stands
  // inside a closed case.
  bool Shows(const DrawItem& item, const CameraView& camera) const {
    if (!camera.Draws(item)) return false;
    if (item.interior < 0 || cameras.empty() || !camera.camera || camera.camera != cameras.front().camera) return true;
    return !unseenInteriors[static_cast<std::size_t>(item.interior)];
  }
};

class MeshFilter;
class MeshRenderer;
class OutlinePass;
class Outline;
class ScreenBlur;

// A world's render list kept between frames. The tree is walked again only when its make-up
// changed (World::StructureStamp); otherwise the meshes that moved get their placement anew,
// and materials, layers, lights, cameras, outlines and the blur are read afresh. The main
// camera leaves out the insides of the cases it cannot see into.
class KeptRenderList {
 public:
  const RenderList& Update(const World& world);

  // What the list was made of, pointers into the tree.
  struct Sources {
    struct Mesh {
      const MeshFilter* filter;
      const MeshRenderer* renderer;
      Vector3 scale, offset;  // of the placement last given to the item
    };
    std::vector<Mesh> meshes;  // beside RenderList::items
    std::vector<const Light*> lights;
    std::vector<const Camera*> cameras;
    std::vector<const OutlinePass*> passes;
    std::vector<const Outline*> outlines;
    std::vector<const ScreenBlur*> blurs;
    std::vector<const Component*> cases;  // case controllers
    ItemIndex itemOf;
  };

 private:
  void Refresh(const World& world);

  RenderList list_;
  Sources sources_;
  CaseInteriors interiors_;
  std::vector<std::size_t> moved_;  // items placed or shaped anew this update
  std::optional<std::uint64_t> structure_;
  std::uint64_t epoch_ = 0;
};

// A list made afresh, as a kept one would be.
RenderList CollectRenderList(const World& world);
// The meshes and lights of one tree outside any world, its root placed by `placement`.
RenderList CollectObjectTree(const GameObject& root, const Matrix4& placement);

}  // namespace kb
