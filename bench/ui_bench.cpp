// Widget layout and pointer routing on an inventory-sized screen: a scroll list of item cards,
// each a horizontal row of an icon and two labels, inside fitted vertical groups.

#include <benchmark/benchmark.h>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace kb {
namespace {

GameObject* AddWidget(World& world, const char* name, GameObject* parent) {
  GameObject* object = world.CreateObject(name, parent);
  object->layer = 5;
  object->AddComponent<RectTransform>();
  return object;
}

// A screen with `cards` item cards; returns the list so a benchmark can touch it.
GameObject* BuildScreen(World& world, int cards) {
  GameObject* root = AddWidget(world, "Screen", nullptr);
  root->AddComponent<Canvas>();
  auto* rootRect = root->GetComponent<RectTransform>();
  rootRect->anchorMin = {0, 0};
  rootRect->anchorMax = {1, 1};
  GameObject* list = AddWidget(world, "List", root);
  auto* group = list->AddComponent<VerticalLayoutGroup>();
  group->spacing = 8;
  group->childControlHeight = true;
  group->childForceExpandHeight = false;
  list->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  for (int i = 0; i < cards; ++i) {
    GameObject* card = AddWidget(world, "Card", list);
    card->AddComponent<Image>();
    auto* row = card->AddComponent<HorizontalLayoutGroup>();
    row->childControlWidth = true;
    row->childControlHeight = true;
    AddWidget(world, "Icon", card)->AddComponent<Image>();
    AddWidget(world, "Title", card)->AddComponent<Text>()->text = "Volt 650W Bronze";
    AddWidget(world, "Count", card)->AddComponent<Text>()->text = "x3";
  }
  return list;
}

void BM_LayoutOfAnItemList(benchmark::State& state) {
  World world;
  BuildScreen(world, static_cast<int>(state.range(0)));
  UiSystem& ui = world.GetService<UiSystem>();
  for (auto _ : state) ui.ForceLayout();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayoutOfAnItemList)->Arg(20)->Arg(100);

// A whole frame of a screen at rest: both layout passes and routing with one finger down.
void BM_FrameWithAFingerOnTheList(benchmark::State& state) {
  World world;
  BuildScreen(world, static_cast<int>(state.range(0)));
  world.GetInput().PressTouch(0, {640, 360});
  for (auto _ : state) world.Frame(1.0 / 60.0);
}
BENCHMARK(BM_FrameWithAFingerOnTheList)->Arg(20)->Arg(100);

}  // namespace
}  // namespace kb
