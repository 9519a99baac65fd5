#pragma once
// The insides of the computer cases in a render list: the parts fitted in a case's slots, left
// out of the main view while the camera cannot see into the case. The case body's box has six
// faces; a face is an opening unless one opaque piece of the case that is not inside it (the
// body's own plates, a fitted side or front panel) spans it whole, and the back, where the ports
// and slot covers are, is always one. The camera sees in when it stands beyond an opening's plane
// or inside the box, the nearest corners of its view counted in. What a list holds is worked out
// when it is made and looked at again only when a piece of a case moves; a frame asks just where
// the camera stands.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace kb {

struct RenderList;
struct CameraView;

// The list item of each mesh, by its object.
using ItemIndex = std::unordered_map<const GameObject*, std::size_t>;

// Appends the items of every active mesh at or below the object.
void ItemsBelow(const ItemIndex& itemOf, const GameObject& object, std::vector<std::size_t>& out);

// The controller a case object carries; its fields name the body and the slots.
inline constexpr std::string_view kCaseComponent = "Case";

class CaseInteriors {
 public:
  // For a list made afresh, with the case controllers its walk met: sets each item's
  // `interior` to the case it lies inside, or none.
  void Build(const std::vector<const Component*>& cases, RenderList& list, const ItemIndex& itemOf);
  // After the placements of the `moved` items were renewed.
  void Moved(RenderList& list, const std::vector<std::size_t>& moved);
  // Per case: 1 when the view cannot see into it.
  std::vector<std::uint8_t> Unseen(const CameraView& view) const;
  bool Empty() const { return cases_.empty(); }

 private:
  struct Interior {
    const GameObject* body = nullptr;  // the case object, whose frame the box is in
    Matrix4 toCase;                    // world to that frame
    float stretch = 1;                 // the most toCase lengthens a distance
    Vector3 low, high;                 // the box
    Vector3 outerLow, outerHigh;       // the box with the covers that close it
    std::array<bool, 6> open{};        // -x, +x, -y, +y, -z, +z
    int back = -1;                     // the face the slot covers are on
    std::vector<std::size_t> shell;    // items of the case not inside it: what may close a face
    std::vector<std::size_t> bodyItems;
    std::vector<std::size_t> inside;   // items fitted in its slots, whether within the box or not
  };

  // The case's frame, its box and the openings from where the pieces stand now.
  static void Measure(Interior& interior, const RenderList& list);
  // Whether an item of the case at `index` lies within its box.
  void Place(int index, std::size_t item, RenderList& list) const;

  std::vector<Interior> cases_;
  // Per item: the case it belongs to, and whether it is one of the case's inside items.
  std::vector<int> caseOf_;
  std::vector<std::uint8_t> insideItem_;
};

}  // namespace kb
