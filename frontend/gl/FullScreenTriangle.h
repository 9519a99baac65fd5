#pragma once
// The vertex stage of full-screen passes: one triangle covering the view, made from the
// vertex numbers alone (draw 3 vertices with an empty vertex array), with texture
// coordinates 0 to 1 over the view.

namespace kb::gl {

inline constexpr const char* kFullScreenVertexShader = R"(#version 300 es
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

}  // namespace kb::gl
