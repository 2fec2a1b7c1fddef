#include "profiles/older/form_fields.h"

#include "core/learner/player.h"
#include "engine/base/digest.h"
#include "engine/base/log.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/input_field.h"
#include "profiles/older/sign_up_rules.h"
#include "profiles/profiles_state.h"

namespace rilobix {

void EndEdit::describe(Type<EndEdit>& type) {
  type.field("textInput", &EndEdit::textInput)
      .field("estPrenom", &EndEdit::estPrenom)
      .field("IsResponse", &EndEdit::IsResponse)
      .field("ToActivate", &EndEdit::ToActivate)
      .operation("LockInput", &EndEdit::LockInput);
}

void EndEdit::on_start() {
  begin_sign_up(*Player::self());
  textInput->edit_ended.add(*this, [this](const std::string&) { LockInput(textInput); });
}

void EndEdit::LockInput(Ref<InputField> input) {
  // A field that is hidden or unloaded ends its editing too, by which time the learner may be another.
  if (!input->object().active_in_hierarchy()) return;
  if (input->text().empty()) return log::info("Main Input Empty");
  Player& player = *Player::self();
  const char* what = estPrenom ? "Prenom" : IsResponse ? "reponsePWD" : "Password";
  log::info("{} has been entered : {} (InputField)", what, input->name());
  if (estPrenom) {
    player.playerName = input->text();
    player.photo_de_Profil = "";
    if (ToActivate) ToActivate->set_active(true);
  } else if (IsResponse) {
    player.reponsePWD = sha256(input->text());
  } else {
    player.password = sha256(input->text());
    if (const auto message = find_object("WarningText")) message->get<Label>()->set_text("");
  }
}

void EndEditNew::describe(Type<EndEditNew>& type) {
  type.field("richTextInput", &EndEditNew::richTextInput)
      .field("ChoseninputType", &EndEditNew::ChoseninputType)
      .operation("LockInput", &EndEditNew::LockInput);
}

const EndEditNew::Entered& EndEditNew::entered() { return profiles_state().entered; }

void EndEditNew::on_start() {
  // A stored learner would lose the photo at the next save.
  if (Player& player = *Player::self(); !player.stored_as) player.photo_de_Profil = "";
  richTextInput->edit_ended.add(*this, [this](const std::string&) { LockInput(richTextInput); });
}

void EndEditNew::LockInput(Ref<InputField> input) {
  const auto typed = input->text().empty() ? std::nullopt : std::optional(input->text());
  Entered& values = profiles_state().entered;
  switch (ChoseninputType) {
    case inputType::UserName:
      values.Entered_userName = typed;
      break;
    case inputType::Password:
      values.Entered_Password = typed;
      break;
    case inputType::UserSecurityQuestionResponce:
      values.Entered_UserSecurityQuestionResponce = typed ? std::optional(sha256(*typed)) : std::nullopt;
      break;
  }
}

}  // namespace rilobix
