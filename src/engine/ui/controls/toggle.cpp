/*
 * Switches a toggle and its mark, and keeps the toggles of a group exclusive. A toggle going on
 * first has its group switch the others off, so their changed events come before its own. The
 * group stores no members but searches for them at each call.
 */
#include "engine/ui/controls/toggle.h"

#include "engine/scene/scenes.h"
#include "engine/scene/type.h"

namespace rilobix {

void ToggleGroup::describe(Type<ToggleGroup>& type) {
  type.field("allow_none", &ToggleGroup::allow_none)
      .operation("switch_all_off", &ToggleGroup::switch_all_off);
}

std::vector<Ref<Toggle>> ToggleGroup::toggles() const {
  std::vector<Ref<Toggle>> members = find_components<Toggle>(Inactive::include);
  std::erase_if(members, [this](const Ref<Toggle>& toggle) { return toggle->group != this; });
  return members;
}

void ToggleGroup::switch_all_off() {
  for (const Ref<Toggle>& toggle : toggles()) {
    // An earlier toggle's listener may have destroyed this one.
    if (toggle) toggle->set_on(false);
  }
}

void Toggle::describe(Type<Toggle>& type) {
  type.base<Control>()
      .field("mark", &Toggle::mark)
      .field("group", &Toggle::group)
      .field("changed", &Toggle::changed)
      .property("is_on", &Toggle::is_on, &Toggle::set_on_silently)
      .operation("set_on", &Toggle::set_on);
}

void Toggle::set_on(bool on) {
  if (on == on_) return;
  // This toggle still counts as off here, so the group's call passes over it.
  if (on && group) group->switch_all_off();
  set_on_silently(on);
  changed.raise(on);
}

void Toggle::set_on_silently(bool on) {
  on_ = on;
  if (mark) mark->set_active(on);
}

void Toggle::act() {
  // Without allow_none, a click on the group's lit toggle does nothing.
  if (!on_ || !group || group->allow_none) set_on(!on_);
}

}  // namespace rilobix
