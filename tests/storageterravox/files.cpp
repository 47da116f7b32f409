// A distributed device with its banks, kept in a configuration file: the save writes every attribute by
// its name, and a new session reads the device and its banks back.

#include "fixture.h"
#include "qwms/classes/modularProducts.h"
#include "qwms/session/tURL.h"
#include "support/home.h"

namespace {

using namespace nTest;
using enum tStorageClass;

const std::pair<tAttributeID, tString> kNetworkTexts[] = {
    {10891, tString(u"rack-7")}, {10892, tString(u"10.0.4.17")}, {10893, tString(u"10.0.9.17")}};

class TerravoxFiles : public tTerravoxFixture {
 protected:
  static iStorageSession* openFile(const std::filesystem::path& path, tStatus2& status) {
    tFileStorageURL url(path.u16string(), tURL::kIni, status);
    return tStorageSessionBuilderAndBroker::getSession(url, status);
  }
};

TEST_F(TerravoxFiles, ADeviceWithItsBanksSavedToAFileReadsBack) {
  for (const std::uint32_t simulated : {1u, 0u}) {
    SCOPED_TRACE(simulated ? "simulated" : "real");
    const std::filesystem::path path = home() / (simulated ? "simulated.ini" : "real.ini");
    tString name;
    {
      tStatus2 status;
      iStorageSession* file = openFile(path, status);
      ASSERT_EQ(status.code, 0);
      {
        tStorageSessionWriterWithLock writer(file, status);
        const tSSGUID device = nStorageSessionMultiClass::createProduct(writer, kDevice3, simulated, status);
        ASSERT_EQ(status.code, 0) << "creation";
        writer.getName(device, name, status);
        if (!simulated) {
          // What the network bus records of a real device.
          for (const auto& [attribute, text] : kNetworkTexts)
            writer.setAttributeString(device, attribute, text, status);
          writer.setAttributeU32(device, 12228, 1, status);
          ASSERT_EQ(status.code, 0) << "the network attributes";
        }
        writer.save(status);
        ASSERT_EQ(status.code, 0) << "save at " << status.getFile() << ":" << status.getLine();
      }
      tStorageSessionBuilderAndBroker::releaseSession(file, status);
      tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status);
    }
    tStatus2 status;
    iStorageSession* file = openFile(path, status);
    ASSERT_EQ(status.code, 0) << "reopening";
    {
      tStorageSessionReaderWithLock reader(file, status);
      tSSGUID device{};
      reader.getObjectGUIDFromName(TerravoxDevice, name, device, status);
      ASSERT_EQ(status.code, 0);
      ASSERT_FALSE(device.isNull());
      tSSGUID classID{};
      reader.getClassIDForObject(device, classID, status);
      EXPECT_EQ(classID, kDevice3);
      tString product;
      reader.getAttributeString(device, 1585, product, status);
      EXPECT_FALSE(product.empty()) << "the product type";
      EXPECT_EQ(reader.isSimulated(device, status), simulated);

      const tSSGUID banks[] = {kInputBank, kInputBank, kOutputBank};
      if (!simulated) {
        for (const auto& [attribute, text] : kNetworkTexts) {
          tString stored;
          reader.getAttributeString(device, attribute, stored, status);
          EXPECT_EQ(stored, text) << attribute;
        }
        EXPECT_EQ(reader.getAttributeU32(device, 12228, status), 1u);
      }
      for (std::uint32_t number = 1; number <= 3; ++number) {
        const tSSGUID bank = nStorageSessionTerravox::getBank(reader, device, number, status);
        ASSERT_FALSE(bank.isNull()) << "bank " << number;
        reader.getClassIDForObject(bank, classID, status);
        EXPECT_EQ(classID, banks[number - 1]) << "bank " << number;
        tString bankName, bankDevice;
        reader.getName(bank, bankName, status);
        EXPECT_EQ(bankName, tString(name.str() + u"-Bank" + std::u16string(1, u'0' + number)));
        reader.getAttributeString(bank, 12657, bankDevice, status);
        EXPECT_EQ(bankDevice, name) << "bank " << number;
      }
      EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
    }
    tStorageSessionBuilderAndBroker::releaseSession(file, status);
    tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status);
  }
}

}  // namespace
