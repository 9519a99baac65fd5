/*
 * Saves the screen as a PNG in the gallery folder, with the page's buttons hidden for the shot.
 * TakePhoto starts a sequence that hides the controls, waits for a frame drawn without them,
 * captures it, shows them again and then writes the file.
 */
#include "custom/PhotoMode.h"

#include <cstdio>
#include <filesystem>

#include "computer/PictureStore.h"
#include "engine/assets/ImageFile.h"
#include "engine/device/LocalClock.h"
#include "engine/log/Log.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace kb {

KB_REGISTER_COMPONENT(PhotoMode);

void PhotoMode::Fields(FieldVisitor& v) {
  v.Field("Controls", Controls);
  v.Method("TakePhoto", this, &PhotoMode::TakePhoto);
}

void PhotoMode::TakePhoto() {
  // A second press during a shot is ignored, so two sequences never hide and show the controls
  // across each other.
  if (!IsSequenceRunning("Shoot")) StartSequence(Shoot(), "Shoot");
}

// The frame after the buttons went is the one saved.
Sequence PhotoMode::Shoot() {
  if (Controls) Controls->SetActive(false);
  co_await NextFrame();
  co_await EndOfFrame();
  World& world = *GetWorld();
  const std::shared_ptr<Texture> picture = world.GetService<ScreenCapture>().Capture();
  // The controls return before the picture is checked or written, so a failed capture or save does
  // not leave them hidden.
  if (Controls) Controls->SetActive(true);
  const std::filesystem::path folder = world.DataDir() / kGalleryFolder;
  const std::string name = NewFileName();
  std::error_code error;
  // A folder that already exists is not an error here.
  std::filesystem::create_directories(folder, error);
  if (!picture || error || !WritePngFile(FitWithin(*picture, kMaxPictureSide * 2), folder / name)) {
    Log::Warning("PhotoMode: the photo could not be saved in " + folder.string());
    co_return;
  }
  LastPhoto = name;
  Log::Info("PhotoMode: saved " + name);
}

// "Photo 2026-12-26 03-14-05.png", with a number added when that second has one already.
std::string PhotoMode::NewFileName() const {
  const std::tm now = LocalClock::Now();
  char stamp[48];
  std::snprintf(stamp, sizeof stamp, "Photo %04d-%02d-%02d %02d-%02d-%02d", now.tm_year + 1900, now.tm_mon + 1,
                now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
  const std::filesystem::path folder = GetWorld()->DataDir() / kGalleryFolder;
  std::string name = std::string(stamp) + ".png";
  // The first photo of a second has no number; the next ends in " 2.png", then " 3.png".
  for (int n = 2; std::filesystem::exists(folder / name); ++n) name = std::string(stamp) + " " + std::to_string(n) + ".png";
  return name;
}

}  // namespace kb
