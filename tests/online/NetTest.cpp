// The network layer against real local servers: HTTPS gets within their limits, and mail sent
// over SMTP only after STARTTLS with a checked certificate.

#include <gtest/gtest.h>

#include "engine/net/Https.h"
#include "engine/net/MimeMessage.h"
#include "engine/net/SmtpSend.h"
#include "tests/online/LocalServers.h"
#include "tests/online/MailParsing.h"

namespace kb {
namespace {

using test::LocalServers;

class HttpsTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running against servers that did not start.
  void SetUp() override { ASSERT_TRUE(servers.Ready()); }
  // Passes the test authority's file along, so the local certificate can be verified. The default
  // limits are 1024 bytes and five seconds.
  HttpsResponse Get(const std::string& url, std::size_t maxBytes = 1024, long timeoutMs = 5000) {
    return HttpsGet({url, timeoutMs, maxBytes, servers.CaFile()});
  }
  LocalServers servers;
};

TEST_F(HttpsTest, GetsAFileAndRefusesWhatIsMissingTooLargeTooSlowOrNotHttps) {
  servers.Serve("config.json", R"({"VkMediaURL": "https://vk.com/kitbench"})");
  // 2000 bytes exceed the 1024 that Get allows.
  servers.Serve("big.bin", std::string(2000, 'x'));
  servers.Serve("slow", "late");

  HttpsResponse good = Get(servers.Url("/config.json"));
  EXPECT_TRUE(good.ok) << good.error;
  EXPECT_EQ(good.body, R"({"VkMediaURL": "https://vk.com/kitbench"})");

  struct Case {
    std::string url;
    long timeoutMs;
    std::string error;
  };
  // Each case has a cause of its own, and the expected text tells them apart. The last one uses
  // the right port and an existing file, so only the plain http scheme is left to refuse.
  const Case cases[] = {
      {servers.Url("/missing.json"), 5000, "status 404"},
      {servers.Url("/big.bin"), 5000, "larger than 1024 bytes"},
      {servers.Url("/slow"), 1000, "Timeout was reached"},
      {"http://127.0.0.1:" + std::to_string(servers.HttpsPort()) + "/config.json", 5000, "protocol"},
  };
  for (const Case& c : cases) {
    HttpsResponse r = Get(c.url, 1024, c.timeoutMs);
    EXPECT_FALSE(r.ok) << c.url;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.url << ": " << r.error;
    // Holds for the file that is too large as well: no partial download may reach the caller.
    EXPECT_TRUE(r.body.empty());
  }
}

TEST_F(HttpsTest, AServerWhoseCertificateIsNotTrustedIsRefused) {
  servers.Serve("config.json", "{}");
  // Built by hand because Get would name the test authority, with which this same request
  // succeeds.
  HttpsResponse r = HttpsGet({servers.Url("/config.json"), 5000, 1024, ""});
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
}

SmtpSettings SettingsFor(const LocalServers& servers) {
  SmtpSettings s;
  s.host = "127.0.0.1";
  s.port = servers.SmtpPort();
  s.user = LocalServers::kUser;
  s.password = LocalServers::kPassword;
  s.caFile = servers.CaFile();
  s.timeoutMs = 5000;
  return s;
}

TEST(SmtpTest, AMessageWithAttachmentsArrivesWholeAndNoValueAddsAHeader) {
  LocalServers servers;
  ASSERT_TRUE(servers.Ready());
  MailContent mail;
  mail.from = LocalServers::kUser;
  mail.to = "support@kitbench.test";
  // Written out raw, the line break would turn the rest into a Bcc header and add a recipient. The
  // Cyrillic word also forces the subject to be encoded.
  mail.subject = "Report | Device\r\nBcc: victim@example.org Привет";
  mail.body = "• System Info:\nLine two";
  std::string binary;
  // 7 and 256 share no factor, so the bytes run through all 256 values, zero and line breaks
  // included, before they repeat.
  for (int i = 0; i < 1000; ++i) binary += static_cast<char>(i * 7);
  // The second name tries to close its quotes and start a header line of its own.
  mail.attachments = {{"shot.png", "image/png", binary}, {"evil\"\r\nX: y.jpg", "image/jpeg", "\xff\xd8\xff"}};

  SmtpResult sent = SendSmtp(SettingsFor(servers), mail.from, mail.to, BuildMimeMessage(mail, MailDateNow(), "1a2b"));
  ASSERT_TRUE(sent.ok) << sent.error;
  // Has to be fatal, since the next line takes the first mail.
  ASSERT_EQ(servers.Mails().size(), 1u);
  const test::ParsedMail got = test::ParseMail(servers.Mails()[0]);
  for (const std::string& line : got.headerLines) EXPECT_NE(line.rfind("Bcc:", 0), 0u) << line;
  // This prefix marks a base64 encoded word in a mail header.
  EXPECT_NE(got.Header("Subject").find("=?UTF-8?B?"), std::string::npos);
  // The body text comes first, then the two attachments in the order given.
  ASSERT_EQ(got.parts.size(), 3u);
  // The bare line feed in the body arrives as CR LF, the line ending used in mail.
  EXPECT_EQ(got.parts[0].content, "• System Info:\r\nLine two");
  EXPECT_EQ(got.parts[1].content, binary);
  EXPECT_NE(got.parts[1].headers.find("image/png"), std::string::npos);
  EXPECT_EQ(got.parts[2].content, "\xff\xd8\xff");
  EXPECT_EQ(got.parts[2].headers.find("\r\nX: y"), std::string::npos);
}

TEST(SmtpTest, NoStarttlsOrACertificateForAnotherHostSendsNothingAndNeverLogsIn) {
  test::ServerOptions plain;
  plain.starttls = false;
  test::ServerOptions otherHost;
  // The certificate is still signed by the test authority that the client is given; only its name
  // does not fit 127.0.0.1. That singles out the host name check.
  otherHost.certificateNames = "DNS:mail.other.example";
  for (const test::ServerOptions& options : {plain, otherHost}) {
    // Each pass gets a new folder, so mails or a login from the pass before cannot be mistaken for
    // this one's.
    LocalServers servers(options);
    ASSERT_TRUE(servers.Ready());
    SmtpResult sent = SendSmtp(SettingsFor(servers), LocalServers::kUser, "support@kitbench.test", "Subject: x\r\n\r\nx\r\n");
    EXPECT_FALSE(sent.ok);
    EXPECT_FALSE(sent.error.empty());
    EXPECT_TRUE(servers.Mails().empty());
    // A failed send alone would not show that the password stayed back; this checks that the
    // server recorded no login.
    EXPECT_FALSE(servers.AuthSeen());
  }
}

}  // namespace
}  // namespace kb
