// Reading the localization file: what counts as a translation, what a fault keeps, and that
// declarations which could expand or reach outside the file are refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "shell/LocalizationFile.h"

namespace kb::test {
namespace {

using Translations = std::vector<std::string>;

// Neither argument is escaped, so the name must hold no quote, while the translations may carry
// raw tags, entities or deliberate damage straight into the document.
std::string Entry(const std::string& name, const std::string& translations) {
  return "<Key Name=\"" + name + "\"><Translates>" + translations + "</Translates></Key>";
}

// The fault cases put this entry before the damage and kSecond after it: the first shows what is
// kept, the second whether reading went on past the fault.
const std::string kFirst = Entry("First", "<a>One</a><b>Один</b>");
const std::string kSecond = Entry("Second", "<a>Two</a>");

class LocalizationFileTest : public ::testing::Test {
 protected:
  // The log is shared by the whole process, so lines left by an earlier test could satisfy
  // Contains or spoil an error count.
  void SetUp() override { Log::Clear(); }

  bool Read(const std::string& xml) { return ReadLocalizationXml(xml, "test.xml", table_); }

  // The keys come in the table's own iteration order, and comparing them with a case's kept list
  // checks that order as well as the names.
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, translations] : table_) keys.push_back(key);
    return keys;
  }

  TranslationTable table_;
};

TEST_F(LocalizationFileTest, EveryChildOfTranslatesIsTheNextLanguageWhateverItsName) {
  ASSERT_TRUE(Read(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<Keys>\n"
      "  <!-- comments and the blanks between elements are not translations -->\n"
      "  <Anything Name=\"Mixed\">\n"
      "    <Translates>\n"
      "      <en-US>Plain</en-US>\n"
      "      <!-- between -->\n"
      "      <x>A <b>bold</b> word</x>\n"
      "      <![CDATA[<raw> & text]]>\n"
      "      <y>Fish &amp; chips &#x41;</y>\n"
      "      <z></z>\n"
      "    </Translates>\n"
      "  </Anything>\n" +
      Entry("Twice", "<a>old</a>") + Entry("Few", "<a>only one</a>") +
      Entry("Twice", "<a>new</a>") + "</Keys>"));

  // Position is the language index. Nested markup is flattened to its text, CDATA directly under
  // Translates counts as a translation of its own, and the empty element holds its place as an
  // empty string, so languages after it would not shift.
  EXPECT_EQ(table_.at("Mixed"),
            (Translations{"Plain", "A bold word", "<raw> & text", "Fish & chips A", ""}));
  // A short entry is not padded to the length of its neighbours; a lookup beyond its end has to
  // cope with that.
  EXPECT_EQ(table_.at("Few"), Translations{"only one"});
  EXPECT_EQ(table_.at("Twice"), Translations{"new"}) << "the later entry replaces the earlier";
  EXPECT_EQ(Log::ErrorCount(), 0u);
}

TEST_F(LocalizationFileTest, AFaultKeepsTheEntriesReadBeforeIt) {
  // The kept list is the exact set of keys after the failed read, and logged is a fragment that
  // must appear in the log.
  struct Case {
    const char* what;
    std::string xml;
    std::vector<std::string> kept;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"a mismatched tag inside an entry drops that entry",
       "<Keys>" + kFirst + "<Key Name=\"Broken\"><Translates><a>x</b></Translates></Key>" +
           kSecond + "</Keys>",
       {"First"}, "Start-end tags mismatch"},
      {"a file cut off inside an entry",
       "<Keys>" + kFirst + "<Key Name=\"Cut\"><Translates><a>Thr", {"First"}, "test.xml line 1"},
      {"junk after the closing Keys loses nothing", "<Keys>" + kFirst + kSecond + "</Keys><junk",
       {"First", "Second"}, "the keys before it stay"},
      {"an entry without Name ends the load",
       "<Keys>" + kFirst + "<Key><Translates><a>x</a></Translates></Key>" + kSecond + "</Keys>",
       {"First"}, "without Name or Translates"},
      {"an entry without Translates ends the load",
       "<Keys>" + kFirst + "\n\n<Key Name=\"Bare\"><a>x</a></Key>" + kSecond + "</Keys>",
       {"First"}, "test.xml line 3"},
      {"loose text where an entry belongs", "<Keys>" + kFirst + "stray" + kSecond + "</Keys>",
       {"First"}, "without Name or Translates"},
      {"another document element", "<Texts>" + kFirst + "</Texts>", {}, "not Keys"},
      {"not XML at all", "\x01\xff binary", {}, "test.xml"},
      {"an empty file", "", {}, "test.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The table and the log outlive one pass of the loop, so both are emptied to keep one case's
    // keys and messages out of the next.
    table_.clear();
    Log::Clear();
    // False does not mean an empty table: junk after the closing tag still fails the read although
    // both entries are kept.
    EXPECT_FALSE(Read(c.xml));
    EXPECT_EQ(Keys(), c.kept);
    EXPECT_TRUE(Log::Contains(c.logged));
  }
}

