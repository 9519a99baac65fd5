/*
 * Rewrites a computer's saved keys from one table index to another, using the live case to decide
 * which keys to look for. SetKitbenchSavedKeys gathers the painted parts and sticker surfaces,
 * runs the moving steps inside one store transaction and, once that succeeds, gives those parts
 * the new index. Apart from the last-turned index, the steps work through MoveKey, which fills a
 * gap with a default, or MoveIfPresent, which carries the gap over. Both share moved_, the set of
 * source keys already handled.
 */
#include "workshop/BuildRelocation.h"

#include "core/SaveKeys.h"
#include "core/TypedPrefs.h"
#include "custom/CustomKeys.h"
#include "custom/CustomLinks.h"
#include "custom/LitParts.h"
#include "engine/log/Log.h"
#include "hardware/Case.h"
#include "hardware/Motherboard.h"
#include "workshop/BuildKeys.h"

namespace kb {

namespace {

// A null slot, an empty slot and a part without the component all come back as null, so callers
// test one result.
template <class T>
T* PartIn(const Ref<Slot>& slot) {
  GameObject* part = slot ? slot->ComponentObject.Get() : nullptr;
  return part ? part->GetComponent<T>() : nullptr;
}

void Write(PreferenceStore& prefs, const std::string& key, const PreferenceStore::Value& value) {
  if (const int* number = std::get_if<int>(&value)) prefs.SetInt(key, *number);
  else if (const float* real = std::get_if<float>(&value)) prefs.SetFloat(key, *real);
  else prefs.SetString(key, std::get<std::string>(value));
}

std::vector<int> AllPositions(std::size_t count) {
  std::vector<int> positions(count);
  for (std::size_t i = 0; i < count; ++i) positions[i] = static_cast<int>(i);
  return positions;
}

// The positions are those in the full slot array: shields on the first and third of three slots
// give 0 and 2, not 0 and 1. Null slots are passed over.
std::vector<int> ShieldedPositions(const std::vector<Ref<Slot>>& slots) {
  std::vector<int> positions;
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i] && slots[i]->Shield) positions.push_back(static_cast<int>(i));
  return positions;
}

// The slot positions a family has keys for, from the case's and board's slot arrays now.
std::vector<int> SlotPositions(BuildSlots slots, const Case& computer, const MotherboardBase* board) {
  const auto* motherboard = dynamic_cast<const Motherboard*>(board);
  const FrontPanel* front = PartIn<FrontPanel>(computer.FrontPanelSlot);
  switch (slots) {
    case BuildSlots::PCI: return AllPositions(computer.PCISlots.size());
    case BuildSlots::SSD: return AllPositions(computer.SSDSlots.size());
    case BuildSlots::HDD: return AllPositions(computer.HDDSlots.size());
    case BuildSlots::CaseUSB: return AllPositions(computer.USBSlots.size());
    case BuildSlots::FrontUSB: return AllPositions(front ? front->USBSlots.size() : 0);
    case BuildSlots::Fan120: return AllPositions(computer.Fan120Slots.size());
    case BuildSlots::Fan140: return AllPositions(computer.Fan140Slots.size());
    case BuildSlots::GPU: return AllPositions(board ? board->GPUSlots.size() : 0);
    case BuildSlots::RAM: return AllPositions(board ? board->RAMSlots.size() : 0);
    case BuildSlots::M2: return AllPositions(board ? board->M2Slots.size() : 0);
    case BuildSlots::ShieldedM2: return board ? ShieldedPositions(board->M2Slots) : std::vector<int>{};
    case BuildSlots::DIMM2: return AllPositions(motherboard ? motherboard->DIMM2Slots.size() : 0);
    case BuildSlots::BoardUSB: return AllPositions(motherboard ? motherboard->USBSlots.size() : 0);
    case BuildSlots::None:
    case BuildSlots::Cooler: return {};
  }
  return {};
}

// Paint of the case body and of the fitted covers whose slots can be painted.
std::vector<PaintableBase*> PaintedParts(const Case& computer) {
  std::vector<PaintableBase*> parts;
  for (const Ref<PaintableBase>& part : computer.PaintParts)
    if (part) parts.push_back(part.Get());
  const std::pair<const Ref<Slot>*, const char*> covers[] = {{&computer.GlassSlot, "GL ASS"},
                                                             {&computer.FrontPanelSlot, "FRONT"},
                                                             {&computer.SidePanelSlot, "SIDE"},
                                                             {&computer.PSUShellSlot, "SHELL"}};
  for (const auto& [slot, mark] : covers) {
    PaintableBase* part = *slot && (*slot)->PaintOutline ? PartIn<PaintableBase>(*slot) : nullptr;
    if (!part) continue;
    Log::Info(mark);
    parts.push_back(part);
  }
  return parts;
}

