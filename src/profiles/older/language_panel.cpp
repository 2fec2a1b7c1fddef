#include "profiles/older/language_panel.h"

#include "core/helpers/find_object.h"
#include "core/languages/first_name_word.h"
#include "core/languages/language_registry.h"
#include "core/learner/player.h"
#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "profiles/profiles_state.h"

namespace rilobix {
namespace {

constexpr double kLetterBeat = 0.8;
constexpr double kSpellingSeconds = 2;

// The default language stays as it is: dialogues are written in it, and are dubbed by their place in it.
bool apply_app_language() {
  const std::string& chosen = Player::self()->languageApp;
  const Language language = LanguageRegistry::named(chosen);
  if (!language || language->name != chosen) return false;
  LanguageSettings::set_actualLanguage(language);
  log::info("Language set to: {}", language->identifier);
  return true;
}

}  // namespace

void RadioButtons::describe(Type<RadioButtons>& type) {
  type.base<RadioPanel>()
      .field("selectLangue", &RadioButtons::selectLangue)
      .field("next", &RadioButtons::next)
      .field("prenom", &RadioButtons::prenom)
      .field("pwd", &RadioButtons::pwd)
      .field("DesactiveIt", &RadioButtons::DesactiveIt);
}

int RadioButtons::NbLang() { return profiles_state().language_buttons; }

void RadioButtons::on_create() {
  profiles_state().language_buttons = _setup();
  if (apply_app_language()) defaultValue = Player::self()->languageApp;
}

void RadioButtons::on_enable() {
  _unselectAll();
  _selectDefault();
}

void RadioButtons::choose(const std::string& value) {
  Player& player = *Player::self();
  (selectLangue ? player.languageApp : player.playerName) = value;
  apply_app_language();
}

Color& RadioButtons::also_tinted(Button& button) const { return button.colors.pressed; }

void RadioButtons::show_selected(const std::string& value) {
  for (const Ref<Object>& each : DesactiveIt) each->set_active(false);
  if (next) next->set_active(true);
  if (prenom) prenom->set_text(first_name_word(value).value_or("First name"));

  guide_.stop();
  if (const auto hint = below_prenom("Placeholder")) hint->set_text("");
  const Clip intro = assets().find<AudioClip>(value + "10");
  if (!intro) {
    if (const auto message = below_prenom("warning")) message->set_text("");
    return show_fields();
  }
  Clip first_name = assets().find<AudioClip>("Noms/File3_Rilo_" + value);
  if (!first_name) first_name = assets().find<AudioClip>("Noms/File3_Bix_" + value);
  guide_ = start_routine(first_name ? playSequentially(intro, first_name) : playClip(intro));
}

Routine RadioButtons::playClip(Clip intro) {
  log::info("pwd : {}", pwd ? pwd->name() : "");
  co_await game_seconds(0.5);
  show_fields();
  log::info("{}", intro->name);
  co_await play_through(intro);
  const std::function<bool()> is_early = [end = app_clock().game_time() + kSpellingSeconds] {
    return app_clock().game_time() < end;
  };
  co_await spell_while(is_early);
  co_await clear_hint_later();
}

Routine RadioButtons::playSequentially(Clip intro, Clip first_name) {
  co_await game_seconds(0.1);
  co_await play_through(intro);
  co_await clear_hint_later();

  const Ref<AudioSource> source = object().get<AudioSource>();
  source->play(first_name);
  show_fields();
  const std::function<bool()> is_speaking = [source] { return source->is_playing(); };
  co_await spell_while(is_speaking);
  co_await clear_hint_later();
}

Routine RadioButtons::play_through(Clip clip) {
  const Ref<AudioSource> source = object().get<AudioSource>();
  source->play(clip);
  while (source->is_playing()) co_await next_frame();
}

Routine RadioButtons::spell_while(std::function<bool()> condition) {
  const Ref<Label> hint = below_prenom("Placeholder");
  for (double due = app_clock().game_time(); hint && condition();) {
    if (app_clock().game_time() >= due) {
      hint->set_text(hint->text() + static_cast<char>(chance::integer('A', 'Z' + 1)));
      due += kLetterBeat;
    }
    co_await next_frame();
  }
}

Routine RadioButtons::clear_hint_later() {
  co_await game_seconds(1);
  if (const auto hint = below_prenom("Placeholder")) hint->set_text("");
}

void RadioButtons::show_fields() {
  if (prenom) {
    prenom->object().parent()->set_active(true);
    prenom->object().set_active(true);
  }
  if (pwd) pwd->set_active(true);
}

Ref<Label> RadioButtons::below_prenom(std::string_view child) const {
  return prenom ? Utils::GetChildComponentByName<Label>(prenom->object(), child) : nullptr;
}

}  // namespace rilobix
