/*
 * Shows the orders of Career as a list of messages and one message page. Showing the component
 * rebuilds the list; a tap on an entry goes to OpenMessage, which notes the order in LastMission,
 * fills the page and ends in ShowOrderState. SelectMission and ShowOrderState work on LastMission,
 * so a message has to be opened before its order can be accepted. Whether an order is accepted or
 * paid is asked of Career each time and not kept here; only the read marks are saved by this code.
 */
#include "computer/EMail.h"

#include "computer/ChromeText.h"
#include "core/FloatText.h"
#include "core/Inventory.h"
#include "core/SaveKeys.h"
#include "core/TypedPrefs.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace kb {

KB_REGISTER_COMPONENT(EMail);

namespace {

std::string PriceText(float price) { return FloatText(price) + " $"; }

// The item's own name where the catalogue has it: names are the same in every language.
std::string ItemName(const std::string& itemKey) {
  // Without an inventory, or for a key the catalogue lacks, the key itself is shown, so a line is
  // never left without an item.
  const Inventory* inventory = Inventory::instance.Get();
  const ItemObject* item = inventory ? inventory->GetItemClass(itemKey) : nullptr;
  return item ? item->NameKey : itemKey;
}

constexpr const char* kStatusOpen = "Mail_Status_Open";
constexpr const char* kStatusAccepted = "Mail_Status_Accepted";
constexpr const char* kStatusPaid = "Mail_Status_Paid";
constexpr const char* kStatusNoPlace = "Mail_Status_NoPlace";
constexpr const char* kAccept = "Mail_Accept";
constexpr const char* kAccepted = "Mail_Accepted";
constexpr const char* kPayment = "Mail_Payment";
constexpr const char* kAnyPart = "Mail_AnyPart";

std::string PartKey(OrderPart part) { return "Mail_Part_" + std::string(PartName(part)); }

}  // namespace

std::vector<std::string> EMail::CodeTextKeys() {
  std::vector<std::string> keys = {kStatusOpen, kStatusAccepted, kStatusPaid, kStatusNoPlace,
                                   kAccept,     kAccepted,       kPayment,    kAnyPart};
  // The loop ends at PSU, so a part added after it in OrderPart would be missing from the keys
  // until this bound is moved.
  for (int part = 0; part <= static_cast<int>(OrderPart::PSU); ++part) keys.push_back(PartKey(static_cast<OrderPart>(part)));
  return keys;
}

void EMail::Fields(FieldVisitor& v) {
  v.Field("MenuPage", MenuPage);
  v.Field("MessagePage", MessagePage);
  v.Field("MessageTemplate", MessageTemplate);
  v.Field("MessagesTransform", MessagesTransform);
  v.Field("EmptyNotice", EmptyNotice);
  v.Field("FillSize", FillSize);
  v.Field("MessageSender", MessageSender);
  v.Field("MessageSubject", MessageSubject);
  v.Field("MessageText", MessageText);
  v.Field("MessageRequirements", MessageRequirements);
  v.Field("MessagePrice", MessagePrice);
  v.Field("MessageStatus", MessageStatus);
  v.Field("AcceptButton", AcceptButton);
  v.Method("SelectMission", this, &EMail::SelectMission);
  v.Method("OpenMessage", this, &EMail::OpenMessage);
  v.Method("BackToList", this, &EMail::BackToList);
}

// Each time the page is shown, so orders paid meanwhile have left the list.
void EMail::OnEnable() {
  FillList();
  // The message page may have been left open when the mail was hidden, and its order may have been
  // paid since, so its status and button are read again.
  if (MessagePage && MessagePage->ActiveSelf()) ShowOrderState();
}

// Paid orders leave the list, so later orders come in as earlier ones are done.
void EMail::FillList() {
  // The loop waits for the child count to reach zero, so it needs DestroyImmediate: entries
  // destroyed at the end of the frame would still be counted and the loop would not end. Clearing
  // comes before the checks below, so old entries go even when there is no Career.
  if (MessagesTransform)
    while (MessagesTransform->ChildCount() > 0) GetWorld()->DestroyImmediate(MessagesTransform->Child(0));
  const Career* career = Career::instance.Get();
  int shown = 0;
  if (career && MessageTemplate && MessagesTransform)
    for (int mission = 0; mission < static_cast<int>(career->Missions.size()) && shown < FillSize; ++mission) {
      // Paid orders do not count towards FillSize. With a FillSize of 5 and orders 0 and 2 paid,
      // the list holds orders 1, 3, 4, 5 and 6, if there are that many.
      if (career->IsPaid(mission)) continue;
      const Mission& order = career->Missions[static_cast<std::size_t>(mission)];
      GameObject* entry = GetWorld()->Instantiate(*MessageTemplate, MessagesTransform.Get());
      // OpenMessage finds the entry by this exact name, so the two places must build it alike. The
      // number is the mission index, not the place in the list.
      entry->name = "Message " + std::to_string(mission);
      // The read mark is saved by mission index, so putting a new order between existing ones
      // would shift the saved marks onto other orders.
      if (GameObject* unread = entry->Child(0)) unread->SetActive(!GetBool(GetWorld()->Prefs(), MakeKey(kReadKey, mission)));
      ShowTextKey(entry->Child(1), order.OrderName);
      ShowTextKey(entry->Child(2), order.OrderPreviewTitle);
      ShowLiteralText(entry->Child(3), PriceText(order.OrderPrice));
      if (auto* button = entry->GetComponent<Button>()) button->onClick.Add([this, mission] { OpenMessage(mission); });
      ++shown;
    }
  // Also shown when Career or the template is absent, since nothing was listed then either.
  if (EmptyNotice) EmptyNotice->SetActive(shown == 0);
}

