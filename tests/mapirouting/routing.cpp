// Immediate routes between terminals of simulated devices: Dev1, whose class leaves routing to the
// resource library's facade, and Dev2, whose class routes through its device client.

#include <gtest/gtest.h>

#include "qwlzb2u/routingFacade.h"
#include "qwmsai/attributes/deviceAttributes.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/routing/immediateRouting.h"
#include "qwmsai/routing/routeInfoTables.h"
#include "qwmsai/signals/exportedSignals.h"
#include "qwmsai/tasks/taskChannels.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/tasks/taskTokens.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsai/utilities/deviceTerminals.h"
#include "qwsdxu/tStatus2Description.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "support/childProcess.h"
#include "support/installationWithout.h"
#include "support/reportItems.h"
#include "support/simulatedDevice.h"

extern "C" std::int32_t clearCaches();

namespace {

using namespace nQWMSAI100;
using tString = tCaseInsensitiveWString;
using tNames = std::vector<tString>;
using nQWLZB220::tRoute;

// The catalogue's device whose class routes terminals itself (12397).
constexpr tSSGUID kSelfRoutingProduct{
    0x6E1F4B27, 0x8C3A, 0x5D92, {0xB4, 0xE0, 0x17, 0xA9, 0xC2, 0xD6, 0x3F, 0x58}};

class ImmediateRouting : public testing::Test {
 protected:
  void SetUp() override {
    tStatus2 status;
    auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
    ASSERT_TRUE(configuration);
    // Dev1 first, by the support's own product; then Dev2.
    nQWTVC100::tTVCConfiguration::finalize(configuration, status);
    library = nTest::addSimulatedDevice(status);
    configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
    configuration->getDeviceConfiguration().createInstanceOfProduct(kSelfRoutingProduct, 1, status);
    configuration->saveConfiguration(status);
    nQWTVC100::tTVCConfiguration::finalize(configuration, status);
    // The device library registers the driver clients of the devices stored when it starts.
    std::int32_t code = 0;
    nQWOSK100::unloadDeviceLibrary(library, &code);
    library = nQWOSK100::loadDeviceLibrary("simdevice.dll", &code);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
    ASSERT_EQ(code, 0);
  }
  // The facade keeps its routes and tristated terminals for the process, the library its sessions: each
  // test leaves none behind.
  void TearDown() override {
    tStatus2 status;
    for (const tRoute& route : facadeRoutes())
      MAPIDAQDisconnectTerminals(route.source, route.destination, status);
    // A terminal leaves the tristated list once a route of the facade (from Dev1) drives it.
    for (const std::u16string& terminal : tristated()) {
      const std::u16string source =
          tString(terminal) == tString(u"/Dev1/PFI15") ? u"/Dev1/PFI14" : u"/Dev1/PFI15";
      MAPIDAQConnectTerminals(source, terminal, 0, status);
      MAPIDAQDisconnectTerminals(source, terminal, status);
    }
    EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
    EXPECT_TRUE(facadeRoutes().empty());
    EXPECT_TRUE(tristated().empty());
    // The sessions and configurations that the library keeps are of this test's store.
    clearCaches();
    std::int32_t code = 0;
    if (library) nQWOSK100::unloadDeviceLibrary(library, &code);
  }
  static std::vector<tRoute> facadeRoutes() {
    tStatus2 status;
    std::vector<tRoute> routes;
    nQWLZB220::iLZBFacade::getSingleton().getRoutes(routes, status);
    return routes;
  }
  static std::vector<std::u16string> tristated() {
    tStatus2 status;
    std::vector<std::u16string> terminals;
    nQWLZB220::iLZBFacade::getSingleton().getTristatedTerminals(terminals, status);
    return terminals;
  }

