/*
 * Takes a raw mail apart so that tests can compare its pieces. ParseMail cuts at the first empty
 * line, joins folded header lines, then asks Header for the Content-Type and uses the boundary
 * named there to split the body. The content of each part goes through DecodeBase64. A mail
 * without a quoted boundary comes back with its headers and no parts.
 */
#pragma once
// Reads back what the SMTP server received: headers, and the parts of a multipart message
// decoded from base64.

#include <map>
#include <string>
#include <vector>

namespace kb::test {

inline std::string DecodeBase64(const std::string& text) {
  static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned value = 0;
  int bits = 0;
  for (char c : text) {
    const auto at = alphabet.find(c);
    // Line breaks and the '=' padding are not in the alphabet and are skipped here.
    if (at == std::string::npos) continue;
    value = (value << 6) | static_cast<unsigned>(at);
    bits += 6;
    // A byte is ready once 8 bits have gathered. For "TQ==" the values 19 and 16 make 12 bits,
    // 1232; shifted right by 4 that is 77, 'M', and the 4 bits left over are dropped.
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((value >> bits) & 0xff);
    }
  }
  return out;
}

struct MailPart {
  std::string headers;
  std::string content;  // decoded
};

struct ParsedMail {
  std::vector<std::string> headerLines;  // unfolded
  std::vector<MailPart> parts;
  // Matches the exact case at the start of a line and returns the first hit, or an empty string if
  // there is none.
  std::string Header(const std::string& name) const {
    for (const auto& line : headerLines)
      if (line.rfind(name + ": ", 0) == 0) return line.substr(name.size() + 2);
    return {};
  }
};

inline ParsedMail ParseMail(const std::string& raw) {
  ParsedMail mail;
  const auto headerEnd = raw.find("\r\n\r\n");
  std::string head = raw.substr(0, headerEnd);
  std::size_t start = 0;
  while (start < head.size()) {
    auto end = head.find("\r\n", start);
    if (end == std::string::npos) end = head.size();
    std::string line = head.substr(start, end - start);
    // A line that begins with a space or tab continues the header before it; that blank is kept in
    // the joined line.
    if (!line.empty() && (line[0] == ' ' || line[0] == '\t') && !mail.headerLines.empty())
      mail.headerLines.back() += line;
    else
      mail.headerLines.push_back(line);
    start = end + 2;
  }
  const std::string type = mail.Header("Content-Type");
  const auto b = type.find("boundary=\"");
  if (b == std::string::npos || headerEnd == std::string::npos) return mail;
  // 10 is the length of the text boundary=" itself, so boundary="abc" gives the delimiter --abc.
  const std::string boundary = "--" + type.substr(b + 10, type.find('"', b + 10) - b - 10);
  std::size_t at = raw.find(boundary, headerEnd);
  while (at != std::string::npos) {
    const std::size_t partStart = at + boundary.size();
    // The delimiter followed by two more dashes closes the message.
    if (raw.compare(partStart, 2, "--") == 0) break;
    const std::size_t next = raw.find(boundary, partStart);
    // The 2 skips the line break after the delimiter. The break before the next delimiter stays in
    // the part, and the decoder passes over it.
    const std::string part = raw.substr(partStart + 2, next - partStart - 2);
    const auto split = part.find("\r\n\r\n");
    mail.parts.push_back({part.substr(0, split), DecodeBase64(part.substr(split + 4))});
    at = next;
  }
  return mail;
}

}  // namespace kb::test
