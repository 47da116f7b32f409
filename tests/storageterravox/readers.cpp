// What a save checks of devices and banks: a bank's name, class and device, and the network addresses of
// real devices.

#include "fixture.h"
#include "qwms/classReaders/iStorageSessionClassReader.h"
#include "qwms/classes/modularProducts.h"
#include "qwsdxu/reportables.h"
#include "qwsdxu/tStatus2Description.h"

namespace {

using namespace nTest;

/// The device's bank of that number in the session.
tSSGUID bankOf(const tStorageSessionReaderWithLock& reader, const tSSGUID& device, std::uint32_t number) {
  tStatus2 status;
  return nStorageSessionTerravox::getBank(reader, device, number, status);
}

/// The texts that the description reports under the usage, in order.
std::vector<std::u16string> textsUnder(const tStatus2& status, std::int32_t usage) {
  std::vector<std::u16string> texts;
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  for (std::uint32_t i = 0; description && i < description->getNumberOfReportItems(); ++i) {
    using tText = nQWSDX100::tIntrinsicTypeReportable<std::u16string>;
    if (const tText* item = description->getReportableAtIndex<tText>(i);
        item && description->getUsageTypeAtIndex(i) == usage && !item->values.empty())
      texts.push_back(item->values.front());
  }
  return texts;
}

TEST_F(tTerravoxFixture, ABankIsNamedAfterItsDeviceAndNumberWithoutRegardToCase) {
  tStatus2 status;
  const tString device = saveDevice(kDevice3, 1, status);
  ASSERT_EQ(status.code, 0);
  const struct {
    std::u16string suffix;
    std::int32_t code;
  } cases[] = {{u"-BANK2", 0}, {u"-Bank02", -209858}, {u"-Bank4", -209858}, {u"Bank2", -209858}};
  for (const auto& [suffix, code] : cases) {
    tStatus2 saving;
    tStorageSessionWriterWithLock writer(session, saving);
    const tSSGUID bank = bankOf(writer, find(tStorageClass::TerravoxDevice, device), 2);
    writer.setAttributeString(bank, 9553, tString(device.str() + suffix), saving);
    writer.save(saving);
    EXPECT_EQ(saving.code, code) << narrowed(suffix);
    if (saving.isFatal()) writer.revert(status);
  }
  EXPECT_EQ(status.code, 0);
}

TEST_F(tTerravoxFixture, ABankWithAForeignAttributeOrNumberZeroIsRefused) {
  tStatus2 status;
  const tString device = saveDevice(kDevice3, 1, status);
  ASSERT_EQ(status.code, 0);
  const struct {
    const char* what;
    std::u16string suffix;
    std::uint32_t number;
    tAttributeID foreign;
    std::int32_t code;
  } cases[] = {{"foreign attribute", u"-Bank3", 3, 10679, -201040},
               {"bank number 0, which no bank class has", u"-Bank0", 0, 0, -229750}};
  for (const auto& [what, suffix, number, foreign, code] : cases) {
    tStatus2 saving;
    tStorageSessionWriterWithLock writer(session, saving);
    const tSSGUID bank = bankOf(writer, find(tStorageClass::TerravoxDevice, device), 3);
    if (foreign) writer.setAttributeString(bank, foreign, tString(u"Elsewhere"), saving);
    writer.setAttributeU32(bank, 12656, number, saving);
    writer.setAttributeString(bank, 9553, tString(device.str() + suffix), saving);
    ASSERT_EQ(saving.code, 0) << what;
    writer.save(saving);
    EXPECT_EQ(saving.code, code) << what;
    writer.revert(status);
  }
  EXPECT_EQ(status.code, 0);
}

TEST_F(tTerravoxFixture, ABankThatNamesNoStoredDeviceIsRefused) {
  tStatus2 status;
  const tString device = saveDevice(kDevice3, 1, status);
  ASSERT_EQ(status.code, 0);
  tStorageSessionWriterWithLock writer(session, status);
  const tSSGUID bank = bankOf(writer, find(tStorageClass::TerravoxDevice, device), 1);
  writer.setAttributeString(bank, 12657, tString(u"Nowhere"), status);
  writer.setAttributeString(bank, 9553, tString(u"Nowhere-Bank1"), status);
  ASSERT_EQ(status.code, 0);
  writer.save(status);
  EXPECT_EQ(status.code, -201235);
}

TEST_F(tTerravoxFixture, ABankOfAnotherModelFailsOnlyItsDescriptionWithBothProductTypes) {
  tStatus2 status;
  const tString device = saveDevice(kDevice3, 1, status);
  ASSERT_EQ(status.code, 0);
  tStorageSessionWriterWithLock writer(session, status);
  const tSSGUID bank = bankOf(writer, find(tStorageClass::TerravoxDevice, device), 1);
  writer.setAttributeString(bank, 1585, tString(u"TVX-4200"), status);
  writer.setAttributeGUID(bank, 10688, kDigitalBank, status);
  ASSERT_EQ(status.code, 0);
  const iStorageSessionClassReader* reader =
      getClassReaderForStorageClass(tStorageClass::TerravoxBank, status);
  tStatus2 description;
  EXPECT_TRUE(reader->isInIllegalState(writer, bank, description, status));
  EXPECT_EQ(description.code, -209854);
  EXPECT_EQ(textsUnder(description, 291), (std::vector<std::u16string>{u"TVX-4200", u"TVX-4300"}));
  EXPECT_EQ(textsUnder(description, 402), std::vector<std::u16string>{device.str()});
  EXPECT_EQ(status.code, 0);
  writer.save(status);
  EXPECT_EQ(status.code, -209854);
}

TEST_F(tTerravoxFixture, RealDevicesOfOneClassMayNotShareAnAddressAndSimulatedOnesMay) {
  for (const std::uint32_t simulated : {0u, 1u}) {
    tStatus2 status;
    const tString first = saveDevice(kDevice3, simulated, status);
    const tString second = saveDevice(kDevice3, simulated, status);
    ASSERT_EQ(status.code, 0) << simulated;
    tStorageSessionWriterWithLock writer(session, status);
    for (const tString& name : {first, second})
      writer.setAttributeString(find(tStorageClass::TerravoxDevice, name), 10892, tString(u"10.0.0.7"),
                                status);
    writer.save(status);
    EXPECT_EQ(status.code, simulated ? 0 : -201370) << simulated;
    tStatus2 clearing;
    writer.revert(clearing);
    for (const tString& name : {first, second})
      writer.deleteObject(find(tStorageClass::TerravoxDevice, name), 1, clearing);
    writer.save(clearing);
    EXPECT_EQ(clearing.code, 0);
  }
}

}  // namespace

namespace {

using namespace nTest;

TEST_F(tTerravoxFixture, ADeviceWithAnIllegalNameIsRefusedNamingItAsADevice) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(session, status);
  const tSSGUID device = nStorageSessionMultiClass::createProduct(writer, kDevice1, 1, status);
  ASSERT_EQ(status.code, 0);
  // The name is checked before anything else of the device's identity, and the device is named as one.
  tStatus2 description;
  writer.setAttributeString(device, 9553, u"Bad/Name", status);
  EXPECT_EQ(writer.isInIllegalStateForDestination(device, writer, description, status), 1u);
  EXPECT_LT(description.code, 0);
  EXPECT_EQ(textsUnder(description, 1), std::vector<std::u16string>{u"Bad/Name"});
  EXPECT_TRUE(textsUnder(description, 409).empty());
  EXPECT_EQ(status.code, 0);
  // A save reaches its objects in no fixed order, and the banks, which still name the old device, are
  // refused too; so the device's own check is asked here.
  tStatus2 reverting;
  writer.revert(reverting);
}

}  // namespace
