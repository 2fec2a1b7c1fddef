#include <future>

#include "core/learner/player.h"
#include "engine/base/files.h"
#include "engine/base/text.h"
#include "engine/base/worker.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "lesson_scene/dictionary/dictionary_screen.h"
#include "lesson_scene/dictionary/marks.h"
#include "lesson_scene/dictionary/ready_form.h"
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

// When no file is named after the learner's language, the lesson's load reads none of them: their languages
// are read on the thread of the records, and then the record of the learner's, chosen in the next frame,
// there too: here, what the files hold once the thread may read, and not what they hold by the first line.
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
    frames();
    wait_for_the_readings();
    content.write("dictionary/english.yaml", record("en-GB", "minou"));
    content.write("dictionary/spanish.yaml", record("es-ES", "michito"));
    EXPECT_EQ(translation_of_chat(), translation) << language;
    EXPECT_EQ(logged.take_errors(), "") << language;
    content.write("dictionary/english.yaml", record("en-GB", "cat"));
    content.write("dictionary/spanish.yaml", record("es-ES", "gato"));
  }
}

// A record with a field of each kind, and its index.
ready_form::Ready a_ready_record() {
  ready_form::Ready ready{.language = "languages/en-GB"};
  ready.record.csvFile = "dictionary/en";
  wordVariant cat{.textFr = "cha[t]",
                  .alternativeTexts = {"chats"},
                  .id = "cha[t]",
                  .textEn = "cat",
                  .articleFr = "le",
                  .articleEN = "the",
                  .gender = Gender::Male,
                  .imagePath = "pictures/chat",
                  .image = "pictures/chat",
                  .audioClip = "voices/chat",
                  .examples = {"le chat dort"},
                  .type = "n"};
  wordVariant cats = cat;
  cats.textFr = "cha[ts]";
  cats.gender = Gender::Plural;
  ready.record.themes = {
      {.themeEn = "animals", .themeFr = "bêtes", .words = {{"cha[t]", {cat, cats}}}},
      {.themeEn = "actions", .words = {{"mange[r]", {{.textFr = "mange[r]", .id = "mange[r]"}}}}}};
  ready.index = WordIndex(std::make_shared<const LangDic>(ready.record)).made();
  return ready;
}

// A ready form is taken only when it is whole, of this version, and made from the file as it is now.
TEST(ReadyRecord, IsTakenOnlyWhenWholeAndMadeFromTheFileAsItIs) {
  const std::filesystem::path source = "/course/dictionary/en-GB.yaml";
  const files::Stamp stamp{.size = 31042, .changed_ns = 1'700'000'000'000'000'000, .inode = 77};
  const std::string bytes = ready_form::encode(a_ready_record(), source, stamp);

  const auto ready = ready_form::decode(bytes, source, stamp);
  ASSERT_TRUE(ready);
  EXPECT_EQ(ready_form::encode(*ready, source, stamp), bytes);
  EXPECT_EQ(ready_form::language_in(bytes, source, stamp), "languages/en-GB");
  const auto record = std::make_shared<const LangDic>(ready->record);
  EXPECT_EQ(texts(WordIndex(record, ready->index).occurring_in("les chats dorment")), "cha[t]|cha[ts]");

  const auto changed = [&](std::size_t at) {
    std::string damaged = bytes;
    damaged[at] ^= 1;
    return damaged;
  };
  const struct {
    const char* change;
    std::string bytes;
    std::filesystem::path source;
    files::Stamp stamp;
    bool language_stands;  // only the words are damaged
  } cases[] = {
      {"a word", changed(bytes.size() - 1), source, stamp, true},
      {"one more byte", bytes + ' ', source, stamp, true},
      {"the head", changed(bytes.find("languages/en-GB")), source, stamp, false},
      {"the version", changed(0), source, stamp, false},
      {"cut short", bytes.substr(0, bytes.size() / 2), source, stamp, true},
      {"cut in its head", bytes.substr(0, 100), source, stamp, false},
      {"nothing", "", source, stamp, false},
      {"another file", bytes, "/course/dictionary/es-ES.yaml", stamp, false},
      {"another size", bytes, source, {stamp.size + 1, stamp.changed_ns, stamp.inode}, false},
      {"another time", bytes, source, {stamp.size, stamp.changed_ns + 1, stamp.inode}, false},
      {"another inode", bytes, source, {stamp.size, stamp.changed_ns, stamp.inode + 1}, false},
  };
  for (const auto& [change, damaged, source, stamp, language_stands] : cases) {
    EXPECT_FALSE(ready_form::decode(damaged, source, stamp)) << change;
    EXPECT_EQ(ready_form::language_in(damaged, source, stamp).has_value(), language_stands) << change;
  }
  auto index = ready->index;
  index.by_id = {0, 0, 1};
  EXPECT_THROW(WordIndex(record, index), Error);
  index.by_id = {0, 1};
  EXPECT_THROW(WordIndex(record, index), Error);
}

