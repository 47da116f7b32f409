// Chassis and modules made by class GUID, saved and read back in a new session.

#include "fixture.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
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

    tStorageSessionReaderWithLock reader(session, status);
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

TEST_F(tModularFixture, SimulatedPXIDevicesReuseAFreedSlotAndTakeTheirSlotNames) {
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
    const tSSGUID again = nStorageSessionMultiClass::createProduct(writer, kPXIProduct, 1, status);
    EXPECT_EQ(writer.getAttributeU32(again, 9002, status), 3u);
    nStorageSessionMultiClass::reassignDefaultDeviceNames(writer, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
  for (std::uint32_t slot = 2; slot <= 4; ++slot) {
    const std::u16string name = u"PXI2Slot" + std::u16string(1, static_cast<char16_t>(u'0' + slot));
    const tSSGUID device = find(tStorageClass::Device, tCaseInsensitiveWString(name));
    ASSERT_FALSE(device.isNull()) << slot;
    tStorageSessionReaderWithLock reader(session, status);
    EXPECT_EQ(reader.getAttributeU32(device, 9002, status), slot);
    EXPECT_EQ(reader.isSimulated(device, status), 1u);
  }
  EXPECT_EQ(status.code, 0);
}

}  // namespace
