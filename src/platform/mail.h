// The desktop mail client's compose window stands in for Simple MAPI: xdg-email is started with
// an argument vector (never through a shell) and given the subject, the body and the
// attachments; the player checks and sends the message there.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

// A message as named values: "to", "subject", "body", "attachment0", "attachment1", ...
using TMailValues = std::vector<std::pair<std::string, std::string>>;

// The argument vector of xdg-email for the values, the program first. Line breaks in the
// subject and the body become blanks; attachments are counted up to the first missing name
// and only files that exist are passed, as absolute paths; the recipient, when "to" is one
// plain e-mail address (IsPlainMailAddress), comes last, and any other "to" gives none.
std::vector<std::string> MailCommand(const TMailValues& values);

// Hands the message to the mail client: 0 when it took it, 1 when there is none to take it
// (xdg-email missing, or ending with an error within a short wait), which shows "Error while
// trying to send email". A client still running after the wait has taken the message and is
// left to run.
int SendMailViaMapi(const TMailValues& values);

// Tests run the command here instead; the hook returns the exit code (0 taken). An empty hook
// restores the real program.
void SetMailRunnerForTests(std::function<int(const std::vector<std::string>& argv)> runner);
