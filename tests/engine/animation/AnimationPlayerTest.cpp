// Clips on a live object: playing and stopping, key sampling, and events, including events
// that stop or restart the clip that fires them.

#include "engine/animation/AnimationPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace kb {
namespace {

// Takes the clips' events: writes "argument@time" for each, then runs the hook.
class EventRecorder final : public Component {
  KB_COMPONENT(EventRecorder)
 public:
  // Marks in firing order; tests compare the whole list, its size or its last entry.
  std::vector<std::string> marks;
  // Runs after the mark is stored, so a hook that restarts the player cannot change the time
  // already written. It may be empty.
  std::function<void(const std::string&)> onMark;

  void Mark(const std::string& argument) {
    const AnimationPlayer* player = Owner()->GetComponent<AnimationPlayer>();
    marks.push_back(argument + "@" + std::to_string(player->Time()));
    if (onMark) onMark(argument);
  }

  // Publishes Mark under the text that the clips' events carry, so the two spellings have to stay
  // the same.
  void Fields(FieldVisitor& v) override { v.Method("Mark", this, &EventRecorder::Mark); }
};

// The clip comes without tracks or events. Tests fill those in on their own copy before handing it
// to AddClip.
AnimationClip Clip(std::string name, float length, bool loop = false) {
  AnimationClip clip;
  clip.name = std::move(name);
  clip.length = length;
  clip.loop = loop;
  return clip;
}

// Builds Rig/Body/Lid with the player and the recorder together on Rig. Track paths start below
// Rig: "" is Rig itself and "Body/Lid" reaches the lid. GoogleTest makes a new fixture for each
// test, but the log is shared, so it is cleared here.
class AnimationPlayerTest : public ::testing::Test {
 protected:
  AnimationPlayerTest() {
    Log::Clear();
    rig = world.CreateObject("Rig");
    lid = world.CreateObject("Lid", world.CreateObject("Body", rig));
    player = rig->AddComponent<AnimationPlayer>();
    recorder = rig->AddComponent<EventRecorder>();
  }

  // Frames of a quarter second: the times below are exact in binary.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(0.25);
  }

  World world;
  GameObject* rig = nullptr;
  GameObject* lid = nullptr;
  AnimationPlayer* player = nullptr;
  EventRecorder* recorder = nullptr;
};

TEST_F(AnimationPlayerTest, PlayStopAndIsPlaying) {
  player->AddClip(Clip("Open", 1));
  player->AddClip(Clip("Spin", 1, true));

  EXPECT_FALSE(player->Play("Missing"));
  EXPECT_TRUE(Log::Contains("no clip Missing"));
  EXPECT_FALSE(player->IsPlaying());

  ASSERT_TRUE(player->Play("Open"));
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_TRUE(player->IsPlaying("Open"));
  EXPECT_FALSE(player->IsPlaying("Spin"));
  // Three frames reach 0.75, still short of the length 1; the fourth reaches 1 and ends the clip.
  Frames(3);
  EXPECT_TRUE(player->IsPlaying("Open"));
  Frames(1);
  EXPECT_FALSE(player->IsPlaying()) << "a clip that is not looped ends at its length";

  ASSERT_TRUE(player->Play("Spin"));
  // Nine frames are 2.25 seconds. Two full turns of one second drop out and 0.25 remains, so
  // Time() counts within the turn, not since Play.
  Frames(9);
  EXPECT_TRUE(player->IsPlaying("Spin"));
  EXPECT_FLOAT_EQ(player->Time(), 0.25f);
  player->Stop();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(player->IsPlaying("Spin"));

  // Playing again starts from the beginning.
  ASSERT_TRUE(player->Play("Open"));
  // Moves to 0.5 first; a Play that merely carried on would then show 0.5 and not 0.
  Frames(2);
  ASSERT_TRUE(player->Play("Open"));
  EXPECT_FLOAT_EQ(player->Time(), 0.0f);
}

