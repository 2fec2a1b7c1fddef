#pragma once

#include <map>
#include <vector>

#include "activities/activity.h"
#include "core/lesson/scorable.h"

namespace rilobix {

class Image;

// How many of the correct options a right answer holds.
enum class AnyOrAll { Any, All };

bool is_right_selection(const std::vector<Option>& options, const std::vector<Option>& selected,
                        AnyOrAll mode);

// Multiple choice. The children of the container are the buttons, one for each option, in a new order at
// every visit.
class Qcm : public Activity, public Scorable {
 public:
  static void describe(Type<Qcm>& type);

  void ResetActivity() override;
  void Init() override;
  void Validate() override;
  void OnWrongValidation() override;
  void OnCorrectValidation() override;
  void Populate() override;
  void ToggleSubs(bool active) override;

  void SelectOrUnselect(const Option& option);
  // No more are selected than there are correct options; the oldest gives way.
  void SelectAnswer(const Option& option);
  void UnselectAnswer(Option option);

  AnyOrAll validationMode = AnyOrAll::All;
  std::vector<Option> selectedAnswers;  // oldest first

 private:
  void paint(const Option& option, Color colour);
  void show_verdicts();

  std::map<Option, Ref<Image>> faces_;
};

}  // namespace rilobix
