#pragma once
// The game's sounds through SDL_mixer: each playing audio source is a voice of our own
// mixer, which SDL_mixer's music hook feeds to the sound card, since SDL_mixer itself cannot
// change a sound's pitch as it plays. Clips are sounds/NAME.wav or .ogg under the content
// folder, or made up when there is no such file.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "frontend/audio/VoiceMixer.h"

namespace kb {

class MixerOutput final : public AudioOutput {
 public:
  // Null, logged, when no sound device opens; the game then plays silently.
  static std::unique_ptr<MixerOutput> Open(std::filesystem::path soundFolder);
  ~MixerOutput() override;

  void Started(AudioSource& source) override;
  void Stopped(AudioSource& source) override;
  // Sources that began to play before the output was there (a scene loaded before the
  // window opened) are heard from now on.
  void PickUp(const World& world);
  // Once a frame: voices follow their sources' volume and pitch, and stop with them.
  void Update();

 private:
  MixerOutput(std::filesystem::path soundFolder, int rate, int channels);
  static void Fill(void* self, unsigned char* stream, int bytes);
  std::shared_ptr<const SoundClip> ClipFor(const std::string& name);

  struct Playing {
    Ref<AudioSource> source;
    VoiceMixer::VoiceId voice;
  };

  std::filesystem::path soundFolder_;
  int rate_;
  int channels_;
  VoiceMixer mixer_;
  std::map<std::string, std::shared_ptr<const SoundClip>> clips_;
  std::vector<Playing> playing_;
};

}  // namespace kb
