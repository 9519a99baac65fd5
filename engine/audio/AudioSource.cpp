/*
 * Tracks whether a sound is playing and tells the installed AudioOutput, if there is one, about
 * starts and stops.
 */
#include "engine/audio/AudioSource.h"

#include "engine/scene/ComponentRegistry.h"

namespace kb {

KB_REGISTER_COMPONENT(AudioSource);

namespace {
AudioOutput*& CurrentOutput() {
  static AudioOutput* output = nullptr;
  return output;
}
}  // namespace

AudioOutput* AudioOutput::Current() { return CurrentOutput(); }
// The pointer is not owned; clear it with null before the output is destroyed.
void AudioOutput::SetCurrent(AudioOutput* output) { CurrentOutput() = output; }

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::Play() {
  playing_ = true;
  if (AudioOutput* output = AudioOutput::Current()) output->Started(*this);
}

void AudioSource::Stop() {
  // Stopping a silent source, as OnDisable may do, reports nothing.
  if (!playing_) return;
  playing_ = false;
  if (AudioOutput* output = AudioOutput::Current()) output->Stopped(*this);
}

}  // namespace kb
