/*
 * Gives the type descriptions the field names for dubs and their list of languages.
 */
#include "engine/dialogue/dubbing.h"

#include "engine/scene/type.h"

namespace rilobix {

void Dub::describe(Type<Dub>& type) { type.field("language", &Dub::language).field("clips", &Dub::clips); }

void Dubbing::describe(Type<Dubbing>& type) { type.field("entries", &Dubbing::entries); }

}  // namespace rilobix
