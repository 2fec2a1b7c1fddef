/*
 * Wraps lookups and switches on scene objects in null checks, so that callers can hand over
 * optional parts unchecked; shuffle_places is the exception and needs every entry to be set.
 */
#include "timeline_lessons/kit/switches.h"

#include "core/helpers/sequences.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace rilobix {

namespace {

Ref<Label> first_label(const Ref<Object>& object) {
  return object ? object->in_children<Label>(Inactive::include) : nullptr;
}

}  // namespace

Ref<Object> lesson_canvas() { return find_tagged("CanvasAll"); }

void set_shown(const Ref<Object>& object, bool shown) {
  if (object) object->set_active(shown);
}

void show_image(const Ref<Object>& object, bool shown) {
  if (const auto image = object ? object->get<Image>() : nullptr) image->set_enabled(shown);
}

std::string first_text(const Ref<Object>& object) {
  const auto label = first_label(object);
  return label ? label->text() : "";
}

void set_first_text(const Ref<Object>& object, std::string_view text) {
  if (const auto label = first_label(object)) label->set_text(text);
}

void shuffle_places(const std::vector<Ref<Object>>& objects) {
  // All places are noted before any object moves; otherwise a moved object's new place would be
  // read as its old one. The shuffle may give an object its own place back.
  std::vector<Vec3> places;
  for (const Ref<Object>& object : objects) places.push_back(object->local_position());
  places = Extensions::Shuffle(std::move(places));
  for (std::size_t index = 0; index < objects.size(); ++index)
    objects[index]->set_local_position(places[index]);
}

}  // namespace rilobix
