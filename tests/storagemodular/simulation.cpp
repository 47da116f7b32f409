// The list of device classes that a host can simulate, on the shipped catalogue.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fixture.h"
#include "os/paths.h"
#include "os/registry.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/classFactsFromCapabilities.h"
#include "qwms/classes/nStorageClassStaticQueries.h"

namespace {

using namespace nTest;
using tString = tCaseInsensitiveWString;
using tNames = std::vector<tString>;

struct tBlock {
  tString title;
  tNames members;
};

/// The blocks of a categorized list: title, count, that many names. Fails the test on a malformed list.
std::vector<tBlock> blocksOf(const tNames& categorized) {
  std::vector<tBlock> blocks;
  for (std::size_t i = 0; i + 1 < categorized.size();) {
    tBlock block{categorized[i], {}};
    const std::string digits(categorized[i + 1].str().begin(), categorized[i + 1].str().end());
    const std::size_t count = std::stoul(digits);
    EXPECT_LE(i + 2 + count, categorized.size());
    block.members.assign(
        categorized.begin() + static_cast<std::ptrdiff_t>(i + 2),
        categorized.begin() + static_cast<std::ptrdiff_t>(std::min(i + 2 + count, categorized.size())));
    blocks.push_back(block);
    i += 2 + count;
  }
  return blocks;
}

class tSimulationList : public tModularFixture {
 protected:
  /// Remote hosts as the registry describes them: one of this machine's platform with two products, one
  /// of a platform that no class names.
  void SetUp() override {
    tModularFixture::SetUp();
    std::ifstream installed(nOS::registryFile());
    std::string text((std::istreambuf_iterator<char>(installed)), std::istreambuf_iterator<char>());
    std::ofstream(nOS::homeFolder() / "registry")
        << text << "\n[Software\\Quorwell\\Pravex\\Hosts\\192.0.2.7]\nPlatform = dword: 3\n"
        << "InstalledProducts = string: 30043,30060\n"
        << "[Software\\Quorwell\\Pravex\\Hosts\\192.0.2.9]\nPlatform = dword: 9\n";
  }
  void TearDown() override {
    std::filesystem::remove(nOS::homeFolder() / "registry");
    tModularFixture::TearDown();
  }
};

TEST_F(tSimulationList, EveryListedClassResolvesFromItsProductTypeAndCanBeCreatedSimulated) {
  tStatus2 status;
  tNames categorized, names;
  std::vector<tSSGUID> classIDs;
  tCapabilitiesAccessor::getPluginDevicesThatSupportSimulation(tURL(), categorized, names, classIDs, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  ASSERT_EQ(names.size(), classIDs.size());
  ASSERT_FALSE(names.empty());

  std::size_t grouped = 0;
  for (const tBlock& block : blocksOf(categorized)) {
    EXPECT_FALSE(block.members.empty());
    EXPECT_TRUE(std::is_sorted(block.members.begin(), block.members.end()));
    for (const tString& member : block.members)
      EXPECT_NE(std::find(names.begin(), names.end(), member), names.end());
    grouped += block.members.size();
    if (block.title == u"Modular Chassis") {
      EXPECT_EQ(block.members, (tNames{u"zMOD-9132", u"zMOD-9174", u"zMOD-9178"}));
    }
  }
  EXPECT_EQ(grouped, names.size());
  // Modules are simulated only in a chassis; the structural base classes have no product at all.
  EXPECT_EQ(std::find(classIDs.begin(), classIDs.end(), kInputModule), classIDs.end());

  tStorageSessionWriterWithLock writer(session, status);
  // Switch devices and cards sit in a carrier: they are made in a simulated carrier of the list.
  auto storageClassOf = [](const tSSGUID& classID) {
    tStatus2 own;
    tStorageClass storageClass = tStorageClass::None;
    nStorageClassStaticQueries::getStorageClassFromClass(classID, storageClass, own);
    return storageClass;
  };
  const auto carrierClass = std::find_if(classIDs.begin(), classIDs.end(), [&](const tSSGUID& classID) {
    return storageClassOf(classID) == tStorageClass::TrellixCarrier;
  });
  auto create = [&](const tSSGUID& classID, tStatus2& creating) {
    const tStorageClass storageClass = storageClassOf(classID);
    if (storageClass != tStorageClass::TrellixDevice && storageClass != tStorageClass::TrellixCard)
      return nStorageSessionMultiClass::createProduct(writer, classID, 1, creating);
    EXPECT_NE(carrierClass, classIDs.end());
    const tString topology(u"1-Wire 16x1");
    const tSSGUID carrier = nStorageSessionMultiClass::createProduct(writer, *carrierClass, 1, creating);
    if (storageClass == tStorageClass::TrellixDevice)
      return nStorageSessionTrellix::createTrellixDevice(writer, classID, carrier, topology, creating);
    const auto deviceClass = std::find_if(classIDs.begin(), classIDs.end(), [&](const tSSGUID& each) {
      return storageClassOf(each) == tStorageClass::TrellixDevice;
    });
    EXPECT_NE(deviceClass, classIDs.end());
    const tSSGUID device =
        nStorageSessionTrellix::createTrellixDevice(writer, *deviceClass, carrier, topology, creating);
    return nStorageSessionTrellix::createTrellixCard(writer, classID, carrier, 1, device, topology, creating);
  };
  for (std::size_t i = 0; i < classIDs.size(); ++i) {
    std::vector<tSSGUID> resolved;
    tCapabilitiesAccessor::getClassIDsFromProductType(tURL(), names[i], resolved, status);
    EXPECT_EQ(resolved, std::vector<tSSGUID>{classIDs[i]}) << i;
    tStatus2 creating;
    const tSSGUID created = create(classIDs[i], creating);
    EXPECT_EQ(creating.code, 0) << i;
    EXPECT_FALSE(created.isNull()) << i;
    EXPECT_EQ(writer.isSimulated(created, creating), 1u) << i;
  }
  EXPECT_EQ(status.code, 0);
}

TEST_F(tSimulationList, EveryListedDeviceAndATriggerCableReadBackAfterASaveAsTheirClassesSay) {
  tStatus2 status;
  tNames categorized, names;
  std::vector<tSSGUID> listed, classes;
  tCapabilitiesAccessor::getPluginDevicesThatSupportSimulation(tURL(), categorized, names, listed, status);
  for (const tSSGUID& classID : listed) {
    tStorageClass storageClass = tStorageClass::None;
    nStorageClassStaticQueries::getStorageClassFromClass(classID, storageClass, status);
    if (storageClass == tStorageClass::Device) classes.push_back(classID);
  }
  ASSERT_GE(classes.size(), 5u);
  tSSGUID cableClass;
  nStorageClassStaticQueries::getClassFromStorageClass(tStorageClass::QLNKCable, cableClass, status);
  ASSERT_EQ(status.code, 0);

  std::vector<tString> made;
  {
    tStorageSessionWriterWithLock writer(session, status);
    for (const tSSGUID& classID : classes)
      writer.getName(nStorageSessionMultiClass::createProduct(writer, classID, 1, status),
                     made.emplace_back(), status);
    writer.getName(nStorageSessionMultiClass::createProduct(writer, cableClass, 1, status),
                   made.emplace_back(), status);
    writer.save(status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
  tStorageSessionBuilderAndBroker::releaseSession(session, status);
  ASSERT_EQ(tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status), 0u);
  session = tStorageSessionBuilderAndBroker::getSession(tURL(), status);
  classes.push_back(cableClass);
  tStorageSessionReaderWithLock reader(session, status);
  for (std::size_t i = 0; i < classes.size(); ++i) {
    const bool cable = classes[i] == cableClass;
    const tStorageClass storageClass = cable ? tStorageClass::QLNKCable : tStorageClass::Device;
    const tSSGUID object = find(storageClass, made[i]);
    ASSERT_FALSE(object.isNull()) << narrowed(made[i].str());
    tSSGUID classID, parent{0x1};
    reader.getClassIDForObject(object, classID, status);
    reader.getParent(object, parent, status);
    EXPECT_EQ(reader.getStorageClassForObject(object, status), storageClass);
    EXPECT_EQ(classID, classes[i]) << narrowed(made[i].str());
    EXPECT_TRUE(parent.isNull());
    EXPECT_EQ(reader.isSimulated(object, status), 1u);
    EXPECT_EQ(
        nStorageSessionMultiClass::doesNameLookDefaultForSpecificClass(reader, classes[i], made[i], status),
        1u)
        << narrowed(made[i].str());
    if (cable) continue;
    tString type, classType;
    std::uint32_t classNumber = 0;
    reader.getAttributeString(object, 1585, type, status);
    tCapabilitiesAccessor::getClassStringAttribute(tURL(), classes[i], 10690, classType, status);
    tCapabilitiesAccessor::getClassU32Attribute(tURL(), classes[i], 8989, classNumber, status);
    EXPECT_EQ(type, classType) << narrowed(made[i].str());
    EXPECT_EQ(reader.getAttributeU32(object, 8989, status), classNumber) << narrowed(made[i].str());
    EXPECT_NE(classNumber, 0u);
  }
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
}

TEST_F(tSimulationList, ARemoteHostListsItsInstalledClassesAndAnUnknownPlatformNothing) {
  tStatus2 status;
  tNames categorized, names;
  std::vector<tSSGUID> classIDs;
  tCapabilitiesAccessor::getPluginDevicesThatSupportSimulation(tURL(u"192.0.2.7", status), categorized, names,
                                                               classIDs, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(names, (tNames{u"PCI-7732", u"zMOD-9174"}));
  EXPECT_EQ(classIDs.back(), kChassis4);
  const auto blocks = blocksOf(categorized);
  std::size_t grouped = 0;
  for (const tBlock& block : blocks) grouped += block.members.size();
  EXPECT_EQ(grouped, 2u);

  tStatus2 unknown;
  tCapabilitiesAccessor::getPluginDevicesThatSupportSimulation(tURL(u"192.0.2.9", unknown), categorized,
                                                               names, classIDs, unknown);
  EXPECT_EQ(unknown.code, -50150);
  EXPECT_TRUE(categorized.empty());
  EXPECT_TRUE(names.empty());
  EXPECT_TRUE(classIDs.empty());
}

TEST_F(tSimulationList, ProductListsUnderABaseClassAreSortedAndARemoteHostListsOnlyItsInstalledOnes) {
  tStatus2 status;
  tSSGUID chassisBase, deviceBase;
  nStorageClassStaticQueries::getClassFromStorageClass(tStorageClass::ZMODChassis, chassisBase, status);
  nStorageClassStaticQueries::getClassFromStorageClass(tStorageClass::Device, deviceBase, status);

  // The lists are appended to; structural classes without a product type are left out.
  tNames sorted{u"earlier"}, names{u"earlier"};
  std::vector<tSSGUID> classIDs{tSSGUID{}};
  tCapabilitiesAccessor::getProductDisplayNamesFromClassGUID(tURL(), deviceBase, sorted, names, classIDs,
                                                             status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  ASSERT_EQ(names.size(), classIDs.size());
  ASSERT_EQ(sorted.size(), names.size());
  EXPECT_EQ(names.front(), u"earlier");
  EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
  for (std::size_t i = 1; i < names.size(); ++i) {
    tString type;
    tCapabilitiesAccessor::getClassStringAttribute(tURL(), classIDs[i], 10690, type, status);
    EXPECT_EQ(type, names[i]) << i;
  }
  const auto listed = std::find(classIDs.begin(), classIDs.end(), kChassis4);
  ASSERT_NE(listed, classIDs.end());
  EXPECT_EQ(names[static_cast<std::size_t>(listed - classIDs.begin())], u"zMOD-9174");

  tNames remoteSorted, remoteNames;
  std::vector<tSSGUID> remoteIDs;
  tCapabilitiesAccessor::getProductDisplayNamesFromClassGUID(tURL(u"192.0.2.7", status), chassisBase,
                                                             remoteSorted, remoteNames, remoteIDs, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(remoteIDs, std::vector<tSSGUID>{kChassis4});
  EXPECT_EQ(remoteNames, tNames{u"zMOD-9174"});

  // Every chassis with a product number, sorted by product type.
  std::vector<std::pair<tSSGUID, tString>> types;
  tCapabilitiesAccessor::getSupportedProductTypes(tURL(), chassisBase, types, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_TRUE(std::is_sorted(types.begin(), types.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; }));
  EXPECT_NE(std::find(types.begin(), types.end(), std::pair{kChassis4, tString(u"zMOD-9174")}), types.end());
  for (const auto& [classID, type] : types) {
    std::uint32_t number = 0;
    tCapabilitiesAccessor::getClassU32Attribute(tURL(), classID, 8989, number, status);
    EXPECT_NE(number, 0u) << narrowed(type.str());
  }
  EXPECT_EQ(status.code, 0);
}

}  // namespace
