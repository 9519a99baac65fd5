#pragma once
// The words of a search text and of an item title, and the test whether every search word
// begins some title word. A word is a run of letters, digits and '_' (Latin, Greek and
// Cyrillic letters alike) that may carry apostrophes inside; everything from its first
// apostrophe on is dropped ("don't" is "don"). Hand-written rather than a regular
// expression, as those recurse per character and long typed text could exhaust the stack.

#include <string>
#include <string_view>
#include <vector>

namespace kb {

std::vector<std::string> GetWords(std::string_view input);
// The part before the first apostrophe, or the whole word without one.
std::string TrimSuffix(std::string_view word);
// True when each input word begins some name word at least as long, letter case aside; an
// empty input word never matches, an empty list always does. (The name's first letter is
// the Cyrillic Es.)
bool СompareInputAndName(const std::vector<std::string>& inputWords, const std::vector<std::string>& itemNameWords);

}  // namespace kb