TEST_F(LocalizationFileTest, DocumentTypesAndEntityDeclarationsRefuseTheWholeFile) {
  const std::vector<std::string> files = {
      // Expanding entities (a "billion laughs").
      "<!DOCTYPE Keys [<!ENTITY a \"haha\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
      "<Keys>" + kFirst + Entry("Laugh", "<a>&b;</a>") + "</Keys>",
      // An external entity that would read a local file.
      "<?xml version=\"1.0\"?><!DOCTYPE Keys [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>"
      "<Keys>" + kFirst + Entry("Leak", "<a>&secret;</a>") + "</Keys>",
      // An external document type alone.
      "<!DOCTYPE Keys SYSTEM \"http://example.com/keys.dtd\"><Keys>" + kFirst + "</Keys>",
      // A declaration further down, after good entries.
      "<Keys>" + kFirst + "<!ENTITY late \"x\">" + kSecond + "</Keys>",
  };
  for (const std::string& xml : files) {
    SCOPED_TRACE(xml);
    table_.clear();
    Log::Clear();
    EXPECT_FALSE(Read(xml));
    // This is stricter than an ordinary fault, which keeps earlier entries: in the last file First
    // is complete before the declaration appears, and it is dropped too.
    EXPECT_TRUE(table_.empty());
    EXPECT_TRUE(Log::Contains("test.xml: refused"));
  }
}

TEST_F(LocalizationFileTest, AnUnknownEntityStaysAsWritten) {
  // XML itself predefines amp, lt, gt, quot and apos; nbsp is an HTML name. Without a declaration
  // it stays in the text, ampersand included, and the read still succeeds.
  ASSERT_TRUE(Read("<Keys>" + Entry("Odd", "<a>&nbsp;x</a>") + "</Keys>"));
  EXPECT_EQ(table_.at("Odd"), Translations{"&nbsp;x"});
}

TEST_F(LocalizationFileTest, DeepNestingIsReadWithoutRecursion) {
  std::string nested;
  // A reader that called itself once per level would need 200000 stack frames here. The outermost
  // element alone is a child of Translates, so the whole tower yields one translation.
  for (int i = 0; i < 200000; ++i) nested += "<n>";
  nested += "deep";
  for (int i = 0; i < 200000; ++i) nested += "</n>";
  ASSERT_TRUE(Read("<Keys>" + Entry("Deep", nested) + "</Keys>"));
  EXPECT_EQ(table_.at("Deep"), Translations{"deep"});
}

TEST_F(LocalizationFileTest, AFileThatCannotBeReadIsLoggedNotThrown) {
  EXPECT_FALSE(ReadLocalizationFile(KB_TEST_DATA_DIR "/shell/no-such-file.xml", table_));
  // The path names a directory, which may open on some platforms and fail only when read, so it
  // covers a different failure from the missing file above.
  EXPECT_FALSE(ReadLocalizationFile(KB_TEST_DATA_DIR "/shell", table_));
  EXPECT_TRUE(table_.empty());
  EXPECT_EQ(Log::ErrorCount(), 2u);
}

}  // namespace
}  // namespace kb::test
