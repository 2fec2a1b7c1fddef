#include "desktop/desktop_device.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "support/scene_fixture.h"

namespace rilobix {
namespace {

// What the command-line digest makes of the same key and message.
std::string keyed_digest_of(const std::string& key, const std::string& message) {
  const std::string command = "printf '%s' '" + message + "' | openssl dgst -sha256 -hmac '" + key + "' -r";
  const std::unique_ptr<FILE, int (*)(FILE*)> output(popen(command.c_str(), "r"), pclose);
  char hexadecimal[65] = {};
  if (!output || std::fscanf(output.get(), "%64s", hexadecimal) != 1) return {};
  return hexadecimal;
}

class DesktopDeviceTest : public SceneTest {};

// The device's id is a keyed digest of the machine's own, made with the digest library loaded at its first
// use.
TEST_F(DesktopDeviceTest, TheDeviceIdentifierIsTheMachinesIdKeyedForTheApp) {
  std::string machine;
  if (!(std::ifstream("/etc/machine-id") >> machine)) GTEST_SKIP() << "this machine has no id";
  const std::string identifier = DesktopDevice().unique_identifier();
  EXPECT_THAT(identifier, testing::MatchesRegex("[0-9a-f]{32}"));
  EXPECT_EQ(identifier, keyed_digest_of(machine, "rilobix").substr(0, 32));
}

}  // namespace
}  // namespace rilobix
