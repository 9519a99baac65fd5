/*
 * Narrows the cards of the open inventory page by options, by numeric ranges and by a switch for
 * what fits the current build. Build makes the widgets once, SetFilterList fills the menu with a
 * button per parameter of a page, and SelectParametr swaps the menu for that parameter's options
 * or bounds. Edits land in PagesFilterParametrs, which the labels, settings rows and card checks
 * read back, and then UplateInventoryWithFilter shows or hides cards by CheckForShowItem.
 * OpenedPageIndex picks both the parameter group and the screen's page, so SetFilterList has to
 * set it before a parameter is chosen.
 */
#include "store/InventoryFilter.h"

#include <charconv>
#include <utility>

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shell/LocalizationManager.h"
#include "store/InventoryFilterFit.h"
#include "store/InventoryScreen.h"
#include "store/ScreenWidgets.h"

namespace kb {

KB_REGISTER_COMPONENT(InventoryFilter);

namespace {

constexpr float kRowHeight = 56;
// The header, the OnlySupport button and the Reset button start at 0, 1 and 2 steps from the top,
// so the menu and settings areas begin at the third. The step in Build has to stay equal to the
// one used here.
constexpr float kTop = 3 * (ScreenStyle::kBarHeight + 8);

std::string T(std::string_view key) { return LocalizationManager::GetTranslate(key, -1); }

// The enumerator's value indexes its table of names, so a parameter's translation key follows the
// spelling of its enumerator.
std::string NameKey(ParametrType type) {
  return "InventoryFiler_" + std::string(EnumNames(type)[static_cast<std::size_t>(type)]);
}

// Finds the text by the child name "Label" that SetFilterList gives it; null when the button has
// no such child.
Text* ButtonText(GameObject& button) {
  GameObject* label = button.FindChild("Label");
  return label ? label->GetComponent<Text>() : nullptr;
}

}  // namespace

// The widgets that Build creates are left out, since they exist only at run time.
void InventoryFilter::Fields(FieldVisitor& v) {
  v.Field("FilterButton", FilterButton);
  v.Field("GradientImage", GradientImage);
  v.Field("InventoryScript", InventoryScript);
  v.Field("PagesFilterParametrs", PagesFilterParametrs);
  v.Field("OnlySupport", OnlySupport);
  v.Field("OpenedPageIndex", OpenedPageIndex);
  v.Method("SelectParametr", this, &InventoryFilter::SelectParametr);
  v.Method("SetOnlySupport", this, &InventoryFilter::SetOnlySupport);
  v.Method("ResetFilter", this, &InventoryFilter::ResetFilter);
  v.Method("ReturnToMenu", this, &InventoryFilter::ReturnToMenu);
  v.Method("Open", this, &InventoryFilter::Open);
  v.Method("Close", this, &InventoryFilter::Close);
}

void InventoryFilter::OnCreate() { Build(); }

// Build comes first so that InitFilter finds the lists in place, and ReturnToMenu last so that the
// panel comes up on the parameter list, not on settings left from before.
void InventoryFilter::OnEnable() {
  Build();
  if (InventoryScreen* screen = Screen()) screen->InitFilter(OpenedPageIndex);
  ReturnToMenu();
}

// ---- building ----

void InventoryFilter::Build() {
  // Several entry points call Build because any of them may come first; the flag keeps a second
  // set of widgets from being added.
  if (built_) return;
  built_ = true;
  // A list that is already filled is kept as it is; only an empty one gets every parameter type,
  // in enumeration order within each page.
  if (PagesFilterParametrs.empty())
    for (std::size_t t = 0; t < kParametrTypeCount; ++t) {
      const auto type = static_cast<ParametrType>(t);
      const auto page = static_cast<std::size_t>(FilterPage(type));
      // Grows the list just far enough: a first type on page 3 makes 4 groups, and groups 0 to 2
      // stay empty unless a later type lands there.
      if (PagesFilterParametrs.size() <= page) PagesFilterParametrs.resize(page + 1);
      Parametr parametr;
      parametr.ParametrType = type;
      PagesFilterParametrs[page].Parametrs.push_back(parametr);
    }
  World& world = *GetWorld();
  GameObject& root = *Owner();
  MakePanel(world, "Background", &root, WidgetBox::Fill(), ScreenStyle::kBackground);
  GameObject* header = MakePanel(world, "Header", &root, WidgetBox::Top(ScreenStyle::kBarHeight), ScreenStyle::kBar)->Owner();
  MakeLocalizedLabel(world, "Title", header, {{0, 0}, {1, 1}, {0, 0.5f}, {16, 0}, {-140, 0}}, "InventoryFilter_Title",
                     ScreenStyle::kTitleSize);
  OnClick(MakeButton(world, "Close", header, WidgetBox::At({1, 0.5f}, {110, 44}, {-63, 0}), ScreenStyle::kQuiet,
                     "InventoryFilter_Close"),
          this, [](InventoryFilter& filter) { filter.Close(); });
  const float step = ScreenStyle::kBarHeight + 8;
  Button* only = MakeButton(world, "OnlySupport", &root, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -step}, {-16, kRowHeight}},
                            ScreenStyle::kCard, "InventoryFilter_OnlySupport");
  OnlySupportIndicator =
      MakePanel(world, "Indicator", only->Owner(), WidgetBox::At({0, 0.5f}, {24, 24}, {24, 0}), {0.22f, 0.8f, 0.45f, 1})
          ->Owner();
  OnlySupportIndicator->SetActive(false);
  OnClick(only, this, [](InventoryFilter& filter) { filter.SetOnlySupport(); });
  OnClick(MakeButton(world, "Reset", &root, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -2 * step}, {-16, kRowHeight}},
                     ScreenStyle::kQuiet, "InventoryFilter_Reset"),
          this, [](InventoryFilter& filter) { filter.ResetFilter(); });

  // Menu and Settings cover the same area, so only one of them is active at a time; Settings
  // starts hidden.
  GameObject* menu = MakeWidget(world, "Menu", &root, WidgetBox::Between(kTop, 0));
  MenuPart = menu;
  ParametrsTransform = MakeScrollList(world, menu, WidgetBox::Fill(), 8)->content->Owner();
  GameObject* settings = MakeWidget(world, "Settings", &root, WidgetBox::Between(kTop, 0));
  SettingsPart = settings;
  // SelectParametr looks the heading up by the path "Header/Heading", so these two names have to
  // stay in step with it.
  GameObject* bar = MakePanel(world, "Header", settings, WidgetBox::Top(ScreenStyle::kBarHeight), ScreenStyle::kBar)->Owner();
  OnClick(MakeButton(world, "Back", bar, WidgetBox::At({0, 0.5f}, {120, 44}, {70, 0}), ScreenStyle::kQuiet,
                     "InventoryFilter_Back"),
          this, [](InventoryFilter& filter) { filter.ReturnToMenu(); });
  MakeLabel(world, "Heading", bar, {{0, 0}, {1, 1}, {0, 0.5f}, {146, 0}, {-160, 0}}, "", ScreenStyle::kTextSize);
  SettingsTransform =
      MakeScrollList(world, settings, WidgetBox::Between(ScreenStyle::kBarHeight, 0), 8)->content->Owner();
  settings->SetActive(false);
}

