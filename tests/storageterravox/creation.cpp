// Creating a device makes all of its banks, each of its class for its position, and a new session reads
// them back.

#include "fixture.h"
#include "qwms/classes/modularProducts.h"

namespace {

using namespace nTest;

TEST_F(tTerravoxFixture, EveryDeviceOfTheCatalogueIsCreatedSimulatedWithItsBanksAndReadsBackAfterASave) {
  const struct {
    tSSGUID deviceClass;
    std::uint32_t productNumber;
    std::vector<tSSGUID> bankClasses;
    std::u16string name;
  } cases[] = {{kDevice3, 30090, {kInputBank, kInputBank, kOutputBank}, u"Terravox1"},
               {kDevice1, 30093, {kDigitalBank}, u"Terravox2"}};
  for (const auto& [deviceClass, productNumber, bankClasses, defaultName] : cases) {
    tStatus2 status;
    const tString name = saveDevice(deviceClass, 1, status);
    ASSERT_EQ(status.code, 0);
    EXPECT_EQ(name.str(), defaultName);
    tStorageSessionBuilderAndBroker::releaseSession(session, status);
    session = tStorageSessionBuilderAndBroker::getSession(tURL(), status);

    tStorageSessionReaderWithLock reader(session, status);
    const tSSGUID device = find(tStorageClass::TerravoxDevice, name);
    ASSERT_FALSE(device.isNull()) << narrowed(name);
    tSSGUID classID, parent{0x1};
    reader.getClassIDForObject(device, classID, status);
    reader.getParent(device, parent, status);
    EXPECT_EQ(reader.getStorageClassForObject(device, status), tStorageClass::TerravoxDevice);
    EXPECT_EQ(classID, deviceClass);
    EXPECT_TRUE(parent.isNull());
    EXPECT_EQ(nStorageSessionMultiClass::getProductNumberForAPI(reader, device, status), productNumber);
    EXPECT_EQ(reader.isSimulated(device, status), 1u);
    std::vector<tSSGUID> children;
    reader.getChildren(device, children, status);
    EXPECT_EQ(children.size(), bankClasses.size());
    for (std::uint32_t number = 1; number <= bankClasses.size(); ++number) {
      const tSSGUID bank = nStorageSessionTerravox::getBank(reader, device, number, status);
      ASSERT_FALSE(bank.isNull()) << number;
      tString bankName;
      reader.getName(bank, bankName, status);
      reader.getClassIDForObject(bank, classID, status);
      reader.getParent(bank, parent, status);
      EXPECT_EQ(reader.getStorageClassForObject(bank, status), tStorageClass::TerravoxBank);
      EXPECT_EQ(bankName, tString(name.str() + u"-Bank" + std::u16string(1, u'0' + number)));
      EXPECT_EQ(classID, bankClasses[number - 1]);
      EXPECT_EQ(parent, device);
      EXPECT_EQ(reader.isSimulated(bank, status), 1u);
    }
    EXPECT_EQ(status.code, 0);
  }
}

}  // namespace
