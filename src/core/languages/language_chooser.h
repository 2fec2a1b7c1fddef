#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/languages/language_asset.h"
#include "engine/scene/component.h"

namespace rilobix {

class Button;
class Highlight;
class Image;

// The carousel on which a learner picks the app language. Its items are the children of its slider's handle.
class LanguageMenuScript : public Component {
 public:
  // Shows the carousel and selects the item of the app language, or else the first.
  void Init();
  void InitLang();
  // 1 moves the items one place on, anything else one place back. The one in the centre is then selected.
  void StartSliding(int dir);
  // Brings the item to the centre and selects it.
  void slide_to(Ref<Object> item);
  void OnLanguageSelectedEvent();
  void ToggleObject(Ref<Object> target);
  void ChangeLanguageTo();

  // The name of the record that was chosen last: the learner's app language, or browsed_language.
  std::string app_language() const;
  // Saves a learner who has a name.
  void set_app_language(const Language& language);

  int selectedIndex = 0;  // the place of the centre
  Ref<Object> selectedLang;
  Language selectedDialect;
  std::shared_ptr<Highlight> selectedMaterial;
  Ref<Button> nextButton;
  Ref<Image> currentLangButton;
  // For a page that applies selectedDialect itself, to a learner who is not loaded yet. The carousel then
  // opens with browsed_language in the centre, keeps the choice there and leaves the live learner alone.
  bool browsing_only = false;
  std::string browsed_language;

  static void describe(Type<LanguageMenuScript>& type);

 private:
  void on_enable() override { start_task(select_app_language()); }
  Task select_app_language();
  Object& items() const;
  void select(Object& item);
};

// One language of the carousel, with a row of buttons for its dialects.
class LanguageItem : public Component {
 public:
  void SelectMe();
  void UnselectMe();
  void ShowDialects();
  void HideDialects();
  void ShowOrHideDialect();
  void SelectDialect(Ref<Object> button);
  void UnselectDialect(Ref<Object> button);

  Language language;
  std::vector<Language> dialects;  // each named as its identifier
  Language selectedDialect;
  // Holds the buttons, of which the first is the template. Its parent is the panel that is shown and hidden.
  Ref<Object> dialectsContainer;
  Ref<LanguageMenuScript> languagesManager;
  Ref<Image> iconImg;

  static void describe(Type<LanguageItem>& type);

 private:
  void on_create() override;
  void find_parts();
  void raise_icon(bool raised);
  void animate_icon(bool animated);
};

// Shows pictures in turn in the image on its object, in game time.
class Gif : public Component {
 public:
  std::vector<std::shared_ptr<Texture>> Images;
  int framesPerSecond = 10;

  static void describe(Type<Gif>& type);

 private:
  void on_frame() override;
};

}  // namespace rilobix
