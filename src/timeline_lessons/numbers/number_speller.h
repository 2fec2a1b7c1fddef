#pragma once

#include <string>

namespace rilobix {

enum class Pays { France, Belgique, Suisse };
// With Aucune, decimals are read as thousandths, millionths and billionths.
enum class Devise { Aucune, Euro, FrancSuisse, Dollar };

// Numbers in French words.
namespace NombreEnLettres {

std::string ToLettres(double Nombre, Pays LePays = Pays::France, Devise LaDevise = Devise::Aucune);
// From 1 to 999. With RegleDuCent, round hundreds and quatre-vingts take an s; without it, as before "mille",
// neither does.
std::string Ecrit3Chiffres(int Nombre, Pays LePays, bool RegleDuCent);
// From 0 to 99.
std::string Ecrire2Chiffres(int Nombre, Pays LePays);

}  // namespace NombreEnLettres
}  // namespace rilobix
