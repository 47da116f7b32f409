/*
 * These tests check the scale manager, which keeps working copies of scales for a storage URL
 * apart from the stored ones. Short-lived managers on the same URL see the same working copies,
 * while the fixture's helpers go to the session directly to store a scale or to ask whether it is
 * stored. Changes reach the store through saveScale and deleteScale, which need a manager made
 * with a third URL as destination.
 */
#include <gtest/gtest.h>

#include "qwms/scales/tScaleManager.h"
#include "testSpecifications.h"

namespace {

using namespace nTest;

class ScaleManager : public tSpecificationStoreFixture {
 protected:
  /// Stores a scale through the session, as another program would have.
  void store(std::u16string_view name) {
    tStatus2 status;
    tStorageSessionSpecWriterWithLock writer(session, status);
    writer.addScale(scale(name, kScaleTypeLinear), status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  bool isStored(std::u16string_view name) {
    tStatus2 status;
    tStorageSessionSpecReaderWithLock reader(session, status);
    tScaleSpecification found;
    // The status is dropped, so a failed read also counts as not stored.
    return reader.getScaleSpecification(tCaseInsensitiveWString(name), found, status) == 1;
  }
};

TEST_F(ScaleManager, AWorkingCopyIsSharedByManagersOfTheURLAndNotStored) {
  tStatus2 status;
  // The manager is a temporary that is gone at the end of the statement; the next one still finds
  // the copy.
  tScaleManager(url, url, status).addScale(scale(u"Gain", kScaleTypeTable), status);
  tScaleSpecification found;
  EXPECT_EQ(tScaleManager(url, url, status).getScale(u"gain", found, status), 1u);
  EXPECT_EQ(found.getScaleType(status), kScaleTypeTable);
  EXPECT_EQ(status.code, 0);
  EXPECT_FALSE(isStored(u"Gain"));
  // The working set outlives the managers until the scale is deleted.
  tScaleManager(url, url, url, status).deleteScale({u"Gain"}, status);
  EXPECT_EQ(tScaleManager(url, url, status).getScale(u"Gain", found, status), 0u);
  // Unlike the session's reader, the manager treats an unknown name as an error.
  EXPECT_EQ(status.code, -200378);
}

TEST_F(ScaleManager, NewNamesAreCheckedAndMustNotBeStored) {
  store(u"Stored");
  const struct {
    std::u16string_view name;
    std::int32_t code;
  } cases[] = {{u"Stored", -200356}, {u" Gain", -200553}, {u"T/ a/Gain", -200553}, {u"Fine", 0}};
  for (const auto& [name, code] : cases) {
    // Each case gets a fresh status, so one refusal cannot carry over into the next. The name T/
    // a/Gain shows that a leading space is refused in any part of a name, not only at its start.
    tStatus2 status;
    tScaleManager(url, url, status).addScale(scale(name, kScaleTypeLinear), status);
    EXPECT_EQ(status.code, code) << std::string(name.begin(), name.end());
  }
  tStatus2 status;
  // createScale is the counterpart of addScale: it needs a scale that is already stored and
  // refuses an unknown one.
  tScaleManager(url, url, status).createScale(scale(u"Unknown", kScaleTypeLinear), status);
  EXPECT_EQ(status.code, -200378);
}

TEST_F(ScaleManager, SavingStoresTheCopyAndDropsItUnderItsOwnName) {
  store(u"Stored");
  tStatus2 status;
  tScaleManager manager(url, url, url, status);
  manager.createScale(scale(u"Stored", kScaleTypePolynomial), status);
  // The third argument is the name to save under and the fourth allows overwriting. With 0 the
  // second save to Copy is refused with -200356; an empty name with 1 replaces the stored scale
  // under its own name.
  manager.saveScale(scale(u"Stored", kScaleTypePolynomial), u"Copy", 0, status);
  EXPECT_TRUE(isStored(u"Copy"));
  manager.saveScale(scale(u"Stored", kScaleTypePolynomial), u"Copy", 0, status);
  EXPECT_EQ(status.code, -200356);
  tStatus2 overwriting;
  manager.saveScale(scale(u"Stored", kScaleTypePolynomial), u"", 1, overwriting);
  EXPECT_EQ(overwriting.code, 0);
  tScaleSpecification found;
  EXPECT_EQ(manager.getScaleProperty(u"Stored", found, overwriting), 1u);
  EXPECT_EQ(found.getScaleType(overwriting), kScaleTypePolynomial);

  // Without a destination nothing is saved or deleted.
  tStatus2 refused;
  tScaleManager(url, url, refused).deleteScale({u"Stored"}, refused);
  EXPECT_EQ(refused.code, -229750);
  // An unknown name in the list saves none of the list's deletions.
  tStatus2 deleting;
  // Copy could be deleted by itself, but Missing fails the whole call, so Copy stays stored.
  manager.deleteScale({u"Copy", u"Missing"}, deleting);
  EXPECT_EQ(deleting.code, -200378);
  EXPECT_TRUE(isStored(u"Copy"));
}

}  // namespace
