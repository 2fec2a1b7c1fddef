/*
 * Registers the fields that derived drawables take over through `base<Drawable>()`.
 */
#include "engine/render/world/drawable.h"

#include "engine/scene/type.h"

namespace rilobix {

void Drawable::describe(Type<Drawable>& type) {
  type.field("material", &Drawable::material).field("sorting_order", &Drawable::sorting_order);
}

}  // namespace rilobix
