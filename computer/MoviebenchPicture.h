#pragma once
// The benchmark's picture of the built computer: the computer's meshes drawn by the game
// itself, flat-shaded with a depth buffer from three-quarters in front, framed to fill the
// square over a dark backdrop. It needs no window, so the same picture is made headless.
// The picture is then cut into the grid's tiles.

#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace kb {

class GameObject;

// A `size`×`size` picture of the tree under `root` (its own placement left out), turned by
// `eulerDegrees`. Transparent materials (glass) are left out, so the parts inside show.
std::shared_ptr<Texture> DrawComputerPicture(const GameObject& root, Vector3 eulerDegrees, int size);

// The picture cut into `columns`×`columns` tiles, row by row from the top left.
std::vector<std::shared_ptr<Texture>> CutIntoTiles(const Texture& picture, int columns);

}  // namespace kb
