#pragma once
// Plays one named clip at a time on its object, in scaled time, once per frame. Events whose
// time is passed call the named method on every component of the object that has it; a
// stopped clip fires no more events.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Component.h"

namespace kb {

class AnimationPlayer final : public Component {
  KB_COMPONENT(AnimationPlayer)
 public:
  std::vector<AnimationClip> clips;
  std::string playOnStart;  // a clip to play when the object first becomes active

  // Adds a clip (replacing one of the same name); returns its name.
  std::string AddClip(const AnimationClip& clip);
  const AnimationClip* FindClip(std::string_view name) const;
  // Starts the clip from its beginning, stopping the one playing; false for an unknown clip.
  bool Play(std::string_view name);
  void Stop();
  bool IsPlaying() const { return playing_ >= 0; }
  bool IsPlaying(std::string_view name) const;
  float Time() const { return time_; }

  void Fields(FieldVisitor& v) override {
    v.Field("clips", clips);
    v.Field("playOnStart", playOnStart);
    v.Method("Play", this, &AnimationPlayer::PlayByName);
    v.Method("Stop", this, &AnimationPlayer::Stop);
  }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void PlayByName(std::string name) { Play(name); }
  void Apply(const AnimationClip& clip, float time);
  void FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);

  int playing_ = -1;
  // Counts every Play and Stop, so that a run an event has ended or restarted (the same clip
  // from the same time included) goes no further.
  std::uint64_t run_ = 0;
  float time_ = 0;
};

}  // namespace kb
