/*
 * Turns a list of items into per-instance data in one buffer and draws it run by run. Upload fills
 * the buffer and groups neighbours into runs; Draw then points the mesh's instance attributes at
 * one run's part of it. A run is good only until the next Upload, which replaces both the buffer's
 * contents and the returned vector.
 */
#include "frontend/render/InstanceStream.h"

#include <cstddef>

namespace kb {

const std::vector<InstanceRun>& InstanceStream::Upload(const std::vector<const DrawItem*>& items,
                                                       InstanceOf instanceOf, const SameRun& sameRun) {
  instances_.clear();
  runs_.clear();
  for (const DrawItem* item : items) {
    instances_.push_back(instanceOf(*item));
    // Compared with the run's first item, not the one before. Items A, A, B give runs starting at
    // 0 and 2, with counts 2 and 1.
    if (!runs_.empty() && sameRun(*runs_.back().item, *item)) ++runs_.back().count;
    else runs_.push_back({item, instances_.size() - 1, 1});
  }
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.Id());
  // A fresh store each time, so the driver need not wait for earlier draws from the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
               GL_STREAM_DRAW);
  return runs_;
}

void InstanceStream::Draw(const GpuMesh& mesh, const InstanceRun& run, gl::DrawCounter& draws, std::uint32_t first,
                          std::uint32_t count) const {
  if (run.count == 0 || count == 0) return;
  glBindVertexArray(mesh.vertexArray.Id());
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.Id());
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  // The run's start goes into the attribute offsets, so they are set again for each draw.
  const std::size_t base = run.first * sizeof(Instance);
  auto attribute = [&](GLuint location, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offset));
    glVertexAttribDivisor(location, 1);
  };
  // A matrix takes four locations: column 2 is read at location 5, 32 bytes into the model.
  for (GLuint column = 0; column < 4; ++column)
    attribute(3 + column, offsetof(Instance, model) + column * 4 * sizeof(float));
  attribute(7, offsetof(Instance, color));
  attribute(8, offsetof(Instance, extra));
  attribute(9, offsetof(Instance, surface));
  draws.ElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, static_cast<GLsizei>(run.count),
                          first * sizeof(std::uint32_t));
  glBindVertexArray(0);
}

}  // namespace kb
