/*
 * Plays a clip by moving a time forward each frame, firing the events passed on the way and then
 * writing the sampled tracks to their targets. Events come first, and their handlers may call
 * Play, Stop or AddClip on this same player. So the playing clip is held as an index, and a change
 * of run_ tells the code still on the stack to give up its old run.
 */
#include "engine/animation/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace kb {

KB_REGISTER_COMPONENT(AnimationPlayer);

Vector3 AnimationTrack::Sample(float time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    // Stops at the first key not earlier than time, which is why the keys must be in time order.
    if (time > b.time) continue;
    // Holds the earlier key until the later one is reached: with keys at 0 and 2, time 1.9 still
    // gives the first.
    if (property == AnimatedProperty::Active) return time < b.time ? a.value : b.value;
    const float span = b.time - a.time;
    // Between keys at 1 and 3, time 1.5 gives a weight of 0.25.
    return span > 0 ? Lerp(a.value, b.value, (time - a.time) / span) : b.value;
  }
  return keys.back().value;
}

std::string AnimationPlayer::AddClip(const AnimationClip& clip) {
  auto it = std::find_if(clips.begin(), clips.end(), [&](const AnimationClip& c) { return c.name == clip.name; });
  // Replacing in place or appending leaves existing indices unchanged, so playing_ stays valid.
  if (it != clips.end()) *it = clip;
  else clips.push_back(clip);
  return clip.name;
}

const AnimationClip* AnimationPlayer::FindClip(std::string_view name) const {
  for (const AnimationClip& clip : clips)
    if (clip.name == name) return &clip;
  return nullptr;
}

bool AnimationPlayer::Play(std::string_view name) {
  const AnimationClip* clip = FindClip(name);
  if (!clip) {
    Log::Warning("AnimationPlayer on " + Owner()->Path() + ": no clip " + std::string(name));
    return false;
  }
  playing_ = static_cast<int>(clip - clips.data());
  // Raised before any event fires, so an update or event batch that led here stops afterwards.
  ++run_;
  time_ = 0;
  Apply(*clip, 0);
  // Later updates leave out their start time, so events at exactly 0 must fire here. One of them
  // may stop the clip, and Play still returns true.
  FireEvents(*clip, 0, 0, true);
  return true;
}

void AnimationPlayer::Stop() {
  // The targets keep their last pose, and time_ is not reset.
  playing_ = -1;
  ++run_;
}

bool AnimationPlayer::IsPlaying(std::string_view name) const {
  return playing_ >= 0 && clips[static_cast<std::size_t>(playing_)].name == name;
}

void AnimationPlayer::OnStart() {
  if (!playOnStart.empty()) Play(playOnStart);
}

void AnimationPlayer::OnUpdate() {
  if (playing_ < 0) return;
  const auto index = static_cast<std::size_t>(playing_);
  const std::uint64_t run = run_;
  // Looked up afresh after every batch of events: a handler may add clips and so move the list.
  const bool loop = clips[index].loop;
  const float length = clips[index].length;
  const float from = time_;
  float to = from + GetWorld()->GetTime().DeltaTime();
  const bool ended = !loop && to >= length;
  // Clamping makes the last frame land on the end pose and fire events set at exactly length.
  if (ended) to = length;
  // With length 2, going from 1.9 by 0.3 fires events up to 2, wraps to 0.2, then fires from 0 to
  // 0.2 with 0 included. A loop of zero length takes the other branch, since fmod by zero gives
  // NaN.
  if (loop && length > 0 && to >= length) {
    FireEvents(clips[index], from, length, false);
    if (run_ != run) return;
    to = std::fmod(to, length);
    FireEvents(clips[index], 0, to, true);
  } else {
    FireEvents(clips[index], from, to, false);
  }
  // An event may have stopped this clip, restarted it or started another.
  if (run_ != run) return;
  // Written only once the run is known to be unchanged; otherwise it would overwrite the 0 set by
  // a Play inside a handler.
  time_ = to;
  Apply(clips[index], to);
  // Cleared last, so the clip still counts as playing while its final events run.
  if (ended) playing_ = -1;
}

void AnimationPlayer::Apply(const AnimationClip& clip, float time) {
  for (const AnimationTrack& track : clip.tracks) {
    GameObject* target = track.path.empty() ? Owner() : Owner()->FindPath(track.path);
    // A track whose path finds no object is skipped; the others still apply.
    if (!target) continue;
    const Vector3 value = track.Sample(time);
    switch (track.property) {
      case AnimatedProperty::LocalPosition: target->SetLocalPosition(value); break;
      case AnimatedProperty::LocalRotation: target->SetLocalEulerAngles(value); break;
      case AnimatedProperty::LocalScale: target->SetLocalScale(value); break;
      case AnimatedProperty::Active: target->SetActive(value.x > 0.5f); break;
      case AnimatedProperty::Color:
        if (auto* graphic = target->GetComponent<Graphic>()) graphic->color = {value.x, value.y, value.z, graphic->color.a};
        break;
      case AnimatedProperty::Alpha:
        if (auto* group = target->GetComponent<CanvasGroup>()) group->alpha = value.x;
        else if (auto* graphic = target->GetComponent<Graphic>()) graphic->color.a = value.x;
        break;
      case AnimatedProperty::SizeDelta:
        if (auto* rect = target->GetComponent<RectTransform>()) rect->sizeDelta = {value.x, value.y};
        break;
      case AnimatedProperty::AnchoredPosition:
        if (auto* rect = target->GetComponent<RectTransform>()) rect->anchoredPosition = {value.x, value.y};
        break;
    }
  }
}

void AnimationPlayer::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
  const std::uint64_t run = run_;
  // Copied before any handler runs, so the clip may move under them.
  std::vector<AnimationEvent> due;
  for (const AnimationEvent& event : clip.events)
    if ((event.time > from || (includeFrom && event.time == from)) && event.time <= to) due.push_back(event);
  // Events with equal times keep their order in the clip.
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  for (const AnimationEvent& event : due) {
    if (run_ != run) return;
    const Argument argument = event.argument.empty() ? Argument() : Argument(event.argument);
    bool handled = false;
    // Held as a separate list of references because a handler may add or remove components; one
    // destroyed meanwhile tests false and is skipped.
    std::vector<Ref<Component>> components;
    for (const auto& c : Owner()->Components()) components.emplace_back(c.get());
    for (const Ref<Component>& c : components)
      if (c && HasMethod(*c, event.method)) {
        handled = true;
        InvokeMethod(*c, event.method, argument);
      }
    if (!handled)
      Log::Warning("AnimationPlayer on " + Owner()->Path() + ": no component takes event " + event.method);
  }
}

}  // namespace kb
