// Search words: what counts as a word, and when typed words find a title.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/SearchWords.h"

namespace kb::test {
namespace {

using Words = std::vector<std::string>;

// Letters, digits and underscores join a word, Cyrillic and Polish letters included, while spaces,
// commas, dashes and question marks end it. An apostrophe drops the rest of its word: "don't"
// gives "don" and "it''s" gives "it", with no separate "s". One that stands before any letter
// yields no empty word, so "'quoted'" gives "quoted".
TEST(SearchWordsTest, WordsAreRunsOfLettersCutAtTheirFirstApostrophe) {
  const struct {
    std::string input;
    Words words;
  } cases[] = {
      {"Volt 650W Bronze", {"Volt", "650W", "Bronze"}},
      {"  AeroM,glass!", {"AeroM", "glass"}},
      {"don't 'quoted' it''s", {"don", "quoted", "it"}},
      {"Термопаста Kora_Q5", {"Термопаста", "Kora_Q5"}},
      {"Blok zasilania Żółw", {"Blok", "zasilania", "Żółw"}},
      {"?!-- ''' ...", {}},
      {"", {}},
      {"a\xff" "b", {"a", "b"}},  // a broken byte separates words
  };
  for (const auto& c : cases) EXPECT_EQ(GetWords(c.input), c.words) << c.input;
  EXPECT_EQ(TrimSuffix("it's"), "it");
  EXPECT_EQ(TrimSuffix("plain"), "plain");
}

TEST(SearchWordsTest, EveryTypedWordMustBeginSomeTitleWordInAnyLetterCase) {
  const Words title = GetWords("Volt 650W Bronze");
  const Words russian = GetWords("Термопаста Кора");
  const struct {
    Words input;
    // A reference, so the title lists must be declared before the table and outlive it.
    const Words& name;
    bool found;
  } cases[] = {
      {{"volt"}, title, true},
      {{"BRONZE", "vo"}, title, true},  // two beginnings, either order
      {{"olt"}, title, false},          // the middle of a word finds nothing
      {{"Volts"}, title, false},        // longer than the word
      {{"volt", "gold"}, title, false},
      {{""}, title, false},
      {{}, title, true},
      {{"ТЕРМО"}, russian, true},
      {{"кор", "терм"}, russian, true},
      {{"паста"}, russian, false},
  };
  for (const auto& c : cases) {
    // Brackets keep an empty typed word, shown as [], apart from an empty list, which shows
    // nothing.
    std::string shown;
    for (const std::string& w : c.input) shown += "[" + w + "]";
    EXPECT_EQ(СompareInputAndName(c.input, c.name), c.found) << shown;
  }
}

TEST(SearchWordsTest, AVeryLongTextIsSplitWithoutTroubleAndInOnePass) {
  std::string text;
  // Each round adds one word; counting "c" separately would give 400000.
  for (int i = 0; i < 200000; ++i) text += "ab'c ";
  const Words words = GetWords(text);
  // Asserted, because front() on an empty list is undefined.
  ASSERT_EQ(words.size(), 200000u);
  EXPECT_EQ(words.front(), "ab");
}

}  // namespace
}  // namespace kb::test
