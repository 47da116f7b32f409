// Stored devices reached through the driver-client wrapper and their device clients, over the simulated
// driver that the device loader starts.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qwavl/tValue.h"
#include "qwdcl/calibrationInterfaces.h"
#include "qwdcl/deviceClients.h"
#include "qwdcl/nDeviceAccessor.h"
#include "qwdcl/tDriverClientWrapper.h"
#include "qwkpwu/driverBroker.h"
#include "qwkvra/busTypeSelection.h"
#include "qwms/accessors/storageAccessorFactory.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwms/session/tURL.h"
#include "qwms/synchronization/nDeviceConfigurationSynchronizationUtils.h"
#include "qwosku/deviceLoader.h"
#include "qwosku/memory.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "simdevice/simulatedDriver.h"

namespace {

using namespace nQWDCL100;
using nQWSDX100::tStatus2;

/// Stands in for the configuration-store back end, which plugs in at start-up once it exists: the device
/// clients take only the URL from a session and open the store themselves.
class tURLOnlyBackEnd final : public nQWMS100::iStorageBackEnd {
 public:
  nQWMS100::iStorageAccessor* createAccessor(const nQWMS100::tURL&, tStatus2&) override { return &_accessor; }
  bool destroyAccessor(nQWMS100::iStorageAccessor*) override { return false; }

 private:
  /// Answers nothing and is never destroyed by the broker.
  nQWMS100::tStorageAccessorNullImplementation _accessor;
};

constexpr tSSGUID kPCIProduct{0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};

/// A saved store with one simulated device "Dev1" (serial number resource 0x1234) and one real device
/// "Dev2", and the simulated driver started over it.
struct tDevices : testing::Test {
  void SetUp() override {
    nQWMS100::setStorageBackEnd(nQWMS100::tStorageBackEndKind::ConfigurationStore, &backEnd);
    tStatus2 status;
    auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
    ASSERT_TRUE(configuration);
    auto& devices = configuration->getDeviceConfiguration();
    simulated = devices.createInstanceOfProduct(kPCIProduct, 1, status);
    real = devices.createInstanceOfProduct(kPCIProduct, 0, status);
    devices.setDeviceResources(simulated, 1, {0x1234}, status);
    devices.getBusType(simulated, busType, status);
    productNumber = devices.getProductNumber(simulated, status);
    configuration->saveConfiguration(status);
    nQWTVC100::tTVCConfiguration::finalize(configuration, status);
    ASSERT_EQ(status.code, 0);
    std::int32_t code = 0;
    library = nQWOSK100::loadDeviceLibrary("simdevice.dll", &code);
    ASSERT_TRUE(library) << code;
  }
  void TearDown() override {
    std::int32_t code = 0;
    nQWOSK100::unloadDeviceLibrary(library, &code);
    EXPECT_EQ(code, 0);
    // Every session that a wrapper or factory took has been given back.
    tStatus2 clearing;
    EXPECT_EQ(nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(clearing), 0u);
    nQWMS100::setStorageBackEnd(nQWMS100::tStorageBackEndKind::ConfigurationStore, nullptr);
  }

  template <class T>
  static T* ask(iDeviceClient* client, tStatus2& status) {
    nQWOBK100::tLongStatus ignored = 0;
    return nQWOBK100::classCast<T>(client->getInterface(T::staticGetClass(ignored), status));
  }

