/*
 * Decides whether a heard sentence matches one of several accepted wordings. The strict rule,
 * `says_a_form`, cleans each wording with `normalised_form` and looks for it inside what was
 * heard, with a separate path through `names_only` for wordings that consist of names alone. The
 * lenient rule, `overlaps_a_form`, cleans less and accepts containment in either direction.
 * `shown_form` prepares the first wording for display. The functions keep no state between calls
 * apart from a constant pattern.
 */
#include "timeline_lessons/speech/phrase_matching.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/regex.h"
#include "engine/base/text.h"

namespace rilobix {

namespace {

// In this order.
constexpr std::pair<const char*, const char*> kReplacements[] = {{"m. ", "monsieur "},
                                                                 {"quilmo", ""},
                                                                 {"bix", ""},
                                                                 {" !", ""},
                                                                 {" ?", ""},
                                                                 {"!", ""},
                                                                 {"?", ""},
                                                                 {",", ""},
                                                                 {".", ""},
                                                                 {"’", "'"},
                                                                 {"-", " "},
                                                                 {"\"", ""}};

// The pattern starts at the "e" so that it fits both "Je" and "je": "Je m'appelle Marie" becomes
// "je m'appelle". What the learner says after it is then free.
std::string without_own_name(std::string_view form) {
  static const Regex introduction(R"(e m'appelle \w+)");
  return text::lower(introduction.replace_all(form, "e m'appelle"));
}

// The characters' names in `text`, in order and in lower case, with a misheard one as the name that it
// stands for; none when anything but names and punctuation is said.
std::optional<std::vector<std::string>> names_only(std::string_view text,
                                                   std::span<const std::string> misheard_names) {
  constexpr std::string_view kNames[] = {"quilmo", "bix"};
  std::string said = text::lower(text);
  // Every misheard spelling becomes "quilmo" first, so the scan below has to know only the real
  // names.
  for (const std::string& name : misheard_names) said = text::replace(said, name, kNames[0]);
  std::vector<std::string> names;
  std::string rest;
  // Each step takes either a whole name or one character off the front. "Bix, Quilmo !" gives the
  // names "bix" and "quilmo" and the rest ", !", which cleans to nothing. "Bix bonjour" leaves "
  // bonjour", so the result is no value.
  for (std::string_view left = said; !left.empty();) {
    const auto name =
        std::ranges::find_if(kNames, [&](std::string_view known) { return left.starts_with(known); });
    if (name == std::end(kNames)) {
      rest += left.front();
      left.remove_prefix(1);
    } else {
      names.emplace_back(*name);
      left.remove_prefix(name->size());
    }
  }
  if (!text::trim(normalised_form(rest)).empty()) return std::nullopt;
  return names;
}

}  // namespace

std::string normalised_form(std::string_view form) {
  std::string result = text::lower(form);
  // The order matters. "m. " has to be expanded before "." is dropped, and " !" goes before "!" so
  // that no space stays at the end. "Bonjour, M. Dupont !" becomes "bonjour monsieur dupont". The
  // curly apostrophe is made straight before `without_own_name`, whose pattern has the straight
  // one.
  for (const auto& [from, to] : kReplacements) result = text::replace(result, from, to);
  return without_own_name(result);
}

bool says_a_form(std::string_view heard, std::string_view forms,
                 std::span<const std::string> misheard_names) {
  std::string said = text::lower(heard);
  // Removing a name leaves the spaces around it, as it does in the forms. "Bonjour Kilmo ça va"
  // and the form "Bonjour Quilmo, ça va ?" both become "bonjour  ça va", with two spaces, and so
  // they match.
  for (const std::string& name : misheard_names) said = text::replace(said, name, "");
  said = text::replace(said, "bix", "");
  log::info("reco: {}", said);
  return std::ranges::any_of(text::split(forms, ";"), [&](const std::string& written) {
    if (text::trim(written).empty()) return false;
    const std::string form = normalised_form(written);
    // Every text contains the empty one: a form that is only names wants those names and nothing else.
    if (text::trim(form).empty()) {
      const auto names = names_only(written, {});
      // Two optionals without a value compare equal, so `names` is tested first; otherwise a
      // missing list on both sides would count as a match. The order and number of the names must
      // agree too.
      return names && names_only(heard, misheard_names) == names;
    }
    const bool contained = text::contains(said, form);
    log::info("{} vs {} {}", said, form, contained ? "True" : "False");
    // The form has lost its hyphens but `said` has kept them. "peut-être" does not contain "peut
    // être", yet equals it once its hyphen is a space. This second test needs the whole utterance,
    // not a part.
    return contained || form == text::replace(said, "-", " ");
  });
}

bool overlaps_a_form(std::string_view heard, std::string_view forms) {
  const std::string said = text::lower(heard);
  // Every text contains the empty one, so an empty reply, and below it an empty form, must be
  // refused before the test in both directions. For "Bonjour madame", both "bonjour" and "bonjour
  // madame et merci" are accepted.
  return !said.empty() && std::ranges::any_of(text::split(forms, ";"), [&](std::string form) {
    for (const char* mark : {" !", " ?", ",", "."}) form = text::replace(form, mark, "");
    form = without_own_name(form);
    return !form.empty() && (text::contains(said, form) || text::contains(form, said));
  });
}

// "Je m'appelle;Moi, c'est" with the name Léa is shown as "Je m'appelle Léa".
std::string shown_form(std::string_view forms, std::string_view learner_name) {
  return text::replace(text::split(forms, ";").front(), "Je m'appelle",
                       fmt::format("Je m'appelle {}", learner_name));
}

}  // namespace rilobix
