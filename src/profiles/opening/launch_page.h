#pragma once

#include <string>
#include <string_view>

#include "core/languages/language_asset.h"
#include "core/save/stored_profiles.h"
#include "engine/scene/component.h"
#include "profiles/opening/warnings.h"

namespace rilobix {

class AudioSource;
class Button;
class Image;
class InputField;
class Label;
class LanguageMenuScript;

// The second page of the opening scene: it registers a new learner, or launches the selected one.
class newUserManager : public Component {
 public:
  // The page that was enabled last.
  static Ref<newUserManager> self();
  static auto FindUsers() { return StoredProfiles::FindUsers(); }
  static void SetAsTheLastUser(Player& player) { StoredProfiles::SetAsTheLastUser(player); }
  static bool doesUserExist(std::string_view name);

  void registerNewUser();
  Task LaunchPlayerFunction();
  void launchTestingPlayer();
  Routine PlayAudio(std::string clip_path);
  void resetUserNamInuptField();

  bool debugORnot = true;  // false silences the log of the whole app
  Ref<Object> secondPage;
  Ref<Object> MainPage;
  Ref<Button> LaunchPlayerButton;
  Ref<Button> registerNewUserButton;
  Ref<Button> secondPage_UserProfilePicButton;  // leads back to the main page
  Ref<Button> testPlayerBtn;
  Ref<InputField> userNameInputField;
  Ref<Label> warning;
  Ref<Image> warningImage;
  Ref<warningScript> warning_script;
  Language SelectedLanguage;
  Ref<LanguageMenuScript> language_chooser;  // optional; its choice becomes SelectedLanguage
  std::string sceneName = "M50_L1";
  bool overWriteTheLastTestPlayerData = false;

  static void describe(Type<newUserManager>& type);

 private:
  void on_enable() override;
  void on_start() override;

  // Creates the profile, once the name is accepted.
  void Next();
  void return_to_main_page();
  void take_chosen_language();
  void apply_language(Player& player) const;
  void warn(warning_reason reason);
  void clear_warning();

  Ref<AudioSource> adSource;
};

// Older scenes carry it, and it does nothing.
class userManager : public Component {};

}  // namespace rilobix
