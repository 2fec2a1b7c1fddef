#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace rilobix {

class InputField;
class Label;

// An older page: a row with one entry for each save file and a last one "Add", and a change of password for
// whoever knows the chosen profile's recovery answer.
class RemplirUser : public Component {
 public:
  void GetPlayers();
  void ResetPlayers();
  void onAdd();
  // Loads the chosen profile and checks the answer.
  void testchangerPWD();
  void ChangePWD();
  void SetDefaultScale(Ref<Object> target) { target->set_local_scale(Vec3(1)); }

  Ref<Object> setPlayers;  // carries the SetPlayerName
  Ref<Object> Prototype;   // its parent is the row
  // Shown and hidden by the add action.
  std::vector<Ref<Object>> ActivateIt;
  std::vector<Ref<Object>> DesactivateIt;
  Ref<Object> ContentListeUsers;
  Ref<Object> checkResponse;
  Ref<Label> testResponsPWD;
  Ref<Label> warningCheckResponse;
  Ref<Object> changePWD;
  Ref<InputField> newPWD;
  Ref<Label> warning_newPWD;

  static void describe(Type<RemplirUser>& type);

 private:
  void on_create() override { GetPlayers(); }
  Object& add_entry(const std::string& value, std::string_view caption, float x);
  // Empty when none is switched on.
  std::string chosen_name() const;

  // The profile whose answer was accepted, until its password has been changed.
  std::optional<std::string> answered_for_;
};

}  // namespace rilobix