TEST_F(AnimationPlayerTest, TracksAreLinearBetweenKeysAndHeldOutside) {
  // The first key is at 1, so time 0 falls before it. At 1.25 a quarter of the way from (0, 0, 0)
  // to (4, 0, -2) is done, giving (1, 0, -0.5). The last two keys are equal, so 2.5 stays level.
  const AnimationTrack move{"", AnimatedProperty::LocalPosition, {{1, {0, 0, 0}}, {2, {4, 0, -2}}, {3, {4, 0, -2}}}};
  // Activity is held in x, 1 for on and 0 for off. Blending would give 0.999 just before the
  // second key, where 0 is expected.
  const AnimationTrack show{"", AnimatedProperty::Active, {{0, {0, 0, 0}}, {1, {1, 0, 0}}}};
  const struct {
    const AnimationTrack& track;
    float time;
    Vector3 expected;
  } cases[] = {
      {move, 0.0f, {0, 0, 0}},     // before the first key
      {move, 1.25f, {1, 0, -0.5f}},
      {move, 2.0f, {4, 0, -2}},    // on a key
      {move, 2.5f, {4, 0, -2}},
      {move, 9.0f, {4, 0, -2}},    // after the last key
      {show, 0.5f, {0, 0, 0}},     // activity steps, it does not blend
      {show, 0.999f, {0, 0, 0}},
      {show, 1.0f, {1, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.track.Sample(c.time), c.expected) << "at " << c.time;
  EXPECT_EQ(AnimationTrack{}.Sample(1), Vector3{}) << "a track without keys";
}

TEST_F(AnimationPlayerTest, PlayingPosesTheTracksTargetsByPath) {
  AnimationClip open = Clip("Open", 1);
  // Keys for rotation are Euler angles in degrees: at 0.25 the lid stands at a quarter of -90,
  // which is -22.5.
  open.tracks.push_back({"Body/Lid", AnimatedProperty::LocalRotation, {{0, {0, 0, 0}}, {1, {-90, 0, 0}}}});
  open.tracks.push_back({"", AnimatedProperty::LocalScale, {{0, {1, 1, 1}}, {1, {2, 2, 2}}}});
  // No object has this path. Its track must not keep Play from succeeding or the other tracks from
  // posing.
  open.tracks.push_back({"Body/Gone", AnimatedProperty::LocalPosition, {{0, {1, 1, 1}}}});
  open.tracks.push_back({"Body", AnimatedProperty::Active, {{0, {1, 0, 0}}, {0.5f, {0, 0, 0}}}});
  player->AddClip(open);
  // A scale that no key holds, so the change to 1 right after Play can only come from the clip.
  rig->SetLocalScale({5, 5, 5});

  ASSERT_TRUE(player->Play("Open"));
  EXPECT_EQ(rig->LocalScale(), Vector3(1, 1, 1)) << "the first pose is applied at once";
  Frames(1);
  EXPECT_NEAR(Angle(lid->LocalRotation(), Quaternion::Euler(-22.5f, 0, 0)), 0, 0.05f);
  EXPECT_EQ(rig->LocalScale(), Vector3(1.25f, 1.25f, 1.25f));
  EXPECT_TRUE(lid->Parent()->ActiveSelf());
  Frames(1);
  EXPECT_FALSE(lid->Parent()->ActiveSelf());
  // Seven frames are 1.75 seconds, well past the end, so the pose must be the one at time 1. The
  // lid gets there although Body was switched off at 0.5.
  Frames(5);
  EXPECT_EQ(rig->LocalScale(), Vector3(2, 2, 2)) << "the clip ends on its last pose";
  EXPECT_NEAR(Angle(lid->LocalRotation(), Quaternion::Euler(-90, 0, 0)), 0, 0.05f);
}

TEST_F(AnimationPlayerTest, WidgetTracksFadeTintAndResize) {
  GameObject* panel = world.CreateObject("Panel", rig);
  auto* group = panel->AddComponent<CanvasGroup>();
  GameObject* badge = world.CreateObject("Badge", panel);
  auto* image = badge->AddComponent<Image>();
  // The colour keys have only three numbers, so this alpha of 0.5 must come through unchanged.
  image->color = {1, 1, 1, 0.5f};
  auto* rect = badge->AddComponent<RectTransform>();
  AnimationClip show = Clip("Show", 1);
  show.tracks.push_back({"Panel", AnimatedProperty::Alpha, {{0, {0, 0, 0}}, {1, {1, 0, 0}}}});
  show.tracks.push_back({"Panel/Badge", AnimatedProperty::Color, {{0, {1, 0, 0}}, {1, {0, 0, 1}}}});
  show.tracks.push_back({"Panel/Badge", AnimatedProperty::SizeDelta, {{0, {0, 0, 0}}, {1, {200, 100, 0}}}});
  show.tracks.push_back({"Panel/Badge", AnimatedProperty::AnchoredPosition, {{0, {0, 0, 0}}, {1, {40, -8, 0}}}});
  player->AddClip(show);
  ASSERT_TRUE(player->Play("Show"));
  // Half of the clip: alpha 0.5, red halfway to blue, and x and y of the size and position keys at
  // half their final values.
  Frames(2);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  EXPECT_EQ(image->color, (Color{0.5f, 0, 0.5f, 0.5f})) << "a colour track keeps the alpha";
  EXPECT_EQ(rect->sizeDelta, Vector2(100, 50));
  EXPECT_EQ(rect->anchoredPosition, Vector2(20, -4));
}

TEST_F(AnimationPlayerTest, EventsFireOnceWhenTheirTimeIsPassed) {
  AnimationClip open = Clip("Open", 1);
  // Listed out of time order, yet the marks must come in time order. The event at 0.6 falls
  // between two frames and fires in the one that goes from 0.5 to 0.75.
  open.events = {{1, "Mark", "end"}, {0, "Mark", "start"}, {0.5f, "Mark", "half"}, {0.6f, "Mark", "later"}};
  player->AddClip(open);

  ASSERT_TRUE(player->Play("Open"));
  // An event at 0 fires inside Play, before any frame has run.
  EXPECT_EQ(recorder->marks, (std::vector<std::string>{"start@0.000000"}));
  Frames(1);
  EXPECT_EQ(recorder->marks.size(), 1u);
  Frames(1);
  // Events run before the player's time moves on, so the mark shows 0.25, where the frame began.
  EXPECT_EQ(recorder->marks.back(), "half@0.250000") << "fired in the frame that reaches 0.5";
  Frames(2);
  EXPECT_EQ(recorder->marks, (std::vector<std::string>{"start@0.000000", "half@0.250000", "later@0.500000",
                                                       "end@0.750000"}));
  Frames(3);
  EXPECT_EQ(recorder->marks.size(), 4u) << "an ended clip fires nothing more";

  // A looped clip fires its events on every turn, the one at 0 included.
  AnimationClip spin = Clip("Spin", 0.5f, true);
  // One turn is two frames. Play fires top, then the four frames fire mid, top, mid and top: three
  // tops among five marks.
  spin.events = {{0, "Mark", "top"}, {0.25f, "Mark", "mid"}};
  player->AddClip(spin);
  recorder->marks.clear();
  ASSERT_TRUE(player->Play("Spin"));
  Frames(4);
  EXPECT_EQ(std::count_if(recorder->marks.begin(), recorder->marks.end(),
                          [](const std::string& m) { return m.starts_with("top@"); }),
            3);
  EXPECT_EQ(recorder->marks.size(), 5u);
}

TEST_F(AnimationPlayerTest, AStoppedClipFiresNoEvent) {
  AnimationClip open = Clip("Open", 1);
  open.events = {{0.25f, "Mark", "a"}, {1, "Mark", "b"}};
  player->AddClip(open);
  ASSERT_TRUE(player->Play("Open"));
  player->Stop();
  Frames(6);
  EXPECT_TRUE(recorder->marks.empty());

  // Nor does one whose object is switched off.
  ASSERT_TRUE(player->Play("Open"));
  // Six frames would outlast the clip, so both events would have fired had the player kept
  // running.
  rig->SetActive(false);
  Frames(6);
  EXPECT_TRUE(recorder->marks.empty());
}

// An event may stop its clip, restart it or play another; what the frame had left of the
// old run (later events, the pose at the frame's time) must not happen.
TEST_F(AnimationPlayerTest, AnEventThatStopsOrRestartsItsClip) {
  enum class Action { Stop, Restart, PlayOther };
  const struct {
    Action action;
    float at;
    const char* what;
  } cases[] = {
      {Action::Stop, 0.5f, "stop"},
      {Action::Restart, 0.5f, "restart"},
      {Action::Restart, 0.25f, "restart in the first frame"},
      {Action::PlayOther, 0.25f, "play another clip"},
  };
  // All cases share one player and rig. The position left by the last case needs no reset, since
  // Play applies the key at 0 at once.
  for (const auto& c : cases) {
    player->clips.clear();
    recorder->marks.clear();
    AnimationClip open = Clip("Open", 1);
    // "same time" is due in the same frame as "act" and would fire right behind it if the old run
    // went on.
    open.events = {{c.at, "Mark", "act"}, {c.at, "Mark", "same time"}, {0.75f, "Mark", "after"}};
    // Rises one unit per frame, so the height tells which time was posed last.
    open.tracks.push_back({"", AnimatedProperty::LocalPosition, {{0, {0, 0, 0}}, {1, {0, 4, 0}}}});
    player->AddClip(open);
    player->AddClip(Clip("Close", 1));
    // In the case at 0.25 the restarted clip reaches "act" again one frame later. Without this
    // flag it would restart once more, and the time would be 0 where 0.25 is expected.
    bool acted = false;
    // The hook refers to locals of this turn of the loop. The Stop at the end of the turn keeps it
    // from being called once they are gone, and the next turn replaces it before playing.
    recorder->onMark = [&](const std::string& argument) {
      if (argument != "act" || acted) return;
      acted = true;
      if (c.action == Action::Stop) player->Stop();
      if (c.action == Action::Restart) player->Play("Open");
      if (c.action == Action::PlayOther) player->Play("Close");
    };

    ASSERT_TRUE(player->Play("Open")) << c.what;
    Frames(c.at == 0.5f ? 2 : 1);
    ASSERT_TRUE(acted) << c.what;
    EXPECT_EQ(recorder->marks.size(), 1u) << c.what << ": later events of the old run stay silent";
    switch (c.action) {
      case Action::Stop:
        EXPECT_FALSE(player->IsPlaying()) << c.what;
        // Height 1 is the pose of the first frame, at 0.25. The frame that was stopped would have
        // posed 2.
        EXPECT_EQ(rig->LocalPosition(), Vector3(0, 1, 0)) << c.what << ": the pose stays where it was";
        break;
      case Action::Restart:
        EXPECT_TRUE(player->IsPlaying("Open")) << c.what;
        EXPECT_FLOAT_EQ(player->Time(), 0.0f) << c.what;
        EXPECT_EQ(rig->LocalPosition(), Vector3(0, 0, 0)) << c.what;
        break;
      case Action::PlayOther:
        EXPECT_TRUE(player->IsPlaying("Close")) << c.what;
        // The new clip starts at 0; the rest of the interrupted frame is not spent on it.
        EXPECT_FLOAT_EQ(player->Time(), 0.0f) << c.what;
        break;
    }
    Frames(1);
    if (c.action == Action::Restart) {
      EXPECT_FLOAT_EQ(player->Time(), 0.25f) << c.what << ": the new run goes on from its start";
      EXPECT_EQ(rig->LocalPosition(), Vector3(0, 1, 0)) << c.what;
    }
    player->Stop();
  }
}

}  // namespace
}  // namespace kb
