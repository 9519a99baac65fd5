// A fan's spin in a live world: spin-up, spin-down, the back-flip after a stop, what
// showing a hidden fan does, and the rotor's turn each physics step.

#include "hardware/records/Fan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "hardware/Random.h"

namespace kb {
namespace {

// Small against the smallest step traced here, 0.075, so a missed or doubled step still fails.
// Checks that a fan has really stopped compare exactly instead.
constexpr float kTol = 1e-4f;

// A seed after which the two draws a stopping fan makes do (or do not) start a back-flip.
std::uint32_t SeedForBackFlip(bool wanted) {
  // Has no upper bound and ends at the first seed that fits. The search itself consumes draws, so
  // callers seed again with the result just before SetFanSpin(false).
  for (std::uint32_t seed = 1;; ++seed) {
    Random::Seed(seed);
    // The order and bounds have to match the stopping fan's own draws. With both ends inclusive, a
    // is 0 to 2 and b is 1 or 2: two of the six pairs are equal, (1,1) and (2,2), hence one stop
    // in three.
    const int a = Random::Range(0, 2);
    const int b = Random::Range(1, 2);
    if ((a == b) == wanted) return seed;
  }
}

class FanSpin : public ::testing::Test {
 protected:
  FanSpin() {
    Log::Clear();
    // MakeFan comes before the assignments below because joining the world scales both vectors by
    // random factors.
    fan = MakeFan(true);
    // Forces and speeds that add up exactly, so each step's vector is known.
    fan->EngineForce = {0, 0, 0.25f};
    // Not a multiple of 0.25, so the fourth push, to 1.0, has to be cut back to the limit.
    fan->MaxSpeed = {0, 0, 0.9f};
  }

  // A fan with its sound on its own object and, when asked, a rotor child.
  Fan* MakeFan(bool withRotor) {
    auto root = std::make_unique<GameObject>("Fan");
    Fan* made = root->AddComponent<Fan>();
    made->FanNoiseSource = root->AddComponent<AudioSource>();
    if (withRotor) {
      auto rotor = std::make_unique<GameObject>("Rotor");
      // Tilted so that the rotor's z axis differs from the fan's; a turn about the parent's axes
      // would then show up.
      rotor->SetLocalEulerAngles({90, 0, 0});
      made->SpinObject = root->AddDetachedChild(std::move(rotor));
    }
    // Links are set before the world adopts the tree, so the fan finds its rotor and sound when it
    // starts. Ownership moves with the root, and the returned pointer stays valid as long as the
    // world keeps the object.
    world.Adopt(std::move(root));
    return made;
  }

  // Frames of one physics step each.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(Time::kFixedStep);
  }

  // The z of the rotation vector after each of `count` frames.
  std::vector<float> Trace(int count) {
    std::vector<float> out;
    for (int i = 0; i < count; ++i) {
      // Sampling follows the frame, so element 0 is the value after the first step, not the
      // starting value.
      Frames(1);
      out.push_back(fan->outputRotationVector.z);
    }
    return out;
  }

  float Z() const { return fan->outputRotationVector.z; }
  bool Noisy() const { return fan->FanNoiseSource->isPlaying(); }