// ---- the parameter list ----

const FilterGroup* InventoryFilter::Group(int pageIndex) const {
  // Page 0 has no filter, so even a group stored there is ignored. A group without parameters also
  // gives null, which lets callers treat both as nothing to filter.
  if (pageIndex <= 0 || static_cast<std::size_t>(pageIndex) >= PagesFilterParametrs.size()) return nullptr;
  const FilterGroup& group = PagesFilterParametrs[static_cast<std::size_t>(pageIndex)];
  return group.Parametrs.empty() ? nullptr : &group;
}

FilterGroup* InventoryFilter::Group(int pageIndex) {
  // Reuses the const lookup and its checks; the cast only restores the write access this non-const
  // object already has.
  return const_cast<FilterGroup*>(std::as_const(*this).Group(pageIndex));
}

void InventoryFilter::SetFilterList(int PageIndex) {
  Build();
  // All pages put their buttons into the one shared list, so the buttons of every group are
  // removed, not just those of the page being left.
  for (FilterGroup& group : PagesFilterParametrs)
    for (Parametr& parametr : group.Parametrs) {
      if (parametr.ButtonObject) GetWorld()->Destroy(parametr.ButtonObject.Get());
      parametr.ButtonObject = nullptr;
    }
  OpenedPageIndex = PageIndex;
  // The page index is stored even when the page has no parameters; the menu is then left empty and
  // the cards are not checked again here.
  FilterGroup* group = Group(PageIndex);
  if (!group) return;
  World& world = *GetWorld();
  for (std::size_t i = 0; i < group->Parametrs.size(); ++i) {
    Parametr& parametr = group->Parametrs[i];
    Button* button = MakeButton(world, std::string(EnumNames(parametr.ParametrType)[static_cast<std::size_t>(parametr.ParametrType)]),
                                ParametrsTransform.Get(), WidgetBox::Fill(), ScreenStyle::kCard, "");
    MakeLabel(world, "Label", button->Owner(), WidgetBox::Fill(12), "", ScreenStyle::kTextSize);
    SetRowHeight(*button->Owner(), kRowHeight);
    parametr.ButtonObject = button->Owner();
    ShowLabel(parametr);
    // The handler keeps the position in the group, not a pointer, and SelectParametr checks it
    // against the group open at the time of the click.
    const int id = static_cast<int>(i);
    OnClick(button, this, [id](InventoryFilter& filter) { filter.SelectParametr(id); });
  }
  UplateInventoryWithFilter();
}

