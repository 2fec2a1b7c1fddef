#include "desktop/speech/phrase_recognizer.h"

#include <pocketsphinx.h>
#include <sphinxbase/err.h>

#include <algorithm>
#include <future>
#include <map>
#include <optional>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/owned.h"
#include "engine/base/text.h"

namespace rilobix {
namespace {

// Any alternative can make an answer right, so few are given. Scores are the decoder's, for each 10 ms.
constexpr std::size_t kDecoders = 4;
constexpr double kAlternativeMargin = 7;
constexpr double kLeadOverSilence = 2;

struct Match {
  std::optional<int> phrase;  // none when nothing fits
  double score = 0;
};

// By the phrase's number.
using Words = std::map<int, Pronunciations>;

}  // namespace

// PocketSphinx, with each phrase as one word. Without any words it tells how well silence fits.
class PhraseRecognizer::Decoder {
 public:
  Decoder(const std::filesystem::path& model, const Words& words) {
    // Scores of two passes compare only when all senones are computed. The beams are wide because the right
    // phrase often fits badly at its start. The model's fillers are left out, since they would pass for a
    // short word.
    const Owned<cmd_ln_t, cmd_ln_free_r> options(
        cmd_ln_init(nullptr, ps_args(), true, "-hmm", model.c_str(), "-bestpath", "no", "-compallsen", "yes",
                    "-remove_silence", "no", "-beam", "1e-150", "-pbeam", "1e-150", "-wbeam", "1e-120",
                    "-fsgusefiller", "no", nullptr));
    sphinx_.reset(ps_init(options.get()));
    if (!sphinx_) throw Error("cannot load the speech model in {}", model.string());
    use_grammar(words);
  }

  Match best_for(std::span<const std::int16_t> utterance) {
    ps_decoder_t* sphinx = sphinx_.get();
    // Forgets the noise of the last pass, or equal sound would score differently.
    ps_start_stream(sphinx);
    ps_start_utt(sphinx);
    ps_process_raw(sphinx, utterance.data(), utterance.size(), false, true);
    ps_end_utt(sphinx);
    int32 score = 0;
    const char* heard = ps_get_hyp(sphinx, &score);
    Match match{heard ? text::parse_int(heard) : std::nullopt,
                static_cast<double>(score) / ps_get_n_frames(sphinx)};
    if (!reaches_the_end()) match.phrase.reset();
    return match;
  }

 private:
  // When every path to the end has left the beam, the decoder offers a shorter one, whose score is too good.
  bool reaches_the_end() {
    constexpr int kSlack = 3;
    int first = 0, last = 0;
    for (ps_seg_t* word = ps_seg_iter(sphinx_.get()); word; word = ps_seg_next(word))
      ps_seg_frames(word, &first, &last);
    return last + kSlack >= ps_get_n_frames(sphinx_.get());
  }

  bool add_word(const std::string& word, const Pronunciations& pronunciations) {
    int added = 0;
    for (const std::string& phones : pronunciations) {
      const std::string name = added == 0 ? word : fmt::format("{}({})", word, added + 1);
      if (ps_add_word(sphinx_.get(), name.c_str(), phones.c_str(), false) >= 0) ++added;
    }
    return added > 0;
  }

  void use_grammar(const Words& words) {
    constexpr const char* kName = "phrases";
    constexpr int kEveryState = -1;
    constexpr float kSilenceProbability = 0.005f;
    const float weight = cmd_ln_float32_r(ps_get_config(sphinx_.get()), "-lw");
    const Owned<fsg_model_t, fsg_model_free> grammar(
        fsg_model_init(kName, ps_get_logmath(sphinx_.get()), weight, 2));
    grammar->start_state = 0;
    grammar->final_state = 1;
    const auto allow = [&](const std::string& word) {
      fsg_model_trans_add(grammar.get(), 0, 1, 0, fsg_model_word_add(grammar.get(), word.c_str()));
    };
    for (const auto& [phrase, pronunciations] : words) {
      if (const std::string word = std::to_string(phrase); add_word(word, pronunciations)) allow(word);
    }
    if (words.empty()) allow("<sil>");
    fsg_model_add_silence(grammar.get(), "<sil>", kEveryState, kSilenceProbability);
    if (ps_set_fsg(sphinx_.get(), kName, grammar.get()) < 0 || ps_set_search(sphinx_.get(), kName) < 0)
      throw Error("the speech model does not take the grammar");
  }

  Owned<ps_decoder_t, ps_free> sphinx_;
};

PhraseRecognizer::PhraseRecognizer(const SpeechModel& model, std::vector<std::string> vocabulary)
    : vocabulary_(std::move(vocabulary)), pronunciations_(model.pronounce(vocabulary_)) {
  std::vector<Words> hands(kDecoders);
  for (int phrase = 0; phrase < std::ssize(vocabulary_); ++phrase) {
    if (pronunciations_[phrase].empty()) {
      log::warning("The speech model cannot pronounce \"{}\"", vocabulary_[phrase]);
    } else {
      hands[phrase % kDecoders].emplace(phrase, pronunciations_[phrase]);
    }
  }
  err_set_logfp(nullptr);
  silence_ = std::make_unique<Decoder>(model.acoustic_folder(), Words());
  for (const Words& hand : hands) {
    if (!hand.empty()) decoders_.push_back(std::make_unique<Decoder>(model.acoustic_folder(), hand));
  }
}

PhraseRecognizer::~PhraseRecognizer() = default;

std::vector<std::string> PhraseRecognizer::recognise(std::span<const std::int16_t> utterance) {
  std::vector<std::future<Match>> passes;
  for (const auto& decoder : decoders_)
    passes.push_back(std::async(std::launch::async, &Decoder::best_for, decoder.get(), utterance));
  const double silence = silence_->best_for(utterance).score;
  std::vector<Match> matches;
  for (std::future<Match>& pass : passes) {
    if (const Match match = pass.get(); match.phrase) matches.push_back(match);
  }
  std::ranges::stable_sort(matches, std::greater(), &Match::score);
  if (matches.empty() || matches.front().score < silence + kLeadOverSilence) return {};

  std::vector<std::string> alternatives;
  for (const Match& match : matches) {
    if (match.score < matches.front().score - kAlternativeMargin) break;
    // Phrases that sound the same cannot be told apart.
    for (std::size_t phrase = 0; phrase < vocabulary_.size(); ++phrase) {
      const bool is_new = std::ranges::count(alternatives, vocabulary_[phrase]) == 0;
      if (is_new && pronunciations_[phrase] == pronunciations_.at(*match.phrase))
        alternatives.push_back(vocabulary_[phrase]);
    }
  }
  return alternatives;
}

}  // namespace rilobix
