/*
 * Checks that pictures are kept per template, angle and size, and that none comes back without a
 * taker or with size zero. The lambda given to SetTaker counts its calls, so a reused picture
 * shows as an unchanged count.
 */
#include "engine/render/ModelSnapshots.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

TEST(ModelSnapshotsTest, HeadlessThereIsNoPicture) {
  World world;
  const GameObject model("Model");
  EXPECT_EQ(world.GetService<ModelSnapshots>().Take(model, {}, 64), nullptr);
}

TEST(ModelSnapshotsTest, OnePictureIsTakenPerTemplateAngleAndSize) {
  World world;
  ModelSnapshots& snapshots = world.GetService<ModelSnapshots>();
  int taken = 0;
  snapshots.SetTaker([&](const GameObject&, Vector3, int size) {
    ++taken;
    return std::make_shared<Texture>(size, size);
  });
  const GameObject a("A"), b("B");
  const std::shared_ptr<Texture> first = snapshots.Take(a, {10, 20, 0}, 64);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(snapshots.Take(a, {10, 20, 0}, 64), first);
  EXPECT_EQ(taken, 1);

  EXPECT_NE(snapshots.Take(a, {10, 30, 0}, 64), first);
  EXPECT_NE(snapshots.Take(a, {10, 20, 0}, 32), first);
  EXPECT_NE(snapshots.Take(b, {10, 20, 0}, 64), first);
  // One first picture plus three changed keys makes four; the repeated request added nothing.
  EXPECT_EQ(taken, 4);
  EXPECT_EQ(snapshots.Take(a, {}, 0), nullptr);
}

}  // namespace
}  // namespace kb
