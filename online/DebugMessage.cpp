/*
 * Gathers a problem report, mails it in the background and shows how it went. FilesArray has a
 * fixed number of places, and a place's list entry doubles as its in-use mark, so counting,
 * attaching, removing and sending all test Button. Send checks the quota, text and mail settings,
 * builds the whole message and posts it to the network worker; SendFinished then either spends one
 * report and clears the form or leaves it as it was. Both outcomes, and a refusal before sending,
 * end in Notify, which restarts one named fade.
 */
#include "online/DebugMessage.h"

#include <algorithm>
#include <memory>

#include "computer/GalleryPicker.h"
#include "computer/PictureStore.h"
#include "engine/log/Log.h"
#include "engine/net/NetWorker.h"
#include "engine/net/SmtpSend.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RawImage.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "online/OnlineSettings.h"
#include "online/ReportPicture.h"

namespace kb {

KB_REGISTER_COMPONENT(DebugMessage);

namespace {
constexpr double kNotificationSeconds = 2.0;
constexpr std::string_view kFadeSequence = "DebugMessageFade";

// A text of nothing but one blank is no report.
bool IsEmptyReport(const std::string& text) { return text.empty() || text == " "; }
}  // namespace

void DebugMessage::Fields(FieldVisitor& v) {
  v.Field("FileViewport", FileViewport);
  v.Field("FileViewportTexture", FileViewportTexture);
  v.Field("MessageCharacterCount", MessageCharacterCount);
  v.Field("MessageFilesCount", MessageFilesCount);
  v.Field("FilesList", FilesList);
  v.Field("FileEntryPrefab", FileEntryPrefab);
  v.Field("FilesCount", FilesCount);
  v.Field("bodyMessage", bodyMessage);
  v.Field("Picker", Picker);
  v.Field("MaxReportPerPlayer", MaxReportPerPlayer);
  v.Field("Notification", Notification);
  v.Field("NotificationForm", NotificationForm);
  v.Field("SucsesColor", SucsesColor);
  v.Field("SucsesText", SucsesText);
  v.Field("ErrorColor", ErrorColor);
  v.Field("ErrorText", ErrorText);
  v.Method("Send", this, &DebugMessage::Send);
  v.Method("AddFileFromStorage", this, &DebugMessage::AddFileFromStorage);
  v.Method("AttachPicture", this, &DebugMessage::AttachPicture);
  v.Method("RemoveFile", this, &DebugMessage::RemoveFile);
  v.Method("UpdateCharacterCount", this, &DebugMessage::UpdateCharacterCount);
  v.Method("UpdateFilesCount", this, &DebugMessage::UpdateFilesCount);
  v.Method("ShowFile", this, &DebugMessage::ShowFile);
  v.Method("CloseFile", this, &DebugMessage::CloseFile);
}

// The places are made once, and removing a picture empties its place without shifting the others,
// so an index stays good for the button handlers that hold it. The lower bound matters because a
// negative count would turn into a huge size.
void DebugMessage::OnCreate() { FilesArray.resize(static_cast<std::size_t>(std::max(0, FilesCount))); }

// The quota is read again each time the form opens; a player with nothing stored starts with
// MaxReportPerPlayer.
void DebugMessage::OnEnable() {
  // A count stored below zero (an older game let it reach -1) means no report is left.
  ReportsLeft = std::max(0, GetWorld()->Prefs().GetInt(kReportsCountKey, MaxReportPerPlayer));
  UpdateCharacterCount();
  UpdateFilesCount();
}

// Closing the form drops its text and pictures. A report already posted is not affected, as it
// carries its own copy of the message.
void DebugMessage::OnDisable() { ClearForm(); }

int DebugMessage::UsedFiles() const {
  return static_cast<int>(std::count_if(FilesArray.begin(), FilesArray.end(),
                                        [](const MailFile& file) { return static_cast<bool>(file.Button); }));
}

void DebugMessage::ClearForm() {
  // Places are emptied, not erased, so the loop bound stays the same throughout.
  for (int i = 0; i < static_cast<int>(FilesArray.size()); ++i) RemoveFile(i);
  if (bodyMessage) bodyMessage->SetText("");
  UpdateCharacterCount();
  UpdateFilesCount();
}

void DebugMessage::UpdateCharacterCount() {
  if (!MessageCharacterCount || !bodyMessage) return;
  MessageCharacterCount->SetText(std::to_string(CharacterCount(bodyMessage->GetText())) + "/" +
                                 std::to_string(bodyMessage->characterLimit));
}

void DebugMessage::UpdateFilesCount() {
  if (!MessageFilesCount) return;
  MessageFilesCount->SetText(std::to_string(UsedFiles()) + "/" + std::to_string(FilesArray.size()));
}

void DebugMessage::AddFileFromStorage() {
  // Checked before the picker opens, so the player is not asked to choose a picture that has no
  // place to go.
  if (!Picker || UsedFiles() == static_cast<int>(FilesArray.size())) return;
  Picker->Open([this](const std::string& fileName) {
    const std::optional<std::filesystem::path> file = PictureStore(GetWorld()->DataDir()).GalleryFile(fileName);
    // The result tells the picker whether the picture was taken: false when the name matches no
    // gallery file or AttachPicture refuses it.
    return file && AttachPicture(file->string());
  });
}

// All checks run before the place is touched, so a refused picture leaves it free and the count
// unchanged. The first free place is used: with places 0 and 2 taken, the picture goes to 1.
bool DebugMessage::AttachPicture(const std::string& path) {
  auto free = std::find_if(FilesArray.begin(), FilesArray.end(), [](const MailFile& f) { return !f.Button; });
  if (free == FilesArray.end()) return false;
  // Duplicates are found by comparing path text, among used places only.
  const bool attached = std::any_of(FilesArray.begin(), FilesArray.end(),
                                    [&](const MailFile& f) { return f.Button && f.Path == path; });
  if (path.empty() || attached) return false;
  std::string why;
  std::optional<ReportPicture> picture = ReadReportPicture(path, why);
  if (!picture) {
    Log::Warning("DebugMessage: the picture " + StripControlCharacters(path) + " is not attached (" + why + ")");
    return false;
  }
  if (!FileEntryPrefab || !FilesList) {
    Log::Error("DebugMessage: no file list to show the picture in");
    return false;
  }
  const int index = static_cast<int>(free - FilesArray.begin());
  free->Path = path;
  free->File = std::move(picture->file);
  free->Picture = std::move(picture->picture);
  // Setting Button is what marks the place as used, so it comes once the picture and its bytes are
  // in it.
  free->Button = GetWorld()->Instantiate(*FileEntryPrefab, FilesList.Get());
  BindEntry(*free->Button, index);
  UpdateFilesCount();
  return true;
}

// The entry's first child shows the thumbnail and opens the viewer; its second removes it.
void DebugMessage::BindEntry(GameObject& entry, int index) {
  const MailFile& file = FilesArray[static_cast<std::size_t>(index)];
  // An entry with fewer than two children stays in the list without handlers or a thumbnail.
  if (entry.ChildCount() < 2) return;
  // The handlers keep the index and look the place up when clicked, so they never hold a pointer
  // to its contents.
  if (auto* show = entry.Child(0)->GetComponent<Button>()) show->onClick.Add([this, index] { ShowFile(index); });
  if (auto* thumbnail = entry.Child(0)->GetComponentInChildren<RawImage>()) thumbnail->texture = file.Picture;
  if (auto* remove = entry.Child(1)->GetComponent<Button>()) remove->onClick.Add([this, index] { RemoveFile(index); });
}

// Also called for places that are empty, as ClearForm does; there it changes nothing but refreshes
// the count.
void DebugMessage::RemoveFile(int index) {
  if (index < 0 || index >= static_cast<int>(FilesArray.size())) return;
  MailFile& file = FilesArray[static_cast<std::size_t>(index)];
  if (file.Button) GetWorld()->Destroy(file.Button.Get());
  // Resetting the whole record frees the bytes and this place's share of the texture, and makes
  // the place free again.
  file = MailFile{};
  UpdateFilesCount();
}

void DebugMessage::ShowFile(int index) {
  if (index < 0 || index >= static_cast<int>(FilesArray.size())) return;
  const MailFile& file = FilesArray[static_cast<std::size_t>(index)];
  if (!file.Button || !file.Picture) return;
  Log::Info(std::to_string(file.Picture->width) + "|" + std::to_string(file.Picture->height));
  if (!FileViewportTexture) return;
  // The fitter is looked for on the parent of the image. Width and height are cast first because
  // whole-number division would turn 1920 by 1080 into 1 instead of about 1.78.
  if (GameObject* frame = FileViewportTexture->Owner()->Parent()) {
    if (auto* fitter = frame->GetComponent<AspectRatioFitter>())
      fitter->SetAspectRatio(static_cast<float>(file.Picture->width) / static_cast<float>(file.Picture->height));
  }
  FileViewportTexture->texture = file.Picture;
  if (FileViewport) FileViewport->SetActive(true);
}

void DebugMessage::CloseFile() {
  if (FileViewport) FileViewport->SetActive(false);
  // Lets go of the viewer's share of the texture; the attachment keeps its own, so the picture can
  // be opened again.
  if (FileViewportTexture) FileViewportTexture->texture.reset();
}

void DebugMessage::Send() {
  // One report at a time: a second press while one is under way would otherwise send the same text
  // twice. SendFinished lifts the block.
  if (sending_) return;
  // A form without a text field yields an empty text and is refused below as an empty report.
  const std::string text = bodyMessage ? bodyMessage->GetText() : std::string();
  if (ReportsLeft <= 0 || IsEmptyReport(text)) {
    Log::Info(ReportsLeft <= 0 ? "DebugMessage: no report is left to send" : "DebugMessage: the report is empty");
    Notify(false);
    return;
  }
  // The settings are loaded at each send, so a changed file is used without a restart.
  MailSettings settings = LoadMailSettings(GetWorld()->DataDir());
  if (!settings.Complete()) {
    Log::Warning("DebugMessage: the mail settings are incomplete; nothing is sent");
    Notify(false);
    return;
  }
  std::vector<MailAttachment> pictures;
  for (const MailFile& file : FilesArray)
    if (file.Button) pictures.push_back(file.File);
  MailContent mail = BuildReportMail(factsSource(), text, std::move(pictures));
  mail.from = settings.sender;
  mail.to = settings.recipient;
  // The message is complete before the job is posted, so later edits to the form cannot alter it.
  // It is shared because copies of the job would otherwise each copy the pictures' data.
  auto message = std::make_shared<std::string>(BuildMimeMessage(mail, MailDateNow(), std::to_string(std::rand())));
  sending_ = true;
  Ref<DebugMessage> self(this);
  // The job works on captured values and does not touch the form. It hands back a second function
  // that does, and that one checks first that the form still exists.
  GetWorld()->GetService<NetWorker>().Post([settings, message, self]() -> NetWorker::Delivery {
    SmtpResult result = SendSmtp(settings.smtp, settings.sender, settings.recipient, *message);
    return [result, self] {
      if (self) self->SendFinished(result.ok, result.error);
    };
  });
}

void DebugMessage::SendFinished(bool accepted, const std::string& error) {
  // Cleared on success and failure alike; otherwise one failed send would block the form.
  sending_ = false;
  if (!accepted) {
    Log::Warning("DebugMessage: the report was not sent (" + error + ")");
    Notify(false);
    return;
  }
  // The quota is spent only here, after acceptance, and stored at once. From 3 it goes to 2; at 0
  // Send refuses further reports.
  ReportsLeft -= 1;
  GetWorld()->Prefs().SetInt(kReportsCountKey, ReportsLeft);
  Log::Info("DebugMessage: the report was sent");
  ClearForm();
  Notify(true);
}

void DebugMessage::Notify(bool success) {
  if (!Notification) return;
  if (SucsesText) SucsesText->Owner()->SetActive(success);
  if (ErrorText) ErrorText->Owner()->SetActive(!success);
  if (auto* panel = Notification->ChildCount() ? Notification->Child(0) : nullptr) {
    if (auto* image = panel->GetComponent<Graphic>()) image->SetColor(success ? SucsesColor : ErrorColor);
  }
  Notification->SetActive(true);
  // An older fade still running would go on dimming the new notice and hide it too early, so it is
  // stopped by name first.
  StopSequence(kFadeSequence);
  StartSequence(FadeNotification(), std::string(kFadeSequence));
}

Sequence DebugMessage::FadeNotification() {
  std::vector<Graphic*> faded;
  for (const Ref<Graphic>& g : NotificationForm)
    if (g) faded.push_back(g.Get());
  if (SucsesText) faded.push_back(SucsesText.Get());
  if (ErrorText) faded.push_back(ErrorText.Get());
  // A fade that was cut short leaves its graphics half transparent, so they all start again from
  // full opacity. The plain pointers are used only before the first wait.
  for (Graphic* g : faded) g->SetAlpha(1);
  co_await WaitRealSeconds(kNotificationSeconds);
  // Takes one step per frame, 255 frames in all, so its length depends on the frame rate: about
  // 4.25 s at 60 frames a second. Step 128 gives an opacity of about 0.5. The references are
  // tested anew each frame because a graphic may go away between frames.
  for (int step = 255; step >= 1; --step) {
    for (const Ref<Graphic>& g : NotificationForm)
      if (g) g->SetAlpha(static_cast<float>(step) / 255.0f);
    if (SucsesText) SucsesText->SetAlpha(static_cast<float>(step) / 255.0f);
    if (ErrorText) ErrorText->SetAlpha(static_cast<float>(step) / 255.0f);
    co_await NextFrame();
  }
  Notification->SetActive(false);
}

}  // namespace kb
