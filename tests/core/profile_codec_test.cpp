/*
 * Reads and writes save files in memory and checks the codec from two sides. Listing turns a
 * decoded profile into text, one line per value, so that whole profiles can be compared with
 * listings stored beside the samples. The other tests feed in damaged or hand-built streams and
 * look at the message that failure_of() returns. The rule they share is that bad bytes end in a
 * std::runtime_error, never in a crash or another kind of exception.
 */
#include "core/save/profile_codec.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <map>

#include "engine/base/base_state.h"
#include "engine/base/files.h"
#include "engine/base/text.h"
#include "support/folders.h"

namespace rilobix {
namespace {

using namespace std::string_literals;
using testing::HasSubstr;

std::string sample(const std::string& file) {
  return files::read(repository_path("tests/data/profiles/" + file));
}

// One line per value, in the form of the listings that an independent reader made of the samples.
class Listing {
 public:
  explicit Listing(const UserData& profile) { add(profile, "user"); }
  std::string lines;

 private:
  void line(const std::string& path, std::string_view rest) { lines += fmt::format("{} {}\n", path, rest); }

  void add(bool value, const std::string& path) { line(path, value ? "= True" : "= False"); }
  void add(int value, const std::string& path) { line(path, fmt::format("= {}", value)); }
  // Nine significant digits are enough to tell any two different floats apart.
  void add(float value, const std::string& path) { line(path, fmt::format("= {:.9G}", value)); }
  void add(const StoredText& value, const std::string& path) {
    // An absent text and an empty one print differently, and line breaks are escaped to keep each
    // value on one line.
    line(path, value.absent() ? "= null" : "= \"" + text::replace(value, "\n", "\\n") + "\"");
  }
  template <StoredRecord T>
  void add(const T& record, const std::string& path) {
    // The record type names its own members and hands over pointers to them, so a member listed
    // there shows up here without a change to this class.
    T::members(
        [&](std::string_view name, auto member) { add(record.*member, fmt::format("{}.{}", path, name)); });
  }
  template <class T>
  void add(const std::optional<T>& record, const std::string& path) {
    record ? add(*record, path) : line(path, "= null");
  }
  template <class T>
  void add(const std::shared_ptr<T>& record, const std::string& path) {
    // Objects are recognised by address. The first visit lists the contents, a later one prints
    // "-> " and the first path, which shows that sharing survived and also stops a cycle from
    // recursing forever.
    const auto [first, is_new] = seen_.emplace(record.get(), path);
    is_new ? add(*record, path) : line(path, "-> " + first->second);
  }
  template <class T>
  void add(const StoredList<T>& list, const std::string& path) {
    line(path, list.absent() ? "= null" : fmt::format("# {}", list.size()));
    int index = 0;
    for (const T& item : list) {
      // Items that are pairs, as in a dictionary, are labelled by their key; others by their
      // position.
      if constexpr (requires { item.second; }) {
        add(item.second, fmt::format("{}[{}]", path, key(item.first)));
      } else {
        add(item, fmt::format("{}[{}]", path, index++));
      }
    }
  }
  static std::string key(const std::string& name) { return name; }
  static std::string key(DateTime time) { return time.format("yyyy-MM-ddTHH:mm:ss.0000000"); }

