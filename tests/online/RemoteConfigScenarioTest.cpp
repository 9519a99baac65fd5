// The main menu takes its links, the newest version and the credits pictures from a real
// local HTTPS server, and keeps its defaults, saying why, whenever what comes is unusable.

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "tests/app/RunnerFixture.h"
#include "tests/online/LocalServers.h"
#include "tests/online/MailParsing.h"

namespace kb::test {
namespace {

// A plain grey square encoded in memory. The tests vary only the side, either to cross the size
// limit or to get files with different bytes.
std::string Png(int side) {
  std::string bytes;
  std::vector<unsigned char> pixels(static_cast<std::size_t>(side * side * 3), 0x60);
  // The library takes a plain function pointer, so the lambda cannot capture; the string reaches
  // it through the context argument.
  stbi_write_png_to_func([](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); },
                         &bytes, side, side, 3, pixels.data(), side * 3);
  return bytes;
}

class RemoteConfigScenarioTest : public RunnerFixture {
 protected:
  void SetUp() override {
    RunnerFixture::SetUp();
    ASSERT_TRUE(servers.Ready());
    fs::create_directories(dir_ / "data");
  }
  // Writes the settings the menu will read, replacing an earlier file, so it has to run before
  // PlayMenu. The picture host is listed with its port, which lets the local server's pictures
  // pass the host check.
  void Configure(const std::string& path, long timeoutMs = 5000) {
    std::ofstream(dir_ / "data" / "online.json")
        << R"({"configUrl": ")" << servers.Url(path) << R"(", "caFile": ")" << servers.CaFile()
        << R"(", "timeoutMs": )" << timeoutMs << R"(, "pictureHosts": ["127.0.0.1:)" << servers.HttpsPort() << R"("]})";
  }
  // Waiting for the network first makes the expectations look at the menu after the requests have
  // ended, not while they are running.
  RunResult PlayMenu(const std::string& script) { return Play("wait network\n" + script, "--scene MainMenu"); }

  LocalServers servers;
};

// What the menu shows when nothing usable arrives. The text begins and ends with a line break, so
// further script lines can be appended directly.
constexpr const char* kDefaults = R"S(
expect field Menu Menu DiscordURL https://discord.gg/kitbench
expect field Menu Menu ActualBundleID 20
expect active HUD/NewVersion false
)S";

TEST_F(RemoteConfigScenarioTest, TheMenuShowsTheRemoteLinksVersionAndPicturesAndRefusesWhatIsNotSafe) {
  servers.Serve("lead.png", Png(64));
  // Same kind of file as lead.png, but its side of 1100 is expected to be refused as too large
  // where 64 is accepted.
  servers.Serve("huge.png", Png(1100));
  servers.Serve("text.png", "this is no picture");
  // Good and bad values stand in one document to show that a refusal concerns a single value and
  // leaves the others in use. The Vk address only begins with a permitted name; its real host is
  // vk.com.evil.example.
  servers.Serve("config.json", R"({
    "DiscordMediaURL": "https://discord.gg/remote",
    "YouTubeMediaURL": "https://www.youtube.com/@remote",
    "VkMediaURL": "https://vk.com.evil.example/x",
    "TikTokMediaURL": "http://www.tiktok.com/@plain",
    "ActualAndroidBundleID": 21,
    "ActualAndroidVersion": "1.2.0",
    "ShowAdCycleDelay": 5,
    "AutorInfo_Lead_IconURL": ")" + servers.Url("/lead.png") + R"(",
    "AutorInfo_Community_IconURL": ")" + servers.Url("/huge.png") + R"(",
    "AutorInfo_Tester_IconURL": ")" + servers.Url("/text.png") + R"(",
    "AutorInfo_Translator_IconURL": "https://pictures.elsewhere.example/t.png"})");
  Configure("/config.json");
  // The refused Vk and TikTok links keep their defaults, and each refusal must give its reason in
  // the log. Bundle 21 in place of the default 20 goes with a visible NewVersion. The ad delay was
  // sent as 5 and is expected to be 30, so it is not taken over as it came.
  const RunResult r = PlayMenu(R"S(
expect field Menu Menu DiscordURL https://discord.gg/remote
expect field Menu Menu YouTubeURL https://www.youtube.com/@remote
expect field Menu Menu VkURL https://vk.com/kitbench
expect field Menu Menu TikTokURL https://www.tiktok.com/@kitbench
expect log "VkMediaURL refused (host vk.com.evil.example is not allowed)"
expect log "TikTokMediaURL refused (not an absolute https address)"
expect field Menu Menu ActualBundleID 21
expect field Menu Menu ActualVersion 1.2.0
expect active HUD/NewVersion true
expect field Online AdsController CurrentAdDelay 30
expect log "the picture of Lead arrived"
expect log "the picture of Community refused (too large a picture)"
expect log "the picture of Tester refused (not a picture)"
expect log "the picture of Translator refused (host pictures.elsewhere.example is not allowed)"
)S");
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(RemoteConfigScenarioTest, AnUnusableAnswerKeepsEveryDefault) {
  servers.Serve("garbage.json", "<html>not json</html>");
  // The content is valid on purpose: if the late answer were used after all, the bundle would be
  // 99 and the expected default of 20 would fail.
  servers.Serve("slow", R"({"ActualAndroidBundleID": 99})");
  struct Case {
    std::string path;
    long timeoutMs;
    std::string log;
  };
  // The entry for garbage.json leaves its bracket open, since the parser's own details may follow
  // there.
  const Case cases[] = {
      {"/missing.json", 5000, "Remote configuration not fetched (status 404)"},
      {"/garbage.json", 5000, "Remote configuration unusable (it is not valid JSON"},
      {"/slow", 1000, "Remote configuration not fetched (Timeout was reached)"},
  };
  for (const Case& c : cases) {
    // The servers are shared by all passes; only the settings file changes from one run to the
    // next.
    Configure(c.path, c.timeoutMs);
    const RunResult r = PlayMenu(std::string(kDefaults) + "expect log \"" + c.log + "\"\n");
    EXPECT_EQ(r.exitCode, 0) << c.path << "\n" << r.output;
  }
}

