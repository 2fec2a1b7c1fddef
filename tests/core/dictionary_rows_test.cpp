#include <gmock/gmock.h>

#include <filesystem>
#include <string_view>

#include "core/languages/label_translator.h"
#include "engine/base/files.h"
#include "support/scene_fixture.h"

namespace rilobix {
namespace {

// The rows that a start which ends shows before anything is loaded, from a dictionary of the course's shape.
class DictionaryRows : public SceneTest {
 protected:
  DictionaryRows() {
    std::filesystem::create_directory(content.path() / "prefabs");
    files::write(content.path() / "prefabs/Localization.yaml", R"(
LabelsTranslotor:
  defaultLanguage: languages/fr-FR
  dictionnary:
    - {fr: Chargement, en: Loading}
    - key: greeting
      fr-FR: Bonjour
      en: Hello
      ar: مرحبا
    - key: farewell
      fr: Au revoir
      es-ES: Adiós
)");
  }
};

// "ar" stands for each of its dialects, a record is named by its path too, and a row without the learner's
// language, or a learner without one, has it in the authored language.
TEST_F(DictionaryRows, AreInTheLearnersLanguageOrElseInTheAuthoredOne) {
  struct Case {
    std::string_view language;
    Wording greeting;
    Wording farewell;
  };
  for (const auto& [language, greeting, farewell] : {
           Case{"ar-TU", {"مرحبا", "ar"}, {"Au revoir", "fr"}},
           {"languages/ar-AL", {"مرحبا", "ar"}, {"Au revoir", "fr"}},
           {"es-ES", {"Bonjour", "fr-FR"}, {"Adiós", "es-ES"}},
           {"en-GB", {"Hello", "en"}, {"Au revoir", "fr"}},
           {"e", {"Bonjour", "fr-FR"}, {"Au revoir", "fr"}},
           {"", {"Bonjour", "fr-FR"}, {"Au revoir", "fr"}},
       }) {
    SCOPED_TRACE(language);
    const std::string_view keys[] = {"greeting", "farewell"};
    const std::vector<Wording> found = dictionary_rows(keys, language);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].text, greeting.text);
    EXPECT_EQ(found[0].language, greeting.language);
    EXPECT_EQ(found[1].text, farewell.text);
    EXPECT_EQ(found[1].language, farewell.language);
  }
}

TEST_F(DictionaryRows, ThatAreMissingAreNamed) {
  const std::string_view keys[] = {"greeting", "Chargement"};
  EXPECT_THAT([&] { dictionary_rows(keys, "en-GB"); },
              testing::ThrowsMessage<std::exception>(testing::HasSubstr("has no row \"Chargement\"")));
}

// The component reads its entries by the same rule: "ar" is every dialect, and "e" is no language.
TEST(DictionaryEntries, StandForTheLanguagesThatTheirKeysBegin) {
  EXPECT_TRUE(is_entry_in("ar", "ar-TU"));
  EXPECT_TRUE(is_entry_in("ar-TU", "languages/ar-TU"));
  EXPECT_TRUE(is_entry_in("fr-FR", "fr-FR"));
  EXPECT_FALSE(is_entry_in("ar-TU", "ar-AL"));
  EXPECT_FALSE(is_entry_in("e", "en-GB"));
  EXPECT_FALSE(is_entry_in("fr-FR", "fr"));
}

}  // namespace
}  // namespace rilobix