  nQWOSK100::tLibraryHandle library = nullptr;
};

TEST_F(ImmediateRouting, AOneDeviceRouteOfASelfRoutingClassReachesTheDeviceClientAndOthersTheFacade) {
  tStatus2 status;
  MAPIDAQConnectTerminals(u"/Dev2/PFI0", u"/Dev2/PFI1", 1, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_TRUE(facadeRoutes().empty());
  // The device client kept the route: it takes it back, and then has none.
  MAPIDAQDisconnectTerminals(u"/dev2/pfi0", u"/Dev2/PFI1", status);
  EXPECT_EQ(status.code, 0);
  tStatus2 again;
  MAPIDAQDisconnectTerminals(u"/Dev2/PFI0", u"/Dev2/PFI1", again);
  EXPECT_EQ(again.code, -89131);

  // Across two devices, and on a device that leaves routing to the facade; modifier 1 reaches it as 2.
  MAPIDAQConnectTerminals(u"/Dev1/PFI0", u"/Dev2/PFI1", 1, status);
  MAPIDAQConnectTerminals(u"/Dev1/PFI2", u"/Dev1/ai/StartTrigger", 3, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(facadeRoutes(), (std::vector<tRoute>{{u"/Dev1/PFI0", u"/Dev2/PFI1", 2},
                                                 {u"/Dev1/PFI2", u"/Dev1/ai/StartTrigger", 3}}));
  MAPIDAQTristateOutputTerminal(u"/Dev1/ai/StartTrigger", status);
  MAPIDAQDisconnectTerminals(u"/Dev1/PFI0", u"/Dev2/PFI1", status);
  EXPECT_EQ(status.code, 0);
  EXPECT_TRUE(facadeRoutes().empty());
  EXPECT_EQ(tristated(), (std::vector<std::u16string>{u"/Dev1/ai/StartTrigger"}));
}

// A reset of a device that routes its own terminals drops the routes it holds; the routes that the
// facade keeps for the process stay.
TEST_F(ImmediateRouting, AResetDeviceHoldsNoneOfItsOwnRoutes) {
  tStatus2 status;
  MAPIDAQConnectTerminals(u"/Dev2/PFI0", u"/Dev2/PFI1", 0, status);
  MAPIDAQConnectTerminals(u"/Dev1/PFI0", u"/Dev2/PFI2", 0, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  MAPIDeviceReset(u"Dev2", status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  tStatus2 gone;
  MAPIDAQDisconnectTerminals(u"/Dev2/PFI0", u"/Dev2/PFI1", gone);
  EXPECT_EQ(gone.code, -89131);
  EXPECT_EQ(facadeRoutes(), (std::vector<tRoute>{{u"/Dev1/PFI0", u"/Dev2/PFI2", 0}}));
  MAPIDAQDisconnectTerminals(u"/Dev1/PFI0", u"/Dev2/PFI2", status);
  EXPECT_EQ(status.code, 0);
}

TEST_F(ImmediateRouting, TextsThatNameNoRouteOfOneDeviceGoToTheFacadeUnchanged) {
  const struct {
    std::u16string source, destination;
    std::int32_t code;
  } cases[] = {
      {u"PFI0", u"/Dev1/PFI1", -89129},              // not qualified: the facade cannot resolve it
      {u"/Nowhere/PFI0", u"/Nowhere/PFI1", -89129},  // no such device
      {u"/Dev2/PFI0", u"/Dev2/NoSuchLine", -89129},  // the device client refuses it, the facade is not tried
      {u"/Dev2/PFI0", u"/Dev1/PFI3", 0},
  };
  for (const auto& [source, destination, code] : cases) {
    tStatus2 status;
    MAPIDAQConnectTerminals(source, destination, 0, status);
    EXPECT_EQ(status.code, code) << std::string(source.begin(), source.end());
  }
  EXPECT_EQ(facadeRoutes(), (std::vector<tRoute>{{u"/Dev2/PFI0", u"/Dev1/PFI3", 0}}));
  tStatus2 status;
  MAPIDAQDisconnectTerminals(u"/Dev2/PFI0", u"/Dev1/PFI3", status);
  EXPECT_EQ(status.code, 0);
}

TEST_F(ImmediateRouting, TristatingATerminalWithoutItsDeviceIsRefusedNamingIt) {
  tStatus2 status;
  MAPIDAQTristateOutputTerminal(u"PFI0", status);
  EXPECT_EQ(status.code, -89129);
  ASSERT_TRUE(status.getDescription());
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  ASSERT_TRUE(description);
  ASSERT_EQ(description->getNumberOfReportItems(), 1u);
  EXPECT_EQ(description->getUsageTypeAtIndex(0), 2u);
  const auto* item =
      description->getReportableAtIndex<nQWSDX100::tIntrinsicTypeReportable<std::u16string>>(0);
  ASSERT_TRUE(item && !item->values.empty());
  EXPECT_EQ(item->values.front(), u"PFI0");
  EXPECT_TRUE(tristated().empty());
}

TEST_F(ImmediateRouting, ARouteThatCannotWorkIsRefusedNamingItsTerminalsAndChangesNothing) {
  // Dev1's routes are the facade's, Dev2's its device client's: both roads refuse alike.
  for (const std::u16string device : {u"/Dev1/", u"/Dev2/"}) {
    const std::u16string driver = device + u"PFI1", driven = device + u"PFI3";
    tStatus2 status;
    MAPIDAQConnectTerminals(driver, driven, 0, status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
    const std::vector<tRoute> before = facadeRoutes();
    const struct {
      std::u16string source, destination, drivenBy;
    } cases[] = {
        {device + u"PFI0", device + u"pfi0", u""},           // a terminal cannot drive itself
        {device + u"PFI0", device + u"20MHzTimebase", u""},  // nor the device's oscillators
        {u"/Dev1/PFI4", device + u"100kHzTimebase", u""},
        {device + u"PFI2", driven, driver},  // a second source would drive against the first
    };
    for (const auto& [source, destination, drivenBy] : cases) {
      const std::string context(source.begin(), source.end());
      tStatus2 refused;
      MAPIDAQConnectTerminals(source, destination, 0, refused);
      EXPECT_EQ(refused.code, -200077) << context;
      EXPECT_EQ(tString(nTest::reportedText(refused, 5)), tString(source)) << context;
      EXPECT_EQ(tString(nTest::reportedText(refused, 6)), tString(destination)) << context;
      EXPECT_EQ(tString(nTest::reportedText(refused, 451)), tString(drivenBy)) << context;
      EXPECT_EQ(facadeRoutes(), before) << context;
      tStatus2 notMade;
      MAPIDAQDisconnectTerminals(source, destination, notMade);
      EXPECT_EQ(notMade.code, -89131) << context;
      EXPECT_EQ(tString(nTest::reportedText(notMade, 5)), tString(source)) << context;
      EXPECT_EQ(tString(nTest::reportedText(notMade, 6)), tString(destination)) << context;
    }
    // Signal modifiers other than those of a route (0 to 3) modify nothing that the route could do.
    tStatus2 unnamed;
    MAPIDAQConnectTerminals(device + u"PFI5", device + u"PFI6", 123456, unnamed);
    EXPECT_EQ(unnamed.code, -200077) << std::string(device.begin(), device.end());
    EXPECT_EQ(tString(nTest::reportedText(unnamed, 5)), tString(device + u"PFI5"));
    EXPECT_EQ(tString(nTest::reportedText(unnamed, 6)), tString(device + u"PFI6"));
    EXPECT_EQ(nTest::reportedText(unnamed, 36), u"123456");
    EXPECT_EQ(nTest::reportedText(unnamed, 19), u"0, 1, 2, 3");
    EXPECT_EQ(facadeRoutes(), before);
    tStatus2 unnamedNotMade;
    MAPIDAQDisconnectTerminals(device + u"PFI5", device + u"PFI6", unnamedNotMade);
    EXPECT_EQ(unnamedNotMade.code, -89131);
    // The same route again is no second source; once the destination is tristated another may drive it.
    MAPIDAQConnectTerminals(driver, driven, 3, status);
    MAPIDAQTristateOutputTerminal(driven, status);
    MAPIDAQConnectTerminals(device + u"PFI2", driven, 0, status);
    MAPIDAQDisconnectTerminals(device + u"PFI2", driven, status);
    EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
  // A route of the facade into Dev2 drives its terminal as much as one of the device's own client.
  tStatus2 status;
  MAPIDAQConnectTerminals(u"/Dev1/PFI0", u"/Dev2/PFI1", 0, status);
  tStatus2 refused;
  MAPIDAQConnectTerminals(u"/Dev2/PFI0", u"/dev2/pfi1", 0, refused);
  EXPECT_EQ(refused.code, -200077);
  EXPECT_EQ(tString(nTest::reportedText(refused, 451)), tString(u"/Dev1/PFI0"));
  tStatus2 notMade;
  MAPIDAQDisconnectTerminals(u"/Dev2/PFI0", u"/Dev2/PFI1", notMade);
  EXPECT_EQ(notMade.code, -89131);
  // Tristating the terminal, which goes to the device's client, takes the facade's route off it too.
  MAPIDAQTristateOutputTerminal(u"/Dev2/PFI1", status);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_TRUE(facadeRoutes().empty());
  // And a route of the device's client drives it against one of the facade from another device.
  MAPIDAQConnectTerminals(u"/Dev2/PFI0", u"/Dev2/PFI1", 0, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  tStatus2 againstTheClient;
  MAPIDAQConnectTerminals(u"/Dev1/PFI0", u"/dev2/pfi1", 0, againstTheClient);
  EXPECT_EQ(againstTheClient.code, -200077);
  EXPECT_EQ(tString(nTest::reportedText(againstTheClient, 5)), tString(u"/Dev1/PFI0"));
  EXPECT_EQ(tString(nTest::reportedText(againstTheClient, 6)), tString(u"/Dev2/PFI1"));
  EXPECT_EQ(tString(nTest::reportedText(againstTheClient, 451)), tString(u"/Dev2/PFI0"));
  EXPECT_TRUE(facadeRoutes().empty());
  MAPIDAQDisconnectTerminals(u"/Dev2/PFI0", u"/Dev2/PFI1", status);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  MAPIDAQConnectTerminals(u"/Dev1/PFI0", u"/Dev2/PFI1", 0, status);
  MAPIDAQDisconnectTerminals(u"/Dev1/PFI0", u"/Dev2/PFI1", status);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
}

TEST_F(ImmediateRouting, ARouteToATerminalThatTheDeviceLacksIsRefusedNamingTheRouteAndTheDevice) {
  // The devices have no pause trigger: its terminals are as unknown as a line past the last.
  for (const std::u16string device : {u"Dev1", u"Dev2"}) {
    const std::u16string prefix = u"/" + device + u"/";
    tStatus2 status;
    MAPIDAQConnectTerminals(prefix + u"PFI1", prefix + u"PFI3", 0, status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
    const std::vector<tRoute> before = facadeRoutes();
    const struct {
      std::u16string source, destination, unknown;
    } cases[] = {
        {prefix + u"PFI0", prefix + u"ai/PauseTrigger", prefix + u"ai/PauseTrigger"},
        {prefix + u"PFI0", prefix + u"ao/PauseTrigger", prefix + u"ao/PauseTrigger"},
        {prefix + u"ai/PauseTrigger", prefix + u"PFI2", prefix + u"ai/PauseTrigger"},
        {prefix + u"PFI0", prefix + u"PFI16", prefix + u"PFI16"},
    };
    for (const auto& [source, destination, unknown] : cases) {
      const std::string context(destination.begin(), destination.end());
      for (const bool connect : {true, false}) {
        tStatus2 refused;
        if (connect) MAPIDAQConnectTerminals(source, destination, 0, refused);
        if (!connect) MAPIDAQDisconnectTerminals(source, destination, refused);
        EXPECT_EQ(refused.code, -89129) << context;
        EXPECT_EQ(tString(nTest::reportedText(refused, 53)), tString(unknown)) << context;
        EXPECT_EQ(tString(nTest::reportedText(refused, 5)), tString(source)) << context;
        EXPECT_EQ(tString(nTest::reportedText(refused, 6)), tString(destination)) << context;
        EXPECT_EQ(tString(nTest::reportedText(refused, 1)), tString(device)) << context;
        EXPECT_EQ(facadeRoutes(), before) << context;
      }
    }
    for (const char16_t* terminal : {u"ai/PauseTrigger", u"ao/PauseTrigger"}) {
      tStatus2 refused;
      MAPIDAQTristateOutputTerminal(prefix + terminal, refused);
      EXPECT_EQ(refused.code, -89129);
      EXPECT_EQ(tString(nTest::reportedText(refused, 53)), tString(prefix + terminal));
    }
    EXPECT_TRUE(tristated().empty());
    // The route that was made still holds its destination.
    tStatus2 driven;
    MAPIDAQConnectTerminals(prefix + u"PFI2", prefix + u"PFI3", 0, driven);
    EXPECT_EQ(tString(nTest::reportedText(driven, 451)), tString(prefix + u"PFI1"));
    MAPIDAQDisconnectTerminals(prefix + u"PFI1", prefix + u"PFI3", status);
    EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
}

// A task's export drives its terminal as a route does, on either road: a task of Dev1 exports its start
// trigger onto a terminal of Dev2, which a route of Dev2's client and one of the facade from Dev1 then may
// not drive, until the task lets it go.
TEST_F(ImmediateRouting, ATerminalThatATaskExportsToIsDrivenByTheExportedSignalOnBothRoads) {
  tStatus2 status;
  tTask* task = nullptr;
  tString name(u"Exporter");
  MAPICreateTask(&task, name, u"", u"", nullptr, status);
  nQWMEL200::tNameList created;
  MAPICreateAIVoltageChan(task, u"Dev1/ai0", u"", -1, -10.0, 10.0, 10348, u"", created, status);
  MAPICfgSampClkTiming(task, u"", 1000.0, 0, 10123, 1000, status);
  MAPIExportHWSignalMostSignals(task, 12491, u"/Dev2/PFI1", status);
  MAPIControl(task, kControlCommit, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  for (const std::u16string source : {u"/Dev2/PFI0", u"/Dev1/PFI0"}) {
    const std::string context(source.begin(), source.end());
    tStatus2 refused;
    MAPIDAQConnectTerminals(source, u"/Dev2/PFI1", 0, refused);
    EXPECT_EQ(refused.code, -200077) << context;
    EXPECT_EQ(tString(nTest::reportedText(refused, 5)), tString(source)) << context;
    EXPECT_EQ(tString(nTest::reportedText(refused, 451)), tString(u"/Dev1/ai/StartTrigger")) << context;
  }
  EXPECT_TRUE(facadeRoutes().empty());
  MAPIDestroyTask(task, nullptr, status);
  for (const std::u16string source : {u"/Dev2/PFI0", u"/Dev1/PFI0"}) {
    MAPIDAQConnectTerminals(source, u"/Dev2/PFI1", 0, status);
    MAPIDAQDisconnectTerminals(source, u"/Dev2/PFI1", status);
    EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  }
}

/// Changes the devices of this machine's store and saves them.
template <class Change>
void changeDevices(Change change) {
  tStatus2 status;
  auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
  ASSERT_TRUE(configuration);
  change(configuration->getDeviceConfiguration(), status);
  configuration->saveConfiguration(status);
  nQWTVC100::tTVCConfiguration::finalize(configuration, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
}

// Routes are held by the devices of their terminals: a renamed device keeps them under its new name, and
// a removed one takes them with it, those that its own client made too, so that they drive no terminal of
// a device stored later under the same name.
TEST_F(ImmediateRouting, RoutesFollowARenamedDeviceAndGoWithARemovedOne) {
  tStatus2 status;
  MAPIDAQConnectTerminals(u"/Dev1/PFI0", u"/Dev1/PFI1", 0, status);
  MAPIDAQConnectTerminals(u"/Dev2/PFI0", u"/Dev2/PFI1", 0, status);
  MAPIDAQTristateOutputTerminal(u"/Dev1/PFI2", status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  using nQWTVC100::tDeviceConfiguration;
  changeDevices([](tDeviceConfiguration& devices, tStatus2& s) {
    devices.setDeviceIdentifier(devices.getDeviceGuidByDeviceIdentifier(u"Dev1", s), u"Lab1", s);
    devices.setDeviceIdentifier(devices.getDeviceGuidByDeviceIdentifier(u"Dev2", s), u"Lab2", s);
  });
  EXPECT_EQ(facadeRoutes(), (std::vector<tRoute>{{u"/Lab1/PFI0", u"/Lab1/PFI1", 0}}));
  EXPECT_EQ(tristated(), (std::vector<std::u16string>{u"/Lab1/PFI2"}));
  const struct {
    std::u16string source, destination, drivenBy;
  } refusals[] = {
      {u"/Lab1/PFI3", u"/Lab1/PFI1", u"/Lab1/PFI0"},
      {u"/Lab1/PFI4", u"/Lab2/PFI1", u"/Lab2/PFI0"},  // the route that the client of Lab2 holds
      {u"/Lab2/PFI5", u"/Lab2/PFI1", u"/Lab2/PFI0"},  // on the client's own road
  };
  for (const auto& [source, destination, drivenBy] : refusals) {
    tStatus2 refused;
    MAPIDAQConnectTerminals(source, destination, 0, refused);
    EXPECT_EQ(refused.code, -200077);
    EXPECT_EQ(tString(nTest::reportedText(refused, 451)), tString(drivenBy));
  }
  // The client takes its route back under the device's new name.
  MAPIDAQDisconnectTerminals(u"/Lab2/PFI0", u"/Lab2/PFI1", status);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  MAPIDAQConnectTerminals(u"/Lab2/PFI0", u"/Lab2/PFI1", 0, status);

  changeDevices([](tDeviceConfiguration& devices, tStatus2& s) {
    for (const char16_t* name : {u"Lab1", u"Lab2"})
      devices.destroyProductInstance(devices.getDeviceGuidByDeviceIdentifier(name, s), s);
  });
  EXPECT_TRUE(facadeRoutes().empty());
  EXPECT_TRUE(tristated().empty());
  changeDevices([](tDeviceConfiguration& devices, tStatus2& s) {
    tString name;
    devices.getDeviceIdentifier(devices.createInstanceOfProduct(nTest::kMultifunctionProduct, 1, s), name, s);
    EXPECT_EQ(name, u"Dev1");
    devices.getDeviceIdentifier(devices.createInstanceOfProduct(kSelfRoutingProduct, 1, s), name, s);
    EXPECT_EQ(name, u"Dev2");
  });
  MAPIDAQConnectTerminals(u"/Dev1/PFI3", u"/Dev1/PFI1", 0, status);
  MAPIDAQConnectTerminals(u"/Dev1/PFI4", u"/Dev2/PFI1", 0, status);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(facadeRoutes(),
            (std::vector<tRoute>{{u"/Dev1/PFI3", u"/Dev1/PFI1", 0}, {u"/Dev1/PFI4", u"/Dev2/PFI1", 0}}));
}

QW_CHILD_ROLE(terminalsWithoutRouteLibrary) {
  for (const char16_t* device : {u"Dev2", u"Dev1"}) {
    tStatus2 status;
    tNames terminals;
    get2A40(device, terminals, status);
    channel.send(std::to_string(status.code) + " " + std::to_string(terminals.size()));
  }
  return 0;
}

TEST_F(ImmediateRouting, TheTerminalsOfAClassThatTheRouteLibraryKnowsComeFromItPublicBeforeAdvanced) {
  tStatus2 status;
  tNames all, own, bus;
  get2A40(u"Dev2", all, status);
  getDeviceTerminals(u"", u"Dev2", 1, 0, own, status);
  getDeviceTerminals(u"", u"Dev2", 0, 1, bus, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  ASSERT_EQ(own.size(), 27u);
  EXPECT_EQ(own.front(), u"/Dev2/PFI0");
  EXPECT_EQ(own.back(), u"/Dev2/ao/StartTrigger");
  EXPECT_EQ(bus, (tNames{u"/Dev2/QLNK0", u"/Dev2/QLNK1", u"/Dev2/QLNK2", u"/Dev2/QLNK3", u"/Dev2/QLNK4",
                         u"/Dev2/QLNK5", u"/Dev2/QLNK6", u"/Dev2/QLNK7"}));
  tNames expected = own;
  expected.insert(expected.end(), bus.begin(), bus.end());
  EXPECT_EQ(all, expected);
  // Without the route library, the device whose class names it has no terminals to list; the other's
  // come from the resource library as before.
  EXPECT_EQ(nTest::runWithoutLibrary("libqwrtxapi.so", "terminalsWithoutRouteLibrary"),
            (std::vector<std::string>{"-200090 0", "0 " + std::to_string(expected.size())}));
}

TEST(RouteInfoTables, ATableKeepsItsValuesUntilItsHandleIsClosed) {
  tStatus2 status;
  std::uint32_t handle = 5;
  MAPIDAQmetaRoutingOpen(handle, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(handle >> 24, 0xCCu);
  std::uint32_t value = 9;
  MAPIDAQmetaRoutingGetU32Attribute(handle, 3, value, status);
  EXPECT_EQ(value, 0u);
  MAPIDAQmetaRoutingSetU32Attribute(handle, 3, 77, status);
  MAPIDAQmetaRoutingSetStringAttribute(handle, 4, u"/Dev1/PFI0", status);
  MAPIDAQmetaRoutingSetStringAttribute(handle, 5, u"", status);
  tString text(u"old");
  MAPIDAQmetaRoutingGetU32Attribute(handle, 3, value, status);
  EXPECT_EQ(value, 77u);
  MAPIDAQmetaRoutingGetStringAttribute(handle, 4, text, status);
  EXPECT_EQ(text, u"/Dev1/PFI0");
  MAPIDAQmetaRoutingGetStringAttribute(handle, 5, text, status);
  EXPECT_EQ(text, u"");
  MAPIDAQmetaRoutingClose(handle, status);
  EXPECT_EQ(status.code, 0);
  tStatus2 closedAgain;
  MAPIDAQmetaRoutingClose(handle, closedAgain);
  EXPECT_EQ(closedAgain.code, -50020);
}

TEST(RouteInfoTables, HandlesThatOpenDidNotIssueReachNoTable) {
  // A token of the shared token manager for some other object is no table.
  tStatus2 status;
  int other = 0;
  const std::uint32_t foreign = tTokenManager::addPointer(&other, status);
  ASSERT_EQ(status.code, 0);
  for (const std::uint32_t handle : {foreign, 0u, 0x12345678u}) {
    tStatus2 getting, setting, closing;
    std::uint32_t value = 4;
    MAPIDAQmetaRoutingGetU32Attribute(handle, 1, value, getting);
    MAPIDAQmetaRoutingSetU32Attribute(handle, 1, 2, setting);
    MAPIDAQmetaRoutingClose(handle, closing);
    EXPECT_EQ(getting.code, -50020);
    EXPECT_EQ(setting.code, -50020);
    EXPECT_EQ(closing.code, handle == 0 ? 0 : -50020);
    EXPECT_EQ(value, 4u);
  }
  EXPECT_EQ(other, 0);
  tTokenManager::deleteToken(foreign, status);

  // An open with an error held makes nothing and leaves the handle alone.
  tStatus2 failed;
  failed.setCodeByRule(-1, "test", __FILE__, __LINE__, nullptr);
  std::uint32_t untouched = 123;
  MAPIDAQmetaRoutingOpen(untouched, failed);
  EXPECT_EQ(untouched, 123u);
}

}  // namespace
