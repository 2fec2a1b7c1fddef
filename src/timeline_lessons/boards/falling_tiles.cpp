/*
 * Runs a board where tiles fall one by one and a slider picks the zone for each. Populate builds
 * zones and tiles from the answer lists, then starts the zones and the fall; Begin restarts the
 * fall with the first tile. When a tile with a slider enters the trigger, catch_tile hands it to
 * the zone at the slider's value, hides it and lets the next sibling fall. The order of the
 * children therefore decides both the order of the fall and which zone a value means.
 */
#include "timeline_lessons/boards/falling_tiles.h"

#include <algorithm>

#include "core/helpers/children.h"
#include "core/helpers/find_object.h"
#include "core/save/save_system.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/scene/type.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/slider.h"
#include "timeline_lessons/boards/drag_and_drop.h"
#include "timeline_lessons/kit/switches.h"

namespace rilobix {

namespace {

// The handler is looked for among inactive objects too, because End may have hidden the object it
// sits on.
void let_fall(Object& tile) {
  tile.set_active(true);
  tile.in_children<DragHandlerV2>(Inactive::include)->Begin();
}

}  // namespace

void DragHandlerV2::describe(Type<DragHandlerV2>& type) {
  type.base<SpeakingTile>()
      .field("initPos", &DragHandlerV2::initPos)
      .operation("Begin", &DragHandlerV2::Begin)
      .operation("End", &DragHandlerV2::End);
}

void DragHandlerV2::Begin() {
  // Only the first call may take the scene's position, since later the tile has already fallen
  // away from it. Every call then puts the tile back at that start.
  if (!std::exchange(knows_start_, true) && initPos == Vec3(0)) initPos = object().local_position();
  object().set_local_position(initPos);
  object().set_active(true);
  if (const auto group = object().get<CanvasGroup>()) {
    group->alpha = 1;
    group->catches_pointer = true;
  }
}

void DropHandlerV2::describe(Type<DropHandlerV2>& type) {
  type.base<TileZone>()
      .field("goodAnswers", &DropHandlerV2::goodAnswers)
      .operation("Begin", &DropHandlerV2::Begin)
      .operation("OnDrop", &DropHandlerV2::OnDrop);
}

// Reads the answers' texts once, so it must run again after `goodAnswers` changes, as Populate
// sees to.
void DropHandlerV2::Begin() {
  show_example();
  start_attempt();
  goodText.clear();
  for (const Ref<Object>& tile : goodAnswers) goodText.push_back(first_text(tile));
  log::info("{} : {}", name(), text::join(goodText, ", "));
}

void DropHandlerV2::OnDrop(Ref<Object> obj) {
  if (!obj) return;
  const std::string dropped = first_text(obj);
  if (const int place = obj->sibling_index(); place < std::ssize(goodText) && goodText[place].empty())
    goodText[place] = name();
  log::info("OnDrop:{} vs {}", dropped, text::join(goodText, ", "));
  // With no repetitions set, nothing is judged or saved.
  if (totalRep == 0) return;

  const bool right = std::ranges::count(goodText, dropped) > 0;
  give_verdict(right);
  if (right) set_shown(imgExample, false);
  // Ends a tile of the plain kind; a falling one is ended by catch_tile.
  if (const auto tile = obj->get<DragHandler>(); tile && right) tile->End();
  SaveSystem::SavePlayer();
}

// Replaces the entry of the current language and leaves those of other languages as they are.
void DropHandlerV2::set_word(const Clip& word) {
  clip = word;
  AudioByLanguageDragDrop set = clips();
  set.language = LanguageSettings::actualLanguage();
  set.clip = word;
  std::erase_if(dubsByLanguage, [&](const auto& other) { return other.language == set.language; });
  dubsByLanguage.push_back(std::move(set));
}

template <class T>
void TetrisHandler::Pair<T>::describe(Type<Pair>& type) {
  type.field("category", &Pair::category).field("tile", &Pair::tile);
}

void TetrisHandler::describe(Type<TetrisHandler>& type) {
  type.field("lessonPart", &TetrisHandler::lessonPart)
      .field("answersText", &TetrisHandler::answersText)
      .field("answersAudio", &TetrisHandler::answersAudio)
      .field("dropZones", &TetrisHandler::dropZones)
      .field("draggables", &TetrisHandler::draggables)
      .field("gravity", &TetrisHandler::gravity)
      .operation("Begin", &TetrisHandler::Begin)
      .operation("Populate", &TetrisHandler::Populate);
}

// Parts that are already set are kept, so both on_create and Populate can call this in either
// order.
void TetrisHandler::find_parts() {
  if (!dropZones) dropZones = object();
  if (!draggables) draggables = FindObj::FindChildByName(object().parent(), "draggables");
}

void TetrisHandler::on_create() {
  find_parts();
  object().get<ContactCollider>()->trigger_entered.add(*this, [this](const Ref<ContactCollider>& other) {
    if (other->object().get<Slider>()) catch_tile(other->object());
  });
}

void TetrisHandler::Begin() {
  // Set on the physics as a whole, not on these tiles alone.
  physics().gravity = {0, -gravity};
  Extensions::DisableChildren(draggables);
  let_fall(draggables->child(0));
}

void TetrisHandler::Populate() {
  if (answersText.empty()) return;
  find_parts();
  std::vector<std::string> categories;
  std::vector<std::size_t> zone_of_tile;
  // Gives each tile the index of its category, in order of first appearance. "A", "B " and "A"
  // make the categories A and B and the indexes 0, 1, 0; an index equal to the size means a new
  // category.
  for (const auto& answer : answersText) {
    const std::string category(text::trim(answer.category));
    zone_of_tile.push_back(std::ranges::find(categories, category) - categories.begin());
    if (zone_of_tile.back() == categories.size()) categories.push_back(category);
  }

  std::vector<Ref<DropHandlerV2>> zones;
  for (const Ref<Object>& zone : fill_from_template(*dropZones, std::ssize(categories))) {
    // The size before the push below is the index of the zone in hand.
    set_first_text(zone, categories[zones.size()]);
    zones.push_back(zone->in_children<DropHandlerV2>(Inactive::include));
    zones.back()->lessonPart = lessonPart;
    zones.back()->goodAnswers.clear();
  }
  const auto tiles = fill_from_template(*draggables, std::ssize(answersText));
  for (std::size_t index = 0; index < tiles.size(); ++index) {
    // Fewer sounds than texts is allowed: the remaining tiles get an empty pair.
    const Pair<Clip> words = index < answersAudio.size() ? answersAudio[index] : Pair<Clip>();
    set_first_text(tiles[index], answersText[index].tile);
    // The slider's value is a zone's index, so three zones give a range from 0 to 2.
    tiles[index]->get<Slider>()->set_range(0, zones.size() - 1);
    tiles[index]->in_children<DragHandlerV2>(Inactive::include)->clip = words.tile;
    DropHandlerV2& zone = *zones[zone_of_tile[index]];
    // The first tile of a category brings the zone's word; later ones only add themselves as
    // answers. This relies on the lists having been cleared above.
    if (zone.goodAnswers.empty()) zone.set_word(words.category);
    zone.goodAnswers.push_back(tiles[index]);
  }
  // Only now, since Begin reads the texts of the finished answer lists.
  for (const auto& zone : zones) zone->Begin();
  Begin();
}

void TetrisHandler::catch_tile(Object& tile) {
  const Slider& slider = *tile.get<Slider>();
  tile.set_active(false);
  log::info("{} 's slider with value : {:g}", tile.name(), slider.value());
  const float last_zone = dropZones->child_count() - 1;
  // Held within the zones, then cut to a whole number: with four zones 5 gives 3, -1 gives 0 and
  // 2.7 gives 2.
  const Object& zone = dropZones->child(static_cast<int>(std::max(0.f, std::min(slider.value(), last_zone))));
  zone.in_children<DropHandlerV2>(Inactive::include)->OnDrop(slider.target_graphic()->object());
  tile.in_children<DragHandlerV2>(Inactive::include)->End();
  // After the last sibling nothing more falls until Begin is called.
  if (const int next = tile.sibling_index() + 1; next < tile.parent()->child_count())
    let_fall(tile.parent()->child(next));
}

}  // namespace rilobix