// A parameter with option labels is shown as a choice, any other as a range. The choice appears
// only once it is needed and its index is valid; a negative index turns into a huge unsigned
// number and so falls back to the "all" text.
std::string InventoryFilter::ButtonLabel(const Parametr& parametr) const {
  const std::string name = T(NameKey(parametr.ParametrType));
  const std::vector<std::string> options = OptionLabels(parametr.ParametrType);
  if (!options.empty())
    return parametr.needThisParametr && static_cast<std::size_t>(parametr.SelectIndex) < options.size()
               ? name + " " + options[static_cast<std::size_t>(parametr.SelectIndex)]
               : name + " " + T("InventoryFiler_All");
  if (!parametr.needMinValue && !parametr.needMaxValue) return name + " " + T("InventoryFiler_All");
  const std::string unit(RangeUnit(parametr.ParametrType));
  // With bounds 450 and 750 and the unit "W" the label ends in "450 W - 750 W"; without a unit it
  // ends in "450 - 750".
  const auto bound = [&unit](int value) { return std::to_string(value) + (unit.empty() ? "" : " " + unit); };
  return name + " " + bound(parametr.Range_MinValue) + " - " + bound(parametr.Range_MaxValue);
}

void InventoryFilter::ShowLabel(const Parametr& parametr) const {
  if (!parametr.ButtonObject) return;
  if (Text* label = ButtonText(*parametr.ButtonObject)) label->SetText(ButtonLabel(parametr));
}

// ---- one parameter's settings ----

void InventoryFilter::SelectParametr(int ParametrID) {
  FilterGroup* group = Group(OpenedPageIndex);
  if (!group || ParametrID < 0 || static_cast<std::size_t>(ParametrID) >= group->Parametrs.size()) return;
  // The settings list is shared by all parameters, so the rows of the last one go before new ones
  // are built.
  ClearSettings();
  const Parametr& parametr = group->Parametrs[static_cast<std::size_t>(ParametrID)];
  if (GameObject* heading = SettingsPart->FindPath("Header/Heading"))
    heading->GetComponent<Text>()->SetText(T(NameKey(parametr.ParametrType)));
  // The absence of option labels is what marks a parameter as a range; ButtonLabel and
  // CheckForShowItem decide by the same test.
  if (OptionLabels(parametr.ParametrType).empty()) BuildRange(ParametrID);
  else BuildOptions(ParametrID);
  UplateInventoryWithFilter();
  MenuPart->SetActive(false);
  SettingsPart->SetActive(true);
}

