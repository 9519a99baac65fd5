// What a picked item does: it goes to the laptop or the table that waits for one, by its
// kind, once the computer has room for it; and the preview of an item in the model viewer.

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "hardware/MotherboardBase.h"
#include "hardware/Slot.h"
#include "hardware/records/CpuLiquid.h"
#include "hardware/records/Ram.h"
#include "player/ModelViewer.h"
#include "shell/UI.h"
#include "store/InventoryScreen.h"

namespace kb {

namespace {

constexpr int kPreviewLayer = 6;

// A liquid cooler starts only where its radiator has a mount of its size.
bool RadiatorFits(const CaseBase& computer, const GameObject& model) {
  const auto* cooler = model.GetComponent<CpuLiquid>();
  if (!cooler) return false;
  if (cooler->RadiatorSize == RadiatorSize::size_240) return !computer.LiquidRadiators_240.empty();
  if (cooler->RadiatorSize == RadiatorSize::size_360) return !computer.LiquidRadiators_360.empty();
  return false;
}

// A module goes only into slots of its own type: the notch of another type does not fit.
bool MemoryFits(const MotherboardBase& board, const GameObject& model) {
  const auto* module = model.GetComponent<Ram>();
  if (module && module->MemoryType == board.MemoryTypeSupport) return true;
  Log::Info("InventoryScreen: " + model.name + " is not the board's memory type");
  return false;
}

}  // namespace

void InventoryScreen::SelectItemElement(int pageIndex, int itemIndex) {
  const ItemObject* item = Item(pageIndex, itemIndex);
  Inventory* stock = Stock();
  if (!item || !stock) {
    Log::Warning("InventoryScreen: there is no item " + std::to_string(itemIndex) + " on page " +
                 std::to_string(pageIndex));
    return;
  }
  const GameObject* model = stock->GetTemplate(*item);
  if (!model) return;  // logged: nothing can be fitted without its model
  OfferToLaptop(*item, model);
  if (TableManagerBase* manager = Manager())
    for (const Ref<TableBase>& table : manager->Tables)
      if (table) OfferToTable(*table, *item, model);
}

void InventoryScreen::OfferToLaptop(const ItemObject& item, const GameObject* model) {
  LaptopBase* laptop = LaptopScript ? LaptopScript.Get() : LaptopBase::instance.Get();
  if (!laptop || !laptop->WaitToSelect) return;
  if (item.itemType == EnumItemType::Sticker) {
    ClearReturns();
    laptop->SetStickersSurfaceActivity(true, item.SaveKey, model);
  } else if (item.itemType == EnumItemType::USB) {
    ClearReturns();
    laptop->OnUSBOutline();
  }
}

void InventoryScreen::OfferToTable(TableBase& table, const ItemObject& item, const GameObject* model) {
  if (table.WaitForPutCase && item.itemType == EnumItemType::Case) {
    table.WaitForPutCase = false;
    table.ContunePutNewCase(model, item.SaveKey);
  }
  if (table.WaitForSelectItem) OfferToComputer(table, item, model);
}

// The screen stays open when the computer has no room for the item; otherwise the chosen
// operation closes it and lights where the item goes, so nothing is brought back.
void InventoryScreen::OfferToComputer(TableBase& table, const ItemObject& item, const GameObject* model) {
  CaseBase* computer = table.CaseScript.Get();
  if (!computer) return;
  MotherboardBase* board = computer->MotherboardScript.Get();
  const std::string& key = item.SaveKey;
  // An operation that refuses the item leaves the screen open, and closing it must still
  // bring the case actions back.
  const auto start = [this](bool allowed, const std::function<void()>& operation) {
    if (!allowed) return;
    const bool toPlayer = ReturnToPlayerController, toLaptop = ReturnToLaptopActions, toCase = ReturnToCaseActions;
    ClearReturns();
    operation();
    if (IsSequenceRunning("TurnInventory")) return;
    ReturnToPlayerController = toPlayer;
    ReturnToLaptopActions = toLaptop;
    ReturnToCaseActions = toCase;
  };
  using T = EnumItemType;
  switch (item.itemType) {
    case T::USB:
      return start(true, [&] {
        computer->OffAllCaseOutline();
        if (board) {
          board->OffAllMotherboardOutline();
          board->OnUSBOutline();
        }
        computer->OnUSBOutline();
      });
    case T::Case: return;
    case T::GlassForCase: return start(true, [&] { computer->OnGlassOutline(model); });
    case T::FrontForCase: return start(true, [&] { computer->OnFrontPanelOutline(model); });
    case T::SideForCase: return start(true, [&] { computer->OnSidePanelOutline(model); });
    case T::PSUShellForCase: return start(true, [&] { computer->OnPSUShellOutline(model); });
    case T::PCICap: return start(true, [&] { computer->OnPCIOutline(model); });
    case T::Motherboard: return start(true, [&] { computer->OnMotherboardOutline(model, key); });
    case T::M2ShieldForMotherboard: return start(board, [&] { board->OnM2ShieldOutline(model); });
    case T::Processor: return start(board, [&] { board->OnCPUOutline(model, key); });
    case T::ProcessorColler: return start(board, [&] { board->OnCPUFanOutline(model, key); });
    case T::TermalPaste: return start(board, [&] { board->OnTermalPasteOutline(); });
    case T::GPU: return start(board, [&] { board->OnGPUOutline(model, key); });
    case T::RAM:
      return start(board && AnyFree(board->RAMSlots) && MemoryFits(*board, *model),
                   [&] { board->OnRAMOutline(model, key); });
    case T::SSD: return start(true, [&] { computer->OnSSDOutline(model, key); });
    case T::SSDM2: return start(board, [&] { board->OnM2Outline(model, key); });
    case T::HDD: return start(true, [&] { computer->OnHDDOutline(model, key); });
    case T::PSU: return start(true, [&] { computer->OnPSUOutline(model, key); });
    case T::Riser:
      return start(computer->RiserSlot && !computer->RiserSlot->IsOccupied(),
                   [&] { computer->OnRiserOutline(model, key); });
    case T::Sticker: return start(true, [&] { table.SetStickersSurfaceActivity(true, key, model); });
    case T::DIMM2: return start(board, [&] { board->OnDIMM2Outline(model, key); });
    case T::Fan120: return start(AnyFree(computer->Fan120Slots), [&] { computer->OnFan120Outline(model, key); });
    case T::Fan140: return start(AnyFree(computer->Fan140Slots), [&] { computer->OnFan140Outline(model, key); });
    case T::ProcessorLiquidColler:
      return start(board && RadiatorFits(*computer, *model), [&] { board->OnCPULiquidOutline(model, key); });
  }
}

void InventoryScreen::PreviewItemElement(int pageIndex, int itemIndex) {
  const ItemObject* item = Item(pageIndex, itemIndex);
  ModelViewer* viewer = ModelViewer::instance.Get();
  if (!item || !viewer || !viewer->ModelPoint) {
    Log::Warning("InventoryScreen: nothing to preview for item " + std::to_string(itemIndex) + " on page " +
                 std::to_string(pageIndex));
    return;
  }
  const GameObject* model = Stock() ? Stock()->GetTemplate(*item) : nullptr;
  if (!model) return;
  GameObject* copy = GetWorld()->Instantiate(*model, viewer->ModelPoint.Get());
  Inventory::RemoveAllAditionalComponents(copy);
  Inventory::SetLayerRecursively(copy, kPreviewLayer);
  copy->SetLocalPosition(item->PreviewPosition);
  copy->SetLocalEulerAngles(item->PreviewRotation);
  copy->SetLocalScale(item->PreviewScale);
  if (UI* ui = UI::instance.Get()) ui->SetUIBlur(false);
  viewer->TurnViewModel(true);
}

}  // namespace kb