StickerSurfaceBase* SurfaceIn(const Ref<Slot>& slot) {
  const GameObject* part = slot ? slot->ComponentObject.Get() : nullptr;
  return part ? part->GetComponentInChildren<StickerSurfaceBase>(true) : nullptr;
}

std::vector<StickerSurfaceBase*> StickerSurfaces(const Case& computer) {
  std::vector<StickerSurfaceBase*> surfaces;
  for (const Ref<Slot>* slot : {&computer.GlassSlot, &computer.FrontPanelSlot, &computer.SidePanelSlot})
    if (StickerSurfaceBase* surface = SurfaceIn(*slot)) surfaces.push_back(surface);
  return surfaces;
}

}  // namespace

BuildRelocation::BuildRelocation(PreferenceStore& prefs, int newIndex, int oldIndex)
    : prefs_(prefs), new_(newIndex), old_(oldIndex) {}

bool BuildRelocation::SetKitbenchSavedKeys(const Case& computer) {
  Log::Info(MakeKey("SavePCKeys: From ", old_, " To ", new_));
  // Without this exit the move would erase the build: MoveKey writes the target and then deletes
  // the source, which here would be the same key.
  if (new_ == old_) return true;
  const std::vector<PaintableBase*> painted = PaintedParts(computer);
  const std::vector<StickerSurfaceBase*> surfaces = StickerSurfaces(computer);
  // A source key marked by an earlier call on this object would otherwise be skipped.
  moved_.clear();
  const bool done = prefs_.Transaction([&] {
    MoveLastTurnedIndex();
    MoveInstallKeys(computer);
    MoveComputerMarks();
    for (const PaintableBase* part : painted) SetPaintTable(*part);
    for (const StickerSurfaceBase* surface : surfaces) SetStickerTable(*surface);
    for (const LitPlace& place : LitPartsOf(computer)) SetLedTable(place.part->LedGroups(), place.slot);
  });
  if (!done) {
    Log::Error(MakeKey("The computer's keys stay at ", old_, ": the store refused the move to ", new_));
    return false;
  }
  for (PaintableBase* part : painted) part->TableIndex = new_;
  for (StickerSurfaceBase* surface : surfaces) surface->tableIndex = new_;
  return true;
}

// The main menu keeps showing the computer last switched on.
void BuildRelocation::MoveLastTurnedIndex() {
  if (prefs_.HasKey("LastTurnedPCIndex") && prefs_.GetInt("LastTurnedPCIndex") == old_)
    prefs_.SetInt("LastTurnedPCIndex", new_);
}

// Each family moves by how its keys are built: index alone, cooler name, or slot position.
// Position 1 goes from MakeKey(1, word, old_) to MakeKey(1, word, new_); if that key is missing,
// the family's default is written at the new index, replacing whatever stood there.
void BuildRelocation::MoveInstallKeys(const Case& computer) {
  const MotherboardBase* board = computer.MotherboardScript.Get();
  for (const BuildKeyFamily& family : BuildKeyFamilies()) {
    // The Cooler case below reads board without a check, so a Cooler family has to be marked
    // boardOnly.
    if (family.boardOnly && !board) continue;
    const PreferenceStore::Value absent =
        family.text ? PreferenceStore::Value(std::string()) : PreferenceStore::Value(family.absent);
    switch (family.slots) {
      case BuildSlots::None: MoveKey(MakeKey(family.word, old_), MakeKey(family.word, new_), absent); break;
      case BuildSlots::Cooler: {
        const std::string& cooler = board->CPUFanName;
        const std::string from = MakeKey(old_, cooler, family.word);
        // The cooler's name is part of this key, so nothing can be looked up without it. A missing
        // key is left missing rather than written as the default.
        if (!cooler.empty() && prefs_.HasKey(from)) MoveKey(from, MakeKey(new_, cooler, family.word), absent);
        break;
      }
      default:
        for (int i : SlotPositions(family.slots, computer, board))
          MoveKey(MakeKey(i, family.word, old_), MakeKey(i, family.word, new_), absent);
    }
  }
}

void BuildRelocation::MoveComputerMarks() {
  for (std::string_view mark : kComputerMarks) MoveIfPresent(MakeKey(mark, old_), MakeKey(mark, new_));
}

// The keys are built from old_ and new_, not from the part's TableIndex, which changes only after
// the transaction has succeeded.
void BuildRelocation::SetPaintTable(const PaintableBase& part) {
  // A part never painted has no paint keys, and gets none where it goes.
  for (const PaintableBase::ColorRegion& region : part.ColorRegions())
    MoveIfPresent(PaintColorKey(old_, part.SaveKey, region.ColorName), PaintColorKey(new_, part.SaveKey, region.ColorName));
  MoveIfPresent(PaintFlagKey(old_, part.SaveKey), PaintFlagKey(new_, part.SaveKey));
}

