/*
 * Plays button clicks on one source and an endless round of music on another.
 */
#include "shell/AudioManager.h"

#include <algorithm>
#include <random>

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace kb {

KB_REGISTER_COMPONENT(AudioManager);

void AudioManager::OnStart() {
  if (MusicSource && !BackgroundMusic.empty()) StartSequence(PlayMusic(), "PlayMusic");
}

void AudioManager::Click() {
  if (!MainSource) return;
  MainSource->Stop();
  MainSource->clip = ClickClip;
  MainSource->Play();
}

void AudioManager::SetMusicVolume(float volume) {
  if (MusicSource) MusicSource->volume = std::clamp(volume, 0.0f, 1.0f);
}

// Needs a music source and at least one track, which OnStart checks; an empty list would break
// both the clamp and the remainder.
Sequence AudioManager::PlayMusic() {
  const int count = static_cast<int>(BackgroundMusic.size());
  if (DebugMusic) {
    MusicId = std::clamp(DebugMusicId, 0, count - 1);
  } else {
    std::random_device device;
    MusicId = std::uniform_int_distribution<int>(0, count - 1)(device);
  }
  for (;;) {
    const MusicTrack& track = BackgroundMusic[MusicId];
    MusicSource->Stop();
    MusicSource->clip = track.clip;
    MusicSource->loop = false;
    MusicSource->Play();
    Log::Info("Play:" + track.clip);
    // The wait relies on the track's listed length, not on the source: 60 seconds gives 61.25
    // until the next track. A negative length counts as 0.
    co_await WaitRealSeconds(std::max(0.0f, track.length) + kPauseBetweenTracks);
    MusicId = (MusicId + 1) % count;
  }
}

}  // namespace kb
