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
#include "engine/ui/controls/slider.h"
#include "timeline_lessons/boards/drag_and_drop.h"
#include "timeline_lessons/kit/switches.h"

namespace rilobix {

namespace {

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
  if (!std::exchange(knows_start_, true) && initPos == Vec3(0)) initPos = object().local_position();
  object().set_local_position(initPos);
  object().set_active(true);
}

void DropHandlerV2::describe(Type<DropHandlerV2>& type) {
  type.base<TileZone>()
      .field("goodAnswers", &DropHandlerV2::goodAnswers)
      .operation("Begin", &DropHandlerV2::Begin)
      .operation("OnDrop", &DropHandlerV2::OnDrop);
}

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
  if (totalRep == 0) return;

  const bool right = std::ranges::count(goodText, dropped) > 0;
  give_verdict(right);
  if (right) set_shown(imgExample, false);
  if (const auto tile = obj->get<DragHandler>(); tile && right) tile->End();
  SaveSystem::SavePlayer();
}

void TetrisHandler::describe(Type<TetrisHandler>& type) {
  type.field("dropZones", &TetrisHandler::dropZones)
      .field("draggables", &TetrisHandler::draggables)
      .field("gravity", &TetrisHandler::gravity)
      .operation("Begin", &TetrisHandler::Begin);
}

void TetrisHandler::on_create() {
  if (!dropZones) dropZones = object();
  if (!draggables) draggables = FindObj::FindChildByName(object().parent(), "draggables");
  object().get<ContactCollider>()->trigger_entered.add(*this, [this](const Ref<ContactCollider>& other) {
    if (other->object().get<Slider>()) catch_tile(other->object());
  });
}

void TetrisHandler::Begin() {
  physics().gravity = {0, -gravity};
  Extensions::DisableChildren(draggables);
  let_fall(draggables->child(0));
}

void TetrisHandler::catch_tile(Object& tile) {
  const Slider& slider = *tile.get<Slider>();
  tile.set_active(false);
  log::info("{} 's slider with value : {:g}", tile.name(), slider.value());
  const float last_zone = dropZones->child_count() - 1;
  const Object& zone = dropZones->child(static_cast<int>(std::max(0.f, std::min(slider.value(), last_zone))));
  zone.in_children<DropHandlerV2>(Inactive::include)->OnDrop(slider.target_graphic()->object());
  tile.in_children<DragHandlerV2>(Inactive::include)->End();
  if (const int next = tile.sibling_index() + 1; next < tile.parent()->child_count())
    let_fall(tile.parent()->child(next));
}

}  // namespace rilobix
