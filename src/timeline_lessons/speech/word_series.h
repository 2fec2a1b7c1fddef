#pragma once

#include <string>
#include <vector>

#include "timeline_lessons/kit/exercise.h"

namespace rilobix {

class Director;

// Words or questions that are said and shown one at a time, with buttons to page through them. The place in
// the series is the checker's `compteur`, and the step's name is the id of the question.
class WordSeries : public TimelineExercise {
 public:
  static void describe(Type<WordSeries>& type);

  // Presents that word or, past the last, ends the series.
  virtual void NextWord(int c) = 0;
  void NextWordBttn();
  void PrevWordBttn();
  void reponse(bool rep) { record_answer(rep, lessonPart); }

  void on_create() override;

  Ref<Director> timeline;
  Ref<Object> PrevWordBtn, NextWordBtn;  // by default "PrevWord" and "NextWord" in the step

 protected:
  virtual int word_count() const = 0;
  static int& compteur();

  // Starts an attempt, with the buttons shown and the microphone hidden.
  void open_series();
  // Logs it when not.
  static bool has_a_clip_for_each(const std::vector<std::string>& words, const Clips& clips);
  void present(int index, const std::vector<std::string>& words, const Clips& clips);
  void present_after_a_while(int index);
  void close_series();
  virtual void on_word_shown() {}

  Ref<Object> micro;  // "TextReco", which shows while the learner may answer

 private:
  void bind(Ref<Object>& button, std::string_view name, void (WordSeries::*action)());
  void turn_to(int index);
  Routine PrononceWord(int index);
  Routine say_and_show(std::string forms, Clip clip);

  Running waiting_;
  Running presenting_;
};

}  // namespace rilobix
