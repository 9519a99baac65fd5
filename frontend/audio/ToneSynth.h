#pragma once
// Sounds made at start-up for clips that have no sound file: footsteps, a fan's hum, music,
// and a click for anything else. Loops end where they begin, so they repeat without a tick.

#include <string_view>

#include "frontend/audio/VoiceMixer.h"

namespace kb {

enum class ToneKind { Footsteps, Hum, Click, Music };

// By the clip's name: "step", "walk" or "foot" make footsteps, "fan", "hum" or "cool" a hum,
// "music" a 24-second track that the whole name chooses.
ToneKind ToneFor(std::string_view clipName);
SoundClip Synthesize(ToneKind kind, int sampleRate, std::string_view name = {});

}  // namespace kb
