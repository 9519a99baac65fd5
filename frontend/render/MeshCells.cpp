#include "frontend/render/MeshCells.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "frontend/render/ItemBounds.h"

namespace kb {

namespace {

float& Along(Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
float Along(const Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// The planes across each axis that cut the mesh's box into cells of about kCellSide.
struct Grid {
  explicit Grid(const std::vector<MeshVertex>& vertices) {
    Box box;
    for (const MeshVertex& v : vertices) box.Grow(v.position);
    low = box.low;
    for (int axis = 0; axis < 3; ++axis) {
      const float extent = Along(box.high, axis) - Along(box.low, axis);
      cells[axis] = std::max(1, static_cast<int>(std::lround(extent / kCellSide)));
      step[axis] = extent / static_cast<float>(cells[axis]);
    }
  }

  int Count() const { return cells[0] * cells[1] * cells[2]; }
  float Plane(int axis, int i) const { return Along(low, axis) + step[axis] * static_cast<float>(i); }
  // Rows along x, then y, then z.
  int CellOf(Vector3 p) const {
    int index = 0;
    for (int axis = 2; axis >= 0; --axis) {
      const int along = cells[axis] == 1 ? 0 : static_cast<int>(std::floor((Along(p, axis) - Along(low, axis)) / step[axis]));
      index = index * cells[axis] + std::clamp(along, 0, cells[axis] - 1);
    }
    return index;
  }

  Vector3 low;
  float step[3] = {};
  int cells[3] = {};
};

// A convex polygon of a cut triangle: its corners, wound as the triangle was.
using Piece = std::vector<std::uint32_t>;

bool Lower(Vector3 a, Vector3 b) { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); }

class Cutter {
 public:
  explicit Cutter(std::vector<MeshVertex>& vertices) : vertices_(vertices) {}

  // The piece's parts below and above the plane across the axis at `at`, into `out`; a piece
  // that lies on one side, or in the plane, stays whole.
  void Cut(const Piece& piece, int axis, int plane, float at, std::vector<Piece>& out) {
    const auto side = [&](std::uint32_t i) {
      const float d = Along(vertices_[i].position, axis) - at;
      return d < 0 ? -1 : (d > 0 ? 1 : 0);
    };
    bool below = false, above = false;
    for (std::uint32_t i : piece) below |= side(i) < 0, above |= side(i) > 0;
    if (!below || !above) {
      out.push_back(piece);
      return;
    }
    Piece low, high;
    for (std::size_t i = 0; i < piece.size(); ++i) {
      const std::uint32_t a = piece[i], b = piece[(i + 1) % piece.size()];
      const int sa = side(a), sb = side(b);
      if (sa <= 0) low.push_back(a);
      if (sa >= 0) high.push_back(a);
      if (sa * sb < 0) {
        const std::uint32_t crossing = Crossing(a, b, axis, plane, at);
        low.push_back(crossing);
        high.push_back(crossing);
      }
    }
    out.push_back(std::move(low));
    out.push_back(std::move(high));
  }

 private:
  // Where the edge crosses the plane, interpolated from its lower end whichever way it is
  // walked, so the two triangles of an edge meet at the very same point.
  std::uint32_t Crossing(std::uint32_t a, std::uint32_t b, int axis, int plane, float at) {
    const auto key = std::tuple(std::min(a, b), std::max(a, b), axis, plane);
    if (const auto it = crossings_.find(key); it != crossings_.end()) return it->second;
    MeshVertex from = vertices_[a], to = vertices_[b];
    if (Lower(to.position, from.position)) std::swap(from, to);
    const float t = (at - Along(from.position, axis)) / (Along(to.position, axis) - Along(from.position, axis));
    MeshVertex crossing{Lerp(from.position, to.position, t), Lerp(from.normal, to.normal, t),
                        from.uv + (to.uv - from.uv) * t};
    Along(crossing.position, axis) = at;
    vertices_.push_back(crossing);
    const auto index = static_cast<std::uint32_t>(vertices_.size() - 1);
    crossings_.emplace(key, index);
    return index;
  }

  std::vector<MeshVertex>& vertices_;
  std::map<std::tuple<std::uint32_t, std::uint32_t, int, int>, std::uint32_t> crossings_;
};

}  // namespace

bool DrawnInCells(const MeshKey& key) {
  if (!BoxKnown(key)) return false;
  const Box box = MeshBox(key);
  const Vector3 size = box.high - box.low;
  return std::max({size.x, size.y, size.z}) > kCelledLength;
}

MeshData SplitIntoCells(const MeshData& mesh) {
  MeshData out = mesh;
  if (mesh.vertices.empty()) return out;
  out.indices.clear();
  const Grid grid(mesh.vertices);
  Cutter cutter(out.vertices);
  std::vector<std::vector<std::uint32_t>> byCell(static_cast<std::size_t>(grid.Count()));
  std::vector<Piece> pieces, next;
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    pieces.assign(1, {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]});
    for (int axis = 0; axis < 3; ++axis)
      for (int plane = 1; plane < grid.cells[axis]; ++plane) {
        next.clear();
        for (const Piece& piece : pieces) cutter.Cut(piece, axis, plane, grid.Plane(axis, plane), next);
        std::swap(pieces, next);
      }
    for (const Piece& piece : pieces) {
      const auto at = [&](std::size_t i) { return out.vertices[piece[i]].position; };
      Vector3 centre;
      for (std::size_t i = 0; i < piece.size(); ++i) centre += at(i);
      std::vector<std::uint32_t>& cell = byCell[static_cast<std::size_t>(grid.CellOf(centre / static_cast<float>(piece.size())))];
      // A fan over the piece; a triangle of it without area (a corner on the line between
      // two others) covers nothing.
      for (std::size_t i = 1; i + 1 < piece.size(); ++i)
        if (!(Cross(at(i) - at(0), at(i + 1) - at(0)) == Vector3{}))
          cell.insert(cell.end(), {piece[0], piece[i], piece[i + 1]});
    }
  }
  for (const std::vector<std::uint32_t>& indices : byCell) {
    if (indices.empty()) continue;
    Box box;
    for (std::uint32_t i : indices) box.Grow(out.vertices[i].position);
    out.cells.push_back({static_cast<std::uint32_t>(out.indices.size()), static_cast<std::uint32_t>(indices.size()),
                         box.low, box.high});
    out.indices.insert(out.indices.end(), indices.begin(), indices.end());
  }
  out.firstWhole = static_cast<std::uint32_t>(out.indices.size());
  out.indices.insert(out.indices.end(), mesh.indices.begin(), mesh.indices.end());
  return out;
}

}  // namespace kb
