#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rilobix {

// The ways to say one phrase, each a row of the model's phones with blanks between them.
using Pronunciations = std::vector<std::string>;

// An acoustic model for PocketSphinx, and how to spell French in its phones.
class SpeechModel {
 public:
  // `folder` holds, at any depth, a model and its ".dict" or ".dic" file. Without one this is Debian's
  // English model, with French sounds mapped onto the nearest English ones. Throws when something is missing.
  explicit SpeechModel(const std::filesystem::path& folder);

  const std::filesystem::path& acoustic_folder() const { return acoustic_folder_; }
  // One entry for each phrase; an empty one for a phrase that cannot be spelled.
  std::vector<Pronunciations> pronounce(const std::vector<std::string>& phrases) const;

 private:
  std::filesystem::path acoustic_folder_;
  std::filesystem::path dictionary_;
};

// The likeliest first.
Pronunciations english_phones(std::string_view french_ipa);

}  // namespace rilobix
