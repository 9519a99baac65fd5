#pragma once
// Mixes the sounds that are playing into the sound card's buffer: each voice reads its clip
// at its own pitch (faster is higher) and volume, looping or once. The game thread starts,
// changes and stops voices while the sound thread mixes, so every call takes a lock.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace kb {

// One channel of samples between -1 and 1, at the mixer's rate.
struct SoundClip {
  std::vector<float> samples;
};

class VoiceMixer {
 public:
  using VoiceId = std::uint64_t;

  VoiceId Start(std::shared_ptr<const SoundClip> clip, bool loop, float volume, float pitch);
  void Stop(VoiceId voice);
  void Set(VoiceId voice, float volume, float pitch);
  // False once a one-shot has played to its end, or the voice was stopped.
  bool IsPlaying(VoiceId voice) const;

  // Writes `frames` frames of `channels` interleaved samples (every channel the same) and
  // moves the voices on.
  void Mix(std::int16_t* out, int frames, int channels);

 private:
  struct Voice {
    VoiceId id;
    std::shared_ptr<const SoundClip> clip;
    bool loop;
    float volume, pitch;
    double position = 0;  // in samples of the clip
  };

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  VoiceId next_ = 1;
  std::vector<float> sum_;
};

}  // namespace kb
