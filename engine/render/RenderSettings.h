#pragma once
// How the window draws the world, set by the game's settings screen: resolution scale with
// its upscaling filter, multisampling, texture detail, frame-rate target, the lighting's
// quality and the screen-space effects. Data only; the window reads it every frame.

#include "engine/scene/World.h"

namespace kb {

enum class UpscaleFilter { Linear, Sharpened };

class RenderSettings final : public WorldService {
 public:
  explicit RenderSettings(World&) {}

  float renderScale = 1;          // of the screen's pixels, for the 3D view (0.05 to 2)
  UpscaleFilter upscaleFilter = UpscaleFilter::Linear;
  int msaaSamples = 0;            // 0, 2, 4 or 8
  int textureMipLimit = 0;        // mip levels left out of every texture: 0 full detail to 3
  int targetFrameRate = 60;       // frames a second the window holds itself to; 0: as fast as it can
  bool ambientOcclusion = false;  // the screen-space pass darkening creases and corners
  bool reflections = false;       // shiny surfaces mirror the room, which lights their shade too
  // Per-pixel lighting with metalness and roughness, normal maps and the shadows and
  // reflections below; off, each vertex is lit with diffuse light only, the cheap path.
  bool detailedLighting = true;
  bool shadows = true;  // the room's main lights cast shadows
  // Colour grading, the channel mixer and the vignette drawn by the scene's own shaders when they
  // are all the post pass would do; off, they keep a pass of their own.
  bool foldColourEffects = true;
};

}  // namespace kb
