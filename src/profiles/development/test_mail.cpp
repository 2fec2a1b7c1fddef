#include "profiles/development/test_mail.h"

#include "engine/base/error.h"
#include "engine/base/settings.h"
#include "engine/base/text.h"
#include "engine/net/smtp.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/dropdown.h"
#include "profiles/older/recovery_questions.h"

namespace rilobix {

void SendMail::describe(Type<SendMail>& type) {
  type.field("dropDown", &SendMail::dropDown)
      .field("TextBox", &SendMail::TextBox)
      .operation("SendEmail", &SendMail::SendEmail);
}

void SendMail::on_start() {
  offer_recovery_questions(*dropDown, *this, [this] { dropDownItemSelected(); });
  dropDownItemSelected();
}

void SendMail::dropDownItemSelected() { TextBox->set_text(dropDown->chosen_text()); }

void SendMail::SendEmail() {
  std::vector<std::string> missing;
  const auto required = [&](const char* name) {
    std::string value = setting(name);
    if (value.empty()) missing.emplace_back(name);
    return value;
  };
  const smtp::Account account{required("RILOBIX_SMTP_HOST"), required("RILOBIX_SMTP_USER"),
                              required("RILOBIX_SMTP_PASSWORD")};
  const smtp::Mail mail{required("RILOBIX_SMTP_RECIPIENT"), "Test e-mail number 2", "test body message"};
  if (!missing.empty()) throw Error("no mail is sent without {}", text::join(missing, ", "));
  smtp::send(account, mail);
}

}  // namespace rilobix
