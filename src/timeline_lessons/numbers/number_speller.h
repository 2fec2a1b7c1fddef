#pragma once

#include <string>

namespace rilobix {

enum class Pays { France, Belgique, Suisse };
// With Aucune, decimals are read as thousandths, millionths and billionths.
enum class Devise { Aucune, Euro, FrancSuisse, Dollar };

// Numbers in French words.
namespace NombreEnLettres {

// "moins" is followed by two blanks, and a last group of one leaves a blank at the end.
std::string ToLettres(double Nombre, Pays LePays = Pays::France, Devise LaDevise = Devise::Aucune);
// From 1 to 999. With RegleDuCent, round hundreds take an s.
std::string Ecrit3Chiffres(int Nombre, Pays LePays, bool RegleDuCent);
// From 0 to 99.
std::string Ecrire2Chiffres(int Nombre, Pays LePays);

}  // namespace NombreEnLettres
}  // namespace rilobix
