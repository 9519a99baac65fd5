/*
 * Builds the text of a mail whose parts are base64 between boundary lines. BuildMimeMessage turns
 * the body's line ends into CRLF, writes the headers, then passes the body and the attachments'
 * bytes through Base64Lines. The subject and file names go through EncodeHeaderValue, which strips
 * control characters before it encodes. The functions share no state; the caller supplies the
 * date, and MailDateNow gives a fitting value.
 */
#include "engine/net/MimeMessage.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace kb {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kLineLength = 76;

bool IsPlainAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c >= 0x20 && c < 0x7f; });
}

// Base64 in lines of 76 characters, each ended by CRLF.
std::string Base64Lines(std::string_view bytes) {
  const std::string flat = Base64(bytes);
  std::string out;
  // append takes what is left when fewer than 76 characters remain, so the last line may be
  // shorter. Empty input gives no line.
  for (std::size_t i = 0; i < flat.size(); i += kLineLength) {
    out.append(flat, i, kLineLength);
    out += "\r\n";
  }
  return out;
}

// A file name safe inside a quoted header parameter.
std::string CleanFileName(std::string_view name) {
  std::string out = StripControlCharacters(name);
  // A quote would end the quoted parameter and a backslash would escape what follows: a/b"c.png
  // becomes a_b_c.png.
  std::replace_if(out.begin(), out.end(), [](char c) { return c == '"' || c == '\\' || c == '/'; }, '_');
  return out.empty() ? "attachment" : out;
}

}  // namespace

std::string StripControlCharacters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Read as unsigned so that UTF-8 bytes from 0x80 up are kept; a signed char would make them
  // negative.
  for (unsigned char c : text)
    if (c >= 0x20 && c != 0x7f) out += static_cast<char>(c);
  return out;
}

std::string Base64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  // One or two bytes are left, and '=' fills the group up to four characters. The single byte 'M'
  // (77) gives indices 19 and 16, so "TQ==".
  if (i < bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    const bool two = i + 1 < bytes.size();
    if (two) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += two ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string EncodeHeaderValue(std::string_view text) {
  const std::string clean = StripControlCharacters(text);
  if (IsPlainAscii(clean)) return clean;
  // Encoded words may be at most 75 characters: split the text at character boundaries.
  std::string out;
  std::size_t start = 0;
  while (start < clean.size()) {
    // 45 bytes become 60 base64 characters, and with the 12 of "=?UTF-8?B?" and "?=" the word is
    // 72 long. The end then moves back while it points at a continuation byte (10xxxxxx), which
    // keeps a character whole within one word.
    std::size_t end = std::min(clean.size(), start + 45);
    while (end < clean.size() && (static_cast<unsigned char>(clean[end]) & 0xc0) == 0x80) --end;
    // Folds the header: a line that begins with a space continues the one before, and mail readers
    // drop the gap between neighbouring encoded words.
    if (!out.empty()) out += "\r\n ";
    out += "=?UTF-8?B?" + Base64(std::string_view(clean).substr(start, end - start)) + "?=";
    start = end;
  }
  return out;
}

std::string MailDateNow() {
  // Fixed English names, as the header format needs; strftime would follow the locale.
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d +0000", kDays[utc.tm_wday], utc.tm_mday,
                kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return buffer;
}

std::string BuildMimeMessage(const MailContent& mail, std::string_view date, std::string_view unique) {
  // Base64 never holds '=' before its end nor '_', so no part can contain this boundary.
  const std::string boundary = "=_kb_" + StripControlCharacters(unique);
  std::string crlfBody;
  // Dropping '\r' and writing '\n' as CRLF gives the same result for text that already ends its
  // lines with CRLF.
  for (char c : mail.body) {
    if (c == '\n') crlfBody += "\r\n";
    else if (c != '\r') crlfBody += c;
  }
  std::string out;
  out += "Date: " + StripControlCharacters(date) + "\r\n";
  out += "From: <" + StripControlCharacters(mail.from) + ">\r\n";
  out += "To: <" + StripControlCharacters(mail.to) + ">\r\n";
  out += "Subject: " + EncodeHeaderValue(mail.subject) + "\r\n";
  out += "MIME-Version: 1.0\r\n";
  out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
  out += "--" + boundary + "\r\n";
  out += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
  out += Base64Lines(crlfBody);
  for (const MailAttachment& file : mail.attachments) {
    const std::string name = CleanFileName(file.fileName);
    const std::string type = StripControlCharacters(file.contentType.empty() ? "application/octet-stream"
                                                                               : file.contentType);
    out += "--" + boundary + "\r\n";
    out += "Content-Type: " + type + "; name=\"" + EncodeHeaderValue(name) + "\"\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "Content-Disposition: attachment; filename=\"" + EncodeHeaderValue(name) + "\"\r\n\r\n";
    out += Base64Lines(file.bytes);
  }
  out += "--" + boundary + "--\r\n";
  return out;
}

}  // namespace kb
