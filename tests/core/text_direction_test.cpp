#include <gmock/gmock.h>

#include "core/languages/label_translator.h"
#include "engine/engine_state.h"
#include "engine/text/text_block.h"

namespace rilobix {
namespace {

Language language(const char* identifier) {
  auto record = std::make_shared<LanguageAsset>();
  record->identifier = identifier;
  return record;
}

// A toast or a subtitle takes a plain string, and each of its lines reads in the direction of its first
// letter but for the marks that the text's language puts before them.
TEST(DirectionMarks, LetEveryLineOfAPlainStringReadInItsLanguagesDirection) {
  const EngineState engine;
  struct Case {
    const char* language;
    const char* text;
    bool from_the_right;
  };
  for (const auto& [identifier, text, from_the_right] : {
           Case{"ar-TU", "Rilo: مرحبا\nRilo & Bix مفتوح بالفعل", true},
           {"en-GB", "ليلى can play\nليلى is here", false},
           {nullptr, "ليلى can play\nليلى is here", true},
       }) {
    SCOPED_TRACE(text);
    TextBlock block;
    block.set_text(with_direction_marks({text, identifier ? language(identifier) : nullptr}));
    block.set_box({{0, 0}, {1000, 200}});
    const auto characters = block.characters();
    ASSERT_EQ(block.line_count(), 2);
    for (int line = 0; line < 2; ++line) {
      std::vector<CharacterBox> row;
      std::ranges::copy_if(characters, std::back_inserter(row), [&](const CharacterBox& box) {
        return box.line == line && box.character != '\n' && box.character != U'\u200E' &&
               box.character != U'\u200F';
      });
      EXPECT_EQ(row.front().quad.center().x > row.back().quad.center().x, from_the_right) << "line " << line;
    }
  }
  EXPECT_EQ(with_direction_marks({"", language("ar-TU")}), "") << "an empty toast shows nothing";
}

}  // namespace
}  // namespace rilobix
