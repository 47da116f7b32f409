// A saved chassis with linked modules as a tree of stored objects, and the checks that refuse a module.

#include <gmock/gmock.h>

#include "fixture.h"
#include "qwavl/tValue.h"
#include "qwsdxu/reportables.h"
#include "qwsdxu/tStatus2Description.h"

namespace {

using namespace nTest;
using tString = tCaseInsensitiveWString;

TEST_F(tModularFixture, AChassisWithLinkedModulesIsOneTreeThatADeleteWithChildrenRemoves) {
  tStatus2 status;
  const auto names = saveChassis(kChassis8, {kInputModule, kDigitalModule}, status);
  ASSERT_EQ(status.code, 0);
  const tString& input = names[1];
  const tString& digital = names[2];
  {
    // Port 1 of the input module is linked to port 0 of the digital module, and back.
    tStorageSessionWriterWithLock writer(session, status);
    const tSSGUID first = find(tStorageClass::ZMODModule, input);
    const tSSGUID second = find(tStorageClass::ZMODModule, digital);
    writer.setAttributeStringVtr(first, 12296, {u"None", tString(digital.str() + u"/port0")}, status);
    writer.setAttributeStringVtr(second, 12296, {tString(input.str() + u"/port1"), u"None"}, status);
    // A terminal block on the input module's connector, and one of its physical channels.
    nStorageSessionMultiClass::createModuleProduct(writer, kTerminalBlock, first, 0, status);
    tPropertyBag channel;
    channel.insertValue(10702, nQWAVL100::tValue<tString>(tString(input.str() + u"/ai0")), status);
    channel.insertValue(10871, nQWAVL100::tValue<std::uint32_t>(1), status);
    // A basic TEDS with one template 12, one stored byte per element.
    const std::vector<std::uint32_t> teds{0x0D, 0x31, 0x4A, 0x00, 0x12, 0x34, 0x56, 0x78,
                                          0x30, 0,    0,    0,    0,    0,    0};
    channel.insertValue(8671, nQWAVL100::tValue<std::vector<std::uint32_t>>(teds), status);
    writer.addObject(tStorageClass::PhysicalChannel, channel, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
  const tSSGUID chassis = find(tStorageClass::ZMODChassis, names[0]);
  const tSSGUID first = find(tStorageClass::ZMODModule, input);
  const tSSGUID second = find(tStorageClass::ZMODModule, digital);
  const tSSGUID channel = find(tStorageClass::PhysicalChannel, tString(input.str() + u"/ai0"));
  tSSGUID accessory;
  {
    tStorageSessionReaderWithLock reader(session, status);
    std::vector<tSSGUID> children, dependencies;
    reader.getChildren(chassis, children, status);
    EXPECT_THAT(children, testing::UnorderedElementsAre(first, second));
    std::vector<tSSGUID> accessories;
    reader.appendObjectsForStorageClass(tStorageClass::Accessory, accessories, status);
    ASSERT_EQ(accessories.size(), 1u);
    accessory = accessories.front();
    ASSERT_FALSE(channel.isNull());
    reader.getChildren(first, children, status);
    EXPECT_THAT(children, testing::UnorderedElementsAre(accessory, channel));
    tSSGUID parent;
    reader.getParent(second, parent, status);
    EXPECT_EQ(parent, chassis);
    reader.getParent(accessory, parent, status);
    EXPECT_EQ(parent, first);
    reader.getParent(channel, parent, status);
    EXPECT_EQ(parent, first);
    reader.getDependencies(first, dependencies, status);
    EXPECT_EQ(dependencies, std::vector<tSSGUID>{second});
    reader.getDependencies(chassis, dependencies, status);
    EXPECT_TRUE(dependencies.empty());
    std::vector<tString> links;
    reader.getAttributeStringVtr(second, 12296, links, status);
    EXPECT_EQ(links, (std::vector<tString>{tString(input.str() + u"/port1"), u"None"}));
    ASSERT_EQ(status.code, 0);
  }
  {
    tStorageSessionWriterWithLock writer(session, status);
    writer.deleteObject(chassis, 1, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  for (const auto& [storageClass, name] : {std::pair{tStorageClass::ZMODChassis, names[0]},
                                           {tStorageClass::ZMODModule, input},
                                           {tStorageClass::ZMODModule, digital},
                                           {tStorageClass::PhysicalChannel, tString(input.str() + u"/ai0")}})
    EXPECT_TRUE(find(storageClass, name).isNull()) << static_cast<int>(storageClass);
  tStorageSessionReaderWithLock reader(session, status);
  std::vector<tSSGUID> accessories;
  reader.appendObjectsForStorageClass(tStorageClass::Accessory, accessories, status);
  EXPECT_TRUE(accessories.empty());
}

TEST_F(tModularFixture, AModulePastTheLastSlotOrOfAnotherFamilyFailsTheSaveAndNothingIsStored) {
  const struct {
    tSSGUID moduleClass;
    std::uint32_t slot;
    std::int32_t code;
  } cases[] = {
      {kInputModule, 5, -201159},    // the chassis has four slots
      {kInputModule, 0, -201159},    // slots count from 1
      {kForeignModule, 1, -201384},  // the chassis takes family K
  };
  for (const auto& [moduleClass, slot, code] : cases) {
    tStatus2 status;
    tString chassisName;
    {
      tStorageSessionWriterWithLock writer(session, status);
      const tSSGUID chassis = nStorageSessionMultiClass::createProduct(writer, kChassis4, 1, status);
      writer.getName(chassis, chassisName, status);
      nStorageSessionMultiClass::createModuleProduct(writer, moduleClass, chassis, slot, status);
      ASSERT_EQ(status.code, 0);
      writer.save(status);
      EXPECT_EQ(status.code, code) << slot;
    }
    EXPECT_TRUE(find(tStorageClass::ZMODChassis, chassisName).isNull());
    tStatus2 listing;
    tStorageSessionReaderWithLock reader(session, listing);
    std::vector<tSSGUID> modules;
    reader.appendObjectsForStorageClass(tStorageClass::ZMODModule, modules, listing);
    EXPECT_TRUE(modules.empty());
  }
}

TEST_F(tModularFixture, TheLastSlotIsAcceptedAndTwoModulesInOneSlotAreNot) {
  tStatus2 status;
  const auto names = saveChassis(kChassis4, {}, status);
  tStorageSessionWriterWithLock writer(session, status);
  const tSSGUID chassis = find(tStorageClass::ZMODChassis, names[0]);
  nStorageSessionMultiClass::createModuleProduct(writer, kInputModule, chassis, 4, status);
  writer.save(status);
  ASSERT_EQ(status.code, 0);
  nStorageSessionMultiClass::createModuleProduct(writer, kOutputModule, chassis, 4, status);
  writer.save(status);
  EXPECT_EQ(status.code, -201033);
}

}  // namespace

namespace {

using namespace nTest;
using tString = tCaseInsensitiveWString;
using tLinks = std::vector<tString>;

TEST_F(tModularFixture, PortLinksMustJoinPortZeroToAnotherPortAndLinkBack) {
  // Two modules A and B of two ports each, in a chassis named C: A is "CMod1", B is "CMod2".
  const struct {
    tLinks a, b;
    std::int32_t code;
  } cases[] = {
      {{u"None", u"zMOD1Mod2/port0"}, {u"zMOD1Mod1/port1", u"None"}, 0},
      {{u"None", u"zMOD1Mod2/port1"}, {u"None", u"zMOD1Mod1/port1"}, -201462},  // neither side is port 0
      {{u"None", u"zMOD1Mod2/port5"}, {u"None", u"None"}, -200077},             // B has no port 5
      {{u"None", u"zMOD1Mod2/port0"}, {u"None", u"None"}, -201463},             // B does not link back
      {{u"None", u"zMOD1Mod9/port0"}, {u"None", u"None"}, -200220},             // no such module
      {{u"None", u"zMOD1Mod2"}, {u"None", u"None"}, -201449},                   // not a port name
      {{u"None"}, {u"None", u"None"}, -200077},                                 // one link for two ports
  };
  for (const auto& [a, b, code] : cases) {
    tStatus2 status;
    {
      tStorageSessionWriterWithLock writer(session, status);
      const tSSGUID chassis = nStorageSessionMultiClass::createProduct(writer, kChassis4, 1, status);
      const tSSGUID first =
          nStorageSessionMultiClass::createModuleProduct(writer, kInputModule, chassis, 1, status);
      const tSSGUID second =
          nStorageSessionMultiClass::createModuleProduct(writer, kDigitalModule, chassis, 2, status);
      tString name;
      writer.getName(chassis, name, status);
      ASSERT_EQ(name, u"zMOD1");
      writer.setAttributeStringVtr(first, 12296, a, status);
      writer.setAttributeStringVtr(second, 12296, b, status);
      ASSERT_EQ(status.code, 0);
      writer.save(status);
      EXPECT_EQ(status.code, code) << narrowed(a.back().str());
    }
    if (code == 0) {
      tStorageSessionWriterWithLock writer(session, status);
      writer.deleteObject(find(tStorageClass::ZMODChassis, u"zMOD1"), 1, status);
      writer.save(status);
      ASSERT_EQ(status.code, 0);
    }
  }
}

}  // namespace

namespace {

using namespace nTest;

TEST_F(tModularFixture, APresentModuleInAChassisThatIsNotPresentIsRefusedOnTheSystemStore) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(session, 1, status);
  const tSSGUID chassis = nStorageSessionMultiClass::createProduct(writer, kChassis4, 0, status);
  writer.setAttributeU32(chassis, 10685, 1, status);
  nStorageSessionMultiClass::createModuleProduct(writer, kInputModule, chassis, 1, status);
  ASSERT_EQ(status.code, 0);
  writer.save(status);
  EXPECT_EQ(status.code, -201003);
}

}  // namespace

namespace {

using namespace nTest;

TEST_F(tModularFixture, AChassisAndItsModulesMatchTheirLikesInAnotherStore) {
  tStatus2 status;
  const auto names = saveChassis(kChassis4, {kInputModule}, status);
  ASSERT_EQ(status.code, 0);
  // The same configuration in a store of its own, which lives as long as a session holds it.
  iStorageSession* other = tStorageSessionBuilderAndBroker::getSession(
      tURL(u"127.0.0.1:INMEMORYSTORAGE={00000000-0000-0000-0000-0000000000C7}", status), status);
  ASSERT_EQ(status.code, 0);
  {
    tStorageSessionWriterWithLock writer(other, status);
    const tSSGUID chassis = nStorageSessionMultiClass::createProduct(writer, kChassis4, 1, status);
    nStorageSessionMultiClass::createModuleProduct(writer, kInputModule, chassis, 1, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
  {
    tStorageSessionReaderWithLock source(other, status);
    tStorageSessionReaderWithLock destination(session, status);
    tSSGUID chassis, module;
    source.getObjectGUIDFromName(tStorageClass::ZMODChassis, names[0], chassis, status);
    source.getObjectGUIDFromName(tStorageClass::ZMODModule, names[1], module, status);
    std::vector<tSSGUID> matches;
    tSSGUID byName;
    constexpr auto kByName = static_cast<tDefaultMatchSelectionContext>(2);
    source.getMatchingObjectsInDestination(chassis, kByName, destination, matches, byName, status);
    EXPECT_EQ(matches, std::vector<tSSGUID>{find(tStorageClass::ZMODChassis, names[0])});
    EXPECT_EQ(byName, find(tStorageClass::ZMODChassis, names[0]));
    source.getMatchingObjectsInDestination(module, kByName, destination, matches, byName, status);
    EXPECT_EQ(byName, find(tStorageClass::ZMODModule, names[1]));
    EXPECT_EQ(status.code, 0);
  }
  tStorageSessionBuilderAndBroker::releaseSession(other, status);
}

}  // namespace

namespace {

using namespace nTest;

TEST_F(tModularFixture, NewPropertiesFitAModuleOnlyInItsOwnChassis) {
  tStatus2 status;
  const auto names = saveChassis(kChassis4, {kInputModule}, status);
  ASSERT_EQ(status.code, 0);
  tStorageSessionReaderWithLock reader(session, status);
  const tSSGUID module = find(tStorageClass::ZMODModule, names[1]);
  tPropertyBag properties;
  reader.getProperties(module, properties, status);
  EXPECT_EQ(reader.isCompatibleWithProperties(properties, module, status), 1u);
  properties.setValue(10679, nQWAVL100::tValue<tCaseInsensitiveWString>(u"elsewhere"), status);
  EXPECT_EQ(reader.isCompatibleWithProperties(properties, module, status), 0u);
  EXPECT_EQ(status.code, 0);
}

}  // namespace

namespace {

using namespace nTest;
using tString = tCaseInsensitiveWString;

TEST_F(tModularFixture, AModuleForAChassisThatTheSystemFindsMustBeTheOneInItsSlot) {
  tStatus2 status;
  {
    // A real chassis on a bus whose devices the system finds, with an input module in slot 1.
    tStorageSessionWriterWithLock writer(session, 1, status);
    const tSSGUID chassis = nStorageSessionMultiClass::createProduct(writer, kChassis4, 0, status);
    nStorageSessionMultiClass::createModuleProduct(writer, kInputModule, chassis, 1, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
  iStorageSession* other = tStorageSessionBuilderAndBroker::getSession(
      tURL(u"127.0.0.1:INMEMORYSTORAGE={00000000-0000-0000-0000-0000000000C9}", status), status);
  ASSERT_EQ(status.code, 0);
  const struct {
    const char16_t* productType;
    std::int32_t code;
  } cases[] = {{u"ZM-9201", 0}, {u"ZM-9263", -201244}};
  for (const auto& [productType, code] : cases) {
    tStorageSessionWriterWithLock writer(other, status);
    tPropertyBag bag;
    bag.setValue(9553, nQWAVL100::tValue<tString>(u"zMOD1Mod1"), status);
    bag.setValue(1585, nQWAVL100::tValue<tString>(productType), status);
    bag.setValue(10679, nQWAVL100::tValue<tString>(u"zMOD1"), status);
    bag.setValue(10680, nQWAVL100::tValue<std::uint32_t>(1), status);
    if (!code) bag.setValue(12296, nQWAVL100::tValue<std::vector<tString>>({u"None", u"None"}), status);
    const tSSGUID module = writer.addObject(tStorageClass::ZMODModule, bag, status);
    tStorageSessionReaderWithLock destination(session, status);
    tStatus2 reason;
    const std::uint32_t illegal = writer.isInIllegalStateForDestination(module, destination, reason, status);
    EXPECT_EQ(reason.code, code) << narrowed(productType);
    EXPECT_EQ(illegal, code ? 1u : 0u);
    EXPECT_EQ(status.code, 0);
  }
  tStorageSessionBuilderAndBroker::releaseSession(other, status);
}

}  // namespace

namespace {

using namespace nTest;
using tString = tCaseInsensitiveWString;

/// The texts that the status reports under the usage, in order.
std::vector<std::u16string> textsOf(const tStatus2& status, std::int32_t usage) {
  std::vector<std::u16string> texts;
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  if (!description) return texts;
  for (std::uint32_t index = 0; index < description->getNumberOfReportItems(); ++index) {
    const auto* item =
        description->getReportableAtIndex<nQWSDX100::tIntrinsicTypeReportable<std::u16string>>(index);
    if (description->getUsageTypeAtIndex(index) == usage && item)
      texts.insert(texts.end(), item->values.begin(), item->values.end());
  }
  return texts;
}

TEST_F(tModularFixture, AChassisOrModuleWithAnIllegalNameFailsTheSaveNamingIt) {
  // The chassis is named as a device, the module as the module under check.
  for (const auto& [renamesModule, usage] : {std::pair{false, 1}, std::pair{true, 315}}) {
    tStatus2 status;
    tStorageSessionWriterWithLock writer(session, status);
    const tSSGUID chassis = nStorageSessionMultiClass::createProduct(writer, kChassis4, 1, status);
    // A module names its chassis, so only the module is renamed when there is one.
    const tSSGUID renamed = renamesModule ? nStorageSessionMultiClass::createModuleProduct(
                                                writer, kOutputModule, chassis, 1, status)
                                          : chassis;
    writer.setAttributeString(renamed, 9553, u"Bad/Name", status);
    ASSERT_EQ(status.code, 0);
    writer.save(status);
    EXPECT_LT(status.code, 0);
    EXPECT_EQ(textsOf(status, usage), std::vector<std::u16string>{u"Bad/Name"}) << usage;
  }
}

}  // namespace

namespace {

using namespace nTest;

TEST_F(tModularFixture, AChassisOrModuleThatIsNotPresentOnASearchedBusIsInvalidInTheSystemStore) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(session, 1, status);
  const tSSGUID chassis = nStorageSessionMultiClass::createProduct(writer, kChassis4, 0, status);
  const tSSGUID module =
      nStorageSessionMultiClass::createModuleProduct(writer, kInputModule, chassis, 1, status);
  ASSERT_EQ(status.code, 0);
  for (const tSSGUID& object : {chassis, module}) {
    tStatus2 present;
    EXPECT_EQ(writer.isInInvalidState(object, present, status), 0u);
    EXPECT_EQ(present.code, 0);
    writer.setAttributeU32(object, 10685, 1, status);
    tStatus2 absent;
    EXPECT_EQ(writer.isInInvalidState(object, absent, status), 1u);
    EXPECT_EQ(absent.code, -88705);
  }
  EXPECT_EQ(status.code, 0);
}

}  // namespace
