/*
 * Lets the name of the playing voice clip decide whose mouth moves, and drives that mouth by the
 * loudness heard. on_enable finds the audio sources, and on_start fills in missing mascots, faces
 * and the animation table. After that on_frame picks the speaker anew each frame. When a mascot
 * speaks and the tasks source has a new clip, it also starts MappAnimation, which raises animator
 * bools for the length of the clip; currentAudioClip keeps that from happening every frame.
 */
#include "lesson_scene/face/lip_sync.h"

#include <algorithm>

#include "core/helpers/text_cleaning.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/world/mesh_renderer.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "lesson_scene/face/mouth.h"
#include "lesson_scene/mascots/animations_mapping.h"
#include "lesson_scene/performance/face_player.h"

namespace rilobix {
namespace {

using Self = AudioSourceGetSpectrumData;

// Ties a face member to its field name and to the clip names it speaks for, so that describe and
// character_speaks both work from one table.
struct SceneryCharacter {
  const char* field;
  Self::Face Self::*face;
  // How far above the face the object lies that shows the character.
  int ancestor;
  std::vector<std::string> keywords;
};

// One clip name can fit several rows: "TrainCompany-LadyClerk" stands in two. Which of those faces
// moves then depends on which of their ancestors is active.
const SceneryCharacter kSceneryCharacters[] = {
    {"Quilmo_Mesh", &Self::Quilmo_Mesh, 4, {"Quilmo", "Passer-by"}},
    {"Rilo_suit_Mesh", &Self::Rilo_suit_Mesh, 1, {"BankClerk", "Postman", "Receptionist"}},
    {"MaleDoctor_Mesh", &Self::MaleDoctor_Mesh, 4, {"Doctor"}},
    {"MaleChemist_Mesh", &Self::MaleChemist_Mesh, 4, {"_Chemist"}},
    {"Rilo_train_Mesh", &Self::Rilo_train_Mesh, 1, {"Controller"}},
    {"Sarani_Mesh", &Self::Sarani_Mesh, 4, {"Sarani"}},
    {"SalesLady_Mesh",
     &Self::SalesLady_Mesh,
     1,
     {"Bix", "Saleslady", "LadyReceptionist", "TrainCompany-LadyClerk"}},
    {"LadyDoctor_Mesh", &Self::LadyDoctor_Mesh, 4, {"LadyBaker", "Secretary", "LadyChemist"}},
    {"TrainCompanyLadyClerk_mesh", &Self::TrainCompanyLadyClerk_mesh, 1, {"TrainCompany-LadyClerk"}},
    {"LadyRobe_mesh", &Self::LadyRobe_mesh, 1, {"Bix"}},
};

// The bools that an emotion raises.
struct Emotion {
  const char* of_speaker;
  const char* of_listener;
};

constexpr Emotion kEmotions[] = {
    {"Positive", "Positive"}, {"Negative", "Negative"}, {"Surprise", "Surprise"}, {"Questioning", "Waiting"}};

// Compares with the speaker's bool, as the listener's may differ: a cell with "Questioning" raises
// "Waiting" on the listener. Null when the cell names no emotion.
const Emotion* emotion_named(std::string_view cell) {
  const auto found = std::ranges::find_if(
      kEmotions, [&](const Emotion& each) { return text::contains(cell, each.of_speaker); });
  return found == std::end(kEmotions) ? nullptr : found;
}

void set_bool(const Ref<Object>& mascot, const char* parameter, bool value) {
  // A missing mascot, or one without an animator, is passed over, so the other can still show its
  // part.
  if (const Ref<Animator> animator = mascot ? mascot->get<Animator>() : nullptr)
    animator->set_bool(parameter, value);
}

// A face that lies less deep goes by its root.
bool ancestor_is_active(Ref<Object> object, int levels) {
  for (; levels > 0 && object->parent(); --levels) object = object->parent();
  return object->active_in_hierarchy();
}

// Fills in whichever of a mascot and its face the scene left unset: the mascot by its tag, the face as
// the first skinned mesh under it.
void fill_in_mascot_and_face(Ref<Object>& mascot, Self::Face& face, std::string_view tag) {
  // The mascot comes first because its face is searched for beneath it.
  if (!mascot) mascot = find_tagged(tag);
  if (!face && mascot) face = mascot->in_children<SkinnedMeshRenderer>(Inactive::include);
}

}  // namespace

void Self::describe(Type<Self>& type) {
  type.field("pathToCsvFile", &Self::pathToCsvFile)
      .field("Rilo", &Self::Rilo)
      .field("Bix", &Self::Bix)
      .field("RiloSkinnedMeshRenderer", &Self::RiloSkinnedMeshRenderer)
      .field("BixSkinnedMeshRenderer", &Self::BixSkinnedMeshRenderer)
      .field("Second_Mesh", &Self::Second_Mesh)
      .operation("Activate", &Self::Activate)
      .operation("Desactivate", &Self::Desactivate)
      .operation("Talkface", &Self::Talkface)
      .operation("AvatarTalk", &Self::AvatarTalk)
      .operation("detectchangeAudioSource", &Self::detectchangeAudioSource);
  for (const SceneryCharacter& character : kSceneryCharacters) type.field(character.field, character.face);
}

void Self::on_enable() {
  tasks_source_ = voice_source();
  aud = object().get<AudioSource>();
  // A source on this object takes precedence for the mouths; the tasks source still decides when
  // emotions start.
  if (!aud) aud = tasks_source_;
}

void Self::on_start() {
  fill_in_mascot_and_face(Rilo, RiloSkinnedMeshRenderer, "Rilo");
  fill_in_mascot_and_face(Bix, BixSkinnedMeshRenderer, "Bix");
  if (const auto director = pathToCsvFile ? nullptr : find_component<AnimationsMapping>())
    pathToCsvFile = director->pathToCsvFile;
  if (!pathToCsvFile)
    log::error("{}: without an animation table the mascots show no emotions", object().path());
  if (aud && !tasks_source_)
    log::error("{}: without a voice on \"Tasks\" the mascots show no emotions", object().path());
  // Overrides a Desactivate that came before the start.
  active = true;
}

void Self::on_frame() {
  if (!active || !aud || !aud->clip()) return;
  const std::string& voice_clip = aud->clip()->name;
  // The separators are part of the keyword: "01_Rilo_hello" is the mascot's, while a name with
  // "Rilo" directly next to other letters is left to the characters. A name that fits both mascots
  // counts as Rilo's.
  if (Extensions::ContainsAny(voice_clip, {" Rilo ", "_Rilo_"})) {
    mascot_speaks(Rilo, RiloSkinnedMeshRenderer, Bix, BixSkinnedMeshRenderer);
  } else if (Extensions::ContainsAny(voice_clip, {" Bix ", "_Bix_"})) {
    mascot_speaks(Bix, BixSkinnedMeshRenderer, Rilo, RiloSkinnedMeshRenderer);
  } else {
    character_speaks(voice_clip);
  }
}

void Self::mascot_speaks(const Ref<Object>& speaker, const Face& face, const Ref<Object>& listener,
                         const Face& listening_face) {
  Talkface(face);
  // Closes the mouth that may still be open from the listener's own last turn.
  if (listening_face) listening_face->set_blend_shape_weight("openMouth", 0);
  if (!tasks_source_ || tasks_source_->clip() == currentAudioClip) return;
  // Must be noted before the routine starts, or the next frame would start another one for the
  // same clip.
  detectchangeAudioSource();
  start_routine(MappAnimation(speaker, listener));
}

void Self::character_speaks(const std::string& voice_clip) {
  // This face moves for any clip that is not a mascot's; the scenery's faces must also match a
  // keyword and be shown.
  Talkface(Second_Mesh);
  for (const SceneryCharacter& character : kSceneryCharacters) {
    const Face& face = this->*character.face;
    if (face && ancestor_is_active(face->object(), character.ancestor) &&
        Extensions::ContainsAny(voice_clip, character.keywords))
      Talkface(face);
  }
}

void Self::Talkface(Face face) {
  // Callers may pass a face that was never set.
  if (face) shape_mouth(*face, heard_loudness());
}

void Self::detectchangeAudioSource() {
  if (tasks_source_) currentAudioClip = tasks_source_->clip();
}

// The mascots are taken by value because the routine goes on after its caller has returned.
Routine Self::MappAnimation(Ref<Object> talking, Ref<Object> listening) {
  // Holding the table here keeps the rules alive during the waits, even if the field is given
  // another table.
  const auto table = pathToCsvFile;
  if (!active || !table || !aud || !aud->clip()) co_return;
  // The next clip has a routine of its own, with its own speaker.
  const std::shared_ptr<AudioClip> clip = aud->clip();
  // Matching rules run one after another, each for the whole length: two matches on a clip of 3
  // seconds take 6. A Desactivate in between does not cut this short, so the bools that were
  // raised are lowered again.
  for (const KeywordRule& rule : table->emotions) {
    const Emotion* emotion = emotion_named(rule.value());
    if (!emotion || !rule.matches(clip->name)) continue;
    set_bool(talking, emotion->of_speaker, true);
    set_bool(listening, emotion->of_listener, true);
    co_await game_seconds(clip->length());
    set_bool(talking, emotion->of_speaker, false);
    set_bool(listening, emotion->of_listener, false);
  }
}

// Uses other markers than on_frame, such as " R " for " Rilo ", and does not look at the active
// flag. It needs both mascots' faces, which on_start looks up when they are unset.
void Self::AvatarTalk() {
  if (!aud || !aud->clip()) return;
  if (Extensions::ContainsAny(aud->clip()->name, {" R ", "_Rilo_"})) {
    shape_mouths_of_pair(*RiloSkinnedMeshRenderer, *BixSkinnedMeshRenderer, heard_loudness());
  } else if (Extensions::ContainsAny(aud->clip()->name, {" B ", "_Bix_"})) {
    if (const auto recording = Bix->in_children<BlendShapeFacePlayer>()) recording->CloseFile();
    shape_mouths_of_pair(*BixSkinnedMeshRenderer, *RiloSkinnedMeshRenderer, heard_loudness());
  }
}

}  // namespace rilobix
