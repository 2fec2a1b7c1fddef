#include <future>

#include "core/learner/player.h"
#include "engine/base/text.h"
#include "engine/base/worker.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "lesson_scene/dictionary/dictionary_screen.h"
#include "lesson_scene/dictionary/marks.h"
#include "lesson_scene/dictionary/record_reading.h"
#include "lesson_scene/dictionary/table_import.h"
#include "support/lesson_journey.h"
#include "support/scene_fixture.h"

namespace rilobix::Pictionary {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::string texts(const Variants& variants) {
  std::vector<std::string> found;
  for (const wordVariant* variant : variants) found.push_back(variant->textFr);
  return text::join(found, "|");
}

class Dictionary : public SceneTest {
 protected:
  // Imports a table whose columns are not in their usual places.
  Dictionary() {
    content.write("table.csv",
                  "\xEF\xBB\xBFThème FR,thème EN,Mot,GBR word,FR article,Gender,Nature,Word identifier,"
                  "Phrase,Fichier,Audio,GBR article\r\n"
                  "Bêtes ,Animals,,,,,,,,pictures/chien,,\r\n"
                  "bêtes,animals,cha[t],cat,le,Male ,n,1,\"Un chat, deux\",pictures/chat,sounds/tap,the\r\n"
                  "bêtes,animals,licorne,unicorn,la,female,n,2,,pictures/none,,\r\n"
                  "\r\n"
                  "bêtes,animals,short\r\n"
                  "bêtes,animals,cha[ts],cats,les,male,n,1,,pictures/chat,sounds/none,the\r\n"
                  "bêtes,animals,âne gris,donkey,l',m,n,3,,lost.png,,the\r\n"
                  "gestes,actions,mange[r],to eat,,, V,4,,pictures/pomme,,\r\n");
    content.write("verbs.csv", "mange,,Manger\nalone\nmangeons,,Manger\nva,,aller\n");
    content.write("media.yaml", "variantMedias: [{wordVariantTextFr: Âne gris, image: pictures/soleil}]");
    content.write("record.yaml", "{language: languages/en-GB, csvFile: table}");
    load(
        "objects: [{name: D, DicoMenuScript: {dictionaryTextFiles: [record], verbsList: verbs, media: "
        "media}}]");
    screen().ReadDataFromCsv();
    import_errors = logged.take_errors();
  }

  static DicoMenuScript& screen() { return component<DicoMenuScript>("D"); }

  std::string import_errors;
};

TEST_F(Dictionary, ImportsWordsWithTheirMediaAndSkipsBadRows) {
  EXPECT_THAT(text::lines(import_errors), ElementsAre(HasSubstr("table.csv:6"), HasSubstr("verbs.csv:2")));
  EXPECT_EQ(texts(screen().variants()), "âne gris|cha[t]|cha[ts]|mange[r]");
  const LangDic& record = screen().record();
  ASSERT_EQ(record.themes.size(), 2u);
  EXPECT_EQ(record.themes[0].themeFr, "bêtes");
  EXPECT_EQ(record.themes[0].logo, "pictures/chien");

  const auto& cat = record.FindWord(" CHA[T]")->variants;
  ASSERT_EQ(cat.size(), 2u);
  EXPECT_EQ(std::pair(cat[0].gender, cat[1].gender), std::pair(Gender::Male, Gender::Plural));
  EXPECT_EQ(cat[0].audioClip, "sounds/tap");
  EXPECT_EQ(cat[1].audioClip, "");
  EXPECT_THAT(cat[0].examples, ElementsAre("\"Un chat, deux\""));
  const wordVariant& donkey = record.FindWord("âne gris")->variants.at(0);
  EXPECT_EQ(donkey.gender, Gender::None);
  EXPECT_EQ(donkey.image, "pictures/soleil");
  EXPECT_THAT(record.FindWord("mange[r]")->variants[0].alternativeTexts, ElementsAre("mange", "mangeons"));
}

TEST_F(Dictionary, ATableWithoutHeadingsKeepsThePositionsThatTheTableBeforeGave) {
  content.write("bare.csv",
                "-,-,-,-,-,-,-,-,-,-,-,-\r\n"
                "bêtes,animals,chien,dog,le,male,n,1,,pictures/chat,,the\r\n");
  const std::vector<Theme> themes = import_dictionary(*assets().load<TextAsset>("bare"), nullptr, nullptr);
  ASSERT_EQ(themes.size(), 1u);
  const wordVariant& dog = themes[0].words.at(0).variants.at(0);
  EXPECT_EQ(std::tuple(themes[0].themeEn, dog.textFr, dog.textEn, dog.articleEN, dog.gender),
            std::tuple("animals", "chien", "dog", "the", Gender::Male));
}

TEST_F(Dictionary, SearchesBothLanguagesWhateverTheCaseAndBlanks) {
  const Language english = screen().record().language;
  for (const auto& [query, found] : {std::pair("CHAT", "cha[t]|cha[ts]"),
                                     {"Âneg ris", "âne gris"},
                                     {"at", "cha[t]|cha[ts]|mange[r]"},
                                     {"z", ""}})
    EXPECT_EQ(texts(screen().SearchWordVariantsInAllThemes(query, english)), found) << query;
  EXPECT_EQ(texts(screen().SearchWordVariantsInTheme("at", "Gest", english)), "mange[r]");
  EXPECT_EQ(
      texts(screen().SearchWordVariantsInAllThemes("chat", assets().load<LanguageAsset>("languages/es-ES"))),
      "");
}

TEST_F(Dictionary, FindsTheWholeWordsOfAText) {
  const std::pair<const char*, const char*> cases[] = {
      {"je vois le Chat.", "cha[t]"},
      {"le chat", "cha[t]"},
      {"chat noir", "cha[t]"},
      {"chat", "cha[t]"},
      {"un chaton", ""},
      {"le chat!", ""},
      {"il mange\nl'âne gris, un âne  gris", "âne gris|mange[r]"}};
  for (const auto& [line, found] : cases)
    EXPECT_EQ(texts(screen().SearchWordVariantsInAllThemesReversed(line)), found) << line;
}

// A record of one word in two forms, in `language`.
std::string record(const char* language, const char* translation) {
  return fmt::format(
      "{{language: languages/{}, themes: [{{themeEn: animals, themeFr: bêtes, words: [{{id: 'cha[t]', "
      "variants: [{{textFr: 'cha[t]', id: 'cha[t]', textEn: {}}}, {{textFr: 'cha[ts]', id: "
      "'cha[t]'}}]}}]}}]}}",
      language, translation);
}

// The translation of "chat" in the record of the learner's language, as the first subtitle line finds it.
std::string translation_of_chat() {
  const Variants linked = find_component<DicoMenuScript>(Inactive::include)
                              ->SearchWordVariantsInAllThemesReversed("le chat dort");
  return linked.empty() ? "" : linked[0]->textEn;
}

// Holds the thread of the records until it is opened, or goes out of scope.
class Gate {
 public:
  Gate() {
    reading_thread().submit([opened = opened_.get_future().share()] { opened.wait(); });
  }
  ~Gate() { open(); }
  void open() {
    if (!std::exchange(open_, true)) opened_.set_value();
  }

