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

// A calm loop for the background: four chords of two bars each at 80 beats a minute, a soft
// pad under a plucked arpeggio; the track's name picks the key and the order of the chords,
// so each track of the list sounds its own.
SoundClip Music(std::string_view name, int rate) {
  std::uint32_t seed = 2166136261u;
  for (char c : name) seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
  constexpr float kBeat = 0.75f;
  constexpr int kBeatsPerChord = 8, kChords = 4;
  static constexpr int kProgressions[4][kChords] = {{0, 5, 3, 4}, {0, 3, 4, 0}, {5, 3, 0, 4}, {0, 4, 5, 3}};
  static constexpr int kScale[7] = {0, 2, 4, 5, 7, 9, 11};
  const int* progression = kProgressions[seed % 4];
  const float root = 196.0f * std::pow(2.0f, static_cast<float>((seed >> 4) % 5) / 12.0f);
  const int length = static_cast<int>(kBeat * kBeatsPerChord * kChords * static_cast<float>(rate));
  SoundClip clip;
  clip.samples.resize(length);
  auto note = [&](int degree, int octave) {
    const int semitones = kScale[degree % 7] + 12 * (degree / 7 + octave);
    return root * std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
  };
  for (int i = 0; i < length; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const int beat = static_cast<int>(t / kBeat);
    const float inBeat = t - static_cast<float>(beat) * kBeat;
    const int chord = progression[(beat / kBeatsPerChord) % kChords];
    float pad = 0;
    for (int k = 0; k < 3; ++k) pad += std::sin(kTwoPi * note(chord + 2 * k, -1) * t);
    const float pluck = std::sin(kTwoPi * note(chord + 2 * (beat % 3), 0) * t) * std::exp(-inBeat * 5.0f);
    // The ends fade, so the loop and the gap between tracks have no tick.
    const float edge = std::min({1.0f, t * 2.0f, (static_cast<float>(length - i) / static_cast<float>(rate)) * 2.0f});
    clip.samples[i] = edge * (0.06f * pad + 0.12f * pluck);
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
  if (has("music")) return ToneKind::Music;
  return ToneKind::Click;
}

SoundClip Synthesize(ToneKind kind, int sampleRate, std::string_view name) {
  switch (kind) {
    case ToneKind::Footsteps: return Footsteps(sampleRate);
    case ToneKind::Hum: return Hum(sampleRate);
    case ToneKind::Click: return Click(sampleRate);
    case ToneKind::Music: return Music(name, sampleRate);
  }
  return {};
}

}  // namespace kb
