#include "profiles/development/account_form.h"

#include <algorithm>

#include "core/learner/player.h"
#include "engine/base/digest.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/base/text.h"
#include "engine/net/http.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/input_field.h"
#include "profiles/opening/warnings.h"

namespace rilobix {
namespace {

constexpr Color kSuccessGreen{0, 0.6f, 0, 1};
constexpr int kFixedPlayerNumber = 13;

std::string script_address(std::string_view script) {
  std::string base = setting("RILOBIX_DEV_SERVER_URL");
  if (base.empty()) base = "http://localhost";
  if (base.ends_with('/')) base.pop_back();
  return fmt::format("{}/rilo_bix/{}", base, script);
}

void show(Label& line, std::string_view message, Color color) {
  line.set_text(message);
  line.color = color;
}

// Says in `line` what is wrong.
bool is_filled_in(const std::vector<Ref<InputField>>& fields, const InputField& email, Label& line) {
  if (std::ranges::any_of(fields, [](const auto& field) { return field->text().empty(); })) {
    line.set_text("You must complete all sections");
    log::info("{}", line.text());
    return false;
  }
  const bool valid = DataInserter::VerifyEmailAddress(email.text());
  if (!valid) show(line, "error email format ", kWarningRed);
  return valid;
}

// Empty when the server has answered.
std::string failure_of(const http::Response& response) {
  if (!response.ok()) return response.error;
  return text::trim(response.body).empty() ? "the server's reply was empty" : "";
}

}  // namespace

void DataInserter::describe(Type<DataInserter>& type) {
  using Self = DataInserter;
  type.field("emailLogin", &Self::emailLogin)
      .field("passwordLogin", &Self::passwordLogin)
      .field("warningLogin", &Self::warningLogin)
      .field("usernameRegisterField", &Self::usernameRegisterField)
      .field("emailRegisterField", &Self::emailRegisterField)
      .field("passwordRegisterField", &Self::passwordRegisterField)
      .field("warningRegisterText", &Self::warningRegisterText)
      .field("CreateUserURL", &Self::CreateUserURL)
      .field("loginURL", &Self::loginURL)
      .field("addModuleURL", &Self::addModuleURL)
      .operation("InsererUser", &Self::InsererUser)
      .operation("Login", &Self::Login);
}

void DataInserter::on_create() {
  if (CreateUserURL.empty()) CreateUserURL = script_address("register.php");
  if (loginURL.empty()) loginURL = script_address("login.php");
  if (addModuleURL.empty()) addModuleURL = script_address("addModule.php?");
}

std::string DataInserter::ComputeSha256Hash(std::string_view rawData) { return sha256(rawData); }

bool DataInserter::VerifyEmailAddress(std::string_view address) {
  const std::vector<std::string> pieces = text::split(address, "@");
  return pieces.size() == 2 && text::contains(pieces[1], ".") && !pieces[1].ends_with('.');
}

void DataInserter::InsererUser() {
  if (is_filled_in({usernameRegisterField, emailRegisterField, passwordRegisterField}, *emailRegisterField,
                   *warningRegisterText)) {
    start_routine(register_account());
  }
}

void DataInserter::Login() {
  if (is_filled_in({emailLogin, passwordLogin}, *emailLogin, *warningLogin)) start_routine(Auth());
}

Routine DataInserter::register_account() {
  const http::Request request{.url = CreateUserURL,
                              .form = http::Fields{{"username", usernameRegisterField->text()},
                                                   {"email", emailRegisterField->text()},
                                                   {"password", sha256(passwordRegisterField->text())}}};
  const http::Response response = co_await http::send_async(request);
  log::info("www :{}", response.body);
  const std::string reply = text::trim(response.body);
  if (reply == "Sorry... username already taken" || reply == "Sorry... email already taken") {
    show(*warningRegisterText, reply, kWarningRed);
  } else if (const std::string failure = failure_of(response); !failure.empty()) {
    show(*warningRegisterText, failure, kWarningRed);
  } else {
    log::info("ok");
    show(*warningRegisterText, "new user submitted", kSuccessGreen);
  }
}

Routine DataInserter::Auth() {
  const http::Request request{
      .url = loginURL,
      .form = http::Fields{{"email", emailLogin->text()}, {"password", sha256(passwordLogin->text())}}};
  const http::Response response = co_await http::send_async(request);
  const std::string failure = failure_of(response);
  const bool accepted = failure.empty() && response.body == " login success";
  if (accepted) log::info("ok");
  show(*warningLogin, failure.empty() ? response.body : failure, accepted ? kSuccessGreen : kWarningRed);
  log::info("{}", warningLogin->text());
}

Routine DataInserter::insererModule(std::string idModule) {
  const auto module = Player::self()->find_module(idModule);
  if (!module) co_return;
  const http::Request request{.url = fmt::format("{}&nomModule={}&scoreModule={}&joueur={}", addModuleURL,
                                                 http::percent_encode(idModule), module->score,
                                                 kFixedPlayerNumber)};
  const http::Response response = co_await http::send_async(request);
  if (!response.ok()) log::error("There was an error posting the high score: {}", response.error);
}

std::string DataInserter::GetHtmlFromUri(const std::string& resource) {
  constexpr std::size_t kCharacters = 80;
  const http::Response response = http::send({.url = resource});
  if (!response.ok() && response.outcome != http::Outcome::kProtocolError) throw Error("{}", response.error);
  if (response.status < 200 || response.status > 298) return "";
  std::u32string start = text::decode(response.body);
  start.resize(kCharacters);
  return text::encode(start);
}

bool DataInserter::IsConnected(const std::string& hostedURL) {
  try {
    return !GetHtmlFromUri(hostedURL).empty();
  } catch (const Error&) {
    return false;
  }
}

}  // namespace rilobix
