/*
 * Judges the tiles dropped on a zone and passes the result on to the voice, the counters, the
 * progress tree and the save. Begin opens an attempt by restoring the capacity and the hidden
 * tiles; on_drop then leads through judge, where the virtual methods of the concrete zone decide
 * what is right and what becomes of the tile. Zones of one question share the key lessonPart, so
 * their answers add up in one record.
 */
#include "timeline_lessons/boards/zone.h"

#include "core/helpers/find_object.h"
#include "core/languages/language_choice.h"
#include "core/save/save_system.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/image.h"
#include "timeline_lessons/boards/tile.h"
#include "timeline_lessons/kit/switches.h"
#include "timeline_lessons/stepper/advisor.h"

namespace rilobix {

namespace {

// For a zone "Zone3" the names tried are "ImageZone3" and then "Image3", from the last character.
// "ImageCat" looks for itself first, as its own "Image" is taken off before the prefix is added.
// An active child with "Image" in its name is the last resort.
Ref<Object> find_example(Object& zone) {
  const std::string& name = zone.name();
  if (const auto found = find_object("Image" + text::replace(name, "Image", ""))) return found;
  if (const auto found = find_object("Image" + text::substring(name, text::length(name) - 1))) return found;
  return FindObj::RecursiveFindActiveChildContains(zone, "Image");
}

// The search starts at the parent, so the zone's own name does not count. Without a match the name
// of the topmost object is used.
std::string question_above(Object& zone) {
  Ref<Object> at = zone;
  while (at->parent()) {
    at = at->parent();
    if (text::contains(at->name(), "DragDrop")) break;
  }
  return at->name();
}

}  // namespace

void AudioByLanguageDragDrop::describe(Type<AudioByLanguageDragDrop>& type) {
  using Self = AudioByLanguageDragDrop;
  type.field("language", &Self::language)
      .field("clip", &Self::clip)
      .field("goodSound", &Self::goodSound)
      .field("badSound", &Self::badSound)
      .field("feedbackAudio", &Self::feedbackAudio);
}

void TileZone::describe(Type<TileZone>& type) {
  type.base<TimelineExercise>()
      .field("dubsByLanguage", &TileZone::dubsByLanguage)
      .field("clip", &TileZone::clip)
      .field("goodSound", &TileZone::goodSound)
      .field("badSound", &TileZone::badSound)
      .field("feedbackAudio", &TileZone::feedbackAudio)
      .field("totalRep", &TileZone::totalRep)
      .field("imgExample", &TileZone::imgExample);
}

AudioByLanguageDragDrop TileZone::clips() const {
  return record_for_language(dubsByLanguage, {nullptr, clip, goodSound, badSound, feedbackAudio});
}

void TileZone::show_example() {
  if (!imgExample) {
    imgExample = find_example(object());
    if (imgExample) log::info("imgExample2 : {}", imgExample->name());
  }
  imgExample ? imgExample->set_active(true) : log::info("ERROR imgExample not fount!!");
}

void TileZone::give_verdict(bool right) {
  const AudioByLanguageDragDrop set = clips();
  if (right) {
    say(set.goodSound);
    // Counted down before judge compares totalRep with 0 to show filled_mark.
    --totalRep;
  } else if (!set.feedbackAudio.empty()) {
    say_in_turn({set.badSound, chance::pick(set.feedbackAudio)});
  }
  count_answer(right);
  light_up(false);
}

void TileZone::light_up(bool lit) const {
  if (const auto image = object().get<Image>()) image->color.a = lit ? 1 : 0;
}

void TileZone::on_pointer_enter(PointerEvent& event) {
  if (!event.dragged) return;
  log::info("{} {}", name(), event.dragged->name());
  light_up(true);
}

void TileZone::on_pointer_exit(PointerEvent& event) {
  if (event.dragged) log::info("{} {}", name(), event.dragged->name());
  // Done without a dragged tile too, since the drag may have ended while the pointer was over the
  // zone.
  light_up(false);
}

void TileZone::on_click(PointerEvent&) {
  log::info("{} tapped", name());
  if (clip) say(clips().clip);
}

void DropZone::describe(Type<DropZone>& type) {
  type.base<TileZone>()
      .field("goodAnswer", &DropZone::goodAnswer)
      .field("filled_mark", &DropZone::filled_mark)
      .field("goodfeedbackAudio", &DropZone::goodfeedbackAudio)
      .field("seuilMin", &DropZone::seuilMin)
      .field("seuilMax", &DropZone::seuilMax)
      .operation("Begin", &DropZone::Begin);
}

void DropZone::on_create() {
  log::info("item: {}", find_components<DropZone>().size());
  lessonPart = question_above(object());
  log::info("root : {}", lessonPart);
  // totalRep is used up during an attempt, so the number set in the scene is kept here for Begin
  // to restore.
  capacity_ = totalRep;
}

void DropZone::Begin() {
  start_attempt();
  // The first zone of the question files its counts; the others find them zeroed, and filing leaves out an
  // attempt without answers.
  file_last_attempt();

  totalRep = capacity_;
  clear();
  show_example();
  set_shown(filled_mark, false);
  goodText = expected_text();
  if (goodText.empty()) goodText = name();
  log::info("{} : {}", name(), goodText);
  // The list is emptied as it is read, so the next attempt starts with no taken tiles.
  for (const Ref<Object>& tile : std::exchange(taken_, {})) set_shown(tile, true);
  set_shown(goodAnswer, true);
}

// Hiding a DraggedTile also sends it back to its place through its on_disable, so Begin has only
// to show it again.
void DropZone::take(Object& tile) {
  taken_.emplace_back(tile);
  tile.set_active(false);
}

void DropZone::on_drop(PointerEvent& event) {
  const Ref<Object> tile = event.dragged;
  if (!tile || !can_judge(*tile)) return;
  // A full zone skips the verdict, but after_drop still runs.
  if (totalRep != 0) judge(*tile);
  after_drop(*tile);
}

void DropZone::judge(Object& tile) {
  const bool right = is_right(tile);
  give_verdict(right);
  record_answer(right, lessonPart);
  // accept comes before the search for remaining tiles below, so that a tile it hides through take
  // no longer counts as waiting.
  if (right) accept(tile);
  set_shown(filled_mark, totalRep == 0);
  if (!find_component<DraggedTile>()) {
    start_blink(stepper_next_button());
    say_in_turn({goodfeedbackAudio}, kClosingPraisePacing);
  }
  seek_advice();
  SaveSystem::SavePlayer();
}

// Acts when the right answers equal the number of zones found: with four zones, on the fourth and
// not on a fifth. judge records the answer first, so the count includes the present one. A record
// exists only with a learner, which is why learner() can be dereferenced.
void DropZone::seek_advice() {
  const auto record = question_record();
  if (!record || record->reponseCorrect != std::ssize(find_components<DropZone>())) return;
  log::info("D&D A.L");
  Proposition::calculeReponseFauxDragDrop(*learner(), date1, *record, seuilMax, seuilMin);
}

}  // namespace rilobix
