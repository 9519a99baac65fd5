// Ray casts and trigger steps on scenes the size of a furnished workshop.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/World.h"

namespace kb {
namespace {

constexpr int kBoxes = 500;
constexpr int kTriggers = 50;

// Counts what it hears, so the callbacks cannot be optimised away.
class TriggerCounter final : public Component {
  KB_COMPONENT(TriggerCounter)
 public:
  int heard = 0;
  void OnTriggerEnter(Collider&) override { ++heard; }
  void OnTriggerStay(Collider&) override { ++heard; }
  void OnTriggerExit(Collider&) override { ++heard; }
};

BoxCollider* AddBox(World& world, Vector3 position, Vector3 size, bool trigger) {
  GameObject* o = world.CreateObject(trigger ? "Trigger" : "Box");
  o->SetPosition(position);
  auto* box = o->AddComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  box->RefreshShape();
  return box;
}

struct Placement {
  Vector3 position;
  Vector3 size;
};

// kBoxes boxes of 10 to 60 cm, scattered over a 20 x 4 x 20 m room.
std::vector<Placement> Room() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(-10, 10), y(0, 4), size(0.1f, 0.6f);
  std::vector<Placement> out;
  for (int i = 0; i < kBoxes; ++i)
    out.push_back({{x(rng), y(rng), x(rng)}, {size(rng), size(rng), size(rng)}});
  return out;
}

void FillRoom(World& world) {
  for (const Placement& p : Room()) AddBox(world, p.position, p.size, false);
}

struct Rays {
  std::vector<Ray> rays;
  std::size_t next = 0;
  const Ray& Next() { return rays[next++ % rays.size()]; }
};

// From eye height in the middle of the room, in every direction.
Rays RandomRays() {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> d(-1, 1);
  Rays out;
  for (int i = 0; i < 1024; ++i)
    out.rays.push_back({{0, 1.6f, 0}, Vector3{d(rng), d(rng), d(rng)}.Normalized()});
  return out;
}

// A tap: what the game does per touch, including the pose sync of every collider.
void BM_SceneRaycast500Boxes(benchmark::State& state) {
  World world;
  FillRoom(world);
  Rays rays = RandomRays();
  int hits = 0;
  for (auto _ : state) hits += world.Physics().Raycast(rays.Next(), 30, kAllLayers).has_value();
  state.counters["hit rate"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SceneRaycast500Boxes);

// The same rays against the collision world alone, to show what the sync costs.
void BM_WorldRayCast500Boxes(benchmark::State& state) {
  PhysicsWorld physics;
  for (const Placement& p : Room())
    physics.AddBody(BoxShape{{}, p.size}, {p.position, {}, {1, 1, 1}}, 0, false, nullptr);
  Rays rays = RandomRays();
  for (auto _ : state) {
    const Ray& ray = rays.Next();
    benchmark::DoNotOptimize(physics.RayCast(ray.origin, ray.direction, 30, kAllLayers));
  }
}
BENCHMARK(BM_WorldRayCast500Boxes);

// One physics step of the room with kTriggers 1 m triggers, each listened to. With
// moving = 1 every trigger slides each step, as carried parts do.
void BM_PhysicsStep50Triggers(benchmark::State& state) {
  const bool moving = state.range(0) != 0;
  World world;
  FillRoom(world);
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> x(-9, 9), y(0.5f, 3.5f);
  std::vector<GameObject*> triggers;
  std::vector<TriggerCounter*> counters;
  for (int i = 0; i < kTriggers; ++i) {
    BoxCollider* trigger = AddBox(world, {x(rng), y(rng), x(rng)}, {1, 1, 1}, true);
    triggers.push_back(trigger->Owner());
    counters.push_back(trigger->Owner()->AddComponent<TriggerCounter>());
  }
  world.Physics().Step();
  int step = 0;
  for (auto _ : state) {
    if (moving) {
      const Vector3 shift{step++ % 2 ? -0.05f : 0.05f, 0, 0};
      for (GameObject* t : triggers) t->SetPosition(t->Position() + shift);
    }
    world.Physics().Step();
  }
  int heard = 0;
  for (const TriggerCounter* c : counters) heard += c->heard;
  state.counters["callbacks"] = benchmark::Counter(heard, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep50Triggers)->Arg(0)->Arg(1)->ArgName("moving");

}  // namespace
}  // namespace kb
