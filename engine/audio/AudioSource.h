#pragma once
// A sound on an object: a clip by name, looping or not, with pitch and volume. What it plays
// is heard through the world's audio output; headless the output is silent, but playing,
// stopping and the pitch behave the same.

#include <string>

#include "engine/scene/Component.h"

namespace kb {

class AudioSource final : public Component {
  KB_COMPONENT(AudioSource)
 public:
  std::string clip;  // asset sound name
  bool loop = false;
  bool playOnAwake = false;
  float volume = 1;
  float pitch = 1;

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }

  void Fields(FieldVisitor& v) override {
    v.Field("clip", clip);
    v.Field("loop", loop);
    v.Field("playOnAwake", playOnAwake);
    v.Field("volume", volume);
    v.Field("pitch", pitch);
    v.Method("Play", this, &AudioSource::Play);
    v.Method("Stop", this, &AudioSource::Stop);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override { Stop(); }

 private:
  bool playing_ = false;
};

// Where sounds go: the window installs its mixer; headless nothing is heard.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void Started(AudioSource& source) = 0;
  virtual void Stopped(AudioSource& source) = 0;

  static AudioOutput* Current();
  static void SetCurrent(AudioOutput* output);
};

}  // namespace kb
