#pragma once
// What lies under a screen point: every raycast-target graphic of the given canvases whose
// rectangle holds the point, top-most first. Canvases are taken in the order given; within a
// canvas later objects in tree order are on top. Only active objects with enabled graphics
// count; a canvas group that does not block raycasts lets touches through its subtree, a
// nested canvas that is switched off or not interactable hides its subtree, and a mask
// keeps what is below it from being touched outside its rectangle.

#include <span>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace kb {

struct UiHit {
  GameObject* object = nullptr;  // the touched graphic's object (its layer and name)
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;  // the root canvas
};

std::vector<UiHit> RaycastCanvases(std::span<Canvas* const> topFirst, Vector2 screenPoint);

}  // namespace kb
