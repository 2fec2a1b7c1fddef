/*
 * Goes through a lesson on numbers as a learner: numbers are typed and drawn, spelled in words and
 * spoken, and then asked for in a choice. The app is restarted without a quit between practice and
 * questions, so the lesson has to resume at the step reached.
 */
#include <gmock/gmock.h>

#include "engine/base/text.h"
#include "engine/ui/controls/input_field.h"
#include "support/scripted_device.h"
#include "support/timeline_journey.h"
#include "timeline_lessons/numbers/number_speller.h"

namespace rilobix {
namespace {

using Numbers = TimelineJourney;

TEST_F(Numbers, AreTypedDrawnHeardAndAskedForAcrossARestart) {
  start_in_the_menu_as("Zoé");
  screenshot("modules_all");
  const ScriptedDevice& device = scripted_device();
  go_to_lesson("M99_L1");
  start_lesson();
  go_on_to("P2");
  for (const auto& [typed, words] : {std::pair("douze", ""),
                                     {"2,5", "deux et cinq cents millièmes"},
                                     {"1 975", "mille neuf cent soixante-quinze"}}) {
    // Text that is no number leaves the words empty. The comma is a decimal one, with 2,5 read as
    // 2 and 500 thousandths, and the space in 1 975 separates the thousands.
    fill_in("Card/Number", typed);
    EXPECT_EQ(text_of("Card/Words"), words);
  }
  tap("Hear");
  EXPECT_THAT(device.calls, testing::Contains(testing::HasSubstr("mille neuf cent soixante-quinze")));
  screenshot("numbers_practice");
  tap("Draw");
  // The drawn number is not known beforehand, so the test reads it from the field and spells it
  // itself.
  EXPECT_EQ(text_of("Card/Words"),
            NombreEnLettres::ToLettres(text::parse_int(component<InputField>("Card/Number").text()).value()));
  tap("RedoButton");
  go_on_to("P3");

  restart();
  start();
  launch_learner("Zoé");
  start_lesson();
  wait_for_step("P3");
  const auto choose = [&](const char* option) {
    tap_when_ready(option);
    tap("ValidateButton");
    seconds(8);
  };
  choose("Options/Toggle2");
  screenshot("numbers_choice");
  choose("Options/Toggle1");
  // The lesson may have moved on during the eight seconds of choose(), so the step is asked for
  // first.
  if (!is_at("P4")) go_on_to("P4");
  choose("Options/Toggle1");
  if (scenes().active().name == "M99_L1") tap("NextButton");
  wait_for_scene("M99_MenuScene");
  const auto lesson = saved("Zoé").find_lesson("M99", "L1");
  // The wrong choice stays on record, yet the score here is full.
  EXPECT_EQ(lesson->ScoreLesson(), 1);
  EXPECT_EQ(lesson->getTotalNumberOfWrongAnswers(), 1);
}

}  // namespace
}  // namespace rilobix
