// A saved chassis with linked modules as a tree of stored objects, and the checks that refuse a module.

#include <gmock/gmock.h>

#include "fixture.h"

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
    writer.save(status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
  const tSSGUID chassis = find(tStorageClass::ZMODChassis, names[0]);
  const tSSGUID first = find(tStorageClass::ZMODModule, input);
  const tSSGUID second = find(tStorageClass::ZMODModule, digital);
  {
    tStorageSessionReaderWithLock reader(session, status);
    std::vector<tSSGUID> children, dependencies;
    reader.getChildren(chassis, children, status);
    EXPECT_THAT(children, testing::UnorderedElementsAre(first, second));
    tSSGUID parent;
    reader.getParent(second, parent, status);
    EXPECT_EQ(parent, chassis);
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
                                           {tStorageClass::ZMODModule, digital}})
    EXPECT_TRUE(find(storageClass, name).isNull()) << static_cast<int>(storageClass);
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
