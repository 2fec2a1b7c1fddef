#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/event.h"

namespace rilobix {

class Label;
class TextAsset;

// Follows the talks of the dialogue above it, and writes their lines so far into its own hidden label, with
// what has been said in the speaker's colour. The subtitle panel shows that text. See docs/subtitles.md.
class Karaoke : public Component {
 public:
  static void describe(Type<Karaoke>& type);

  // Back to before the first talk.
  void Init();
  // Plays the next file of the list, or the single file when there is no list.
  void StartSubtitle();
  // Plays the single file, whose speakers are "R" and "B".
  void StartSubtitle(Event<> completion);
  void DoSubtitleByFile(Event<> completion);

  Ref<Label> text() const;

  void on_create() override;
  void on_start() override;

  std::shared_ptr<TextAsset> subtitleFile;
  std::vector<std::shared_ptr<TextAsset>> ListsubtitleFile;  // one for each talk
  int fSub = 0;                                              // the next of them
  bool playOnAwake = false;
  Event<> onComplete;

 private:
  // Marks up the current line, of which `sung` characters have been said, and gives the text to show.
  using Markup = std::string (Karaoke::*)(const std::string& line, int sung);

  Routine play(std::shared_ptr<TextAsset> file, Markup markup);
  std::string mark_talk(const std::string& line, int sung);
  std::string mark_single_file(const std::string& line, int sung);
  void highlight(const std::string& line, int count);

  std::string highlightStartTag = "<color=Red>";
  std::string modifiedString;     // the current line
  std::string AllmodifiedString;  // those before it
};

// Colours a line of the form "speaker: words" letter by letter, one for each frame.
class KaraokeScript : public Component {
 public:
  static void describe(Type<KaraokeScript>& type);

  void ChangeTexte();

  void on_start() override;
  void on_frame() override;

  Ref<Label> TexteComplet;  // holds the line
  Ref<Label> TexteTest;     // shows it coloured
  float Speed = 0;          // seconds between two colourings

 private:
  std::string coloured_line() const;

  float timer = 0;
  std::string fullString;
  std::string otherString;
  int k = 0;  // letters advanced
};

}  // namespace rilobix