void EMail::OpenMessage(int mission) {
  const Career* career = Career::instance.Get();
  const Mission* order = career ? career->MissionAt(mission) : nullptr;
  // Checked before anything is saved or shown, so a bad index leaves the current page and
  // LastMission as they were.
  if (!order) {
    Log::Warning(MakeKey("Mail: there is no order ", mission));
    return;
  }
  SetBool(GetWorld()->Prefs(), MakeKey(kReadKey, mission), true);
  // BackToList only swaps the pages and does not rebuild the list, so the entry's unread mark has
  // to be hidden here. An order that is not in the list simply matches no entry.
  if (MessagesTransform)
    for (std::size_t i = 0; i < MessagesTransform->ChildCount(); ++i)
      if (GameObject* entry = MessagesTransform->Child(i); entry->name == "Message " + std::to_string(mission))
        if (GameObject* unread = entry->Child(0)) unread->SetActive(false);
  // Must be set before ShowOrderState below, which reads the order's state through it.
  LastMission = mission;
  if (MenuPage) MenuPage->SetActive(false);
  if (MessagePage) MessagePage->SetActive(true);
  ShowTextKey(MessageSender.Get(), order->OrderName);
  ShowTextKey(MessageSubject.Get(), order->OrderPreviewTitle);
  ShowTextKey(MessageText.Get(), order->OrderMainTitle);
  ShowLiteralText(MessageRequirements.Get(), RequirementLines(*order));
  ShowLiteralText(MessagePrice.Get(), LocalizationManager::GetTranslate(kPayment) + " " + PriceText(order->OrderPrice));
  ShowOrderState();
}

void EMail::BackToList() {
  if (MessagePage) MessagePage->SetActive(false);
  if (MenuPage) MenuPage->SetActive(true);
}

void EMail::SelectMission() {
  Career* career = Career::instance.Get();
  if (!career) {
    Log::Warning("Mail: the room has no orders");
    return;
  }
  // When there is no free place only the status line changes, and the button stays ready for
  // another try. After other results the state is read again from Career.
  const OrderAccept result = career->AcceptOrder(LastMission);
  if (result == OrderAccept::NoFreePlace) ShowStatus(kStatusNoPlace);
  else ShowOrderState();
}

void EMail::ShowOrderState() {
  const Career* career = Career::instance.Get();
  const bool paid = career && career->IsPaid(LastMission);
  const bool accepted = career && career->IsAccepted(LastMission);
  // An accepted order keeps its button, saying so; pressing it again changes nothing.
  if (AcceptButton) {
    AcceptButton->SetActive(!paid);
    ShowTextKey(AcceptButton->Child(0), accepted ? kAccepted : kAccept);
  }
  // Paid is tested before accepted, so an order that counts as both shows as paid. Without a
  // Career it shows as open.
  ShowStatus(paid ? kStatusPaid : accepted ? kStatusAccepted : kStatusOpen);
}

void EMail::ShowStatus(const std::string& key) { ShowTextKey(MessageStatus.Get(), key); }

// One line per requirement: the kind of part, the item or "any", and how many.
std::string EMail::RequirementLines(const Mission& mission) const {
  std::string lines;
  // An empty StringValue means that any item of that kind will do. Such a requirement with a count
  // of 2 gives "- part: any x2" in the translated words; a count of 1 gets no number. The line
  // break goes in front of later lines, so the text neither starts nor ends with an empty one.
  for (const Requirement& requirement : mission.Requirements) {
    const std::string part = LocalizationManager::GetTranslate(PartKey(PartOf(requirement.requirement)));
    const std::string item = requirement.StringValue.empty() ? LocalizationManager::GetTranslate(kAnyPart)
                                                             : ItemName(requirement.StringValue);
    if (!lines.empty()) lines += "\n";
    lines += "- " + part + ": " + item;
    if (requirement.Count() > 1) lines += " x" + std::to_string(requirement.Count());
  }
  return lines;
}

}  // namespace kb
