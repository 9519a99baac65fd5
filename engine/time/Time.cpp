/*
 * Turns frame lengths into clock advances and a number of fixed physics steps, carrying the time
 * short of a whole step over in stepDebt_.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <chrono>

namespace kb {

int Time::BeginFrame(double realDelta) {
  realDelta = std::clamp(realDelta, 0.0, kMaxDelta);
  ++frameCount_;
  unscaledDelta_ = realDelta;
  delta_ = realDelta * scale_;
  realTime_ += realDelta;
  scaledTime_ += delta_;
  stepDebt_ += delta_;
  // A small tolerance keeps 0.02 s of frames from losing a step to rounding.
  int steps = static_cast<int>((stepDebt_ + 1e-9) / fixedStep_);
  // With a step of 0.02, a 0.05 s frame owes 2 steps and carries 0.01; the next such frame owes 3.
  stepDebt_ -= steps * fixedStep_;
  if (stepDebt_ < 0) stepDebt_ = 0;
  return steps;
}

namespace {
double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SystemClock::SystemClock() : last_(SteadySeconds()) {}

double SystemClock::NextFrameDelta() {
  double now = SteadySeconds();
  double delta = now - last_;
  last_ = now;
  return delta;
}

}  // namespace kb
