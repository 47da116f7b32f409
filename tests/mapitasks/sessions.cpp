// The storage session that one measurement-interface call holds.

#include <gtest/gtest.h>

#include "package/startUp.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwmsai/utilities/tSmartStorageSessionWithDelay.h"

namespace {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWMSAI100::tSmartStorageSessionWithDelay;
using nQWSDX100::tStatus2;
using tBroker = nQWMS100::tStorageSessionBuilderAndBroker;

constexpr std::u16string_view kInMemory = u"127.0.0.1:INMEMORYSTORAGE={6D1E5A0C-3B7F-4C2A-9E11-0A2B3C4D5E6F}";

struct CallSessions : testing::Test {
  void SetUp() override { nQWKVRF100::startComponents(); }
  void TearDown() override {
    tStatus2 clearing;
    EXPECT_EQ(tBroker::clearCacheAndGetReferenceCount(clearing), 0u) << "every holder gave its session back";
    nQWKVRF100::stopComponents();
  }
};

TEST_F(CallSessions, HoldTheSessionOfTheStoreAndTheStoreBehindIt) {
  tStatus2 status;
  const nQWMS100::tURL local;
  const nQWMS100::tURL inMemory(kInMemory, status);
  nQWMS100::iStorageSession* localSession = tBroker::getSession(local, status);
  nQWMS100::iStorageSession* pairSession = tBroker::getSession(inMemory, local, status);
  ASSERT_EQ(status.code, 0);
  // The broker may keep a reference of its own: holders add theirs to it.
  const std::uint32_t base = tBroker::testing_getReferenceCount(inMemory, local, status);

  const struct {
    std::u16string_view text;
    std::uint32_t useChosen, hostNamed;
    nQWMS100::iStorageSession* expected;
  } cases[] = {
      {u"", 0, 0, localSession},
      {kInMemory, 0, 0, pairSession},
      {kInMemory, 1, 0, localSession},
      {u"", 1, 1, localSession},
  };
  for (const auto& [text, useChosen, hostNamed, expected] : cases) {
    tSmartStorageSessionWithDelay held(tCaseInsensitiveWString(text), useChosen, hostNamed, status);
    EXPECT_EQ(held.get(), expected) << useChosen << hostNamed;
    EXPECT_EQ(tBroker::testing_getReferenceCount(inMemory, local, status),
              base + (expected == pairSession ? 1u : 0u));
  }
  {
    tSmartStorageSessionWithDelay held(inMemory, status);
    EXPECT_EQ(held.get(), pairSession);
  }
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(tBroker::testing_getReferenceCount(inMemory, local, status), base);

  tStatus2 failed;
  failed.setCodeByRule(-200220, "qwkvrfu", __FILE__, __LINE__, nullptr);
  tSmartStorageSessionWithDelay none(tCaseInsensitiveWString(), 0, 0, failed);
  EXPECT_EQ(none.get(), nullptr);
  EXPECT_EQ(failed.code, -200220);

  tBroker::releaseSession(localSession, status);
  tBroker::releaseSession(pairSession, status);
}

}  // namespace
