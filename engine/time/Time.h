#pragma once
// The world's clocks. Scaled time stops when the time scale is 0; real time does not.
// Inside a physics step, DeltaTime() is the step length.

#include <cstdint>

namespace kb {

class Time {
 public:
  static constexpr double kFixedStep = 0.02;
  // A stalled frame is counted as at most this long, so physics does not try to catch up.
  static constexpr double kMaxDelta = 1.0 / 3.0;

  double ScaledTime() const { return scaledTime_; }
  double RealTime() const { return realTime_; }
  float DeltaTime() const { return inPhysicsStep_ ? FixedDeltaTime() : static_cast<float>(delta_); }
  float UnscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  float FixedDeltaTime() const { return static_cast<float>(fixedStep_); }
  float TimeScale() const { return static_cast<float>(scale_); }
  void SetTimeScale(float scale) { scale_ = scale < 0 ? 0 : scale; }
  std::uint64_t FrameCount() const { return frameCount_; }
  bool InPhysicsStep() const { return inPhysicsStep_; }

  // Starts a frame that lasted `realDelta` seconds; returns how many physics steps it owes.
  int BeginFrame(double realDelta);
  void SetInPhysicsStep(bool inside) { inPhysicsStep_ = inside; }
  void SetFixedStep(double step) { fixedStep_ = step; }

 private:
  double scaledTime_ = 0;
  double realTime_ = 0;
  double delta_ = 0;
  double unscaledDelta_ = 0;
  double scale_ = 1;
  double fixedStep_ = kFixedStep;
  double stepDebt_ = 0;
  std::uint64_t frameCount_ = 0;
  bool inPhysicsStep_ = false;
};

// Where a world gets the length of each frame: the system clock in the game, a hand-driven
// clock in tests and the headless runner.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double NextFrameDelta() = 0;
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(double frameDelta = 1.0 / 60.0) : delta_(frameDelta) {}
  void SetFrameDelta(double delta) { delta_ = delta; }
  double NextFrameDelta() override { return delta_; }

 private:
  double delta_;
};

class SystemClock final : public Clock {
 public:
  SystemClock();
  double NextFrameDelta() override;

 private:
  double last_;
};

}  // namespace kb
