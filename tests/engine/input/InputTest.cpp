/*
 * Feeds presses, moves, releases and back-key changes to an Input and checks what each frame then
 * shows. Events only gather until BeginFrame, which turns them into the state that FindTouch,
 * TouchCount, BackKey and BackKeyDown report for that frame. Several events may fall between two
 * frames, and the tests insist that none is lost: a quick tap is spread over following frames, and
 * a short key press still shows for one.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

// The touch of `finger` in the current frame, or a failure.
::testing::AssertionResult HasTouch(const Input& input, int finger, TouchPhase phase,
                                    Vector2 position, Vector2 delta = {}) {
  const TouchPoint* t = input.FindTouch(finger);
  if (!t) return ::testing::AssertionFailure() << "no touch for finger " << finger;
  // The delta defaults to zero, so a call that leaves it out also checks that the finger did not
  // move in this frame.
  if (t->phase != phase || !(t->position == position) || !(t->deltaPosition == delta))
    return ::testing::AssertionFailure()
           << "finger " << finger << ": phase " << static_cast<int>(t->phase) << " at "
           << t->position.x << ", " << t->position.y << " moved " << t->deltaPosition.x << ", "
           << t->deltaPosition.y;
  return ::testing::AssertionSuccess();
}

TEST(InputTouch, PhasesFollowTheFingerFrameByFrame) {
  Input input;
  input.PressTouch(1, {10, 20});
  input.BeginFrame();
  EXPECT_TRUE(HasTouch(input, 1, TouchPhase::Began, {10, 20}));

  input.PressTouch(2, {300, 40});
  input.BeginFrame();
  EXPECT_TRUE(HasTouch(input, 1, TouchPhase::Stationary, {10, 20}));
  EXPECT_TRUE(HasTouch(input, 2, TouchPhase::Began, {300, 40}));
  EXPECT_EQ(input.TouchCount(), 2);

  // Two moves in one frame add up.
  input.MoveTouch(1, {15, 25});
  input.MoveTouch(1, {18, 30});
  input.BeginFrame();
  // The delta runs from the last frame's position, (18, 30) less (10, 20), and not from the move
  // before it.
  EXPECT_TRUE(HasTouch(input, 1, TouchPhase::Moved, {18, 30}, {8, 10}));
  EXPECT_TRUE(HasTouch(input, 2, TouchPhase::Stationary, {300, 40}));

  input.ReleaseTouch(2, true);
  input.BeginFrame();
  EXPECT_TRUE(HasTouch(input, 1, TouchPhase::Stationary, {18, 30}));
  EXPECT_TRUE(HasTouch(input, 2, TouchPhase::Canceled, {300, 40}));

  input.MoveTouch(1, {20, 30});
  input.ReleaseTouch(1);
  input.BeginFrame();
  // A move and a release in one frame share one report: the phase is Ended, and the last step of
  // (2, 0) is still in the delta.
  EXPECT_TRUE(HasTouch(input, 1, TouchPhase::Ended, {20, 30}, {2, 0}));
  EXPECT_EQ(input.FindTouch(2), nullptr);

  input.BeginFrame();
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputTouch, PressAndReleaseBetweenTwoFramesIsSeenInBoth) {
  for (bool canceled : {false, true}) {
    SCOPED_TRACE(canceled ? "canceled" : "released");
    Input input;
    input.PressTouch(0, {5, 6});
    input.MoveTouch(0, {7, 6});
    input.ReleaseTouch(0, canceled);
    input.BeginFrame();
    // The press has to be seen first, so the release waits a frame. The position is already the
    // moved one, with the way from (5, 6) as its delta; the frame that ends the touch then has no
    // movement left to report.
    EXPECT_TRUE(HasTouch(input, 0, TouchPhase::Began, {7, 6}, {2, 0}));

    input.PressTouch(3, {1, 1});  // a later finger does not disturb the carried release
    input.BeginFrame();
    EXPECT_TRUE(HasTouch(input, 0, canceled ? TouchPhase::Canceled : TouchPhase::Ended, {7, 6}));
    EXPECT_TRUE(HasTouch(input, 3, TouchPhase::Began, {1, 1}));

    input.BeginFrame();
    EXPECT_EQ(input.FindTouch(0), nullptr);
    EXPECT_TRUE(HasTouch(input, 3, TouchPhase::Stationary, {1, 1}));
  }
}

// A double tap during a stalled frame: each tap still begins in one frame and ends in the next.
TEST(InputTouch, TwoTapsOfOneFingerBetweenTwoFramesAreBothSeen) {
  Input input;
  input.PressTouch(0, {1, 1});
  input.ReleaseTouch(0);
  input.PressTouch(0, {2, 2});
  input.ReleaseTouch(0);
  const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began,
                                 TouchPhase::Ended};
  // The second press waits until the first tap has ended, so frames 0 and 1 show (1, 1) and frames
  // 2 and 3 show (2, 2).
  const Vector2 where[] = {{1, 1}, {1, 1}, {2, 2}, {2, 2}};
  for (int frame = 0; frame < 4; ++frame) {
    input.BeginFrame();
    EXPECT_TRUE(HasTouch(input, 0, expected[frame], where[frame])) << "frame " << frame;
  }
  input.BeginFrame();
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST(InputBackKey, DownOnlyInTheFirstFrameOfAPress) {
  Input input;
  input.BeginFrame();
  EXPECT_FALSE(input.BackKey() || input.BackKeyDown());

  input.SetBackKey(true);
  input.BeginFrame();
  EXPECT_TRUE(input.BackKey());
  EXPECT_TRUE(input.BackKeyDown());
  input.BeginFrame();
  EXPECT_TRUE(input.BackKey());
  EXPECT_FALSE(input.BackKeyDown());

  input.SetBackKey(false);
  input.BeginFrame();
  EXPECT_FALSE(input.BackKey() || input.BackKeyDown());

  input.SetBackKey(true);
  input.BeginFrame();
  EXPECT_TRUE(input.BackKeyDown());
}

TEST(InputBackKey, PressesBetweenTwoFramesAreNotLost) {
  Input input;
  input.SetBackKey(true);
  input.SetBackKey(false);
  // The key is up again by now, so looking only at its present state would miss the press. It
  // counts as held for this one frame.
  input.BeginFrame();
  EXPECT_TRUE(input.BackKey());
  EXPECT_TRUE(input.BackKeyDown());
  input.BeginFrame();
  EXPECT_FALSE(input.BackKey() || input.BackKeyDown());

  // Let go and pressed again while held: a second press.
  input.SetBackKey(true);
  input.BeginFrame();
  // The key is down in the frame before and in the frame after, so comparing the two states would
  // show no change; the press itself has to be remembered.
  input.SetBackKey(false);
  input.SetBackKey(true);
  input.BeginFrame();
  EXPECT_TRUE(input.BackKey());
  EXPECT_TRUE(input.BackKeyDown());
}

}  // namespace
}  // namespace kb
