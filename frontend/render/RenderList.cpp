/*
 * Turns the object tree into the flat list a frame is drawn from and keeps it from one frame to
 * the next. When the world's structure stamp differs from the remembered one, Collector walks the
 * tree and fills the items and the Sources in step; otherwise each kept item is refreshed in place
 * from the source entry with the same index. Both ways end in Assemble, which builds lights,
 * cameras, outlines and blur from the gathered pointers. The case interiors are brought up to date
 * before it, because it asks them what the main camera cannot see into.
 */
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

// Walks a tree, gathering the list's meshes and screen pictures and what the rest is made from.
class Collector {
 public:
  Collector(RenderList& list, KeptRenderList::Sources& sources) : list_(list), sources_(sources) {}

  // World matrices are multiplied on the way down, so a child's placement needs no climb back to
  // the root. An inactive object ends the walk there, which leaves out its whole subtree.
  void Walk(const GameObject& object, const Matrix4& parent) {
    if (!object.ActiveSelf()) return;
    const Matrix4 world = parent * Matrix4::TRS(object.LocalPosition(), object.LocalRotation(), object.LocalScale());
    for (const auto& component : object.Components()) Visit(*component, object, world);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Walk(*object.Child(i), world);
  }

 private:
  // A disabled component leaves no entry in the sources, so an update that skips the walk cannot
  // notice it being switched on.
  void Visit(const Component& component, const GameObject& object, const Matrix4& world) {
    if (!component.Enabled()) return;
    if (const auto* filter = dynamic_cast<const MeshFilter*>(&component)) {
      AddMesh(*filter, object, world);
    } else if (const auto* light = dynamic_cast<const Light*>(&component)) {
      sources_.lights.push_back(light);
    } else if (const auto* camera = dynamic_cast<const Camera*>(&component)) {
      sources_.cameras.push_back(camera);
    } else if (const auto* pass = dynamic_cast<const OutlinePass*>(&component)) {
      sources_.passes.push_back(pass);
    } else if (const auto* outline = dynamic_cast<const Outline*>(&component)) {
      sources_.outlines.push_back(outline);
    } else if (const auto* blur = dynamic_cast<const ScreenBlur*>(&component)) {
      sources_.blurs.push_back(blur);
    } else if (const auto* image = dynamic_cast<const RawImage*>(&component)) {
      if (!object.GetComponent<RectTransform>()) list_.screenImages.push_back(image);
    } else if (component.TypeName() == kCaseComponent) {
      sources_.cases.push_back(&component);
    }
  }

  void AddMesh(const MeshFilter& filter, const GameObject& object, const Matrix4& world) {
    // Items need a shape, an enabled renderer and at least one material; the last check also keeps
    // front() below from reading an empty vector.
    if (filter.primitive == PrimitiveMesh::None && !filter.custom) return;
    auto* renderer = object.GetComponent<MeshRenderer>();
    if (!renderer || !renderer->Enabled() || renderer->materials.empty()) return;
    const MeshShape shape = ShapeOf(filter);
    // The index is taken before the item is added, so it is the one the item is about to get. The
    // two pushes that follow belong together: Update pairs meshes[i] with items[i].
    sources_.itemOf[&object] = list_.items.size();
    sources_.meshes.push_back({&filter, renderer, shape.scale, filter.offset});
    // The shape's scale applies first, then the offset, then the object's placement, so the offset
    // itself is not scaled: with scale 2 and offset 1, a vertex at 0.5 lands at 2 in the object's
    // space.
    list_.items.push_back({&object, shape.key, world * Matrix4::TRS(filter.offset, Quaternion::Identity(), shape.scale),
                           &renderer->materials.front(), object.layer});
  }

  RenderList& list_;
  KeptRenderList::Sources& sources_;
};

// Column 3 holds the position and column 2 the forward axis, normalized because a scaled object
// would stretch it. World lights pass an identity placement; a detached tree's lights move with
// its meshes.
LightData DataOf(const Light& light, const Matrix4& placement) {
  const Matrix4 world = placement * light.Owner()->LocalToWorld();
  return {light.lightType,      world.Column(3), world.Column(2).Normalized(), light.color * light.intensity,
          light.range,          light.spotAngle,  light.shadows};
}

// A hands camera left at every layer keeps to what is carried.
std::uint32_t LayersOf(const Camera& camera) {
  // A mask of -1 has every bit set; for a hands camera it becomes 1 << 8, or 0x100. A mask that
  // was narrowed is kept as it is, even on a hands camera.
  if (camera.cullingMask == -1 && camera.Owner()->tag == kHandsCameraTag) return 1u << kHeldLayer;
  return static_cast<std::uint32_t>(camera.cullingMask);
}

CameraView ViewOf(const Camera& camera) {
  return {&camera, camera.ProjectionMatrix() * camera.ViewMatrix(), camera.Owner()->Position(), LayersOf(camera)};
}

