/*
 * Shows one button for each option, keeps track of the chosen ones and judges them. A click goes
 * through SelectOrUnselect to selectedAnswers, and Validate compares that list with the options.
 * Colours are set by option through faces_, which Populate fills, so an option must have been
 * populated before its button can change colour.
 */
#include "activities/questions/multiple_choice.h"

#include <fmt/core.h>

#include <algorithm>

#include "activities/lesson/activities_manager.h"
#include "core/helpers/children.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"

namespace rilobix {
namespace {

// A null option counts as not correct.
std::ptrdiff_t count_correct(const std::vector<Option>& options) {
  return std::ranges::count_if(options, [](const Option& option) { return option && option->isCorrect; });
}

}  // namespace

bool is_right_selection(const std::vector<Option>& options, const std::vector<Option>& selected,
                        AnyOrAll mode) {
  const auto hits = count_correct(selected);
  // All compares only the numbers of correct options: with two correct ones, one right and one
  // wrong pick give 1 against 2 and fail. That is enough because SelectAnswer holds the selection
  // down to the number of correct options. Any wants at least one hit and no wrong pick.
  return mode == AnyOrAll::All ? hits == count_correct(options) : hits > 0 && hits == std::ssize(selected);
}

void Qcm::describe(Type<Qcm>& type) { type.base<Activity>().field("validationMode", &Qcm::validationMode); }

void Qcm::ResetActivity() {
  for (const Option& option : options) UnselectAnswer(option);
  Activity::ResetActivity();
  Populate();
  // Handlers and faces_ go by option and not by position, so the buttons can change places after
  // they are filled.
  Extensions::RemapChildren(activityContainer);
}

void Qcm::Init() {
  Activity::Init();
  show_illustration();
  if (activitiesManager) ToggleOptionsSubs(activitiesManager->subsOn);
}

void Qcm::Populate() {
  if (options.empty()) return;
  const auto buttons = fill_from_template(*activityContainer, option_count());
  for (int i = 0; i < option_count(); ++i) {
    const Option option = options[i];
    Object& button = *buttons[i];
    button.set_name(fmt::format("option {}", i + 1));
    button.in_children<Label>(Inactive::include)->set_text(option->text);
    if (const auto picture = button.in_children<RawImage>(Inactive::include))
      picture->texture = option->image;
    button.in_children<Button>(Inactive::include)->clicked.set(*this, [this, option] {
      SelectOrUnselect(option);
    });
    faces_[option] = button.in_children<Image>(Inactive::include);
    paint(option, normalColor);
  }
  Activity::Populate();
}

void Qcm::SelectOrUnselect(const Option& option) {
  std::ranges::count(selectedAnswers, option) > 0 ? UnselectAnswer(option) : SelectAnswer(option);
}

void Qcm::SelectAnswer(const Option& option) {
  // With two correct options and A and B chosen, a click on C drops A and leaves B and C. The test
  // for an empty list comes first because the limit is 0 when no option is correct, and front()
  // needs an element.
  if (!selectedAnswers.empty() && std::ssize(selectedAnswers) >= count_correct(options))
    UnselectAnswer(selectedAnswers.front());
  if (!option) return;
  selectedAnswers.push_back(option);
  paint(option, selectionColor);
  PlayAudio(option->clip, true);
  ShakeValidateButton();
}

// The option is taken by value because SelectAnswer passes the front of selectedAnswers. A
// reference into that list would name another element, or none, once the erase is done, and the
// wrong button would be painted.
void Qcm::UnselectAnswer(Option option) {
  if (std::erase(selectedAnswers, option) > 0) paint(option, normalColor);
}

void Qcm::Validate() {
  if (is_right_selection(options, selectedAnswers, validationMode)) {
    ++correctAnswersCount;
    OnCorrectValidation();
  } else {
    ++wrongAnswersCount;
    OnWrongValidation();
  }
  Activity::Validate();
}

void Qcm::OnWrongValidation() {
  Activity::OnWrongValidation();
  show_verdicts();
}

void Qcm::OnCorrectValidation() {
  Activity::OnCorrectValidation();
  show_verdicts();
}

void Qcm::show_verdicts() {
  // Only chosen options are coloured, so a correct one that was missed is not given away.
  for (const Option& option : selectedAnswers) paint(option, option->isCorrect ? correctColor : wrongColor);
}

void Qcm::paint(const Option& option, Color colour) {
  // Looking up an unknown option adds a null entry to the map, which the test then passes over.
  if (const Ref<Image>& face = faces_[option]) face->color = colour;
}

void Qcm::ToggleSubs(bool active) {
  Activity::ToggleSubs(active);
  ToggleOptionsSubs(active);
}

}  // namespace rilobix
