#pragma once
// Which lights can light a box: a point or spot light's light fades to nothing at its range,
// and a spot's stays inside its cone. A draw call is shaded only with the lights that reach
// its meshes, as each light costs every pixel and vertex it covers.

#include "frontend/render/ItemBounds.h"
#include "frontend/render/RenderList.h"

namespace kb {

bool Reaches(const LightData& light, const Box& world);

}  // namespace kb
