/*
 * Boils a render list down to one 64-bit number by folding value after value into a running hash.
 * The layer mask goes in first, then the items on those layers, then the lights, so the order of
 * the lists counts as well as their content.
 */
#include "frontend/render/SceneSignature.h"

#include <bit>
#include <cmath>

#include "frontend/render/ItemBounds.h"

namespace kb {

namespace {

void Mix(std::uint64_t& hash, std::uint64_t value) { hash = (hash ^ value) * 0x100000001b3ull; }
void Mix(std::uint64_t& hash, float value) { Mix(hash, static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
void MixGrained(std::uint64_t& hash, Vector3 v, float grain) {
  for (float c : {v.x, v.y, v.z}) Mix(hash, static_cast<std::uint64_t>(std::lround(c / grain)));
}

}  // namespace

std::uint64_t SceneSignature(const RenderList& list, std::uint32_t layers, const SignatureGrain& grain) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  Mix(hash, static_cast<std::uint64_t>(layers));
  for (const DrawItem& item : list.items) {
    if (!OnLayers(item, layers)) continue;  // not in the pictures: a part in the hands moves freely
    Mix(hash, reinterpret_cast<std::uintptr_t>(item.object));
    Mix(hash, reinterpret_cast<std::uintptr_t>(item.material));
    Mix(hash, static_cast<std::uint64_t>(item.material->emission));
    const float side = LongestSide(item);
    if (side >= grain.moving) MixGrained(hash, item.model.Column(3), grain.position);
    // Normalized axes carry the turn without the scale.
    if (grain.rotation > 0 && side >= grain.turning)
      for (int c = 0; c < 3; ++c) MixGrained(hash, item.model.Column(c).Normalized(), grain.rotation);
  }
  for (const LightData& light : list.lights) {
    MixGrained(hash, light.position, grain.position);
    for (float c : {light.color.r, light.color.g, light.color.b, light.range, light.spotAngle}) Mix(hash, c);
    if (grain.rotation > 0) MixGrained(hash, light.direction, grain.rotation);
    Mix(hash, static_cast<std::uint64_t>(light.shadows));
  }
  return hash | 1;  // never the "nothing drawn yet" of 0
}

}  // namespace kb
