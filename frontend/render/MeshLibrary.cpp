/*
 * Turns a mesh key into vertex and index buffers on the graphics card the first time it is asked
 * for, and hands back the stored mesh on later calls.
 */
#include "frontend/render/MeshLibrary.h"

#include <cstddef>

#include "frontend/render/MeshCells.h"

namespace kb {

const GpuMesh& MeshLibrary::Get(const MeshKey& key) {
  if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
  // A run-time mesh nobody draws any more (only this library holds it) is given up.
  if (key.custom)
    std::erase_if(meshes_, [](const auto& entry) { return entry.first.custom && entry.first.custom.use_count() == 1; });
  MeshData data = BuildMesh(key);
  if (DrawnInCells(key)) data = SplitIntoCells(data);
  GpuMesh mesh;
  mesh.cells = std::move(data.cells);
  mesh.vertexArray = gl::MakeVertexArray();
  mesh.vertices = gl::MakeBuffer();
  mesh.indices = gl::MakeBuffer();
  // The cells' indices come first in the buffer, the uncut triangles after them: with 600 cell
  // indices and 6 uncut ones, this is 600 and the count 6. A mesh without cells starts at 0.
  mesh.firstIndex = static_cast<GLsizei>(data.firstWhole);
  mesh.indexCount = static_cast<GLsizei>(data.indices.size() - data.firstWhole);
  glBindVertexArray(mesh.vertexArray.Id());
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.Id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be bound here and stay bound until the
  // attributes are set.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.Id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
  glBindVertexArray(0);
  // The stored key shares ownership of a custom mesh's arrays, so the address it is ordered by
  // cannot be reused while the entry lives.
  return meshes_.emplace(key, std::move(mesh)).first->second;
}

}  // namespace kb