  std::map<const void*, std::string> seen_;
};

// Returns the refusal's message, or an empty string if the bytes decode. Exceptions of another
// type pass through and fail the test.
std::string failure_of(std::string_view bytes) {
  try {
    decode_profile(bytes);
    return "";
  } catch (const std::runtime_error& failure) {
    return failure.what();
  }
}

// Copies the bytes as they lie in memory: on a little-endian machine 1 becomes 01 00 00 00.
std::string int32(std::int32_t value) { return {reinterpret_cast<const char*>(&value), sizeof value}; }

TEST(ProfileCodec, ReadsEveryValueOfAnotherWritersFilesAndKeepsThemThroughASave) {
  const Installed<BaseState> base;
  for (const std::string name : {"fresh", "Zoé"}) {
    const UserData profile = decode_profile(sample(name + ".rilobix"));
    EXPECT_EQ(Listing(profile).lines, sample(name + ".txt"));
    // The saved bytes may differ from the sample's; what has to survive is every listed value.
    EXPECT_EQ(Listing(decode_profile(encode_profile(profile))).lines, sample(name + ".txt"));
  }
}

TEST(ProfileCodec, AcceptsQualifiedInheritedMembersAndMendsTextThatIsNotUtf8) {
  const Installed<BaseState> base;
  // The byte before the name is its length: 16 for the plain name, 24 with the 8 characters of
  // "element+". The new literal is split because the "e" would otherwise be read as a further hex
  // digit of \x18.
  const std::string qualified = text::replace(sample("Zoé.rilobix"), "\x10nbreWrongAnswers",
                                              "\x18"
                                              "element+nbreWrongAnswers");
  UserData profile = decode_profile(qualified);
  EXPECT_EQ(Listing(profile).lines, sample("Zoé.txt"));

  // A lone E9 byte is no valid UTF-8 and comes back as the replacement character U+FFFD.
  profile.questionPWD = "caf\xE9";
  EXPECT_EQ(decode_profile(encode_profile(profile)).questionPWD, "caf\uFFFD");
}

TEST(ProfileCodec, RefusesEveryTruncationAndSurvivesEveryBentByte) {
  const std::string whole = sample("fresh.rilobix");
  for (std::size_t size = 0; size < whole.size(); ++size)
    EXPECT_NE(failure_of(whole.substr(0, size)), "") << size;

  const std::string rich = sample("Zoé.rilobix");
  for (std::size_t at = 0; at < rich.size(); at += 97) {
    std::string bent = rich;
    // As 97 leaves 1 when divided by 8, each sampled byte has the next bit flipped: bit 0 at 0,
    // bit 1 at 97, bit 2 at 194.
    bent[at] = static_cast<char>(bent[at] ^ (1 << at % 8));
    // A bent file may still decode, and what it gives must then survive being saved and read
    // again.
    if (failure_of(bent).empty()) decode_profile(encode_profile(decode_profile(bent)));
  }
}

TEST(ProfileCodec, RefusesCraftedStreams) {
  // The s suffix matters: as a plain literal, "\0" would end at once and lose its byte. The first
  // number after it names the root record, 1.
  const std::string header = "\0"s + int32(1) + int32(-1) + int32(1) + int32(0);
  std::string nested;
  // Each record announces one item, and the next record is that item, which nests 4,999 of them.
  for (int id = 1; id < 5000; ++id) nested += "\x10" + int32(id) + int32(1);
  // Lengths and counts of INT32_MAX promise far more than the few bytes that follow, and must be
  // refused for what is really there.
  const std::pair<std::string, const char*> cases[] = {
      {"PK\x03\x04 some archive", "not a save file"},
      {header + nested, "nested too deeply"},
      {header + "\x0F" + int32(1) + int32(INT32_MAX) + "\x08", "ends too early"},
      {header + "\x06" + int32(1) + "\xFF\xFF\xFF\xFF\x07", "ends too early"},
      {header + "\x04" + int32(1) + "\x01X" + int32(INT32_MAX), "ends too early"},
      {header + "\x10" + int32(1) + int32(INT32_MAX) + "\x0E" + int32(INT32_MAX) + "\x0B", "wrong kind"},
      {header + "\x10" + int32(1) + int32(1) + "\x09" + int32(1) + "\x0B", "wrong kind"},
      {header + "\x04" + int32(1) + "\x07Process" + int32(0) + "\x0B", "expected UserData, not Process"},
      {header + "\x04" + int32(1) + "\x08UserData" + int32(0) + "\x0B", "lacks the member"},
      {header + "\x0B", "record 1 is missing"}};
  for (const auto& [bytes, reason] : cases) EXPECT_THAT(failure_of(bytes), HasSubstr(reason));
}

// Ids that share their low bits, negative ones among them, in numbers that outgrow the first guess of a
// small stream: each must still be found, and none taken twice.
TEST(ProfileCodec, FindsEveryRecordWhateverItsId) {
  std::vector<std::int32_t> ids;
  // Odd numbers stay positive and even ones turn negative: 65536, -131072, 196608 and so on. All
  // have their low 16 bits clear, and -65536 stays free for the row that looks for a missing
  // record.
  for (std::int32_t i = 1; i <= 2000; ++i) ids.push_back((i % 2 != 0 ? i : -i) * 65536);
  std::string texts;
  for (const std::int32_t id : ids) texts += "\x06" + int32(id) + "\x01x";
  const auto stream = [&](std::int32_t root, const std::string& more) {
    return "\0"s + int32(root) + int32(-1) + int32(1) + int32(0) + texts + more + "\x0B";
  };
  // A text cannot be the root, so "wrong kind" proves that the record was found; a failed lookup
  // would say "missing". ids[1233] comes from 1234 and so tests a negative id, -80871424.
  const std::pair<std::string, std::string> cases[] = {
      {stream(ids[0], ""), fmt::format("record {} is of the wrong kind", ids[0])},
      {stream(ids[1233], ""), fmt::format("record {} is of the wrong kind", ids[1233])},
      {stream(ids.back(), ""), fmt::format("record {} is of the wrong kind", ids.back())},
      {stream(-65536, ""), "record -65536 is missing"},
      {stream(ids[0], "\x06" + int32(ids[7]) + "\x01y"), "an id is used twice"},
      {stream(ids[0], "\x06" + int32(ids.back()) + "\x01y"), "an id is used twice"}};
  for (const auto& [bytes, reason] : cases) EXPECT_THAT(failure_of(bytes), HasSubstr(reason)) << reason;
}

}  // namespace
}  // namespace rilobix
