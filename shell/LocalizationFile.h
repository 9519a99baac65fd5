#pragma once
// The localization file: every text key with one translation per language.
//
//   <Keys>
//     <Key Name="Color_Red">
//       <Translates>
//         <en-US>Red</en-US>
//         <ru-RU>Красный</ru-RU>
//         ...
//       </Translates>
//     </Key>
//   </Keys>
//
// The document element is Keys; each of its children is an entry whose Name attribute is the
// key. Each child of the entry's Translates (element, text or CDATA), in order, is one
// translation: the first is language 0, the next language 1, and so on; an element's
// translation is all the text inside it. Only the order counts, not the element names, and
// an entry may have fewer translations than there are languages. A key given twice keeps its
// later entry. Whitespace between elements and comments are not translations.
//
// The file is UTF-8. A file that declares a document type or entities is refused as a whole,
// so nothing it declares can expand or reach outside the file. After any other fault the
// entries read before it are kept: a syntax error drops the entry it cut short, and an entry
// without Name or Translates ends the load.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kb {

using TranslationTable = std::map<std::string, std::vector<std::string>, std::less<>>;

// Adds the entries of `xml` to `table`; `source` names the file in log lines. True when the
// whole text was read without a fault.
bool ReadLocalizationXml(std::string_view xml, std::string_view source, TranslationTable& table);
bool ReadLocalizationFile(const std::filesystem::path& file, TranslationTable& table);

}  // namespace kb
