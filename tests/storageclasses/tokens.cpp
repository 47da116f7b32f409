// The token managers of sessions, writers and configuration-interface sessions, and their registry.

#include <gtest/gtest.h>

#include "qwms/tokens/nStorageTokenManagers.h"

namespace {

using namespace nQWMS100;
using namespace nQWMS100::nStorageTokenManagers;
using nQWSDX100::tStatus2;

TEST(TokenManagers, EachKindCountsFromItsOwnRangeAndKnowsOnlyItsTokens) {
  int session = 0, writer = 0;
  tConfigUISessionShare configuration;
  tStatus2 status;
  auto* sessionObject = reinterpret_cast<iStorageSession*>(&session);
  auto* writerObject = reinterpret_cast<tStorageSessionWriterWithLock*>(&writer);
  const std::uint32_t sessionToken = getSessionTokenManager().add(sessionObject, status);
  const std::uint32_t writerToken = getSessionWriterTokenManager().add(writerObject, status);
  const std::uint32_t configurationToken = getConfigUISessionTokenManager().add(&configuration, status);
  EXPECT_EQ(sessionToken, 0xCC000000u);
  EXPECT_EQ(writerToken, 0xCCCC0000u);
  EXPECT_EQ(configurationToken, 0xC0000000u);
  EXPECT_EQ(getSessionTokenManager().lookUp(sessionToken, status), sessionObject);
  EXPECT_EQ(status.code, 0);

  // The writer token lies inside the session range, but the session manager never issued it.
  EXPECT_EQ(getSessionTokenManager().lookUp(writerToken, status), nullptr);
  EXPECT_EQ(status.code, -50020);
  status.clear();
  EXPECT_EQ(getSessionTokenManager().release(sessionToken, status), sessionObject);
  EXPECT_EQ(getSessionTokenManager().lookUp(sessionToken, status), nullptr);
  EXPECT_EQ(status.code, -50020);
  status.clear();
  // Released tokens are not handed out again before the range wraps.
  EXPECT_EQ(getSessionTokenManager().add(sessionObject, status), 0xCC000001u);
}

TEST(TokenRegistry, AfterAWrapTheLastReleasedTokensAreSkipped) {
  int object = 0;
  tStatus2 status;
  tTokenRegistry<int> registry(10, 14, 1);
  for (std::uint32_t expected : {10u, 11u, 12u, 13u})
    EXPECT_EQ(registry.addObject(&object, status), expected);
  EXPECT_EQ(registry.deleteToken(11, status), &object);
  // The only free token was just released: the range is full.
  EXPECT_EQ(registry.addObject(&object, status), 14u);
  EXPECT_EQ(status.code, -50150);
  status.clear();
  // A ring of one remembers only the latest release.
  registry.deleteToken(12, status);
  EXPECT_EQ(registry.addObject(&object, status), 11u);
  EXPECT_EQ(registry.deleteToken(99, status), nullptr);
  EXPECT_EQ(status.code, -50020);
}

}  // namespace
