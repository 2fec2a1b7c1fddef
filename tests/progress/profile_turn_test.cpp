#include "progress/upload/profile_turn.h"

#include <map>

#include "support/scene_fixture.h"

namespace rilobix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The turns held, by who asked for them, and the order in which they came.
struct Holders {
  std::map<std::string, std::shared_ptr<ProfileTurn>> turns;
  std::vector<std::string> taken;
};

Task take(std::string profile, std::string who, Holders* holders) {
  std::shared_ptr<ProfileTurn> turn = co_await ProfileTurn::take(profile);
  holders->turns[who] = std::move(turn);
  holders->taken.push_back(who);
}

class Turns : public SceneTest {
 protected:
  void ask(const std::string& profile, const std::string& who) {
    waiting[who] = detach(take(profile, who, &holders));
  }
  std::vector<std::string> taken() { return std::exchange(holders.taken, {}); }
  void let_go(const std::string& who) { holders.turns.erase(who); }

  // What the waiters took, let go as the test ends, before the app does.
  Holders holders;
  std::map<std::string, Running> waiting;
};

// Each profile's turn is held by one at a time; a holder that lets go hands it to the next that still waits,
// in the order they asked, also when the one it was handed to stops before it could take it.
TEST_F(Turns, AProfilesTurnGoesToOneAtATimeInTheOrderTheyAsked) {
  for (const char* who : {"a", "b", "c", "d", "e"}) ask("Zoé", who);
  ask("Bix", "x");
  EXPECT_THAT(taken(), ElementsAre("a", "x")) << "at once when nobody holds it";
  frames(3);
  EXPECT_THAT(taken(), IsEmpty());

  let_go("a");
  EXPECT_THAT(taken(), IsEmpty()) << "the next takes it as the frames go on";
  frames();
  EXPECT_THAT(taken(), ElementsAre("b"));
  waiting["c"].stop();  // gives its place up
  frames();
  EXPECT_THAT(taken(), IsEmpty()) << "nobody else while b holds it";
  let_go("b");
  waiting["d"].stop();  // handed the turn, before it could take it
  frames(2);
  EXPECT_THAT(taken(), ElementsAre("e"));

  ProfileTurn::close("Zoé");
  let_go("x");
  EXPECT_TRUE(ProfileTurn::any());
  let_go("e");
  EXPECT_FALSE(ProfileTurn::any());
  EXPECT_FALSE(ProfileTurn::is_closed("Zoé")) << "a learner who takes the name afterwards is another child";
  ask("Zoé", "f");
  EXPECT_THAT(taken(), ElementsAre("f"));
}

}  // namespace
}  // namespace rilobix
