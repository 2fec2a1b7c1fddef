#pragma once

#include <string>
#include <vector>

#include "core/lesson/scorable.h"
#include "timeline_lessons/speech/word_series.h"

namespace rilobix {

class Label;

// Words to repeat, which the checker judges. It begins once the step's timeline has had its time, and writes
// the word into its own label and the count into the first label under its parent.
class ToPronounce : public WordSeries, public Scorable {
 public:
  static void describe(Type<ToPronounce>& type);
  // The active one under "Recognition".
  static Ref<ToPronounce> showing();

  // Drops whatever the series was doing, and runs Begin.
  void restart();
  void NextWord(int c) override;
  // After an answer: the next word or, when it was wrong, the same again.
  void go_on(bool right);

  void on_enable() override;

  // Instructions: the list, or else the single clip.
  Clip consigne;
  Clips Consignes;
  std::vector<std::string> words;  // each with ";" between its accepted forms; the first is shown
  Clips clipsAudio;
  bool rand = false;          // asks a few words in random order, and always shows them
  bool AfficherText = false;  // shows the words also to a learner without subtitles
  Clip goodfeedbackAudio;     // after a series without a wrong answer

 private:
  Routine Begin();
  int word_count() const override { return static_cast<int>(words.size()); }
  void on_word_shown() override;
  int draw_word();
  void show_count(std::string_view text) const;

  std::vector<int> numbers;  // the places that have not been drawn yet
};

// Shows one phrase for the learner to say, and holds the step's timeline. With instructions it only says
// those.
class ToPronounceText : public TimelineExercise {
 public:
  static void describe(Type<ToPronounceText>& type);

  void Begin();

  Clip consigne;
  Clips Consignes;
  Ref<Label> word;  // holds the phrase
  Ref<Director> timeline;

 private:
  Routine show_phrase(Ref<Object> micro);
};

}  // namespace rilobix