// Where the home keeps the ready form of a record of the content.
std::filesystem::path ready_form_of(const TempFolder& home, const std::filesystem::path& file) {
  return ready_form::path_in(home.path() / "cache", file);
}

// The first reading keeps the record's ready form, which later ones take, and which a change of the file or
// damage makes again.
TEST_F(LessonJourney, ALessonTakesTheReadyFormOfItsRecordWhileItStandsForTheFile) {
  const std::filesystem::path file = content.write("dictionary/es-ES.yaml", record("es-ES", "gato"));
  const std::filesystem::path ready = ready_form_of(home, file);
  const auto translation_in_a_lesson = [&] {
    open_lesson("M1_L1", "es-ES");
    return translation_of_chat();
  };
  EXPECT_EQ(translation_in_a_lesson(), "gato");
  ASSERT_TRUE(std::filesystem::exists(ready));

  // One that says otherwise than the file, as if the file had been read so, is what a lesson takes.
  ready_form::Ready other = *ready_form::decode(files::read(ready), file, *files::stamp_of(file));
  other.record.themes[0].words[0].variants[0].textEn = "gatito";
  files::write(ready, ready_form::encode(other, file, *files::stamp_of(file)));
  EXPECT_EQ(translation_in_a_lesson(), "gatito");

  content.write("dictionary/es-ES.yaml", record("es-ES", "michito"));
  EXPECT_EQ(translation_in_a_lesson(), "michito");
  files::write(ready, "rilobix ready record 1\ndamaged");
  EXPECT_EQ(translation_in_a_lesson(), "michito");
  EXPECT_TRUE(ready_form::decode(files::read(ready), file, *files::stamp_of(file)));

  // Where none can be kept, the file is read each time.
  std::filesystem::remove_all(ready.parent_path());
  files::write(ready.parent_path(), "a file where the folder goes");
  EXPECT_EQ(translation_in_a_lesson(), "michito");
  EXPECT_EQ(logged.take_errors(), "");
}

// A learner without a record of their own has the languages of all read, and then only the record chosen:
// the words of the others are not read, so that their damage is not even seen.
TEST_F(SceneTest, ALearnerWithoutARecordNamedForTheirLanguageHasOnlyTheChosenOneRead) {
  const std::string lesson = R"(objects:
  - {prefab: prefabs/Bootstrap}
  - {name: D, DicoMenuScript: {dictionaryTextFiles: [dictionary/english, dictionary/spanish]}})";
  const std::filesystem::path english =
      ready_form_of(home, content.write("dictionary/english.yaml", record("en-GB", "cat")));
  const std::filesystem::path spanish =
      ready_form_of(home, content.write("dictionary/spanish.yaml", record("es-ES", "gato")));
  load(lesson);
  Player::self()->languageApp = "es-ES";
  load(lesson);
  EXPECT_EQ(translation_of_chat(), "gato");

  std::map<std::filesystem::path, std::string> damaged;
  for (const std::filesystem::path& ready : {english, spanish}) {
    std::string bytes = files::read(ready);
    bytes.back() ^= 1;
    files::write(ready, bytes);
    damaged[ready] = bytes;
  }
  load(lesson);
  wait_for_the_readings();
  frames();
  wait_for_the_readings();
  EXPECT_TRUE(files::read(english) == damaged[english]) << "the words of the other record were read";
  EXPECT_FALSE(files::read(spanish) == damaged[spanish]) << "the damaged record was taken";
  EXPECT_EQ(translation_of_chat(), "gato");
  EXPECT_EQ(logged.take_errors(), "");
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