// Stickers keep their numbers in the move. With a count of 3 and no name saved for number 1,
// stickers 0 and 2 move as 0 and 2, the leftover fields of 1 are deleted and the count stays 3, so
// a gap in the numbering survives.
void BuildRelocation::SetStickerTable(const StickerSurfaceBase& surface) {
  const std::string& name = surface.SurfaceName;
  const int count = prefs_.GetInt(StickerCountKey(old_, name), 0);
  const PreferenceStore::Value origin = Vector3Json({});
  for (int n = 0; n < count; ++n) {
    const std::string label = StickerKey(old_, name, n, "StickerName");
    if (prefs_.HasKey(label)) {
      Log::Info("Save: " + label);
      MoveKey(label, StickerKey(new_, name, n, "StickerName"), std::string());
      MoveKey(StickerKey(old_, name, n, "StickerPosition"), StickerKey(new_, name, n, "StickerPosition"), origin);
      MoveKey(StickerKey(old_, name, n, "StickerRotation"), StickerKey(new_, name, n, "StickerRotation"), origin);
      // The default is a float, so a scale stored as an int is replaced by 1.0.
      MoveKey(StickerKey(old_, name, n, "StickerScale"), StickerKey(new_, name, n, "StickerScale"), 1.0f);
      continue;
    }
    for (std::string_view what : kStickerFields) prefs_.DeleteKey(StickerKey(old_, name, n, what));
  }
  // Written even when no count was saved: the 0 then replaces any count left at the new index, so
  // the surface does not inherit it.
  MoveKey(StickerCountKey(old_, name), StickerCountKey(new_, name), 0);
}

void BuildRelocation::SetLedTable(const std::vector<LedPart>& groups, LedSlot slot) {
  // The sequence format below is keyed by the first group, so the list must not be empty from here
  // on.
  if (groups.empty()) return;
  const int indexCount = LedKeys::RoomIndexCount();
  // A key still in the form without separators moves into the new form.
  const auto move = [&](const std::string& from, const std::optional<std::string>& oldForm, const std::string& to,
                        const PreferenceStore::Value& absent) {
    // The newer form wins when both are stored; the old one is used when it is alone, and is
    // deleted in either case.
    const bool fromOldForm = oldForm && !prefs_.HasKey(from) && prefs_.HasKey(*oldForm);
    MoveKey(fromOldForm ? *oldForm : from, to, absent);
    if (oldForm) prefs_.DeleteKey(*oldForm);
    prefs_.DeleteKey(from);
  };
  for (const LedPart& group : groups) {
    const LedKeys from(old_, slot, group.SaveKey, indexCount);
    const LedKeys to(new_, slot, group.SaveKey, indexCount);
    const PreferenceStore::Value standard = Vector3Json(Rgb(group.StandartColor));
    for (int b = 0; b < LedKeys::kSequenceBlocks; ++b)
      move(from.SequenceColor(b), from.OldSequenceColor(b), to.SequenceColor(b), standard);
    move(from.StaticColor(), from.OldStaticColor(), to.StaticColor(), standard);
  }
  // The sequence format is kept once for the whole list, under the first group's SaveKey, so the
  // order of the groups matters.
  const LedKeys from(old_, slot, groups.front().SaveKey, indexCount);
  move(from.SequenceFormat(), from.OldSequenceFormat(), LedKeys(new_, slot, groups.front().SaveKey, indexCount).SequenceFormat(), 0);
}

void BuildRelocation::MoveKey(const std::string& from, const std::string& to, const PreferenceStore::Value& absent) {
  if (!moved_.insert(from).second) return;
  std::optional<PreferenceStore::Value> value = prefs_.GetValue(from);
  // index() tells which type the variant holds: an int 1 found where the default is 1.0f counts as
  // missing, and 1.0f is written.
  if (!value || value->index() != absent.index()) value = absent;
  Write(prefs_, to, *value);
  prefs_.DeleteKey(from);
}

void BuildRelocation::MoveIfPresent(const std::string& from, const std::string& to) {
  // A second pass over the same key would find it gone and, through the else branch, delete the
  // value just moved.
  if (!moved_.insert(from).second) return;
  if (const std::optional<PreferenceStore::Value> value = prefs_.GetValue(from)) Write(prefs_, to, *value);
  else prefs_.DeleteKey(to);
  prefs_.DeleteKey(from);
}

}  // namespace kb
