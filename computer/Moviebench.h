#pragma once
// The benchmark program of the simulated desktop. It "renders" a picture of the computer it
// runs on: the picture is cut into a grid of 24 × 24 blocks that fill one by one in a square
// spiral from the centre, as many at once as the processor has threads, each at a random
// pace; the finished picture then shows with a score from the processor's rating. Without a
// processor (and on the laptop, which has no table) it shows "None" and cannot start.
//
// The grid is one picture: a finished block's tile is copied into it. A block in progress is
// drawn by a copy of BlockTemplate laid over its cell and named after it ("Block 300"):
// child 0 a progress slider filling bottom to top, whose fill (clipped by its mask) holds the
// tile as its first child; child 1 shown while the block renders. So the widgets alive stay
// one set per thread, however many blocks the grid has.
//
// Hidden mid-run (the window hidden with its screen), the run stops; shown again it goes on
// to the same end: the blocks cut short start over and the rest follow, one worker a thread.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/RawImage.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hardware/records/Cpu.h"
#include "workshop/TableBase.h"

namespace kb {

class Moviebench final : public Component {
  KB_COMPONENT(Moviebench)
 public:
  static constexpr int kRowLength = 24;
  static constexpr int kBlockCount = kRowLength * kRowLength;
  static constexpr float kStepSeconds = 0.18f;
  static constexpr float kMinPace = 0.06f, kMaxPace = 1.25f;
  static constexpr float kMinLuck = 0.9825f, kMaxLuck = 1.0175f;

  std::string CPUName, GPUName;
  Ref<Text> CPUNameText, CoresXClockSpeedText, GPUNameText;
  Ref<Text> ProcessTest;  // shown when the run starts; receives the score
  Ref<GameObject> FirstFrameObject, SecondFrameObject;
  Ref<Button> StartButton;
  Vector2 NormalCellSize{17, 17}, ExpandCellSize{29, 29};
  int CenterBlockID = 300;
  Ref<GameObject> BlockTemplate;
  Ref<RawImage> RenderBlocksTransform;  // the grid
  Ref<RawImage> FinalImage;
  int TilePixels = 16;  // a block's side in the picture
  Vector3 PictureAngles{12, 215, 0};  // the computer seen from its front, glass side
  std::vector<std::shared_ptr<Texture>> ResultArray;  // run time: the tiles, last first
  std::vector<int> IDs;  // render order: every block once, and one entry outside the grid
  int TableID = -1;
  Ref<TableBase> TableScript;  // set by the desktop; none on the laptop
  bool FirstRun = true;
  bool RenderProcess = false;
  Ref<Cpu> cpu;
  bool ItWasStoped = false;
  float randomRangeTime = 1;
  int Score = -1;  // run time: the result, once the run has ended

  // The spiral from `center` in a grid `rowLength` blocks wide, `count` + 1 entries long.
  static std::vector<int> InitIDs(int center, int rowLength, int count);

  void Run();
  void SetExpandMode(bool value);
  bool CanRun() const { return cpu.Get() != nullptr; }
  // How far block k has come: 0 waiting, 1 done.
  float Progress(int block) const { return progress_[static_cast<std::size_t>(block)]; }
  int BlocksInProgress() const;

  void Fields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  struct BlockView {
    Ref<GameObject> object;
    Ref<Slider> slider;
    Ref<Mask> mask, fillMask;
    Ref<GameObject> busy;
    Ref<RawImage> tile;
    int block = -1;  // the block it shows; -1 free
  };

  void ReadComputer();
  void MakePicture();
  void StartWorkers();
  Sequence BlockWorker(int block);
  std::size_t TakeView(int block);
  void ShowProgress(BlockView& view, float t);
  void FinishBlock(BlockView& view);
  void FreeView(BlockView& view);
  int NextBlock() const;
  void CheckEnd();

  std::vector<float> progress_ = std::vector<float>(kBlockCount, 0.0f);
  std::vector<BlockView> views_;
  std::shared_ptr<Texture> picture_;  // the finished picture
  std::shared_ptr<Texture> grid_;     // what the grid shows: the finished blocks
  bool started_ = false;
};

}  // namespace kb
