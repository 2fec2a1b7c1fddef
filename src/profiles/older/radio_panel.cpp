/*
 * Keeps a group of buttons and toggles in which one value at a time is chosen. A button click only
 * switches its toggle on; the toggle's event then clears the others, styles the button, stores
 * currentValue and calls choose. Setting a toggle from code raises the same event, so most methods
 * here re-enter one another, and the order of their steps decides which look and state remain.
 * SetPlayerName supplies what is shown, tinted and written to the learner.
 */
#include "profiles/older/radio_panel.h"

#include <algorithm>

#include "core/learner/player.h"
#include "engine/base/log.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/events/ui_events.h"
#include "engine/ui/graphics/label.h"

namespace rilobix {
namespace {

constexpr Color kSelectedTint{0.5f, 0.5f, 0.5f, 1};

Ref<Toggle> toggle_of(const std::string& value) {
  for (const Ref<Toggle>& toggle : find_components<Toggle>()) {
    if (toggle->name() == "Toggle_" + value) return toggle;
  }
  return nullptr;
}

}  // namespace

void RadioPanel::describe(Type<RadioPanel>& type) {
  // ForceToValue takes the same road as a click, so it has no effect on a value whose toggle is
  // already on.
  type.field("defaultValue", &RadioPanel::defaultValue)
      .field("ValidateValue", &RadioPanel::ValidateValue)
      .operation("ForceToValue", &RadioPanel::_oneRadioButtonLiterallyClicked)
      .operation("_selectDefault", &RadioPanel::_selectDefault)
      .operation("_selectFirstOne", &RadioPanel::_selectFirstOne)
      .operation("_unselectAll", &RadioPanel::_unselectAll);
}

bool RadioPanel::is_listed(const Button& button) const {
  return std::ranges::count(ValidateValue, button.name()) > 0;
}

Ref<Button> RadioPanel::button_named(const std::string& value) const {
  for (const Ref<Button>& button : object().all_in_children<Button>()) {
    if (button->name() == value) return button;
  }
  return nullptr;
}

int RadioPanel::_setup() {
  for (const std::string& value : ValidateValue) {
    // A value without a toggle is skipped here, but its button is still hooked and counted below.
    const Ref<Toggle> toggle = toggle_of(value);
    if (!toggle) continue;
    // Removing this panel's listener first lets _setup run again, after the row was rebuilt,
    // without one change being handled twice.
    toggle->changed.remove(*this);
    toggle->changed.add(*this, [this, value](bool) { _oneRadioToggleLiterallyClicked(value); });
  }
  int count = 0;
  for (const Ref<Button>& button : object().all_in_children<Button>()) {
    if (!is_listed(*button)) continue;
    log::info("In RadioButtons {} there's a button: {}", name(), button->name());
    button->clicked.remove(*this);
    button->clicked.add(*this, [this, value = button->name()] { _oneRadioButtonLiterallyClicked(value); });
    ++count;
  }
  log::info("In RadioButtons {} there are count buttons: {}", name(), count);
  if (count == 0) log_empty_panel();
  return count;
}

void RadioPanel::log_empty_panel() const {
  log::info("\t\t\tYOU HAVE AN EMPTY RadioButton Panel, named {}", name());
}

void RadioPanel::_oneRadioToggleLiterallyClicked(std::string value) {
  log::info("Changed : {}", value);
  const Ref<Toggle> toggle = toggle_of(value);
  if (!toggle) return;
  // Switching a toggle off clears the looks but leaves currentValue and the learner's choice as
  // they were.
  if (!toggle->is_on()) return _unselectAll();
  _unselectAllExcept(value);
  // Must follow the clearing. Say A is on and B gets switched on: clearing A raises A's own event,
  // whose _unselectAll can switch B off again. This call finds B's button and switches it back on.
  _selectValue(value);
  choose(value);
}

void RadioPanel::_oneRadioButtonLiterallyClicked(std::string value) {
  // Nothing else is done here, as the toggle's event carries out the choice.
  if (const Ref<Toggle> toggle = toggle_of(value)) toggle->set_on(true);
}

void RadioPanel::_unselectAll() {
  for (const Ref<Button>& button : object().all_in_children<Button>()) {
    if (is_listed(*button)) _unselectedStyle(*button);
  }
}

void RadioPanel::_unselectAllExcept(std::string value) {
  for (const Ref<Button>& button : object().all_in_children<Button>()) {
    if (button->name() == value) {
      _selectedStyle(*button);
    } else if (is_listed(*button)) {
      _unselectedStyle(*button);
    }
  }
}

bool RadioPanel::select(const std::string& value) {
  const Ref<Button> button = button_named(value);
  // An unknown value leaves currentValue untouched; _selectDefault clears it itself in that case.
  if (!button) return false;
  _selectedStyle(*button);
  currentValue = value;
  return true;
}

void RadioPanel::_selectValue(std::string value) {
  if (!select(value)) log::info("\t\t\tNON-EXISTENT VALUE {} for RadioButton Panel, named {}", value, name());
}

void RadioPanel::_selectDefault() {
  // An empty default counts as none wanted, so the present choice stays and nothing is logged.
  if (defaultValue.empty() || select(defaultValue)) return;
  log::info("\t\t\tNON-EXISTENT DEFAULT VALUE on RadioButton Panel, named {}", name());
  currentValue.clear();
}

void RadioPanel::_selectFirstOne() {
  const Ref<Button> first = object().in_children<Button>();
  if (!first) {
    log_empty_panel();
    // Only a panel without buttons loses its value. If the first button isn't listed, nothing
    // changes, and no later button is tried.
    currentValue.clear();
  } else if (is_listed(*first)) {
    select(first->name());
  }
}

void RadioPanel::tint(Button& button, Color color) const {
  button.colors.normal = button.colors.highlighted = button.colors.selected = color;
  // The hook returns a reference, so this assignment writes straight into the colour that the
  // derived panel picked.
  also_tinted(button) = color;
}

void RadioPanel::_selectedStyle(Button& button) {
  // Comes before the tint because the toggle's event can restyle the whole panel, this button
  // included. The tint applied last is the one that stays.
  _oneRadioButtonLiterallyClicked(button.name());
  show_selected(button.name());
  tint(button, kSelectedTint);
}

void RadioPanel::_unselectedStyle(Button& button) {
  const Ref<Toggle> toggle = toggle_of(button.name());
  if (!toggle) return;
  // Raises an event only if the toggle was on; that leads back through _unselectAll, which then
  // finds this one off already and so comes to an end.
  toggle->set_on(false);
  tint(button, kWhite);
}

void SetPlayerName::describe(Type<SetPlayerName>& type) {
  type.base<RadioPanel>()
      .field("DesactiveIt", &SetPlayerName::DesactiveIt)
      .field("ActivateIt", &SetPlayerName::ActivateIt)
      .operation("ToggleValueChanged", &SetPlayerName::ToggleValueChanged)
      .operation("_oneRadioButtonLiterallyClicked", &SetPlayerName::follow_selected_object);
}

void SetPlayerName::start_over() {
  // The order matters. The choice reaches the learner only through a toggle's event, so the hooks
  // must be in place first. Clearing then makes sure that the first toggle is off, since switching
  // on one that is already on would raise nothing.
  _setup();
  _unselectAll();
  _selectFirstOne();
  // Its other listeners hear of it too.
  if (const auto first = object().in_children<Button>(); first && is_listed(*first)) first->clicked.raise();
}

void SetPlayerName::ToggleValueChanged(Ref<Toggle> toggle) {
  // Goes by the label's text, not the toggle's name, and loads whether the toggle went on or off.
  Player::self()->LoadPlayerByName(toggle->object().parent()->in_children<Label>()->text());
}

void SetPlayerName::follow_selected_object() {
  const Ref<Object> selected = ui_events().selected();
  if (!selected) return;
  log::info("{}", selected->name());
  // The selected object has to bear the plain value as its name, as a row entry does: for Ana the
  // state of Toggle_Ana is read.
  _oneRadioToggleLiterallyClicked(selected->name());
}

void SetPlayerName::show_selected(const std::string& value) {
  if (DesactiveIt) DesactiveIt->set_active(false);
  // The add entry hides DesactiveIt like any other, but leaves the ActivateIt objects as they are.
  if (value == kAddEntry) return;
  for (const Ref<Object>& each : ActivateIt) each->set_active(true);
}

Color& SetPlayerName::also_tinted(Button& button) const { return button.colors.disabled; }

void SetPlayerName::choose(const std::string& value) { Player::self()->playerName = value; }

}  // namespace rilobix
