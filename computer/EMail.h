#pragma once
// The mail: the room's orders (Career) as messages. The list shows up to FillSize orders not
// yet paid, in mission order; an entry made from MessageTemplate has its unread mark (child
// 0), sender (1), subject (2) and price (3). Opening a message marks it read for good and
// shows its page: sender, subject, text, what the computer must have, the payment, where the
// order stands, and the accept button (its first child its label) until the order is paid.

#include <string>
#include <vector>

#include "computer/Career.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace kb {

class EMail final : public Component {
  KB_COMPONENT(EMail)
 public:
  // Saved per mission index: the message has been opened.
  static constexpr std::string_view kReadKey = "UserReadTheMassage:";

  Ref<GameObject> MenuPage;
  Ref<GameObject> MessagePage;
  Ref<GameObject> MessageTemplate;
  Ref<GameObject> MessagesTransform;
  Ref<GameObject> EmptyNotice;  // shown when no order is waiting
  int FillSize = 5;
  int LastMission = -1;

  // The message page's labels and its accept button.
  Ref<GameObject> MessageSender;
  Ref<GameObject> MessageSubject;
  Ref<GameObject> MessageText;
  Ref<GameObject> MessageRequirements;
  Ref<GameObject> MessagePrice;
  Ref<GameObject> MessageStatus;
  Ref<GameObject> AcceptButton;

  // The text keys the mail writes itself (the asset check looks for their translations).
  static std::vector<std::string> CodeTextKeys();

  // Bound to the accept button: accepts the order LastMission.
  void SelectMission();
  void OpenMessage(int mission);
  // Bound to the message page's back button.
  void BackToList();

  void Fields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;

 private:
  void FillList();
  void ShowStatus(const std::string& key);
  void ShowOrderState();
  std::string RequirementLines(const Mission& mission) const;
};

}  // namespace kb
