/*
 * Gives each canvas texture a picture name of its own and writes it into the face's main material.
 * The name is made on creation, before it is first shown.
 */
#include "engine/ui/CanvasTexture.h"

#include <atomic>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"  // RefKindOf, for the renderer reference

namespace kb {

KB_REGISTER_COMPONENT(CanvasTexture);

void CanvasTexture::OnCreate() {
  // Counts on across all canvas textures, giving #canvas1, #canvas2 and so on; atomic, so creation
  // on two threads cannot yield one name twice.
  static std::atomic<unsigned> next{0};
  pictureName_ = std::string(kPrefix) + std::to_string(++next);
}

void CanvasTexture::ShowOnFace() {
  if (MeshRenderer* renderer = face.Get()) renderer->MainMaterial().texture = pictureName_;
}

}  // namespace kb
