/*
 * Takes a recognised reply, judges it and plays the reaction. A reply from the speech prompt is
 * cut to its best alternative and compared with the current word of the active `ToPronounce`,
 * which then records the answer and moves on. `CompareText` instead judges against the text on
 * display and records nothing. Both paths end in `react`, whose routine shows a sign, plays a clip
 * and lets a mascot act. The place in the series, `compteur`, lives here, and the word series and
 * the recording button read it through `of_camera`.
 */
#include "timeline_lessons/speech/answer_checker.h"

#include "core/helpers/find_object.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "lesson_scene/performance/face_player.h"
#include "timeline_lessons/kit/switches.h"
#include "timeline_lessons/numbers/number_practice.h"
#include "timeline_lessons/speech/phrase_matching.h"
#include "timeline_lessons/speech/pronunciation.h"

namespace rilobix {

namespace {

void empty_own_label(const Ref<Object>& object) {
  if (const auto label = object ? object->get<Label>() : nullptr) label->set_text("");
}

void perform(const Ref<Object>& mascot, const std::string& state, const std::string& expression) {
  if (!mascot) return;
  log::info("{}", mascot->name());
  if (const auto animator = mascot->get<Animator>()) animator->play(state);
  if (const auto face = mascot->in_children<BlendShapeFacePlayer>()) {
    face->CloseFile();
    face->StartPlaying(expression);
  }
}

}  // namespace

Ref<Object> recognition_part(std::string_view name) {
  return FindObj::RecursiveFindChild(find_object("Recognition"), name);
}

void KeywordScript::describe(Type<KeywordScript>& type) {
  using Self = KeywordScript;
  type.field("Rilo", &Self::Rilo)
      .field("Bix", &Self::Bix)
      .field("SiFaux", &Self::SiFaux)
      .field("Good", &Self::Good)
      .field("Bad", &Self::Bad)
      .field("adClips", &Self::adClips)
      .field("misheard_names", &Self::misheard_names)
      .operation("Begin", &Self::Begin)
      .operation("onActivityResult", &Self::onActivityResult)
      .operation("CompareText", &Self::CompareText)
      .operation("interraction", [](Self&) {});
}

Ref<KeywordScript> KeywordScript::of_camera() {
  const auto camera = find_object("Main Camera");
  return camera ? camera->get<KeywordScript>() : nullptr;
}

// Place 0 is for a right answer and place 1 for a wrong one. With a single clip in the list, a
// wrong answer gets null, and `play_reaction` then shows the sign without sound.
Clip KeywordScript::reaction_clip(bool right) const {
  const std::size_t place = right ? 0 : 1;
  return place < adClips.size() ? adClips[place] : nullptr;
}

void KeywordScript::Begin() {
  compteur = 0;
  empty_own_label(recognition_part("ToPronounce"));
}

void KeywordScript::onActivityResult(std::string recognizedText) {
  // From "bonjour~bon jour" only "bonjour" is judged.
  const std::string best = text::split(recognizedText, "~").front();
  log::info("ASR: {}", best);
  Compare(best, false);
}

bool KeywordScript::Compare(const std::string& reco, bool interact) {
  const auto exercise = ToPronounce::showing();
  // `compteur` is public and shared, and paging past the last word leaves it equal to the number
  // of words, so both ends are checked before it is used as an index.
  if (!exercise || compteur < 0 || compteur >= std::ssize(exercise->words)) return false;
  empty_own_label(recognition_part("TextReco"));
  const auto forms = text::split(exercise->words[compteur], ";");
  log::info("m_Keywords {}", forms.size());
  const bool right = says_a_form(reco, exercise->words[compteur], misheard_names);
  // A caller that only wants the verdict leaves here, before anything is recorded or moved on. The
  // "TextReco" label has already been emptied by then.
  if (interact) return right;

  // The answer must be recorded before `go_on`, which may work out the result of the whole series
  // from that record. `go_on` also changes `compteur`, so the log line below prints the new place,
  // not the one just judged.
  react(right);
  exercise->reponse(right);
  exercise->go_on(right);
  log::info("feedback: {} ; compteur: {} vs {}",
            right ? "Oui, bravo !" : fmt::format("Non, {} {}", SiFaux, forms.front()), compteur,
            exercise->words.size());
  return right;
}

bool KeywordScript::CompareText(const std::string& reco) {
  empty_own_label(recognition_part("TextReco"));
  // This uses the lenient rule, so a part of the displayed text is enough.
  const bool right = overlaps_a_form(reco, first_text(recognition_part("ToPronounce")));
  react(right);
  if (const auto practice = find_object("NombreEnLettres"); practice && right)
    practice->get<Nombre2Lettres>()->GenerateNb(
        find_object("Recognition")->in_children<InputField>(Inactive::include));
  return right;
}

void KeywordScript::react(bool right) {
  const auto microphone = recognition_part("MicButton");
  const auto sign = recognition_part("Feedback");
  set_shown(microphone, false);
  show_image(sign, true);
  if (const auto image = sign ? sign->get<Image>() : nullptr) image->sprite = right ? Good : Bad;
  start_routine(play_reaction(reaction_clip(right), sign, microphone));
}

// Without a clip or an audio source the sign shows for 0.5 + 1.5 = 2 seconds and the microphone
// returns after 3. With a clip, its playing time is added between the first two waits.
Routine KeywordScript::play_reaction(Clip clip, Ref<Object> sign, Ref<Object> microphone) {
  co_await game_seconds(0.5);
  if (const auto adSource = object().get<AudioSource>(); adSource && clip) {
    log::info("{}", clip->name);
    act_out(*clip);
    adSource->play(clip);
    co_await silence_of(adSource);
  }
  co_await game_seconds(1.5);
  show_image(sign, false);
  co_await game_seconds(1);
  set_shown(microphone, true);
}

// The clip's name chooses the mascot. "Rilo" is tested first, so a name that holds both makes only
// Rilo act, and a name with neither leaves both still.
void KeywordScript::act_out(const AudioClip& clip) const {
  if (text::contains(clip.name, "Rilo")) return perform(Rilo, "Clapping", "Joy");
  if (text::contains(clip.name, "Bix")) perform(Bix, "No_0", "Sad");
}

}  // namespace rilobix
