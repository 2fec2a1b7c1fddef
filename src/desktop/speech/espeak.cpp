/*
 * Runs espeak-ng as a child process for two jobs: `speak` turns text into samples, and
 * `transcribe` turns phrases into IPA. Both send their text through standard input and parse what
 * the program prints, so nothing is kept between calls.
 */
#include "desktop/speech/espeak.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "desktop/program.h"
#include "engine/base/error.h"
#include "engine/base/text.h"

namespace rilobix::espeak {
namespace {

// It looks for a sound server even when it plays nothing, and would leave files in the user's home doing so.
std::string run_espeak(std::vector<std::string> options, std::string_view utf8_text) {
  // The program's name goes first, and `-b 1` declares the input to be UTF-8.
  options.insert(options.begin(), {"espeak-ng", "-b", "1"});
  return run_program(std::move(options), utf8_text, {"PULSE_SERVER=/dev/null"});
}

// With a normal of 50 and limits of 0 and 99, a factor of 1 gives "50" and a factor of 3 gives
// "99". Fractions are cut off, as the options take whole numbers.
std::string scaled(float factor, float normal, float lowest, float highest) {
  return std::to_string(static_cast<int>(std::clamp(factor * normal, lowest, highest)));
}

// Punctuation would start a new line of output.
std::string one_clause(std::string_view phrase) {
  std::u32string characters = text::decode(text::lower(phrase));
  for (char32_t& character : characters) {
    if (character == U'’') character = U'\'';
    if (!text::is_letter(character) && !text::is_digit(character) && character != U'\'' && character != U'-')
      character = U' ';
  }
  return text::encode(characters);
}

}  // namespace

Sound speak(std::string_view text, const Voice& voice) {
  constexpr std::size_t kWavHeader = 44;
  const std::string wav =
      run_espeak({"--stdin", "--stdout", "-v", voice.name, "-p", scaled(voice.pitch, 50, 0, 99), "-s",
                  scaled(voice.speed, 160, 80, 450)},
                 std::string(text) + '\n');
  Sound sound{.rate = 22050};
  // Output no longer than the header gives an empty sound, and an odd last byte is dropped.
  for (std::size_t at = kWavHeader; at + 1 < wav.size(); at += 2) {
    std::int16_t sample;
    std::memcpy(&sample, &wav[at], sizeof sample);
    sound.samples.push_back(sample / 32768.f);
  }
  return sound;
}

std::vector<std::string> transcribe(const std::vector<std::string>& phrases) {
  if (phrases.empty()) return {};
  std::string input;
  for (const std::string& phrase : phrases) input += one_clause(phrase) + '\n';
  std::vector<std::string> lines = text::lines(run_espeak({"-q", "--ipa", "-v", "fr"}, input));
  // Lines are matched to phrases by position alone, so one line too many or too few would give
  // phrases the IPA of others.
  if (lines.size() != phrases.size())
    throw Error("espeak-ng gave {} lines for {} phrases", lines.size(), phrases.size());
  return lines;
}

}  // namespace rilobix::espeak
