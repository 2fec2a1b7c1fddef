/*
 * Turns timed subtitle files into coloured text, with the words already sung inside a colour tag.
 * Karaoke plays one file per talk in a routine: play() asks the parser for the line at the current
 * time, has a markup method colour it, and writes the result into a label that stays disabled.
 * Finished lines gather in AllmodifiedString, which lasts from talk to talk until Init() clears
 * it. KaraokeScript is separate and colours the text of one label into another, paced by frames
 * instead of a file.
 */
#include "lesson_scene/subtitles/karaoke.h"

#include <algorithm>

#include "core/helpers/text_cleaning.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/dialogue/talk.h"
#include "engine/scene/type.h"
#include "engine/timeline/director.h"
#include "engine/ui/graphics/label.h"
#include "lesson_scene/subtitles/subtitle_file.h"
#include "lesson_scene/subtitles/subtitle_text.h"

namespace rilobix {
namespace {

constexpr const char* kFemaleTag = "<color=green>";
constexpr const char* kMaleTag = "<color=blue>";
constexpr const char* kUnknownTag = "<color=red>";
constexpr const char* kEndTag = "</color>";

// A label counts when it contains one of these; the female ones are tried first.
const std::vector<std::string> kFemaleSpeakers = {
    "Bix",      "Boulangère",     "Pharmacienne", "LadyRéceptionniste", "Mme Sarani",
    "Vendeuse", "Réceptionniste", "Secrétaire",   "Agente Travko",      "N"};
const std::vector<std::string> kMaleSpeakers = {
    "Rilo",    "Chargé de clientèle", "Pharmacien", "Contrôleur", "Docteur",
    "Passant", "Employé de poste",    "M. Quilmo"};

}  // namespace

void Karaoke::describe(Type<Karaoke>& type) {
  type.field("subtitleFile", &Karaoke::subtitleFile)
      .field("ListsubtitleFile", &Karaoke::ListsubtitleFile)
      .field("playOnAwake", &Karaoke::playOnAwake)
      .operation("Init", &Karaoke::Init)
      .operation("StartSubtitle", [](Karaoke& self) { self.StartSubtitle(); });
}

Ref<Label> Karaoke::text() const { return object().get<Label>(); }

// play() uses the label without a check. Disabling the component protects it, as both ways to
// start a routine return early when it is not active and enabled.
void Karaoke::on_create() {
  if (text()) return;
  log::error("Can't find Text component in Gameobject, Karaoke needs Text Component");
  set_enabled(false);
}

void Karaoke::on_start() {
  Init();
  if (!ListsubtitleFile.empty()) {
    StartSubtitle(Event<>());
    // The plain call above plays the single file, if there is one. From here on each start of a
    // talk takes the next file of the list.
    if (const auto talk = object().in_parents<Talk>(Inactive::include))
      talk->talk_started.add(*this, [this] { StartSubtitle(); });
  }
  if (playOnAwake) StartSubtitle();
}

void Karaoke::Init() {
  stop_routines();
  if (const auto label = text()) {
    label->set_enabled(false);
    label->set_text("");
  }
  fSub = 0;
  modifiedString.clear();
  AllmodifiedString.clear();
}

void Karaoke::StartSubtitle() {
  log::info("StartSubtitle desactivated!");
  ListsubtitleFile.empty() ? StartSubtitle(Event<>()) : DoSubtitleByFile(Event<>());
}

void Karaoke::StartSubtitle(Event<> completion) {
  // This comes before the checks, so even a call that plays nothing clears the text and goes back
  // to the first talk.
  Init();
  if (!subtitleFile || !active_and_enabled()) return;
  onComplete = std::move(completion);
  start_routine(play(subtitleFile, &Karaoke::mark_single_file));
}

// Unlike the single file, this does not call Init(), so the lines of earlier talks stay in the
// text. Once the list is used up it does nothing.
void Karaoke::DoSubtitleByFile(Event<> completion) {
  if (fSub >= std::ssize(ListsubtitleFile) || !active_and_enabled()) return;
  onComplete = std::move(completion);
  log::info("SubtitleByFile: #{}", fSub);
  // The counter moves on before the null check, so an empty entry uses up its talk and later talks
  // keep their own files.
  const auto file = ListsubtitleFile[fSub++];
  if (!file) return log::error("Subtitle file in null");
  log::info("SubtitleByFile: {}", file->name);
  start_routine(play(file, &Karaoke::mark_talk));
}

Routine Karaoke::play(std::shared_ptr<TextAsset> file, Markup markup) {
  ASSParser parser(file->text);
  const auto director = object().in_parents<Director>();
  // None at first, so that the last line of the talk before is kept also when this one opens with a silence.
  std::optional<std::string> last_line;
  double time = 0;
  int sung = 0;
  text()->set_text("");
  while (const auto* block = parser.GetForTime(static_cast<float>(time), sung)) {
    if (block->Text != last_line) AllmodifiedString += modifiedString;
    // A copy is needed, because the parser may drop the block on the next call.
    last_line = block->Text;
    text()->set_text(text::replace((this->*markup)(*last_line, sung), ";", ","));
    co_await next_frame();
    // Real time, like the voices, which a paused timeline holds.
    if (!director || !director->is_paused()) time += app_clock().real_delta();
  }
  onComplete.raise();
}

void Karaoke::highlight(const std::string& line, int count) {
  modifiedString =
      highlightStartTag + text::substring(line, 0, count) + kEndTag + text::substring(line, count);
}

std::string Karaoke::mark_talk(const std::string& line, int sung) {
  const std::string speaker = speaker_of(line);
  // "Pharmacienne" also contains "Pharmacien", so both flags can be true; the female one then
  // decides the colour.
  const bool female = Extensions::ContainsAny(speaker, kFemaleSpeakers);
  const bool male = Extensions::ContainsAny(speaker, kMaleSpeakers);
  highlightStartTag = female ? kFemaleTag : male ? kMaleTag : kUnknownTag;
  // A syllable ends with the blank or line feed after it.
  highlight(line, std::max(sung - 1, 0));
  // The line of an unknown speaker is left out of the text while it is the current one.
  return tidy_lines(female || male ? AllmodifiedString + modifiedString : AllmodifiedString);
}

std::string Karaoke::mark_single_file(const std::string& line, int sung) {
  const std::string speaker = speaker_of(line);
  const bool known = speaker == "R" || speaker == "B";
  if (known) highlightStartTag = speaker == "R" ? kMaleTag : kFemaleTag;
  // `sung` counts from the start of the line, speaker label included, so the colouring has to come
  // before the labels are removed.
  highlight(line, sung);
  modifiedString = text::replace(text::replace(modifiedString, "B:", ""), "R:", "");
  return known ? AllmodifiedString + modifiedString : AllmodifiedString;
}

void KaraokeScript::describe(Type<KaraokeScript>& type) {
  type.field("TexteComplet", &KaraokeScript::TexteComplet)
      .field("TexteTest", &KaraokeScript::TexteTest)
      .field("Speed", &KaraokeScript::Speed);
}

void KaraokeScript::on_start() {
  TexteComplet->set_text("");
  TexteTest->set_text("");
}

void KaraokeScript::on_frame() {
  fullString = TexteComplet->text();
  // Shows what the frame before worked out; the result of ChangeTexte() below appears one frame
  // later.
  TexteTest->set_text(otherString);
  ChangeTexte();
}

// Advances k by one letter per frame, but colours again only when Speed seconds have gathered. At
// 60 frames a second and a Speed of 0.1, each colouring is about 6 letters further. A text shorter
// than k counts as a new line and starts again from 0.
void KaraokeScript::ChangeTexte() {
  const int length = static_cast<int>(text::length(fullString));
  if (length < k || length == 0 || !TexteComplet->active_and_enabled()) otherString.clear();
  if (length < k) k = 0;
  if (k == length) return;
  ++k;
  timer += app_clock().delta();
  if (timer < Speed) return;
  timer = 0;
  otherString = coloured_line();
}

std::string KaraokeScript::coloured_line() const {
  const std::string speaker = speaker_of(fullString);
  const std::string words = text::substring(fullString, text::length(speaker) + 1);
  // With 40 letters and a Speed of 0.5 the whole line is coloured from k = 30 on. Otherwise k - 1
  // letters are, which needs k to be at least 1; ChangeTexte() raises it before calling.
  const bool near_the_end = k >= static_cast<float>(text::length(fullString)) - 20 * Speed;
  const std::size_t coloured = near_the_end ? words.size() : k - 1;
  return speaker + ": " + kFemaleTag + text::substring(words, 0, coloured) + kEndTag +
         text::substring(words, coloured);
}

}  // namespace rilobix
