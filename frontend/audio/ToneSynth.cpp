#include "frontend/audio/ToneSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace kb {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// The same noise every run.
class Noise {
 public:
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }

 private:
  std::uint32_t state_ = 12345;
};

// Two soft steps in 0.8 s: low-passed noise thuds that fade fast.
SoundClip Footsteps(int rate) {
  SoundClip clip;
  const int length = rate * 8 / 10;
  Noise noise;
  float low = 0;
  for (int i = 0; i < length; ++i) {
    const float t = static_cast<float>(i % (length / 2)) / static_cast<float>(rate);
    low += (noise.Next() - low) * 0.08f;
    const float envelope = std::exp(-t * 28.0f) * std::min(t * 400.0f, 1.0f);
    clip.samples.push_back(std::clamp(low * envelope * 2.5f, -1.0f, 1.0f));
  }
  return clip;
}

// One second of a 120 Hz hum with overtones and air noise; whole cycles, so it loops clean.
SoundClip Hum(int rate) {
  SoundClip clip;
  Noise noise;
  float air = 0;
  for (int i = 0; i < rate; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    air += (noise.Next() - air) * 0.05f;
    clip.samples.push_back(0.16f * std::sin(kTwoPi * 120 * t) + 0.07f * std::sin(kTwoPi * 240 * t) +
                           0.03f * std::sin(kTwoPi * 360 * t) + 0.05f * air);
  }
  return clip;
}

// 40 ms: a falling 2 kHz tick.
SoundClip Click(int rate) {
  SoundClip clip;
  const int length = rate / 25;
  for (int i = 0; i < length; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    clip.samples.push_back(0.5f * std::sin(kTwoPi * 2000 * t) * std::exp(-t * 120.0f));
  }
  return clip;
}

}  // namespace

ToneKind ToneFor(std::string_view clipName) {
  std::string name(clipName);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  auto has = [&](std::string_view word) { return name.find(word) != std::string::npos; };
  if (has("step") || has("walk") || has("foot")) return ToneKind::Footsteps;
  if (has("fan") || has("hum") || has("cool")) return ToneKind::Hum;
  return ToneKind::Click;
}

SoundClip Synthesize(ToneKind kind, int sampleRate) {
  switch (kind) {
    case ToneKind::Footsteps: return Footsteps(sampleRate);
    case ToneKind::Hum: return Hum(sampleRate);
    case ToneKind::Click: return Click(sampleRate);
  }
  return {};
}

}  // namespace kb
