// Values from outside: the remote configuration's text and the addresses in it.

#include <gtest/gtest.h>

#include "online/RemoteConfig.h"
#include "online/SafeLinks.h"

namespace kb {
namespace {

TEST(RemoteConfigTest, ReadsTypedValuesWithDefaultsAndRefusesWhatIsNotOneObject) {
  std::string why;
  // Big does not fit a 32-bit int and Text holds a number where a string is asked for. Both must
  // give the caller's default, just like a missing key, and not a cut-off or converted value.
  auto config = RemoteConfig::Parse(
      R"({"ActualAndroidBundleID": 21, "ActualAndroidVersion": "1.2.0", "Big": 99999999999, "Text": 5})", why);
  // Fatal, because config is dereferenced from here on.
  ASSERT_TRUE(config) << why;
  EXPECT_EQ(config->GetInt("ActualAndroidBundleID", 20), 21);
  EXPECT_EQ(config->GetString("ActualAndroidVersion", "1.0"), "1.2.0");
  EXPECT_EQ(config->GetInt("Big", 20), 20);
  EXPECT_EQ(config->GetString("Text", "default"), "default");
  EXPECT_EQ(config->GetInt("Missing", 300), 300);

  // 100000 nested arrays could exhaust the stack of a parser that recurses without a limit; Parse
  // has to refuse them with a reason.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The array and the string are valid JSON, but not an object. The fourth text breaks off in the
  // middle.
  for (const std::string& bad : {std::string("<html>"), std::string("[1, 2]"), std::string("\"x\""),
                                 std::string(R"({"a": )"), "{\"a\": " + deep + "}"}) {
    // Shortened so that a failure does not print the 200000 brackets.
    EXPECT_FALSE(RemoteConfig::Parse(bad, why)) << bad.substr(0, 20);
    EXPECT_FALSE(why.empty());
  }
}

TEST(SafeLinksTest, OnlyHttpsAddressesToAllowedHostsPass) {
  const std::vector<std::string> hosts = {"vk.com", "127.0.0.1:8443"};
  struct Case {
    std::string url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://vk.com/kitbench", true},
      {"HTTPS://VK.com", true},
      {"https://127.0.0.1:8443/pic.png", true},
      {"http://vk.com/kitbench", false},
      {"https://vk.com.evil.example/", false},
      {"https://vk.com@evil.example/", false},
      {"https://evil.example/?vk.com", false},
      {"javascript:alert(1)", false},
      {"https://vk.com/a b", false},
      {"https://vk.com/\r\nx", false},
      {"https://vk.com/" + std::string(2100, 'a'), false},
      {"vk.com", false},
  };
  // RefuseLink returns the reason for a refusal; an empty one means the link may be used.
  for (const Case& c : cases) EXPECT_EQ(RefuseLink(c.url, hosts).empty(), c.allowed) << c.url;
  // The escape character, the line break and the two bytes of the Cyrillic letter go, while the
  // printable [31m stays.
  EXPECT_EQ(PlainText("1.2.0\x1b[31m\n\xd0\x9f", 32), "1.2.0[31m");
  // 100 digits are cut to the limit of 32.
  EXPECT_EQ(PlainText(std::string(100, '9'), 32).size(), 32u);
}

}  // namespace
}  // namespace kb
