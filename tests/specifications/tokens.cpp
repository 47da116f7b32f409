/*
 * Pins down how a registry hands out tokens from a range, which tokens it refuses, and how long a
 * freed token rests before it is used again. The two small registries differ in their range, and
 * the narrower one can be filled within a test.
 */
#include <gtest/gtest.h>

#include "qwms/tokens/tTokenRegistry.h"

namespace {

using nQWSDX100::tStatus2;

// Both bounds belong to the range, but the upper one is what addObject returns on failure. The
// third argument is how many freed tokens are held back.
struct tSessionTokens : nQWMS100::tTokenRegistry<int> {
  tSessionTokens() : tTokenRegistry(0xCC000000, 0xCCFFFFFF, 100) {}
};
struct tWriterTokens : nQWMS100::tTokenRegistry<int> {
  tWriterTokens() : tTokenRegistry(0xCCCC0000, 0xCCCCFFFF, 100) {}
};

TEST(TokenRegistry, TokensRiseAndAFreedOneIsNotHandedOutAgainAtOnce) {
  tSessionTokens registry;
  int object = 0;
  tStatus2 status;
  EXPECT_EQ(registry.addObject(&object, status), 0xCC000000u);
  EXPECT_EQ(registry.addObject(&object, status), 0xCC000001u);
  EXPECT_EQ(registry.deleteToken(0xCC000000, status), &object);
  EXPECT_EQ(registry.addObject(&object, status), 0xCC000002u);
  EXPECT_EQ(registry.getObject(0xCC000002, status), &object);
  EXPECT_EQ(status.code, 0);
}

TEST(TokenRegistry, UnknownTokensAreRefused) {
  tSessionTokens sessions;
  tWriterTokens writers;
  int object = 0;
  tStatus2 status;
  const std::uint32_t writer = writers.addObject(&object, status);
  // The ranges overlap: a token is known only to the registry that issued it.
  EXPECT_EQ(sessions.deleteToken(writer, status), nullptr);
  EXPECT_EQ(status.code, -50020);
  status.clear();
  EXPECT_EQ(writers.deleteToken(writer, status), &object);
  EXPECT_EQ(writers.deleteToken(writer, status), nullptr);
  EXPECT_EQ(status.code, -50020);
  // A held error leaves the registry alone.
  EXPECT_EQ(writers.addObject(&object, status), 0xCCCCFFFFu);
  tStatus2 fresh;
  // The refused call above used up no number: the next token is 0001, not 0002.
  EXPECT_EQ(writers.addObject(&object, fresh), 0xCCCC0001u);
}

TEST(TokenRegistry, AFullRangeIsRefusedAndReuseSkipsTheLastHundredFreed) {
  tWriterTokens registry;
  int object = 0;
  tStatus2 status;
  // Stops one short of the upper bound, which is the refusal value, so 65535 tokens fill the
  // registry.
  for (std::uint32_t token = 0xCCCC0000; token <= 0xCCCCFFFE; ++token)
    ASSERT_EQ(registry.addObject(&object, status), token);
  EXPECT_EQ(registry.addObject(&object, status), 0xCCCCFFFFu);
  EXPECT_EQ(status.code, -50150);
  status.clear();
  // Free 101 tokens: the oldest of them may come back, the other hundred may not.
  for (std::uint32_t token = 0xCCCC0000; token <= 0xCCCC0064; ++token) registry.deleteToken(token, status);
  // Tokens 0x00 to 0x64 are 101, so reusing one leaves exactly the hundred held back, and the next
  // call fails again.
  EXPECT_EQ(registry.addObject(&object, status), 0xCCCC0000u);
  EXPECT_EQ(registry.addObject(&object, status), 0xCCCCFFFFu);
  EXPECT_EQ(status.code, -50150);
}

}  // namespace
