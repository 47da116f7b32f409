/*
 * Stores devices and checks what comes back, at two levels: through a broker session with locking
 * readers and writers, and through the configuration-store accessor placed directly on a store.
 * Readers and writers mostly live in short blocks, so that one lock is gone before the next step
 * takes its own. At the lower level the order of closing matters: the accessor goes first, then
 * the hardware configuration is finalized, then the store is released. Failures that a test
 * expects get a separate status, which keeps the shared one usable for the steps that must
 * succeed.
 */
#include <gtest/gtest.h>

#include "bags.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/zys/classAccessors/iStorageClassAccessorZYS.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSDevice.h"
#include "qwms/zys/tStorageAccessorZYS.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace {

using namespace nTest;
using tBroker = tStorageSessionBuilderAndBroker;

// Names a device class, not a device: it goes into 10688, and it is also the default that the
// class with name lists reports in 12308.
constexpr tSSGUID kPCIDevice{0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};

// Holds one session for the length of a test. A fatal failure in SetUp keeps the test body from
// running, so the tests can use the session without checking it.
class StoredDevices : public testing::Test {
 protected:
  void SetUp() override {
    tStatus2 status;
    session = tBroker::getSession(tURL(), status);
    ASSERT_EQ(status.code, 0);
  }
  void TearDown() override {
    tStatus2 status;
    // The fixture's own reference has to go before the cache is cleared, or it would still be
    // counted below.
    tBroker::releaseSession(session, status);
    // The broker keeps the local store's session open; nothing of this test outlives it.
    EXPECT_EQ(tBroker::clearCacheAndGetReferenceCount(status), 0u);
  }
  /// Adds a real PCI device through a writer of the system's own code and saves.
  tSSGUID addPCIDevice(const char16_t* name, tStatus2& status) {
    tPropertyBag bag;
    put(bag, 10688, kPCIDevice);
    put(bag, 9553, name);
    put(bag, 1585, u"PCI-7732");
    put(bag, 8989, std::uint32_t{30043});
    {
      tStorageSessionWriterWithLock writer(session, 1, status);
      writer.addObject(tStorageClass::Device, bag, status);
      writer.save(status);
    }
    tStorageSessionReaderWithLock reader(session, status);
    tSSGUID device;
    // The GUID is looked up by name after the save, so it is that of the stored object. The name
    // has to be unique among the devices for this.
    reader.getObjectGUIDFromName(tStorageClass::Device, tString(name), device, status);
    return device;
  }
  iStorageSession* session = nullptr;
};

