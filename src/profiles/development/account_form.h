#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace rilobix {

class InputField;
class Label;

// A development page that registers and logs in accounts on the server of RILOBIX_DEV_SERVER_URL, by default
// this machine. When it starts it posts the learner's score of module M1 there.
class DataInserter : public Component {
 public:
  // The form in which passwords and recovery answers are stored and sent.
  static std::string ComputeSha256Hash(std::string_view rawData);
  static bool VerifyEmailAddress(std::string_view address);
  // The first 80 characters of the page, filled up with zeros; empty after an error status. Blocks, and
  // throws when there is no reply.
  static std::string GetHtmlFromUri(const std::string& resource);
  static bool IsConnected(const std::string& hostedURL);

  void InsererUser();
  void Login();
  Routine insererModule(std::string idModule);

  Ref<InputField> emailLogin;
  Ref<InputField> passwordLogin;
  Ref<Label> warningLogin;
  Ref<InputField> usernameRegisterField;
  Ref<InputField> emailRegisterField;
  Ref<InputField> passwordRegisterField;
  Ref<Label> warningRegisterText;
  // Whole addresses; those left empty are the server's usual scripts.
  std::string CreateUserURL;
  std::string loginURL;
  std::string addModuleURL;

  static void describe(Type<DataInserter>& type);

 private:
  void on_create() override;
  void on_start() override { start_routine(insererModule("M1")); }
  Routine register_account();
  Routine Auth();
};

}  // namespace rilobix
