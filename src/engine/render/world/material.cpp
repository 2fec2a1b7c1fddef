/*
 * Registers the fields of a material by name; they are the same six that `operator==` compares.
 */
#include "engine/render/world/material.h"

#include "engine/render/texture.h"
#include "engine/scene/type.h"

namespace rilobix {

void Material::describe(Type<Material>& type) {
  type.field("color", &Material::color)
      .field("main_texture", &Material::main_texture)
      .field("render_queue", &Material::render_queue)
      .field("lit", &Material::lit)
      .field("two_sided", &Material::two_sided)
      .field("tiled", &Material::tiled);
}

}  // namespace rilobix
