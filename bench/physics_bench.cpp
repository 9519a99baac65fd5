// Ray casts and trigger steps on scenes the size of a furnished workshop.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/WorkshopRoom.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "player/Player.h"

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

// ---- the eight-computer room ----

// The eight-table workshop with eight complete computers switched on, the player looking at
// the screen's centre from where the room starts.
struct ComputerRoom {
  ComputerRoom() {
    bench::StoreComputers(prefs, bench::kTables);
    room = std::make_unique<bench::Room>(assets.dir.path, prefs);
    room->world.SetScreenSize({1280, 720});
    room->Settle();
    room->SwitchAllOn();
    room->Settle();
    const Camera* camera = room->world.MainCamera();
    if (camera) ray = camera->ScreenPointToRay({640, 360});
    ready = room->loaded && camera && room->ComputersOn() == bench::kTables;
  }

  bench::BenchAssets assets;
  MemoryPreferenceStore prefs;
  std::unique_ptr<bench::Room> room;
  Ray ray;
  bool ready = false;
};

// A cast as the game makes it: the scene first brings its colliders up to date. With
// argument 1 the player steps between casts, as while walking.
void BM_RayInTheEightComputerRoom(benchmark::State& state) {
  ComputerRoom computers;
  if (!computers.ready) return state.SkipWithError("the room is not set up");
  PhysicsScene& physics = computers.room->world.Physics();
  GameObject* player = Player::instance ? Player::instance->Owner() : nullptr;
  const Vector3 start = player ? player->Position() : Vector3{};
  float step = 0;
  for (auto _ : state) {
    if (player && state.range(0) == 1) player->SetPosition(start + Vector3{0, 0, (step = 0.001f - step)});
    benchmark::DoNotOptimize(physics.Raycast(computers.ray, 100, kAllLayers));
  }
  state.counters["colliders"] = static_cast<double>(physics.ColliderCount());
}
BENCHMARK(BM_RayInTheEightComputerRoom)->Arg(0)->Arg(1)->Apply(bench::MinMax)->Unit(benchmark::kMicrosecond);

// The same cast on a collision world that holds the same bodies and nothing else.
void BM_RayOnTheCollisionWorldAlone(benchmark::State& state) {
  ComputerRoom computers;
  if (!computers.ready) return state.SkipWithError("the room is not set up");
  PhysicsWorld alone;
  for (GameObject* root : computers.room->world.Roots())
    for (Collider* c : root->GetComponentsInChildren<Collider>())
      if (c->Body() != 0)
        alone.AddBody(c->MakeShape(), {c->Owner()->Position(), c->Owner()->Rotation(), c->Owner()->LossyScale()},
                      c->Owner()->layer, c->isTrigger, c);
  for (auto _ : state)
    benchmark::DoNotOptimize(alone.RayCast(computers.ray.origin, computers.ray.direction, 100, kAllLayers));
  state.counters["bodies"] = static_cast<double>(alone.BodyCount());
}
BENCHMARK(BM_RayOnTheCollisionWorldAlone)->Apply(bench::MinMax)->Unit(benchmark::kMicrosecond);

// A physics step of the room: the trigger pairs of parts resting in their slots.
void BM_PhysicsStepInTheEightComputerRoom(benchmark::State& state) {
  ComputerRoom computers;
  if (!computers.ready) return state.SkipWithError("the room is not set up");
  PhysicsScene& physics = computers.room->world.Physics();
  for (auto _ : state) physics.Step();
}
BENCHMARK(BM_PhysicsStepInTheEightComputerRoom)->Apply(bench::MinMax)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kb
