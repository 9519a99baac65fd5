#pragma once
// A mail message in MIME form: a UTF-8 text body and attachments, each base64. Header values
// lose CR, LF and other control characters (so no value can add a header) and are encoded
// as RFC 2047 words where they are not plain ASCII.

#include <string>
#include <string_view>
#include <vector>

namespace kb {

struct MailAttachment {
  std::string fileName;
  std::string contentType;  // e.g. "image/png"
  std::string bytes;
};

struct MailContent {
  std::string from;
  std::string to;
  std::string subject;
  std::string body;  // UTF-8, lines ended by '\n'
  std::vector<MailAttachment> attachments;
};

// `date` is the value of the Date header (RFC 5322), `unique` makes the part boundary.
std::string BuildMimeMessage(const MailContent& mail, std::string_view date, std::string_view unique);

std::string StripControlCharacters(std::string_view text);
std::string EncodeHeaderValue(std::string_view text);
std::string Base64(std::string_view bytes);
// The current time as a Date header value, in UTC.
std::string MailDateNow();

}  // namespace kb