// Leaves the list without cameras when the main one is missing or was not gathered by the walk,
// even if other cameras exist. Others without the hands tag are dropped unless their depth is
// above the main one's.
void ArrangeCameras(const World& world, const std::vector<const Camera*>& cameras, RenderList& list) {
  const Camera* main = world.MainCamera();
  if (!main || std::find(cameras.begin(), cameras.end(), main) == cameras.end()) return;
  std::vector<const Camera*> overlays;
  for (const Camera* camera : cameras)
    if (camera != main && (camera->depth > main->depth || camera->Owner()->tag == kHandsCameraTag))
      overlays.push_back(camera);
  // Stable, so overlays of equal depth stay in the order the walk found them.
  std::stable_sort(overlays.begin(), overlays.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  list.cameras.push_back(ViewOf(*main));
  for (const Camera* camera : overlays) {
    list.cameras.push_back(ViewOf(*camera));
    // With the main mask at 0xFFFFFFFF and a hands camera at 0x100, the main one keeps 0xFFFFFEFF.
    // front() is looked up each time because push_back may move the vector's storage.
    list.cameras.front().layers &= ~list.cameras.back().layers;
  }
}

// The parts read afresh every frame: lights, cameras with what the main one cannot see into,
// outlines and the blur.
void Assemble(const World& world, const KeptRenderList::Sources& sources, const CaseInteriors& interiors,
              RenderList& list) {
  list.lights.clear();
  for (const Light* light : sources.lights) list.lights.push_back(DataOf(*light, Matrix4{}));
  list.cameras.clear();
  ArrangeCameras(world, sources.cameras, list);
  // Needs the cameras arranged first, since the main one is at the front. The empty vector is
  // never indexed by Shows, which returns early when there are no cameras.
  list.unseenInteriors = list.cameras.empty() ? std::vector<std::uint8_t>() : interiors.Unseen(list.cameras.front());
  list.outlines.clear();
  for (const OutlinePass* pass : sources.passes) {
    OutlineGroup group{pass->color, pass->width, {}};
    for (const Ref<GameObject>& object : pass->objects)
      if (object && object->ActiveInHierarchy()) ItemsBelow(sources.itemOf, *object, group.items);
    if (!group.items.empty()) list.outlines.push_back(std::move(group));
  }
  for (const Outline* outline : sources.outlines) {
    OutlineGroup group{outline->color, outline->width, {}};
    ItemsBelow(sources.itemOf, *outline->Owner(), group.items);
    if (!group.items.empty()) list.outlines.push_back(std::move(group));
  }
  list.blurRadius.reset();
  // The largest radius wins: 2 and 5 give 5. Without a blur the value stays unset, which the
  // renderer treats differently from a radius of 0.
  for (const ScreenBlur* blur : sources.blurs) list.blurRadius = std::max(list.blurRadius.value_or(0.0f), blur->radius);
}

}  // namespace

const RenderList& KeptRenderList::Update(const World& world) {
  // `since` is the epoch closed by the previous update, so a placement stamp above it means the
  // object was placed after that update.
  const std::uint64_t since = epoch_;
  epoch_ = GameObject::ClosePlacementEpoch();
  // structure_ starts unset and so equals no stamp, which makes the first update walk the tree.
  if (structure_ != world.StructureStamp()) {
    structure_ = world.StructureStamp();
    list_ = {};
    sources_ = {};
    Collector collector(list_, sources_);
    for (const GameObject* root : world.Roots()) collector.Walk(*root, Matrix4{});
    interiors_.Build(sources_.cases, list_, sources_.itemOf);
  } else {
    moved_.clear();
    for (std::size_t i = 0; i < list_.items.size(); ++i) {
      DrawItem& item = list_.items[i];
      Sources::Mesh& source = sources_.meshes[i];
      // Fields that game code sets directly, read again.
      static const Material kNone{};
      // The pointer is fetched again each time because the materials vector may have been changed.
      // If it was emptied since the walk, the item stays in the list with a default material.
      item.material = source.renderer->materials.empty() ? &kNone : &source.renderer->materials.front();
      item.layer = item.object->layer;
      const MeshShape shape = ShapeOf(*source.filter);
      // A changed shape scale or offset counts as a move too, since both are part of the model
      // matrix.
      const bool placed = item.object->PlacementStamp() > since || !(shape.scale == source.scale) ||
                          !(source.filter->offset == source.offset);
      if (placed) {
        source.scale = shape.scale;
        source.offset = source.filter->offset;
        item.model = item.object->LocalToWorld() * Matrix4::TRS(source.offset, Quaternion::Identity(), source.scale);
      }
      // Must compare before the next line overwrites the old mesh key, or a changed shape would go
      // unnoticed.
      if (!interiors_.Empty() && (placed || !(item.mesh == shape.key))) moved_.push_back(i);
      item.mesh = shape.key;
    }
    interiors_.Moved(list_, moved_);
  }
  Assemble(world, sources_, interiors_, list_);
  return list_;
}

// Returns a copy, because the list Update refers to dies with `kept`.
RenderList CollectRenderList(const World& world) {
  KeptRenderList kept;
  return kept.Update(world);
}

// Cameras, outlines, blur and case interiors are not filled in, so every item keeps interior -1.
// The placement acts as the root's parent, and the root's own local transform still applies
// beneath it.
RenderList CollectObjectTree(const GameObject& root, const Matrix4& placement) {
  RenderList list;
  KeptRenderList::Sources sources;
  Collector(list, sources).Walk(root, placement);
  for (const Light* light : sources.lights) list.lights.push_back(DataOf(*light, placement));
  return list;
}

}  // namespace kb
