/*
 * Looks up terminal names against one simulated device and checks the terminal catalogue itself.
 * The fixture stores the device, takes its GUID from the configuration and creates the utilities
 * object that the lookup tests call; they compare the owner or resolved name with that device. A
 * lookup that finds nothing reports -89129. The catalogue test needs no device and walks the
 * families directly.
 */
#include <gtest/gtest.h>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwlzb2u/terminalCatalogue.h"
#include "qwlzb2u/terminalUtilities.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "support/simulatedDevice.h"

namespace {

using nQWLZB220::iTerminalUtilities;
using nQWLZB220::tTerminalUtilitiesFactory;
using nQWSDX100::tStatus2;

class TerminalUtilities : public ::testing::Test {
 protected:
  void SetUp() override {
    tStatus2 status;
    library = nTest::addSimulatedDevice(status);
    ASSERT_TRUE(library) << status.code;
    // The configuration is open only long enough to turn "Dev1" into its GUID; the tests keep the
    // GUID and not the configuration.
    auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
    device = configuration->getDeviceConfiguration().getDeviceGuidByDeviceIdentifier(
        nQWKVRS100::tCaseInsensitiveWString(u"Dev1"), status);
    nQWTVC100::tTVCConfiguration::finalize(configuration, status);
    utilities = tTerminalUtilitiesFactory::createTerminalUtilities(0, u"", status);
    ASSERT_EQ(status.code, 0);
    ASSERT_TRUE(utilities);
  }
  void TearDown() override {
    tStatus2 status;
    tTerminalUtilitiesFactory::destroyTerminalUtilities(utilities, status);
    std::int32_t code = 0;
    // googletest runs TearDown even after a fatal failure in SetUp, so the library handle can
    // still be null here.
    if (library) nQWOSK100::unloadDeviceLibrary(library, &code);
  }
  nQWOSK100::tLibraryHandle library = nullptr;
  tSSGUID device{};
  iTerminalUtilities* utilities = nullptr;
};

// Letter case is ignored, but the rest must match exactly: PFI15 exists while PFI16 and the
// zero-padded PFI01 do not. A name without a leading device, such as PFI3, is found only when the
// caller supplies the device.
TEST_F(TerminalUtilities, FindsTheOwnerOfATerminalItHas) {
  const struct {
    std::u16string terminal;
    bool fromDevice;
    std::int32_t code;
  } cases[] = {
      {u"/Dev1/PFI0", false, 0},           {u"/dev1/pfi15", false, 0},
      {u"/Dev1/20MHzTimebase", false, 0},  {u"/Dev1/ai/StartTrigger", false, 0},
      {u"/Dev1/QLNK7", false, 0},          {u"PFI3", true, 0},
      {u"/Dev1/PFI16", false, -89129},     {u"/Dev1/PFI01", false, -89129},
      {u"/Dev1/PXI_Trig0", false, -89129}, {u"/Dev2/PFI0", false, -89129},
      {u"/Dev1", false, -89129},           {u"PFI0", false, -89129},
  };
  for (const auto& [terminal, fromDevice, code] : cases) {
    tStatus2 status;
    tSSGUID owner{};
    std::string detail;
    if (fromDevice)
      utilities->findTerminalOwnerFromDevice(terminal, device, owner, detail, status);
    else
      utilities->findTerminalOwner(terminal, owner, detail, status);
    const std::string name(terminal.begin(), terminal.end());
    EXPECT_EQ(status.code, code) << name;
    // The owner starts as an empty GUID for each case, so a failed lookup must leave it that way.
    EXPECT_EQ(owner, code == 0 ? device : tSSGUID{}) << name;
  }
}

TEST_F(TerminalUtilities, ResolvesANameAgainstTheDeviceItStartsFrom) {
  tStatus2 status;
  std::u16string resolved;
  utilities->resolveTerminalName(u"ai/StartTrigger", device, resolved, 1, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_TRUE(resolved == u"/Dev1/ai/StartTrigger");
  // With 0 as the fourth argument the terminal need not exist; the same name with 1 fails below.
  // The device part comes back as stored, so /DEV1 becomes /Dev1.
  utilities->resolveTerminalName(u"/DEV1/Nothing", device, resolved, 0, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_TRUE(resolved == u"/Dev1/Nothing");
  utilities->resolveTerminalName(u"/Dev1/Nothing", device, resolved, 1, status);
  EXPECT_EQ(status.code, -89129);
}

TEST(TerminalCatalogue, ListsEachProductOnceWithItsExpandedTerminals) {
  // Shared by all families, so a product listed twice in one family or once in two of them is
  // caught.
  std::vector<std::uint32_t> seen;
  for (const nQWLZB220::tTerminalFamily& family : nQWLZB220::terminalFamilies()) {
    for (std::uint32_t product : family.products) {
      EXPECT_EQ(std::count(seen.begin(), seen.end(), product), 0) << product;
      seen.push_back(product);
    }
    const std::vector<std::u16string> names = nQWLZB220::listTerminals(family);
    // The expanded list and the single-name check must agree on every name.
    for (const std::u16string& name : names) EXPECT_TRUE(nQWLZB220::hasTerminal(family, name));
  }
  const auto* multifunction = nQWLZB220::findTerminalFamily(30043);
  ASSERT_TRUE(multifunction);
  const std::vector<std::u16string> names = nQWLZB220::listTerminals(*multifunction);
  EXPECT_EQ(names.front(), u"PFI0");
  EXPECT_EQ(std::count(names.begin(), names.end(), u"QLNK7"), 1);
  EXPECT_EQ(nQWLZB220::findTerminalFamily(30050), nullptr);
}

}  // namespace
