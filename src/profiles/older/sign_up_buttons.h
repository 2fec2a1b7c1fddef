#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/languages/language_asset.h"
#include "engine/scene/component.h"

namespace rilobix {

class AudioSource;
class InputField;
class Label;
class LoadingScreenBarSystem;
class Player;

// What the two continue buttons of the older registration pages share: the checks of language and name, and
// the making of a profile.
class SignUpButton : public Component {
 public:
  // Bound to the object's own button.
  virtual void Clicked() = 0;
  static bool checkUser(std::string_view username);
  Routine PlayAudio(std::string audiofile);

  std::vector<Language> AvailableLanguage;
  Ref<Object> Loading;  // by default the persistent overlay
  std::string sceneName = "Modules_Menu";
  Ref<InputField> pwd;
  Ref<Label> warning;
  Ref<Label> reponsePWD;

  static void describe(Type<SignUpButton>& type);

 protected:
  enum class Match { exact, ignoring_case };

  void on_start() override;

  // These tell the learner what is wrong, and are then false.
  bool has_language();
  bool offers_language(Match match);
  bool accepts_name(std::string_view name);
  // Makes the live learner the new profile, unsaved.
  bool create_learner(std::string name);

  void refuse(std::string_view message);
  void show_tick();
  LoadingScreenBarSystem& overlay() const;

 private:
  Ref<AudioSource> adSource;
};

// The older button, which only signs up.
class PlayNextIfFR : public SignUpButton {
 public:
  // The first one that was created.
  static Ref<PlayNextIfFR> self();

  void Clicked() override;
  void ClickedOnSignUp(const std::string& username);
  void ClickedOnSignUp(const std::string& username, std::string_view pass);

  Ref<Label> prenom;

  static void describe(Type<PlayNextIfFR>& type);

 private:
  void on_create() override;
  void Next(const std::string& username, std::string password_digest);
};

// Signs up while its name field is shown, and otherwise goes on with the learner who is loaded.
class PlayNextSignUp : public SignUpButton {
 public:
  // The first one that was created.
  static Ref<PlayNextSignUp> self();

  void Clicked() override;
  // Checks the name, and goes on with the learner who is loaded.
  void ClickedOnSignUp(const std::string& username);
  // Loads that profile, provided it has no password or this one.
  void Next(const std::string& username, std::string_view pass);

  Ref<InputField> prenom;

  static void describe(Type<PlayNextSignUp>& type);

 private:
  void on_create() override;
  void sign_up();
  void resume();
};

}  // namespace rilobix