// Follows one device through its life: added and present, refused to an ordinary client's delete,
// marked as not present, then deleted by the same kind of client. Each stage relies on what the
// one before has saved.
TEST_F(StoredDevices, ARealPCIDeviceIsDiscoveredByTheSystemAndOnlyNotPresentMayADeleteRemoveIt) {
  tStatus2 status;
  const tSSGUID device = addPCIDevice(u"Dev1", status);
  ASSERT_EQ(status.code, 0);
  {
    tStorageSessionReaderWithLock reader(session, status);
    tPropertyBag bag;
    reader.getProperties(device, bag, status);
    EXPECT_EQ(reader.getStorageClassForObject(device, status), tStorageClass::Device);
    EXPECT_EQ(get<tSSGUID>(bag, 10688), kPCIDevice);
    EXPECT_EQ(text(bag, 9553), u"Dev1");
    // This value was not in the bag that was written. For a present, real device, 10685 and 8906
    // are left out and not reported as 0.
    EXPECT_EQ(get<std::int32_t>(bag, 8998), 12582);
    EXPECT_FALSE(bag.contains(10685));
    EXPECT_FALSE(bag.contains(8906));
    EXPECT_EQ(reader.isOSDiscoveredDevice(device, status), 1u);
    ASSERT_EQ(status.code, 0);
  }
  {
    tStatus2 refused;
    // Without the 1 this is an ordinary client's writer, and for that the delete is refused while
    // the device is present. Nothing is saved.
    tStorageSessionWriterWithLock client(session, refused);
    client.deleteObject(device, 1, refused);
    EXPECT_EQ(refused.code, -223802);
  }
  {
    tStorageSessionWriterWithLock writer(session, 1, status);
    // 10685 is the switch: once it is 1, the device no longer counts as discovered by the system
    // and an ordinary client may delete it.
    writer.setAttributeU32(device, 10685, 1, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  {
    tStorageSessionReaderWithLock reader(session, status);
    tPropertyBag bag;
    reader.getProperties(device, bag, status);
    EXPECT_EQ(get<std::uint32_t>(bag, 10685), 1u);
    EXPECT_EQ(reader.isOSDiscoveredDevice(device, status), 0u);
    tStatus2 reason;
    // Two statuses are needed: the first receives why the object is invalid, the second whether
    // the question itself could be answered.
    EXPECT_EQ(reader.isInInvalidState(device, reason, status), 1u);
    EXPECT_EQ(reason.code, -88705);
    EXPECT_EQ(status.code, 0);
  }
  {
    tStorageSessionWriterWithLock client(session, status);
    client.deleteObject(device, 1, status);
    client.save(status);
    EXPECT_EQ(status.code, 0);
  }
  tStorageSessionReaderWithLock reader(session, status);
  std::vector<tString> names;
  reader.appendObjectNamesForStorageClass(tStorageClass::Device, names, status);
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(status.code, 0);
}

TEST_F(StoredDevices, ABagWithoutANameIsRefusedBeforeTheStoredNameIsTouched) {
  tStatus2 status;
  const tSSGUID device = addPCIDevice(u"Named", status);
  ASSERT_EQ(status.code, 0);
  // The configuration-store accessor itself, as a session's save reaches it.
  nZYS::IzysStorage* store = tZYSStorageBroker::createStorage(tURL(), status);
  nQWTVC100::tTVCConfiguration* configuration = nQWTVC100::tTVCConfiguration::initialize4(store, status);
  {
    tStorageAccessorZYS accessor(tURL(), store, configuration, status);
    ASSERT_EQ(status.code, 0);
    tPropertyBag bag;
    accessor.getProperties(device, bag, status);
    // The bag is otherwise as it was read, so the refusal can come from the absent name alone. It
    // shows as a null GUID as well as in the status, and the stored name stays "Named".
    bag.removeAttribute(9553);
    tStatus2 refused;
    EXPECT_TRUE(accessor.setProperties(device, bag, refused).isNull());
    EXPECT_EQ(refused.code, -201266);
    tPropertyBag after;
    accessor.getProperties(device, after, status);
    EXPECT_EQ(text(after, 9553), u"Named");
    // Another class in 10688 is refused as well.
    put(after, 10688, tSSGUID{0x1});
    tStatus2 otherClass;
    EXPECT_TRUE(accessor.setProperties(device, after, otherClass).isNull());
    EXPECT_EQ(otherClass.code, -229750);
    EXPECT_EQ(status.code, 0);
  }
  // A fresh status keeps an earlier error from reaching the closing calls. The configuration works
  // on the store, so it is finalized before the release.
  tStatus2 closing;
  nQWTVC100::tTVCConfiguration::finalize(configuration, closing);
  store->release();
}

// The list of classes has a fixed size and order, so adding a class changes the numbers here.
// Unknown classes and objects do not give a null: the registry returns an accessor that can be
// called, answers None and refuses to add.
TEST_F(StoredDevices, TheRegistryAnswersByClassAndByObject) {
  tStatus2 status;
  std::vector<tStorageClass> classes;
  iStorageClassAccessorZYS::getSupportedStorageClasses(classes, status);
  ASSERT_EQ(classes.size(), 20u);
  EXPECT_EQ(static_cast<std::int32_t>(classes.front()), 15869);
  EXPECT_EQ(static_cast<std::int32_t>(classes.back()), 16150);
  for (tStorageClass storageClass : {tStorageClass::None, tStorageClass::FileHeader}) {
    tStatus2 adding;
    iStorageClassAccessorZYS::getAccessorForStorageClass(storageClass, status)
        .addObject({}, tPropertyBag(), adding);
    EXPECT_EQ(adding.code, -50150);
  }
  {
    tStorageSessionReaderWithLock reader(session, status);
    tStatus2 asking;
    EXPECT_EQ(reader.getStorageClassForObject(tSSGUID{0x12345678}, asking), tStorageClass::None);
  }
  const tSSGUID device = addPCIDevice(u"Dev7", status);
  ASSERT_EQ(status.code, 0);
  const tURL local;
  nZYS::IzysStorage* store = tZYSStorageBroker::createStorage(local, status);
  nQWTVC100::tTVCConfiguration* configuration = nQWTVC100::tTVCConfiguration::initialize4(store, status);
  // The context keeps the address of the URL, which is why that is a named variable; it has to
  // live as long as the context is used.
  const tZYSAccessorContext context{&local, store, configuration, nullptr};
  EXPECT_EQ(iStorageClassAccessorZYS::getAccessorForObject(context, device, status).getStorageClass(status),
            tStorageClass::Device);
  EXPECT_EQ(status.code, 0);
  tStatus2 unknown;
  const iStorageClassAccessorZYS& none =
      iStorageClassAccessorZYS::getAccessorForObject(context, tSSGUID{0x12345678}, unknown);
  EXPECT_EQ(unknown.code, -201233);
  EXPECT_EQ(none.getStorageClass(status), tStorageClass::None);
  tStatus2 closing;
  nQWTVC100::tTVCConfiguration::finalize(configuration, closing);
  store->release();
}

// Among these storage classes only Device itself counts as a device class, although modules,
// chassis and carriers are hardware too. The last check covers a concrete class, the PCI device,
// which also counts.
TEST(DeviceClasses, DerivedKindsBelongToTheirOwnAccessors) {
  const struct {
    tStorageClass storageClass;
    std::uint32_t device;
  } cases[] = {{tStorageClass::Device, 1},         {tStorageClass::LMBRModule, 0},
               {tStorageClass::KDMModule, 0},      {tStorageClass::ZMODModule, 0},
               {tStorageClass::ZMODChassis, 0},    {tStorageClass::TrellixCard, 0},
               {tStorageClass::TrellixCarrier, 0}, {tStorageClass::TrellixDevice, 0},
               {tStorageClass::TerravoxDevice, 0}, {tStorageClass::TerravoxBank, 0},
               {tStorageClass::Scale, 0}};
  for (const auto& c : cases) {
    tStatus2 status;
    tSSGUID classID;
    nStorageClassStaticQueries::getClassFromStorageClass(c.storageClass, classID, status);
    EXPECT_EQ(isZYSDeviceClass(tURL(), classID, status), c.device) << static_cast<int>(c.storageClass);
    EXPECT_EQ(status.code, 0);
  }
  tStatus2 status;
  EXPECT_EQ(isZYSDeviceClass(tURL(), kPCIDevice, status), 1u);
}

TEST_F(StoredDevices, ASimulatedDeviceIsPhantomPresentAndKeepsNoSerialNumber) {
  tPropertyBag bag;
  put(bag, 10688, kPCIDevice);
  put(bag, 9553, u"Sim");
  put(bag, 1585, u"PCI-7732");
  put(bag, 8989, std::uint32_t{30043});
  put(bag, 8906, std::uint32_t{1});
  put(bag, 1586, std::uint32_t{77});
  tStatus2 status;
  {
    // An ordinary client's writer is enough here, because the device is simulated.
    tStorageSessionWriterWithLock writer(session, status);
    writer.addObject(tStorageClass::Device, bag, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  tStorageSessionReaderWithLock reader(session, status);
  tSSGUID device;
  reader.getObjectGUIDFromName(tStorageClass::Device, u"Sim", device, status);
  tPropertyBag read;
  reader.getProperties(device, read, status);
  EXPECT_EQ(get<std::uint32_t>(read, 8906), 1u);
  EXPECT_FALSE(read.contains(12180));
  EXPECT_FALSE(read.contains(10685));
  // The serial number 77 was written, yet 0 is read. The fallback 99 shows that the attribute is
  // present with the value 0 and not just absent.
  EXPECT_EQ(get<std::uint32_t>(read, 1586, 99), 0u);
  EXPECT_EQ(reader.isOSDiscoveredDevice(device, status), 0u);
  EXPECT_EQ(status.code, 0);
}

}  // namespace

namespace {

constexpr tSSGUID kPCIWithLists{0x6E1F4B27, 0x8C3A, 0x5D92, {0xB4, 0xE0, 0x17, 0xA9, 0xC2, 0xD6, 0x3F, 0x58}};
constexpr tSSGUID kPXIDevice{0x89A156B5, 0x604F, 0x5A50, {0x99, 0xAE, 0x18, 0x49, 0x5B, 0x19, 0xB1, 0x26}};
constexpr tSSGUID kNetworkDevice{
    0x65A74FAA, 0x60AA, 0x5151, {0xAE, 0xC3, 0x39, 0xD5, 0x2D, 0x65, 0x9A, 0xA8}};

// Works byte by byte over the whole GUID. Applying the same operand twice gives back the start, so
// (own ^ x) ^ x = own, which lets a test recover one part of a combined GUID.
tSSGUID exclusiveOr(const tSSGUID& a, const tSSGUID& b) {
  tSSGUID result;
  const auto* x = reinterpret_cast<const unsigned char*>(&a);
  const auto* y = reinterpret_cast<const unsigned char*>(&b);
  auto* out = reinterpret_cast<unsigned char*>(&result);
  for (std::size_t i = 0; i < sizeof(tSSGUID); ++i) out[i] = x[i] ^ y[i];
  return result;
}

/// The configuration-store accessor of one URL, over a store and hardware configuration of its own.
struct tDirectAccessor {
  explicit tDirectAccessor(std::u16string_view text) : url(text, status) {
    store = tZYSStorageBroker::createStorage(url, status);
    configuration = nQWTVC100::tTVCConfiguration::initialize4(store, status);
    accessor = std::make_unique<tStorageAccessorZYS>(url, store, configuration, status);
  }
  ~tDirectAccessor() {
    // The accessor was given both the configuration and the store, so it is destroyed by hand
    // before they are closed; as a member it would otherwise outlive them.
    accessor.reset();
    tStatus2 closing;
    nQWTVC100::tTVCConfiguration::finalize(configuration, closing);
    // The pointer is still null if the store could not be created.
    if (store) store->release();
  }
  tPropertyBag read(const tSSGUID& device) {
    tPropertyBag bag;
    accessor->getProperties(device, bag, status);
    return bag;
  }
  // Has to stand before url: members are initialised in the order of their declaration, and the
  // constructor of url is passed this status.
  tStatus2 status;
  tURL url;
  nZYS::IzysStorage* store = nullptr;
  nQWTVC100::tTVCConfiguration* configuration = nullptr;
  std::unique_ptr<tStorageAccessorZYS> accessor;
};

// Holds just the class and the name. Tests add what they need, and the name has to be there
// because a write without one is refused.
tPropertyBag deviceBag(const tSSGUID& classID, const char16_t* name) {
  tPropertyBag bag;
  put(bag, 10688, classID);
  put(bag, 9553, name);
  return bag;
}

TEST(DeviceCapabilities, NameListDefaultClassAndCountFollowTheirRules) {
  tDirectAccessor direct(u"");
  ASSERT_EQ(direct.status.code, 0);
  const tSSGUID device =
      direct.accessor->addObject(tStorageClass::Device, deviceBag(kPCIWithLists, u"Lists"), direct.status);
  ASSERT_EQ(direct.status.code, 0);
  // As created: the class's own default, an empty name list and its count.
  tPropertyBag bag = direct.read(device);
  EXPECT_EQ(get<tSSGUID>(bag, 12308), kPCIDevice);
  ASSERT_TRUE(bag.contains(10744));
  EXPECT_TRUE(get<tStrings>(bag, 10744).empty());
  EXPECT_EQ(get<std::uint32_t>(bag, 11983), 2u);
  // The name-list capability object's own GUID, as 12309 combines it with 12308.
  const tSSGUID own = exclusiveOr(get<tSSGUID>(bag, 12309), kPCIDevice);
  EXPECT_FALSE(own.isNull());

  const struct {
    tSSGUID written, read;
  } defaults[] = {
      {kPXIDevice, kPXIDevice},       // a class that exists stays
      {tSSGUID{0x1234}, kPCIDevice},  // one that names no class reads as the class's default
      {tSSGUID{}, tSSGUID{}},         // a null one stays null
  };
  for (const auto& c : defaults) {
    tPropertyBag written = deviceBag(kPCIWithLists, u"Lists");
    put(written, 12308, c.written);
    put(written, 10744, tStrings{u"Mod1", u"<not specified>", u""});
    put(written, 11983, std::uint32_t{0});
    direct.accessor->setProperties(device, written, direct.status);
    bag = direct.read(device);
    EXPECT_EQ(get<tSSGUID>(bag, 12308), c.read);
    // A null default makes 12309 null too, instead of leaving the object's own GUID. The fallback
    // 0x99 keeps an absent attribute from passing as null.
    EXPECT_EQ(get<tSSGUID>(bag, 12309, tSSGUID{0x99}),
              c.read.isNull() ? tSSGUID{} : exclusiveOr(own, c.read));
    // An empty entry reads as "<Not Specified>", and that text in any case is stored as empty.
    EXPECT_EQ(get<tStrings>(bag, 10744), (tStrings{u"Mod1", u"<Not Specified>", u"<Not Specified>"}));
    // The written 0 is not read back as 0: the attribute disappears, where it was 2 on creation.
    EXPECT_FALSE(bag.contains(11983));
  }
  IzysObjectEZPtr object = openZYSObject(direct.store, device, direct.status);
  nZYS::IzysObject* names = nullptr;
  // Goes past the accessor to the stored strings, to show that "<Not Specified>" is made on
  // reading. The object obtained here has to be released by the test, before the store is closed.
  nQWTVC100::tTVCConfiguration::getCapabilityByCLSID(
      object.get(), {0x7B929F4D, 0xB188, 0x3D8B, {0x68, 0x94, 0xED, 0x56, 0x57, 0x90, 0x09, 0xC0}}, &names,
      direct.status);
  ASSERT_NE(names, nullptr);
  tStrings stored;
  getZYSStringVectorProperty(names, 0xE2C08014, stored, direct.status);
  EXPECT_EQ(stored, (tStrings{u"Mod1", u"", u""}));
  names->release();
  EXPECT_EQ(direct.status.code, 0);
}

TEST(DeviceCapabilities, OnlyALiveStoreKeepsPresenceAndItsTags) {
  const struct {
    std::u16string_view url;
    bool live;
  } cases[] = {{u"", true}, {u"127.0.0.1:ZYSOFFLINESTORAGE={5B0C7E12-3A9D-4F61-8E24-D1F0A37B6C95}", false}};
  for (const auto& c : cases) {
    tDirectAccessor direct(c.url);
    ASSERT_EQ(direct.status.code, 0);
    tPropertyBag written = deviceBag(kPCIDevice, u"Dev3");
    put(written, 12360, std::uint32_t{0});
    put(written, 12361, std::int32_t{5});
    const tSSGUID device = direct.accessor->addObject(tStorageClass::Device, written, direct.status);
    ASSERT_EQ(direct.status.code, 0);
    tPropertyBag bag = direct.read(device);
    EXPECT_EQ(bag.contains(12360), c.live);
    EXPECT_EQ(get<std::int32_t>(bag, 12361), c.live ? 5 : 0);
    EXPECT_FALSE(bag.contains(10685));
    // Starts as neither 0 nor 1, so a call that sets nothing would be noticed.
    std::uint32_t present = 9;
    direct.configuration->getDeviceConfiguration().getDevicePresentState(device, present, direct.status);
    // A new real device is not present until a live store's write says so.
    EXPECT_EQ(present, c.live ? 1u : 0u);
    tStatus2 asking;
    IzysObjectEZPtr object = openZYSObject(direct.store, device, asking);
    // Looks at the stored property itself: with the offline store the 5 was not written, and not
    // merely hidden on reading. The code of this lookup is not checked.
    EXPECT_EQ(getZYSU32Property(object.get(), 0x5AC00024, asking), c.live ? 5 : 0);

    // Not present: 10685 and none of the tags of a present device.
    if (c.live) {
      // The bag still carries 12360 and 12361 from before, and marking the device as not present
      // is enough to make both vanish from what is read.
      put(written, 10685, std::uint32_t{1});
      direct.accessor->setProperties(device, written, direct.status);
      bag = direct.read(device);
      EXPECT_EQ(get<std::uint32_t>(bag, 10685), 1u);
      EXPECT_FALSE(bag.contains(12360));
      EXPECT_FALSE(bag.contains(12361));
    }
    EXPECT_EQ(direct.status.code, 0);
  }
}

TEST(DeviceCapabilities, ANetworkedDeviceIsMadeFromItsNetworkSettings) {
  tDirectAccessor direct(u"");
  ASSERT_EQ(direct.status.code, 0);
  tPropertyBag written = deviceBag(kNetworkDevice, u"Net1");
  put(written, 10891, u"bench-host");
  put(written, 10892, u"10.0.0.5");
  put(written, 10890, std::uint32_t{7});
  put(written, 1586, std::uint32_t{4321});
  const tSSGUID device = direct.accessor->addObject(tStorageClass::Device, written, direct.status);
  ASSERT_EQ(direct.status.code, 0);
  nQWTVC100::tNetworkConfiguration& network = direct.configuration->getNetworkConfiguration();
  // The bag holds no wireless address. Starting from "unset" shows that the getter really delivers
  // an empty string.
  tString hostname, ethernet, wireless{u"unset"};
  std::uint32_t sleeve = 0;
  network.getHostname(device, hostname, direct.status);
  network.getEthernetIP(device, ethernet, direct.status);
  network.getWirelessIP(device, wireless, direct.status);
  network.getSleeveSerial(device, sleeve, direct.status);
  EXPECT_EQ(hostname, tString(u"bench-host"));
  EXPECT_EQ(ethernet, tString(u"10.0.0.5"));
  EXPECT_EQ(wireless, tString(u""));
  EXPECT_EQ(sleeve, 7u);
  const tPropertyBag bag = direct.read(device);
  EXPECT_EQ(text(bag, 9553), u"Net1");
  // Comes from the class and not from the bag; the PCI device reads 12582 here. The serial number
  // of this real device is kept, unlike that of a simulated one.
  EXPECT_EQ(get<std::int32_t>(bag, 8998), 14828);
  EXPECT_EQ(get<std::uint32_t>(bag, 1586), 4321u);
  EXPECT_EQ(direct.status.code, 0);
}

}  // namespace