  tURLOnlyBackEnd backEnd;
  tSSGUID simulated{}, real{};
  std::int32_t busType = 0;
  std::uint32_t productNumber = 0;
  nQWOSK100::tLibraryHandle library = nullptr;
};

TEST_F(tDevices, StoredDeviceIsReachedByNameAndItsDriverSeesTheCalls) {
  tStatus2 status;
  tDriverClientWrapper wrapper(u"dev1", "", status);
  ASSERT_EQ(status.code, 0);
  iDeviceClient* client = wrapper.getDeviceClient(status);
  ASSERT_TRUE(client);
  EXPECT_TRUE(nQWOBK100::classCast<tHXT120DeviceClient>(client));
  client->selfTest(status);
  client->reset(status);
  client->reset(status);
  EXPECT_EQ(status.code, 0);
  nQWSIMDEV100::tSimulatedDeviceState state = nQWSIMDEV100::getSimulatedDeviceState(simulated);
  EXPECT_EQ(state.selfTests, 1u);
  EXPECT_EQ(state.resets, 2u);
}

TEST_F(tDevices, AttributesComeFromResourcesThenTheDriverThenItsFirmware) {
  ASSERT_FALSE(busType == 12586) << "the product must not be on the bus that answers 12117";
  tStatus2 status;
  tDriverClientWrapper wrapper(u"Dev1", "", status);
  iDeviceAttributes* attributes = ask<iDeviceAttributes>(wrapper.getDeviceClient(status), status);
  ASSERT_TRUE(attributes);
  const struct {
    tAttributeID attribute;
    std::int32_t code;
    std::uint32_t value;
  } cases[] = {
      {1586, 0, 0x1234},         // serial number from resource kind 1, on any bus
      {8989, 0, productNumber},  // known only to the driver
      {12117, -200197, 7},       // refused for this bus, value untouched
      {4723, -200197, 7},        // known to nobody
  };
  for (const auto& [attribute, code, value] : cases) {
    tStatus2 reading;
    nQWAVL100::tValue<std::uint32_t> read(7u);
    tAttributeID id = attribute;
    attributes->getAttribute(id, u"", read, reading);
    EXPECT_EQ(reading.code, code) << attribute;
    EXPECT_EQ(read.getValue(), value) << attribute;
  }
  tStatus2 reading;
  nQWAVL100::tValue<tCaseInsensitiveWString> firmware;
  tAttributeID id = 12224;
  attributes->getAttribute(id, u"", firmware, reading);
  EXPECT_EQ(reading.code, 0);
  EXPECT_EQ(std::u16string(firmware.getValue().c_str()), u"1.4.0");
}

TEST_F(tDevices, UnknownNameLeavesNoClientAndNoCalibration) {
  tStatus2 status;
  tDriverClientWrapper wrapper(u"NoSuchDevice", "", status);
  EXPECT_EQ(status.code, -200220) << status.getFile() << ":" << status.getLine();
  tStatus2 asking;
  EXPECT_FALSE(wrapper.getDeviceClient(asking));
  EXPECT_EQ(asking.code, -50150);
  tStatus2 manager, provider, storage;
  EXPECT_FALSE(wrapper.getCalibrationManager(manager));
  EXPECT_FALSE(wrapper.getCalibrationInfoProvider(provider));
  EXPECT_FALSE(wrapper.getCalibrationStorage(storage));
  EXPECT_EQ(manager.code, -200445);
  EXPECT_EQ(provider.code, -200445);
  EXPECT_EQ(storage.code, -200445);
}

TEST_F(tDevices, CalibrationManagerIsBorrowedOnceAndGivenBack) {
  {
    tStatus2 status;
    tDriverClientWrapper wrapper(u"Dev1", "", status);
    nQWCAL100::iCalibrationManager* first = wrapper.getCalibrationManager(status);
    nQWCAL100::iCalibrationManager* second = wrapper.getCalibrationManager(status);
    EXPECT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(wrapper.getCalibrationInfoProvider(status));
    EXPECT_TRUE(wrapper.getCalibrationStorage(status));
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(nQWSIMDEV100::getSimulatedDeviceState(simulated).managersLent, 1u);
  }
  EXPECT_EQ(nQWSIMDEV100::getSimulatedDeviceState(simulated).managersLent, 0u);
}

TEST_F(tDevices, OlderDriverClientOffersOnlyTheTableAttributes) {
  tStatus2 status;
  nQWHXT120::tDriverBroker::registerDriverClient(simulated, "nQWSIMDEV100::tSimulatedLegacyDriverClient",
                                                 status);
  tDriverClientWrapper wrapper(u"Dev1", "", status);
  iDeviceClient* client = wrapper.getDeviceClient(status);
  ASSERT_TRUE(client);
  EXPECT_TRUE(nQWOBK100::classCast<tHXT100DeviceClient>(client));
  iDeviceAttributes* attributes = ask<iDeviceAttributes>(client, status);
  ASSERT_TRUE(attributes);
  nQWAVL100::tValue<std::uint32_t> read(7u);
  tAttributeID serial = 1586, product = 8989;
  attributes->getAttribute(serial, u"", read, status);
  EXPECT_EQ(read.getValue(), 0x1234u);
  EXPECT_EQ(status.code, 0);
  attributes->getAttribute(product, u"", read, status);
  EXPECT_EQ(status.code, -200197);
  tStatus2 asking;
  EXPECT_FALSE(ask<iNetworkDeviceController>(client, asking));
  EXPECT_EQ(asking.code, -50256);
}

TEST_F(tDevices, DeviceWithoutDriverIsReportedByWhatItsClassSays) {
  tStatus2 status;
  tDriverClientWrapper wrapper(u"Dev2", "", status);
  tStatus2 asking;
  EXPECT_FALSE(wrapper.getDeviceClient(asking));
  // The class has a driver client (its default), so a missing one is dropped by the wrapper.
  EXPECT_EQ(status.code, 0);
}

TEST_F(tDevices, DefaultFactoryTellsWhyADeviceHasNoClient) {
  tStatus2 status;
  nQWMS100::tURL local(status);
  nQWMS100::iStorageSession* session = nQWMS100::tStorageSessionBuilderAndBroker::getSession(local, status);
  ASSERT_TRUE(session) << status.code;
  {
    tDeviceClientFactoryPtr factory(nDeviceClient::createDeviceClientFactory(*session, real, status));
    ASSERT_TRUE(factory.get());
    EXPECT_TRUE(nQWOBK100::classCast<tHXTDeviceClientFactory>(factory.get()));
    // Nothing drives the real device, and its class names no driver of its own.
    EXPECT_FALSE(factory->createDeviceClient(session, real, status));
    EXPECT_EQ(status.code, -229823);
    tStatus2 creating;
    std::unique_ptr<iDeviceClient> client(factory->createDeviceClient(session, simulated, creating));
    EXPECT_TRUE(client);
    EXPECT_EQ(creating.code, 0);
    tStatus2 asking;
    nQWOBK100::tLongStatus ignored = 0;
    EXPECT_EQ(factory->getInterface(iDeviceClientFactory::staticGetClass(ignored), asking), factory.get());
    EXPECT_FALSE(factory->getInterface(iDeviceClient::staticGetClass(ignored), asking));
    EXPECT_EQ(asking.code, -50256);
  }
  tStatus2 releasing;
  nQWMS100::tStorageSessionBuilderAndBroker::releaseSession(session, releasing);
}

TEST_F(tDevices, AccessorReadsAnAttributeThroughTheGivenClient) {
  tStatus2 status;
  nQWMS100::tURL local(status);
  nQWMS100::iStorageSession* session = nQWMS100::tStorageSessionBuilderAndBroker::getSession(local, status);
  {
    tDriverClientWrapper wrapper(u"Dev1", "", status);
    iDeviceClient* client = wrapper.getDeviceClient(status);
    std::uint32_t value = 7;
    nDeviceAccessor::getDeviceU32Attribute(session, client, simulated, 1586, value, status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(value, 0x1234u);
    nDeviceAccessor::getDeviceU32Attribute(session, client, simulated, 12117, value, status);
    EXPECT_EQ(status.code, -200197);
    EXPECT_EQ(value, 0x1234u);
    tStatus2 missing;
    nDeviceAccessor::getDeviceU32Attribute(nullptr, client, simulated, 1586, value, missing);
    EXPECT_EQ(missing.code, -50004);
  }
  tStatus2 releasing;
  nQWMS100::tStorageSessionBuilderAndBroker::releaseSession(session, releasing);
}

TEST_F(tDevices, AccessorReadsAnAttributeByURLAndReportsTheDeviceSideFirst) {
  tStatus2 status;
  const nQWMS100::tURL local(status);
  std::uint32_t value = 7;
  nDeviceAccessor::getDeviceU32Attribute(local, simulated, 1586, value, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(value, 0x1234u);
  // Neither the driver nor the stored configuration knows this device: the driver's answer comes first.
  constexpr tSSGUID unknown{0x0BADF00D, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
  tStatus2 failing;
  nDeviceAccessor::getDeviceU32Attribute(local, unknown, 1586, value, failing);
  EXPECT_NE(failing.code, 0);
  EXPECT_EQ(value, 0x1234u);
  tStatus2 driverOnly;
  {
    nQWMS100::tStorageSessionPtr session(local, driverOnly);
    tDriverClientWrapper wrapper(u"Dev1", "", driverOnly);
    nDeviceAccessor::getDeviceU32Attribute(session.get(), wrapper.getDeviceClient(driverOnly), unknown, 12117,
                                           value, driverOnly);
  }
  EXPECT_EQ(driverOnly.code, -200197);
}

TEST_F(tDevices, DeviceWithoutNetworkControllerIsNoNetworkDevice) {
  tStatus2 status;
  const nQWMS100::tURL local(status);
  nDeviceAccessor::reserveNetworkDevice(local, simulated, 0, 1000, status);
  EXPECT_EQ(status.code, -201380);
  tStatus2 refreshing;
  nDeviceAccessor::refreshNetworkDevice(local, simulated, refreshing);
  EXPECT_EQ(refreshing.code, -201380);
  tStatus2 reading;
  EXPECT_EQ(nDeviceAccessor::getNetworkDeviceReservationStatus(local, simulated, 1000, reading),
            tReservationStatus::notReserved);
  EXPECT_EQ(reading.code, -89000);
  tStatus2 reaching;
  nQWMS100::tStorageSessionPtr session(local, reaching);
  EXPECT_EQ(nDeviceAccessor::isNetworkDeviceReachable(session.get(), simulated, kPCIProduct, 1000, reaching),
            0u);
  EXPECT_EQ(reaching.code, 0);
}

TEST_F(tDevices, ClassWithoutInterfaceInformationListsNoAPIs) {
  tStatus2 status;
  nDeviceAccessor::tDeviceAPIList apis{{u"kept", u"1"}};
  nDeviceAccessor::getDeviceAPIs(nQWMS100::tURL(status), kPCIProduct, apis, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(apis.size(), 1u);
}

TEST_F(tDevices, OwnDeviceClientsOfferNoSynchronizerAndLeaveTheStatusAlone) {
  // Start-up put the device clients behind the storage layer's synchronizer search.
  const nQWMS100::tDeviceClientFactoryMaker plugged = nQWMS100::setDeviceClientFactoryMaker(nullptr);
  EXPECT_TRUE(plugged);
  nQWMS100::setDeviceClientFactoryMaker(plugged);
  tStatus2 status;
  nQWMS100::tURL local(status);
  nQWMS100::iStorageSession* session = nQWMS100::tStorageSessionBuilderAndBroker::getSession(local, status);
  ASSERT_TRUE(session) << status.code;
  tStatus2 warned;
  warned.code = 50002;
  for (const tSSGUID& device : {simulated, real})
    EXPECT_EQ(nQWMS100::nDeviceConfigurationSynchronizationUtils::runDeviceConfigurationSynchronizer(
                  session, device, warned),
              0u);
  EXPECT_EQ(warned.code, 50002);
  tStatus2 releasing;
  nQWMS100::tStorageSessionBuilderAndBroker::releaseSession(session, releasing);
}

TEST_F(tDevices, PlatformDeviceClassComesFromItsProductNumberVendorOrKind) {
  tStatus2 status;
  tSSGUID expected{};
  ASSERT_EQ(nQWMS100::tCapabilitiesAccessor::getClassIDFromProductNumber(nQWMS100::tURL(), productNumber,
                                                                         expected, status),
            1u);
  const std::uint32_t foreignHigh = 0xABCD0000u | (productNumber & 0xFFFF);
  const struct {
    std::uint32_t kind;
    std::uint32_t product, vendor;
    std::uint32_t found;
    tSSGUID classID;
  } cases[] = {
      {0x206F6C76, productNumber, 0, 1, expected},
      {0x206F6C76, foreignHigh, productNumber >> 16, 1, expected},
      {0x7A6D6F64, 0, 0, 1, {0xFC09AED4, 0x90E8, 0x3C4F, {0xFA, 0x68, 0xC9, 0x4F, 0x6B, 0x5B, 0xE6, 0xBD}}},
      {0x206F6C76, 0, 0, 0, {}},
  };
  nQWOSK100::iDeviceTree* tree = nQWOSK100::iDeviceTree::getDeviceTree();
  for (const auto& [kind, product, vendor, found, classID] : cases) {
    std::int32_t code = 0;
    nQWOSK100::iDevice* device = tree->addDevice(kind, &code);
    ASSERT_TRUE(device);
    for (auto [selector, value] : {std::pair{2u, product}, std::pair{19u, vendor}}) {
      nQWOSK100::tAttributeBlock* block = nQWOSK100::tAttributeBlock::allocate(0, 4, &code);
      std::memcpy(block->data(), &value, 4);
      device->setAttribute(selector, block, &code);
      nQWOSK100::pimmFreeMemory(block);
    }
    tSSGUID looked{};
    EXPECT_EQ(nDeviceClassLookup::findClassIDFromOskDevicePtr(device, looked, status), found) << kind;
    EXPECT_EQ(looked, classID) << kind;
    EXPECT_EQ(status.code, 0);
    tStatus2 failed;
    failed.code = -50150;
    EXPECT_EQ(nDeviceClassLookup::findClassIDFromOskDevicePtr(device, looked, failed), 0u);
    tree->removeDevice(device, &code);
    EXPECT_EQ(code, 0);
  }
}

TEST(BusTypes, SelectedAreExactlyTheBussedOnes) {
  const struct {
    std::int32_t busType;
    bool selected;
  } cases[] = {{12582, true},  {12583, true}, {12584, false}, {12585, true}, {12586, true},  {12587, true},
               {12588, false}, {13612, true}, {14637, true},  {14706, true}, {14828, false}, {15870, true},
               {15874, true},  {16143, true}, {16148, true},  {0, false}};
  for (const auto& [busType, selected] : cases) EXPECT_EQ(isSelectedBusType(busType), selected) << busType;
}

}  // namespace

TEST(DeviceLoader, ALibraryLoadedTwiceStartsOnceAndStopsAtItsLastUnload) {
  auto registered = [] {
    nQWOBK100::tLongStatus code = 0;
    nQWOBK100::tClass::forName("nQWSIMDEV100::tSimulatedDeviceExpert", code);
    return code == 0;
  };
  std::int32_t code = 0;
  nQWOSK100::tLibraryHandle first = nQWOSK100::loadDeviceLibrary("simdevice.dll", &code);
  nQWOSK100::tLibraryHandle second = nQWOSK100::loadDeviceLibrary("simdevice.dll", &code);
  ASSERT_EQ(code, 0);
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(registered());
  nQWOSK100::unloadDeviceLibrary(first, &code);
  EXPECT_TRUE(registered());
  nQWOSK100::unloadDeviceLibrary(second, &code);
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(registered());
}
