#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"

// Tab needs nothing here: the engine moves the focus to the control below.
namespace rilobix {

class InputField;

// On a field of an older form: when editing ends, it writes the first name, or the digest of the password or
// of the recovery answer, into the live learner.
class EndEdit : public Component {
 public:
  void LockInput(Ref<InputField> input);

  Ref<InputField> textInput;
  // With neither, it is the password.
  bool estPrenom = false;
  bool IsResponse = false;
  Ref<Object> ToActivate;  // once there is a first name

  static void describe(Type<EndEdit>& type);

 private:
  void on_start() override;
};

enum class inputType { UserName, Password, UserSecurityQuestionResponce };

// On a field of a newer form: when editing ends, it keeps the value for the rest of the run.
class EndEditNew : public Component {
 public:
  // Nothing for a field that was left empty.
  struct Entered {
    std::optional<std::string> Entered_userName;
    std::optional<std::string> Entered_Password;
    std::optional<std::string> Entered_UserSecurityQuestionResponce;  // a digest
  };
  static const Entered& entered();

  void LockInput(Ref<InputField> input);

  Ref<InputField> richTextInput;
  inputType ChoseninputType = inputType::UserName;

  static void describe(Type<EndEditNew>& type);

 private:
  void on_start() override;
};

}  // namespace rilobix
