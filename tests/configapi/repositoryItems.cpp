// A store kept as an item of a configuration repository: filled from the repository's configuration
// store while the item is missing, written back as INI text with CR LF line ends.

#include <algorithm>

#include "adders.h"
#include "qwavl/tValue.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/zys/nZYSLibrary.h"
#include "qwms/zys/tStorageAccessorZYS.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "zys/interfaces.h"

namespace {

using namespace nTest;
using tBroker = nQWMS100::tStorageSessionBuilderAndBroker;
using tStorageClass = nQWKVRA100::tStorageClass;

constexpr tSSGUID kRepository{0x2C71E0A4, 0x5B93, 0x4D16, {0x8A, 0x2F, 0x61, 0xD0, 0x7E, 0x3B, 0x95, 0xC8}};
constexpr tSSGUID kPCIDevice{0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};
constexpr tSSGUID kItem{0x05E5B418, 0x0D25, 0x46AF, {0xB9, 0x5A, 0x1A, 0xF0, 0xAB, 0x2A, 0x94, 0x4A}};

class RepositoryItems : public testing::Test {
 protected:
  void SetUp() override {
    nQWMS100::nZYSLibrary::initialize();
    nZYS::tResult result = 0;
    repository = nQWMS100::nZYSLibrary::openRepository(kRepository, &result);
    ASSERT_TRUE(repository) << result;
  }
  void TearDown() override {
    if (repository) repository->release();
    tStatus2 status;
    EXPECT_EQ(tBroker::clearCacheAndGetReferenceCount(status), 0u);
  }

  /// A device in the repository's configuration store, saved there.
  void storeDevice(const char16_t* name) {
    nZYS::IzysStorage* store = nullptr;
    ASSERT_EQ(repository->getStorage(&store), 0);
    tStatus2 status;
    std::u16string location;
    nQWMS100::getZYSStorageURLText(store, location, status);
    nQWTVC100::tTVCConfiguration* configuration = nQWTVC100::tTVCConfiguration::initialize4(store, status);
    {
      nQWMS100::tStorageAccessorZYS accessor(nQWMS100::tURL(location, status), store, configuration, status);
      nQWMS100::tPropertyBag device;
      device.setValue(9553, nQWAVL100::tValue(nQWKVRS100::tCaseInsensitiveWString(name)), status);
      device.setValue(1585, nQWAVL100::tValue(nQWKVRS100::tCaseInsensitiveWString(u"PCI-7732")), status);
      device.setValue(8906, nQWAVL100::tValue(std::uint32_t{1}), status);
      device.setValue(10688, nQWAVL100::tValue(kPCIDevice), status);
      accessor.addObject(tStorageClass::Device, device, status);
      accessor.commit(status);
    }
    nQWTVC100::tTVCConfiguration::finalize(configuration, status);
    store->release();
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }

  /// The names of the class's objects in a new session over the item; the status of the opening.
  std::vector<std::u16string> namesInItem(tStorageClass storageClass, std::int32_t& code) {
    tStatus2 status;
    nQWMS100::iStorageSession* session = tBroker::getZYSRepositorySession(repository, status);
    code = status.code;
    if (!session) return {};
    tTexts names;
    {
      tReading reader(session);
      api::getAllObjectNamesForClass(reader, storageClass, names, status);
    }
    tBroker::releaseZYSRepositorySession(session, status);
    return names.items;
  }

  void writeItem(const std::string& bytes) {
    nZYS::IzypcItemStream* stream = nullptr;
    ASSERT_EQ(repository->openItemForWriting(kItem, &stream), 0);
    std::uint32_t written = 0;
    stream->write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &written);
    EXPECT_EQ(stream->finish(), 0);
    stream->release();
  }

  std::string readItem() {
    nZYS::IzypcItemStream* stream = nullptr;
    if (repository->openItemForReading(kItem, &stream) != 0) return {};
    std::uint64_t size = 0;
    stream->seek(0, 2, &size);
    stream->seek(0, 0, nullptr);
    std::string bytes(size, '\0');
    std::uint32_t read = 0;
    stream->read(bytes.data(), static_cast<std::uint32_t>(size), &read);
    stream->release();
    return bytes;
  }

  nZYS::IzypcRepository* repository = nullptr;
};

TEST_F(RepositoryItems, WithoutItsItemTheStoreHoldsTheConfigurationStoresObjects) {
  storeDevice(u"Bench1");
  std::int32_t code = 0;
  EXPECT_EQ(namesInItem(tStorageClass::Device, code), std::vector<std::u16string>{u"Bench1"});
  EXPECT_EQ(code, 0);
  // Nothing was written: the copied objects are the committed state.
  EXPECT_EQ(readItem(), "");
}

TEST_F(RepositoryItems, ACommitWritesINITextWithCRLFThatANewSessionReads) {
  storeDevice(u"Bench1");
  tStatus2 status;
  nQWMS100::iStorageSession* session = tBroker::getZYSRepositorySession(repository, status);
  ASSERT_EQ(status.code, 0);
  {
    tWriting writer(session);
    createDevice(writer, u"Gerät2", status);
    api::save(writer, status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
  tBroker::releaseZYSRepositorySession(session, status);
  const std::string text = readItem();
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.find("Ger\xC3\xA4t2"), std::string::npos) << "UTF-8";
  const std::size_t lineFeeds = std::count(text.begin(), text.end(), '\n');
  std::size_t crLfs = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++crLfs;
  EXPECT_GT(lineFeeds, 2u);
  EXPECT_EQ(crLfs, lineFeeds);

  // The item is read now, not the configuration store, which never got the second device.
  std::int32_t code = 0;
  EXPECT_EQ(namesInItem(tStorageClass::Device, code), (std::vector<std::u16string>{u"Bench1", u"Gerät2"}));
  EXPECT_EQ(code, 0);
  // Line feeds alone read the same.
  std::string lf;
  for (char c : text)
    if (c != '\r') lf += c;
  writeItem(lf);
  EXPECT_EQ(namesInItem(tStorageClass::Device, code), (std::vector<std::u16string>{u"Bench1", u"Gerät2"}));
  EXPECT_EQ(code, 0);
}

TEST_F(RepositoryItems, AnEmptyItemIsRefusedAndOneThatStartsWithNULIsLikeNone) {
  storeDevice(u"Bench1");
  writeItem("");
  std::int32_t code = 0;
  EXPECT_TRUE(namesInItem(tStorageClass::Device, code).empty());
  EXPECT_EQ(code, -50207);
  writeItem(std::string("\0[Device Gerät2]\r\n", 18));
  EXPECT_EQ(namesInItem(tStorageClass::Device, code), std::vector<std::u16string>{u"Bench1"});
  EXPECT_EQ(code, 0);
}

}  // namespace
