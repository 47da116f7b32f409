// The list of device classes that a host can simulate, on the shipped catalogue.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fixture.h"
#include "os/paths.h"
#include "os/registry.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"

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
  for (std::size_t i = 0; i < classIDs.size(); ++i) {
    std::vector<tSSGUID> resolved;
    tCapabilitiesAccessor::getClassIDsFromProductType(tURL(), names[i], resolved, status);
    EXPECT_EQ(resolved, std::vector<tSSGUID>{classIDs[i]}) << i;
    tStatus2 creating;
    const tSSGUID created = nStorageSessionMultiClass::createProduct(writer, classIDs[i], 1, creating);
    EXPECT_EQ(creating.code, 0) << i;
    EXPECT_FALSE(created.isNull()) << i;
    EXPECT_EQ(writer.isSimulated(created, creating), 1u) << i;
  }
  EXPECT_EQ(status.code, 0);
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

}  // namespace