 private:
  std::promise<void> opened_;
  bool open_ = false;
};

void wait_for_the_readings() {
  reading_thread().submit([] {}).wait();
}

// A record is read when it is first needed, and a learner needs only the one of their language: the others
// may even be unreadable. One whose file is not named after its language is found by reading them in turn.
TEST_F(SceneTest, TheDictionaryReadsOnlyTheRecordOfTheLearnersLanguage) {
  content.write("dictionary/en-GB.yaml", record("en-GB", "cat"));
  content.write("dictionary/es-ES.yaml", record("es-ES", "gato"));
  content.write("dictionary/ar-AL.yaml", "themes: [unreadable");
  content.write("other.yaml", record("ar-TU", "قطة"));
  content.write("broken.yaml", "themes: [unreadable");
  load(R"(objects:
  - {prefab: prefabs/Bootstrap}
  - {name: D, DicoMenuScript: {dictionaryTextFiles: [other, dictionary/ar-AL, dictionary/en-GB, broken,
                                                     dictionary/es-ES]}})");
  DicoMenuScript& screen = component<DicoMenuScript>("D");
  for (const auto& [language, translation] :
       {std::pair("ar-TU", "قطة"), std::pair("es-ES", "gato"), std::pair("", "gato")}) {
    Player::self()->languageApp = language;
    screen.FillData();
    const Variants linked = screen.SearchWordVariantsInAllThemesReversed("le chat dort");
    ASSERT_EQ(texts(linked), "cha[t]") << language;
    EXPECT_EQ(linked[0]->textEn, translation);
    EXPECT_EQ(texts(screen.SearchWordVariantsInAllThemes("CHA", screen.record().language)), "cha[t]|cha[ts]");
  }
}

// The record is read as the lesson loads, so that one changed on the disk after that is not read again. One
// lesson is of activities, the other of a timeline.
TEST_F(LessonJourney, ALessonReadsTheRecordOfTheLearnersLanguageAsItLoads) {
  for (const char* lesson : {"M1_L1", "M2_L1"}) {
    content.write("dictionary/es-ES.yaml", record("es-ES", "gato"));
    open_lesson(lesson, "es-ES");
    wait_for_the_readings();
    content.write("dictionary/es-ES.yaml", record("es-ES", "perro"));
    EXPECT_EQ(translation_of_chat(), "gato") << lesson;
    EXPECT_EQ(logged.take_errors(), "") << lesson;
  }
}

// Each comes while the record is being read.
TEST_F(SceneTest, TheDictionaryKeepsToTheLearnerAndTheLessonWhileItReads) {
  content.write("dictionary/en-GB.yaml", record("en-GB", "cat"));
  content.write("dictionary/es-ES.yaml", record("es-ES", "gato"));
  content.write("dictionary/ar-AL.yaml", "themes: [unreadable");
  const std::string lesson = R"(objects:
  - {prefab: prefabs/Bootstrap}
  - {name: D, DicoMenuScript: {dictionaryTextFiles: [dictionary/en-GB, dictionary/es-ES, dictionary/ar-AL]}})";
  const struct {
    const char* first;
    const char* then;  // the learner's language afterwards; null where the lesson ends instead
    const char* translation;
    const char* error;
  } cases[] = {
      {"es-ES", "en-GB", "cat", ""},
      {"en-GB", "es-ES", "gato", ""},
      {"es-ES", nullptr, "gato", ""},
      {"ar-AL", "ar-AL", "", "dictionary/ar-AL.yaml:1: "},
  };
  for (const auto& [first, then, translation, error] : cases) {
    load(lesson);
    Gate gate;
    Player::self()->languageApp = first;
    component<DicoMenuScript>("D").FillData();
    if (then) {
      Player::self()->languageApp = then;
      component<DicoMenuScript>("D").FillData();
    } else {
      load(lesson);
      component<DicoMenuScript>("D").FillData();
    }
    gate.open();
    EXPECT_EQ(translation_of_chat(), translation) << first;
    EXPECT_THAT(logged.take_errors(), HasSubstr(error)) << first;
    wait_for_the_readings();
  }
}

