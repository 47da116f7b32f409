#include <gtest/gtest.h>

#include "testViews.h"

namespace {

using namespace nTest;
using enum tStorageClass;

class TypedAttributes : public tViewFixture {
 protected:
  void SetUp() override {
    tViewFixture::SetUp();
    tStatus2 status;
    {
      tStorageSessionWriterWithLock writer(session(), status);
      tPropertyBag bag = named(Device, u"Dev1");
      bag.setValue(6271, tValue<std::int32_t>(-7), status);
      writer.addObject(Device, bag, status);
      writer.save(status);
    }
    ASSERT_EQ(status.code, 0);
    writer = std::make_unique<tStorageSessionWriterWithLock>(session(), status);
    writer->getObjectGUIDFromName(Device, u"Dev1", device, status);
    ASSERT_EQ(status.code, 0);
  }
  void TearDown() override {
    writer.reset();
    tViewFixture::TearDown();
  }
  std::unique_ptr<tStorageSessionWriterWithLock> writer;
  tSSGUID device;
};

TEST_F(TypedAttributes, ReadEachKindOnlyAsItself) {
  tStatus2 status;
  writer->setAttributeBool(device, 8906, 2, status);
  writer->setAttributeF64Vtr(device, 9517, {1.5, 2.5}, status);
  writer->setAttributeGUID(device, 10688, tSSGUID{5}, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(writer->getAttributeBool(device, 8906, status), 2u);
  EXPECT_EQ(writer->getAttributeI32(device, 6271, status), -7);
  std::vector<double> values;
  writer->getAttributeF64Vtr(device, 9517, values, status);
  EXPECT_EQ(values, (std::vector<double>{1.5, 2.5}));
  tSSGUID classID;
  writer->getAttributeGUID(device, 10688, classID, status);
  EXPECT_EQ(classID, tSSGUID{5});
  EXPECT_EQ(status.code, 0);

  tStatus2 wrong;
  EXPECT_EQ(writer->getAttributeU32(device, 6271, wrong), 0u);
  EXPECT_EQ(wrong.code, -89000);
  tStatus2 overwrite;
  writer->setAttributeU32(device, 6271, 3, overwrite);
  EXPECT_EQ(overwrite.code, -89000);
  EXPECT_EQ(writer->getAttributeI32(device, 6271, status), -7);

  tStatus2 missing;
  tCaseInsensitiveWString text = u"untouched";
  writer->getAttributeString(device, 4148, text, missing);
  EXPECT_EQ(missing.code, -201266);
  EXPECT_EQ(usagesOf(missing), (std::vector<tUsage>{43, 409}));
  EXPECT_EQ(text.str(), u"untouched");

  tStatus2 null;
  writer->setAttributeU32(tSSGUID{}, 8906, 1, null);
  EXPECT_EQ(null.code, -201233);
  tStatus2 failed;
  nQWKVRF100::raise(failed, kErrorInvalidArgument);
  writer->setAttributeU32(device, 8906, 9, failed);
  EXPECT_EQ(writer->getAttributeU32(device, 8906, status), 2u);
}

TEST_F(TypedAttributes, RecordEachObjectOnceAndNamesAtOnce) {
  tStatus2 status;
  tPropertyBagAccessor& bags = *writer->getPropertyBagAccessor(status);
  writer->setAttributeU32(device, 8906, 1, status);
  writer->setAttributeU32(device, 8906, 0, status);
  EXPECT_EQ(bags.getModifiedObjects(Device, status).ids(), std::vector<tSSGUID>{device});
  const tSSGUID added = writer->addObject(Device, named(Device, u"Dev2"), status);
  writer->setAttributeU32(added, 8906, 1, status);
  EXPECT_EQ(bags.getModifiedObjects(Device, status).ids().size(), 1u);
  EXPECT_EQ(bags.getAddedObjects(Device, status).ids(), std::vector<tSSGUID>{added});

  writer->setAttributeString(device, 9553, u"Renamed", status);
  tSSGUID found;
  writer->getObjectGUIDFromName(Device, u"renamed", found, status);
  EXPECT_EQ(found, device);
  tStatus2 old;
  writer->getObjectGUIDFromName(Device, u"Dev1", found, old);
  EXPECT_EQ(old.code, -201233);
  EXPECT_EQ(usagesOf(old), std::vector<tUsage>{409});
  EXPECT_EQ(status.code, 0);
}

TEST_F(TypedAttributes, ReaderNamesAndUniqueNames) {
  tStatus2 status;
  for (const char16_t* name : {u"Dev10", u"dev2", u"Dev3"})
    writer->addObject(Device, named(Device, name), status);
  EXPECT_EQ(names(*writer, Device), (std::vector<std::u16string>{u"Dev1", u"dev2", u"Dev3", u"Dev10"}));
  std::vector<tCaseInsensitiveWString> sorted;
  writer->appendObjectNamesForStorageClassSortedByName(Device, sorted, status);
  EXPECT_EQ(sorted.size(), 4u);

  const struct {
    std::u16string_view proposed;
    std::u16string_view unique;
  } cases[] = {{u"Free", u"Free"}, {u"Dev1", u"Dev4"}, {u"DEV10", u"DEV11"}, {u"dev3", u"dev4"}};
  for (const auto& [proposed, unique] : cases) {
    tCaseInsensitiveWString result;
    writer->getUniqueName(Device, tCaseInsensitiveWString(proposed), result, status);
    EXPECT_EQ(result.str(), unique) << narrow(proposed);
  }
  tSSGUID other;
  EXPECT_FALSE(writer->findOtherObjectWithSameName(device, other, status));
  EXPECT_EQ(status.code, 0);
}

TEST_F(TypedAttributes, AReaderWithoutASessionAnswersMinus50004) {
  tStatus2 status;
  tStorageSessionReaderWithLock reader(nullptr, status);
  EXPECT_EQ(status.code, -201234);
  tStatus2 later;
  EXPECT_EQ(reader.getStorageClassForObject(device, later), None);
  EXPECT_EQ(later.code, -50004);
  tStatus2 failed;
  nQWKVRF100::raise(failed, kErrorInvalidArgument);
  tStorageSessionReaderWithLock idle(session(), failed);
  EXPECT_EQ(failed.code, -50150);
}

}  // namespace