// Group and ParametrID are used unchecked here, so the caller has to validate them first, as
// SelectParametr does.
void InventoryFilter::BuildOptions(int ParametrID) {
  World& world = *GetWorld();
  const Parametr& parametr = Group(OpenedPageIndex)->Parametrs[static_cast<std::size_t>(ParametrID)];
  const std::vector<std::string> options = OptionLabels(parametr.ParametrType);
  for (std::size_t k = 0; k < options.size(); ++k) {
    Button* button = MakeButton(world, options[k], SettingsTransform.Get(), WidgetBox::Fill(), ScreenStyle::kCard, "");
    MakeLabel(world, "Label", button->Owner(), {{0, 0}, {1, 1}, {0, 0.5f}, {56, 0}, {-68, 0}}, options[k],
              ScreenStyle::kTextSize);
    GameObject* mark = MakePanel(world, "Mark", button->Owner(), WidgetBox::At({0, 0.5f}, {24, 24}, {28, 0}),
                                 {0.22f, 0.8f, 0.45f, 1})->Owner();
    // SelectIndex is 0 by default, so needThisParametr is tested too; otherwise the first option
    // would look chosen before anything was picked.
    mark->SetActive(parametr.needThisParametr && parametr.SelectIndex == static_cast<int>(k));
    SetRowHeight(*button->Owner(), kRowHeight);
    const int option = static_cast<int>(k);
    OnClick(button, this, [ParametrID, option](InventoryFilter& filter) { filter.SelectOption(ParametrID, option); });
  }
}

void InventoryFilter::SelectOption(int ParametrID, int option) {
  FilterGroup* group = Group(OpenedPageIndex);
  if (!group || ParametrID < 0 || static_cast<std::size_t>(ParametrID) >= group->Parametrs.size()) return;
  Parametr& parametr = group->Parametrs[static_cast<std::size_t>(ParametrID)];
  parametr.needThisParametr = true;
  parametr.SelectIndex = option;
  // A row's position in the list is taken as its option number, so the list may hold only the
  // option rows, in the order BuildOptions adds them.
  for (std::size_t k = 0; k < SettingsTransform->ChildCount(); ++k)
    if (GameObject* mark = SettingsTransform->Child(k)->FindChild("Mark")) mark->SetActive(static_cast<int>(k) == option);
  ShowLabel(parametr);
  UplateInventoryWithFilter();
}

// Like BuildOptions, relies on the caller having checked ParametrID. SetRange finds the fields
// again by the row names "Min" and "Max" and the child name "Field".
void InventoryFilter::BuildRange(int ParametrID) {
  World& world = *GetWorld();
  const Parametr& parametr = Group(OpenedPageIndex)->Parametrs[static_cast<std::size_t>(ParametrID)];
  const std::string unit(RangeUnit(parametr.ParametrType));
  const auto row = [&](const std::string& name, const std::string& key, bool upper, bool set, int value) {
    GameObject* line = MakeWidget(world, name, SettingsTransform.Get(), WidgetBox::Fill());
    SetRowHeight(*line, kRowHeight);
    MakeLocalizedLabel(world, "Label", line, {{0, 0}, {0, 1}, {0, 0.5f}, {8, 0}, {90, 0}}, key, ScreenStyle::kTextSize);
    InputField* field = MakeSearchField(world, "Field", line, {{0, 0}, {1, 1}, {0, 0.5f}, {104, 0}, {-190, -6}}, "");
    // An unset bound is shown as an empty field, not as 0.
    field->SetTextWithoutNotify(set ? std::to_string(value) : "");
    MakeLabel(world, "Unit", line, {{1, 0}, {1, 1}, {1, 0.5f}, {-8, 0}, {70, 0}}, unit, ScreenStyle::kTextSize);
    // The handler holds a reference to the panel and tests it before use, as the edit may end
    // after the panel is gone.
    field->onEndEdit.Add([self = Ref<InventoryFilter>(this), ParametrID, upper](const Argument& text) {
      if (self) self->SetRange(ParametrID, upper, text.AsString().value_or(""));
    });
  };
  row("Min", "InventoryFiler_From", false, parametr.needMinValue, parametr.Range_MinValue);
  row("Max", "InventoryFiler_To", true, parametr.needMaxValue, parametr.Range_MaxValue);
}

