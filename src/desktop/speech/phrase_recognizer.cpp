#include "desktop/speech/phrase_recognizer.h"

#include <pocketsphinx.h>
#include <sphinxbase/err.h>

#include <algorithm>
#include <future>
#include <optional>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/owned.h"
#include "engine/base/text.h"

namespace rilobix {
namespace {

// Any alternative can make an answer right, so few are given. Scores are the decoder's, for each 10 ms.
constexpr std::size_t kMostAlternatives = 3;
constexpr double kAlternativeMargin = 6;
constexpr double kLeadOverSilence = 2;

}  // namespace

// PocketSphinx, with each phrase as one numbered word.
class PhraseRecognizer::Decoder {
 public:
  struct Match {
    std::optional<int> word;
    double score = 0;
  };

  explicit Decoder(const std::filesystem::path& model) {
    err_set_logfp(nullptr);
    // Scores of two passes compare only when all senones are computed. The beams are wide because the right
    // phrase often fits badly at its start. The model's fillers are left out, since they would pass for a
    // short word.
    const Owned<cmd_ln_t, cmd_ln_free_r> options(
        cmd_ln_init(nullptr, ps_args(), true, "-hmm", model.c_str(), "-bestpath", "no", "-compallsen", "yes",
                    "-remove_silence", "no", "-beam", "1e-150", "-pbeam", "1e-150", "-wbeam", "1e-120",
                    "-fsgusefiller", "no", nullptr));
    sphinx_.reset(ps_init(options.get()));
    if (!sphinx_) throw Error("cannot load the speech model in {}", model.string());
  }

  bool add_word(int word, const Pronunciations& pronunciations) {
    int added = 0;
    for (const std::string& phones : pronunciations) {
      const std::string name = added == 0 ? std::to_string(word) : fmt::format("{}({})", word, added + 1);
      if (ps_add_word(sphinx_.get(), name.c_str(), phones.c_str(), false) >= 0) ++added;
    }
    return added > 0;
  }

  // How well the best of the words fits; without any, how well silence does. Nothing when none fits at all.
  std::optional<Match> best_of(std::span<const int> words, std::span<const std::int16_t> utterance) {
    use_grammar(words);
    ps_decoder_t* sphinx = sphinx_.get();
    // Forgets the noise of the last pass, or equal sound would score differently.
    ps_start_stream(sphinx);
    ps_start_utt(sphinx);
    ps_process_raw(sphinx, utterance.data(), utterance.size(), false, true);
    ps_end_utt(sphinx);
    int32 score = 0;
    const char* heard = ps_get_hyp(sphinx, &score);
    if (!words.empty() && !(heard && reaches_the_end())) return std::nullopt;
    return Match{heard ? text::parse_int(heard) : std::nullopt,
                 static_cast<double>(score) / ps_get_n_frames(sphinx)};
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

  void use_grammar(std::span<const int> words) {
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
    for (const int word : words) allow(std::to_string(word));
    if (words.empty()) allow("<sil>");
    fsg_model_add_silence(grammar.get(), "<sil>", kEveryState, kSilenceProbability);
    if (ps_set_fsg(sphinx_.get(), kName, grammar.get()) < 0 || ps_set_search(sphinx_.get(), kName) < 0)
      throw Error("the speech model does not take the grammar");
  }

  Owned<ps_decoder_t, ps_free> sphinx_;
};

PhraseRecognizer::PhraseRecognizer(SpeechModel model)
    : model_(std::move(model)),
      decoder_(std::make_unique<Decoder>(model_.acoustic_folder())),
      silence_decoder_(std::make_unique<Decoder>(model_.acoustic_folder())) {}

PhraseRecognizer::~PhraseRecognizer() = default;

void PhraseRecognizer::set_vocabulary(const std::vector<std::string>& phrases) {
  vocabulary_.clear();
  std::vector<std::string> unknown;
  for (const std::string& phrase : phrases) {
    const auto known = std::ranges::find(known_phrases_, phrase);
    if (known == known_phrases_.end()) {
      unknown.push_back(phrase);
    } else {
      vocabulary_.push_back(static_cast<int>(known - known_phrases_.begin()));
    }
  }
  if (unknown.empty()) return;
  const std::vector<Pronunciations> pronunciations = model_.pronounce(unknown);
  for (std::size_t index = 0; index < unknown.size(); ++index) {
    const int word = static_cast<int>(known_phrases_.size());
    if (!decoder_->add_word(word, pronunciations[index])) {
      log::warning("The speech model cannot pronounce \"{}\"", unknown[index]);
      continue;
    }
    known_phrases_.push_back(unknown[index]);
    vocabulary_.push_back(word);
  }
}

// Decoding again without the winner finds far better runners-up than the decoder's own list of them.
std::vector<std::string> PhraseRecognizer::recognise(std::span<const std::int16_t> utterance,
                                                     const std::stop_token& stop) {
  if (stop.stop_requested()) return {};
  auto silence =
      std::async(std::launch::async, [&] { return silence_decoder_->best_of({}, utterance)->score; });
  std::vector<std::string> alternatives;
  std::vector<int> candidates = vocabulary_;
  double best = 0;
  while (alternatives.size() < kMostAlternatives && !candidates.empty()) {
    if (stop.stop_requested()) return {};
    const auto match = decoder_->best_of(candidates, utterance);
    if (!match || !match->word) break;
    if (alternatives.empty()) best = match->score;
    if (match->score < best - kAlternativeMargin) break;
    alternatives.push_back(known_phrases_.at(*match->word));
    std::erase(candidates, *match->word);
  }
  if (alternatives.empty() || best < silence.get() + kLeadOverSilence) return {};
  return alternatives;
}

}  // namespace rilobix
