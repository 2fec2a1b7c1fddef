#pragma once

#include "engine/scene/component.h"

namespace rilobix {

class Dropdown;
class Label;

// A development page: it sends one fixed message through the account of the RILOBIX_SMTP_ settings, and
// echoes the recovery question that is chosen in its list.
class SendMail : public Component {
 public:
  // Blocks until the server has answered, and throws when the mail did not leave.
  void SendEmail();
  void dropDownItemSelected();

  Ref<Dropdown> dropDown;
  Ref<Label> TextBox;

  static void describe(Type<SendMail>& type);

 private:
  void on_start() override;
};

}  // namespace rilobix
