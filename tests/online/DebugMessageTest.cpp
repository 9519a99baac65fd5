// The problem report sent for real to a local SMTP server: what arrives, what a failure keeps,
// and that the password goes nowhere but to the server.

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/log/Log.h"
#include "engine/net/NetWorker.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/render/RawImage.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "online/DebugMessage.h"
#include "online/OnlineSettings.h"
#include "tests/online/LocalServers.h"
#include "tests/online/MailParsing.h"

namespace kb {
namespace {

using test::LocalServers;

class DebugMessageTest : public ::testing::Test {
 protected:
  // The server starts with these options before SetUp runs, so a derived fixture chooses them
  // through its constructor.
  explicit DebugMessageTest(const test::ServerOptions& options = {}) : servers(options) {}

  void SetUp() override {
    // Fatal here in SetUp, which makes GoogleTest skip the test body when the servers did not come
    // up.
    ASSERT_TRUE(servers.Ready());
    Log::Clear();
    data = servers.Root().parent_path() / "data";
    std::filesystem::create_directories(data);
    // Written at run time because the port is known only once the server is up. It has to be in
    // place, with the store and data folder set on the world, before the form is shown.
    std::ofstream(data / kMailSettingsFile) << R"({"host": "127.0.0.1", "port": )" << servers.SmtpPort()
                                            << R"(, "user": ")" << LocalServers::kUser << R"(", "password": ")"
                                            << LocalServers::kPassword << R"(", "sender": ")" << LocalServers::kUser
                                            << R"(", "recipient": "support@kitbench.test", "caFile": ")"
                                            << servers.CaFile() << R"(", "timeoutMs": 5000})";
    prefs = SqlitePreferenceStore::Open(data / "prefs.db");
    world.SetPrefs(prefs.get());
    world.SetDataDir(data);

    entry = world.CreateObject("Entry");
    GameObject* show = world.CreateObject("Show", entry);
    show->AddComponent<Button>();
    world.CreateObject("Thumbnail", show)->AddComponent<RawImage>();
    world.CreateObject("Remove", entry)->AddComponent<Button>();

    GameObject* form = world.CreateObject("Form");
    // Hidden while it is wired, so that the component does not start with its links still unset;
    // showing it at the end of SetUp starts it with everything in place.
    form->SetActive(false);
    message = form->AddComponent<DebugMessage>();
    message->FileEntryPrefab = entry;
    message->FilesList = world.CreateObject("Files", form);
    message->bodyMessage = world.CreateObject("Body", form)->AddComponent<InputField>();
    message->bodyMessage->characterLimit = 500;
    message->MessageFilesCount = world.CreateObject("FilesCount", form)->AddComponent<Text>();
    // The device name carries a line break followed by a header, to show that a fact about the
    // device cannot add a recipient to the mail.
    message->factsSource = [] { return ReportFacts{"dev-42", "Tablet\r\nBcc: victim@example.org", "KB-1"}; };
    form->SetActive(true);
  }

  std::string Picture(const std::string& name, int side) const {
    // Plain grey, three bytes per pixel. Tests use different sides so that the files differ and
    // swapped attachments would be noticed.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(side * side * 3), 0x80);
    const std::string file = (data / name).string();
    stbi_write_png(file.c_str(), side, side, 3, pixels.data(), side * 3);
    return file;
  }

  void SendAndWait() {
    // The wait lasts at least 10 seconds before giving up, 1000 rounds of 10 ms, which leaves room
    // for the 5000 ms mail timeout. A refused report is not sending, so the loop ends at once.
    message->Send();
    // The mail goes out on the worker: frames go on meanwhile, as in the game.
    for (int i = 0; i < 1000 && message->IsSending(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      world.Frame(1.0 / 60.0);
    }
    EXPECT_FALSE(message->IsSending());
  }

  LocalServers servers;
  std::filesystem::path data;
  std::unique_ptr<SqlitePreferenceStore> prefs;
  World world;
  GameObject* entry = nullptr;
  DebugMessage* message = nullptr;
};

