/*
 * Checks the rules for opening and signing up profiles: which user was last, which tile colour is
 * free, whether a recovery answer is right and what a new learner keeps.
 */
#include "profiles/opening/profile_rules.h"

#include "core/learner/player.h"
#include "core/save/save_system.h"
#include "engine/base/digest.h"
#include "profiles/older/sign_up_rules.h"
#include "support/scene_fixture.h"

namespace rilobix {
namespace {

using ProfileRules = SceneTest;

TEST_F(ProfileRules, TheLastUserIsFlaggedOrHasTheLatestStamp) {
  constexpr const char* kEarly = "_2026-03-01_09-00-01";
  constexpr const char* kLate = "_2026-03-02_08-00-02";
  // Users are compared by pointer, so for two equal stamps the test sees that the first is taken.
  // A flag beats a later stamp, and in the cases that complain the first user is the answer.
  const struct {
    std::vector<const char*> stamps;
    int flagged, expected;
    bool complains;
  } kCases[] = {
      {{kLate, kEarly}, 1, 1, false},           {{kEarly, kLate, kLate}, -1, 1, false},
      {{kEarly, "_what", kLate}, -1, 2, false}, {{kEarly, "", kLate}, -1, 0, true},
      {{"_what", kLate}, -1, 0, true},
  };
  for (const auto& [stamps, flagged, expected, complains] : kCases) {
    Users users;
    for (const char* stamp : stamps) users.emplace_back(std::make_shared<ListedProfile>())->fileName = stamp;
    if (flagged >= 0) users[flagged]->latestUser = true;
    EXPECT_EQ(last_user(users), users[expected]);
    EXPECT_EQ(!logged.take_errors().empty(), complains);
  }
}

TEST_F(ProfileRules, TilesTakeTheFreeColoursInOrderAndThenGrey) {
  const Color kPalette[] = {{1, 0, 0, 1}, {0, 0, 1, 1}};
  Users users;
  // Each round adds a user with the colour just given, so the third finds both palette colours
  // taken.
  for (const Color expected : {kPalette[0], kPalette[1], Color{0.5f, 0.5f, 0.5f, 1}}) {
    EXPECT_EQ(free_tile_color(kPalette, users), expected);
    users.emplace_back(std::make_shared<ListedProfile>())->color.assign({expected.r, expected.g, expected.b});
  }
}

TEST_F(ProfileRules, ARecoveryAnswerMatchesItsDigestOrAnOlderPlainOne) {
  EXPECT_TRUE(is_right_answer("Curie", sha256("Curie")));
  EXPECT_TRUE(is_right_answer("Curie", "Curie"));
  // The digest is accepted as the stored value but not as what is entered.
  EXPECT_FALSE(is_right_answer(sha256("Curie"), sha256("Curie")));
  EXPECT_FALSE(is_right_answer("", ""));
  EXPECT_FALSE(is_right_answer("", sha256("")));
}

TEST_F(ProfileRules, SigningUpOverALoadedLearnerKeepsOnlyWhatWasEnteredSince) {
  load("objects: [{prefab: prefabs/Bootstrap}]");
  Player& player = *Player::self();
  player.password = player.reponsePWD = "the first learner's";
  SaveSystem::SavePlayer();
  // Set after the save, so it counts as entered since, while the two fields saved with the player
  // are emptied.
  player.questionPWD = "entered";

  finish_sign_up(player, "Léo", "M50_L1");
  EXPECT_EQ(player.questionPWD, "entered");
  EXPECT_EQ(player.password + player.reponsePWD, "");
}

}  // namespace
}  // namespace rilobix
