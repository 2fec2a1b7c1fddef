/*
 * Follows a learner's record from single answers up to scores, history and language. The Answers
 * tests enter questions, answer them and let time pass: entering files the previous attempt and
 * resets the counts, so the order of enter(), answer() and seconds() decides what each test sees.
 * The Languages tests write small dictionaries and text files, switch the learner's language and
 * read the labels. Both fixtures work on the one Player that Player::self() returns, and its state
 * carries over from step to step within a test.
 */
#include "core/learner/player.h"

#include "core/languages/label_translator.h"
#include "core/languages/language_registry.h"
#include "core/languages/translated_label.h"
#include "core/lesson/scorable.h"
#include "core/save/save_system.h"
#include "engine/base/settings.h"
#include "engine/scene/registry.h"
#include "engine/ui/graphics/label.h"
#include "support/scene_fixture.h"
#include "support/scripted_device.h"

namespace rilobix {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Adds nothing to Scorable: it exists to be counted as an exercise of the scene.
class CountedExercise : public Component, public Scorable {};

class Answers : public SceneTest {
 protected:
  Answers() {
    registry().add<CountedExercise>();
    // Tasks holds four exercises: two on One, one on the inactive Two and one on its child Tile.
    // The fifth sits on the Player and must stay out of the lesson's count.
    load(R"(
objects:
  - {name: Player, Player: , CountedExercise: }
  - name: Tasks
    children:
      - {name: One, CountedExercise: , CountedExercise#second: }
      - {name: Two, active: false, CountedExercise: , children: [{name: Tile, CountedExercise: }]})",
         "M1_L1");
  }

