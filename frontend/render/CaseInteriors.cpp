#include "frontend/render/CaseInteriors.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/fields/JsonFields.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "frontend/render/ItemBounds.h"
#include "frontend/render/RenderList.h"

namespace kb {

namespace {

// The case controller's fields that name slots holding parts inside the case; its other slots
// hold covers, slot covers and USB drives.
constexpr std::string_view kInsideSlots[] = {"MotherboardSlot",    "PSUSlot",     "RiserSlot",   "SSDSlots",
                                             "HDDSlots",           "Fan120Slots", "Fan140Slots", "LiquidRadiators_240",
                                             "LiquidRadiators_360"};
constexpr std::string_view kBodyField = "Static";
constexpr std::string_view kSlotCoverSlots = "PCISlots";

// How far a piece may miss a face and still close it, and an inside part stand out of the box
// and still count as inside: float rounding, no more.
constexpr float kTolerance = 0.0005f;

// Keeps the targets of the references a field writer writes, each written as its number.
class ReferenceTargets final : public RefCodec {
 public:
  nlohmann::json Encode(const RefBase& ref) override {
    if (!ref.GetObject()) return nullptr;
    targets_.push_back(ref.GetObject());
    return targets_.size() - 1;
  }
  bool Decode(const nlohmann::json&, RefBase&, const RefKind&, std::string& error) override {
    error = "only writes";
    return false;
  }

  // The objects the field names: its own, or its list's elements'; a component stands for its object.
  std::vector<const GameObject*> Named(const nlohmann::json& fields, std::string_view field) const {
    std::vector<const GameObject*> objects;
    const auto value = fields.find(std::string(field));
    if (value == fields.end()) return objects;
    for (const nlohmann::json& number : value->is_array() ? *value : nlohmann::json::array({*value})) {
      if (!number.is_number_unsigned() || number.get<std::size_t>() >= targets_.size()) continue;
      const Object* target = targets_[number.get<std::size_t>()];
      const auto* component = dynamic_cast<const Component*>(target);
      if (const auto* object = component ? component->Owner() : dynamic_cast<const GameObject*>(target))
        objects.push_back(object);
    }
    return objects;
  }

