#include <gtest/gtest.h>

#include <map>

#include "qwms/caches/tObjectCache.h"
#include "testViews.h"

namespace {

using namespace nTest;
using enum tStorageClass;

TEST(ObjectCache, KeepsOneEntryPerGUIDAndPerName) {
  tStatus2 status;
  tObjectCache<tPropertyBag> cache(status);
  cache.put(tSSGUID{1}, u"Task0", nullptr, status);
  cache.put(tSSGUID{2}, u"task12", nullptr, status);
  cache.put(tSSGUID{3}, u"Scale1", nullptr, status);
  cache.put(tSSGUID{4}, u"Task", nullptr, status);
  std::vector<tCaseInsensitiveWString> suffixes;
  cache.appendNameSuffixesForPrefix(u"Task", suffixes, status);
  std::sort(suffixes.begin(), suffixes.end());
  EXPECT_EQ(suffixes, (std::vector<tCaseInsensitiveWString>{u"", u"0", u"12"}));

  cache.rename(tSSGUID{1}, u"TASK0", status);
  tSSGUID found;
  EXPECT_TRUE(cache.findGUIDByName(u"task0", found, status));
  EXPECT_EQ(found, tSSGUID{1});
  cache.rename(tSSGUID{1}, u"Scale1", status);
  EXPECT_FALSE(cache.holds(tSSGUID{3}));
  cache.put(tSSGUID{5}, u"TASK12", nullptr, status);
  EXPECT_FALSE(cache.holds(tSSGUID{2}));
  EXPECT_EQ(cache.size(), 3u);
  tStatus2 absent;
  EXPECT_EQ(cache.get(tSSGUID{9}, absent), nullptr);
  EXPECT_EQ(absent.code, -201233);
  tStatus2 renaming;
  cache.rename(tSSGUID{9}, u"x", renaming);
  EXPECT_EQ(renaming.code, -201233);
  EXPECT_EQ(status.code, 0);
}

TEST(ObjectClassIndex, AgreesWithAnOrderedMapThroughGrowthAndRemovals) {
  tObjectClassIndex index;
  std::map<tSSGUID, tStorageClass> expected;
  std::uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  const tStorageClass classes[] = {Channel, Task, Device};
  // Few distinct GUIDs, so that sets, removals of the wrong class and re-insertions meet often.
  for (int step = 0; step < 20000; ++step) {
    const tSSGUID id{next() % 3000 + 1};
    const tStorageClass storageClass = classes[next() % 3];
    if (next() % 3 == 0) {
      index.eraseIfOf(id, storageClass);
      auto found = expected.find(id);
      if (found != expected.end() && found->second == storageClass) expected.erase(found);
    } else {
      index.set(id, storageClass);
      expected[id] = storageClass;
    }
  }
  for (std::uint32_t value = 1; value <= 3000; ++value) {
    const tStorageClass* found = index.find(tSSGUID{value});
    auto wanted = expected.find(tSSGUID{value});
    ASSERT_EQ(found != nullptr, wanted != expected.end()) << value;
    if (found) {
      EXPECT_EQ(*found, wanted->second) << value;
    }
  }
}

TEST(ObjectClassIndex, RekeyKeepsTheClassThatTheNewGUIDHas) {
  tObjectClassIndex index;
  index.set(tSSGUID{1}, Channel);
  index.set(tSSGUID{2}, Task);
  index.rekey(tSSGUID{1}, tSSGUID{2}, Channel);
  EXPECT_EQ(index.find(tSSGUID{1}), nullptr);
  EXPECT_EQ(*index.find(tSSGUID{2}), Task);
  index.rekey(tSSGUID{7}, tSSGUID{8}, Scale);
  EXPECT_EQ(*index.find(tSSGUID{8}), Scale);
  index.rekey(tSSGUID{8}, tSSGUID{9}, Device);
  EXPECT_EQ(index.find(tSSGUID{8}), nullptr);
  EXPECT_EQ(*index.find(tSSGUID{9}), Device);
}

class ObjectAccessor : public tViewFixture {};

TEST_F(ObjectAccessor, TracksEachChangeInOneList) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(session(), status);
  tPropertyBagAccessor& bags = *writer.getPropertyBagAccessor(status);
  std::lock_guard hold(bags.mutex());
  const tSSGUID added{1}, stored{2};
  bags.markAdded(Device, added, status);
  bags.markModified(added, Device, status);
  EXPECT_TRUE(bags.getModifiedObjects(Device, status).empty());
  bags.markDeleted(added, Device, status);
  EXPECT_TRUE(bags.getAddedObjects(Device, status).empty());
  EXPECT_TRUE(bags.getDeletedObjects(Device, status).empty());
  bags.markModified(stored, Device, status);
  bags.markDeleted(stored, Device, status);
  EXPECT_TRUE(bags.getModifiedObjects(Device, status).empty());
  EXPECT_EQ(bags.getDeletedObjects(Device, status).ids(), std::vector<tSSGUID>{stored});
  tStatus2 null;
  EXPECT_EQ(bags.getStorageClassForObject(tSSGUID{}, null), None);
  EXPECT_EQ(null.code, -201233);
}

TEST_F(ObjectAccessor, AddedThenDeletedReachesNoStoreAndDeletedStaysDeleted) {
  tStatus2 status;
  iStorageSession* shared = session();
  tSSGUID kept;
  {
    tStorageSessionWriterWithLock writer(shared, status);
    kept = writer.addObject(Device, named(Device, u"Kept"), status);
    const tSSGUID passing = writer.addObject(Device, named(Device, u"Passing"), status);
    writer.deleteObject(passing, 0, status);
    std::vector<tSSGUID> added, deleted;
    writer.getPropertyBagAccessor(status)->commitChanges(added, deleted, status);
    EXPECT_EQ(added.size(), 1u);
    EXPECT_TRUE(deleted.empty());
    EXPECT_NE(added.front(), kept);
    kept = added.front();
    writer.getSession(status)->getPrimaryAccessor(status)->commit(status);
  }
  tStorageSessionWriterWithLock writer(shared, status);
  writer.setAttributeU32(kept, 8906, 1, status);
  writer.deleteObject(kept, 0, status);
  std::vector<tSSGUID> added, deleted;
  tPropertyBagAccessor& bags = *writer.getPropertyBagAccessor(status);
  EXPECT_TRUE(bags.getModifiedObjects(Device, status).empty());
  bags.commitChanges(added, deleted, status);
  EXPECT_EQ(deleted, std::vector<tSSGUID>{kept});
  EXPECT_EQ(status.code, 0);
}

}  // namespace
