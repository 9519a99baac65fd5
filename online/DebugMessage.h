#pragma once
// The problem-report form: the player's text, up to a few pictures, and a send that mails
// them to the support mailbox. Each player has a small quota of reports, kept in the store.
// A report counts only once the mail server has accepted it; until then the text and the
// pictures stay, and a failure is shown as one.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/net/MimeMessage.h"
#include "engine/scene/Component.h"
#include "online/ReportMail.h"

namespace kb {

class GalleryPicker;
class GameObject;
class Graphic;
class InputField;
class RawImage;
class Text;

inline constexpr const char* kReportsCountKey = "DebugMessageReportsCount";

// One attachment place; it is used exactly when its entry exists.
struct MailFile {
  std::string Path;
  MailAttachment File;  // the bytes as read when the picture was picked
  std::shared_ptr<Texture> Picture;
  Ref<GameObject> Button;
};

class DebugMessage final : public Component {
  KB_COMPONENT(DebugMessage)
 public:
  Ref<GameObject> FileViewport;
  Ref<RawImage> FileViewportTexture;
  Ref<Text> MessageCharacterCount;
  Ref<Text> MessageFilesCount;
  Ref<GameObject> FilesList;
  Ref<GameObject> FileEntryPrefab;  // a thumbnail button (first child) and a remove button
  int FilesCount = 3;               // the number of attachment places
  Ref<InputField> bodyMessage;
  Ref<GalleryPicker> Picker;  // the pictures a report can take
  int MaxReportPerPlayer = 3;
  Ref<GameObject> Notification;
  std::vector<Ref<Graphic>> NotificationForm;
  Color SucsesColor{0.2f, 0.7f, 0.3f, 1};
  Ref<Text> SucsesText;
  Color ErrorColor{0.8f, 0.2f, 0.2f, 1};
  Ref<Text> ErrorText;

  // Run time.
  int ReportsLeft = 0;
  std::vector<MailFile> FilesArray;
  // Where the device's facts come from (tests put in their own).
  std::function<ReportFacts()> factsSource = SystemReportFacts;

  void Fields(FieldVisitor& v) override;

  void Send();
  // Opens the picker on the game's picture folder; a picked picture is attached.
  void AddFileFromStorage();
  // Attaches a picture the player picked: read once now, a regular file of bounded size that
  // decodes as a picture. False (logged) when it is refused or no place is free.
  bool AttachPicture(const std::string& path);
  void RemoveFile(int index);
  void UpdateCharacterCount();
  void UpdateFilesCount();
  void ShowFile(int index);
  void CloseFile();
  bool IsSending() const { return sending_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int UsedFiles() const;
  void BindEntry(GameObject& entry, int index);
  void ClearForm();
  void SendFinished(bool accepted, const std::string& error);
  void Notify(bool success);
  Sequence FadeNotification();

  bool sending_ = false;
};

}  // namespace kb