TEST_F(RemoteConfigScenarioTest, WithNoServerOrNoAddressTheMenuKeepsItsDefaults) {
  // The address names port 9 rather than the port of the fixture's server, so the request fails or
  // runs into the one second limit.
  std::ofstream(dir_ / "data" / "online.json") << R"({"configUrl": "https://127.0.0.1:9/config.json", "timeoutMs": 1000})";
  RunResult r = PlayMenu(std::string(kDefaults) + "expect log \"Remote configuration not fetched\"\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // Without the file no address is set at all. That is a different path from a failed request and
  // has its own log line.
  fs::remove(dir_ / "data" / "online.json");
  r = PlayMenu(std::string(kDefaults) + "expect log \"Remote configuration: no address is set; the defaults stay\"\n");
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace
}  // namespace kb::test

namespace kb::test {
namespace {

// Unlike the fixture above, this one does not check the servers itself, so a test has to begin
// with Ready().
class ReportScenarioTest : public RunnerFixture {
 protected:
  LocalServers servers;
};

TEST_F(ReportScenarioTest, APlayerWritesAReportAttachesTwoPicturesFromTheGalleryAndSendsIt) {
  ASSERT_TRUE(servers.Ready());
  const fs::path data = dir_ / "data";
  fs::create_directories(data / "Pictures");
  // Different sides give the two files different bytes, so the comparison at the end would notice
  // swapped or repeated attachments.
  std::ofstream(data / "Pictures" / "fan.png", std::ios::binary) << Png(32);
  std::ofstream(data / "Pictures" / "glass.png", std::ios::binary) << Png(48);
  // The account is the one the server process was started with, and caFile lets the game verify
  // the test certificate.
  std::ofstream(data / "mail.json") << R"({"host": "127.0.0.1", "port": )" << servers.SmtpPort() << R"(, "user": ")"
                                    << LocalServers::kUser << R"(", "password": ")" << LocalServers::kPassword
                                    << R"(", "sender": ")" << LocalServers::kUser
                                    << R"(", "recipient": "support@kitbench.test", "caFile": ")" << servers.CaFile()
                                    << R"("})";
  // The typed sentence has 27 characters, spaces included, hence 27/500. Choosing a picture closes
  // the gallery, so AddPicture is pressed again for the second one. The log, the preference and
  // the emptied file count are checked only after the wait, because the sending has to finish
  // first.
  const RunResult r = Play(R"S(
wait 1
press HUD/MenuCanvas/Report
expect active HUD/Report true
type HUD/Report/Body "The glass will not come off"
expect text HUD/Report/Characters 27/500
press HUD/Report/AddPicture
press HUD/Report/Gallery/Content/fan.png
expect active HUD/Report/Gallery false
press HUD/Report/AddPicture
press HUD/Report/Gallery/Content/glass.png
expect text HUD/Report/FilesCount 2/3
press HUD/Report/Send
wait network
expect log "DebugMessage: the report was sent"
expect pref DebugMessageReportsCount 2
expect text HUD/Report/FilesCount 0/3
expect active HUD/Report/Notification true
press HUD/Report/Back
expect active HUD/MenuCanvas true
)S", "--scene MainMenu");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  ASSERT_EQ(servers.Mails().size(), 1u);
  const ParsedMail mail = ParseMail(servers.Mails()[0]);
  // The written text and two pictures; fatal because the parts are indexed below.
  ASSERT_EQ(mail.parts.size(), 3u);
  EXPECT_NE(mail.parts[0].content.find("The glass will not come off"), std::string::npos);
  // Compared with the file on disk byte for byte, in the order in which the pictures were chosen.
  EXPECT_EQ(mail.parts[1].content, Slurp(data / "Pictures" / "fan.png"));
  EXPECT_EQ(mail.parts[2].content, Slurp(data / "Pictures" / "glass.png"));
  // The password is in the settings the game reads, but it must not turn up in the game's output.
  EXPECT_EQ(r.output.find(LocalServers::kPassword), std::string::npos);
}

}  // namespace
}  // namespace kb::test
