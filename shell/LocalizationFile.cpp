#include "shell/LocalizationFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <system_error>

#include "engine/log/Log.h"

namespace kb {

namespace {

// Far above any real table; a file this large is not ours.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

bool IsText(const pugi::xml_node& node) {
  return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// All text inside a node, in document order. Walked without recursion, so no nesting depth
// can exhaust the stack.
std::string TextOf(const pugi::xml_node& node) {
  if (IsText(node)) return node.value();
  std::string text;
  for (pugi::xml_node n = node.first_child(); n;) {
    if (IsText(n)) text += n.value();
    if (pugi::xml_node child = n.first_child()) {
      n = child;
      continue;
    }
    while (n != node && !n.next_sibling()) n = n.parent();
    n = n == node ? pugi::xml_node() : n.next_sibling();
  }
  return text;
}

std::string Where(std::string_view source, std::string_view xml, std::ptrdiff_t offset) {
  const auto size = static_cast<std::ptrdiff_t>(xml.size());
  const auto end = xml.begin() + std::clamp<std::ptrdiff_t>(offset, 0, size);
  return std::string(source) + " line " + std::to_string(std::count(xml.begin(), end, '\n') + 1);
}

bool DeclaresMarkup(std::string_view xml) {
  return xml.find("<!DOCTYPE") != std::string_view::npos ||
         xml.find("<!ENTITY") != std::string_view::npos;
}

}  // namespace

bool ReadLocalizationXml(std::string_view xml, std::string_view source, TranslationTable& table) {
  // Refused before parsing, wherever the declaration stands: the reader would not expand it,
  // but a file that tries is not one we wrote.
  if (DeclaresMarkup(xml)) {
    Log::Error(std::string(source) + ": refused, it declares a document type or entities");
    return false;
  }
  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed)
    Log::Error(Where(source, xml, parsed.offset) + ": " + parsed.description() +
               "; the keys before it stay");
  const pugi::xml_node keys = document.document_element();
  if (std::string_view(keys.name()) != "Keys") {
    if (parsed) Log::Error(std::string(source) + ": the document element is not Keys");
    return false;
  }
  for (pugi::xml_node entry = keys.first_child(); entry; entry = entry.next_sibling()) {
    // The partial tree of a failed parse ends with the entry the fault cut short; an entry
    // followed by anything, or inside a closed Keys, was read to its end.
    if (!parsed && !entry.next_sibling() && !keys.next_sibling()) break;
    const pugi::xml_attribute name = entry.attribute("Name");
    const pugi::xml_node translates = entry.child("Translates");
    if (entry.type() != pugi::node_element || !*name.value() || !translates) {
      Log::Error(Where(source, xml, entry.offset_debug()) +
                 ": an entry without Name or Translates ends the load; the keys before it stay");
      return false;
    }
    std::vector<std::string> translations;
    for (const pugi::xml_node& translation : translates.children())
      if (translation.type() == pugi::node_element || IsText(translation))
        translations.push_back(TextOf(translation));
    table.insert_or_assign(name.value(), std::move(translations));
  }
  return static_cast<bool>(parsed);
}

bool ReadLocalizationFile(const std::filesystem::path& file, TranslationTable& table) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > kMaxFileBytes) {
    Log::Error(file.string() + ": " +
               (error ? error.message() : "larger than any localization file"));
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  const std::string xml{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in) {
    Log::Error(file.string() + ": could not be read");
    return false;
  }
  return ReadLocalizationXml(xml, file.string(), table);
}

}  // namespace kb
