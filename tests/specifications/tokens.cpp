#include <gtest/gtest.h>

#include "qwms/tokens/tTokenRegistry.h"

namespace {

using tSessionTokens = nQWMS100::tTokenRegistry<int, 0xCC000000, 0xCCFFFFFE, 0xCCFFFFFF>;
using tWriterTokens = nQWMS100::tTokenRegistry<int, 0xCCCC0000, 0xCCCCFFFE, 0xCCCCFFFF>;

TEST(TokenRegistry, TokensRiseAndAFreedOneIsNotHandedOutAgainAtOnce) {
  tSessionTokens registry;
  int object = 0;
  std::int32_t status = 0;
  EXPECT_EQ(registry.addObject(&object, &status), 0xCC000000u);
  EXPECT_EQ(registry.addObject(&object, &status), 0xCC000001u);
  EXPECT_EQ(registry.deleteToken(0xCC000000, &status), &object);
  EXPECT_EQ(registry.addObject(&object, &status), 0xCC000002u);
  EXPECT_EQ(registry.getObject(0xCC000002, &status), &object);
  EXPECT_EQ(status, 0);
}

TEST(TokenRegistry, UnknownTokensAreRefused) {
  tSessionTokens sessions;
  tWriterTokens writers;
  int object = 0;
  std::int32_t status = 0;
  const std::uint32_t writer = writers.addObject(&object, &status);
  // The ranges overlap: a token is known only to the registry that issued it.
  EXPECT_EQ(sessions.deleteToken(writer, &status), nullptr);
  EXPECT_EQ(status, -50020);
  status = 0;
  EXPECT_EQ(writers.deleteToken(writer, &status), &object);
  EXPECT_EQ(writers.deleteToken(writer, &status), nullptr);
  EXPECT_EQ(status, -50020);
  // A held error leaves the registry alone.
  EXPECT_EQ(writers.addObject(&object, &status), 0xCCCCFFFFu);
  EXPECT_TRUE(writers.liveTokens().empty());
}

TEST(TokenRegistry, AFullRangeIsRefusedAndReuseSkipsTheLastHundredFreed) {
  tWriterTokens registry;
  int object = 0;
  std::int32_t status = 0;
  for (std::uint32_t token = 0xCCCC0000; token <= 0xCCCCFFFE; ++token)
    ASSERT_EQ(registry.addObject(&object, &status), token);
  EXPECT_EQ(registry.addObject(&object, &status), 0xCCCCFFFFu);
  EXPECT_EQ(status, -50150);
  status = 0;
  // Free 101 tokens: the oldest of them may come back, the other hundred may not.
  for (std::uint32_t token = 0xCCCC0000; token <= 0xCCCC0064; ++token) registry.deleteToken(token, &status);
  EXPECT_EQ(registry.addObject(&object, &status), 0xCCCC0000u);
  EXPECT_EQ(registry.addObject(&object, &status), 0xCCCCFFFFu);
  EXPECT_EQ(status, -50150);
}

}  // namespace
