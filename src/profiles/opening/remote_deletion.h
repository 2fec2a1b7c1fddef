#pragma once

#include <string>

#include "engine/scene/component.h"

namespace rilobix {

class Button;

// Asks the server to forget a profile when the learner confirms its deletion. Whatever the server says, it is
// only logged: the profile leaves the device all the same.
class remoteDeletion : public Component {
 public:
  struct data {
    bool status = false;
    std::string reason;
  };

  static void deleteUserAndItsInfo(const std::string& name);
  // Blocks until the reply is read.
  static data Get_Deletion_WebRequestResult(const std::string& name);

  Ref<Button> confirmationPopup_yesButton;

  static void describe(Type<remoteDeletion>& type);

 private:
  void on_start() override;
};

}  // namespace rilobix
