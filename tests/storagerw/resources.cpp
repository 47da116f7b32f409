#include <gtest/gtest.h>

#include "qwms/resources/tResourceStorageInMemory.h"
#include "testViews.h"

namespace {

using namespace nTest;
using enum tStorageClass;

class ResourceStorage : public testing::Test {
 protected:
  static tPropertyBag device(std::u16string_view name, std::uint32_t marker = 0) {
    tStatus2 status;
    tPropertyBag bag;
    bag.setValue(9553, tValue<tCaseInsensitiveWString>(tCaseInsensitiveWString(name)), status);
    bag.setValue(8906, tValue<std::uint32_t>(marker), status);
    return bag;
  }
  tSSGUID find(std::u16string_view name) {
    tStatus2 status;
    return storage.getObjectGUIDFromName(Device, tCaseInsensitiveWString(name), status);
  }
  std::uint32_t marker(const tSSGUID& id) {
    tStatus2 status;
    tPropertyBag bag;
    storage.getProperties(id, bag, status);
    std::uint32_t value = 0;
    bag.findTypedAttribute(8906, value, status);
    return value;
  }

  tStatus2 construction;
  tResourceStorageInMemory storage{construction};
};

TEST_F(ResourceStorage, NumbersEachTransactionOnceAndRevertsToTheCommittedOne) {
  tStatus2 status;
  EXPECT_EQ(storage.getLastChangeNumber(), 0u);
  const tSSGUID first = storage.addObject(Device, device(u"Dev1"), status);
  EXPECT_EQ(storage.getLastChangeNumber(), 1u);
  storage.addObject(Device, device(u"Dev2"), status);
  EXPECT_EQ(storage.getLastChangeNumber(), 1u);
  storage.commit(status);
  storage.revert(status);
  EXPECT_EQ(storage.getLastChangeNumber(), 1u);
  storage.deleteObject(first, status);
  storage.addObject(Device, device(u"Dev1", 9), status);
  EXPECT_EQ(storage.getLastChangeNumber(), 2u);
  storage.revert(status);
  EXPECT_EQ(storage.getLastChangeNumber(), 1u);
  EXPECT_EQ(find(u"dev1"), first);
  EXPECT_EQ(marker(first), 0u);
  storage.addObject(Device, device(u"Dev3"), status);
  EXPECT_EQ(storage.getLastChangeNumber(), 2u);
  EXPECT_EQ(status.code, 0);
}

TEST_F(ResourceStorage, SwapsNamesInOneTransactionAndRevertsThem) {
  tStatus2 status;
  const tSSGUID a = storage.addObject(Device, device(u"Dev1", 1), status);
  const tSSGUID b = storage.addObject(Device, device(u"Dev2", 2), status);
  storage.commit(status);
  // A save writes one object at a time: for a moment both carry the same name.
  storage.replaceObject(a, device(u"Dev2", 1), status);
  EXPECT_EQ(find(u"Dev2"), a);
  storage.replaceObject(b, device(u"Dev1", 2), status);
  EXPECT_EQ(find(u"Dev1"), b);
  EXPECT_EQ(find(u"Dev2"), a);
  storage.revert(status);
  EXPECT_EQ(find(u"Dev1"), a);
  EXPECT_EQ(find(u"Dev2"), b);
  storage.replaceObject(a, device(u"Dev5", 1), status);
  storage.addObject(Device, device(u"Dev1", 7), status);
  storage.commit(status);
  EXPECT_EQ(marker(find(u"Dev1")), 7u);
  EXPECT_EQ(find(u"Dev5"), a);
  EXPECT_EQ(status.code, 0);
}

TEST_F(ResourceStorage, RevertDropsWhatTheTransactionCreatedAndRestoresWhatItDeleted) {
  tStatus2 status;
  const tSSGUID kept = storage.addObject(Device, device(u"Dev1", 1), status);
  storage.commit(status);
  const tSSGUID created = storage.addObject(Device, device(u"Dev2", 2), status);
  storage.replaceObject(created, device(u"Dev3", 3), status);
  storage.deleteObject(storage.addObject(Device, device(u"Dev4", 4), status), status);
  storage.deleteObject(kept, status);
  storage.revert(status);
  EXPECT_EQ(find(u"Dev1"), kept);
  EXPECT_EQ(marker(kept), 1u);
  for (std::u16string_view name : {u"Dev2", u"Dev3", u"Dev4"}) EXPECT_TRUE(find(name).isNull());
  EXPECT_EQ(storage.getStorageClassForObject(created, status), None);
  // An object created by an earlier transaction is journalled like any other once that one is committed.
  const tSSGUID later = storage.addObject(Device, device(u"Dev6", 6), status);
  storage.commit(status);
  storage.replaceObject(later, device(u"Dev7", 7), status);
  storage.deleteObject(later, status);
  storage.revert(status);
  EXPECT_EQ(find(u"Dev6"), later);
  EXPECT_EQ(marker(later), 6u);
  EXPECT_EQ(status.code, 0);
}

TEST_F(ResourceStorage, ListsInNameOrderAndAnswersForUnknownObjects) {
  tStatus2 status;
  for (const char16_t* name : {u"Dev10", u"Dev2", u"dev1"}) storage.addObject(Device, device(name), status);
  std::vector<tSSGUID> sorted;
  storage.appendObjectsForStorageClassSortedByName(Device, sorted, status);
  ASSERT_EQ(sorted.size(), 3u);
  const tSSGUID expected[] = {find(u"Dev1"), find(u"Dev2"), find(u"Dev10")};
  EXPECT_TRUE(std::equal(sorted.begin(), sorted.end(), expected));
  EXPECT_EQ(storage.getStorageClassForObject(tSSGUID{99}, status), None);
  EXPECT_EQ(status.code, 0);

  const struct {
    const char* what;
    std::function<void(tStatus2&)> call;
    std::int32_t code;
  } cases[] = {
      {"properties",
       [&](tStatus2& s) {
         tPropertyBag bag;
         storage.getProperties(tSSGUID{99}, bag, s);
       },
       -201233},
      {"delete", [&](tStatus2& s) { storage.deleteObject(tSSGUID{99}, s); }, -201233},
      {"class", [&](tStatus2& s) { storage.addObject(FileHeader, device(u"x"), s); }, -50150},
      {"replace", [&](tStatus2& s) { storage.replaceObject(tSSGUID{99}, device(u"x"), s); }, -50150},
      {"name", [&](tStatus2& s) { storage.addObject(Device, tPropertyBag(), s); }, -201266},
  };
  for (const auto& [what, call, code] : cases) {
    tStatus2 own;
    call(own);
    EXPECT_EQ(own.code, code) << what;
  }
  std::vector<tStorageClass> classes{Device};
  storage.getSupportedStorageClasses(classes, status);
  EXPECT_EQ(classes.size(), 21u);
}

TEST_F(ResourceStorage, FindsATasksOwnChannels) {
  tStatus2 status;
  tPropertyBag channel;
  channel.setValue(8977, tValue<tCaseInsensitiveWString>(u"T/a"), status);
  const tSSGUID own = storage.addObject(Channel, channel, status);
  tPropertyBag task;
  task.setValue(4726, tValue<tCaseInsensitiveWString>(u"T"), status);
  task.setValue(4723, tValue<std::vector<tCaseInsensitiveWString>>({u"global", u"T/a"}), status);
  const tSSGUID id = storage.addObject(Task, task, status);
  tPropertyBag read;
  std::vector<tSSGUID> dependents;
  storage.getPropertiesAndDependentObjects(id, read, dependents, status);
  EXPECT_EQ(dependents, std::vector<tSSGUID>{own});
  EXPECT_EQ(status.code, 0);

  task.setValue(4723, tValue<std::vector<tCaseInsensitiveWString>>({u"T/missing"}), status);
  storage.replaceObject(id, task, status);
  tStatus2 missing;
  dependents.clear();
  storage.getPropertiesAndDependentObjects(id, read, dependents, missing);
  EXPECT_EQ(missing.code, -201072);
  EXPECT_EQ(usagesOf(missing), std::vector<tUsage>{0});

  std::vector<tSSGUID> global;
  storage.appendObjectsMatching(tGlobalChannelFilter(), global, status);
  EXPECT_TRUE(global.empty());
}

}  // namespace
