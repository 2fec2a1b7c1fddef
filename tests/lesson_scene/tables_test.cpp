/*
 * Checks the readers of the lesson tables, from raw CSV to staging rows and animation rules. Bad
 * rows are reported by file name and line number while the others are still read, and LogCapture
 * collects the reports for comparison.
 */
#include <gmock/gmock.h>

#include "engine/base/text.h"
#include "lesson_scene/mascots/animation_table.h"
#include "lesson_scene/staging/staging_table.h"
#include "lesson_scene/tables/csv.h"
#include "support/log_capture.h"

namespace rilobix {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;

std::vector<std::string> pairs(const std::vector<KeywordRule>& rules) {
  std::vector<std::string> result;
  for (const KeywordRule& rule : rules) result.push_back(rule.keyword() + "=" + rule.value());
  return result;
}

TEST(Csv, AcceptsWhatEditorsWriteAndKeepsLineNumbers) {
  EXPECT_THAT(read_csv("\xEF\xBB\xBF"
                       "a, b\r\n\r\n \t\n\"c,d\",\r\n"),
              ElementsAre(FieldsAre(1, ElementsAre("a", " b")), FieldsAre(4, ElementsAre("\"c", "d\"", ""))));
}

TEST(Csv, GroupsQuotedCellsAndJoinsALineThatClosesOne) {
  EXPECT_THAT(
      read_csv("\",x\n\"le chat, le chien\",b\nc,\"d,\r\n\",e\nf,g\",h", CsvQuotes::grouping),
      ElementsAre(FieldsAre(1, ElementsAre("\"", "x")),
                  FieldsAre(2, ElementsAre("\"le chat, le chien\"", "b")),
                  FieldsAre(3, ElementsAre("c", "\"d,\"", "e")), FieldsAre(5, ElementsAre("f,g\"", "h"))));
}

TEST(StagingTable, ReadsGoodRowsAndReportsTheOthers) {
  LogCapture log;
  const auto rows = read_staging_table(
      "\nheader\n"
      "M1,L1,short\n"
      "M1,L2,,parc,x,0,0,0,0,0,False,,\n"
      "M1,L3,,parc,0,0,0,0,0,0,maybe,,\n"
      "M1,L4,deco,Ville; Parc,1.5,-2e1,0,0,90,0, true ,Quilmo-2;Sarani-x;;Doctor,\n",
      "staging.csv");

  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].position, Vec3(1.5f, -20, 0));
  EXPECT_EQ(rows[0].rotation, Vec3(0, 90, 0));
  EXPECT_TRUE(rows[0].QuilmoSarani);
  // The number after the dash is optional: an unreadable or missing one gives 0, and the empty
  // entry is dropped.
  EXPECT_THAT(cast_of(rows[0]),
              ElementsAre(FieldsAre("Quilmo", 2), FieldsAre("Sarani", 0), FieldsAre("Doctor", 0)));
  EXPECT_THAT(
      text::lines(log.take_errors()),
      ElementsAre(HasSubstr("staging.csv:3"), HasSubstr("staging.csv:4"), HasSubstr("staging.csv:5")));
}

TEST(AnimationTable, SortsRowsIntoClipsEmotionsAndListeningLists) {
  LogCapture log;
  const AnimationTable table = read_animation_table(
      "Keyword,Clip,Type,Emotion\r\n"
      "bonjour,wave,talking,Positive\r\n"
      "a;b,listening_bix_1,listening,Neutral\n"
      "hm,listening_rilo_1,listening closely,Surprise\n"
      ",listening_rilo_1,listening,\n"
      "new;bonjour,other,talking,Negative\n"
      "(,other,talking,Negative\n"
      "short,row\n",
      "animations.csv");

  // Row 6 is refused whole because bonjour is taken, so new does not appear either, and row 7
  // because its keyword is no valid pattern. Neutral gives no emotion rule, and a row without a
  // keyword still counts for the listening list.
  EXPECT_THAT(pairs(table.animations), ElementsAre("bonjour=wave", "a=listening_bix_1", "b=listening_bix_1"));
  EXPECT_THAT(pairs(table.emotions), ElementsAre("bonjour=Positive", "hm=Surprise"));
  EXPECT_THAT(table.listeninganimationsRilo, ElementsAre("listening_rilo_1", "listening_rilo_1"));
  EXPECT_THAT(table.listeninganimationsBix, ElementsAre("listening_bix_1"));
  EXPECT_THAT(text::lines(log.take_errors()),
              ElementsAre(HasSubstr("animations.csv:6"), HasSubstr("animations.csv:7"),
                          HasSubstr("animations.csv:8")));
}

TEST(AnimationTable, AKeywordIsAWholePartOfTheClipName) {
  // Parts are divided by underscores and the pattern must cover one entirely, in the same case.
  const KeywordRule rule("bonjou?r", "");
  for (const char* name : {"M1_L2_Rilo_bonjour", "M1_bonjour_Rilo", "M1_bonjor"})
    EXPECT_TRUE(rule.matches(name)) << name;
  for (const char* name : {"M1_Rilobonjour", "M1_bonjours", "M1_Bonjour"})
    EXPECT_FALSE(rule.matches(name)) << name;
}

}  // namespace
}  // namespace rilobix
