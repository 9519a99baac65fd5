/*
 * Keeps a list of voices by id and adds them up into 16-bit samples, reading each clip at its own
 * speed with linear interpolation. Start hands out the id that Stop, Set and IsPlaying take; Mix
 * advances the positions and drops one-shots that reached their end, which turns IsPlaying false.
 * Ids count up, so a late call with an old id finds nothing.
 */
#include "frontend/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace kb {

VoiceMixer::VoiceId VoiceMixer::Start(std::shared_ptr<const SoundClip> clip, bool loop, float volume, float pitch) {
  std::lock_guard lock(mutex_);
  const VoiceId id = next_++;
  // A null or empty clip still gets an id but no voice, so Mix can read the clip without a check.
  if (clip && !clip->samples.empty()) voices_.push_back({id, std::move(clip), loop, volume, pitch});
  return id;
}

void VoiceMixer::Stop(VoiceId voice) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

void VoiceMixer::Set(VoiceId voice, float volume, float pitch) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.id == voice) {
      v.volume = volume;
      v.pitch = pitch;
    }
}

bool VoiceMixer::IsPlaying(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
}

void VoiceMixer::Mix(std::int16_t* out, int frames, int channels) {
  std::lock_guard lock(mutex_);
  sum_.assign(static_cast<std::size_t>(frames), 0.0f);
  for (Voice& v : voices_) {
    const std::vector<float>& s = v.clip->samples;
    const double length = static_cast<double>(s.size());
    const double step = std::max(v.pitch, 0.0f);
    for (int f = 0; f < frames && v.position < length; ++f) {
      const auto i = static_cast<std::size_t>(v.position);
      // After the last sample a loop blends toward the first, while a one-shot holds the last.
      const std::size_t next = i + 1 < s.size() ? i + 1 : (v.loop ? 0 : i);
      const auto t = static_cast<float>(v.position - static_cast<double>(i));
      sum_[static_cast<std::size_t>(f)] += (s[i] + (s[next] - s[i]) * t) * v.volume;
      v.position += step;
      // The remainder keeps the overshoot: in a 4-sample loop, 3.5 plus a step of 1.5 is 5, which
      // wraps to 1.
      if (v.loop && v.position >= length) v.position = std::fmod(v.position, length);
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return v.position >= static_cast<double>(v.clip->samples.size()); });
  for (int f = 0; f < frames; ++f) {
    // Clamped before the conversion, since a sum of 1.5 would not fit 16 bits.
    const auto sample = static_cast<std::int16_t>(std::clamp(sum_[static_cast<std::size_t>(f)], -1.0f, 1.0f) * 32767.0f);
    for (int c = 0; c < channels; ++c) out[f * channels + c] = sample;
  }
}

}  // namespace kb
