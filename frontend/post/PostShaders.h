#pragma once
// The post pass's fragment shader, built from one source for each set of effects a frame
// needs, with only those effects compiled in: a software renderer runs both sides of a
// shader's branches, so an effect switched off must cost nothing. A variant is compiled the
// first time it is needed and kept.

#include "frontend/gl/ProgramCache.h"

namespace kb {

namespace post {
inline constexpr unsigned kOcclusion = 1, kSharpen = 2, kGrade = 4, kMixer = 8, kVignette = 16;
// The view is as large as the frame: each pixel reads its own texel, unfiltered.
inline constexpr unsigned kSameSize = 32;
}  // namespace post

class PostShaders {
 public:
  // `features` is a set of the post:: bits.
  gl::Program& For(unsigned features);

 private:
  gl::ProgramCache<unsigned> programs_;
};

}  // namespace kb
