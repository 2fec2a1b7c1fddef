/*
 * Sends one plain-text mail over SMTP and blocks until the transfer ends. The header fields are
 * checked first, then the transfer gets its account, envelope, headers and body, and a failure is
 * thrown as an Error.
 */
#include "engine/net/smtp.h"

#include "engine/base/error.h"
#include "engine/base/text.h"
#include "engine/net/transfer.h"

namespace rilobix::smtp {
namespace {

constexpr const char* kSubmissionPort = ":587";

// A line break would start another header or command.
void check_single_line(std::string_view what, std::string_view value) {
  if (value.find_first_of("\r\n") != value.npos) throw Error("the mail's {} holds a line break", what);
}

}  // namespace

void send(const Account& account, const Mail& mail) {
  check_single_line("sender", account.address);
  check_single_line("recipient", mail.recipient);
  check_single_line("subject", mail.subject);

  Transfer transfer("smtp://" + account.host + (text::contains(account.host, ":") ? "" : kSubmissionPort),
                    "smtp");
  // Makes TLS a condition: the transfer fails if the server does not offer it, before the password
  // is sent.
  transfer.set(CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  transfer.set(CURLOPT_USERNAME, account.address.c_str());
  transfer.set(CURLOPT_PASSWORD, account.password.c_str());
  transfer.set(CURLOPT_MAIL_FROM, account.address.c_str());
  transfer.set_list(CURLOPT_MAIL_RCPT, {mail.recipient});
  transfer.set_list(CURLOPT_HTTPHEADER,
                    {"From: " + account.address, "To: " + mail.recipient, "Subject: " + mail.subject});

  // The transfer only borrows the message, which must therefore outlive curl_easy_perform below.
  const Owned<curl_mime, curl_mime_free> message(curl_mime_init(transfer.handle()));
  curl_mimepart* part = curl_mime_addpart(message.get());
  curl_mime_data(part, mail.body.data(), mail.body.size());
  curl_mime_type(part, "text/plain; charset=utf-8");
  // Keeps the encoded body in ASCII and its lines short, whatever the UTF-8 text holds.
  curl_mime_encoder(part, "quoted-printable");
  transfer.set(CURLOPT_MIMEPOST, message.get());

  if (const CURLcode code = curl_easy_perform(transfer.handle()); code != CURLE_OK) {
    throw Error("the mail was not sent through {}: {}", account.host, transfer.reason(code));
  }
}

}  // namespace rilobix::smtp
