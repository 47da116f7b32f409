// The bus settings of stored hardware: which strategy a bus gets, and what each moves.

#include <gtest/gtest.h>

#include "qwavl/tValue.h"
#include "qwmarlet/raise.h"
#include "qwms/bags/tPropertyBag.h"
#include "qwms/zys/tZYSBusAccessor.h"
#include "qwms/zys/zysRelations.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "zysTesting.h"

namespace {

using namespace nTest;
using nQWAVL100::tValue;

constexpr tSSGUID kPCIProduct{0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};
constexpr tSSGUID kPXIProduct{0x89A156B5, 0x604F, 0x5A50, {0x99, 0xAE, 0x18, 0x49, 0x5B, 0x19, 0xB1, 0x26}};
constexpr tSSGUID kNetworkProduct{
    0xB52D7E40, 0x1C8F, 0x5A63, {0x9D, 0x47, 0x2E, 0x6A, 0x0F, 0x83, 0xC5, 0xD1}};
/// A networked product whose class names no interface kind.
constexpr tSSGUID kNetworkProductWithoutKinds{
    0xD7A3E915, 0x2B6C, 0x5F48, {0xA1, 0xD0, 0x6C, 0x83, 0xB2, 0xE4, 0xF9, 0x17}};
constexpr nZYS::tTag kHardwareObject = 0x20C00012;
constexpr tSSGUID kNetworkInterfaceClass{
    0x8124005D, 0x591B, 0x3BDB, {0xAA, 0x14, 0x8E, 0x25, 0x4C, 0x11, 0x5D, 0xF4}};

class BusStrategies : public testing::Test {
 protected:
  void SetUp() override {
    tStatus2 status;
    store = IzysStorageEZPtr(tZYSStorageBroker::createStorage(url, status));
    configuration = nQWTVC100::tTVCConfiguration::initialize4(store.get(), status);
    ASSERT_EQ(status.code, 0);
    context = {&url, store.get(), configuration, nullptr};
  }
  void TearDown() override {
    tStatus2 status;
    nQWTVC100::tTVCConfiguration::finalize(configuration, status);
  }
  tSSGUID create(const tSSGUID& product) {
    tStatus2 status;
    return getZYSObjectID(createZYSObject(store.get(), product, status).get(), status);
  }
  IzysObjectEZPtr hardware(const tSSGUID& object) {
    tStatus2 status;
    return getZYSReferenceProperty(openZYSObject(store.get(), object, status).get(), kHardwareObject, status);
  }
  template <class T>
  static void put(tPropertyBag& bag, tAttributeID id, const T& value) {
    tStatus2 status;
    bag.setValue(id, tValue<T>(value), status);
  }
  template <class T>
  static T get(const tPropertyBag& bag, tAttributeID id) {
    T value{};
    tStatus2 status;
    EXPECT_TRUE(bag.findTypedAttribute(id, value, status)) << id;
    return value;
  }

