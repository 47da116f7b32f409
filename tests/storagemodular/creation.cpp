// Chassis and modules made by class GUID, saved and read back in a new session.

#include <optional>

#include "fixture.h"
#include "qwavl/tValue.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/accessoryKinds.h"
#include "qwms/classes/modularProducts.h"

namespace {

using namespace nTest;
using tString = tCaseInsensitiveWString;

TEST_F(tModularFixture, EveryChassisAndModuleOfTheCatalogueIsCreatedSimulatedAndReadsBackAfterASave) {
  const struct {
    tSSGUID chassis;
    bool chassisPrefix;  // a module's name starts with its chassis's, but in a controller
  } cases[] = {{kChassis4, true}, {kChassis8, true}, {kNetworkChassis, true}, {kController, false}};
  for (const auto& [chassisClass, chassisPrefix] : cases) {
    tStatus2 status;
    const auto names = saveChassis(chassisClass, {kInputModule, kOutputModule, kDigitalModule}, status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
    ASSERT_EQ(names.size(), 4u);
    // Read back in a new session, so that what is checked is what the save stored.
    tStorageSessionBuilderAndBroker::releaseSession(session, status);
    ASSERT_EQ(tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status), 0u);
    session = tStorageSessionBuilderAndBroker::getSession(tURL(), status);
    ASSERT_EQ(status.code, 0);

    std::optional<tStorageSessionReaderWithLock> reading(std::in_place, session, status);
    tStorageSessionReaderWithLock& reader = *reading;
    const tSSGUID chassis = find(tStorageClass::ZMODChassis, names[0]);
    ASSERT_FALSE(chassis.isNull());
    tSSGUID classID, parent{0x1};
    reader.getClassIDForObject(chassis, classID, status);
    reader.getParent(chassis, parent, status);
    EXPECT_EQ(reader.getStorageClassForObject(chassis, status), tStorageClass::ZMODChassis);
    EXPECT_EQ(classID, chassisClass);
    EXPECT_TRUE(parent.isNull());
    EXPECT_EQ(reader.isSimulated(chassis, status), 1u);
    const auto expectProductOfClass = [&](const tSSGUID& object, const tSSGUID& ofClass) {
      tString stored, product;
      reader.getAttributeString(object, 1585, stored, status);
      tCapabilitiesAccessor::getClassStringAttribute(tURL(), ofClass, 10690, product, status);
      EXPECT_FALSE(product.empty());
      EXPECT_EQ(stored, product) << narrowed(stored.str());
    };
    expectProductOfClass(chassis, chassisClass);
    EXPECT_EQ(nStorageSessionMultiClass::doesNameLookDefaultForSpecificClass(reader, chassisClass, names[0],
                                                                             status),
              1u)
        << narrowed(names[0].str());

    const tSSGUID moduleClasses[] = {kInputModule, kOutputModule, kDigitalModule};
    for (std::uint32_t slot = 1; slot <= 3; ++slot) {
      const tString& name = names[slot];
      const std::u16string expected =
          (chassisPrefix ? names[0].str() : std::u16string()) + u"Mod" + static_cast<char16_t>(u'0' + slot);
      EXPECT_EQ(name.str(), expected);
      const tSSGUID module = find(tStorageClass::ZMODModule, name);
      ASSERT_FALSE(module.isNull());
      reader.getClassIDForObject(module, classID, status);
      reader.getParent(module, parent, status);
      EXPECT_EQ(reader.getStorageClassForObject(module, status), tStorageClass::ZMODModule);
      EXPECT_EQ(classID, moduleClasses[slot - 1]);
      EXPECT_EQ(parent, chassis);
      EXPECT_EQ(reader.getAttributeU32(module, 10680, status), slot);
      EXPECT_EQ(reader.isSimulated(module, status), 1u);
      expectProductOfClass(module, moduleClasses[slot - 1]);
    }
    EXPECT_EQ(status.code, 0);
    // A save waits until the store has no reader, this thread's own included.
    reading.reset();
    tStorageSessionWriterWithLock writer(session, status);
    writer.deleteObject(chassis, 1, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
}

TEST_F(tModularFixture, ModulesWithPortsStartUnlinkedAndNetworkedChassisGetPlaceholders) {
  tStatus2 status;
  // A real networked chassis is one that the system finds: only the system's own writer adds it.
  tStorageSessionWriterWithLock writer(session, 1, status);
  const tSSGUID chassis = nStorageSessionMultiClass::createProduct(writer, kNetworkChassis, 0, status);
  const tSSGUID ported =
      nStorageSessionMultiClass::createModuleProduct(writer, kInputModule, chassis, 1, status);
  const tSSGUID plain =
      nStorageSessionMultiClass::createModuleProduct(writer, kOutputModule, chassis, 2, status);
  ASSERT_EQ(status.code, 0);
  tPropertyBag bag;
  writer.getProperties(chassis, bag, status);
  EXPECT_FALSE(bag.contains(8906));
  tString text;
  writer.getAttributeString(chassis, 10891, text, status);
  EXPECT_EQ(text, u"");
  writer.getAttributeString(chassis, 10892, text, status);
  EXPECT_EQ(text, u"0.0.0.0");
  writer.getAttributeString(chassis, 12200, text, status);
  EXPECT_EQ(text, u"00:00:00:00:00:00");
  writer.getAttributeString(chassis, 10893, text, status);
  EXPECT_EQ(text, u"0.0.0.0");
  std::vector<tString> links;
  writer.getAttributeStringVtr(ported, 12296, links, status);
  EXPECT_EQ(links, (std::vector<tString>{u"None", u"None"}));
  writer.getProperties(plain, bag, status);
  EXPECT_FALSE(bag.contains(12296));
  EXPECT_FALSE(bag.contains(8906));  // a module of a real chassis carries no simulated flag
  EXPECT_EQ(status.code, 0);
}

TEST_F(tModularFixture, UnknownClassesFailAndClassesOfTheOtherEntryPointMakeNothing) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(session, status);
  const tSSGUID unknown{0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
  for (const tSSGUID& classID : {unknown, tSSGUID{}}) {
    tStatus2 failing;
    EXPECT_TRUE(nStorageSessionMultiClass::createProduct(writer, classID, 1, failing).isNull());
    EXPECT_EQ(failing.code, -224509);
    tStatus2 failingModule;
    EXPECT_TRUE(
        nStorageSessionMultiClass::createModuleProduct(writer, classID, {}, 1, failingModule).isNull());
    EXPECT_EQ(failingModule.code, -224509);
  }
  const tSSGUID chassis = nStorageSessionMultiClass::createProduct(writer, kChassis4, 1, status);
  EXPECT_TRUE(nStorageSessionMultiClass::createProduct(writer, kInputModule, 1, status).isNull());
  EXPECT_TRUE(nStorageSessionMultiClass::createModuleProduct(writer, kChassis4, chassis, 1, status).isNull());
  EXPECT_EQ(status.code, 0);
}

TEST_F(tModularFixture, ModuleFamiliesAndChassisKindsAreAnsweredFromTheClass) {
  tStatus2 status;
  const tURL url;
  EXPECT_EQ(nStorageSessionZMOD::isModuleInFamily(url, kInputModule, u"k", status), 1u);
  EXPECT_EQ(nStorageSessionZMOD::isModuleInFamily(url, kForeignModule, u"K", status), 0u);
  EXPECT_EQ(nStorageSessionZMOD::isVLOXChassis(url, kController, status), 1u);
  // A chassis class without a chassis kind is no controller, and that is no error.
  EXPECT_EQ(nStorageSessionZMOD::isVLOXChassis(url, kChassis4, status), 0u);
  EXPECT_EQ(status.code, 0);
}

}  // namespace

namespace {

using namespace nTest;

constexpr tSSGUID kPXIProduct{0x89A156B5, 0x604F, 0x5A50, {0x99, 0xAE, 0x18, 0x49, 0x5B, 0x19, 0xB1, 0x26}};
// The terminal block that connector 0 of that product takes.
constexpr tSSGUID kPXITerminalBlock{
    0x5E0C2A71, 0x93B4, 0x5D16, {0x8F, 0x2A, 0x6C, 0x1D, 0x40, 0xB7, 0xE9, 0x55}};

using tNames = std::vector<tString>;

TEST_F(tModularFixture, SimulatedPXIDevicesReuseAFreedSlotAndTakeTheirSlotNamesWithWhatNamesThem) {
  tStatus2 status;
  {
    tStorageSessionWriterWithLock writer(session, status);
    std::vector<tSSGUID> devices;
    for (int i = 0; i < 3; ++i)
      devices.push_back(nStorageSessionMultiClass::createProduct(writer, kPXIProduct, 1, status));
    for (std::uint32_t i = 0; i < 3; ++i) {
      EXPECT_EQ(writer.getAttributeU32(devices[i], 9001, status), 2u);
      EXPECT_EQ(writer.getAttributeU32(devices[i], 9002, status), i + 2);
    }
    writer.deleteObject(devices[1], 0, status);
    devices[1] = nStorageSessionMultiClass::createProduct(writer, kPXIProduct, 1, status);
    EXPECT_EQ(writer.getAttributeU32(devices[1], 9002, status), 3u);
    // Names that are nobody's default, so that every name below has to follow the reassignment.
    const tString given[] = {u"Left", u"Middle", u"Right"};
    for (int i = 0; i < 3; ++i) writer.setName(devices[i], given[i], 1, status);
    ASSERT_EQ(status.code, 0);

    const tSSGUID cable = nStorageSessionQLNKCable::createQLNKCable(writer, 1, status);
    nStorageSessionQLNKCable::connectToQLNKCable(writer, cable, devices[0], status);
    nStorageSessionQLNKCable::connectToQLNKCable(writer, cable, devices[1], status);
    nStorageSessionAccessory::createAccessory(writer, kPXITerminalBlock, devices[2], 0, status);
    tPropertyBag physical, channel;
    physical.setValue(10702, nQWAVL100::tValue(tString(u"Middle/ai0")), status);
    // A sensor record of template 12, one byte in each element.
    physical.setValue(8671,
                      nQWAVL100::tValue(std::vector<std::uint32_t>{0x0D, 0x31, 0x4A, 0x00, 0x12, 0x34, 0x56,
                                                                   0x78, 0x30, 0, 0, 0, 0, 0, 0}),
                      status);
    writer.addObject(tStorageClass::PhysicalChannel, physical, status);
    channel.setValue(8977, nQWAVL100::tValue(tString(u"Pressure")), status);
    channel.setValue(6389, nQWAVL100::tValue(tString(u"Right/ai0:1")), status);
    channel.setValue(6271, nQWAVL100::tValue(std::int32_t{10100}), status);
    channel.setValue(1685, nQWAVL100::tValue(std::int32_t{10322}), status);
    writer.addObject(tStorageClass::Channel, channel, status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();

    nStorageSessionMultiClass::reassignDefaultDeviceNames(writer, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
  // A new session reads what the save stored.
  tStorageSessionBuilderAndBroker::releaseSession(session, status);
  ASSERT_EQ(tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status), 0u);
  session = tStorageSessionBuilderAndBroker::getSession(tURL(), status);
  ASSERT_EQ(status.code, 0);
  tStorageSessionReaderWithLock reader(session, status);
  std::vector<tSSGUID> devices, cables, accessories, physical;
  reader.appendObjectsForStorageClass(tStorageClass::Device, devices, status);
  EXPECT_EQ(devices.size(), 3u);
  for (std::uint32_t slot = 2; slot <= 4; ++slot) {
    const tString name(u"PXI2Slot" + std::u16string(1, static_cast<char16_t>(u'0' + slot)));
    const tSSGUID device = find(tStorageClass::Device, name);
    ASSERT_FALSE(device.isNull()) << slot;
    EXPECT_EQ(reader.getAttributeU32(device, 9002, status), slot);
    EXPECT_EQ(reader.isSimulated(device, status), 1u);
  }
  reader.appendObjectsForStorageClass(tStorageClass::QLNKCable, cables, status);
  reader.appendObjectsForStorageClass(tStorageClass::Accessory, accessories, status);
  reader.appendObjectsForStorageClass(tStorageClass::PhysicalChannel, physical, status);
  ASSERT_EQ(cables.size(), 1u);
  ASSERT_EQ(accessories.size(), 1u);
  ASSERT_EQ(physical.size(), 1u);
  tNames joined;
  reader.getAttributeStringVtr(cables[0], 9543, joined, status);
  EXPECT_EQ(joined, (tNames{u"PXI2Slot2", u"PXI2Slot3"}));
  tString text;
  reader.getName(accessories[0], text, status);
  EXPECT_EQ(text, u"CB-68/PXI2Slot4/0");
  reader.getAttributeString(accessories[0], 9539, text, status);
  EXPECT_EQ(text, u"PXI2Slot4");
  tSSGUID parent;
  reader.getParent(accessories[0], parent, status);
  EXPECT_EQ(parent, find(tStorageClass::Device, u"PXI2Slot4"));
  reader.getAttributeString(physical[0], 10702, text, status);
  EXPECT_EQ(text, u"PXI2Slot3/ai0");
  reader.getAttributeString(find(tStorageClass::Channel, u"Pressure"), 6389, text, status);
  EXPECT_EQ(text, u"PXI2Slot4/ai0, PXI2Slot4/ai1");
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
}

}  // namespace
