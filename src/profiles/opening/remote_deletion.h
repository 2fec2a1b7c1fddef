#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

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
  // Waits for the reply while frames go on.
  static TaskOf<data> Get_Deletion_WebRequestResult(std::string name);

  Ref<Button> confirmationPopup_yesButton;

  static void describe(Type<remoteDeletion>& type);

 private:
  void on_start() override;
};

}  // namespace rilobix