// The whole text has to be a number: "120" gives 120, while "12a", " 12", "-5", an empty text and
// a number too large for int all give 0, which SetRange takes as no bound.
int InventoryFilter::getSaveRangeValue(const std::string& str) {
  int value = 0;
  const auto [end, ec] = std::from_chars(str.data(), str.data() + str.size(), value);
  return ec == std::errc() && end == str.data() + str.size() && value > 0 ? value : 0;
}

void InventoryFilter::SetRange(int ParametrID, bool upper, const std::string& text) {
  FilterGroup* group = Group(OpenedPageIndex);
  if (!group || ParametrID < 0 || static_cast<std::size_t>(ParametrID) >= group->Parametrs.size()) return;
  Parametr& parametr = group->Parametrs[static_cast<std::size_t>(ParametrID)];
  const int value = getSaveRangeValue(text);
  // Both names refer to the stored parameter, so the lines below change its lower or upper bound
  // in place.
  int& bound = upper ? parametr.Range_MaxValue : parametr.Range_MinValue;
  bool& set = upper ? parametr.needMaxValue : parametr.needMinValue;
  bound = value;
  set = value != 0;
  // The bound just typed gives way, not the other one: with a minimum of 100, a maximum typed as
  // 50 becomes 100; with a maximum of 150, a minimum typed as 200 becomes 150.
  if (set && upper && parametr.needMinValue && bound < parametr.Range_MinValue) bound = parametr.Range_MinValue;
  if (set && !upper && parametr.needMaxValue && bound > parametr.Range_MaxValue) bound = parametr.Range_MaxValue;
  // Writes back what was really stored, so a clamped number or a rejected text does not stay in
  // the field.
  if (GameObject* field = SettingsTransform->FindPath(upper ? "Max/Field" : "Min/Field"))
    field->GetComponent<InputField>()->SetTextWithoutNotify(set ? std::to_string(bound) : "");
  // Stays true even when the bound was cleared; with neither bound set, CheckForShowItem finds
  // nothing to compare and lets the card through.
  parametr.needThisParametr = true;
  ShowLabel(parametr);
  UplateInventoryWithFilter();
}

void InventoryFilter::ClearSettings() {
  if (!SettingsTransform) return;
  // Goes from the last child to the first, so the remaining indices hold even if Destroy takes a
  // child out of the list at once.
  for (std::size_t k = SettingsTransform->ChildCount(); k-- > 0;) GetWorld()->Destroy(SettingsTransform->Child(k));
}

// ---- the panel ----

void InventoryFilter::SetOnlySupport() {
  OnlySupport = !OnlySupport;
  if (OnlySupportIndicator) OnlySupportIndicator->SetActive(OnlySupport);
  UplateInventoryWithFilter();
}

void InventoryFilter::ReturnToMenu() {
  Build();
  MenuPart->SetActive(true);
  SettingsPart->SetActive(false);
  ClearSettings();
}

void InventoryFilter::Open() { Owner()->SetActive(true); }

void InventoryFilter::Close() { Owner()->SetActive(false); }

