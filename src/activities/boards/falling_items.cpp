/*
 * Runs a sorting game in which named clips fall towards zones made from the options' notes.
 * Populate builds zones and items, Init shuffles the options and schedules the first fall, and
 * PutOption launches the item of an index. A click on a zone or a contact with a trigger both end
 * in OnAnswer, which hands the verdict to the manager. The item's active flag tells whether an
 * answer is still awaited, and next_fall_ holds the fall that is scheduled.
 */
#include "activities/boards/falling_items.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "activities/boards/adaptive_size.h"
#include "activities/boards/tiles.h"
#include "activities/boards/zone_picture.h"
#include "activities/lesson/activities_manager.h"
#include "core/helpers/sequences.h"
#include "engine/audio/audio_clip.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"

namespace rilobix {
namespace {

constexpr double kSecondsBetweenFalls = 0.5;

// Keeps the order and length of the list, so indexes match. The options must not be null; lists
// from first_of_each meet that.
template <class T>
std::vector<T> values_of(const std::vector<Option>& options, T ActivityOption::*member) {
  std::vector<T> values;
  for (const Option& option : options) values.push_back((*option).*member);
  return values;
}

std::string plain(std::string_view name) { return text::lower(text::trim(name)); }

// Notes that differ just in case or outer spaces share a column: "Fruit" and " fruit" count as
// one.
int column_count(const std::vector<Option>& options) {
  std::set<std::string> columns;
  for (const Option& option : first_of_each(options, &ActivityOption::note))
    columns.insert(plain(option->note));
  return static_cast<int>(columns.size());
}

}  // namespace

// Searches all options because a clip may be listed under several notes: with "pomme" under both
// "fruit" and "rouge", either zone is right. Names are compared, not clip objects.
bool belongs_to_category(const std::vector<Option>& options, std::string_view clip,
                         std::string_view category) {
  return std::ranges::any_of(options, [&](const Option& option) {
    return option && option->clip && text::equal_ignoring_case(option->clip->name, clip) &&
           !option->note.empty() && text::equal_ignoring_case(option->note, category);
  });
}

void Tetris::describe(Type<Tetris>& type) {
  type.base<Activity>()
      .field("dropzonesContainer", &Tetris::dropzonesContainer)
      .field("fallingItemsContainer", &Tetris::fallingItemsContainer)
      .field("replayIfWrong", &Tetris::replayIfWrong)
      .field("speed", &Tetris::speed);
}

void Tetris::ResetActivity() {
  Activity::ResetActivity();
  // Clears away an item left over from the round before.
  Extensions::DisableChildren(fallingItemsContainer);
}

void Tetris::Populate() {
  // A category's first option gives its zone's picture.
  const std::vector<Option> categories = first_of_each(options, &ActivityOption::note);
  dropZonesList = values_of(categories, &ActivityOption::note);
  fallingItems = values_of(first_of_each(options, &ActivityOption::clip), &ActivityOption::clip);
  remove_surplus_children(*dropzonesContainer, static_cast<int>(dropZonesList.size()));
  // Leaves populated false, so Init schedules no fall.
  if (options.empty()) return;

  for (int index = 0; const Option& category : categories)
    dress_zone(child_from_template(*dropzonesContainer, index++), *category);
  // The clip's name is the item's key: item_of finds the item by it and OnAnswer judges by it.
  for (int index = 0; const auto& clip : fallingItems)
    child_from_template(*fallingItemsContainer, index++).set_name(clip->name);
  remove_surplus_children(*fallingItemsContainer, static_cast<int>(fallingItems.size()));
  Extensions::DisableChildren(fallingItemsContainer);
  Activity::Populate();
}

void Tetris::dress_zone(Object& zone, const ActivityOption& category) {
  const auto picture = picture_of_zone(zone);
  const auto label = zone.in_children<Label>(Inactive::include);
  zone.set_name(category.note);
  picture->texture = category.image;
  // Picture and label exclude each other; the note is shown when the category has no image.
  picture->object().set_active(picture->texture != nullptr);
  label->set_text(category.note);
  label->object().set_active(!picture->texture);
}

void Tetris::Init() {
  Activity::Init();
  // Comes after Activity::Init has built the zones, so they keep the listed order while the falls
  // change theirs from round to round.
  options = Extensions::Shuffle(options);
  wire_zones();
  // The zones have their widths by the next frame.
  if (populated) next_fall_ = start_routine(put_after(0, 0.001));
}

void Tetris::wire_zones() {
  for (const auto& zone : dropzonesContainer->all_in_children<Drop>(Inactive::include))
    zone->object().get_or_add<Button>();
  for (const auto& button : dropzonesContainer->all_in_children<Button>(Inactive::include)) {
    // Init runs again on a replay, and a listener kept from before would answer a click twice.
    button->clicked.remove_all();
    const auto picture = button->object().in_children<RawImage>(Inactive::include);
    if (!picture || !picture->texture) continue;
    // The picture's texture name, trimmed and in lower case, has to equal the category. Its
    // position in dropZonesList becomes the zone number; pictures that match none are left without
    // a listener.
    const auto category = std::ranges::find(dropZonesList, plain(picture->texture->name), plain);
    if (category == dropZonesList.end()) continue;
    const int zone = static_cast<int>(category - dropZonesList.begin());
    button->clicked.add(*this, [this, zone] { OnDropzoneClicked(zone); });
  }
}

Ref<Object> Tetris::item_of(int index) const {
  const Option option = option_at(index);
  return option && option->clip ? fallingItemsContainer->find(option->clip->name) : nullptr;
}

Routine Tetris::put_after(int index, double seconds) {
  co_await real_seconds(seconds);
  PutOption(index);
}

// An option without an item is passed over in the direction of travel. Coming from 2, an empty 3
// leads on to 4; coming from 4, it leads back to 2. The new index must be stored before that,
// since the button handlers step from currentOptionIndex.
void Tetris::PutOption(int index) {
  if (!fallingItemsContainer) return;
  // Drops a fall still waiting, so that a button pressed during the pause does not bring a second
  // item.
  next_fall_.stop();
  Extensions::DisableChildren(fallingItemsContainer);
  const bool forwards = index >= std::exchange(currentOptionIndex, index);
  if (const auto item = item_of(index)) return launch(*item, options[index]->clip);
  forwards ? OnClickNextButton() : OnClickPreviousButton();
}

void Tetris::launch(Object& item, const std::shared_ptr<AudioClip>& clip) {
  const auto repeat = [this, clip] { start_routine(say(clip)); };
  const auto slider = item.in_children<Slider>(Inactive::include);
  const int last_column = column_count(options) - 1;
  // Listeners go first, so that setting the range and the value below does not speak an earlier
  // clip.
  slider->changed.remove_all();
  slider->set_range(0, static_cast<float>(last_column));
  // Starts in the middle column, or left of the middle for an even count: 5 columns start at 2,
  // and 4 at 1.
  slider->set_value(static_cast<float>(last_column / 2));
  slider->changed.add(*this, [repeat](float) { repeat(); });
  item.in_children<Button>(Inactive::include)->clicked.set(*this, repeat);
  // The slider's ends then stand over the middles of the outer zones.
  if (const auto width = slider->object().in_children<AdaptiveSizeController>(Inactive::include))
    width->padding = Vec2(std::trunc(dropzonesContainer->child(0).rect().size().x / 2));

  const Vec2 screen = renderer().screen_size();
  // Gravity is shared by the whole physics world. The absolute value makes speeds of 3 and -3 both
  // pull downwards.
  physics().gravity = {0, -std::abs(speed)};
  item.get<RigidBody>()->mass = 10;
  // Top edge, middle of the screen: 1920 by 1080 gives (960, 1080).
  item.set_position({std::trunc(screen.x / 2), screen.y, 0});
  item.set_active(true);
  repeat();
}

Routine Tetris::say(std::shared_ptr<AudioClip> clip) {
  co_await real_seconds(0.05);
  PlayAudio(clip, true);
}

void Tetris::OnDropzoneClicked(int zone) {
  // Between two falls there is nothing to judge.
  if (const auto item = item_of(currentOptionIndex); item && item->active()) OnAnswer(*item, zone);
}

void Tetris::OnAnswer(Object& item, int zone) {
  // Done before judging, so that a further click on a zone finds no active item and is ignored.
  item.set_active(false);
  const int last_zone = static_cast<int>(dropZonesList.size()) - 1;
  // The zone is clamped to the list: with 4 zones, 7 becomes 3 and -1 becomes 0. At least one zone
  // must exist, or at throws.
  if (belongs_to_category(options, item.name(), dropZonesList.at(std::max(0, std::min(zone, last_zone))))) {
    activitiesManager->OnCorrectAnswer();
  } else {
    activitiesManager->OnWrongAnswer([self = Ref(this)] { self->follow_wrong_answer(); });
  }
}

void Tetris::follow_wrong_answer() {
  // After a mistake on the last item the game ends, unless wrong items are to be replayed.
  if (!replayIfWrong && currentOptionIndex >= std::ssize(fallingItems) - 1) {
    Validate();
    OnFinished();
    return;
  }
  // From index 2, a replay schedules 2 again and otherwise 3. Keeping the routine in next_fall_
  // lets PutOption cancel it.
  next_fall_ = start_routine(put_after(currentOptionIndex + (replayIfWrong ? 0 : 1), kSecondsBetweenFalls));
}

// Past the last option the activity finishes and validates before the manager takes over the step.
void Tetris::OnClickNextButton() {
  if (has_options_left()) return PutOption(currentOptionIndex + 1);
  OnFinished();
  Validate();
  activitiesManager->OnClickNextButton();
}

void Tetris::OnClickPreviousButton() {
  currentOptionIndex > 0 ? PutOption(currentOptionIndex - 1) : activitiesManager->OnClickPreviousButton();
}

// The colliding object must be the item itself, since OnAnswer reads its name. Contacts without a
// slider are ignored, as is a trigger outside a game. The slider's value is cut to a whole column,
// which serves as the zone number.
void TetrisTrigger::on_create() {
  object().get<ContactCollider>()->trigger_entered.add(*this, [this](Ref<ContactCollider> other) {
    const auto slider = other->object().in_children<Slider>(Inactive::include);
    const auto game = object().in_parents<Tetris>(Inactive::include);
    if (slider && game) game->OnAnswer(other->object(), static_cast<int>(slider->value()));
  });
}

}  // namespace rilobix
