/*
 * Answers the app's calls to two Android speech classes with the desktop's own listening. The
 * prompt keeps one request for the whole app, while recognizers each have their own, found by the
 * name of their receiver. Both end in `listen`, which holds a single session, so whoever starts
 * last takes over from the one before.
 */
#include "desktop/speech/speech_input.h"

#include <map>

#include "desktop/desktop_state.h"
#include "desktop/speech/speech_session.h"
#include "engine/base/regex.h"
#include "engine/device/android.h"
#include "engine/device/device.h"
#include "engine/scene/prefab.h"

namespace rilobix {
namespace {

// Its settings stay from one prompt to the next until a setter changes them.
SpeechRequest& prompt() { return desktop_state().speech_input.prompt; }

Recognizer& recognizer(const JavaCall& call) {
  return desktop_state().speech_input.recognizers.at(call.target.identity());
}

void listen(const SpeechRequest& request) {
  Ref<SpeechSession>& session = desktop_state().speech_input.session;
  // The old session is cancelled before the prefab is looked up, so where the prefab is missing
  // nothing listens any more.
  if (session) session->cancel();
  const auto prefab = assets().load<Prefab>("prefabs/device/speech_session");
  if (!prefab) return;
  session = prefab->instantiate().get<SpeechSession>();
  session->begin(request);
}

// Missing when that recogniser is not the one that listens.
Ref<SpeechSession> session_of(const JavaCall& call) {
  // Sessions carry no link to their recognizer, so the receiver's name in the request tells whose
  // it is. A late stop or cancel from another recognizer thus leaves the current session alone.
  const Ref<SpeechSession> session = desktop_state().speech_input.session;
  return session && session->request().receiver == call.target.identity() ? session : nullptr;
}

void define_prompt(Device& device) {
  const auto define = [&](const char* member, auto action) {
    device.define_action(android::kSpeechPromptClass, member, action);
  };
  define("setReturnObject", [](const JavaCall& call) { prompt().receiver = call.string(0); });
  // The vocabulary is French whatever is asked for.
  define("setLanguage", [](const JavaCall&) {});
  define("setMaxResults", [](const JavaCall& call) { prompt().max_results = call.argument<int>(0); });
  define("changeQuestion", [](const JavaCall& call) { prompt().question = call.string(0); });
  define("promptSpeechInput", [](const JavaCall&) { listen(prompt()); });
}

void define_recognizer(Device& device) {
  using android::kRecognizerClass;
  const auto define = [&](const char* member, auto action) {
    device.define_action(kRecognizerClass, member, action);
  };
  device.define_function(kRecognizerClass, JavaCall::kConstructor, [](const JavaCall& call) {
    const std::string& receiver = call.string(0);
    // The receiver serves both as key and as the identity of the object returned, which is how
    // later calls find this entry. Constructing again with the same receiver resets its settings.
    desktop_state().speech_input.recognizers[receiver] = {.request = {.receiver = receiver}};
    return JavaObject(kRecognizerClass, receiver);
  });
  define("setContinuousListening",
         [](const JavaCall& call) { recognizer(call).request.continuous = call.argument<bool>(0); });
  define("setLanguage", [](const JavaCall& call) { recognizer(call).language = call.string(0); });
  define("setMaxResults",
         [](const JavaCall& call) { recognizer(call).request.max_results = call.argument<int>(0); });
  define("startListening", [](const JavaCall& call) {
    const auto& [request, language] = recognizer(call);
    // The language only decides whether listening starts, and is not passed on: "fr" and "fr-FR"
    // are accepted, while "", "FR" and "fr_FR" send the error to the receiver.
    if (Regex("^[a-z]{2,3}(-[A-Za-z0-9]+)*$").found_in(language)) return listen(request);
    post_message(request.receiver, "OnError", android::kInvalidLanguageError);
  });
  define("stopListening", [](const JavaCall& call) {
    if (const auto session = session_of(call)) session->stop();
  });
  define("cancel", [](const JavaCall& call) {
    if (const auto session = session_of(call)) session->cancel();
  });
}

}  // namespace

void define_speech_input(Device& device) {
  define_prompt(device);
  define_recognizer(device);
}

}  // namespace rilobix
