/*
 * Runs the benchmark as a set of coroutines that share one progress array. OnStart finds the
 * processor and lays out the block order, then Run makes the tiles and StartWorkers launches up to
 * one BlockWorker per processor thread. A worker takes a view, raises its block's progress step by
 * step, copies the finished tile into the grid and starts a worker for the next waiting block, or
 * calls CheckEnd when none waits. progress_ decides which blocks may be handed out and when the
 * run is over, while views_ holds the reusable widgets.
 */
#include "computer/Moviebench.h"

#include <algorithm>
#include <cmath>

#include "computer/MoviebenchPicture.h"
#include "core/FloatText.h"
#include "core/Inventory.h"
#include "core/SaveKeys.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "hardware/CaseBase.h"
#include "hardware/Random.h"
#include "shell/LocalizationManager.h"

namespace kb {

KB_REGISTER_COMPONENT(Moviebench);

namespace {

constexpr std::string_view kNone = "None";
// Round r adds 8r + 6 entries, so twelve rounds and the centre give up to 601, enough for the 577
// asked for here. A larger grid needs more rounds or its order comes out short.
constexpr int kMaxRounds = 12;
constexpr int kGraphicsSlots = 5;
constexpr std::uint32_t kWaitingBlock = 0xff2b2320u;  // 0xAABBGGRR: a dark slate

// This helper and the ones below skip a null target, so callers can pass unwired references
// straight in.
void SetText(Text* label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetActive(GameObject* object, bool value) {
  if (object) object->SetActive(value);
}

template <class T>
void Enable(T* component, bool value) {
  if (component) component->SetEnabled(value);
}

RectTransform* RectOf(const Component* component) {
  return component ? component->Owner()->GetComponent<RectTransform>() : nullptr;
}

// Copies `tile` into `picture` at block `block` of a grid `columns` wide, rows from the top.
void Blit(const Texture& tile, int block, int columns, Texture& picture) {
  // Texture rows count from the bottom but blocks from the top, hence the subtraction. Block 300
  // of 24 columns with 16-pixel tiles in a 384-pixel picture lands at x 12 * 16 = 192, y 384 - 13
  // * 16 = 176.
  const int x0 = block % columns * tile.width;
  const int y0 = picture.height - (block / columns + 1) * tile.height;
  for (int y = 0; y < tile.height; ++y)
    for (int x = 0; x < tile.width; ++x) picture.SetPixel(x0 + x, y0 + y, tile.GetPixel(x, y));
}

}  // namespace

// Only wiring and settings are visited. The table ID, names, block order and score are worked out
// at run time and left out.
void Moviebench::Fields(FieldVisitor& v) {
  v.Field("CPUNameText", CPUNameText);
  v.Field("CoresXClockSpeedText", CoresXClockSpeedText);
  v.Field("GPUNameText", GPUNameText);
  v.Field("ProcessTest", ProcessTest);
  v.Field("FirstFrameObject", FirstFrameObject);
  v.Field("SecondFrameObject", SecondFrameObject);
  v.Field("StartButton", StartButton);
  v.Field("NormalCellSize", NormalCellSize);
  v.Field("ExpandCellSize", ExpandCellSize);
  v.Field("CenterBlockID", CenterBlockID);
  v.Field("BlockTemplate", BlockTemplate);
  v.Field("RenderBlocksTransform", RenderBlocksTransform);
  v.Field("FinalImage", FinalImage);
  v.Field("TilePixels", TilePixels);
  v.Field("PictureAngles", PictureAngles);
  v.Field("TableScript", TableScript);
  v.Method("Run", this, &Moviebench::Run);
  v.Method("SetExpandMode", this, &Moviebench::SetExpandMode);
}

// Each round walks right, up, left and down, the last two legs one step longer, so the path winds
// around the square already covered. From 300 in a grid 24 wide it goes 301, 277, 276, 275, 299,
// 323, and the next round begins at 324. Entries are not checked against the grid, so users of the
// list must test the range.
std::vector<int> Moviebench::InitIDs(int center, int rowLength, int count) {
  std::vector<int> ids{center};
  const std::size_t wanted = static_cast<std::size_t>(count) + 1;
  int at = center;
  auto walk = [&](int steps, int step) {
    for (int i = 0; i < steps && ids.size() < wanted; ++i) ids.push_back(at += step);
  };
  for (int round = 0, leg = 1; round < kMaxRounds && ids.size() < wanted; ++round, leg += 2) {
    walk(leg, 1);
    walk(leg, -rowLength);
    walk(leg + 1, -1);
    walk(leg + 1, rowLength);
  }
  return ids;
}

void Moviebench::OnStart() {
  // Must come before CanRun below, which only looks at the cpu found here.
  ReadComputer();
  IDs = InitIDs(CenterBlockID, kRowLength, kBlockCount);
  SetExpandMode(false);
  if (Button* start = StartButton.Get()) start->interactable = CanRun();
  started_ = true;
}

void Moviebench::ReadComputer() {
  const Inventory* inventory = Inventory::instance.Get();
  TableID = TableScript && inventory ? inventory->GetTableIndex(TableScript.Get()) : -1;
  PreferenceStore& prefs = GetWorld()->Prefs();
  CPUName = TableID >= 0 ? prefs.GetString(MakeKey("InstalledCPUName", TableID), "") : "";
  // A non-empty name implies a table ID of 0 or more, which in turn implies an inventory, so the
  // pointer needs no test of its own here.
  const ItemObject* item = CPUName.empty() ? nullptr : inventory->GetItemClass(CPUName);
  const GameObject* model = item ? inventory->GetTemplate(*item) : nullptr;
  cpu = model ? model->GetComponent<Cpu>() : nullptr;
  if (!cpu) {
    if (!CPUName.empty()) Log::Warning("Moviebench: no processor record for " + CPUName);
    CPUName = kNone;
  }
  GPUName = kNone;
  // Later slots overwrite earlier ones, so with cards in slots 0 and 2 the name from slot 2 is
  // shown.
  for (int s = 0; s < kGraphicsSlots && TableID >= 0; ++s)
    if (const std::string key = MakeKey(s, "InstalledGPUName", TableID); prefs.HasKey(key)) GPUName = prefs.GetString(key, "");

  SetText(CPUNameText.Get(), CPUName);
  SetText(CoresXClockSpeedText.Get(),
          cpu ? std::to_string(cpu->CoresCount) + " Cores, " + std::to_string(cpu->ThreadsCount) + " Threads @ " +
                    FloatText(cpu->StockClockSpeed) + " GHz"
              : std::string(kNone));
  SetText(GPUNameText.Get(), GPUName);
}

// The tiles go to the blocks last first, so they are cut into that order.
void Moviebench::MakePicture() {
  // A multiple of the row length, at least one pixel per block, so the cut leaves no remainder: 24
  // * 16 = 384.
  const int side = kRowLength * std::max(TilePixels, 1);
  const CaseBase* computer = TableScript ? TableScript->CaseScript.Get() : nullptr;
  picture_ = computer ? DrawComputerPicture(*computer->Owner(), PictureAngles, side) : std::make_shared<Texture>(side, side);
  if (computer) Log::Info("Moviebench: a picture of " + computer->Owner()->Path());
  ResultArray = CutIntoTiles(*picture_, kRowLength);
  std::reverse(ResultArray.begin(), ResultArray.end());
  grid_ = std::make_shared<Texture>(side, side, kWaitingBlock);
  if (RenderBlocksTransform) RenderBlocksTransform->texture = grid_;
  if (FinalImage) FinalImage->texture = picture_;
}

void Moviebench::SetExpandMode(bool value) {
  // The cell size is per block: 17 gives a grid 408 wide, 29 gives 696. Both images are resized so
  // the final picture takes the same area as the grid.
  const Vector2 cell = value ? ExpandCellSize : NormalCellSize;
  for (const Component* image : {static_cast<const Component*>(RenderBlocksTransform.Get()),
                                 static_cast<const Component*>(FinalImage.Get())})
    if (RectTransform* rect = RectOf(image)) rect->SetSizeDelta(cell * static_cast<float>(kRowLength));
}

void Moviebench::Run() {
  if (!FirstRun || RenderProcess) return;
  // Tested before FirstRun is cleared, so an attempt without a processor does not use up the
  // single run.
  if (!CanRun()) {
    Log::Info("Moviebench: there is no processor to run on");
    return;
  }
  FirstRun = false;
  SetActive(FirstFrameObject.Get(), false);
  SetActive(SecondFrameObject.Get(), true);
  if (Text* label = ProcessTest.Get()) {
    SetActive(label->Owner(), true);
    label->SetText(LocalizationManager::GetTranslate("Moviebench_Rendering"));
  }
  // Has to precede the workers: they read tiles from ResultArray and draw finished blocks into
  // grid_.
  MakePicture();
  RenderProcess = true;
  StartWorkers();
}

void Moviebench::StartWorkers() {
  // Counts down only when a block is started, so the entry outside the grid and blocks already
  // done cost no thread. With 16 threads a fresh run starts the first 16 blocks of the spiral.
  int workers = cpu->ThreadsCount;
  for (std::size_t i = 0; i < IDs.size() && workers > 0; ++i)
    if (const int block = IDs[i]; block >= 0 && block < kBlockCount && Progress(block) == 0) {
      StartSequence(BlockWorker(block), "Block");
      --workers;
    }
}

std::size_t Moviebench::TakeView(int block) {
  // Reuses a view released by an earlier block before building another, which keeps the number of
  // copies down to the number of blocks running at once.
  auto free = std::find_if(views_.begin(), views_.end(), [](const BlockView& view) { return view.block < 0; });
  if (free == views_.end()) {
    GameObject* grid = RenderBlocksTransform ? RenderBlocksTransform->Owner() : nullptr;
    GameObject* object = grid && BlockTemplate ? GetWorld()->Instantiate(*BlockTemplate, grid) : nullptr;
    GameObject* progress = object ? object->Child(0) : nullptr;
    GameObject* fill = progress ? progress->Child(0) : nullptr;
    GameObject* tile = fill ? fill->Child(0) : nullptr;
    views_.push_back({object, progress ? progress->GetComponent<Slider>() : nullptr, object ? object->GetComponent<Mask>() : nullptr,
                      fill ? fill->GetComponent<Mask>() : nullptr, object ? object->Child(1) : nullptr,
                      tile ? tile->GetComponent<RawImage>() : nullptr});
    free = views_.end() - 1;
  }
  BlockView& view = *free;
  view.block = block;
  if (GameObject* object = view.object.Get()) {
    object->name = "Block " + std::to_string(block);
    if (auto* rect = object->GetComponent<RectTransform>()) {
      // Anchors are fractions of the grid, so a block follows it when the expand mode changes.
      // Block 300 is column 12, row 12: x runs from 12/24 to 13/24 and y from 1 - 13/24 up to 1 -
      // 12/24.
      const float column = static_cast<float>(block % kRowLength), row = static_cast<float>(block / kRowLength);
      const float n = kRowLength;
      rect->anchorMin = {column / n, 1 - (row + 1) / n};
      rect->anchorMax = {(column + 1) / n, 1 - row / n};
      rect->SetSizeDelta({});
      rect->SetAnchoredPosition({});
    }
    object->SetActive(true);
  }
  // The tiles are stored in reverse, so block 0 reads index 575 and block 575 reads index 0.
  if (RawImage* tile = view.tile.Get())
    tile->texture = ResultArray[ResultArray.size() - 1 - static_cast<std::size_t>(block)];
  return static_cast<std::size_t>(free - views_.begin());
}

// The tile keeps the block's whole height while the fill grows under it, so the picture stays
// in place and the fill uncovers it.
void Moviebench::ShowProgress(BlockView& view, float t) {
  // A value above 0 also marks the block as taken for NextBlock. t must not be 0 because of the
  // division below: at 0.25 the tile is four times the fill's height, which is the whole block.
  progress_[static_cast<std::size_t>(view.block)] = t;
  if (Slider* slider = view.slider.Get()) slider->SetValueWithoutNotify(t);
  if (RectTransform* tile = RectOf(view.tile.Get())) {
    tile->anchorMin = {0, 0};
    tile->anchorMax = {1, 1 / t};
  }
}

Sequence Moviebench::BlockWorker(int block) {
  // By index: other workers may add views meanwhile.
  const std::size_t view = TakeView(block);
  randomRangeTime = Random::Range(kMinPace, kMaxPace);
  Enable(views_[view].mask.Get(), true);
  Enable(views_[view].slider.Get(), true);
  Enable(views_[view].fillMask.Get(), true);
  SetActive(views_[view].busy.Get(), true);
  // Nine steps, from 0.1 to about 0.9; the exact 1 is left to FinishBlock.
  for (float t = 0.1f; t < 1; t += 0.1f) {
    ShowProgress(views_[view], t);
    co_await WaitSeconds(randomRangeTime * kStepSeconds);
  }
  FinishBlock(views_[view]);
  // FinishBlock has already released the view, so the successor can take it over. Other workers
  // may still be busy when no block waits, which is why CheckEnd looks at the whole array.
  if (const int next = NextBlock(); next >= 0) StartSequence(BlockWorker(next), "Block");
  else CheckEnd();
}

void Moviebench::FinishBlock(BlockView& view) {
  const auto block = static_cast<std::size_t>(view.block);
  // Set to exactly 1, since CheckEnd compares for equality and a summed float could miss it.
  progress_[block] = 1;
  Blit(*ResultArray[ResultArray.size() - 1 - block], view.block, kRowLength, *grid_);
  Enable(view.mask.Get(), false);
  if (Slider* slider = view.slider.Get()) slider->SetValueWithoutNotify(1);
  Enable(view.fillMask.Get(), false);
  Enable(view.slider.Get(), false);
  FreeView(view);
}

void Moviebench::FreeView(BlockView& view) {
  SetActive(view.busy.Get(), false);
  if (GameObject* object = view.object.Get()) {
    object->SetActive(false);
    object->name = "Block";
  }
  view.block = -1;
}

// The one entry outside the grid is not the order's last (the spiral reaches it before the
// first column), so the search passes it rather than ending there.
int Moviebench::NextBlock() const {
  for (int id : IDs)
    if (id >= 0 && id < kBlockCount && Progress(id) == 0) return id;
  Log::Info("Bruh");
  return -1;
}

int Moviebench::BlocksInProgress() const {
  return static_cast<int>(std::count_if(progress_.begin(), progress_.end(), [](float t) { return t > 0 && t < 1; }));
}

void Moviebench::CheckEnd() {
  // Workers that run out of blocks early return here; only the one that finishes the last block
  // gets past.
  if (std::any_of(progress_.begin(), progress_.end(), [](float t) { return t != 1; })) return;
  Log::Info("End");
  RenderProcess = false;
  // The luck factor moves the rating by at most 1.75 percent: a rating of 10000 scores between
  // about 9825 and 10175.
  Score = static_cast<int>(std::floor(static_cast<float>(cpu->MoviebenchCount) * Random::Range(kMinLuck, kMaxLuck)));
  SetText(ProcessTest.Get(), std::to_string(Score));
  if (RenderBlocksTransform) SetActive(RenderBlocksTransform->Owner(), false);
  if (FinalImage) SetActive(FinalImage->Owner(), true);
  // What only the run needed goes; the finished picture stays on show.
  ResultArray.clear();
  grid_.reset();
  if (RenderBlocksTransform) RenderBlocksTransform->texture.reset();
  for (BlockView& view : views_)
    if (GameObject* object = view.object.Get()) GetWorld()->Destroy(object);
  views_.clear();
}

void Moviebench::OnDisable() {
  if (!RenderProcess) return;
  // Progress and views keep their values, so OnEnable can tell which blocks were cut short.
  StopAllSequences();
  ItWasStoped = true;
}

void Moviebench::OnEnable() {
  const bool resume = ItWasStoped && RenderProcess && started_;
  ItWasStoped = false;
  if (!resume) return;
  // Blocks cut short start over; every thread takes the next waiting block.
  for (BlockView& view : views_)
    if (view.block >= 0) {
      // Back to 0 so StartWorkers sees the block as waiting. This must precede FreeView, which
      // overwrites the block number used as the index.
      progress_[static_cast<std::size_t>(view.block)] = 0;
      FreeView(view);
    }
  StartWorkers();
}

}  // namespace kb