TEST_F(DebugMessageTest, AReportWithTwoPicturesArrivesWholeAndSpendsOneReport) {
  const std::string first = Picture("first.png", 16), second = Picture("second.png", 24);
  std::ofstream(data / "notes.txt") << "not a picture";
  EXPECT_TRUE(message->AttachPicture(first));
  // Three ways to be refused: attached already, not a picture, and no such file. None may use up a
  // place, hence "2/3" below.
  EXPECT_FALSE(message->AttachPicture(first));
  EXPECT_FALSE(message->AttachPicture((data / "notes.txt").string()));
  EXPECT_FALSE(message->AttachPicture((data / "missing.png").string()));
  EXPECT_TRUE(message->AttachPicture(second));
  EXPECT_EQ(message->MessageFilesCount->text, "2/3");
  message->bodyMessage->SetText("The fan does not turn.\nSecond line");

  SendAndWait();
  ASSERT_EQ(servers.Mails().size(), 1u);
  const test::ParsedMail mail = test::ParseMail(servers.Mails()[0]);
  EXPECT_EQ(mail.Header("Subject"), "+ Kitbench - Report | Device Id: dev-42");
  // rfind with position 0 asks whether the line starts with "Bcc:"; the text may still occur
  // elsewhere.
  for (const std::string& line : mail.headerLines) EXPECT_NE(line.rfind("Bcc:", 0), 0u) << line;
  ASSERT_EQ(mail.parts.size(), 3u);
  // The break inside the device name is removed, which joins "Tablet" and "Bcc:", while the
  // newline the player typed is kept and goes out as CRLF.
  EXPECT_EQ(mail.parts[0].content,
            "\u2022 System Info:\r\nDevice Name: TabletBcc: victim@example.org\r\nDevice Model: KB-1\r\n\r\n"
            "\u2022 Message:\r\nThe fan does not turn.\r\nSecond line");
  EXPECT_EQ(mail.parts[1].content, test::Slurp(first));
  EXPECT_EQ(mail.parts[2].content, test::Slurp(second));
  EXPECT_NE(mail.parts[2].headers.find("filename=\"second.png\""), std::string::npos);

  // Three reports are allowed at first, and the successful send takes one off in the store.
  EXPECT_EQ(prefs->GetInt(kReportsCountKey), 2);
  EXPECT_EQ(message->bodyMessage->GetText(), "");
  EXPECT_EQ(message->MessageFilesCount->text, "0/3");
  EXPECT_TRUE(Log::Contains("the report was sent"));

  // The password is in neither the log nor the store's file.
  for (const std::string& line : Log::Lines()) EXPECT_EQ(line.find(LocalServers::kPassword), std::string::npos);
  // The store is closed before its file is read, so the search sees what was finally written.
  prefs.reset();
  EXPECT_EQ(test::Slurp(data / "prefs.db").find(LocalServers::kPassword), std::string::npos);
}

TEST_F(DebugMessageTest, AnEmptyTextOrAnExhaustedQuotaSendsNothing) {
  // A lone space counts as empty. The quota is still full here, so the text alone must stop this
  // one.
  message->bodyMessage->SetText(" ");
  SendAndWait();
  prefs->SetInt(kReportsCountKey, -1);
  // Hiding and showing makes the form read the stored quota again; -1 comes out as 0 reports left.
  message->Owner()->SetActive(false);
  message->Owner()->SetActive(true);
  EXPECT_EQ(message->ReportsLeft, 0);
  // The trailing spaces show that a refused report leaves the text exactly as typed.
  message->bodyMessage->SetText("two  ");
  SendAndWait();
  EXPECT_TRUE(servers.Mails().empty());
  EXPECT_EQ(message->bodyMessage->GetText(), "two  ");
}

class DebugMessageWithoutStarttlsTest : public DebugMessageTest {
 protected:
  // Static because it is called to build the base class's argument, before this object exists.
  static test::ServerOptions Plain() {
    test::ServerOptions options;
    options.starttls = false;
    return options;
  }
  DebugMessageWithoutStarttlsTest() : DebugMessageTest(Plain()) {}
};

TEST_F(DebugMessageWithoutStarttlsTest, AFailedSendKeepsTheTextAndTheQuotaAndNeverLogsIn) {
  message->bodyMessage->SetText("Please help");
  SendAndWait();
  EXPECT_TRUE(servers.Mails().empty());
  // With no STARTTLS on offer the client must give up before logging in, so the password does not
  // cross an unencrypted connection.
  EXPECT_FALSE(servers.AuthSeen());
  EXPECT_EQ(message->bodyMessage->GetText(), "Please help");
  EXPECT_EQ(message->ReportsLeft, 3);
  // A failed send does not write the quota at all: the 3 above is the starting value, not a stored
  // one.
  EXPECT_FALSE(prefs->HasKey(kReportsCountKey));
  EXPECT_TRUE(Log::Contains("the report was not sent"));
}

}  // namespace
}  // namespace kb
