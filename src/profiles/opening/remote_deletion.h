#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace rilobix {

class Button;

// Asks the server to forget a profile. The chooser asks it once the profile has left the device, and after
// the last request of the learner's runs (profile_chooser.cpp); whatever the server says is only logged.
class remoteDeletion : public Component {
 public:
  struct data {
    bool status = false;
    std::string reason;
  };

  // Waits for the reply while frames go on.
  static TaskOf<data> Get_Deletion_WebRequestResult(std::string name);

  // The Yes of the chooser's question, which the chooser itself answers.
  Ref<Button> confirmationPopup_yesButton;

  static void describe(Type<remoteDeletion>& type);
};

}  // namespace rilobix
