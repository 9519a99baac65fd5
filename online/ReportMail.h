#pragma once
// The problem report as a mail: the device's facts and the player's text in the body, the
// picked pictures attached, the device's identifier in the subject.

#include <string>
#include <string_view>
#include <vector>

#include "engine/net/MimeMessage.h"

namespace kb {

struct ReportFacts {
  std::string deviceId;
  std::string deviceName;
  std::string deviceModel;
};

// What this device says of itself: the machine identifier, the host name and the product name.
ReportFacts SystemReportFacts();

// The report's subject and body from the facts and the text; line breaks in the text are
// single line feeds.
MailContent BuildReportMail(const ReportFacts& facts, std::string_view text,
                            std::vector<MailAttachment> pictures);

}  // namespace kb
