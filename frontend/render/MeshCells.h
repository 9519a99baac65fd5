#pragma once
// Large meshes (a room's floor, walls and ceiling) are drawn in cells, so that each part of
// them is shaded only with the lights that reach it: a lamp over a table lights a pool a metre
// or so round, yet a floor drawn whole pays for every lamp of the room in every pixel. Their
// triangles are cut along a grid of planes in the mesh's own space and gathered by the cell
// they fall in. A cut corner takes its position, normal and texture coordinates along its edge
// as the rasteriser would have interpolated them, and both triangles of an edge are cut at the
// same point, so the mesh draws as before, without cracks.

#include "frontend/render/MeshBuilder.h"

namespace kb {

// Meshes longer than this (metres) in their own space are drawn in cells: a room's boards are,
// a table's top (1.6 m) or a shelf's side (1.8 m) is not.
inline constexpr float kCelledLength = 3.0f;
// About the side of a cell: near the width of a lamp's pool on the floor, so a pool reaches
// few cells, and big enough that a room's floor is some twenty cells, not hundreds.
inline constexpr float kCellSide = 1.5f;

// Whether a mesh of the key is drawn in cells. Only meshes whose box is known are.
bool DrawnInCells(const MeshKey& key);

// The mesh with its triangles cut into cells of about kCellSide, in rows along x, then y, then
// z, each with the box of its triangles; a cell without triangles is left out. The uncut
// triangles follow, for the draws that take the mesh whole: fewer, larger triangles cost a
// rasteriser less where the lights do not matter per pixel.
MeshData SplitIntoCells(const MeshData& mesh);

}  // namespace kb
