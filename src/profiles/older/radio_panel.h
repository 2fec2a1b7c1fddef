#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace rilobix {

class Button;
class Toggle;

// One of many. Each value has a button of its name in the panel, and a toggle "Toggle_" and its name anywhere
// in the scene. The toggles hold the state; switching one re-enters the panel, which ends because a toggle
// says nothing when it is set to what it is.
class RadioPanel : public Component {
 public:
  // Hooks the toggles and buttons of the values, and gives the number of buttons.
  int _setup();
  void _oneRadioToggleLiterallyClicked(std::string value);
  void _oneRadioButtonLiterallyClicked(std::string value);
  void _unselectAll();
  void _unselectAllExcept(std::string value);
  void _selectValue(std::string value);
  void _selectDefault();
  void _selectFirstOne();
  void _selectedStyle(Button& button);
  void _unselectedStyle(Button& button);

  std::string defaultValue;
  std::vector<std::string> ValidateValue;
  std::string currentValue;

  static void describe(Type<RadioPanel>& type);

 protected:
  bool is_listed(const Button& button) const;
  Ref<Button> button_named(const std::string& value) const;

 private:
  // Shows and hides what goes with the selected look. It may run several times for one choice.
  virtual void show_selected(const std::string& value) = 0;
  // Writes the choice into the learner.
  virtual void choose(const std::string& value) = 0;
  // The colour that takes the look besides the normal, highlighted and selected ones.
  virtual Color& also_tinted(Button& button) const = 0;

  void tint(Button& button, Color color) const;
  bool select(const std::string& value);
  void log_empty_panel() const;
};

// The panel of the older profile list. Choosing names the live learner, without loading that profile.
class SetPlayerName : public RadioPanel {
 public:
  static constexpr const char* kAddEntry = "Add";

  // Hooks the entries as they are now, and chooses the first.
  void start_over();
  // Loads the profile that the first label beside the toggle names.
  void ToggleValueChanged(Ref<Toggle> toggle);
  // As if the toggle of the interface's selected object had changed.
  void follow_selected_object();

  Ref<Object> DesactiveIt;
  std::vector<Ref<Object>> ActivateIt;  // for any entry but kAddEntry

  static void describe(Type<SetPlayerName>& type);

 private:
  void on_start() override { start_over(); }
  void show_selected(const std::string& value) override;
  void choose(const std::string& value) override;
  Color& also_tinted(Button& button) const override;
};

}  // namespace rilobix
