/*
 * Splits a phrase into words when the component starts, keeps them both in order and shuffled, and
 * creates as many tiles under the container. playSound is separate and plays the one clip on
 * request.
 */
#include "core/widgets/word_tiles.h"

#include "core/helpers/sequences.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/prefab.h"
#include "engine/scene/type.h"

namespace rilobix {

void VignetteScript::describe(Type<VignetteScript>& type) {
  type.field("phrase", &VignetteScript::phrase)
      .field("wordPrefab", &VignetteScript::wordPrefab)
      .field("container", &VignetteScript::container)
      .field("clip", &VignetteScript::clip)
      .field("audioSrc", &VignetteScript::audioSrc)
      .operation("playSound", &VignetteScript::playSound);
}

void VignetteScript::on_start() {
  // A phrase of nothing but blanks ends here, with both lists empty and no tiles made. The trimmed
  // text serves only this test.
  if (text::trim(phrase).empty()) return log::error("Phrase vide");
  tab = text::split(phrase, " ");
  tab_rnd = Extensions::Shuffle(tab);
  for (std::size_t i = 0; i < tab.size(); ++i) {
    Object& tile = wordPrefab->instantiate(container);
    tile.set_name("test");
    // The tiles all start at this object's place and facing, wherever the container is.
    tile.set_position(object().position());
    tile.set_rotation(object().rotation());
  }
}

void VignetteScript::playSound() { audioSrc->play(clip); }

}  // namespace rilobix
