#pragma once
// A hash of what a view-independent picture of the scene shows (the room's cube map, the
// shadow maps): which meshes stand where with which materials, and the lights. Pictures drawn
// from it are drawn again only when it changes. Placements count to a grain, and small meshes
// count without theirs, so spinning fans and clock hands do not redraw the room every frame.

#include <cstdint>

#include "frontend/render/RenderList.h"

namespace kb {

// Metres, and for turns a share of a unit axis. A mesh counts with its position when its
// longest side reaches `moving`, and with its turn when it reaches `turning`.
struct SignatureGrain {
  float position = 0.25f;
  float moving = 0.25f;
  float rotation = 0;  // 0 leaves turns out
  float turning = 0;
};

std::uint64_t SceneSignature(const RenderList& list, std::uint32_t layers, const SignatureGrain& grain);

}  // namespace kb