  static Player& player() { return *Player::self(); }
  static std::string id(int question) { return "M1_L1_Q" + std::to_string(question) + " Qcm"; }
  // The 7 is the number of activities that the lesson's history later reports; it is unrelated to
  // the four exercises in the scene.
  static void enter(int question) { player().SaveAndResetScoreEval(player(), "M1", "L1", id(question), 7); }
  static Player::Counts answer(int question, bool correct) {
    return player().reponse(correct, player(), "M1", "L1", id(question));
  }
  static float score(int question) { return player().GetScore(player(), "M1", "L1", id(question)); }
  static Lesson& lesson() { return *player().find_lesson("M1", "L1"); }
};

TEST_F(Answers, AreCountedIntoQuestionLessonAndModuleScores) {
  EXPECT_EQ(score(1), 0);
  EXPECT_THAT(answer(1, true), ElementsAre(1, 0));
  EXPECT_THAT(answer(2, false), ElementsAre(0, 1));
  answer(2, true);
  EXPECT_EQ(lesson().NbEvals, 4);
  // Question 1 has 1 of 1 right and question 2 has 1 of 2, so 1 + 0.5 is shared among four
  // exercises, answered or not.
  EXPECT_FLOAT_EQ(lesson().ScoreLesson(), 1.5f / 4);
  EXPECT_EQ(lesson().nbReponsesCorrect, 2);

  player().reponse(true, player(), "M1", "L2", "elsewhere");
  EXPECT_EQ(player().find_lesson("M1", "L2")->NbEvals, 0) << "only the active scene's lesson is counted";
  // The module's score is the mean of its lessons: L1 has 1.5 / 4 and L2 has 0, which makes 1.5 /
  // 8.
  EXPECT_FLOAT_EQ(player().find_module("M1")->score, 1.5f / 8);

  object("Tasks").set_active(false);
  // With the tasks switched off the stored count stands, and 1.5 / 1 shows that the score is not
  // capped at 1.
  lesson().NbEvals = 1;
  EXPECT_FLOAT_EQ(lesson().ScoreLesson(), 1.5f);

  // An empty module name is refused with a logged error, and no nameless module is added.
  player().reponse(true, player(), "", "L1", "lost");
  EXPECT_THAT(logged.take_errors(), HasSubstr("not recorded"));
  EXPECT_EQ(player().modules.size(), 1u);
}

TEST_F(Answers, EnteringAQuestionFilesItsAttemptOncePerSecondAndTheLatestComesBack) {
  enter(1);
  answer(1, true);
  answer(2, false);
  // Answers alone file nothing; that happens when a question is entered.
  EXPECT_TRUE(lesson().historiqueEval.empty());
  enter(2);
  enter(1);
  // Both entries fall within the same second and leave a single filing between them.
  EXPECT_EQ(lesson().historiqueEval.size(), 1u);
  EXPECT_EQ(score(1), 0);

  seconds(1);
  answer(1, true);
  answer(1, false);
  enter(1);
  player().GetLastEval(player(), "M1", "L1", id(1));
  player().GetLastEval(player(), "M1", "L1", id(2));
  // The attempt brought back is the latest, with one right and one wrong. The global score below
  // spans both attempts instead: two right out of three answers.
  EXPECT_EQ(score(1), 0.5f);
  EXPECT_EQ(lesson().find_eval(id(2))->reponseFausse, 0);
  EXPECT_FLOAT_EQ(lesson().find_eval(id(1))->getGlobalQuestionScore(), 2.0f / 3);
}

TEST_F(Answers, AQuestionLeftWithNothingRightTakesBackTheCountsFiledLast) {
  struct Case {
    std::vector<bool> attempt;
    bool quit_in_it;  // and entered it again
    std::string left_with;
  };
  int question = 10;
  // The question first earns 1/1, which entering it files. An attempt with nothing right, whether
  // empty or all wrong, gives way to that 1/1, even when quitting and entering again has filed an
  // empty attempt in between. One right answer is enough for the new counts, 1/2, to stay.
  for (const Case& row : {Case{{}, false, "1/1"},
                          {{}, true, "1/1"},
                          {{false, false}, false, "1/1"},
                          {{true, false, false}, false, "1/2"}}) {
    // Each row takes a question of its own, so no row finds counts filed by an earlier one.
    ++question;
    answer(question, true);
    answer(question, false);
    seconds(1);  // a filing of its own
    enter(question);
    for (const bool right : row.attempt) answer(question, right);
    if (row.quit_in_it) {
      seconds(1);
      enter(question);
    }
    keep_earned_counts(player(), "M1", "L1", id(question));
    const Eval& counts = *lesson().find_eval(id(question));
    EXPECT_EQ(fmt::format("{}/{}", counts.reponseCorrect, counts.reponseFausse), row.left_with)
        << row.attempt.size() << " answers" << (row.quit_in_it ? ", quit in" : "");
  }
}

TEST_F(Answers, AQuestionCountsAsPlayedWhenAnsweredOrShownForFourSeconds) {
  enter(1);
  // Just over three seconds without an answer is too short, so question 1 is missing from the list
  // below.
  seconds(3.1);
  enter(2);
  seconds(2);  // counts 1: an interval ends at a whole second;
  enter(2);
  seconds(4);
  enter(3);
  // Question 3 is left at once but has an answer, and a wrong one is enough to count it as played.
  answer(3, false);
  enter(4);

  lessonHistory& history = *player().collector->currentLessonHist;
  history.encapsulateAllQuestions();
  EXPECT_EQ(history.allQuestions, "2;3");
  // About nine seconds go by in this test, but the lesson's duration is only the 4 of the long
  // stay on question 2.
  EXPECT_EQ(history.lessonDuration, 4);
  EXPECT_EQ(history.totalNbreOfActivities, 7);
  // The number 4 is that of the current question, but the id names lesson 2, so it counts as a
  // change.
  EXPECT_TRUE(history.doesTheCurrentQuestionChanged("M1_L2_Q4 Qcm", "L1"));

  moduleHistory& open = *player().collector->currentModule;
  open.lessons_histories.push_back(history);
  // The open history points to the live module and lesson. The copy made for storage drops those
  // pointers at both levels and keeps the recorded questions.
  const moduleHistory copy = stored_copy(open);
  EXPECT_TRUE(open.module && history.lesson);
  EXPECT_FALSE(copy.module || copy.lessons_histories.at(0).lesson);
  EXPECT_EQ(copy.lessons_histories.at(0).questions, history.questions);
}

class Languages : public SceneTest {
 protected:
  Languages() {
    content.write("greeting_fr.txt", "un\n[title=intro]\nbonjour\n");
    // The English file ends its lines with \r\n, so the expected "one" and "hello" also prove that
    // the \r is stripped.
    content.write("greeting_en.txt", "one\r\n[title=intro]\r\nhello\r\n");
    content.write("languages/French.yaml", "{identifier: fr-FR, mainLanguage: true, txts: [greeting_fr]}");
    content.write("languages/English.yaml", "{identifier: en-GB, txts: [greeting_en]}");
    content.write("languages/Spanish.yaml", "{identifier: es-ES}");
    // The registry's list starts with an empty slot that lookups must pass over. Spanish has no
    // text file, and some dictionary entries lack a language, so that the fallback to French can
    // be seen.
    load(R"(
objects:
  - {name: Registry, LanguageRegistry: {languages: [~, languages/English, languages/French, languages/Spanish]}}
  - {name: Second, LanguageRegistry: }
  - name: Translator
    LabelsTranslotor:
      defaultLanguage: languages/French
      dictionnary:
        - {French: Suivant, English: Next, Spanish: Siguiente}
        - {French: Fin, Spanish: Final}
        - {key: name_taken, French: Déjà pris, English: Taken}
        - {key: progress_cannot_be_saved, French: Pas enregistré, English: Not saved, Spanish: No guardado}
  - {name: Player, Player: }
  - {name: ByTitle, Label: , LocalizedText: {txtToParse: greeting_fr, lineToRead: intro}}
  - {name: ByNumber, active: false, Label: , LocalizedText: {txtToParse: greeting_fr, lineToRead: 1}}
  - name: ByList
    Label:
    LocalizedText:
      txtToParse: greeting_fr
      lineToRead: 0
      language: [{language: languages/French, thisString: oui}, {language: languages/English, thisString: "yes"}]
  - {name: Next, Label: {text: Suivant}}
  - {name: End, active: false, Label: {text: Fin}}
  - {name: Title, Label: {text: Suivant}, TranslatedLabel: }
  - {name: Warning, Label: , TranslatedLabel: }
  - {name: Later, active: false, Label: {text: Fin}, TranslatedLabel: })");
  }

