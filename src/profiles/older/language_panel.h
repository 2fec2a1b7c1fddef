#pragma once

#include <memory>
#include <string>
#include <vector>

#include "profiles/older/radio_panel.h"

namespace rilobix {

class AudioClip;
class Label;

// The radio panel of the older registration page. A choice becomes the learner's language or name; a voice
// then leads on to the first-name field, in which letters appear as a hint.
class RadioButtons : public RadioPanel {
 public:
  // The number of buttons of the panel that was set up last.
  static int NbLang();

  bool selectLangue = false;
  Ref<Object> next;
  // Shows the word for "first name". Its descendants "Placeholder" and "warning" are the hint and a message
  // line.
  Ref<Label> prenom;
  Ref<Object> pwd;
  std::vector<Ref<Object>> DesactiveIt;

  static void describe(Type<RadioButtons>& type);

 private:
  using Clip = std::shared_ptr<AudioClip>;

  void on_create() override;
  void on_enable() override;
  void on_start() override { _selectDefault(); }
  void show_selected(const std::string& value) override;
  void choose(const std::string& value) override;
  Color& also_tinted(Button& button) const override;

  Routine playClip(Clip intro);
  Routine playSequentially(Clip intro, Clip first_name);
  Routine play_through(Clip clip);
  // Adds a letter to the hint at once, and then at every beat for as long as the condition holds.
  Routine spell_while(std::function<bool()> condition);
  Routine clear_hint_later();
  void show_fields();
  Ref<Label> below_prenom(std::string_view child) const;

  Running guide_;
};

}  // namespace rilobix
