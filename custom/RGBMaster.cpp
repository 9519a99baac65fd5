/*
 * Edits the lighting of the computer on the active table, one chosen part at a time. Opening the
 * page finds the table and builds a button for each lit part it lists; the first button made is
 * selected at once. Selecting a part reads its mode and colour from the preferences and sets which
 * preview image the picker edits. Each change goes to the preferences first, and then UpdateLeds
 * has the computer's lit parts read them again. entries_, ledSlotsObjects and the menu's children
 * run in the same order, and selected_ indexes them.
 */
#include "custom/RGBMaster.h"

#include <algorithm>

#include "core/FloatText.h"
#include "core/Inventory.h"
#include "core/SaveKeys.h"
#include "core/TypedPrefs.h"
#include "custom/LitParts.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorHsv.h"
#include "engine/ui/Text.h"
#include "hardware/Case.h"
#include "hardware/Motherboard.h"
#include "hardware/records/CpuLiquid.h"
#include "hardware/records/FrontPanel.h"
#include "hardware/records/GPU.h"
#include "hardware/records/Ram.h"
#include "shell/UI.h"
#include "workshop/Table.h"

namespace kb {

KB_REGISTER_COMPONENT(RGBMaster);

namespace {
constexpr std::string_view kCopyKey = "RGBMCopyColor";
constexpr std::size_t kModeMark = 1;
constexpr std::size_t kBlockMark = 1;
constexpr std::size_t kButtonIcon = 0;
constexpr std::size_t kButtonName = 1;
constexpr std::size_t kButtonMark = 2;

template <class T>
T* PartIn(const Ref<Slot>& slot) {
  const GameObject* part = slot ? slot->ComponentObject.Get() : nullptr;
  return part ? part->GetComponent<T>() : nullptr;
}

// The lighting keys hold three components and no alpha, so a stored colour is given full alpha for
// display.
Color Opaque(Vector3 colour) { return {colour.x, colour.y, colour.z, 1}; }

// A part's slot name, or empty where the slot list is shorter than the slots.
// Long item names are cut to what a part button holds.
std::string ButtonName(const std::string& name) {
  constexpr std::size_t kLetters = 19;
  return name.size() <= kLetters ? name : name.substr(0, kLetters - 1) + "\u2026";
}

const std::string& NameAt(const std::vector<std::string>& names, std::size_t i) {
  // The function returns a reference, so the empty name has to outlive the call.
  static const std::string kNone;
  return i < names.size() ? names[i] : kNone;
}

}  // namespace

void RGBMaster::Fields(FieldVisitor& v) {
  v.Field("MenuButtonPrefab", MenuButtonPrefab);
  v.Field("Menu", Menu);
  v.Field("AnimationSettings", AnimationSettings);
  v.Field("SequenceSettings", SequenceSettings);
  v.Field("colorPicker", colorPicker);
  v.Field("PickerHue", PickerHue);
  v.Field("StaticColorPreview", StaticColorPreview);
  v.Field("SrquencePreview", SrquencePreview);
  v.Field("PowerHint", PowerHint);
  v.Field("Pages", Pages);
  v.Method("TurnRGBMaster", this, &RGBMaster::TurnRGBMaster);
  v.Method("SelectAnimationWithButton", this, &RGBMaster::SelectAnimationWithButton);
  v.Method("setColor", this, &RGBMaster::setColor);
  v.Method("CopyColor", this, &RGBMaster::CopyColor);
  v.Method("PasteColor", this, &RGBMaster::PasteColor);
  v.Method("SelectPart", this, &RGBMaster::SelectPart);
}

PreferenceStore& RGBMaster::Prefs() const { return GetWorld()->Prefs(); }

// Gives null both for a part that is gone and for a component that is not a LitPart; callers test
// for either at once.
LitPart* RGBMaster::LitOf(const Ref<Component>& part) { return dynamic_cast<LitPart*>(part.Get()); }

// A non-null result implies that Table is set, which lets callers use Table without a check of
// their own.
Case* RGBMaster::EditedCase() const { return Table ? dynamic_cast<Case*>(Table->CaseOnTable()) : nullptr; }

// ---- the page ----

void RGBMaster::TurnRGBMaster(bool value) {
  UI* screens = UI::instance.Get();
  if (!screens) {
    Log::Warning("RGBMaster: there is no screen manager to open the lighting page");
    return;
  }
  // The two pages are switched in opposite directions, so opening the editor closes the case
  // actions and closing it brings them back.
  screens->PleaceTurn(value, "RGBMaster", false);
  screens->PleaceTurn(!value, "CaseActions", false);
}

void RGBMaster::OnEnable() {
  PartsFound = false;
  FillCopyBuffer = false;
  ColorPreview = nullptr;
  const TableManagerBase* manager = TableManagerBase::instance.Get();
  // Table, TableIndex and Motherboard must be set before UpdateMenuList, because that call already
  // selects a part and reads its keys at this table.
  Table = manager ? dynamic_cast<kb::Table*>(manager->GetActiveTable()) : nullptr;
  TableIndex = manager ? manager->ActiveTable : 0;
  const Case* computer = EditedCase();
  Motherboard = computer ? computer->MotherboardScript.Get() : nullptr;
  if (PowerHint) PowerHint->SetActive(!(Table && Table->ComputerIsStart));
  UpdateMenuList();
  if (Prefs().HasKey(kCopyKey)) {
    FillCopyBuffer = true;
    // The copied colour outlives the page through its key, and is clamped as it is read back.
    ColorInCopy = LedKeys::Clamped(GetVector3(Prefs(), kCopyKey, {1, 1, 1}));
  }
  // Stopping the earlier sequences keeps a single watcher running however often the page is
  // opened.
  StopAllSequences();
  StartSequence(WatchParts(), "WatchParts");
}

// A part taken out while the page is open loses its button within kWatchSteps steps.
Sequence RGBMaster::WatchParts() {
  while (true) {
    for (int step = 0; step < kWatchSteps; ++step) co_await NextPhysicsStep();
    for (const Ref<GameObject>& listed : ledSlotsObjects)
      if (!listed) {
        // Rebuilding clears and refills the very list being walked, so the loop must end straight
        // after it. One rebuild also covers any other part that has gone.
        UpdateMenuList();
        break;
      }
  }
}

// ---- the part list ----

void RGBMaster::UpdateMenuList() {
  // Buttons are destroyed immediately because SelectPart matches menu children to entries by
  // position; leftovers would shift every mark.
  if (GameObject* menu = Menu.Get())
    while (menu->ChildCount() > 0) GetWorld()->DestroyImmediate(menu->Child(menu->ChildCount() - 1));
  ledSlotsObjects.clear();
  entries_.clear();
  selected_ = -1;
  // Cleared so that the first button spawned below selects its part again.
  PartsFound = false;
  Case* computer = EditedCase();
  if (!computer) return;
  const FrontPanel* front = PartIn<FrontPanel>(computer->FrontPanelSlot);
  // The case and its front panel share one button, which appears when either of them has lights.
  if (!computer->LedParts.empty() || (front && !front->ledParts.empty()))
    SpawnButton(*computer, {}, "Case", Table->InstalledCaseName);
  for (const auto& [slots, names, kind] :
       {std::tuple{&computer->Fan120Slots, &computer->Fan120Name, led_slot::kFan120},
        std::tuple{&computer->Fan140Slots, &computer->Fan140Name, led_slot::kFan140}})
    for (std::size_t s = 0; s < slots->size(); ++s)
      if (Fan* fan = PartIn<Fan>((*slots)[s]); fan && !fan->ledParts.empty())
        SpawnButton(*fan, {kind, static_cast<int>(s)}, "Fans", NameAt(*names, s));
  MotherboardBase* board = Motherboard.Get();
  if (!board) return;
  if (!board->ledParts.empty()) SpawnButton(*board, {}, "Motherboard", computer->motherboardSaveKey);
  if (CpuLiquid* cooler = PartIn<CpuLiquid>(board->CPUFanSlot)) {
    if (!cooler->PompaLedParts.empty()) SpawnButton(*cooler, {}, "CPUFan", board->CPUFanName);
    for (std::size_t k = 0; k < cooler->Fans.size(); ++k)
      if (Fan* fan = cooler->Fans[k].Get(); fan && !fan->ledParts.empty())
        SpawnButton(*fan, {led_slot::kCoolerFan, static_cast<int>(k)}, "Fans", board->CPUFanName);
  }
  // The memory names are read through kb::Motherboard, so a board of another type gives its
  // modules an empty label.
  const auto* motherboard = dynamic_cast<const kb::Motherboard*>(board);
  for (std::size_t s = 0; s < board->RAMSlots.size(); ++s)
    if (Ram* module = PartIn<Ram>(board->RAMSlots[s]); module && !module->ledParts.empty())
      SpawnButton(*module, {{}, static_cast<int>(s)}, "RAM", motherboard ? NameAt(motherboard->RAMName, s) : "");
  for (std::size_t s = 0; s < board->GPUSlots.size(); ++s)
    if (GPU* card = PartIn<GPU>(board->GPUSlots[s]); card && !card->ledParts.empty())
      SpawnButton(*card, {{}, static_cast<int>(s)}, "GPU", NameAt(board->GPUName, s));
}

void RGBMaster::SpawnButton(Component& part, LedSlot slot, const std::string& page, const std::string& itemKey) {
  const GameObject* prefab = MenuButtonPrefab.Get();
  GameObject* menu = Menu.Get();
  // Returning before anything is added keeps buttons and entries equal in number.
  if (!prefab || !menu) {
    Log::Warning("RGBMaster: the part button template or its list is missing");
    return;
  }
  GameObject* button = GetWorld()->Instantiate(*prefab, menu);
  const int entry = static_cast<int>(entries_.size());
  // Parts with a slot index are told apart by it, fans by their kind too.
  const bool indexed = page == "Fans" || page == "RAM" || page == "GPU";
  // Memory and graphics cards have an empty kind and use the page name, so the module in slot 1
  // becomes "RAM 1". Fans use their kind, as a 120 and a 140 fan can have the same index.
  button->name = indexed ? MakeKey(slot.kind.empty() ? page : std::string(slot.kind), " ", slot.index) : page;
  entries_.push_back({&part, slot, page});
  ledSlotsObjects.push_back(part.Owner());

  const Inventory* stock = Inventory::instance.Get();
  // When the inventory has no such item, the label shows the key itself.
  const ItemObject* item = stock && !itemKey.empty() ? stock->GetItemClass(itemKey) : nullptr;
  if (Text* label = button->Child(kButtonName) ? button->Child(kButtonName)->GetComponent<Text>() : nullptr)
    label->SetText(ButtonName(item ? item->NameKey : itemKey));
  if (Image* icon = button->Child(kButtonIcon) ? button->Child(kButtonIcon)->GetComponent<Image>() : nullptr) {
    const auto info = std::find_if(Pages.begin(), Pages.end(), [&](const PagesInfo& p) { return p.name == page; });
    icon->SetSprite(info == Pages.end() ? std::string() : info->icon);
  }
  // The entry number is captured by value and stays right for the button's life, since buttons and
  // entries are rebuilt together.
  if (auto* tap = button->GetComponent<Button>()) tap->onClick.Add([this, entry] { SelectPart(entry); });
  // The first part is selected at once, which refreshes the lighting.
  if (!PartsFound) {
    // Set before selecting, so that only the first button of a rebuild selects its part.
    PartsFound = true;
    SelectPart(entry);
  }
}

// ---- editing ----

std::vector<LitPart*> RGBMaster::PartsForChange() const {
  // An empty list means that nothing is selected or the selected part has gone; callers then have
  // no groups to edit.
  std::vector<LitPart*> parts;
  if (selected_ < 0 || static_cast<std::size_t>(selected_) >= entries_.size()) return parts;
  const Entry& entry = entries_[static_cast<std::size_t>(selected_)];
  LitPart* part = LitOf(entry.part);
  if (!part) return parts;
  parts.push_back(part);
  const Case* computer = EditedCase();
  // The front panel follows the case in the list, so FirstGroup falls back to the panel only when
  // the case has no groups.
  if (computer && entry.part.Get() == computer)
    if (FrontPanel* front = PartIn<FrontPanel>(computer->FrontPanelSlot); front && !front->ledParts.empty())
      parts.push_back(front);
  return parts;
}

// Needs a valid selected_. Callers get their groups through PartsForChange, which yields none
// otherwise.
LedKeys RGBMaster::KeysOf(const LedPart& group) const {
  return LedKeys(TableIndex, entries_[static_cast<std::size_t>(selected_)].slot, group.SaveKey,
                 LedKeys::RoomIndexCount());
}

// The first edited group's key stands for the whole part; the case's front panel keeps its
// own flag too, so its mode survives a restart.
const LedPart* RGBMaster::FirstGroup() const {
  const std::vector<LitPart*> parts = PartsForChange();
  for (LitPart* part : parts)
    if (!part->LedGroups().empty()) return &part->LedGroups().front();
  return nullptr;
}

void RGBMaster::SelectPart(int entry) {
  if (entry < 0 || static_cast<std::size_t>(entry) >= entries_.size() || !LitOf(entries_[static_cast<std::size_t>(entry)].part)) {
    Log::Warning(MakeKey("RGBMaster: there is no lit part ", entry, " to select"));
    return;
  }
  // Must be set before FirstGroup and KeysOf, which both work from the current selection.
  selected_ = entry;
  if (const GameObject* menu = Menu.Get())
    for (std::size_t i = 0; i < menu->ChildCount(); ++i)
      if (GameObject* mark = menu->Child(i)->Child(kButtonMark)) mark->SetActive(static_cast<int>(i) == entry);
  // Each newly chosen part starts at its first sequence colour, which is also the one read into
  // lastColor below.
  SelectedBlock = 0;
  PortIndex = entries_[static_cast<std::size_t>(entry)].slot.index;
  const LedPart* first = FirstGroup();
  if (!first) return;
  SequenceMode = KeysOf(*first).ReadSequenceFormat(Prefs());
  lastColor = SequenceMode ? KeysOf(*first).ReadSequenceColor(Prefs(), 0, Rgb(first->StandartColor))
                           : KeysOf(*first).ReadStaticColor(Prefs(), Rgb(first->StandartColor));
  ShowPickerColor(lastColor);
  // Stores the mode just read back under the edited parts, which brings a front panel into line
  // with its case.
  SelectAnimation(SequenceMode ? 1 : 0, TableIndex, PortIndex);
  // SelectAnimation decides which image ColorPreview refers to, so the colour is applied only
  // after it.
  if (Image* preview = ColorPreview.Get()) preview->color = Opaque(lastColor);
}

void RGBMaster::SelectAnimationWithButton(int index) { SelectAnimation(index, TableIndex, PortIndex); }

void RGBMaster::SelectAnimation(int index, int tableIndex, int slotIndex) {
  (void)tableIndex;
  (void)slotIndex;
  ShowMarks(AnimationSettings.Get(), kModeMark, index);
  if (index != 0 && index != 1) return;
  const std::vector<LitPart*> parts = PartsForChange();
  // With nothing to edit, SequenceMode and the stored flags stay as they were.
  if (parts.empty()) return;
  SequenceMode = index == 1;
  if (SequenceSettings) SequenceSettings->SetActive(SequenceMode);
  if (StaticColorPreview) StaticColorPreview->SetActive(!SequenceMode);
  // The mode is stored once per part, under its first group; colours are stored for every group.
  for (LitPart* part : parts)
    if (!part->LedGroups().empty()) SetBool(Prefs(), KeysOf(part->LedGroups().front()).SequenceFormat(), SequenceMode);
  if (!SequenceMode) {
    GameObject* swatch = StaticColorPreview ? StaticColorPreview->Child(0) : nullptr;
    // In static mode the picker edits this swatch; in sequence mode SelectBlock picks the image
    // instead.
    ColorPreview = swatch ? swatch->GetComponent<Image>() : nullptr;
    UpdateLeds();
    return;
  }
  const LedPart& first = *FirstGroup();
  for (std::size_t b = 0; b < SrquencePreview.size(); ++b) {
    Image* image = SrquencePreview[b].Get();
    if (!image) continue;
    image->color = Opaque(KeysOf(first).ReadSequenceColor(Prefs(), static_cast<int>(b), Rgb(first.StandartColor)));
    if (auto* tap = image->Owner()->Parent() ? image->Owner()->Parent()->GetComponent<Button>() : nullptr) {
      // This runs on every selection and mode change, so the old handler is removed first;
      // otherwise one tap would call SelectBlock several times.
      tap->onClick.RemoveAllListeners();
      tap->onClick.Add([this, b] { SelectBlock(static_cast<int>(b)); });
    }
  }
  SelectedBlock = std::clamp(SelectedBlock, 0, LedKeys::kSequenceBlocks - 1);
  // Has to follow the loop above, because SelectBlock takes the picker's colour from the preview
  // image just filled.
  SelectBlock(SelectedBlock);
  UpdateLeds();
}

// One of the six sequence colours becomes the one the picker edits.
void RGBMaster::SelectBlock(int block) {
  if (block < 0 || static_cast<std::size_t>(block) >= SrquencePreview.size()) return;
  SelectedBlock = block;
  for (std::size_t b = 0; b < SrquencePreview.size(); ++b)
    if (const Image* image = SrquencePreview[b].Get())
      if (GameObject* mark = image->Owner()->Parent() ? image->Owner()->Parent()->Child(kBlockMark) : nullptr)
        mark->SetActive(static_cast<int>(b) == block);
  // From here on setColor and CopyColor work on this block's image. A missing image leaves
  // lastColor and the picker alone.
  ColorPreview = SrquencePreview[static_cast<std::size_t>(block)];
  if (const Image* preview = ColorPreview.Get()) {
    lastColor = Rgb(preview->color);
    ShowPickerColor(lastColor);
  }
}

void RGBMaster::setColor(Color color) {
  // Without a preview or a selection there is nowhere to put the colour, so the picker's change is
  // dropped.
  if (!ColorPreview || selected_ < 0) return;
  const Vector3 colour = Rgb(color);
  // A drag on the picker changes the colour every frame: one commit for all the groups.
  const bool stored = Prefs().Transaction([&] {
    for (LitPart* part : PartsForChange())
      for (const LedPart& group : part->LedGroups()) {
        const LedKeys keys = KeysOf(group);
        // All groups of the part get the same colour, but in sequence mode only at the selected
        // block; the other blocks keep theirs.
        SetVector3(Prefs(), SequenceMode ? keys.SequenceColor(SelectedBlock) : keys.StaticColor(), colour);
      }
  });
  if (!stored) {
    Log::Error("RGBMaster: the store refused the colour; the lighting stays as it was");
    return;
  }
  // The preview and lastColor change only after the commit, so after a refusal they still show
  // what is stored.
  lastColor = colour;
  ColorPreview->color = Opaque(colour);
  UpdateLeds();
}

void RGBMaster::CopyColor() {
  // In sequence mode the copy comes from the selected block's image; otherwise it is the last
  // colour read or set.
  ColorInCopy = SequenceMode && ColorPreview ? Rgb(ColorPreview->color) : lastColor;
  SetVector3(Prefs(), kCopyKey, ColorInCopy);
  FillCopyBuffer = true;
  Log::Info(MakeKey("ColorInCopy: ", FloatText(ColorInCopy.x), " ", FloatText(ColorInCopy.y), " ",
                    FloatText(ColorInCopy.z)));
}

void RGBMaster::PasteColor() {
  if (!FillCopyBuffer || !ColorPreview) return;
  ShowPickerColor(ColorInCopy);
  // Pasting takes the same path as a picker change, so it reaches every group of the selected part
  // and is stored at once.
  setColor(Opaque(ColorInCopy));
}

// ---- showing it ----

void RGBMaster::ShowPickerColor(Vector3 colour) {
  if (ColorPicker* picker = colorPicker.Get()) picker->SetColorWithoutNotify(Opaque(colour));
  ShowPickerHue();
}

// The saturation and value area shows the picker's hue, which a touch on the hue bar may
// change without changing the colour (a grey stays grey).
void RGBMaster::ShowPickerHue() {
  const ColorPicker* picker = colorPicker.Get();
  Image* area = PickerHue.Get();
  // Called every frame from OnUpdate, so it returns early unless the hue differs from the one last
  // painted.
  if (!picker || !area || picker->GetHsv().h == shownHue_) return;
  shownHue_ = picker->GetHsv().h;
  // Full saturation and value give the pure hue, whatever the colour being edited.
  area->color = FromHsv({shownHue_, 1, 1});
}

// Turns on the mark of the child at position `shown` and turns off the others; children without a
// mark are passed over.
void RGBMaster::ShowMarks(const GameObject* parent, std::size_t markChild, int shown) const {
  if (!parent) return;
  for (std::size_t i = 0; i < parent->ChildCount(); ++i)
    if (GameObject* mark = parent->Child(i)->Child(markChild)) mark->SetActive(static_cast<int>(i) == shown);
}

void RGBMaster::UpdateLeds() {
  const Case* computer = EditedCase();
  if (!computer) return;
  // Refreshes all the lit parts, not just the edited one, since parts such as the fans of one
  // graphics card share a place and may read the same keys.
  for (const LitPlace& place : LitPartsOf(*computer)) place.part->UpdateLedColor(Prefs(), TableIndex, place.slot);
  Table->SyncAllComponents();
}

}  // namespace kb