  tURL url;
  IzysStorageEZPtr store;
  nQWTVC100::tTVCConfiguration* configuration = nullptr;
  tZYSAccessorContext context;
};

TEST_F(BusStrategies, EachBusGetsItsStrategy) {
  const iZYSBusAccessorStrategy& none = tZYSBusAccessor::getNullStrategy();
  const struct {
    std::int32_t bus;
    tStorageClass storageClass;
    bool isNull;
    std::int32_t code;
  } cases[] = {{12582, tStorageClass::Device, false, 0},      {13612, tStorageClass::Device, false, 0},
               {12585, tStorageClass::Device, true, 0},       {12586, tStorageClass::Device, true, 0},
               {12584, tStorageClass::Device, true, -229750}, {16148, tStorageClass::Device, true, -229750}};
  for (const auto& [bus, storageClass, isNull, code] : cases) {
    tStatus2 status;
    EXPECT_EQ(&tZYSBusAccessor::getBusStrategy(bus, storageClass, status) == &none, isNull) << bus;
    EXPECT_EQ(status.code, code) << bus;
  }
  tStatus2 status;
  const iZYSBusAccessorStrategy* network[] = {
      &tZYSBusAccessor::getBusStrategy(14828, tStorageClass::Device, status),
      &tZYSBusAccessor::getBusStrategy(14828, tStorageClass::ZMODChassis, status),
      &tZYSBusAccessor::getBusStrategy(14828, tStorageClass::TerravoxDevice, status)};
  EXPECT_NE(network[0], network[1]);
  EXPECT_NE(network[1], network[2]);
  EXPECT_NE(network[0], network[2]);
  tStatus2 failed;
  nQWKVRF100::raise(failed, -50150);
  EXPECT_EQ(&tZYSBusAccessor::getBusStrategy(12582, tStorageClass::Device, failed), &none);
  EXPECT_EQ(failed.code, -50150);
}

TEST_F(BusStrategies, PCIPlacesAreWrittenOnlyForRealDevices) {
  tStatus2 status;
  const iZYSBusAccessorStrategy& pci = tZYSBusAccessor::getBusStrategy(12582, tStorageClass::Device, status);
  const tSSGUID device = create(kPCIProduct);
  tPropertyBag simulated;
  put<std::uint32_t>(simulated, 8906, 1);
  put<std::uint32_t>(simulated, 8999, 4);
  put<std::uint32_t>(simulated, 9000, 5);
  pci.writeBusProperties(context, device, simulated, status);
  EXPECT_EQ(getZYSBoolProperty(hardware(device).get(), 0x58C00014, status), 0u);
  tPropertyBag onlyFirst;
  put<std::uint32_t>(onlyFirst, 8999, 4);
  pci.initializeBusProperties(context, device, onlyFirst, status);
  tPropertyBag read;
  pci.readBusProperties(context, device, read, status);
  EXPECT_EQ(get<std::uint32_t>(read, 8999), 4u);
  EXPECT_EQ(get<std::uint32_t>(read, 9000), 0u);
  EXPECT_EQ(status.code, 0);
}

TEST_F(BusStrategies, PXIPlacesLiveInOneCapabilityObjectOfTheLiveStore) {
  tStatus2 status;
  const iZYSBusAccessorStrategy& pxi = tZYSBusAccessor::getBusStrategy(12583, tStorageClass::Device, status);
  const tSSGUID device = create(kPXIProduct);
  tPropertyBag place;
  put<std::uint32_t>(place, 9001, 3);
  pxi.writeBusProperties(context, device, place, status);
  // Chassis 3 and slot 0 is no place.
  tPropertyBag read;
  pxi.readBusProperties(context, device, read, status);
  EXPECT_FALSE(read.contains(9001));
  put<std::uint32_t>(place, 9002, 7);
  pxi.writeBusProperties(context, device, place, status);
  pxi.readBusProperties(context, device, read, status);
  EXPECT_EQ(get<std::uint32_t>(read, 9001), 3u);
  EXPECT_EQ(get<std::uint32_t>(read, 9002), 7u);
  std::vector<IzysObjectEZPtr> related;
  std::int32_t code = 0;
  getAssociatedZYSObjects(openZYSObject(store.get(), device, status).get(), 0xEEC00014, related, &code);
  EXPECT_EQ(code, 0);
  std::size_t capabilities = 0;
  for (const IzysObjectEZPtr& each : related)
    capabilities += getZYSObjectClassID(each.get(), status) ==
                    tSSGUID{0xFD801972, 0x8843, 0x3BC0, {0x84, 0x9E, 0xB0, 0xC5, 0x19, 0x72, 0xF4, 0x36}};
  EXPECT_EQ(capabilities, 1u);
  EXPECT_EQ(status.code, 0);
}

TEST_F(BusStrategies, NetworkSettingsOfStoreObjectsFollowTheSupportedInterfaces) {
  tStatus2 status;
  const iZYSBusAccessorStrategy& network =
      tZYSBusAccessor::getBusStrategy(14828, tStorageClass::TerravoxDevice, status);
  const tSSGUID device = create(kNetworkProduct);
  tPropertyBag none;
  network.initializeBusProperties(context, device, none, status);
  tPropertyBag settings;
  put<tCaseInsensitiveWString>(settings, 10891, tCaseInsensitiveWString(u"daq-7"));
  put<tCaseInsensitiveWString>(settings, 10892, tCaseInsensitiveWString(u"10.0.0.7"));
  put<std::uint32_t>(settings, 12228, 1);
  network.writeBusProperties(context, device, settings, status);
  ASSERT_EQ(status.code, 0);
  tPropertyBag read;
  network.readBusProperties(context, device, read, status);
  EXPECT_EQ(get<tCaseInsensitiveWString>(read, 10891).str(), u"daq-7");
  EXPECT_EQ(get<tCaseInsensitiveWString>(read, 10892).str(), u"10.0.0.7");
  EXPECT_EQ(get<std::int32_t>(read, 12238), 15958);
  EXPECT_FALSE(read.contains(10893)) << "the class has no wireless interface";
  // 12228 sets the address mode, not the flag it is read from.
  EXPECT_EQ(get<std::uint32_t>(read, 12228), 0u);
  EXPECT_EQ(get<std::int32_t>(read, 12234), 15955);
  // Without its interface object the Ethernet settings cannot be reached.
  std::int32_t code = 0;
  setAssociatedZYSObjects(hardware(device).get(), 0xEEC00015, {}, &code);
  tStatus2 missing;
  tPropertyBag again;
  network.readBusProperties(context, device, again, missing);
  EXPECT_EQ(missing.code, -229750);
}

TEST_F(BusStrategies, RelationListsKeepTheirOrderAndAnEmptyListClearsThem) {
  tStatus2 status;
  IzysObjectEZPtr holder = hardware(create(kNetworkProduct));
  std::vector<IzysObjectEZPtr> related;
  for (int i = 0; i < 3; ++i) related.push_back(createZYSObject(store.get(), kNetworkInterfaceClass, status));
  ASSERT_EQ(status.code, 0);
  std::int32_t code = 0;
  std::vector<IzysObjectEZPtr> read{related.front()};
  getAssociatedZYSObjects(holder.get(), 0xEEC00015, read, &code);
  EXPECT_TRUE(read.empty()) << "an object without related objects";
  setAssociatedZYSObjects(holder.get(), 0xEEC00015, {related[2], related[0], related[1]}, &code);
  getAssociatedZYSObjects(holder.get(), 0xEEC00015, read, &code);
  ASSERT_EQ(code, 0);
  std::vector<tSSGUID> ids;
  for (const IzysObjectEZPtr& each : read) ids.push_back(getZYSObjectID(each.get(), status));
  EXPECT_EQ(ids, (std::vector<tSSGUID>{getZYSObjectID(related[2].get(), status),
                                       getZYSObjectID(related[0].get(), status),
                                       getZYSObjectID(related[1].get(), status)}));
  setAssociatedZYSObjects(holder.get(), 0xEEC00015, {}, &code);
  getAssociatedZYSObjects(holder.get(), 0xEEC00015, read, &code);
  EXPECT_TRUE(read.empty());
  EXPECT_EQ(code, 0);
  std::int32_t missing = 0;
  getAssociatedZYSObjects(nullptr, 0xEEC00015, read, &missing);
  EXPECT_EQ(missing, -50004);
  std::int32_t held = -50150;
  getAssociatedZYSObjects(holder.get(), 0xEEC00015, read, &held);
  EXPECT_EQ(held, -50150);
}

TEST_F(BusStrategies, AClassThatNamesNoInterfaceKindSupportsNone) {
  tStatus2 status;
  const iZYSBusAccessorStrategy& network =
      tZYSBusAccessor::getBusStrategy(14828, tStorageClass::TerravoxDevice, status);
  const tSSGUID device = create(kNetworkProductWithoutKinds);
  network.initializeBusProperties(context, device, tPropertyBag(), status);
  std::vector<IzysObjectEZPtr> interfaces;
  std::int32_t code = 0;
  getAssociatedZYSObjects(hardware(device).get(), 0xEEC00015, interfaces, &code);
  EXPECT_TRUE(interfaces.empty());
  // The holder's own settings are written all the same; nothing is read back.
  tPropertyBag settings;
  put<tCaseInsensitiveWString>(settings, 10891, tCaseInsensitiveWString(u"daq-8"));
  put<tCaseInsensitiveWString>(settings, 10892, tCaseInsensitiveWString(u"10.0.0.8"));
  put<std::uint32_t>(settings, 12233, 1);
  network.writeBusProperties(context, device, settings, status);
  tPropertyBag read;
  network.readBusProperties(context, device, read, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(read.size(), 0u);
  std::u16string host;
  getZYSStringProperty(hardware(device).get(), 0xB8C00016, host, status);
  EXPECT_EQ(host, u"daq-8");
  EXPECT_EQ(getZYSBoolProperty(hardware(device).get(), 0x58C00017, status), 1u);
  EXPECT_EQ(status.code, 0);
}

TEST_F(BusStrategies, LegacyNetworkSettingsGoToTheHardwareConfiguration) {
  tStatus2 status;
  const iZYSBusAccessorStrategy& legacy =
      tZYSBusAccessor::getBusStrategy(14828, tStorageClass::Device, status);
  const tSSGUID device = create(kNetworkProduct);
  const struct {
    std::int32_t written, read;
  } preferences[] = {{15948, 15948}, {15958, 15947}, {15947, 15947}};
  for (const auto& [written, readBack] : preferences) {
    tPropertyBag settings;
    put<tCaseInsensitiveWString>(settings, 10891, tCaseInsensitiveWString(u"legacy"));
    put<std::int32_t>(settings, 12238, written);
    put<std::uint32_t>(settings, 1586, 77);
    legacy.writeBusProperties(context, device, settings, status);
    tPropertyBag read;
    legacy.readBusProperties(context, device, read, status);
    EXPECT_EQ(get<std::int32_t>(read, 12238), readBack) << written;
    EXPECT_EQ(get<tCaseInsensitiveWString>(read, 10893).str(), u"");
  }
  EXPECT_EQ(getZYSBoolProperty(hardware(device).get(), 0x58C0000B, status), 77u);
  EXPECT_EQ(status.code, 0);
}

}  // namespace