void InventoryFilter::ResetFilter() {
  OnlySupport = false;
  if (OnlySupportIndicator) OnlySupportIndicator->SetActive(false);
  // Clears the parameters of all pages, not only the open one; ShowLabel skips those that have no
  // button now.
  for (FilterGroup& group : PagesFilterParametrs)
    for (Parametr& parametr : group.Parametrs) {
      parametr.needThisParametr = parametr.needMinValue = parametr.needMaxValue = false;
      parametr.SelectIndex = parametr.Range_MinValue = parametr.Range_MaxValue = 0;
      ShowLabel(parametr);
    }
  // Open settings rows would still show the old choice or bounds, so the panel goes back to the
  // menu, which discards them.
  if (SettingsPart && SettingsPart->ActiveSelf()) ReturnToMenu();
  UplateInventoryWithFilter();
}

// ---- deciding ----

void InventoryFilter::UplateInventoryWithFilter() {
  InventoryScreen* screen = Screen();
  // The page may be missing from the screen, for instance before its pages are built; nothing is
  // shown or hidden then.
  if (!screen || OpenedPageIndex < 0 || static_cast<std::size_t>(OpenedPageIndex) >= screen->PagesLocalObjects.size())
    return;
  const PageLocalObject& page = screen->PagesLocalObjects[static_cast<std::size_t>(OpenedPageIndex)];
  if (!page.ContentScroller || !page.ContentScroller->content) return;
  GameObject* list = page.ContentScroller->content->Owner();
  CurrentItemsParent = list;
  CurrentItemsCount = static_cast<int>(list->ChildCount());
  for (std::size_t i = 0; i < list->ChildCount(); ++i) {
    GameObject* element = list->Child(i);
    // Children without an InventoryItem keep their state. A hidden card stays in the list, so a
    // later pass can show it again.
    if (const InventoryItem* card = element->GetComponent<InventoryItem>()) element->SetActive(CheckForShowItem(*card));
  }
}

// The card has to pass every test: stock first, then the fit to the build if that switch is on,
// then each parameter in use on the open page.
bool InventoryFilter::CheckForShowItem(const InventoryItem& card) const {
  const ItemObject* item = card.itemScriptableObject;
  const InventoryScreen* screen = Screen();
  if (!item || !screen) return false;
  // Without a table there is no build to compare with, so the switch hides everything.
  if (OnlySupport && !TableScript) return false;
  const Inventory* stock = screen->InventoryScript ? screen->InventoryScript.Get() : Inventory::instance.Get();
  if (!stock) return false;
  // An item that has run out still shows when it is unlimited or the screen is in debug mode.
  if (stock->GetCount(*item) <= 0 && !item->Unlimited && !screen->debug) return false;
  const GameObject* model = stock->FindTemplate(*item);
  if (OnlySupport && !FitsTheBuild(*item, model, TableScript.Get(), CaseScript.Get())) return false;
  const FilterGroup* group = Group(OpenedPageIndex);
  // Parameters are read from the model, so a card without one cannot be filtered by them and
  // shows; so does any card on a page without parameters.
  if (!group || !model) return true;
  for (const Parametr& parametr : group->Parametrs) {
    if (!parametr.needThisParametr) continue;
    if (!OptionLabels(parametr.ParametrType).empty()) {
      if (!OptionHolds(parametr.ParametrType, *model, parametr.SelectIndex)) return false;
      continue;
    }
    const std::optional<float> value = ItemValue(parametr.ParametrType, *model);
    if (!value) continue;  // a cooler with neither record passes
    // Both bounds are inclusive: with 100 to 200, the values 100 and 200 pass and 201 does not.
    if (parametr.needMinValue && *value < static_cast<float>(parametr.Range_MinValue)) return false;
    if (parametr.needMaxValue && *value > static_cast<float>(parametr.Range_MaxValue)) return false;
  }
  return true;
}

InventoryScreen* InventoryFilter::Screen() const {
  return InventoryScript ? InventoryScript.Get() : InventoryScreen::instance.Get();
}

}  // namespace kb
