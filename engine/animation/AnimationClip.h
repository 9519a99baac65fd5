#pragma once
// A named clip: key-framed properties of the player's object and its descendants, and
// events at given times that call bound methods on the player's object.

#include <string>
#include <vector>

#include "engine/fields/Argument.h"
#include "engine/fields/FieldVisitor.h"
#include "engine/math/Vector.h"

namespace kb {

// Widget properties: `color` sets a graphic's red, green and blue (its alpha stays), `alpha`
// a canvas group's alpha (or the graphic's, without a group), `sizeDelta` and
// `anchoredPosition` the rectangle's (x and y of the value).
enum class AnimatedProperty {
  LocalPosition,
  LocalRotation,
  LocalScale,
  Active,
  Color,
  Alpha,
  SizeDelta,
  AnchoredPosition,
};

inline std::span<const std::string_view> EnumNames(AnimatedProperty) {
  static constexpr std::array<std::string_view, 8> kNames = {
      "localPosition", "localRotation", "localScale", "active",
      "color",         "alpha",         "sizeDelta",  "anchoredPosition"};
  return kNames;
}

struct Keyframe {
  float time = 0;
  Vector3 value;  // Euler degrees for rotations; x > 0.5 means active; rgb for colours; x for alpha

  void Fields(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("value", value);
  }
};

struct AnimationTrack {
  std::string path;  // from the player's object; empty for the object itself
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  std::vector<Keyframe> keys;  // in time order

  void Fields(FieldVisitor& v) {
    v.Field("path", path);
    v.Field("property", property);
    v.Field("keys", keys);
  }
  // Linear between keys (a step for activity), held before the first and after the last.
  Vector3 Sample(float time) const;
};

struct AnimationEvent {
  float time = 0;
  std::string method;
  std::string argument;  // passed as text when not empty

  void Fields(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("method", method);
    v.Field("argument", argument);
  }
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;

  void Fields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("length", length);
    v.Field("loop", loop);
    v.Field("tracks", tracks);
    v.Field("events", events);
  }
};

}  // namespace kb
