#include "online/ReportMail.h"

#include <unistd.h>

#include <fstream>

namespace kb {

namespace {

constexpr std::size_t kMaxFactLength = 128;

// The first line of a small system file, or empty.
std::string FirstLine(const char* file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line.substr(0, kMaxFactLength);
}

// One line of plain text: a fact can never start a new line in the body or the subject.
std::string OneLine(std::string_view text) {
  std::string out = StripControlCharacters(text);
  return out.substr(0, kMaxFactLength);
}

}  // namespace

ReportFacts SystemReportFacts() {
  ReportFacts facts;
  facts.deviceId = FirstLine("/etc/machine-id");
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) == 0) facts.deviceName = host;
  facts.deviceModel = FirstLine("/sys/devices/virtual/dmi/id/product_name");
  return facts;
}

MailContent BuildReportMail(const ReportFacts& facts, std::string_view text,
                            std::vector<MailAttachment> pictures) {
  MailContent mail;
  mail.subject = "+ Kitbench - Report | Device Id: " + OneLine(facts.deviceId);
  std::string body = "\u2022 System Info:\n";
  body += "Device Name: " + OneLine(facts.deviceName) + "\n";
  body += "Device Model: " + OneLine(facts.deviceModel) + "\n\n";
  body += "\u2022 Message:\n";
  for (char c : text)
    if (c != '\r') body += c;
  mail.body = std::move(body);
  mail.attachments = std::move(pictures);
  return mail;
}

}  // namespace kb
