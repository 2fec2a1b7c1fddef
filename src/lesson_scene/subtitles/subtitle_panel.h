#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "lesson_scene/dictionary/word_links.h"

namespace rilobix {

class DicoMenuScript;
class Karaoke;
class Label;
class Prefab;
class Talk;

// The subtitle panel of a talk. It mirrors the lines said so far, and when one is finished lays a button over
// each word that the dictionary knows. See docs/subtitles.md.
class PictionaryInSubsHandler : public Component {
 public:
  static void describe(Type<PictionaryInSubsHandler>& type);

  // Attaches the panel to the talk above it, and empties it.
  void Init();
  void ResetSubs();
  // These stop and restart the mirroring.
  void Pause() { refresh_.stop(); }
  void Resume();

  void CustomUpdate();
  void DialogueTalkCallback();
  void OnNewTextAdded();
  void PutButtonsOnWords();
  // Around the characters `first` to `last` of the text without its tags, in the label's space: one rectangle
  // for each line that they lie on.
  std::vector<Rect> GetRectBetween2CharIndexes(int first, int last) const;
  Vec3 ToWorldPos(Vec2 point) const;
  // Pauses the lesson and opens the word.
  void SubsDicoButtonBridge(const Pictionary::wordVariant& variant);

  void on_enable() override;
  void on_late_frame() override;
  void on_disable() override { Pause(); }

  std::shared_ptr<Prefab> highlighterButtonPrefab;
  Ref<Label> textField;  // by default the first on the object or below
  std::vector<Pictionary::WordCooardinates> wordsFoundInDic;
  Ref<DicoMenuScript> dicoMenuScript;  // without one there are no buttons
  bool tashkeel = true;
  bool hinduNumbers = true;
  int textUpdateFps = 5;
  Ref<Talk> dialogueTalk;
  Ref<Karaoke> karaokeScript;  // by default the first under the talk
  bool activateHighlighting = true;
  Ref<Object> wordsContainer;

 private:
  void find_parts();
  std::string GetCurrent_DialogueTalkText() const;
  bool is_committed(const std::string& line) const;
  std::string displayed(std::string_view lines) const;
  void place_button(int index, const Rect& area, const Pictionary::wordVariant& variant);
  void keep_buttons(int count);

  int lastCharCount = 0;  // of the text at the last search
  std::string oldText;    // the finished lines
  Running refresh_;
  // What the buttons and the scroll position were last made to suit.
  std::string arranged_text_;
  Vec2 arranged_size_;
};

}  // namespace rilobix
