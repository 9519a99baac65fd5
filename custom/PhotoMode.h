#pragma once
// The photo mode of the case view (the table manager switches its page): a bare view of the computer
// that the player frames with the orbit camera, and the shutter saves the screen, without
// the page's own buttons, into the gallery of the game's picture folder, where the desktop's
// customiser offers it as a wallpaper.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/Sequence.h"

namespace kb {

class PhotoMode final : public Component {
  KB_COMPONENT(PhotoMode)
 public:
  Ref<GameObject> Controls;  // the page's buttons, hidden while the picture is taken

  // Run time: the file name of the last photo saved.
  std::string LastPhoto;

  void Fields(FieldVisitor& v) override;

  void TakePhoto();

 private:
  Sequence Shoot();
  std::string NewFileName() const;
};

}  // namespace kb
