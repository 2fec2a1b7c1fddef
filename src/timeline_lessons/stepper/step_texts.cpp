/*
 * Switches the texts of a step on or off by fixed object names, and takes its subtitles back to
 * the start. One list of names has whole objects shown or hidden, the other only the Label
 * component, so that the object around the label stays as it is.
 */
#include "timeline_lessons/stepper/step_texts.h"

#include "core/helpers/find_object.h"
#include "engine/ui/graphics/label.h"
#include "lesson_scene/subtitles/karaoke.h"
#include "lesson_scene/subtitles/subtitle_panel.h"
#include "timeline_lessons/kit/switches.h"

namespace rilobix {

namespace {

// "TalkText" stands in both lists, so its object and its label are switched together.
constexpr const char* kSwitchedObjects[] = {"SubsTextScroll(Clone)", "TalkText",         "Syl",
                                            "Toggle1/LabelQCM",      "Toggle2/LabelQCM", "Toggle3/LabelQCM"};
constexpr const char* kSwitchedLabels[] = {
    "TalkText", "TestText",    "Karaoke", "Toggle1/Label", "Toggle2/Label", "Toggle3/Label", "Text",
    "TextReco", "ToPronounce", "Text1",   "Text2",         "Text3",         "Text4"};

}  // namespace

void show_step_texts(const Ref<Object>& step, bool shown) {
  for (const char* name : kSwitchedObjects) set_shown(FindObj::RecursiveFindChild(step, name), shown);
  for (const char* name : kSwitchedLabels) {
    // A name that isn't found, or an object without a label, is passed over, so a step needs only
    // some of these names.
    const auto holder = FindObj::RecursiveFindChild(step, name);
    if (const auto label = holder ? holder->get<Label>() : nullptr) label->set_enabled(shown);
  }
}

void clear_step_texts(const Object& step) {
  if (const auto panel = step.in_children<PictionaryInSubsHandler>(Inactive::include)) panel->ResetSubs();
  if (const auto karaoke = step.in_children<Karaoke>(Inactive::include)) karaoke->Init();
}

}  // namespace rilobix
