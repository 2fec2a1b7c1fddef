/*
 * Shows the lesson's illustrations in a frame of the scene, in time with the steps' timelines.
 * AssignAllBindings binds the picture track of each step to this handler's object, and when the
 * object is enabled, on_enable looks for the clip at the director's current time. The clip's name
 * leads to a texture among the speech lines of the matching lesson part, and ShowImage puts it in
 * the frame. The driver and the frame are looked up on first use and then kept.
 */
#include "lesson_scene/illustrations/illustrations_handler.h"

#include <algorithm>

#include "core/lesson/lesson_data.h"
#include "core/lesson/lesson_driver.h"
#include "engine/base/text.h"
#include "engine/render/texture.h"
#include "engine/render/world/mesh_renderer.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "engine/timeline/director.h"
#include "engine/ui/graphics/image.h"

namespace rilobix {
namespace {

using AutomaticGenerationV2::ContentType;
using AutomaticGenerationV2::LessonPart;

// The first track of exactly this type counts. Null when the director has no timeline or no such
// track.
const CustomActivationTrack* picture_track(const Director& director) {
  if (!director.timeline) return nullptr;
  const auto tracks = director.timeline->tracks_of_exactly<CustomActivationTrack>();
  return tracks.empty() ? nullptr : tracks.front();
}

// Lines without an illustration are passed over, and the first with that name wins; null when
// there is none.
std::shared_ptr<Texture> illustration_named(const LessonPart& part, const std::string& name) {
  for (const auto& line : part.speechLines) {
    if (line.illustration && line.illustration->name == name) return line.illustration;
  }
  return nullptr;
}

}  // namespace

void CustomActivationTrack::describe(Type<CustomActivationTrack>& type) { type.base<ActivationTrack>(); }

void IllustrationsHandler::describe(Type<IllustrationsHandler>& type) {
  type.field("activitiesManager", &IllustrationsHandler::activitiesManager)
      .field("illustrationFrame", &IllustrationsHandler::illustrationFrame)
      .operation("Toggle", &IllustrationsHandler::Toggle)
      .operation("ShowImage", &IllustrationsHandler::ShowImage);
}

Ref<LessonDriver> IllustrationsHandler::driver() {
  if (!activitiesManager) activitiesManager = object().in_parents<LessonDriver>(Inactive::include);
  return activitiesManager;
}

Ref<MeshRenderer> IllustrationsHandler::frame() {
  // The tag is searched for only while no frame is known. Inactive renderers count too, since
  // show_frame may have switched the frame off.
  if (const auto holder = illustrationFrame ? nullptr : find_tagged("illustration"))
    illustrationFrame = holder->in_children<MeshRenderer>(Inactive::include);
  return illustrationFrame;
}

void IllustrationsHandler::AssignAllBindings() {
  const auto lesson = driver();
  if (!lesson || lesson->generation() != LessonDriver::Generation::activities) return;
  for (int index = 0; index < lesson->step_count(); ++index) {
    const auto step = lesson->step(index);
    if (const auto director = step ? step->get<Director>() : nullptr) SetBinding(*director);
  }
}

void IllustrationsHandler::SetBinding(Director& director) {
  // Binding the handler's own object is what ties the track to on_enable, where the picture is
  // chosen.
  if (const auto* track = picture_track(director)) director.bind(*track, object());
}

void IllustrationsHandler::Toggle(bool active) {
  object().set_active(active);
  show_frame(active);
}

void IllustrationsHandler::ShowImage(const std::shared_ptr<Texture>& picture) {
  if (!frame()) return;
  // A reference into the material, so the assignment at the end changes the frame's texture. A
  // null picture still shows the frame, but clears its texture.
  auto& shown = illustrationFrame->material.main_texture;
  // Whatever animates the frame's entrance plays again for another picture.
  if (shown && picture && shown->name != picture->name) show_frame(false);
  show_frame(true);
  shown = picture;
}

void IllustrationsHandler::show_frame(bool shown) {
  if (!frame()) return;
  // The parent is switched as well, because an object under an inactive parent stays hidden.
  if (const auto parent = illustrationFrame->object().parent()) parent->set_active(shown);
  illustrationFrame->object().set_active(shown);
}

void IllustrationsHandler::on_enable() {
  // Done before the checks below, so that the object's own image is off even when no illustration
  // is found.
  if (const auto image = object().get<Image>()) image->set_enabled(false);
  const auto data = find_component<LessonData>(Inactive::include);
  // Calling driver() first fills in activitiesManager, which the same line then uses.
  const auto step = driver() ? activitiesManager->current_step() : nullptr;
  const auto director = step ? step->get<Director>() : nullptr;
  const auto* track = director ? picture_track(*director) : nullptr;
  if (!data || !track || track->empty()) return;

  const auto& parts = data->lesson.parts;
  // A part belongs to the step when its name occurs in the step's name, whatever the case: a part
  // "Dialogue" fits a step "dialogue_2". The first such part is taken.
  auto part = std::ranges::find_if(parts, [step_name = text::lower(step->name())](const LessonPart& each) {
    return text::contains(step_name, text::lower(each.partName));
  });
  if (part == parts.end()) {
    // A step that fits no part by name uses the first assessment. If that is also the lesson's
    // first part, the handler switches itself off instead.
    part = std::ranges::find(parts, ContentType::Assessment, &LessonPart::type);
    if (part == parts.end()) return;
    if (part == parts.begin()) return object().set_active(false);
  }
  const auto clip = std::ranges::find_if(
      track->clips, [&](const TimelineClip& each) { return each.covers(director->time()); });
  // Between clips the frame is left as it is.
  if (clip != track->clips.end()) ShowImage(illustration_named(*part, clip->name));
}

}  // namespace rilobix
