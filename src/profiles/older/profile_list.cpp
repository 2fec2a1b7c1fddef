/*
 * Builds a row of profile entries by cloning Prototype, and lets a learner replace a forgotten
 * password. Each entry's name also goes into the ValidateValue list of the SetPlayerName panel,
 * which finds its buttons and toggles by those names, so row and list must be rebuilt together.
 * The password change takes two steps: testchangerPWD loads the chosen profile and remembers whose
 * answer was right, and ChangePWD relies on that memory.
 */
#include "profiles/older/profile_list.h"

#include "core/helpers/children.h"
#include "core/learner/player.h"
#include "core/save/save_system.h"
#include "engine/base/digest.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/toggle.h"
#include "profiles/older/radio_panel.h"
#include "profiles/older/sign_up_rules.h"

namespace rilobix {
namespace {

constexpr float kGap = 10;
constexpr std::size_t kShortestPassword = 6;

}  // namespace

void RemplirUser::describe(Type<RemplirUser>& type) {
  using Self = RemplirUser;
  type.field("setPlayers", &Self::setPlayers)
      .field("Prototype", &Self::Prototype)
      .field("ActivateIt", &Self::ActivateIt)
      .field("DesactivateIt", &Self::DesactivateIt)
      .field("ContentListeUsers", &Self::ContentListeUsers)
      .field("checkResponse", &Self::checkResponse)
      .field("testResponsPWD", &Self::testResponsPWD)
      .field("warningCheckResponse", &Self::warningCheckResponse)
      .field("changePWD", &Self::changePWD)
      .field("newPWD", &Self::newPWD)
      .field("warning_newPWD", &Self::warning_newPWD)
      .operation("ResetPlayers", &Self::ResetPlayers)
      .operation("onAdd", &Self::onAdd)
      .operation("testchangerPWD", &Self::testchangerPWD)
      .operation("ChangePWD", &Self::ChangePWD)
      .operation("SetDefaultScale", &Self::SetDefaultScale);
}

void RemplirUser::GetPlayers() {
  // add_entry appends to this list, so without the clearing a second run would list every name
  // twice.
  setPlayers->get<SetPlayerName>()->ValidateValue.clear();
  const RectTransform& shape = Prototype->rect();
  // With a prototype 100 wide, two profiles stand at 10 and 120 and the add entry at 230. That one
  // is 50 wide, so the row becomes 230 + 50 + 10 = 290.
  float x = kGap;
  for (const std::string& profile : SaveSystem::stored_names()) {
    add_entry(profile, profile, x);
    x += shape.size_delta().x + kGap;
  }
  Object& add = add_entry(SetPlayerName::kAddEntry, "+", x);
  add.rect().set_size_delta(shape.size() * Vec2(0.5f, 1));
  add.get<Button>()->clicked.set(*this, [this] { onAdd(); });
  Prototype->parent()->rect().set_size_delta(
      {x + add.rect().size_delta().x + kGap, shape.size_delta().y + 2 * kGap});
}

Object& RemplirUser::add_entry(const std::string& value, std::string_view caption, float x) {
  Object& entry = Prototype->clone(Prototype->parent());
  entry.set_name(value);
  entry.rect().set_anchored_position({x, Prototype->rect().anchored_position().y});
  entry.set_active(true);
  entry.in_children<Label>()->set_text(caption);
  // chosen_name and the radio panel both look for this exact name, Toggle_Ana for the profile Ana.
  entry.in_children<Toggle>()->object().set_name("Toggle_" + value);
  setPlayers->get<SetPlayerName>()->ValidateValue.push_back(value);
  return entry;
}

void RemplirUser::ResetPlayers() {
  const Ref<Object> row = Prototype->parent();
  // The prototype is a child of the row as well, and is spared because GetPlayers clones it again.
  Extensions::DestroyChildren(
      row, [this](Object& child) { return Prototype != &child; }, true);
  GetPlayers();
  // Must follow GetPlayers, since it hooks the entries that exist at that moment.
  setPlayers->get<SetPlayerName>()->start_over();
  const std::size_t count = SaveSystem::stored_names().size();
  log::info("{} : {}", row->name(), count);
  if (count == 0) onAdd();
}

void RemplirUser::onAdd() {
  for (const Ref<Object>& each : ActivateIt) each->set_active(true);
  for (const Ref<Object>& each : DesactivateIt) each->set_active(false);
}

std::string RemplirUser::chosen_name() const {
  for (const Ref<Object>& entry : ContentListeUsers->children()) {
    // Children without a toggle of the matching name are passed over, and the first one switched
    // on wins.
    const Ref<Object> partner = entry->find("Toggle_" + entry->name());
    if (const auto toggle = partner ? partner->get<Toggle>() : nullptr; toggle && toggle->is_on())
      return entry->name();
  }
  return "";
}

void RemplirUser::testchangerPWD() {
  // An earlier right answer is dropped before the new attempt, so a failed one leaves no
  // permission behind.
  answered_for_.reset();
  Player& user = *Player::self();
  const std::string& typed = testResponsPWD->text();
  // The load has to come first, because reponsePWD is then the chosen profile's. A profile that
  // doesn't load gives the same message as a wrong answer.
  if (!user.LoadPlayerByName(chosen_name()) || !is_right_answer(typed, user.reponsePWD))
    return warningCheckResponse->set_text(typed.empty() ? "please enter a text" : "incorrect response");
  log::info("ok testchangerPWD");
  answered_for_ = user.playerName;
  changePWD->set_active(true);
  checkResponse->set_active(false);
}

void RemplirUser::ChangePWD() {
  Player& user = *Player::self();
  const std::size_t length = text::length(newPWD->text());
  if (length == 0) return warning_newPWD->set_text("please enter your new password");
  if (length < kShortestPassword) return warning_newPWD->set_text("your new password is too short");
  // An empty optional equals no name, so this refuses when no question was answered, and also when
  // another profile has become the live one since.
  if (answered_for_ != user.playerName || !user.is_stored())
    return warning_newPWD->set_text("please answer the recovery question first");

  user.password = sha256(newPWD->text());
  // After a failed save the accepted answer still stands, so the learner can press again without
  // answering anew.
  if (!SaveSystem::SavePlayer()) return warning_newPWD->set_text("your new password could not be saved");
  answered_for_.reset();
  changePWD->set_active(false);
}

}  // namespace rilobix
