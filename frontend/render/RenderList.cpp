#include "frontend/render/RenderList.h"

#include <algorithm>
#include <unordered_map>

#include "engine/render/MeshFilter.h"
#include "engine/render/Outline.h"
#include "engine/render/OutlinePass.h"
#include "engine/render/ScreenBlur.h"
#include "engine/ui/RectTransform.h"

namespace kb {

namespace {

Vector3 Column(const Matrix4& m, int c) { return {m.At(0, c), m.At(1, c), m.At(2, c)}; }

class Collector {
 public:
  explicit Collector(RenderList& list) : list_(list) {}

  void Walk(const GameObject& object, const Matrix4& parent) {
    if (!object.ActiveSelf()) return;
    const Matrix4 world = parent * Matrix4::TRS(object.LocalPosition(), object.LocalRotation(), object.LocalScale());
    for (const auto& component : object.Components()) Visit(*component, object, world);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Walk(*object.Child(i), world);
  }

  // Items of every active mesh at or below the object, as outlines take them.
  void AddSubtree(const GameObject& object, std::vector<std::size_t>& out) const {
    if (!object.ActiveSelf()) return;
    if (auto it = itemOf_.find(&object); it != itemOf_.end()) out.push_back(it->second);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) AddSubtree(*object.Child(i), out);
  }

  std::vector<const Camera*> cameras;
  std::vector<const OutlinePass*> passes;
  std::vector<const Outline*> outlines;

 private:
  void Visit(const Component& component, const GameObject& object, const Matrix4& world) {
    if (!component.Enabled()) return;
    if (const auto* filter = dynamic_cast<const MeshFilter*>(&component)) {
      AddMesh(*filter, object, world);
    } else if (const auto* light = dynamic_cast<const Light*>(&component)) {
      list_.lights.push_back({light->lightType, Column(world, 3), Column(world, 2).Normalized(),
                              light->color * light->intensity, light->range, light->spotAngle});
    } else if (const auto* camera = dynamic_cast<const Camera*>(&component)) {
      cameras.push_back(camera);
    } else if (const auto* pass = dynamic_cast<const OutlinePass*>(&component)) {
      passes.push_back(pass);
    } else if (const auto* outline = dynamic_cast<const Outline*>(&component)) {
      outlines.push_back(outline);
    } else if (const auto* blur = dynamic_cast<const ScreenBlur*>(&component)) {
      list_.blurRadius = std::max(list_.blurRadius.value_or(0.0f), blur->radius);
    } else if (const auto* image = dynamic_cast<const RawImage*>(&component)) {
      if (!object.GetComponent<RectTransform>()) list_.screenImages.push_back(image);
    }
  }

  void AddMesh(const MeshFilter& filter, const GameObject& object, const Matrix4& world) {
    if (filter.primitive == PrimitiveMesh::None && !filter.custom) return;
    auto* renderer = object.GetComponent<MeshRenderer>();
    if (!renderer || !renderer->Enabled() || renderer->materials.empty()) return;
    const MeshShape shape = ShapeOf(filter);
    itemOf_[&object] = list_.items.size();
    list_.items.push_back({&object, shape.key, world * Matrix4::TRS(filter.offset, Quaternion::Identity(), shape.scale),
                           &renderer->materials.front(), object.layer});
  }

  RenderList& list_;
  std::unordered_map<const GameObject*, std::size_t> itemOf_;
};

// A hands camera left at every layer keeps to what is carried.
std::uint32_t LayersOf(const Camera& camera) {
  if (camera.cullingMask == -1 && camera.Owner()->tag == kHandsCameraTag) return 1u << kHeldLayer;
  return static_cast<std::uint32_t>(camera.cullingMask);
}

CameraView ViewOf(const Camera& camera) {
  return {&camera, camera.ProjectionMatrix() * camera.ViewMatrix(), camera.Owner()->Position(), LayersOf(camera)};
}

void ArrangeCameras(const World& world, const std::vector<const Camera*>& cameras, RenderList& list) {
  const Camera* main = world.MainCamera();
  if (!main || std::find(cameras.begin(), cameras.end(), main) == cameras.end()) return;
  std::vector<const Camera*> overlays;
  for (const Camera* camera : cameras)
    if (camera != main && (camera->depth > main->depth || camera->Owner()->tag == kHandsCameraTag))
      overlays.push_back(camera);
  std::stable_sort(overlays.begin(), overlays.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  list.cameras.push_back(ViewOf(*main));
  for (const Camera* camera : overlays) {
    list.cameras.push_back(ViewOf(*camera));
    list.cameras.front().layers &= ~list.cameras.back().layers;
  }
}

}  // namespace

RenderList CollectRenderList(const World& world) {
  RenderList list;
  Collector collector(list);
  for (const GameObject* root : world.Roots()) collector.Walk(*root, Matrix4{});
  ArrangeCameras(world, collector.cameras, list);

  for (const OutlinePass* pass : collector.passes) {
    OutlineGroup group{pass->color, pass->width, {}};
    for (const Ref<GameObject>& object : pass->objects)
      if (object && object->ActiveInHierarchy()) collector.AddSubtree(*object, group.items);
    if (!group.items.empty()) list.outlines.push_back(std::move(group));
  }
  for (const Outline* outline : collector.outlines) {
    OutlineGroup group{outline->color, outline->width, {}};
    collector.AddSubtree(*outline->Owner(), group.items);
    if (!group.items.empty()) list.outlines.push_back(std::move(group));
  }
  return list;
}

RenderList CollectObjectTree(const GameObject& root, const Matrix4& placement) {
  RenderList list;
  Collector(list).Walk(root, placement);
  return list;
}

}  // namespace kb
