// Registration of the render data components, so assets can name them.

#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/OutlinePass.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RawImage.h"
#include "engine/render/ScreenBlur.h"
#include "engine/scene/ComponentRegistry.h"

namespace kb {

KB_REGISTER_COMPONENT(Light);
KB_REGISTER_COMPONENT(MeshFilter);
KB_REGISTER_COMPONENT(MeshRenderer);
KB_REGISTER_COMPONENT(Outline);
KB_REGISTER_COMPONENT(OutlinePass);
KB_REGISTER_COMPONENT(PostProcessVolume);
KB_REGISTER_COMPONENT(RawImage);
KB_REGISTER_COMPONENT(ScreenBlur);

}  // namespace kb
