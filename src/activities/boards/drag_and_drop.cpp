/*
 * Builds a board of zones and tiles from the options and judges what was dropped where. A zone and
 * its tile share one option, and each drop goes through on_tile_dropped, which notes the answer
 * and may start Validate. Validate then asks every zone in turn. The two exercises differ in which
 * options they use, how a zone looks and how repeated drops are noted.
 */
#include "activities/boards/drag_and_drop.h"

#include <algorithm>

#include "activities/boards/tiles.h"
#include "activities/boards/zone_picture.h"
#include "core/helpers/children.h"
#include "core/helpers/clip_sequence.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/label.h"

namespace rilobix {

void TileBoard::describe(Type<TileBoard>& type) {
  type.base<Activity>()
      .field("dropzonesContainer", &TileBoard::dropzonesContainer)
      .field("draggablesContainer", &TileBoard::draggablesContainer)
      .field("autoValidate", &TileBoard::autoValidate);
}

std::vector<Ref<Drop>> TileBoard::zones() const {
  if (!dropzonesContainer) return {};
  return dropzonesContainer->all_in_children<Drop>(Inactive::include);
}

std::vector<Ref<Drag>> TileBoard::tiles() const {
  if (!draggablesContainer) return {};
  return draggablesContainer->all_in_children<Drag>(Inactive::include);
}

void TileBoard::ResetActivity() {
  for (const auto& zone : zones()) zone->ResetActivity();
  for (const auto& tile : tiles()) tile->ResetActivity();
  // Leftovers would count towards autoValidate: with 4 tiles and 3 old answers, the first new drop
  // would validate.
  answers.clear();
  Activity::ResetActivity();
  Extensions::RemapChildren(draggablesContainer);
}

void TileBoard::Init() {
  Activity::Init();
  // Has to follow Activity::Init, which builds the tiles whose labels are hidden here.
  ToggleOptionsSubs(false);
}

void TileBoard::ToggleOptionsSubs(bool active) {
  for (const auto& tile : tiles()) tile->ToggleSubs(active);
}

void TileBoard::Populate() {
  // Leaves populated false, so a later Init tries again.
  if (options.empty() || !dropzonesContainer || !draggablesContainer) return;
  int zone_count = 0;
  int tile_count = 0;
  for (const Option& option : options_on_board()) {
    // Zones and tiles are counted apart because an option may give one without the other. In
    // Rearrange, A, a decoy and B make zones 1 and 2 for A and B, but three tiles.
    if (has_zone(*option)) add_zone(option, zone_count++);
    if (option->clip || !option->text.empty()) add_tile(option, tile_count++);
  }
  // Comes after the building, which needs the first child as its template.
  remove_surplus_children(*dropzonesContainer, zone_count);
  remove_surplus_children(*draggablesContainer, tile_count);
  Activity::Populate();
  Extensions::RemapChildren(draggablesContainer);
}

std::vector<Option> TileBoard::options_on_board() const {
  std::vector<Option> present;
  std::ranges::copy_if(options, std::back_inserter(present),
                       [](const Option& option) { return option != nullptr; });
  return present;
}

void TileBoard::add_zone(const Option& option, int index) {
  Object& place = child_from_template(*dropzonesContainer, index);
  const auto zone = place.in_children<Drop>(Inactive::include);
  dress_zone(place, *option, index + 1);
  zone->data = option;
  zone->ResetActivity();
  zone->onDropCallback.set(*this, [this, zone] { on_tile_dropped(*zone->droppedData); });
}

void TileBoard::add_tile(const Option& option, int index) {
  Object& place = child_from_template(*draggablesContainer, index);
  const auto tile = place.in_children<Drag>(Inactive::include);
  place.set_name(tile_name(*option));
  tile->data = option;
  tile->ResetActivity();
}

void TileBoard::on_tile_dropped(const Drag& tile) {
  note_answer(tile.data);
  // Measured against the number of tiles, not of zones.
  if (autoValidate && std::ssize(answers) >= draggablesContainer->child_count()) Validate();
}

// Goes through all zones without stopping at the first mistake, so each one shows its result.
// Three right zones of four add 3 and 1 to the counters but record a single wrong answer. The
// counters add up over validations until a reset.
void TileBoard::Validate() {
  bool all_right = true;
  for (const auto& zone : zones()) {
    if (zone->holds_its_tile()) {
      ++correctAnswersCount;
      zone->OnCorrectAnswer();
    } else {
      ++wrongAnswersCount;
      zone->OnWrongAnswer();
      all_right = false;
    }
  }
  all_right ? OnCorrectValidation() : OnWrongValidation();
  Activity::Validate();
}

void DragDrop::describe(Type<DragDrop>& type) { type.base<TileBoard>(); }

std::vector<Option> DragDrop::options_on_board() const {
  return first_of_each(options, &ActivityOption::text);
}

void DragDrop::dress_zone(Object& zone, const ActivityOption& option, int) const {
  picture_of_zone(zone)->texture = option.image;
}

std::string DragDrop::tile_name(const ActivityOption& option) const {
  return option.clip ? option.clip->name : option.text;
}

void Rearrange::describe(Type<Rearrange>& type) {
  type.base<TileBoard>().operation("OnClickPlayRearrangedAudios", &Rearrange::OnClickPlayRearrangedAudios);
}

// Populate remaps the tiles just once, when it builds them; here it happens at every start.
void Rearrange::Init() {
  TileBoard::Init();
  Extensions::RemapChildren(draggablesContainer);
}

void Rearrange::dress_zone(Object& zone, const ActivityOption&, int number) const {
  zone.in_children<Label>(Inactive::include)->set_text(std::to_string(number));
}

// The clip can be read without a test because add_tile is reached only by options with a clip or a
// text.
std::string Rearrange::tile_name(const ActivityOption& option) const {
  return option.text.empty() ? option.clip->name : option.text;
}

// A tile dropped again moves to the end: A, B, A leaves B, A. The answers thus count distinct
// options.
void Rearrange::note_answer(const Option& option) {
  std::erase(answers, option);
  answers.push_back(option);
}

// Reads in the order of the zones, not of the drops, and passes over empty zones.
void Rearrange::OnClickPlayRearrangedAudios() {
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (const auto& zone : zones()) {
    if (zone->droppedData && zone->droppedData->data) clips.push_back(zone->droppedData->data->clip);
  }
  // Ends the previous reading, so that two clicks do not make two readings overlap.
  reading_.stop();
  reading_ = start_routine(Extensions::PlayAudiosSequentially(voice(), clips, 0.1));
}

}  // namespace rilobix
