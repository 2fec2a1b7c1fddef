#pragma once

#include <string>

#include "support/folders.h"

namespace rilobix {

// A real SMTP server on loopback that offers STARTTLS and wants a login with `password`.
class SmtpServer {
 public:
  explicit SmtpServer(const std::string& password);
  ~SmtpServer();

  // "127.0.0.1:port"
  const std::string& host() const { return host_; }
  // Its certificate is refused until this is called, and again once the app is torn down.
  void trust() const;
  // For each mail received, a line "sender to recipient" and then the message as it came.
  std::string inbox() const;

 private:
  TempFolder folder_;
  std::string host_;
  int process_ = 0;
  int channel_ = -1;
};

}  // namespace rilobix
