#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "lesson_scene/speech/speech_services.h"

namespace rilobix {

// Pauses the current activity to ask aloud whether the learner is still there. A yes starts the activity
// again, and a no points to the replay button. Any answer switches off the child "redoTask" of "Tasks": a
// scene asks through that object, so that the restarted activity does not ask once more.
class InteractionSpontaneous : public Component {
 public:
  using Clips = std::vector<std::shared_ptr<AudioClip>>;

  static void describe(Type<InteractionSpontaneous>& type);

  void Begin();
  void AskOralQuestion(int c);

  // Starts listening, or stops it.
  void InitateRecording();
  void StartRecording();
  void StopRecording();

  void onActivityResult(const std::string& alternatives);
  // Decides by the phrases that the text contains, as they are written.
  void ActionFeedback(const std::string& said);

  // The first entry of each lists the phrases, between ";".
  std::vector<std::string> YesResponses{
      "yes;oui;I'm here;I am here;i am fine;I am okay;I am ok;je suis là;je suis ici;avec vous"};
  std::vector<std::string> NoResponses{"no;non;I'm not here;not here;not;je ne suis pas;pas;je reviens"};
  Clips QuestionsAudio;
  Clips YesResponsAudio;
  Clips NoResponsAudio;
  Ref<Object> recording;  // shown while listening
  Ref<AudioSource> audioSrc;
  bool isRecording = false;

 private:
  using PhraseTest = bool (*)(std::string_view said, std::string_view phrases);

  void on_start() override;
  void on_disable() override;

  void find_source();
  void interrupt_activity();
  void decide(const std::string& said, PhraseTest matches);
  Routine ask(std::shared_ptr<AudioClip> question);
  Routine acknowledge(Clips clips, bool resumes);
  Routine say(std::shared_ptr<AudioClip> clip, double pause_after);

  std::optional<SpeechRecognizer> plugin;
};

}  // namespace rilobix
