// Power-up settings written and read back through the measurement API, each call through a device task of
// its own, on the simulated devices of this machine's store.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "package/startUp.h"
#include "qwmsai/powerUp/powerUpStates.h"
#include "qwmsai/utilities/clearCaches.h"
#include "qwosku/deviceLoader.h"
#include "support/englishReport.h"
#include "support/simulatedDevice.h"

namespace {

using namespace nQWMSAI100;

tLineNames names(std::initializer_list<const char16_t*> texts) {
  tLineNames all;
  for (const char16_t* text : texts) all.emplace_back(text);
  return all;
}

/// "Dev1", a simulated device whose class names a power-up expert for every kind, and "Dev2", a present
/// device whose class names none.
struct tPowerUp : testing::Test {
  void SetUp() override {
    tStatus2 status;
    nTest::storeDevices({{nTest::kMultifunctionProduct, 1}, {nTest::kSensorCarrierProduct, 0}}, status);
    library = nTest::loadSimulatedDeviceLibrary(status);
    ASSERT_TRUE(library) << status.code;
  }
  void TearDown() override {
    clearCaches();
    std::int32_t code = 0;
    if (library) nQWOSK100::unloadDeviceLibrary(library, &code);
  }
  nQWOSK100::tLibraryHandle library = nullptr;
};

TEST_F(tPowerUp, DigitalStatesPullUpsAndTheLogicFamilyAreReadBackByLaterCalls) {
  tStatus2 status;
  MAPISetPowerUpStatesDigital(u"Dev1", names({u"Dev1/port0/line0:3", u"Dev1/port1/line7"}), {1, 2}, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  std::vector<std::int32_t> states{9};
  MAPIGetSubsetPowerUpStatesDigital(
      u"", u"Dev1", names({u"Dev1/port0/line2", u"Dev1/port1/line7", u"Dev1/port0/line4"}), states, status);
  EXPECT_EQ(states, (std::vector<std::int32_t>{9, 1, 2, 0}));  // appended

  tLineNames lines;
  states.clear();
  MAPIGetPowerUpStatesDigital(u"Dev1", lines, states, status);
  // Every line of the device: 32 on port 0, 8 on each of ports 1 and 2.
  ASSERT_EQ(lines.size(), 48u);
  EXPECT_EQ(lines.front(), u"Dev1/port0/line0");
  EXPECT_EQ(states.size(), 48u);
  EXPECT_EQ(std::count(states.begin(), states.end(), 1), 4);

  MAPISetPullUpPullDownDigital(u"", u"Dev1", names({u"Dev1/port0/line1"}), {3}, status);
  std::vector<std::int32_t> pulls;
  MAPIGetSubsetPullUpPullDownDigital(u"", u"Dev1", names({u"Dev1/port0/line1", u"Dev1/port0/line0"}), pulls,
                                     status);
  EXPECT_EQ(pulls, (std::vector<std::int32_t>{3, 0}));

  MAPISetPowerUpStatesDigitalLogicFamily(u"", u"Dev1", 7, status);
  std::int32_t family = 0;
  MAPIGetPowerUpStatesDigitalLogicFamily(u"", u"Dev1", family, status);
  EXPECT_EQ(family, 7);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
}

TEST_F(tPowerUp, AnalogOutputsKeepTheirTypeAndValue) {
  tStatus2 status;
  MAPISetSubsetPowerUpStatesWithOutputTypeStaticAO(u"", names({u"Dev1/ao0", u"Dev1/ao1"}), {2.5, 0.004},
                                                   {10322, 10134}, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  tLineNames expanded;
  std::vector<double> values;
  std::vector<std::int32_t> types;
  MAPIGetSubsetPowerUpStatesWithOutputTypeStaticAO(u"", u"Dev1/ao0:1", expanded, values, types, status);
  EXPECT_EQ(expanded, names({u"Dev1/ao0", u"Dev1/ao1"}));
  EXPECT_EQ(values, (std::vector<double>{2.5, 0.004}));
  EXPECT_EQ(types, (std::vector<std::int32_t>{10322, 10134}));

  // What the caller's vectors held before is replaced, channels and values alike.
  tLineNames voltageChannels = names({u"stale"}), currentChannels = names({u"stale"});
  std::vector<double> voltages{9.0, 9.0}, currents{9.0};
  MAPIGetPowerUpStatesStaticAO(u"", u"Dev1", voltageChannels, voltages, currentChannels, currents, status);
  EXPECT_EQ(voltageChannels.size(), voltages.size());
  EXPECT_EQ(currentChannels.size(), currents.size());
  ASSERT_FALSE(voltageChannels.empty());
  EXPECT_EQ(voltageChannels.front(), u"Dev1/ao0");
  EXPECT_EQ(voltages.front(), 2.5);
  EXPECT_EQ(std::count(currentChannels.begin(), currentChannels.end(), u"stale"), 0);
  EXPECT_EQ(std::count(voltageChannels.begin(), voltageChannels.end(), u"stale"), 0);

  // A voltage channel that holds a current is refused, and the outputs stay.
  std::vector<double> kept{1.0};
  tStatus2 wrongGroup;
  MAPIGetSubsetPowerUpStatesStaticAO(u"", u"Dev1", names({u"Dev1/ao1"}), kept, {}, currents, wrongGroup);
  EXPECT_EQ(wrongGroup.code, -50150);
  EXPECT_EQ(kept, (std::vector<double>{1.0}));
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
}

TEST_F(tPowerUp, AnAnalogOutputsPowerUpValueBeyondWhatItGeneratesIsRefusedAndNotKept) {
  constexpr std::int32_t kVoltage = 10322, kCurrent = 10134;
  tStatus2 status;
  MAPISetSubsetPowerUpStatesWithOutputTypeStaticAO(u"", names({u"Dev1/ao0", u"Dev1/ao1"}), {2.5, 0.004},
                                                   {kVoltage, kCurrent}, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  // An output generates -10 V to 10 V, or 0 to 20 mA.
  const struct {
    const char16_t* channel;
    double value;
    std::int32_t type;
    std::initializer_list<const char*> lines;
  } cases[] = {
      {u"Dev1/ao0",
       11.0,
       kVoltage,
       {"Attribute: PowerUpVoltage", "Requested value:  11.0", "Maximum value:  10.0", "Minimum value: -10.0",
        "Channel: Dev1/ao0"}},
      {u"Dev1/ao0",
       std::numeric_limits<double>::quiet_NaN(),
       kVoltage,
       {"Attribute: PowerUpVoltage", "Requested value: NaN"}},
      {u"Dev1/ao1",
       -0.001,
       kCurrent,
       {"Attribute: PowerUpCurrent", "Requested value: -1.0e-3", "Maximum value:  20.0e-3",
        "Minimum value:  0.0", "Channel: Dev1/ao1"}},
      {u"Dev1/ao1", 0.05, kCurrent, {"Attribute: PowerUpCurrent", "Requested value:  50.0e-3"}},
  };
  for (const auto& [channel, value, type, lines] : cases) {
    SCOPED_TRACE(value);
    tStatus2 refused;
    MAPISetSubsetPowerUpStatesWithOutputTypeStaticAO(u"", names({channel}), {value}, {type}, refused);
    EXPECT_EQ(refused.code, -200077);
    const std::string report = nTest::englishReport(refused);
    for (const char* line : lines)
      EXPECT_NE(report.find(std::string(line) + "\n"), std::string::npos) << line << " in\n" << report;
  }
  // The device keeps what it had.
  tLineNames expanded;
  std::vector<double> values;
  std::vector<std::int32_t> types;
  MAPIGetSubsetPowerUpStatesWithOutputTypeStaticAO(u"", u"Dev1/ao0:1", expanded, values, types, status);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(values, (std::vector<double>{2.5, 0.004}));
  EXPECT_EQ(types, (std::vector<std::int32_t>{kVoltage, kCurrent}));
}

TEST_F(tPowerUp, ASettingForALineOrOutputThatTheDeviceLacksNamesItAndKeepsWhatTheDeviceHad) {
  tStatus2 status;
  MAPISetPowerUpStatesDigital(u"Dev1", names({u"Dev1/port0/line0"}), {1}, status);
  MAPISetSubsetPowerUpStatesWithOutputTypeStaticAO(u"", names({u"Dev1/ao0"}), {2.5}, {10322}, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  const struct {
    const char* what;
    void (*call)(tStatus2&);
    std::initializer_list<const char*> lines;
  } cases[] = {
      {"a port that the device lacks, after a line that it has",
       [](tStatus2& s) {
         MAPISetPowerUpStatesDigital(u"Dev1", names({u"Dev1/port0/line0", u"Dev1/port9/line0"}), {2, 2}, s);
       },
       {"Physical channel: Dev1/port9/line0", "Device: Dev1", "Attribute: PowerUpDigitalState"}},
      {"a digital state for an analog output",
       [](tStatus2& s) { MAPISetPowerUpStatesDigital(u"Dev1", names({u"Dev1/ao0"}), {2}, s); },
       {"Physical channel: Dev1/ao0", "Device: Dev1", "Attribute: PowerUpDigitalState"}},
      {"a digital state for an analog input",
       [](tStatus2& s) { MAPISetPowerUpStatesDigital(u"Dev1", names({u"Dev1/ai0"}), {2}, s); },
       {"Physical channel: Dev1/ai0", "Device: Dev1"}},
      {"a line of another device",
       [](tStatus2& s) { MAPISetPowerUpStatesDigital(u"Dev1", names({u"Dev2/port0/line0"}), {2}, s); },
       {"Physical channel: Dev2/port0/line0", "Device: Dev1"}},
      {"an output type for a digital line",
       [](tStatus2& s) {
         MAPISetSubsetPowerUpStatesWithOutputTypeStaticAO(u"", names({u"Dev1/port0/line0"}), {1.0}, {10322},
                                                          s);
       },
       {"Physical channel: Dev1/port0/line0", "Device: Dev1", "Attribute: PowerUpOutputType"}},
      {"an output that the device lacks, after one that it has",
       [](tStatus2& s) {
         MAPISetSubsetPowerUpStatesWithOutputTypeStaticAO(u"", names({u"Dev1/ao0", u"Dev1/ao7"}), {5.0, 1.0},
                                                          {10322, 10322}, s);
       },
       {"Physical channel: Dev1/ao7", "Device: Dev1"}},
      {"a read of a line that the device lacks",
       [](tStatus2& s) {
         std::vector<std::int32_t> states;
         MAPIGetSubsetPowerUpStatesDigital(u"", u"Dev1", names({u"Dev1/port9/line0"}), states, s);
       },
       {"Physical channel: Dev1/port9/line0", "Device: Dev1"}},
  };
  for (const auto& [what, call, lines] : cases) {
    tStatus2 refused;
    call(refused);
    EXPECT_EQ(refused.code, -200170) << what;
    const std::string report = nTest::englishReport(refused);
    for (const char* line : lines)
      EXPECT_NE(report.find(std::string(line) + "\n"), std::string::npos) << what << ": " << line << " in\n"
                                                                          << report;
  }
  std::vector<std::int32_t> states;
  MAPIGetSubsetPowerUpStatesDigital(u"", u"Dev1", names({u"Dev1/port0/line0"}), states, status);
  EXPECT_EQ(states, (std::vector<std::int32_t>{1}));
  tLineNames expanded;
  std::vector<double> values;
  std::vector<std::int32_t> types;
  MAPIGetSubsetPowerUpStatesWithOutputTypeStaticAO(u"", u"Dev1/ao0", expanded, values, types, status);
  EXPECT_EQ(values, (std::vector<double>{2.5}));
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
}

// A client that sets an analog output's state first: nothing has started the device's library yet.
TEST(PowerUpStates, AnAnalogOutputsStateIsSetBeforeAnyTaskRan) {
  nQWKVRF100::startComponents();
  tStatus2 status;
  nTest::storeDevices({{nTest::kMultifunctionProduct, 1}}, status);
  MAPISetSubsetPowerUpStatesWithOutputTypeStaticAO(u"", names({u"Dev1/ao0"}), {2.5}, {10322}, status);
  EXPECT_EQ(status.code, 0) << nTest::englishReport(status);
  tLineNames expanded;
  std::vector<double> values;
  std::vector<std::int32_t> types;
  MAPIGetSubsetPowerUpStatesWithOutputTypeStaticAO(u"", u"Dev1/ao0", expanded, values, types, status);
  EXPECT_EQ(values, (std::vector<double>{2.5}));
  EXPECT_EQ(types, (std::vector<std::int32_t>{10322}));
  EXPECT_EQ(status.code, 0) << nTest::englishReport(status);
  clearCaches();
  nQWKVRF100::stopComponents();
}

TEST(PowerUpStates, ADeviceWithoutDigitalLinesOffersNoDigitalStates) {
  // A module with analog outputs only: its driver client has no digital power-up states.
  constexpr tSSGUID kAnalogOutputModule{
      0xA5E0471C, 0x9B6D, 0x5F23, {0x84, 0xCA, 0xE6, 0x19, 0x3B, 0x7D, 0x0F, 0x28}};
  tStatus2 status;
  nTest::storeDevices({{kAnalogOutputModule, 1}}, status);
  nQWOSK100::tLibraryHandle library = nTest::loadSimulatedDeviceLibrary(status);
  ASSERT_TRUE(library) << status.code;
  MAPISetPowerUpStatesDigital(u"Dev1", names({u"Dev1/port0/line0"}), {1}, status);
  EXPECT_EQ(status.code, -200663);
  tStatus2 reading;
  tLineNames lines = names({u"kept"});
  std::vector<std::int32_t> states{5};
  MAPIGetPowerUpStatesDigital(u"Dev1", lines, states, reading);
  EXPECT_EQ(reading.code, -200663);
  EXPECT_NE(nTest::englishReport(reading).find("Device: Dev1\n"), std::string::npos);
  clearCaches();
  std::int32_t code = 0;
  nQWOSK100::unloadDeviceLibrary(library, &code);
}

TEST_F(tPowerUp, ArgumentsThatDoNotFitAndDevicesWithoutSupportAreRefused) {
  const struct {
    const char* what;
    void (*call)(tStatus2&);
    std::int32_t code;
    /// Lists that do not agree in number are named, each with its number of entries.
    const char* lists = "";
  } cases[] = {
      {"three lines, two states",
       [](tStatus2& s) {
         MAPISetPowerUpStatesDigital(
             u"Dev1", names({u"Dev1/port0/line0", u"Dev1/port0/line1", u"Dev1/port0/line2"}), {1, 2}, s);
       },
       -50150, "Argument: lines\nNumber of values: 3\nArgument: values\nNumber of values: 2\n"},
      {"lines without states",
       [](tStatus2& s) { MAPISetPowerUpStatesDigital(u"Dev1", names({u"Dev1/port0/line0"}), {}, s); }, -50150,
       "Argument: lines\nNumber of values: 1\nArgument: values\nNumber of values: 0\n"},
      {"two channels, one output type",
       [](tStatus2& s) {
         MAPISetSubsetPowerUpStatesWithOutputTypeStaticAO(u"", names({u"Dev1/ao0", u"Dev1/ao1"}), {1.0, 2.0},
                                                          {10322}, s);
       },
       -50150, "Argument: channels\nNumber of values: 2\nArgument: outputTypes\nNumber of values: 1\n"},
      {"no entries and no states", [](tStatus2& s) { MAPISetPowerUpStatesDigital(u"Dev1", {}, {}, s); }, 0},
      {"an entry that names no line",
       [](tStatus2& s) { MAPISetPowerUpStatesDigital(u"Dev1", names({u""}), {1}, s); }, -200626},
      {"output type 0",
       [](tStatus2& s) {
         MAPISetSubsetPowerUpStatesWithOutputTypeStaticAO(u"", names({u"Dev1/ao0"}), {1.0}, {0}, s);
       },
       -201054},
      {"two voltage channels with one voltage",
       [](tStatus2& s) {
         MAPISetPowerUpStatesStaticAO(u"", u"Dev1", names({u"Dev1/ao0", u"Dev1/ao1"}), {1.0}, {}, {}, s);
       },
       -50150, "Argument: voltageChannels\nNumber of values: 2\nArgument: voltages\nNumber of values: 1\n"},
      {"a class without an analog power-up expert",
       [](tStatus2& s) {
         MAPISetSubsetPowerUpStatesWithOutputTypeStaticAO(u"", names({u"Dev2/ao0"}), {1.0}, {10322}, s);
       },
       -200663},
      {"a line that the device lacks",
       [](tStatus2& s) { MAPISetPowerUpStatesDigital(u"Dev1", names({u"Dev1/port9/line0"}), {1}, s); },
       -200170},
      {"a class without a pull-up expert",
       [](tStatus2& s) { MAPISetPullUpPullDownDigital(u"", u"Dev2", names({u"Dev2/port0/line0"}), {1}, s); },
       -200663},
  };
  for (const auto& [what, call, code, lists] : cases) {
    tStatus2 status;
    call(status);
    EXPECT_EQ(status.code, code) << what;
    EXPECT_NE(nTest::englishReport(status).find(lists), std::string::npos) << nTest::englishReport(status);
    // A device without the support asked for is named.
    if (code == -200663) {
      EXPECT_NE(nTest::englishReport(status).find("Device: Dev2\n"), std::string::npos) << what;
    }
  }
  // Nothing of the refused writes reached the device.
  tStatus2 status;
  std::vector<std::int32_t> states;
  MAPIGetSubsetPowerUpStatesDigital(u"", u"Dev1", names({u"Dev1/port0/line0"}), states, status);
  EXPECT_EQ(states, (std::vector<std::int32_t>{0}));
}

}  // namespace
