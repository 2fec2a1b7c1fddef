// Measures the recogniser on human French. The recordings are not ours: install Debian's
// tuxpaint-stamps-default, or name in RILOBIX_BENCH_VOICES a folder with the same layout (X_desc_fr.ogg, and
// "fr.utf8=..." in X.txt).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <numbers>
#include <numeric>
#include <random>
#include <thread>

#include "app/app.h"
#include "core/speech/spoken_answer.h"
#include "desktop/speech/hearing.h"
#include "desktop/speech/phrase_recognizer.h"
#include "engine/audio/audio_state.h"
#include "engine/base/files.h"
#include "engine/base/settings.h"
#include "engine/base/text.h"
#include "engine/engine_state.h"
#include "engine/scene/type.h"
#include "lesson_scene/speech/speech_services.h"
#include "support/folders.h"

namespace rilobix {
namespace {

using Seconds = std::chrono::duration<double>;
using SteadyClock = std::chrono::steady_clock;

constexpr std::size_t kVocabularySize = 50;
constexpr float kRoomNoise = 0.001f;
constexpr double kLeadIn = 0.5;  // seconds of room before a recording
constexpr const char* kNoRecordings = "skipped: install tuxpaint-stamps-default for the human recordings";

// Settings are chosen on the first half, and only the second is reported.
enum Half { kTuning, kHeldOut };

struct Recording {
  std::string phrase;
  std::filesystem::path file;
};

std::vector<Recording> recordings(Half half) {
  constexpr std::string_view kSuffix = "_desc_fr.ogg", kLabel = "fr.utf8=";
  std::string folder = setting("RILOBIX_BENCH_VOICES");
  if (folder.empty()) folder = "/usr/share/tuxpaint/stamps";
  if (!std::filesystem::is_directory(folder)) return {};

  std::map<std::string, std::filesystem::path> by_phrase;
  for (const std::filesystem::path& file : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string label_file = text::replace(file.string(), kSuffix, ".txt");
    if (!file.string().ends_with(kSuffix) || !std::filesystem::exists(label_file)) continue;
    for (const std::string& line : text::lines(files::read(label_file))) {
      if (!line.starts_with(kLabel)) continue;
      std::filesystem::path& kept = by_phrase[text::trim(line.substr(kLabel.size()))];
      kept = std::max(kept, file);
    }
  }
  std::vector<Recording> all;
  for (const auto& [phrase, file] : by_phrase) all.push_back({phrase, file});
  std::ranges::shuffle(all, std::mt19937(1));
  const auto middle = all.begin() + std::ssize(all) / 2;
  return half == kTuning ? std::vector(all.begin(), middle) : std::vector(middle, all.end());
}

// With a windowed sinc filter, as a sound card would.
std::vector<float> at_speech_rate(const Sound& sound) {
  constexpr double kPi = std::numbers::pi;
  const double ratio = static_cast<double>(sound.rate) / kSpeechRate;
  const double scale = std::max(1.0, ratio), reach = 12 * scale;
  const auto frames = static_cast<double>(sound.format().frames);
  std::vector<float> samples;
  for (double centre = 0; centre < frames; centre += ratio) {
    double sum = 0;
    for (double at = std::max(0.0, std::ceil(centre - reach)); at < std::min(frames, centre + reach); ++at) {
      const double phase = kPi * (at - centre) / scale;
      const double weight =
          (phase == 0 ? 1 : std::sin(phase) / phase) * (1 + std::cos(kPi * (at - centre) / reach)) / 2;
      const auto frame =
          std::span(sound.samples).subspan(static_cast<std::size_t>(at) * sound.channels, sound.channels);
      sum += weight * std::reduce(frame.begin(), frame.end()) / sound.channels;
    }
    samples.push_back(static_cast<float>(sum / scale));
  }
  return samples;
}

// With a second after it, in a room that hisses a little.
std::vector<float> in_a_room(std::vector<float> samples) {
  samples.insert(samples.begin(), static_cast<std::size_t>(kLeadIn * kSpeechRate), 0);
  samples.insert(samples.end(), kSpeechRate, 0);
  std::mt19937 dice(1);
  std::normal_distribution<float> hiss(0, kRoomNoise);
  for (float& sample : samples) sample += hiss(dice);
  return samples;
}

// As fast as the recogniser can; empty when it refuses.
std::string reply_to(std::span<const float> samples, const Phrases& vocabulary) {
  constexpr std::size_t kChunk = kSpeechRate / 60;
  Hearing hearing(vocabulary);
  for (; samples.size() >= kChunk; samples = samples.subspan(kChunk)) {
    hearing.feed(samples.first(kChunk));
    for (; hearing.is_over(); std::this_thread::sleep_for(Seconds(0.001))) {
      if (const auto alternatives = hearing.take_result()) return text::join(*alternatives, "~");
    }
  }
  return {};
}

Phrases phrases_of(std::span<const Recording> group) {
  Phrases phrases;
  for (const Recording& recording : group) phrases.push_back(recording.phrase);
  return phrases;
}

struct Share {
  double hits = 0, total = 0;

