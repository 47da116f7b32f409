// Editing sessions through the configuration client interface: tokens, the copy and the source.

#include <atomic>
#include <thread>

#include "fixture.h"

namespace {

using namespace nTest;

TEST_F(tConfigUIFixture, ObjectsMadeInTheCopyReachTheSourceOnlyWhenSaved) {
  tStatus2 status;
  const std::uint32_t token = api::getConfigUISession(u"", 1, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(token & 0xF0000000u, 0xC0000000u);
  EXPECT_EQ(api::getConfigUISourceStorageSessionToken(token, status) & 0xFF000000u, 0xCC000000u);

  tSSGUID chassis, module;
  api::createNewObjectForInMemoryStorageSession(token, kChassis8, {}, tStorageClass::ZMODChassis, 1, 0,
                                                chassis, status);
  api::createNewObjectForInMemoryStorageSession(token, kInputModule, chassis, tStorageClass::ZMODModule, 0, 1,
                                                module, status);
  ASSERT_EQ(status.code, 0);
  ASSERT_FALSE(chassis.isNull());
  ASSERT_FALSE(module.isNull());
  EXPECT_TRUE(stored(tStorageClass::ZMODChassis).empty());
  EXPECT_TRUE(stored(tStorageClass::ZMODModule).empty());

  tSSGUID savedChassis;
  api::saveObjectInSourceStorage(token, chassis, savedChassis, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(stored(tStorageClass::ZMODChassis), std::vector<tSSGUID>{savedChassis});
  const std::vector<tSSGUID> modules = stored(tStorageClass::ZMODModule);
  ASSERT_EQ(modules.size(), 1u);
  // The saved chassis is the copy's counterpart now.
  tSSGUID matching;
  api::getMatchingGUIDFromInMemoryStorage(token, savedChassis, matching, status);
  EXPECT_EQ(matching, chassis);

  // Rename and delete act on the source at once; the module follows the new name.
  api::renameObjectInSourceStorage(token, savedChassis, u"RenamedChassis", status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(storedName(savedChassis), u"RenamedChassis");
  {
    iStorageSession* session = api::getSession(u"", status);
    tStorageSessionReaderWithLock* reader = api::beginReadOperation(session, status);
    tSSGUID parent;
    api::getObjectParent(reader, modules.front(), parent, status);
    EXPECT_EQ(parent, savedChassis);
    api::endReadOperation(reader, status);
    api::releaseSession(session, status);
  }
  api::deleteObjectFromSourceStorage(token, savedChassis, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_TRUE(stored(tStorageClass::ZMODChassis).empty());
  EXPECT_TRUE(stored(tStorageClass::ZMODModule).empty());

  api::releaseConfigUISession(token, status);
  EXPECT_EQ(api::getConfigUISourceStorageSessionToken(token, status), 0u);
  EXPECT_EQ(status.code, -50020);
  // A second release reports nothing, whatever the status holds.
  api::releaseConfigUISession(token, status);
  EXPECT_EQ(status.code, -50020);
}

TEST_F(tConfigUIFixture, ASessionWithoutCopyRefusesEditsOfTheCopy) {
  tStatus2 status;
  const std::uint32_t token = api::getConfigUISession(u"", 0, status);
  ASSERT_EQ(status.code, 0);
  const struct {
    const char* call;
    std::function<void(tStatus2&)> edit;
  } cases[] = {
      {"create",
       [&](tStatus2& each) {
         tSSGUID made;
         api::createNewObjectForInMemoryStorageSession(token, kChassis8, {}, tStorageClass::ZMODChassis, 1, 0,
                                                       made, each);
       }},
      {"attribute",
       [&](tStatus2& each) { api::setInMemoryStorageAttributeU32(token, kChassis8, 10686, 1, each); }},
      {"name", [&](tStatus2& each) { api::setDefaultNameForPXIDevice(token, kChassis8, 1, 2, each); }},
      {"save",
       [&](tStatus2& each) {
         tSSGUID saved;
         api::saveObjectInSourceStorage(token, kChassis8, saved, each);
       }},
  };
  for (const auto& [call, edit] : cases) {
    tStatus2 each;
    edit(each);
    EXPECT_EQ(each.code, -50004) << call;
  }
  EXPECT_TRUE(stored(tStorageClass::ZMODChassis).empty());
  api::releaseConfigUISession(token, status);
}

TEST_F(tConfigUIFixture, AReleaseDuringAnotherThreadsCallsFreesTheSessionAfterThem) {
  tStatus2 status;
  const std::uint32_t token = api::getConfigUISession(u"", 1, status);
  ASSERT_EQ(status.code, 0);
  std::atomic<int> calls{0};
  std::int32_t last = 0;
  std::thread user([&] {
    for (;;) {
      tStatus2 each;
      tSSGUID made;
      api::createNewObjectForInMemoryStorageSession(token, kChassis4, {}, tStorageClass::ZMODChassis, 1, 0,
                                                    made, each);
      ++calls;
      if (each.isFatal()) return void(last = each.code);
    }
  });
  while (calls.load() < 3) std::this_thread::yield();
  api::releaseConfigUISession(token, status);
  user.join();
  EXPECT_EQ(last, -50020);
  EXPECT_EQ(status.code, 0);
}

TEST(ConfigUINames, EveryUsageAppliesTheNamingRules) {
  // Usages 0, 1 and 2 check as kinds 0, 1 and 5, which share their rules; an unknown usage checks as kind 0.
  for (const std::uint32_t usage : {0u, 1u, 2u, 7u}) {
    tStatus2 accepted, refused;
    api::checkName(u"Dev1", static_cast<api::tUsageType>(usage), accepted);
    api::checkName(u"", static_cast<api::tUsageType>(usage), refused);
    EXPECT_EQ(accepted.code, 0) << usage;
    EXPECT_EQ(refused.code, -200467) << usage;
  }
}

}  // namespace
