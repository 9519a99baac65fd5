#pragma once
// The advert interval the remote configuration sets. No advertising service is built into
// the game: the controller only keeps the interval and counts it in real time, so that one
// can be attached without changing the configuration.

#include "engine/scene/Component.h"

namespace kb {

inline constexpr int kStandartAdDelay = 300;
inline constexpr int kMinAdDelay = 30;
inline constexpr int kMaxAdDelay = 24 * 60 * 60;

class AdsController final : public Component {
  KB_COMPONENT(AdsController)
 public:
  static inline Ref<AdsController> instance;

  bool DebugMode = false;
  int debugAdDelay = 60;  // seconds, used while DebugMode is set
  int CurrentAdDelay = kStandartAdDelay;

  void Fields(FieldVisitor& v) override;

  // A remote value outside the sensible range is clamped and logged.
  void SetAdDelay(int seconds);
  int Interval() const { return DebugMode ? debugAdDelay : CurrentAdDelay; }
  int IntervalsElapsed() const { return intervals_; }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  Sequence CountIntervals();
  int intervals_ = 0;
};

}  // namespace kb
