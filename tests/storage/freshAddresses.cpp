#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "qwms/session/tFreshAddresses.h"

namespace {

using namespace nQWMS100;

// Blocks large enough to close several ranges of address space, small ones kept alive across those
// closings and released afterwards: no address comes twice, and every block is writable whole.
TEST(FreshAddresses, AreNeverHandedOutTwiceAcrossTheRangesTheyAreCutFrom) {
  constexpr std::size_t kLarge = std::size_t{3} << 20;
  constexpr std::size_t kSmall = 100;
  std::set<void*> seen;
  std::vector<void*> kept;
  for (int round = 0; round < 100; ++round) {
    void* large = nFreshAddresses::allocate(kLarge);
    void* small = nFreshAddresses::allocate(kSmall);
    EXPECT_TRUE(seen.insert(large).second) << round;
    EXPECT_TRUE(seen.insert(small).second) << round;
    std::memset(large, round, kLarge);
    std::memset(small, round, kSmall);
    nFreshAddresses::release(large, kLarge);
    if (round % 10 == 0)
      kept.push_back(small);
    else
      nFreshAddresses::release(small, kSmall);
  }
  for (std::size_t index = 0; index < kept.size(); ++index)
    EXPECT_EQ(*static_cast<unsigned char*>(kept[index]), index * 10) << index;
  for (void* small : kept) nFreshAddresses::release(small, kSmall);
  void* after = nFreshAddresses::allocate(kSmall);
  EXPECT_TRUE(seen.insert(after).second);
  nFreshAddresses::release(after, kSmall);
}

}  // namespace
