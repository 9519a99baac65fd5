/*
 * Checks the mixer's output sample by sample and the tones synthesized for sound names. Ramp clips
 * make each output value tell which sample was read, so pitch, looping and volume show up as plain
 * number sequences.
 */
#include "frontend/audio/VoiceMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frontend/audio/ToneSynth.h"

namespace kb {
namespace {

// Sample i is i / 100, so in Mix's units it reads as i.
std::shared_ptr<const SoundClip> Ramp(int length) {
  auto clip = std::make_shared<SoundClip>();
  for (int i = 0; i < length; ++i) clip->samples.push_back(static_cast<float>(i) / 100.0f);
  return clip;
}

// The first channel of a stereo mix.
std::vector<int> Mix(VoiceMixer& mixer, int frames) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2, 1);
  mixer.Mix(out.data(), frames, 2);
  std::vector<int> left;
  for (int f = 0; f < frames; ++f) {
    EXPECT_EQ(out[static_cast<std::size_t>(f) * 2], out[static_cast<std::size_t>(f) * 2 + 1]);
    // Back to hundredths of full scale: 0.02 is stored as about 655 and reads as 2, and 32767
    // reads as 100.
    left.push_back(out[static_cast<std::size_t>(f) * 2] / 327);
  }
  return left;
}

TEST(VoiceMixer, OneShotsPlayOnceAtTheirPitchAndVolume) {
  VoiceMixer mixer;
  const auto voice = mixer.Start(Ramp(8), false, 1, 2);
  EXPECT_EQ(Mix(mixer, 6), (std::vector<int>{0, 2, 4, 6, 0, 0}));
  EXPECT_FALSE(mixer.IsPlaying(voice));

  const auto quiet = mixer.Start(Ramp(8), false, 0.5f, 0.5f);
  EXPECT_EQ(Mix(mixer, 4), (std::vector<int>{0, 0, 0, 0}));  // 0, 0.25, 0.5, 0.75 halved, rounded down
  // Four frames at half pitch have moved the voice on by two samples. It goes on from there, so
  // samples 2 and 3 at double volume give 4 and 6.
  mixer.Set(quiet, 2, 1);
  EXPECT_EQ(Mix(mixer, 2), (std::vector<int>{4, 6}));
}

TEST(VoiceMixer, LoopsWrapUntilStoppedAndVoicesAddUpWithinRange) {
  VoiceMixer mixer;
  const auto loop = mixer.Start(Ramp(3), true, 1, 1);
  EXPECT_EQ(Mix(mixer, 7), (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
  auto loud = std::make_shared<SoundClip>(SoundClip{{0.99f, 0.99f}});
  mixer.Start(loud, true, 1, 1);
  // Seven frames left the loop at sample 1, so the sums are 1 + 99, 2 + 99 and 0 + 99.
  EXPECT_EQ(Mix(mixer, 3), (std::vector<int>{100, 100, 99}));  // the sum is held at full scale
  mixer.Stop(loop);
  EXPECT_FALSE(mixer.IsPlaying(loop));
  EXPECT_EQ(Mix(mixer, 1), std::vector<int>{99});
  // A clip without samples is over as soon as it starts.
  EXPECT_EQ(mixer.IsPlaying(mixer.Start(std::make_shared<SoundClip>(), false, 1, 1)), false);
}

TEST(ToneSynth, NamesPickTonesThatLoopWithoutATick) {
  const std::vector<std::pair<std::string, ToneKind>> names = {
      {"Footsteps", ToneKind::Footsteps}, {"walk_loop", ToneKind::Footsteps}, {"CPU Fan", ToneKind::Hum},
      {"cooler", ToneKind::Hum},          {"Button", ToneKind::Click},        {"", ToneKind::Click}};
  for (const auto& [name, kind] : names) EXPECT_EQ(ToneFor(name), kind) << name;
  for (ToneKind kind : {ToneKind::Footsteps, ToneKind::Hum}) {
    const SoundClip clip = Synthesize(kind, 44100);
    ASSERT_GT(clip.samples.size(), 4410u);
    float peak = 0;
    for (float s : clip.samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 1.0f);
    // A loop jumps from the last sample to the first, so a large step between them would be heard
    // as a tick.
    EXPECT_LT(std::abs(clip.samples.back() - clip.samples.front()), 0.05f);
  }
}

}  // namespace
}  // namespace kb