  World world;
  Fan* fan = nullptr;
};

void ExpectTrace(const std::vector<float>& actual, const std::vector<float>& expected) {
  // A fatal check, because the loop below indexes both vectors by the same i. It leaves only this
  // helper, not the calling test.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], kTol) << "after frame " << i + 1;
}

TEST_F(FanSpin, SpinUpAddsTheEngineForceEachStepAndSettlesAtMaxSpeed) {
  fan->SetFanSpin(true);
  EXPECT_TRUE(Noisy());
  EXPECT_EQ(Z(), 0) << "the first push comes at the end of the frame";
  ExpectTrace(Trace(6), {0.25f, 0.5f, 0.75f, 0.9f, 0.9f, 0.9f});
  EXPECT_EQ(fan->outputRotationVector, fan->MaxSpeed) << "never beyond full speed";
}

TEST_F(FanSpin, AnInterruptedSpinUpRunsDownFromWhereItWasAndStopsAtZero) {
  fan->SetFanSpin(true);
  Frames(2);
  // Seeded right before the stop: another draw in between, such as a new fan's factors, would
  // shift the pair that decides on the back-flip.
  Random::Seed(SeedForBackFlip(false));
  fan->SetFanSpin(false);
  EXPECT_FALSE(Noisy());
  // 0.5 less 0.125 a step: exactly 0 is still running, the next step clamps.
  const std::vector<float> trace = Trace(8);
  ExpectTrace(trace, {0.375f, 0.25f, 0.125f, 0, 0, 0, 0, 0});
  EXPECT_GE(*std::min_element(trace.begin(), trace.end()), 0.0f);
  EXPECT_EQ(fan->outputRotationVector, Vector3::Zero());
}

TEST_F(FanSpin, SpinDownStopsTheWholeRotationOnceAnyComponentGoesBelowZero) {
  fan->EngineForce = {0.25f, 0, 0.25f};
  // Half the force, 0.125, comes off per step: x goes to -0.025 on the first one, and z, still at
  // 4.875, has to be zeroed with it.
  fan->outputRotationVector = {0.1f, 0, 5};
  Random::Seed(SeedForBackFlip(false));
  fan->SetFanSpin(false);
  Frames(3);
  EXPECT_EQ(fan->outputRotationVector, Vector3::Zero());
}

TEST_F(FanSpin, TheBackFlipSwingsBackThenForwardAndEndsAtExactlyZero) {
  fan->EngineForce = {0, 0, 0.3f};  // not a sum of binary fractions: the swings leave rounding
  // Less than one run-down step of 0.15, so a single frame takes the fan to its stop.
  fan->outputRotationVector = {0, 0, 0.1f};
  Random::Seed(SeedForBackFlip(true));
  fan->SetFanSpin(false);
  Frames(1);
  ASSERT_EQ(Z(), 0) << "stopped, and the back-flip waits one step";

  // Covers 30 steps back, 30 forward and one more. A step is a quarter of the force, 0.3 / 4 =
  // 0.075, which gives 30 * 0.075 = 2.25 at the far end.
  const std::vector<float> trace = Trace(61);
  EXPECT_NEAR(trace[0], -0.075f, kTol);
  EXPECT_NEAR(trace[29], -2.25f, kTol) << "30 steps back";
  EXPECT_NEAR(*std::min_element(trace.begin(), trace.end()), -2.25f, kTol);
  EXPECT_NEAR(trace[30], -2.175f, kTol) << "then forward";
  // Rounding may still remain at this sample; the exact comparison below reads the vector one
  // frame later.
  EXPECT_NEAR(trace[59], 0, kTol);
  EXPECT_EQ(fan->outputRotationVector, Vector3::Zero()) << "after the 60th step";
  Frames(5);
  EXPECT_EQ(fan->outputRotationVector, Vector3::Zero());
}

TEST_F(FanSpin, SwitchingOnDuringABackFlipEndsItAndSpinsUpFromTheCurrentVector) {
  fan->EngineForce = {0, 0, 0.3f};
  fan->MaxSpeed = {0, 0, 1.2f};
  fan->outputRotationVector = {0, 0, 0.1f};
  Random::Seed(SeedForBackFlip(true));
  fan->SetFanSpin(false);
  // One frame to stop and ten of swinging back: 10 * 0.075 = 0.75.
  Frames(11);
  ASSERT_NEAR(Z(), -0.75f, kTol);

  fan->SetFanSpin(true);
  EXPECT_TRUE(Noisy());
  // A back-flip still running would take 0.075 off each step.
  ExpectTrace(Trace(8), {-0.45f, -0.15f, 0.15f, 0.45f, 0.75f, 1.05f, 1.2f, 1.2f});
}

TEST_F(FanSpin, AboutOneStopInThreeEndsInABackFlip) {
  constexpr int kStops = 600;
  int flips = 0;
  for (int i = 0; i < kStops; ++i) {
    // Fixed seeds make the count the same on each run, so the bounds below cannot fail by chance.
    Random::Seed(static_cast<std::uint32_t>(i));
    fan->outputRotationVector = {0, 0, 0.1f};
    fan->SetFanSpin(false);
    // The first frame clamps 0.1 - 0.125 to zero, the second makes the first backward step if
    // there is a flip, so a negative z marks one.
    Frames(2);
    if (Z() < 0) ++flips;
  }
  // A third of 600 is 200; a chance of a quarter would give about 150 and a half about 300.
  EXPECT_GT(flips, 170) << "a quarter or less";
  EXPECT_LT(flips, 230) << "a half or more";
}

TEST_F(FanSpin, ShowingAHiddenFanStopsItUnlessItIsMeantToSpin) {
  struct Case {
    std::string what;
    std::function<void(Fan&)> beforeHiding;
    std::function<void(Fan&)> whileHidden;
    bool spins;
  };
  const Case cases[] = {
      {"hidden while running down", [](Fan& f) { f.SetFanSpin(false); }, {}, false},
      {"switched off while hidden", {}, [](Fan& f) { f.SetFanSpin(false); }, false},
      {"hidden while spinning up", {}, {}, true},
  };
  for (const Case& c : cases) {
    Fan* f = MakeFan(false);
    f->EngineForce = {0, 0, 0.25f};
    f->MaxSpeed = {0, 0, 0.9f};
    f->SetFanSpin(true);
    Frames(2);
    // An empty std::function throws when called, so cases without an action are skipped.
    if (c.beforeHiding) c.beforeHiding(*f);
    Frames(1);
    const Vector3 hidden = f->outputRotationVector;
    // Without speed left at this point, a zero after showing would not prove that showing stopped
    // the fan. The run-down case is at 0.375 here, the others at 0.75.
    ASSERT_GT(hidden.z, 0) << c.what;

    f->Owner()->SetActive(false);
    if (c.whileHidden) c.whileHidden(*f);
    // Hidden frames must not change the vector: a fan meant to spin resumes from the value saved
    // above.
    Frames(3);
    f->Owner()->SetActive(true);
    EXPECT_EQ(f->outputRotationVector, c.spins ? hidden : Vector3::Zero()) << c.what;
    EXPECT_EQ(f->FanNoiseSource->isPlaying(), c.spins) << c.what;
    Frames(10);
    EXPECT_EQ(f->outputRotationVector, c.spins ? f->MaxSpeed : Vector3::Zero())
        << c.what << ": a running fan goes on to full speed";
  }
}

TEST_F(FanSpin, SwitchedOnWhileHiddenItSpinsUpWhenShown) {
  fan->Owner()->SetActive(false);
  fan->SetFanSpin(true);
  EXPECT_FALSE(Noisy());
  EXPECT_FALSE(Log::Contains("not started")) << "no sequence is tried on a hidden fan";
  Frames(3);
  EXPECT_EQ(Z(), 0);
  fan->Owner()->SetActive(true);
  EXPECT_TRUE(Noisy());
  ExpectTrace(Trace(2), {0.25f, 0.5f});
}

TEST_F(FanSpin, EachPhysicsStepTurnsTheRotorAboutItsOwnAxes) {
  for (const bool withRotor : {true, false}) {
    Fan* f = MakeFan(withRotor);
    GameObject* rotor = withRotor ? f->Owner()->Child(0) : f->Owner();
    EXPECT_EQ(f->SpinObject.Get(), rotor) << "without a rotor the fan turns itself";
    const Vector3 forward = rotor->Forward();
    const Vector3 up = rotor->Up();
    // Set directly, without switching the fan on. The vector is degrees per physics step, so three
    // steps of 10 make the 30 checked below.
    f->outputRotationVector = {0, 0, 10};
    Frames(3);
    EXPECT_LT(AngleBetween(rotor->Forward(), forward), 0.01f) << "its own z axis stays put";
    EXPECT_NEAR(AngleBetween(rotor->Up(), up), 30, 0.01f);
  }
}

TEST_F(FanSpin, EachFanDrawsItsOwnFactorsForSpeedAndForce) {
  constexpr std::uint32_t kSeed = 7;
  Random::Seed(kSeed);
  std::vector<float> speedFactors, forceFactors;
  for (int i = 0; i < 200; ++i) {
    Fan* f = MakeFan(true);
    // Dividing by the unscaled default leaves the factor that was drawn.
    speedFactors.push_back(f->MaxSpeed.z / 27.5f);
    forceFactors.push_back(f->EngineForce.z / 0.2f);
    EXPECT_EQ(f->MaxSpeed.x, 0);
    EXPECT_EQ(f->EngineForce.y, 0);
  }
  for (const auto* factors : {&speedFactors, &forceFactors}) {
    const auto [low, high] = std::minmax_element(factors->begin(), factors->end());
    EXPECT_GE(*low, 0.9f - kTol);
    EXPECT_LE(*high, 1.1f + kTol);
    EXPECT_LT(*low, 0.92f) << "the whole range is used";
    EXPECT_GT(*high, 1.08f);
  }
  // A single factor shared by both vectors would leave this at 0. Two independent, evenly spread
  // draws differ by more than 0.01 about nine times in ten, near 180 of 200.
  int apart = 0;
  for (std::size_t i = 0; i < speedFactors.size(); ++i)
    if (std::abs(speedFactors[i] - forceFactors[i]) > 0.01f) ++apart;
  EXPECT_GT(apart, 150) << "two independent draws per fan";

  Random::Seed(kSeed);
  Fan* again = MakeFan(true);
  EXPECT_FLOAT_EQ(again->MaxSpeed.z / 27.5f, speedFactors[0]) << "the seed repeats the draws";
  EXPECT_FLOAT_EQ(again->EngineForce.z / 0.2f, forceFactors[0]);
}

}  // namespace
}  // namespace kb
