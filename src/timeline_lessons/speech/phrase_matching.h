#pragma once

#include <span>
#include <string>
#include <string_view>

namespace rilobix {

// The rules by which the timeline lessons judge speech. `forms` are the accepted wordings, with ";" between
// them.

// Lower case, without punctuation, the characters' names, and the name after "je m'appelle".
std::string normalised_form(std::string_view form);

// Whether what was heard contains one of the forms. Accents count. A form that cleans to nothing, such as a
// character's name alone, is said only by the same names and nothing else, case and punctuation aside; an
// empty alternative accepts nothing. `misheard_names` are left out of what was heard, as the names are out of
// the forms, and count as the name that they stand for.
bool says_a_form(std::string_view heard, std::string_view forms,
                 std::span<const std::string> misheard_names = {});

// The lenient rule, which also accepts a part of a form.
bool overlaps_a_form(std::string_view heard, std::string_view forms);

// The first form, with the learner's name after every "Je m'appelle".
std::string shown_form(std::string_view forms, std::string_view learner_name);

}  // namespace rilobix
