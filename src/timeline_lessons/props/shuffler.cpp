/*
 * Shuffles the places of a fixed list of objects or of the object's children.
 */
#include "timeline_lessons/props/shuffler.h"

#include "engine/scene/type.h"
#include "timeline_lessons/kit/switches.h"

namespace rilobix {

void Permuter::describe(Type<Permuter>& type) {
  type.field("allChildren", &Permuter::allChildren)
      .field("ObjToPermute", &Permuter::ObjToPermute)
      .operation("Init", &Permuter::Init)
      .operation("Permute", &Permuter::Permute);
}

void Permuter::Init() {
  // The list is read afresh on each enabling, so it follows changes among the children.
  if (allChildren) ObjToPermute = object().children();
  Permute();
}

void Permuter::Permute() { shuffle_places(ObjToPermute); }

}  // namespace rilobix
