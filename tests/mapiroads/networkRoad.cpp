// A network device added, reserved, released and deleted through the measurement interface alone, with
// the registry keys that docs/client-guide.md shows: nothing else is set up, no library loaded by hand.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "os/paths.h"
#include "os/registry.h"
#include "qwdpai/devices/deviceQueries.h"
#include "qwmsai/devices/networkDevices.h"
#include "qwmsai/utilities/clearCaches.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace mapiroads {
namespace {

using namespace nQWMSAI100;

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The first block of registry text in the guide's section on network devices.
std::string guideRegistryKeys() {
  const std::string guide = fileText(QW_CLIENT_GUIDE);
  const std::size_t section = guide.find("\n### Network devices\n");
  const std::size_t open = guide.find("```ini\n", section);
  const std::size_t close = guide.find("```", open + 7);
  if (section == std::string::npos || open == std::string::npos || close == std::string::npos) return {};
  return guide.substr(open + 7, close - open - 7);
}

/// The GUID of the stored device of that name; all zeros when none has it.
tSSGUID deviceNamed(const tCaseInsensitiveWString& name) {
  tStatus2 status;
  auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
  if (!configuration) return {};
  std::vector<tSSGUID> configured;
  configuration->getDeviceConfiguration().getConfiguredDevices(configured, status);
  tSSGUID found{};
  for (const tSSGUID& each : configured) {
    tCaseInsensitiveWString identifier;
    configuration->getDeviceConfiguration().getDeviceIdentifier(each, identifier, status);
    if (identifier == name) found = each;
  }
  nQWTVC100::tTVCConfiguration::finalize(configuration, status);
  return found;
}

TEST(NetworkRoad, TheGuidesRegistryKeysLetADeviceBeAddedReservedAndDeleted) {
  const std::string keys = guideRegistryKeys();
  ASSERT_NE(keys.find("Software\\Quorwell\\Pravex\\Hosts\\"), std::string::npos) << keys;
  tStatus2 status;
  tCaseInsensitiveWString name;
  // Without the keys nothing answers, whatever the address.
  for (const char16_t* address : {u"", u"10.0.0.5"}) {
    tStatus2 refused;
    MAPIAddNetworkDevice(address, 0, u"", 1.0, name, refused);
    EXPECT_EQ(refused.code, -201194);
    EXPECT_TRUE(name.empty());
  }

  // As the guide says: the installed registry with the network's keys added, under $QWKVRF_HOME.
  const std::string installed = fileText(nOS::registryFile());
  std::ofstream(nOS::homeFolder() / "registry") << installed << "\n" << keys;
  MAPIAddNetworkDevice(u"10.0.0.5", 0, u"", 2.5, name, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(name, u"labEnet");
  const tSSGUID device = deviceNamed(name);
  ASSERT_FALSE(device.isNull());
  constexpr std::uint32_t kTimeout = 1000;
  EXPECT_EQ(nQWDPAI100::isNetworkDeviceReservedByHost(u"", device, kTimeout, status), 0u);
  // The reservation is what the device reports afterwards, not only a call that returned.
  MAPIReserveNetworkDevice(name, 0, status);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(nQWDPAI100::isNetworkDeviceReservedByHost(u"", device, kTimeout, status), 1u);
  MAPIUnreserveNetworkDevice(name, status);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(nQWDPAI100::isNetworkDeviceReservedByHost(u"", device, kTimeout, status), 0u);
  MAPIDeleteNetworkDevice(name, status);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  tStatus2 gone;
  MAPIReserveNetworkDevice(name, 0, gone);
  EXPECT_EQ(gone.code, -200220);
  clearCaches();
}

}  // namespace
}  // namespace mapiroads