// When no file is named after the learner's language, the lesson's load reads none of them, and they are all
// read on the thread of the records: here, what the files hold once the thread may read, and not what they
// hold by the first line.
TEST_F(SceneTest, TheDictionaryReadsRecordsNamedOtherwiseOnItsThread) {
  const std::string lesson = R"(objects:
  - {prefab: prefabs/Bootstrap}
  - {name: D, DicoMenuScript: {dictionaryTextFiles: [dictionary/english, dictionary/spanish]}})";
  const struct {
    const char* language;
    const char* translation;
  } cases[] = {{"es-ES", "gatito"}, {"en-GB", "kitten"}, {"fr-FR", "kitten"}};
  content.write("dictionary/english.yaml", record("en-GB", "cat"));
  content.write("dictionary/spanish.yaml", record("es-ES", "gato"));
  load(lesson);
  for (const auto& [language, translation] : cases) {
    Player::self()->languageApp = language;
    Gate gate;
    load(lesson);
    content.write("dictionary/english.yaml", record("en-GB", "kitten"));
    content.write("dictionary/spanish.yaml", record("es-ES", "gatito"));
    gate.open();
    wait_for_the_readings();
    content.write("dictionary/english.yaml", record("en-GB", "minou"));
    content.write("dictionary/spanish.yaml", record("es-ES", "michito"));
    EXPECT_EQ(translation_of_chat(), translation) << language;
    EXPECT_EQ(logged.take_errors(), "") << language;
    content.write("dictionary/english.yaml", record("en-GB", "cat"));
    content.write("dictionary/spanish.yaml", record("es-ES", "gato"));
  }
}

TEST(Marks, AreHiddenOrShownAsRichText) {
  EXPECT_EQ(hide_marks("<b>l'[h]ôtel</b> (z), Noël ?"), "l'hôtel z Noël ?");
  const auto shown = [](std::string_view marked) {
    const std::string rich = show_marks(marked, {kRed, kBlue, 25});
    return text::replace(text::replace(rich, "color=#FF0000FF", "red"), "color=#0000FFFF", "blue");
  };
  EXPECT_EQ(shown("[h]ôtel"), "<red><size=25>h</size></color>ôtel");
  EXPECT_EQ(
      shown("e)l(s [h]ô)"),
      "el<blue><u>s</u></color> <blue><u></u></color><red><size=25>h</size></color><blue><u>ô</u></color>");
  EXPECT_EQ(shown("oi)seau"), "oi)seau");
}

TEST_F(SceneTest, EverySampleWordHasItsPictureSoundAndTranslation) {
  for (const char* language : {"en-GB", "es-ES", "ar-AL", "ar-TU"}) {
    const auto record = assets().load<LangDic>(std::string("dictionary/") + language);
    ASSERT_TRUE(record && record->is_for(language));
    const Variants variants = WordIndex(record).variants();
    const std::size_t rows = text::lines(assets().load<TextAsset>(record->csvFile)->text).size();
    EXPECT_EQ(variants.size(), rows - 1 - record->themes.size()) << "a variant without a picture is left out";
    for (const wordVariant* variant : variants) {
      EXPECT_FALSE(variant->audioClip.empty() || variant->textEn.empty()) << variant->textFr;
      EXPECT_EQ(variant->is_verb(), !variant->alternativeTexts.empty()) << variant->textFr;
    }
  }
}

}  // namespace
}  // namespace rilobix::Pictionary
