#include "engine/ui/CanvasTexture.h"

#include <atomic>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"  // defines RefKindOf for the MeshRenderer reference

namespace kb {

KB_REGISTER_COMPONENT(CanvasTexture);

void CanvasTexture::OnCreate() {
  static std::atomic<unsigned> next{0};
  pictureName_ = std::string(kPrefix) + std::to_string(++next);
}

void CanvasTexture::OnEnable() {
  if (MeshRenderer* renderer = face.Get()) renderer->MainMaterial().texture = pictureName_;
}

}  // namespace kb
