/*
 * Connects the game's audio sources to mixer voices and lets SDL_mixer's music hook pull the mixed
 * samples. Open starts the device, installs the hook and registers the output; Started and Stopped
 * then add and remove voices, and Update keeps them in step. Fill, run by the audio thread,
 * touches just the mixer, which locks, and the fixed channel count. The clip cache and the playing
 * list have no lock, so they belong to the game thread.
 */
#include "frontend/audio/MixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "frontend/audio/ToneSynth.h"

namespace kb {

namespace {

constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;

// A loaded sound file, in the device's format (16-bit, interleaved), as one channel.
std::shared_ptr<SoundClip> LoadFile(const std::filesystem::path& file, int channels) {
  // Mix_LoadWAV converts to the device's format, so `channels` must be the device's count, not the
  // file's.
  Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
  if (!chunk) return nullptr;
  auto clip = std::make_shared<SoundClip>();
  const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
  const std::size_t frames = chunk->alen / sizeof(std::int16_t) / static_cast<std::size_t>(channels);
  for (std::size_t f = 0; f < frames; ++f) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) sum += samples[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
    // Averages the channels and scales to -1 to 1: a stereo pair of 16384 and 0 gives 8192, then
    // 0.25.
    clip->samples.push_back(sum / static_cast<float>(channels) / 32768.0f);
  }
  Mix_FreeChunk(chunk);
  return clip;
}

}  // namespace

std::unique_ptr<MixerOutput> MixerOutput::Open(std::filesystem::path soundFolder) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
    Log::Warning(std::string("No sound: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The device may open with another rate or channel count than asked; synthesis, loading and Fill
  // need the real ones.
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  std::unique_ptr<MixerOutput> output(new MixerOutput(std::move(soundFolder), rate, channels));
  Mix_HookMusic(&MixerOutput::Fill, output.get());
  AudioOutput::SetCurrent(output.get());
  return output;
}

MixerOutput::MixerOutput(std::filesystem::path soundFolder, int rate, int channels)
    : soundFolder_(std::move(soundFolder)), rate_(rate), channels_(channels) {}

MixerOutput::~MixerOutput() {
  if (AudioOutput::Current() == this) AudioOutput::SetCurrent(nullptr);
  // The hook holds a plain pointer to this object, so it goes before the members do.
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerOutput::Fill(void* self, unsigned char* stream, int bytes) {
  auto& output = *static_cast<MixerOutput*>(self);
  // For 16-bit stereo, 4096 bytes are 4096 / 2 / 2 = 1024 frames.
  const int frames = bytes / static_cast<int>(sizeof(std::int16_t)) / output.channels_;
  output.mixer_.Mix(reinterpret_cast<std::int16_t*>(stream), frames, output.channels_);
}

std::shared_ptr<const SoundClip> MixerOutput::ClipFor(const std::string& name) {
  // Synthesized clips are cached like loaded ones, so the disk is searched once per name. A .wav
  // that loads wins over an .ogg.
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  std::shared_ptr<const SoundClip> clip;
  for (const char* extension : {".wav", ".ogg"})
    if (!clip && !name.empty() && std::filesystem::exists(soundFolder_ / (name + extension)))
      clip = LoadFile(soundFolder_ / (name + extension), channels_);
  if (!clip) clip = std::make_shared<SoundClip>(Synthesize(ToneFor(name), rate_, name));
  return clips_[name] = clip;
}

void MixerOutput::Started(AudioSource& source) {
  // Ends the source's earlier voice, so a restarted source does not sound twice.
  Stopped(source);
  playing_.push_back({&source, mixer_.Start(ClipFor(source.clip), source.loop, source.volume, source.pitch)});
}

void MixerOutput::Stopped(AudioSource& source) {
  std::erase_if(playing_, [&](const Playing& p) {
    if (p.source.Get() != &source) return false;
    mixer_.Stop(p.voice);
    return true;
  });
}

void MixerOutput::PickUp(const World& world) {
  for (const GameObject* root : world.Roots())
    for (AudioSource* source : root->GetComponentsInChildren<AudioSource>())
      if (source->isPlaying()) Started(*source);
}

void MixerOutput::Update() {
  std::erase_if(playing_, [&](const Playing& p) {
    const AudioSource* source = p.source.Get();
    // The entry goes when its source is gone or its one-shot has ended; stopping a voice that
    // already ended does nothing.
    if (!source || !mixer_.IsPlaying(p.voice)) {
      mixer_.Stop(p.voice);
      return true;
    }
    mixer_.Set(p.voice, source->volume, source->pitch);
    return false;
  });
}

}  // namespace kb
