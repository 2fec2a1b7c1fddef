/*
 * Shows the lines of a talk in a panel and lays buttons over the words that the dictionary knows.
 * CustomUpdate() refreshes the text several times a second, from the karaoke if there is one and
 * otherwise from the finished lines in oldText plus the talk's current line. When a line ends,
 * DialogueTalkCallback() stores it and OnNewTextAdded() looks up the new part. on_late_frame()
 * places the buttons again when text or size changes. Word positions are character indexes into
 * the text without tags, so text, found words and buttons have to be reset together.
 */
#include "lesson_scene/subtitles/subtitle_panel.h"

#include <algorithm>
#include <ranges>

#include "core/helpers/motion.h"
#include "core/languages/label_translator.h"
#include "core/languages/language_registry.h"
#include "core/learner/player.h"
#include "core/lesson/lesson_driver.h"
#include "core/lesson/pause_menu.h"
#include "core/widgets/text_widgets.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/dialogue/talk.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "engine/text/rich_text.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/scrolling/scroll_view.h"
#include "lesson_scene/dictionary/dictionary_screen.h"
#include "lesson_scene/subtitles/karaoke.h"
#include "lesson_scene/subtitles/subtitle_text.h"

namespace rilobix {
namespace {

// A new learner's first lesson has no word buttons.
constexpr std::string_view kWelcomeLesson = "M50_L1";
// A character's box is already as high as its line, so that only the width needs room.
constexpr Vec2 kButtonMargin{5, 0};
// Looks for characters from U+0600 to U+06FE, in the Arabic block. Accented French letters such as
// "é" (U+00E9) do not count.
bool CheckForNotLatin(std::string_view words) {
  return std::ranges::any_of(text::decode(words), [](char32_t c) { return c >= 0x0600 && c <= 0x06FE; });
}

}  // namespace

void PictionaryInSubsHandler::describe(Type<PictionaryInSubsHandler>& type) {
  using Self = PictionaryInSubsHandler;
  type.field("highlighterButtonPrefab", &Self::highlighterButtonPrefab)
      .field("textField", &Self::textField)
      .field("dicoMenuScript", &Self::dicoMenuScript)
      .field("tashkeel", &Self::tashkeel)
      .field("hinduNumbers", &Self::hinduNumbers)
      .field("textUpdateFps", &Self::textUpdateFps)
      .field("karaokeScript", &Self::karaokeScript)
      .field("activateHighlighting", &Self::activateHighlighting)
      .field("wordsContainer", &Self::wordsContainer)
      .operation("ResetSubs", &Self::ResetSubs);
}

void PictionaryInSubsHandler::find_parts() {
  if (!textField) textField = object().in_children<Label>(Inactive::include);
  dialogueTalk = object().in_parents<Talk>(Inactive::include);
  if (!dialogueTalk) return;
  if (!karaokeScript) karaokeScript = dialogueTalk->object().in_children<Karaoke>(Inactive::include);
  // This method runs on every enabling and reset, so the old handler is removed first; otherwise
  // one finished line would be handled several times.
  dialogueTalk->line_finished.remove(*this);
  dialogueTalk->line_finished.add(*this, [this] { DialogueTalkCallback(); });
}

void PictionaryInSubsHandler::Init() {
  object().set_active(true);
  ResetSubs();
  // Rich text is needed for the colour tags. ResetSubs() has to come first, as it finds the text
  // field.
  textField->restyle(&TextStyle::rich, true);
  if (dialogueTalk && dialogueTalk->display) dialogueTalk->display->object().set_active(true);
  if (!dicoMenuScript) dicoMenuScript = find_component<DicoMenuScript>(Inactive::include);
}

void PictionaryInSubsHandler::ResetSubs() {
  find_parts();
  if (dialogueTalk && dialogueTalk->display) dialogueTalk->display->set_text("");
  // Disabling the label only hides it; CustomUpdate() still reads its text.
  if (const auto hidden = karaokeScript ? karaokeScript->text() : nullptr) hidden->set_enabled(false);
  oldText.clear();
  textField->set_text("");
  lastCharCount = 0;
  wordsFoundInDic.clear();
  keep_buttons(0);
}

void PictionaryInSubsHandler::on_enable() {
  find_parts();
  if (karaokeScript) textField->color.a = 1;
  // Forgets the last arrangement, so that any text already shown is laid out again on the next
  // late frame.
  arranged_text_.clear();
  Resume();
}

void PictionaryInSubsHandler::Resume() {
  Pause();
  if (!active_and_enabled()) return;
  CustomUpdate();
  // The lower bound avoids a division by zero: 10 gives a refresh every 0.1 seconds, and 0 or less
  // gives one a second.
  const double period = 1.0 / std::max(textUpdateFps, 1);
  refresh_ = call_every(period, period, [this] { CustomUpdate(); });
}

std::string PictionaryInSubsHandler::GetCurrent_DialogueTalkText() const {
  return dialogueTalk && dialogueTalk->display ? dialogueTalk->display->text() : "";
}

bool PictionaryInSubsHandler::is_committed(const std::string& line) const {
  // An empty line ends here too, since every string ends with an empty one. Nothing is then added
  // to oldText or redrawn.
  if (oldText.ends_with(line)) return true;
  const std::vector<std::string> finished = text::split(oldText, "\n");
  // oldText ends in a line feed, so "A\nB\n" splits into "A", "B" and an empty piece, and the last
  // finished line is the second from the end. Quotes are removed because oldText is stored without
  // them.
  return finished.size() > 1 && text::contains(finished[finished.size() - 2], without_quotes(line));
}

void PictionaryInSubsHandler::CustomUpdate() {
  const std::string line = GetCurrent_DialogueTalkText();
  // A karaoke keeps its own time, and may still be colouring a line whose voice has ended.
  if (const auto sung = karaokeScript ? karaokeScript->text() : nullptr) {
    // Between two lines the talk's text is empty, and the panel keeps what it shows.
    if (!line.empty()) textField->set_text(tidy_lines(sung->text()));
  } else if (!is_committed(line)) {
    textField->set_text(tidy_lines(displayed(oldText + without_quotes(line))));
  }
}

std::string PictionaryInSubsHandler::displayed(std::string_view lines) const {
  const auto player = Player::self();
  const Language language = player ? LanguageRegistry::named(player->languageApp) : nullptr;
  const bool right_to_left = direction_of(language) == Direction::right_to_left;
  std::string shown;
  for (const std::string& line : text::split(lines, "\n")) {
    const std::vector<std::string> parts = text::split(line, ":");
    // Text without a speaker, such as the empty piece after the last line feed, is not shown.
    if (parts.size() < 2) continue;
    // A line of the learner's talk that is still in French is read as French. The others read from the right,
    // the Latin name of their speaker included.
    if (right_to_left && CheckForNotLatin(parts[1])) {
      // Taken from the line and not from parts[1], which would end at a second colon: in "Bix:
      // 10:30" it holds just " 10".
      const std::string words = text::trim(line.substr(parts[0].size() + 1));
      shown +=
          with_direction_marks({parts[0] + ": " + shape_arabic(words, tashkeel, hinduNumbers), language});
    } else {
      shown += line;
    }
    shown += '\n';
  }
  return shown;
}

void PictionaryInSubsHandler::DialogueTalkCallback() {
  // The line may have come and gone between two refreshes, or while the panel was hidden.
  CustomUpdate();
  const std::string line = GetCurrent_DialogueTalkText();
  // The refresh above has already put this line into the text field, so storing it changes nothing
  // on screen. With a karaoke oldText stays unused, as the karaoke keeps its own finished lines.
  if (!karaokeScript && !is_committed(line)) oldText += without_quotes(line) + '\n';
  OnNewTextAdded();
}

void PictionaryInSubsHandler::OnNewTextAdded() {
  const std::string plain = strip_tags(textField->text());
  if (plain.empty() || !dicoMenuScript) return;
  const int length = static_cast<int>(text::length(plain));
  // Only the part added since the last call is looked up: with 12 characters before and 20 now, it
  // starts at 12. The bound keeps the start inside the text when it has not grown or has become
  // shorter.
  const std::string added = without_quotes(text::substring(plain, std::min(lastCharCount, length - 1)));
  lastCharCount = length;
  const auto candidates = dicoMenuScript->SearchWordVariantsInAllThemesReversed(added);
  if (candidates.empty()) return;
  // The words are located in the whole text, so that their indexes fit the layout.
  std::ranges::move(Pictionary::locate_words(plain, candidates), std::back_inserter(wordsFoundInDic));
  PutButtonsOnWords();
}

void PictionaryInSubsHandler::on_late_frame() {
  const std::string plain = strip_tags(textField->text());
  // Tags are left out of the comparison. A karaoke that moves its colour along does not change the
  // plain text, so the buttons are not rebuilt for it, and the scroll position is not touched.
  if (plain == arranged_text_ && textField->object().rect().size() == arranged_size_) return;
  // The layout must be up to date before the size is stored and the character boxes are read.
  update_layout(object());
  arranged_text_ = plain;
  arranged_size_ = textField->object().rect().size();
  PutButtonsOnWords();
  if (const auto scroll = object().in_parents<ScrollView>()) scroll->set_normalized_position({0, 0});
}

void PictionaryInSubsHandler::PutButtonsOnWords() {
  if (!activateHighlighting || !wordsContainer || !highlighterButtonPrefab) return;
  if (text::contains(scenes().active().name, kWelcomeLesson)) return;
  Pictionary::keep_longest(wordsFoundInDic);
  int placed = 0;
  // The longest come last, and so lie on top.
  for (const auto& word : wordsFoundInDic | std::views::reverse) {
    // endIndex is used as a length: a word with startIndex 6 and endIndex 4 covers characters 6 to
    // 9. A word broken over two lines gives two areas, and so two buttons.
    for (const Rect& area :
         GetRectBetween2CharIndexes(word.startIndex, word.startIndex + word.endIndex - 1)) {
      log::debug("____word: {} & index : {}___rect : pos = ({}, {}) & size = ({}, {})", word.variant.textFr,
                 word.startIndex, area.center().x, area.center().y, area.width(), area.height());
      place_button(placed++, area, word.variant);
    }
  }
  keep_buttons(placed);
}

void PictionaryInSubsHandler::place_button(int index, const Rect& area,
                                           const Pictionary::wordVariant& variant) {
  // Buttons from the last arrangement are used again in order, and new ones are made only when
  // they run out.
  Object& button = index < wordsContainer->child_count()
                       ? wordsContainer->child(index)
                       : highlighterButtonPrefab->instantiate(wordsContainer);
  button.set_name(variant.textFr);
  Extensions::ApplyRectToRectTransform(button, Vec2(ToWorldPos(area.center())), area.size() + kButtonMargin,
                                       true);
  // set() takes the place of the handler that a reused button had for its former word. The variant
  // is captured by value, because the list of found words may change before the click. The prefab
  // must have a Button.
  button.in_children<Button>()->clicked.set(*this, [this, variant] { SubsDicoButtonBridge(variant); });
}

// Each child has to be gone at once, because the loop ends by the child count.
void PictionaryInSubsHandler::keep_buttons(int count) {
  while (wordsContainer && wordsContainer->child_count() > count) wordsContainer->child(count).destroy_now();
}

std::vector<Rect> PictionaryInSubsHandler::GetRectBetween2CharIndexes(int first, int last) const {
  const auto characters = textField->laid_out().characters();
  // Indexes can be out of range when the text has changed since the word was found; such a word
  // gets no area.
  if (first < 0 || last >= std::ssize(characters)) return {};
  std::vector<Rect> areas;
  int line = -1;
  for (int i = first; i <= last; ++i) {
    const CharacterBox& box = characters[i];
    if (text::is_space(box.character)) continue;
    // Opens a new area when the text line changes. Starting from -1 makes the first visible
    // character open one, so areas.back() exists below. Blanks are skipped and do not widen an
    // area.
    if (std::exchange(line, box.line) != box.line) areas.push_back(box.quad);
    areas.back() = {glm::min(areas.back().min, box.quad.min), glm::max(areas.back().max, box.quad.max)};
  }
  return areas;
}

Vec3 PictionaryInSubsHandler::ToWorldPos(Vec2 point) const {
  return textField->object().to_world(Vec3(point, 0));
}

void PictionaryInSubsHandler::SubsDicoButtonBridge(const Pictionary::wordVariant& variant) {
  // The lesson is paused before the menu's own dictionary button is triggered as if it had been
  // pressed, and the entry is opened after that. dicoMenuScript needs no check, since
  // OnNewTextAdded() finds no words without it.
  if (const auto lesson = LessonDriver::current()) lesson->pause_without_menu();
  if (const auto menu = PauseMenuScript::self(); menu && menu->dicoButton) menu->dicoButton->clicked.raise();
  dicoMenuScript->open_entry(variant);
  dicoMenuScript->object().set_active(false);
}

}  // namespace rilobix
