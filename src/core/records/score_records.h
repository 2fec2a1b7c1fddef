/*
 * Holds the learner's scores as a tree: a module holds lessons and a lesson holds questions, while
 * a session is one flat line. Each derived record passes its own members to the visitor first and
 * then calls element::members with the same visitor, so the shared ones come last in stored order.
 * The lists hold their items by value, so copying a module copies its whole tree.
 */
#pragma once

#include "core/records/stored.h"

// The learner's progress restated in percent, for the graphs and the upload. Durations are seconds.
namespace rilobix {

struct element {
  element() = default;
  explicit element(std::string id, float percent = 0, int right = 0, int wrong = 0)
      : name(std::move(id)), score(percent), nbreCorrectAnswers(right), nbreWrongAnswers(wrong) {}

  // The score that fills a graph's full height; 0 until a graph opens.
  static float& maxScore();

  StoredText name = kAbsent;
  float score = 0;
  int nbreCorrectAnswers = 0;
  int nbreWrongAnswers = 0;

  // Stored after the derived record's own.
  static void members(auto&& visit) {
    // These point to members of the base, which can be applied to any derived record, so one
    // visitor serves both parts.
    visit("name", &element::name);
    visit("score", &element::score);
    visit("nbreCorrectAnswers", &element::nbreCorrectAnswers);
    visit("nbreWrongAnswers", &element::nbreWrongAnswers);
  }
};

struct questionElement : element {
  questionElement() = default;
  questionElement(std::string id, std::string type, float percent, int right, int wrong)
      : element(std::move(id), percent, right, wrong), questionType(std::move(type)) {}

  StoredText questionType = kAbsent;

  static constexpr std::string_view kStoredName = "questionElement";
  static void members(auto&& visit) {
    visit("questionType", &questionElement::questionType);
    element::members(visit);
  }
};

struct lessonElement : element {
  lessonElement() = default;
  // Naming questionsElements() here replaces the kAbsent default below: a lesson without questions
  // is then stored as an empty list, not as an absent one.
  lessonElement(std::string id, float percent, int right, int wrong)
      : element(std::move(id), percent, right, wrong), questionsElements() {}

  float lessonDuration = 0;
  float lessonProgress = 0;
  StoredList<questionElement> questionsElements = kAbsent;

  static constexpr std::string_view kStoredName = "lessonElement";
  static void members(auto&& visit) {
    visit("lessonDuration", &lessonElement::lessonDuration);
    visit("lessonProgress", &lessonElement::lessonProgress);
    visit("questionsElements", &lessonElement::questionsElements);
    element::members(visit);
  }
};

struct moduleElement : element {
  moduleElement() = default;
  // The list of lessons starts present but empty here, as in lessonElement; only the default
  // constructor leaves it absent.
  moduleElement(std::string id, float percent) : element(std::move(id), percent), lessonsElements() {}

  float moduleDuration = 0;
  float moduleProgress = 0;
  StoredList<lessonElement> lessonsElements = kAbsent;

  static constexpr std::string_view kStoredName = "moduleElement";
  static void members(auto&& visit) {
    visit("moduleDuration", &moduleElement::moduleDuration);
    visit("moduleProgress", &moduleElement::moduleProgress);
    visit("lessonsElements", &moduleElement::lessonsElements);
    element::members(visit);
  }
};

// A whole score tree summed into one line per play session.
struct sessionElement : element {
  sessionElement() = default;
  // Progress comes before duration here, the reverse of the member order. Both are floats, so the
  // compiler does not notice swapped arguments.
  explicit sessionElement(std::string id, float percent = 0, int right = 0, int wrong = 0, float progress = 0,
                          float duration = 0)
      : element(std::move(id), percent, right, wrong), sessionDuration(duration), sessionProgress(progress) {}

  float sessionDuration = 0;
  float sessionProgress = 0;

  static constexpr std::string_view kStoredName = "sessionElement";
  static void members(auto&& visit) {
    visit("sessionDuration", &sessionElement::sessionDuration);
    visit("sessionProgress", &sessionElement::sessionProgress);
    element::members(visit);
  }
};

}  // namespace rilobix
