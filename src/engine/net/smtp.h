#pragma once

#include <string>

namespace rilobix::smtp {

struct Account {
  // A name or an IPv4 address, and ":port" if that is not 587.
  std::string host;
  // Both the login and the sender.
  std::string address;
  std::string password;
};

// Plain text to one recipient.
struct Mail {
  std::string recipient;
  std::string subject;
  std::string body;
};

// Blocks until the server has taken the mail. Nothing, and no password, is sent unless STARTTLS succeeds with
// a trusted certificate. Throws an Error that holds no secret.
void send(const Account& account, const Mail& mail);

}  // namespace rilobix::smtp
