/*
 * Turns a typed or drawn number into French words on a label. GenerateNb draws a number and hands
 * it as text to AfficheNb, which reads it back with the same parser as typed input, then fills
 * both the label and the input field.
 */
#include "timeline_lessons/numbers/number_practice.h"

#include <fmt/core.h>

#include <array>

#include "core/helpers/find_object.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/input_field.h"
#include "timeline_lessons/numbers/number_speller.h"

namespace rilobix {
namespace {

// Accepts grouped digits and a decimal comma: "1 234,5" is read as 1234.5.
std::optional<double> read_number(const std::string& typed) {
  return text::parse_double(text::replace(text::replace(typed, ",", "."), " ", ""));
}

}  // namespace

void Nombre2Lettres::describe(Type<Nombre2Lettres>& type) {
  type.field("Letters", &Nombre2Lettres::Letters)
      .operation("NbToLettres", &Nombre2Lettres::NbToLettres)
      .operation("GenerateNb", &Nombre2Lettres::GenerateNb);
}

void Nombre2Lettres::NbToLettres(const std::string& txt) {
  const auto number = read_number(txt);
  Letters->set_text(number ? NombreEnLettres::ToLettres(*number) : "");
}

void Nombre2Lettres::GenerateNb(Ref<InputField> txt) {
  using Range = std::pair<int, int>;
  constexpr Range kSmall{0, 69}, kTricky{70, 100}, kHundreds{101, 999}, kThousands{1000, 10000};
  // Repeated entries are weights: three in ten for each of the first three ranges, and one in ten
  // for the thousands.
  constexpr std::array kClasses = {kSmall,  kSmall,    kTricky,   kTricky,   kSmall,
                                   kTricky, kHundreds, kHundreds, kHundreds, kThousands};
  const auto [lowest, highest] = chance::pick(kClasses);
  AfficheNb(std::to_string(chance::integer(lowest, highest + 1)), *txt);
}

void Nombre2Lettres::AfficheNb(const std::string& chifTxt, InputField& txt) {
  const double number = read_number(chifTxt).value_or(0);
  // When the scene has this object, its label replaces Letters, and later calls of NbToLettres
  // write there too.
  if (const auto spoken = FindObj::RecursiveFindActiveChild(find_object("EN_M5_L4_train_asr"), "Text"))
    Letters = spoken->get<Label>();
  Letters->set_text(NombreEnLettres::ToLettres(number));
  txt.set_text(fmt::format("{}", number));
}

}  // namespace rilobix
