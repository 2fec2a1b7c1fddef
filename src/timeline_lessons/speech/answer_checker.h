#pragma once

#include <memory>
#include <string>
#include <vector>

#include "timeline_lessons/kit/routines.h"

namespace rilobix {

class Texture;

// A descendant of the active object "Recognition", which holds the parts of a speech exercise.
Ref<Object> recognition_part(std::string_view name);

// Judges the replies of the speech prompt, which come to "Main Camera", and has a mascot react. It also keeps
// the place of the current word for the word series and the recording button.
class KeywordScript : public Component {
 public:
  static void describe(Type<KeywordScript>& type);
  static Ref<KeywordScript> of_camera();

  void Begin();
  // The alternatives, best first, with "~" between them. Only the best counts.
  void onActivityResult(std::string recognizedText);
  // Against the current word of the pronunciation exercise that is showing. With `interact` it only decides.
  bool Compare(const std::string& reco, bool interact);
  // Against the text that "ToPronounce" shows. Nothing is recorded; a right answer asks for a new number.
  bool CompareText(const std::string& reco);

  Ref<Object> Rilo, Bix;
  std::string SiFaux;  // for the log line of a wrong answer
  std::shared_ptr<Texture> Good, Bad;
  Clips adClips;  // the praise, then the clip that asks to try again
  // What recognisers make of "Quilmo".
  std::vector<std::string> misheard_names{"kilmo", "guilmo"};
  int compteur = 0;

  // Null when the scene gives none.
  Clip reaction_clip(bool right) const;

 private:
  void react(bool right);
  Routine play_reaction(Clip clip, Ref<Object> sign, Ref<Object> microphone);
  void act_out(const AudioClip& clip) const;
};

}  // namespace rilobix