 private:
  std::vector<const Object*> targets_;
};

float Along(Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// The inverse of a placement (rotation, scale and translation; no projection).
Matrix4 InverseOfPlacement(const Matrix4& m) {
  const Vector3 a = m.Column(0), b = m.Column(1), c = m.Column(2), t = m.Column(3);
  const Vector3 rows[3] = {Cross(b, c), Cross(c, a), Cross(a, b)};
  const float determinant = Dot(a, rows[0]);
  Matrix4 inverse;
  if (std::abs(determinant) < 1e-20f) return inverse;
  for (int row = 0; row < 3; ++row) {
    const Vector3 r = rows[row] / determinant;
    inverse.At(row, 0) = r.x, inverse.At(row, 1) = r.y, inverse.At(row, 2) = r.z;
    inverse.At(row, 3) = -Dot(r, t);
  }
  return inverse;
}

// The box of the item's mesh in the given frame.
Box BoxIn(const Matrix4& frame, const DrawItem& item, const Box& own) {
  Box box;
  GrowByItem(box, item, own, frame);
  return box;
}

// The box a piece was made to fill: a model's mesh is built within its filter's size, though a
// foot or a button may stand out of it.
Box PieceBox(const DrawItem& item) {
  const auto* filter = item.object->GetComponent<MeshFilter>();
  if (item.mesh.custom && filter && !filter->custom) return {filter->size * -0.5f, filter->size * 0.5f};
  return MeshBox(item.mesh);
}

// Whether the box covers the face's whole rectangle and reaches its plane.
bool Spans(const Box& piece, Vector3 low, Vector3 high, int face) {
  const int axis = face / 2;
  const float plane = Along(face % 2 ? high : low, axis);
  if (Along(piece.low, axis) > plane + kTolerance || Along(piece.high, axis) < plane - kTolerance) return false;
  for (int other = 0; other < 3; ++other)
    if (other != axis &&
        (Along(piece.low, other) > Along(low, other) + kTolerance || Along(piece.high, other) < Along(high, other) - kTolerance))
      return false;
  return true;
}

// The face whose plane is nearest the point.
int NearestFace(Vector3 p, Vector3 low, Vector3 high) {
  int nearest = 0;
  float best = INFINITY;
  for (int face = 0; face < 6; ++face) {
    const float distance = std::abs(Along(p, face / 2) - Along(face % 2 ? high : low, face / 2));
    if (distance < best) best = distance, nearest = face;
  }
  return nearest;
}

// The most a placement's inverse stretches a length: for position, rotation and scale, its
// longest row.
float Stretch(const Matrix4& inverse) {
  float longest = 0;
  for (int row = 0; row < 3; ++row)
    longest = std::max(longest, Vector3{inverse.At(row, 0), inverse.At(row, 1), inverse.At(row, 2)}.Length());
  return longest;
}

// How far the view's near corners lie from the camera: a cover nearer than that is cut open.
float NearReach(const Camera& camera) {
  const float halfHeight = camera.nearClipPlane * std::tan(camera.fieldOfView * 0.5f * std::numbers::pi_v<float> / 180);
  const float halfWidth = halfHeight * camera.Aspect();
  return std::sqrt(camera.nearClipPlane * camera.nearClipPlane + halfHeight * halfHeight + halfWidth * halfWidth);
}

}  // namespace

void ItemsBelow(const ItemIndex& itemOf, const GameObject& object, std::vector<std::size_t>& out) {
  if (!object.ActiveSelf()) return;
  if (auto it = itemOf.find(&object); it != itemOf.end()) out.push_back(it->second);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) ItemsBelow(itemOf, *object.Child(i), out);
}

void CaseInteriors::Build(const std::vector<const Component*>& cases, RenderList& list, const ItemIndex& itemOf) {
  cases_.clear();
  caseOf_.assign(list.items.size(), -1);
  insideItem_.assign(list.items.size(), 0);
  for (const Component* controller : cases) {
    nlohmann::json fields;
    ReferenceTargets targets;
    JsonFieldWriter writer(fields, targets);
    const_cast<Component*>(controller)->Fields(writer);  // the writer only reads them
    Interior interior;
    interior.body = controller->Owner();
    for (const GameObject* piece : targets.Named(fields, kBodyField)) ItemsBelow(itemOf, *piece, interior.bodyItems);
    for (std::string_view name : kInsideSlots)
      for (const GameObject* slot : targets.Named(fields, name)) ItemsBelow(itemOf, *slot, interior.inside);
    if (interior.bodyItems.empty() || interior.inside.empty()) continue;
    std::vector<std::size_t> all;
    ItemsBelow(itemOf, *interior.body, all);
    for (std::size_t item : interior.inside) insideItem_[item] = 1;
    for (std::size_t item : all)
      if (!insideItem_[item]) interior.shell.push_back(item);
    Measure(interior, list);
    for (const GameObject* slot : targets.Named(fields, kSlotCoverSlots))
      interior.back = NearestFace(interior.toCase.MultiplyPoint(slot->Position()), interior.low, interior.high);
    if (interior.back >= 0) interior.open[static_cast<std::size_t>(interior.back)] = true;
    if (std::find(interior.open.begin(), interior.open.end(), false) == interior.open.end()) {
      for (std::size_t item : interior.inside) insideItem_[item] = 0;
      continue;  // open all round: nothing to leave out
    }
    const int index = static_cast<int>(cases_.size());
    for (std::size_t item : all) caseOf_[item] = index;
    cases_.push_back(std::move(interior));
    for (std::size_t item : cases_.back().inside) Place(index, item, list);
  }
}

void CaseInteriors::Measure(Interior& interior, const RenderList& list) {
  interior.toCase = InverseOfPlacement(interior.body->LocalToWorld());
  interior.stretch = Stretch(interior.toCase);
  Box box;
  for (std::size_t item : interior.bodyItems) {
    const Box piece = BoxIn(interior.toCase, list.items[item], PieceBox(list.items[item]));
    box.Grow(piece.low);
    box.Grow(piece.high);
  }
  interior.low = box.low;
  interior.high = box.high;
  for (int face = 0; face < 6; ++face) {
    bool closed = false;
    for (std::size_t item : interior.shell) {
      const DrawItem& piece = list.items[item];
      if (piece.material->transparent) continue;  // glass lets the inside show
      const Box cover = BoxIn(interior.toCase, piece, PieceBox(piece));
      if (Spans(cover, interior.low, interior.high, face)) {
        closed = true;
        box.Grow(cover.low);
        box.Grow(cover.high);
        break;
      }
    }
    interior.open[static_cast<std::size_t>(face)] = !closed || face == interior.back;
  }
  interior.outerLow = box.low;
  interior.outerHigh = box.high;
}

void CaseInteriors::Place(int index, std::size_t item, RenderList& list) const {
  const Interior& interior = cases_[static_cast<std::size_t>(index)];
  DrawItem& part = list.items[item];
  const bool known = BoxKnown(part.mesh);
  const Box box = BoxIn(interior.toCase, part, MeshBox(part.mesh));
  bool within = known;
  for (int axis = 0; axis < 3 && within; ++axis)
    within = Along(box.low, axis) >= Along(interior.low, axis) - kTolerance &&
             Along(box.high, axis) <= Along(interior.high, axis) + kTolerance;
  part.interior = within ? index : -1;
}

void CaseInteriors::Moved(RenderList& list, const std::vector<std::size_t>& moved) {
  std::vector<std::uint8_t> remeasure(cases_.size(), 0);
  for (std::size_t item : moved)
    if (caseOf_[item] >= 0 && !insideItem_[item]) remeasure[static_cast<std::size_t>(caseOf_[item])] = 1;
  for (std::size_t k = 0; k < cases_.size(); ++k)
    if (remeasure[k]) {
      Measure(cases_[k], list);
      for (std::size_t item : cases_[k].inside) Place(static_cast<int>(k), item, list);
    }
  for (std::size_t item : moved)
    if (caseOf_[item] >= 0 && insideItem_[item] && !remeasure[static_cast<std::size_t>(caseOf_[item])])
      Place(caseOf_[item], item, list);
}

std::vector<std::uint8_t> CaseInteriors::Unseen(const CameraView& view) const {
  std::vector<std::uint8_t> unseen(cases_.size(), 0);
  if (!view.camera) return unseen;
  const float reach = NearReach(*view.camera);
  for (std::size_t k = 0; k < cases_.size(); ++k) {
    const Interior& interior = cases_[k];
    const Vector3 p = interior.toCase.MultiplyPoint(view.position);
    const float margin = reach * interior.stretch;
    // Inside, or so near a cover that the view cuts it open.
    bool sees = true;
    for (int axis = 0; axis < 3 && sees; ++axis)
      sees = Along(p, axis) > Along(interior.outerLow, axis) - margin &&
             Along(p, axis) < Along(interior.outerHigh, axis) + margin;
    for (int face = 0; face < 6 && !sees; ++face) {
      if (!interior.open[static_cast<std::size_t>(face)]) continue;
      const int axis = face / 2;
      sees = face % 2 ? Along(p, axis) > Along(interior.high, axis) - margin
                      : Along(p, axis) < Along(interior.low, axis) + margin;
    }
    unseen[k] = !sees;
  }
  return unseen;
}

}  // namespace kb
