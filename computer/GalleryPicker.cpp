/*
 * Fills the picker's panel with one button per picture and passes the tapped file name to the
 * callback given to Open. That callback is also the open state: IsOpen reads it and Close empties
 * it. Entries are built afresh at each opening and removed at closing.
 */
#include "computer/GalleryPicker.h"

#include "computer/PictureStore.h"
#include "engine/render/RawImage.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace kb {

KB_REGISTER_COMPONENT(GalleryPicker);

namespace {
constexpr int kThumbnailSide = 160;
}

void GalleryPicker::Fields(FieldVisitor& v) {
  v.Field("Gallery", Gallery);
  v.Field("GalleryContent", GalleryContent);
  v.Field("GalleryItemTemplate", GalleryItemTemplate);
  v.Field("GalleryEmpty", GalleryEmpty);
  v.Method("Close", this, &GalleryPicker::Close);
}

void GalleryPicker::Open(Picked picked) {
  picked_ = std::move(picked);
  Clear();
  const PictureStore store(GetWorld()->DataDir());
  const std::vector<std::string> pictures = store.Gallery();
  if (GalleryContent && GalleryItemTemplate)
    for (const std::string& file : pictures) {
      GameObject* item = GetWorld()->Instantiate(*GalleryItemTemplate, GalleryContent.Get());
      item->name = file;
      if (auto* image = item->GetComponentInChildren<RawImage>(true)) image->texture = store.GalleryThumbnail(file, kThumbnailSide);
      // The name is captured by value, as the list of pictures is gone once Open returns.
      if (auto* button = item->GetComponent<Button>()) button->onClick.Add([this, file] { Pick(file); });
    }
  if (GalleryEmpty) GalleryEmpty->SetActive(pictures.empty());
  if (Gallery) Gallery->SetActive(true);
}

void GalleryPicker::Clear() {
  // Because the entries stay in place until the end of the frame, the index can run over them
  // without skipping any.
  if (!GalleryContent) return;
  // At the end of the frame: the entry that was tapped may be the one running now.
  for (std::size_t i = 0; i < GalleryContent->ChildCount(); ++i) GetWorld()->Destroy(GalleryContent->Child(i));
}

void GalleryPicker::Close() {
  picked_ = {};
  if (Gallery) Gallery->SetActive(false);
  Clear();
}

void GalleryPicker::Pick(const std::string& fileName) {
  // A copy: what it calls may open the picker again.
  const Picked picked = picked_;
  // A tap that arrives after Close finds no callback and does nothing.
  if (picked && picked(fileName)) Close();
}

}  // namespace kb
