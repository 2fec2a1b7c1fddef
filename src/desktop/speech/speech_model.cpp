/*
 * Spells French phrases in a recogniser's phones, with alternatives where a word or sound can be
 * said in several ways. A model given as a folder brings its own dictionary, in which pronounce
 * looks up each word. The built-in English model has none, so eSpeak transcribes the phrase into
 * IPA and english_phones maps that sound by sound. Both paths end in combine, which strings the
 * choices together, likeliest first. The constructor settles the path: an empty dictionary_ stands
 * for the built-in model.
 */
#include "desktop/speech/speech_model.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "desktop/speech/espeak.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/regex.h"
#include "engine/base/text.h"

namespace rilobix {
namespace {

// Each part with two choices doubles the count, so seven of them would already make 128 rows.
constexpr std::size_t kMostPronunciations = 64;
// A French dictionary of 100,000 words takes some 3 MB.
constexpr std::uintmax_t kLargestDictionary = 64 << 20;

// Chosen by measurement: the obvious mapping, with R for "ʁ" and an N after every nasal, is 6 points worse. A
// symbol comes before those that begin it, and "/" separates alternatives.
constexpr std::pair<std::string_view, std::string_view> kEnglishPhones[] = {{"ɑ̃", "AO"},
                                                                            {"ɔ̃", "OW N"},
                                                                            {"ɛ̃", "AH"},
                                                                            {"œ̃", "AH N"},
                                                                            // Only loanwords have these.
                                                                            {"aɪ", "AY"},
                                                                            {"aʊ", "AW"},
                                                                            {"eɪ", "EY"},
                                                                            {"əʊ", "OW"},
                                                                            {"ɪ", "IY"},
                                                                            {"ʊ", "UW"},
                                                                            {"ʌ", "AH"},
                                                                            {"ɒ", "OW"},
                                                                            {"ɐ", "AA"},
                                                                            {"ɜ", "AH"},
                                                                            {"ɹ", "HH/R"},
                                                                            {"r", "HH"},
                                                                            {"θ", "S"},
                                                                            {"ð", "Z"},
                                                                            {"h", "HH"},
                                                                            // French.
                                                                            {"a", "AA/AE"},
                                                                            {"ɑ", "AA"},
                                                                            {"e", "EY"},
                                                                            {"ɛ", "EH/EY"},
                                                                            {"i", "IY"},
                                                                            {"o", "OW"},
                                                                            {"ɔ", "OW/AH"},
                                                                            {"u", "UW"},
                                                                            {"y", "Y UW/IY"},
                                                                            {"ø", "UH/UW"},
                                                                            {"œ", "AH"},
                                                                            {"ə", "UH"},
                                                                            {"ʁ", "HH"},
                                                                            {"l", "L/D"},
                                                                            {"j", "Y"},
                                                                            {"w", "W"},
                                                                            {"ɥ", "W"},
                                                                            {"ɲ", "N Y"},
                                                                            {"ŋ", "NG"},
                                                                            {"ʃ", "SH"},
                                                                            {"ʒ", "ZH"},
                                                                            {"ɡ", "G"},
                                                                            {"p", "P"},
                                                                            {"b", "B"},
                                                                            {"t", "T"},
                                                                            {"d", "D"},
                                                                            {"k", "K"},
                                                                            {"f", "F"},
                                                                            {"v", "V"},
                                                                            {"s", "S"},
                                                                            {"z", "Z"},
                                                                            {"m", "M"},
                                                                            {"n", "N"}};

// Every way to take one choice for each part; of too many, those that stray least from the first choices.
Pronunciations combine(const std::vector<Pronunciations>& parts) {
  // Otherwise the blank variant below would come out as one pronunciation without phones, not as
  // the empty entry that means a phrase cannot be spelled.
  if (parts.empty()) return {};
  using Variant = std::pair<std::size_t /*strays*/, std::string>;
  // One variant with no strays and no phones, for the first part to extend. A part without choices
  // extends nothing, so a single unknown word leaves the whole phrase without a pronunciation.
  std::vector<Variant> variants(1);
  for (const Pronunciations& choices : parts) {
    std::vector<Variant> longer;
    for (const auto& [strays, phones] : variants) {
      // The index is added as strays, so choices must stand likeliest first. For "la" the parts
      // are L/D and AA/AE: "L AA" has 0 strays, "L AE" and "D AA" have 1, "D AE" has 2.
      for (std::size_t index = 0; index < choices.size(); ++index)
        longer.emplace_back(strays + index, phones.empty() ? choices[index] : phones + ' ' + choices[index]);
    }
    // Stable, so that rows with equal strays keep the order in which they were made: "L AE" stays
    // before "D AA".
    std::ranges::stable_sort(longer, {}, &Variant::first);
    // Cutting after each part bounds the work and loses none of the best: a dropped row has at
    // least as many strays as the 64 kept ones, and the same later choices add the same to all of
    // them.
    longer.resize(std::min(longer.size(), kMostPronunciations));
    variants = std::move(longer);
  }
  Pronunciations result;
  for (Variant& variant : variants) result.push_back(std::move(variant.second));
  return result;
}

// Dictionaries list an elided word with its apostrophe: "j'", "ai".
std::vector<std::string> words_of(std::string_view phrase) {
  // Alternatives are tried from the left, so "aujourd'hui" stays whole instead of falling into
  // "aujourd'" and "hui". Other characters separate words: "J’ai peut-être" gives "j'", "ai",
  // "peut" and "être".
  static const Regex kWord(R"(aujourd'hui|[\p{L}\p{N}]+'?)");
  std::vector<std::string> words;
  for (const Regex::Match& match : kWord.find_all(text::replace(text::lower(phrase), "’", "'")))
    words.push_back(match.value());
  return words;
}

// A row is a word, with "(2)" and so on after a repeated one, and its phones.
std::vector<Pronunciations> look_up(const std::vector<std::string>& phrases,
                                    const std::filesystem::path& dictionary) {
  // Only the words asked for get an entry, so the other rows are read past and not kept. A word
  // without a row keeps its empty list.
  std::map<std::string, Pronunciations> entries;
  for (const std::string& phrase : phrases) {
    for (const std::string& word : words_of(phrase)) entries.try_emplace(word);
  }
  std::istringstream rows(
      files::read_at_most(dictionary, kLargestDictionary, "a dictionary of phones").bytes);
  for (std::string word, phones; rows >> word && std::getline(rows, phones);) {
    // "ai(2)" is cut at the bracket to "ai"; without a bracket, find gives npos and substr the
    // whole word. The rows of one word gather in file order, which combine takes as likeliest
    // first.
    const auto entry = entries.find(word.substr(0, word.find('(')));
    if (entry != entries.end()) entry->second.push_back(text::trim(phones));
  }
  std::vector<Pronunciations> result;
  for (const std::string& phrase : phrases) {
    std::vector<Pronunciations> parts;
    // The phrase is split just as in the first pass, so each word has an entry and at() does not
    // throw.
    for (const std::string& word : words_of(phrase)) parts.push_back(entries.at(word));
    result.push_back(combine(parts));
  }
  return result;
}

}  // namespace

SpeechModel::SpeechModel(const std::filesystem::path& folder) {
  // Here dictionary_ stays empty, which is what later sends pronounce to eSpeak.
  if (folder.empty()) {
    acoustic_folder_ = RILOBIX_ENGLISH_MODEL;
    return;
  }
  // Folder names do not matter: the acoustic model is wherever "mdef" lies, and the dictionary is
  // known by its extension. If several match, the last one visited wins, and the order of visits
  // is unspecified.
  for (const std::filesystem::directory_entry& entry :
       std::filesystem::recursive_directory_iterator(folder)) {
    const std::filesystem::path& file = entry.path();
    // The recogniser reads its files itself, and would wait for ever on a FIFO.
    if (!entry.is_regular_file() && !entry.is_directory())
      throw Error("{} is neither a file nor a folder", file.string());
    if (file.filename() == "mdef") acoustic_folder_ = file.parent_path();
    if (file.extension() == ".dict" || file.extension() == ".dic") dictionary_ = file;
  }
  // The dictionary is required too: with an empty dictionary_, pronounce would spell in English
  // phones for a model that may have others.
  if (acoustic_folder_.empty() || dictionary_.empty())
    throw Error("{} lacks an acoustic model or its dictionary", folder.string());
}

std::vector<Pronunciations> SpeechModel::pronounce(const std::vector<std::string>& phrases) const {
  if (!dictionary_.empty()) return look_up(phrases, dictionary_);
  std::vector<Pronunciations> result;
  for (const std::string& ipa : espeak::transcribe(phrases)) result.push_back(english_phones(ipa));
  return result;
}

Pronunciations english_phones(std::string_view french_ipa) {
  // eSpeak puts marks such as "(en)" and "(fr)" around a foreign word. The match is lazy, so each
  // mark ends at its own bracket and the word between them remains.
  static const Regex kLanguageMark(R"(\(.*?\))");
  const std::string symbols = kLanguageMark.replace_all(french_ipa, "");
  std::vector<Pronunciations> parts;
  for (std::string_view rest = symbols; !rest.empty();) {
    // The first row that fits wins, which is why "ɔ̃" must stand before "ɔ": "bɔ̃ʒuʁ" becomes "B
    // OW N ZH UW HH", with "OW N" as one part.
    const auto known =
        std::ranges::find_if(kEnglishPhones, [&](const auto& row) { return rest.starts_with(row.first); });
    const bool is_sound = known != std::end(kEnglishPhones);
    // "Y UW/IY" becomes two choices, the first of them two phones long.
    if (is_sound) parts.push_back(text::split(known->second, "/"));
    // What has no row, such as a stress or length mark, is passed over byte by byte. The later
    // bytes of a UTF-8 character cannot begin a symbol of the table, so they match nothing by
    // mistake.
    rest.remove_prefix(is_sound ? known->first.size() : 1);
  }
  return combine(parts);
}

}  // namespace rilobix
