/*
 * Tells whether an item could go into the build on the table as it stands now, for the filter's
 * "only what fits" switch. FitsTheBuild narrows the given case and its motherboard to their
 * concrete types, then picks a rule by the item's kind; the helpers test for free slots, matching
 * sockets and a part's own cover. Nothing is changed. A missing case or board fails the kinds that
 * need one, while a model without the expected record mostly skips the compatibility test.
 */
#include "store/InventoryFilterFit.h"

#include <algorithm>
#include <vector>

#include "hardware/Case.h"
#include "hardware/Motherboard.h"
#include "hardware/records/Covers.h"
#include "hardware/records/Cpu.h"
#include "hardware/records/CpuFan.h"
#include "hardware/records/CpuLiquid.h"
#include "hardware/records/FrontPanel.h"
#include "hardware/records/Glass.h"
#include "hardware/records/Ram.h"
#include "workshop/Table.h"

namespace kb {

namespace {

// A slot that does not exist is not empty: a part with no place to go does not fit.
bool Empty(const Ref<Slot>& slot) { return slot && !slot->IsOccupied(); }

// A list has room when not every slot of it is filled; an empty list counts as having room.
bool HasRoom(const std::vector<Ref<Slot>>& slots) {
  // Null entries do not count as free, so a list of one null and one occupied slot has no room.
  return slots.empty() || std::any_of(slots.begin(), slots.end(), [](const Ref<Slot>& slot) { return Empty(slot); });
}

// An empty list stands for no restriction, so every socket passes.
bool Supports(const std::vector<SoketType>& sockets, SoketType socket) {
  return sockets.empty() || std::find(sockets.begin(), sockets.end(), socket) != sockets.end();
}

// A cover fits into its own empty slot, and only the case's own cover.
bool CoverFits(const Ref<Slot>& slot, const Ref<GameObject>& own, const GameObject* model) {
  // Compares the objects themselves, so the model has to be the very template the case refers to;
  // an equal copy fails. Testing own first keeps two nulls from counting as a match.
  return Empty(slot) && own && own.Get() == model;
}

template <class Record>
bool HasSurface(const Ref<Slot>& slot) {
  // The part has to be fitted already: a surface is looked for on the object in the slot, not on
  // the slot.
  const Record* record = slot && slot->ComponentObject ? slot->ComponentObject->GetComponent<Record>() : nullptr;
  return record && record->StickerSurface;
}

bool CoolerFits(const GameObject* model, const Motherboard& board) {
  // A cooler goes on top of a processor, so the processor has to be in place and the cooler's slot
  // still free.
  if (!board.CPUSlot || !board.CPUSlot->IsOccupied() || !Empty(board.CPUFanSlot)) return false;
  if (const CpuFan* air = model ? model->GetComponent<CpuFan>() : nullptr)
    return Supports(air->SupportSoketType, board.BoardSoketType);
  if (const CpuLiquid* liquid = model ? model->GetComponent<CpuLiquid>() : nullptr)
    return Supports(liquid->SupportSoketType, board.BoardSoketType);
  // With no model, or with neither cooler record on it, there is no socket list to test, and the
  // free slot is enough.
  return true;
}

bool M2ShieldFits(const GameObject* model, const Motherboard& board) {
  if (!board.M2ShieldPrefab || board.M2ShieldPrefab.Get() != model) return false;
  // Looks at the shield's place on each M2 slot, not at whether a drive is in it. One free place
  // is enough, and a board that lists no M2 slots passes on the matching shield alone.
  return board.M2Slots.empty() || std::any_of(board.M2Slots.begin(), board.M2Slots.end(), [](const Ref<Slot>& slot) {
           return slot && Empty(slot->Shield);
         });
}

}  // namespace

bool FitsTheBuild(const ItemObject& item, const GameObject* model, const TableBase* table, const CaseBase* caseBase) {
  // A cast from null gives null, so an absent case leaves both box and board null; the rules below
  // test them before use.
  const Case* box = dynamic_cast<const Case*>(caseBase);
  const Motherboard* board = box && box->MotherboardScript ? dynamic_cast<const Motherboard*>(box->MotherboardScript.Get()) : nullptr;
  switch (item.itemType) {
    case EnumItemType::Case: {
      const Table* bench = dynamic_cast<const Table*>(table);
      // A new case needs a table without one. Where the table has a CaseTransform, 0 or 1 children
      // under it still pass and 2 do not.
      return !caseBase && (!bench || !bench->CaseTransform || bench->CaseTransform->ChildCount() < 2);
    }
    case EnumItemType::GlassForCase: return box && CoverFits(box->GlassSlot, box->GlassPrefab, model);
    case EnumItemType::FrontForCase: return box && CoverFits(box->FrontPanelSlot, box->FrontPanelPrefab, model);
    case EnumItemType::SideForCase: return box && CoverFits(box->SidePanelSlot, box->SidePanelPrefab, model);
    case EnumItemType::PSUShellForCase: return box && CoverFits(box->PSUShellSlot, box->PSUShellPrefab, model);
    // The same own-part test as for covers, but over a list of slots, so it holds until the last
    // one is filled.
    case EnumItemType::PCICap: return box && box->PCIPrefab && box->PCIPrefab.Get() == model && HasRoom(box->PCISlots);
    // A board fits a case that takes its size (a case naming no sizes takes every one).
    case EnumItemType::Motherboard: {
      const Motherboard* candidate = model ? model->GetComponent<Motherboard>() : nullptr;
      if (!box || box->HasMotherboard()) return false;
      const auto& sizes = box->SupportMotherboardSizes;
      return !candidate || sizes.empty() || std::find(sizes.begin(), sizes.end(), candidate->BoardSize) != sizes.end();
    }
    case EnumItemType::M2ShieldForMotherboard: return board && M2ShieldFits(model, *board);
    case EnumItemType::Processor: {
      const Cpu* cpu = model ? model->GetComponent<Cpu>() : nullptr;
      // The socket has to be free and of the processor's type; a model without a Cpu record is
      // judged by the free socket alone.
      return board && Empty(board->CPUSlot) && (!cpu || cpu->SoketType == board->BoardSoketType);
    }
    case EnumItemType::ProcessorColler:
    case EnumItemType::ProcessorLiquidColler: return board && CoolerFits(model, *board);
    case EnumItemType::GPU: return board && HasRoom(board->GPUSlots);
    case EnumItemType::RAM: {
      const Ram* module = model ? model->GetComponent<Ram>() : nullptr;
      // Both conditions count: a module of the right type still fails once the RAM slots are full.
      return board && (!module || module->MemoryType == board->MemoryTypeSupport) && HasRoom(board->RAMSlots);
    }
    case EnumItemType::SSD: return box && HasRoom(box->SSDSlots);
    case EnumItemType::SSDM2: return board && HasRoom(board->M2Slots);
    // Hard disks sit in the case's own bays.
    case EnumItemType::HDD: return box && HasRoom(box->HDDSlots);
    case EnumItemType::PSU: return box && Empty(box->PSUSlot);
    case EnumItemType::Sticker:
      // One fitted part with a sticker surface is enough, be it the front, the glass or the side.
      return box && (HasSurface<FrontPanel>(box->FrontPanelSlot) || HasSurface<Glass>(box->GlassSlot) ||
                     HasSurface<SidePanel>(box->SidePanelSlot));
    case EnumItemType::DIMM2:
      return board && board->DIMM2Prefab && board->DIMM2Prefab.Get() == model && HasRoom(board->DIMM2Slots);
    case EnumItemType::Fan120: return box && HasRoom(box->Fan120Slots);
    case EnumItemType::Fan140: return box && HasRoom(box->Fan140Slots);
    // These kinds pass whatever the build holds, even without a case.
    case EnumItemType::USB:
    case EnumItemType::TermalPaste:
    case EnumItemType::Riser: return true;
  }
  return true;
}

}  // namespace kb