  static std::string shown(std::string_view name) { return component<Label>(name).text(); }
  static void choose(const char* name) {
    // Setting languageApp alone changes nothing on the page; changeLangue() applies it.
    Player::self()->languageApp = name;
    Player::self()->changeLangue();
  }
};

TEST_F(Languages, TheLearnersLanguageIsFoundByNameAndRefreshesLocalizedTexts) {
  EXPECT_FALSE(find_object("Second"));
  // The identifier is not a name that the registry finds, so the texts stay French and no save is
  // made. "ENGLISH" below is found regardless of case.
  choose("en-GB");
  EXPECT_EQ(shown("ByTitle"), "bonjour");
  EXPECT_FALSE(SaveSystem::is_taken("player"));

  choose("ENGLISH");
  object("ByNumber").set_active(true);
  EXPECT_THAT((std::array{shown("ByTitle"), shown("ByNumber"), shown("ByList")}),
              ElementsAre("hello", "one", "yes"));
  EXPECT_TRUE(SaveSystem::is_taken("player"));

  // With neither a Spanish file nor a Spanish entry in ByList, both texts return to the main
  // language.
  choose("Spanish");
  EXPECT_THAT((std::array{shown("ByTitle"), shown("ByList")}), ElementsAre("bonjour", "oui"));
}

// As when a learner signs up in another language than the one that the page was shown in.
TEST_F(Languages, ARefusedSaveIsToldInTheLearnersOwnLanguage) {
  const std::vector<std::string>& toasts = scripted_device().toasts;
  choose("English");
  const std::filesystem::path data = folders().data();
  // Moving the data folder away makes the save fail.
  std::filesystem::rename(data, std::filesystem::path(data) += ".away");
  // Set without changeLangue(), so the page is still in English while the learner's own language
  // is already Spanish.
  Player::self()->languageApp = "Spanish";
  EXPECT_FALSE(SaveSystem::SavePlayer());
  frames();
  EXPECT_THAT(toasts, ElementsAre("\u200ENo guardado")) << "marked as read from the left";
  logged.take_errors();
}

TEST_F(Languages, LabelsAreTranslatedFromTheirAuthoredTextOnly) {
  // English turns "Suivant" into "Next", which is no longer a French entry, so Spanish leaves it
  // alone. "Fin" has no English entry, stays as authored and can still become "Final".
  for (const char* language : {"English", "Spanish"}) {
    choose(language);
    LabelsTranslotor::self()->Init();
  }
  EXPECT_EQ(shown("Next"), "Next");
  EXPECT_EQ(shown("End"), "Final");
}

TEST_F(Languages, TranslatedLabelsFollowThePageFromTheirAuthoredTextOrKey) {
  // Unlike the labels of the previous test, these remember their authored text or key and can go
  // from one language to the next. "name_taken" has no Spanish text and falls back to French.
  choose("English");
  LabelsTranslotor::self()->Init();
  TranslatedLabel::write(component<Label>("Warning"), "name_taken");
  EXPECT_THAT((std::array{shown("Title"), shown("Warning")}), ElementsAre("Next", "Taken"));

  // A page that browses another learner's language leaves the translator's own language alone.
  TranslatedLabel::show_all_in(LanguageRegistry::named("Spanish"));
  // Later wakes after the page was switched and must take the page's Spanish, not the translator's
  // English.
  object("Later").set_active(true);
  EXPECT_THAT((std::array{shown("Title"), shown("Warning"), shown("Later")}),
              ElementsAre("Siguiente", "Déjà pris", "Final"));
  EXPECT_EQ(LabelsTranslotor::self()->actualLanguage->identifier, "en-GB");

  choose("French");
  EXPECT_THAT((std::array{shown("Title"), shown("Warning"), shown("Later")}),
              ElementsAre("Suivant", "Déjà pris", "Fin"));
}

}  // namespace
}  // namespace rilobix
