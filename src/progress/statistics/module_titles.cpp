/*
 * Translates between module ids such as "M3" and the titles shown on screen, by a linear search
 * through one constant table. The three public functions share that search and differ in the
 * column they match, the column they return and the text they fall back on when no row matches.
 */
#include "progress/statistics/module_titles.h"

#include <algorithm>

namespace rilobix {
namespace {

struct Title {
  std::string_view id;
  std::string_view in_graph;
  // A row with two texts uses its graph title in the list as well; a third text overrides it, so
  // M0 is "Alphabet" in the graph and "Alphabet 1" in the list.
  std::string_view in_list = in_graph;
};

constexpr Title kTitles[] = {{"M50", "Autorisation", ""},
                             {"M99", "Chiffres"},
                             {"M0", "Alphabet", "Alphabet 1"},
                             {"M00", "Alphabet 2", ""},
                             {"M1", "Salutations 1"},
                             {"M2", "Salutations 2"},
                             {"M3", "Nationalités"},
                             {"M4", "Informations"},
                             {"M5", "Description"},
                             {"M6", "Professions"},
                             {"M7", "Routine"},
                             {"M8", "Famille"},
                             {"M9", "Ville"},
                             {"M10", "Poste"},
                             {"M11", "Maison"},
                             {"M12", "Docteur"},
                             {"M13", "Courses"},
                             {"M14", "Pharmacie"},
                             {"M15", "Nourriture"},
                             {"M16", "Banque"},
                             {"M17", "Achats"},
                             {"M18", "Transports"},
                             {"M19", "Réservation"},
                             {"M20", "Hôtel"},
                             {"M98", "Karaoké"}};

using Column = std::string_view Title::*;

// The match is exact, case included: "M3" gives "Nationalités", while "m3" gets the fallback, so
// an id has to arrive in upper case.
std::string look_up(Column from, std::string_view key, Column to, std::string_view otherwise) {
  const Title* row = std::ranges::find(kTitles, key, from);
  return std::string(row == std::end(kTitles) ? otherwise : row->*to);
}

}  // namespace

std::string GetModuleFullName(std::string_view id) { return look_up(&Title::id, id, &Title::in_graph, id); }
// Undoes GetModuleFullName, which works as long as no two rows share a graph title.
std::string GetModuleShortName(std::string_view title) {
  return look_up(&Title::in_graph, title, &Title::id, title);
}
std::string listed_module_title(std::string_view id) { return look_up(&Title::id, id, &Title::in_list, ""); }

}  // namespace rilobix
