#pragma once
// The gallery of the game's picture folder as a picker for one picture: its panel lists the
// folder's pictures as thumbnails; a tap on one hands the picture's file name to whoever
// opened the picker, which closes once the picture was taken (one that could not be taken
// leaves the picker open, as if nothing was tapped). Closing it picks nothing.

#include <functional>
#include <string>

#include "engine/scene/GameObject.h"

namespace kb {

class GalleryPicker final : public Component {
  KB_COMPONENT(GalleryPicker)
 public:
  // True when the picture was taken.
  using Picked = std::function<bool(const std::string& fileName)>;

  // The panel, the list the pictures go into, the template of one entry (a button with a
  // RawImage; named after the picture's file) and what shows when the folder is empty.
  Ref<GameObject> Gallery;
  Ref<GameObject> GalleryContent;
  Ref<GameObject> GalleryItemTemplate;
  Ref<GameObject> GalleryEmpty;

  void Fields(FieldVisitor& v) override;

  void Open(Picked picked);
  void Close();
  bool IsOpen() const { return static_cast<bool>(picked_); }

 private:
  void Pick(const std::string& fileName);
  void Clear();

  Picked picked_;
};

}  // namespace kb