  void count(bool hit) { hits += hit, ++total; }
  double percent() const { return 100 * hits / total; }
};

// Each recording is the right answer to its own phrase, and a wrong answer to the 49 others. The phrases of
// the next group stand for speech that the vocabulary lacks.
void SpeechAccuracy(benchmark::State& state) {
  const EngineState engine;
  const std::vector<Recording> all = recordings(static_cast<Half>(state.range(0)));
  if (all.size() < kVocabularySize) return state.SkipWithError(kNoRecordings);
  Share right, wrong, unlisted;
  for (auto _ : state) {
    for (std::size_t first = 0; first + kVocabularySize <= all.size(); first += kVocabularySize) {
      const auto group = std::span(all).subspan(first, kVocabularySize);
      const Phrases vocabulary = phrases_of(group);
      const auto judge = [&](const Recording& said, Share& others) {
        const std::string reply = reply_to(in_a_room(at_speech_rate(read_sound(said.file))), vocabulary);
        for (const std::string& asked : vocabulary)
          (asked == said.phrase ? right : others).count(is_accepted(reply, asked));
      };
      for (const Recording& said : group) judge(said, wrong);
      for (std::size_t index = 0; index < 5; ++index)
        judge(all[(first + kVocabularySize + index) % all.size()], unlisted);
    }
  }
  state.counters["recordings"] = right.total;
  state.counters["right_accepted_%"] = right.percent();
  state.counters["wrong_accepted_%"] = wrong.percent();
  state.counters["unlisted_accepted_%"] = unlisted.percent();
}
BENCHMARK(SpeechAccuracy)
    ->ArgName("held_out")
    ->Arg(kTuning)
    ->Arg(kHeldOut)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Bursts of hiss, rumble and hum, from none at all to loud.
void SpeechNoise(benchmark::State& state) {
  const EngineState engine;
  const std::vector<Recording> all = recordings(kHeldOut);
  if (all.size() < kVocabularySize) return state.SkipWithError(kNoRecordings);
  const Phrases vocabulary = phrases_of(std::span(all).first(kVocabularySize));
  std::mt19937 dice(2);
  std::normal_distribution<float> white(0, 1);
  Share refused;
  for (auto _ : state) {
    for (const float level : {0.f, 0.01f, 0.05f, 0.2f}) {
      for (const float smoothing : {0.f, 0.7f, 0.95f, 0.99f}) {
        for (const float hum : {0.f, 1.f}) {
          for (const double seconds : {0.4, 1.5}) {
            std::vector<float> burst;
            for (float noise = 0; burst.size() < seconds * kSpeechRate;) {
              noise = smoothing * noise + std::sqrt(1 - smoothing * smoothing) * white(dice);
              burst.push_back(level * (noise + hum * std::sin(burst.size() * 0.04f)));
            }
            refused.count(reply_to(in_a_room(burst), vocabulary).empty());
          }
        }
      }
    }
  }
  state.counters["clips"] = refused.total;
  state.counters["refused_%"] = refused.percent();
}
BENCHMARK(SpeechNoise)->Iterations(1)->Unit(benchmark::kSecond);

class ReplyProbe : public Component {
 public:
  static void describe(Type<ReplyProbe>& type) {
    for (const char* reply : {"OnResult", "OnError"})
      type.operation(reply, [](ReplyProbe& self) { self.replied = true; });
  }
  bool replied = false;
};

// Seconds until the voice of a recording ends: the end of its last 10 ms that comes within 30 dB of its
// loudest 10 ms. Voiceless endings, such as the "s" of "forteresse", lie 15 to 25 dB under the vowels, and
// the background of the recordings 35 to 40 dB under them. A threshold on the loudest sample would cut such
// endings short, since a hiss has no peaks.
double end_of_voice(const std::vector<float>& recording) {
  constexpr std::size_t kStep = kSpeechRate / 100;
  constexpr float kUnderLoudest = 1e-3f;
  std::vector<float> energies;
  for (auto step = recording.begin(); recording.end() - step >= std::ptrdiff_t{kStep}; step += kStep)
    energies.push_back(std::inner_product(step, step + kStep, step, 0.f));
  const float threshold = std::ranges::max(energies) * kUnderLoudest;
  const auto last =
      std::find_if(energies.rbegin(), energies.rend(), [&](float energy) { return energy > threshold; });
  return static_cast<double>((energies.rend() - last) * kStep) / kSpeechRate;
}

// In real time through the whole app, from a recogniser that has not been loaded yet.
void SpeechLatency(benchmark::State& state) {
  constexpr std::size_t kClips = 20;
  const std::vector<Recording> all = recordings(kHeldOut);
  if (all.size() < kVocabularySize) return state.SkipWithError(kNoRecordings);
  const TempFolder home, content;
  std::filesystem::create_directory(content.path() / "speech");
  files::write(content.path() / "speech/course.txt",
               text::join(phrases_of(std::span(all).first(kVocabularySize)), "\n"));
  App app({.home = home.path(), .content = content.path(), .scene = "", .virtual_start = DateTime()});
  audio_state().simulated_microphones.connected = true;
  ReplyProbe& probe = Object::create("Probe").add<ReplyProbe>();
  const auto recognizer = SpeechRecognizer::for_french_answers("Probe");

  std::vector<double> delays;
  double longest_frame = 0;
  for (auto _ : state) {
    for (const Recording& said : std::span(all).first(kClips)) {
      const std::vector<float> recording = at_speech_rate(read_sound(said.file));
      const std::vector<float> samples = in_a_room(recording);
      audio_state().simulated_microphones.say({samples, kSpeechRate});
      const auto start = SteadyClock::now();
      recognizer.start_listening();
      probe.replied = false;
      double replied_at = 0;
      for (auto previous = start;
           !probe.replied || Seconds(previous - start).count() * kSpeechRate < samples.size();) {
        longest_frame = std::max(longest_frame, Seconds(SteadyClock::now() - previous).count());
        std::this_thread::sleep_until(previous + Seconds(1.0 / 60));
        const auto now = SteadyClock::now();
        if (!probe.replied) replied_at = Seconds(now - start).count();
        app.frame(Seconds(now - std::exchange(previous, now)).count());
      }
      delays.push_back(replied_at - kLeadIn - end_of_voice(recording));
    }
  }
  std::ranges::sort(delays);
  state.counters["median_reply_ms"] = 1000 * delays[kClips / 2];
  state.counters["p90_reply_ms"] = 1000 * delays[kClips * 9 / 10 - 1];
  state.counters["slowest_reply_ms"] = 1000 * delays.back();
  state.counters["longest_frame_ms"] = 1000 * longest_frame;
}
BENCHMARK(SpeechLatency)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace rilobix
