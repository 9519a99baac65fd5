#pragma once
// Background music and the click of buttons. The music plays the tracks of its list one
// after another, starting at a random one, with a short pause between them; the music
// volume setting scales it.

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

namespace kb {

struct MusicTrack {
  std::string clip;     // a sound of assets/sounds, or one the window makes up by its name
  float length = 60;    // seconds

  void Fields(FieldVisitor& v) {
    v.Field("clip", clip);
    v.Field("length", length);
  }
};

class AudioManager final : public Component {
  KB_COMPONENT(AudioManager)
 public:
  static inline Ref<AudioManager> instance;
  static constexpr double kPauseBetweenTracks = 1.25;

  Ref<AudioSource> MainSource;
  Ref<AudioSource> MusicSource;
  bool DebugMusic = false;
  int DebugMusicId = 0;
  std::string ClickClip = "click";
  std::vector<MusicTrack> BackgroundMusic;
  int MusicId = 0;

  void Click();
  void SetMusicVolume(float volume);

  void Fields(FieldVisitor& v) override {
    v.Field("MainSource", MainSource);
    v.Field("MusicSource", MusicSource);
    v.Field("DebugMusic", DebugMusic);
    v.Field("DebugMusicId", DebugMusicId);
    v.Field("ClickClip", ClickClip);
    v.Field("BackgroundMusic", BackgroundMusic);
    v.Method("Click", this, &AudioManager::Click);
  }

 protected:
  void OnCreate() override { instance = this; }
  void OnStart() override;

 private:
  Sequence PlayMusic();
};

}  // namespace kb
