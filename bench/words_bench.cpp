/*
 * Times two lookups in a word index, for a subtitle line and for a search query, and then whole
 * frames of a running lesson. The lookups share a synthetic index built before the timed loop, so
 * its construction is not measured.
 */
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "activities/lesson/activities_manager.h"
#include "app/app.h"
#include "engine/render/renderer.h"
#include "lesson_scene/dictionary/word_index.h"
#include "lesson_scene/dictionary/word_links.h"
#include "support/folders.h"

namespace rilobix {
namespace {

using namespace Pictionary;

// 5,000 variants, every tenth a verb of 40 forms.
WordIndex large_index() {
  // Ten syllables, one per decimal digit of n, lowest digit first: 1234 gives ri, lo, mé, pom.
  const std::string syllables[] = {"cha", "pom", "mé", "lo", "ri", "ban", "ton", "fleu", "vè", "gui"};
  const auto dictionary = std::make_shared<LangDic>();
  auto& words = dictionary->themes.emplace_back().words;
  for (int n = 0; n < 5000; ++n) {
    const std::string stem =
        syllables[n % 10] + syllables[n / 10 % 10] + syllables[n / 100 % 10] + syllables[n / 1000];
    wordVariant variant{.textFr = stem + "[s]", .id = stem, .textEn = "the " + stem};
    // The digit test sits in the loop condition, so other variants get no forms. Form 26 adds
    // "ton" and "mé".
    for (int form = 0; n % 10 == 0 && form < 40; ++form)
      variant.alternativeTexts.push_back(stem + syllables[form % 10] + syllables[form / 10]);
    words.push_back({stem, {variant}});
  }
  return WordIndex(dictionary);
}

void WordsOfASubtitleLine(benchmark::State& state) {
  const WordIndex index = large_index();
  // Real hits in the index: variants 431 and 222 with a plural s, and form 26 of variant 3540.
  const std::string line =
      "Rilo: Bonjour, les pomlorichas ! Je charibanlotonmé dans le parc avec mes méméméchas.";
  for (auto _ : state) benchmark::DoNotOptimize(locate_words(line, index.occurring_in(line)));
}
BENCHMARK(WordsOfASubtitleLine)->Unit(benchmark::kMillisecond);

void SearchFieldQuery(benchmark::State& state) {
  const WordIndex index = large_index();
  for (auto _ : state) benchmark::DoNotOptimize(index.matching("Pom mé"));
}
BENCHMARK(SearchFieldQuery)->Unit(benchmark::kMillisecond);

// The first 25 seconds of a dialogue of three characters, with its karaoke and pictures.
void DialogueFrame(benchmark::State& state) {
  constexpr double kFrameSeconds = 1.0 / 60;
  const TempFolder home;
  App app(AppOptions{.home = home.path(), .scene = "M1_L1", .virtual_start = DateTime()});
  app.frame(kFrameSeconds);
  ActivitiesManager::self()->ResumeSession();
  ActivitiesManager::self()->StartActivity(1);
  renderer().capture();
  renderer().set_drawing(true);
  for (auto _ : state) {
    app.frame(kFrameSeconds);
    // Waits for the GPU, so that a frame's time covers its drawing and not just the issuing of
    // commands.
    glFinish();
  }
}
// 1500 frames of 1/60 s make the 25 seconds.
BENCHMARK(DialogueFrame)->Iterations(1500)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rilobix
