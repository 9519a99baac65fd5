#pragma once
// The graphics settings between the 3D view and the screens: the view is drawn at the render
// scale, multisampled when asked, then drawn over the frame in one pass with the upscaling
// filter, ambient occlusion from its depth, and the enabled post-processing volumes (colour
// grading, vignette, channel mixer), by a shader holding only the effects that are on.
// With nothing to do (full scale, no samples, no volume) the view goes straight into the frame.
// When all the pass would do is colour the view (grading, mixer, vignette), the view goes
// straight into the frame too, or through the multisampled picture resolved into it, and the
// scene shaders colour each fragment themselves (Folded): meshes blend linearly, so the
// picture is the same within rounding, as long as the grading and the mixer keep display
// colours nearly within range (their clamp is not linear). The background is cleared to its
// coloured colour, and a vignette, which only scales colours, multiplies the finished view. Anything else drawn into the view
// (world canvases drawn straight into it, outlines) has shaders of its own, so it keeps the pass.

#include "engine/math/Vector.h"
#include "engine/scene/World.h"
#include "frontend/gl/DrawCounter.h"
#include "frontend/gl/Framebuffer.h"
#include "frontend/post/ColourEffects.h"
#include "frontend/post/PostEffects.h"
#include "frontend/post/PostShaders.h"
#include "frontend/post/SceneTarget.h"
#include "frontend/post/VignettePass.h"

namespace kb {

class PostPass {
 public:
  explicit PostPass(gl::DrawCounter& draws);

  // Binds where the 3D view is drawn this frame: the frame itself, or the scaled picture.
  // `onlyMeshes`: nothing but the scene shaders draws into the view this frame.
  void BeginScene(World& world, gl::Framebuffer& frame, bool onlyMeshes);
  // The colour effects the scene shaders apply this frame; none when null.
  const ColourEffects* Folded() const;
  // What the view is cleared to for a background of `colour`.
  Color Background(Color colour) const;
  // Puts the scaled picture over the frame, or the folded vignette, and leaves the frame bound.
  void Finish(gl::Framebuffer& frame);

  // Whether the last frame folded away a pass it would have run.
  bool FoldedAPass() const { return foldedAPass_; }

 private:
  // Where the view is drawn: straight into the frame, folded effects or none; into the
  // multisampled picture resolved into the frame, the same; into the picture the pass draws over it.
  enum class Route { Straight, Resolved, Pass };

  unsigned Features() const;
  void SetUniforms(gl::Program& program, unsigned features);

  gl::DrawCounter& draws_;
  PostShaders shaders_;
  gl::VertexArrayId empty_;
  SceneTarget target_;
  VignettePass vignette_;
  PostEffects effects_;
  ColourEffects colour_;
  ColourEffects shaded_;  // colour_ but the vignette: what the scene shaders apply when folded
  bool sharpen_ = false;
  bool occlusion_ = false;
  bool sameSize_ = false;  // the view is drawn at the frame's size
  Vector2 clip_{0.01f, 1000};
  Route route_ = Route::Straight;
  bool foldedAPass_ = false;
};

}  // namespace kb
