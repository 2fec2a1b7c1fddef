#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/helpers/children.h"
#include "engine/scene/assets.h"
#include "engine/scene/component.h"
#include "lesson_scene/dictionary/record_reading.h"
#include "lesson_scene/dictionary/records.h"
#include "lesson_scene/dictionary/word_index.h"

namespace rilobix {

class AudioClip;
class Image;
class InputField;
class Label;
class PauseMenuScript;
class RawImage;

// The picture dictionary of a lesson: its themes, the words of one theme, search results, and the pop-up of a
// word. It hides itself when it is created, and begins to read the learner's record. See docs/dictionary.md.
class DicoMenuScript : public Component {
 public:
  static void describe(Type<DicoMenuScript>& type);

  // The records (dictionary_data.cpp). Results point into them.

  // Imports the tables of the learner's language anew. The build does the same for every language.
  void ReadDataFromCsv();
  // Takes up the record of the learner's language, when there is one, and begins to read it on another
  // thread. The first search takes it from there, or waits for what remains of the reading. When no record
  // is named after the language, the languages of all are read there first, and then only the record of
  // the language, chosen in the first frame after they are read or by the first search if it comes sooner.
  void FillData();
  // An empty one when currentLangIndex names none.
  const Pictionary::LangDic& record() const { return *record_at(current()); }
  Pictionary::Variants variants() { return index_at(current()).variants(); }
  Pictionary::Variants SearchWordVariantsInAllThemes(std::string_view text, const Language& language);
  Pictionary::Variants SearchWordVariantsInTheme(std::string_view text, std::string_view theme,
                                                 const Language& language) const;
  Pictionary::Variants SearchWordVariantsInAllThemesReversed(std::string_view text);
  std::string ApplyFontStyleModifications(std::string_view text, const Label& target, bool apply) const;

  // The lists (dictionary_screen.cpp)

  // Shows the themes.
  void Init();
  void OnClickTheme(const Pictionary::Theme& theme);
  void OnSearchFieldChanged();

  // The pop-up (word_popup.cpp)

  // Without a variant it shows the word's first.
  void ShowWordPopUp(const Pictionary::Word* word, const Pictionary::wordVariant* variant);
  // The pop-up of the word that this variant belongs to.
  void open_entry(const Pictionary::wordVariant& variant) {
    ShowWordPopUp(record().FindWord(variant.id), &variant);
  }
  void SelectWordVariantInPopUp(const Pictionary::wordVariant& variant);
  void PlayAudio(std::shared_ptr<AudioClip> clip, bool forcePlay);
  // Shows or hides the marks.
  void OnClickPictionaryWordInPopup();
  // The lesson resumes, unless the pause menu is open.
  void OnPopUpCloseClick();

  void on_create() override;
  void on_enable() override { Init(); }

  // The learner's is read from the lesson's load on, and the others when they are first needed, which is
  // seldom.
  std::vector<AssetOnDemand<Pictionary::LangDic>> dictionaryTextFiles;
  std::string verbsList;
  std::shared_ptr<Pictionary::DicoMedia> media;  // optional, for the import
  mutable int currentLangIndex = 0;              // see current()

  Color silentLetterColor = kRed;
  Color laisonLettersColor = kBlue;
  float SilentLetterProportion = 0.7f;
  bool showFontStyleModifications = false;

  Ref<PauseMenuScript> pauseMenuScript;
  Ref<InputField> searchText;
  // Each lies in a scroll view of its own. A container's first child is its template, unless another is
  // given.
  Ref<Object> ThemesContainer, ThemeItemsContainer, SearchScrollContainer;
  Ref<Object> ThemeItemPrefab, SearchItemPrefab;
  Ref<RawImage> themeHeaderIcon;
  std::shared_ptr<Texture> ImageNotFound;

  Ref<Object> WordPopup;  // outside this object, so that it can be shown alone
  Ref<Label> wordFrText, wordEnText, exampleText;
  Ref<Image> genderImage, langImage;
  Ref<RawImage> wordImage;  // the first button under its parent plays the word
  std::shared_ptr<Texture> maleSymbol, femaleSymbol, pluralSymbol;
  // The first child of each is its selected look, the second the other.
  Ref<Object> wordPopupMaleButton, wordPopUpFemaleButton, wordPopupPluralButton;
  std::pair<Pictionary::Word, Pictionary::wordVariant> currentWordInPopup;

 private:
  int index_for(std::string_view language_name) const;
  // The record whose file is named after the language, without reading any.
  int named_for(std::string_view language_name) const;
  // currentLangIndex, once the records that FillData left to choose from are read.
  int current() const;
  void begin_reading(int index);
  // The language of a record, from the reading of its language alone when one was begun.
  Language language_at(int index) const;
  // Chooses the record, and begins to read it, once the readings of their languages are done.
  void choose_when_read();
  std::shared_ptr<const Pictionary::LangDic> record_at(int index) const;
  const Pictionary::WordIndex& index_at(int index);

  void show_view(const Ref<Object>& container) const;
  void fill_tile(Object& tile, const Pictionary::wordVariant& variant, const std::string& translation);
  void show_french(Label& label, const Pictionary::wordVariant& variant) const;
  std::shared_ptr<Texture> picture(const std::string& id) const;
  std::shared_ptr<Texture> language_logo() const;

  std::map<Pictionary::Gender, Ref<Object>> gender_buttons() const;
  void show_gender(Pictionary::Gender gender);
  void offer_sound(const std::string& id);

  // The learner's language, while its record is to be chosen by reading them all; empty otherwise.
  mutable std::string unchosen_language_;
  // By position in dictionaryTextFiles: the languages of the records to choose from, as they are read on
  // the thread of the records, and then as they were read.
  mutable std::map<int, Pictionary::LanguageReading> language_readings_;
  mutable std::map<int, Language> languages_;
  // By position in dictionaryTextFiles: made with the record read ahead, or else when first needed.
  std::map<int, std::shared_ptr<const Pictionary::WordIndex>> indexes_;
  // The tiles of a theme and of a search, made as they scroll into view.
  FillAsScrolled theme_tiles_, search_tiles_;
};

}  // namespace rilobix
