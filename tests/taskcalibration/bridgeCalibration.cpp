// The task-based calibrations on the catalogue's simulated bridge module, stored as "Dev1": each bridge
// reads a fixed offset (1.2 mV, plus 0.1 mV per channel number) and, while its shunt is switched on, the
// shunt's step 2 % too large. The calibrations measure through temporary copies of the caller's task,
// read through the real task and stream.

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "package/startUp.h"
#include "qwcal/taskBased/calibrationTask.h"
#include "qwcal/taskBased/leadOffsetNulling.h"
#include "qwcal/taskBased/taskCalibrations.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "qwosku/deviceLoader.h"
#include "qwsdxu/reportables.h"
#include "qwsdxu/tStatus2Description.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "support/englishReport.h"

namespace {

using namespace nQWMSAI100;

constexpr tSSGUID kBridgeModule{0x10C93652, 0x3B24, 0x520C, {0xBA, 0x8A, 0xCB, 0x22, 0x04, 0xD1, 0x0E, 0xC9}};
constexpr tSSGUID kMultifunction{
    0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};
constexpr std::uint32_t kSimulated = 1;
/// ±25 mV over 65536 codes.
constexpr double kRange = 0.025;
constexpr double kCode = 2 * kRange / 65536;

std::string where(const tStatus2& status) {
  return std::to_string(status.code) + " at " + (status.getFile() ? status.getFile() : "") + ":" +
         std::to_string(status.getLine());
}

/// The bridge's offset of channel `number`, as the module documents it.
double offsetOf(std::uint32_t number) { return 0.0012 + 0.0001 * number; }

/// The shunt's step of a shunt across one arm of a bridge; a 100 kΩ shunt on a 350 Ω bridge at 2.5 V makes
/// about -2.1837 mV.
double shuntStep(double shunt = 100000.0, double bridge = 350.0, double excitation = 2.5) {
  const double parallel = shunt * bridge / (shunt + bridge);
  return (0.5 - bridge / (parallel + bridge)) * excitation;
}

/// The strain of a quarter bridge of gage factor 2 without lead resistance at a bridge ratio (output over
/// excitation).
double quarterBridgeStrain(double ratio) { return -4.0 * ratio / ((2.0 * ratio + 1.0) * 2.0); }

/// The channel that the status's description names (usage 0), or nothing.
std::u16string namedChannel(const tStatus2& status) {
  auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  tStatus2 own;
  std::uint32_t index = 0;
  if (!description || !description->findMatchingUsageType(0, index, own)) return u"";
  auto* name = description->getReportableAtIndex<nQWSDX100::tIntrinsicTypeReportable<std::u16string>>(index);
  return name && !name->values.empty() ? name->values.front() : u"";
}

/// Handles alive in the task pool: every temporary task takes one while it exists.
std::uint32_t liveTasks() {
  std::uint32_t alive = 0;
  for (std::uint32_t slot = 0; slot < tTask::kPoolSlots; ++slot)
    if (tTask::getAliveFlag(tTask::getPoolSlot(slot))->load() != 0) ++alive;
  return alive;
}

struct BridgeCalibration : testing::Test {
  void SetUp() override {
    nQWKVRF100::startComponents();
    auto* configuration = nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, status);
    ASSERT_TRUE(configuration) << where(status);
    // Dev1, and a multifunction device Dev2 whose channels have no bridge.
    configuration->getDeviceConfiguration().createInstanceOfProduct(kBridgeModule, kSimulated, status);
    configuration->getDeviceConfiguration().createInstanceOfProduct(kMultifunction, kSimulated, status);
    configuration->saveConfiguration(status);
    nQWTVC100::tTVCConfiguration::finalize(configuration, status);
    ASSERT_EQ(status.code, 0) << where(status);
    std::int32_t code = 0;
    library = nQWOSK100::loadDeviceLibrary("simdevice.dll", &code);
    ASSERT_TRUE(library) << code;
    tCaseInsensitiveWString name(u"bridges");
    MAPICreateTask(&task, name, u"", u"", nullptr, status);
    nQWMEL200::tNameList created;
    // Bridges read as voltages with an excitation of 2.5 V from the device.
    MAPICreateAIVoltageChanWithExcit(task, u"Dev1/ai0:1", u"", -1, -kRange, kRange, 10348, 10182, 10200, 2.5,
                                     0u, u"", created, status);
    // The caller's own timing, which the calibrations must leave alone.
    MAPICfgSampClkTiming(task, u"", 2000.0, 0, 10178, 500, status);
    ASSERT_EQ(status.code, 0) << where(status);
  }

  void TearDown() override {
    tStatus2 ending;
    MAPIDestroyTask(task, nullptr, ending);
    std::int32_t code = 0;
    if (library) nQWOSK100::unloadDeviceLibrary(library, &code);
    EXPECT_EQ(nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(ending), 0u);
    nQWKVRF100::stopComponents();
  }

  double channelF64(const char16_t* channel, nQWKVRA100::tAttributeID id) {
    double value = 0;
    getChannelAttributeF64(*task, {channel}, id, value, status);
    return value;
  }

  template <class T>
  T userTiming(nQWKVRA100::tAttributeID id) {
    tAttributeList objects;
    getTimingAttributePtrList(*task, {}, id, objects, status);
    auto* attribute = objects.empty() ? nullptr : nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(objects[0]);
    EXPECT_TRUE(attribute) << id;
    return attribute ? attribute->getUserDesiredValue() : T{};
  }

  /// The caller's timing as it set it, and its shunts off.
  void expectCallersSettingsKept() {
    EXPECT_EQ(userTiming<double>(4932), 2000.0);
    EXPECT_EQ(userTiming<std::uint64_t>(4880), 500u);
    EXPECT_EQ(userTiming<std::int32_t>(4864), 10178);
    for (const char16_t* channel : {u"Dev1/ai0", u"Dev1/ai1"}) {
      std::uint32_t shunt = 1;
      getChannelAttributeU32(*task, {channel}, 148, shunt, status);
      EXPECT_EQ(shunt, 0u);
    }
    EXPECT_EQ(status.code, 0) << where(status);
  }

  /// The mean of each channel of a finite read of `samples`, after which the task is stopped; every sample
  /// of a bridge is the same code.
  std::vector<double> readMeans(tTask* of, std::uint64_t samples, std::size_t channels) {
    auto* reader = of->getReaderExpert(status);
    if (!reader) return {};
    std::vector<double> values(samples * channels);
    nQWMSRL100::tNoninterleavedInputScalingStrategy<double> sink(nQWMSRL100::kFormatF64);
    sink.setDestination(values.data());
    std::uint64_t read = 0;
    reader->read(0, samples, sink, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
                 status);
    MAPIControl(of, kControlStop, status);
    EXPECT_EQ(read, samples) << where(status);
    std::vector<double> means;
    for (std::size_t channel = 0; channel < channels; ++channel)
      means.push_back(
          std::accumulate(values.begin() + channel * samples, values.begin() + (channel + 1) * samples, 0.0) /
          static_cast<double>(samples));
    return means;
  }

  /// A task of one bridge channel "ratio" on ai2, read in mV/V of its 2.5 V excitation over ±2 mV/V (±5 mV
  /// at the device), 100 samples at 1 kHz.
  tTask* createRatioTask() {
    tTask* bridges = nullptr;
    tCaseInsensitiveWString name(u"ratios");
    MAPICreateTask(&bridges, name, u"", u"", nullptr, status);
    nQWMEL200::tNameList created;
    MAPICreateAIBridgeChan(bridges, u"Dev1/ai2", u"ratio", -2.0, 2.0, 15897, 10182, 10200, 2.5, 350.0, u"",
                           created, status);
    MAPICfgSampClkTiming(bridges, u"", 1000.0, 0, 10178, 100, status);
    return bridges;
  }

  tStatus2 status;
  nQWOSK100::tLibraryHandle library = nullptr;
  tTask* task = nullptr;
};

TEST_F(BridgeCalibration, ATemporaryTaskReadsTheListedBridgesWithTheirShuntsOn) {
  const std::uint32_t before = liveTasks();
  std::uint64_t samples = 100;
  tTask* calibration = nullptr;
  createCalibrationTask(task, {u"DEV1/AI1"}, 1000.0, samples, &calibration, status);
  ASSERT_TRUE(calibration) << where(status);
  EXPECT_EQ(liveTasks(), before + 1);
  setChannelAttributeU32(*calibration, {u"Dev1/ai1"}, 148, 1, status);
  tCalibrationSamples values;
  readCalibrationSamples(*calibration, {u"Dev1/ai1"}, samples, 0.6, values, status);
  ASSERT_EQ(status.code, 0) << where(status);
  ASSERT_EQ(values.size(), 1u);
  ASSERT_EQ(values[0].size(), 100u);
  for (const double value : values[0]) EXPECT_NEAR(value, offsetOf(1) + shuntStep() * 1.02, kCode);
  MAPIDestroyTask(calibration, nullptr, status);
  EXPECT_EQ(liveTasks(), before);
  // The caller's channel never had its shunt switched on.
  std::uint32_t shunt = 1;
  getChannelAttributeU32(*task, {u"Dev1/ai1"}, 148, shunt, status);
  EXPECT_EQ(shunt, 0u);
}

TEST_F(BridgeCalibration, OffsetNullingStoresEachBridgesOffset) {
  const std::uint32_t before = liveTasks();
  performBridgeOffsetNullingCalibration(task, u"", status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_NEAR(channelF64(u"Dev1/ai0", 6125), offsetOf(0), kCode);
  EXPECT_NEAR(channelF64(u"Dev1/ai1", 6125), offsetOf(1), kCode);
  EXPECT_EQ(liveTasks(), before);
  expectCallersSettingsKept();
}

TEST_F(BridgeCalibration, OffsetNullingOfABridgeChannelStoresItsOffsetInVolts) {
  tTask* bridges = createRatioTask();
  performBridgeOffsetNullingCalibration(bridges, u"", status);
  double offset = 0;
  getChannelAttributeF64(*bridges, {u"ratio"}, 6125, offset, status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_NEAR(offset, offsetOf(2), 2 * 0.005 / 65536);
  MAPIDestroyTask(bridges, nullptr, status);
}

TEST_F(BridgeCalibration, OffsetNullingRefusesOrSkipsAChannelWithoutABridge) {
  tTask* plain = nullptr;
  tCaseInsensitiveWString name(u"plain");
  MAPICreateTask(&plain, name, u"", u"", nullptr, status);
  nQWMEL200::tNameList created;
  MAPICreateAIVoltageChan(plain, u"Dev2/ai0", u"", -1, -1.0, 1.0, 10348, u"", created, status);
  ASSERT_EQ(status.code, 0) << where(status);
  const std::uint32_t before = liveTasks();
  for (const std::uint32_t skip : {0u, 2u}) {
    tStatus2 refused;
    performBridgeOffsetNullingCalibration(plain, u"", skip, refused);
    EXPECT_EQ(refused.code, -200696) << skip;
    EXPECT_EQ(namedChannel(refused), u"Dev2/ai0") << skip;
  }
  // Nothing left to null: no class is made and the status stays clean.
  performBridgeOffsetNullingCalibration(plain, u"", 1, status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(liveTasks(), before);
  MAPIDestroyTask(plain, nullptr, status);
}

TEST_F(BridgeCalibration, OffsetNullingRefusesChannelsOutsideTheTask) {
  const std::uint32_t before = liveTasks();
  performBridgeOffsetNullingCalibration(task, u"Dev1/ai0, Dev1/ai5", status);
  EXPECT_EQ(status.code, -200486);
  EXPECT_EQ(liveTasks(), before);
  tStatus2 clean;
  EXPECT_EQ(channelF64(u"Dev1/ai0", 6125), 0.0);
}

TEST_F(BridgeCalibration, ShuntCalibrationWritesTheGainThatCorrectsTheModule) {
  const std::uint32_t before = liveTasks();
  performBridgeOffsetNullingCalibration(task, u"", status);
  performBridgeShuntCalibration(task, u"", 100000.0, 12465, 350.0, 0, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // The module reads the step 2 % too large; codes of 0.76 µV on a step of 2.2 mV leave 0.04 %.
  EXPECT_NEAR(channelF64(u"Dev1/ai0", 6463), 1.0 / 1.02, 5e-4);
  EXPECT_NEAR(channelF64(u"Dev1/ai1", 6463), 1.0 / 1.02, 5e-4);
  EXPECT_EQ(liveTasks(), before);
  expectCallersSettingsKept();
}

/// The four items that a refused gain puts in front of its description: the shunt resistance attribute,
/// the shunt resistance, the expected and the measured value.
void expectRefusedGainItems(const tStatus2& status, double expected, double measured) {
  auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  ASSERT_TRUE(description);
  ASSERT_GE(description->getNumberOfReportItems(), 4u);
  const std::int32_t usages[] = {43, 83, 430, 431};
  for (std::uint32_t index = 0; index < 4; ++index)
    EXPECT_EQ(description->getUsageTypeAtIndex(index), usages[index]) << index;
  auto* attribute = description->getReportableAtIndex<nQWSDX100::tPropertyIDReportable>(0);
  ASSERT_TRUE(attribute);
  EXPECT_EQ(attribute->attributeID, 12152);
  auto value = [&](std::uint32_t index) {
    auto* item = description->getReportableAtIndex<nQWSDX100::tIntrinsicTypeReportable<double>>(index);
    return item && !item->values.empty() ? item->values.front() : std::nan("");
  };
  // The module holds no read-back of the shunt resistance, so the caller's value is reported.
  EXPECT_EQ(value(1), 100000.0);
  EXPECT_NEAR(value(2), expected, 1e-12);
  EXPECT_NEAR(value(3), measured, kCode);
}

TEST_F(BridgeCalibration, ShuntCalibrationRefusesWhatItCannotCalibrate) {
  const struct {
    const char16_t* channels;
    std::int32_t location;
    std::int32_t code;
    std::u16string named;
  } cases[] = {
      {u"Dev1/ai0, Dev1/ai6", 12465, -200486, u"Dev1/ai6"},
      {u"", 0, -201054, u""},
      // The opposite arm gives a negative gain, which the channel's gain adjustment refuses.
      {u"Dev1/ai1", 14813, -201493, u"Dev1/ai1"},
  };
  const std::uint32_t before = liveTasks();
  for (const auto& [channels, location, code, named] : cases) {
    tStatus2 refused;
    performBridgeShuntCalibration(task, channels, 100000.0, location, 350.0, 0, refused);
    EXPECT_EQ(refused.code, code) << location;
    EXPECT_EQ(namedChannel(refused), named) << location;
    EXPECT_EQ(liveTasks(), before) << location;
  }
  EXPECT_EQ(channelF64(u"Dev1/ai0", 6463), 1.0);
  EXPECT_EQ(channelF64(u"Dev1/ai1", 6463), 1.0);
}

TEST_F(BridgeCalibration, ABridgeResistanceThatIsNoPositiveNumberIsRefusedBeforeAnythingIsMeasured) {
  const std::uint32_t before = liveTasks();
  for (const double bridge : {0.0, -350.0, std::nan("")}) {
    tStatus2 refused;
    performBridgeShuntCalibration(task, u"Dev1/ai1", 100000.0, 12465, bridge, 0, refused);
    EXPECT_EQ(refused.code, -200077) << bridge;
    EXPECT_EQ(namedChannel(refused), u"Dev1/ai1") << bridge;
    const std::string report = nTest::englishReport(refused);
    EXPECT_NE(report.find("\nArgument: bridgeResistance\n"), std::string::npos) << report;
    EXPECT_NE(report.find("\nMinimum value:  0.0\n"), std::string::npos) << report;
    EXPECT_EQ(liveTasks(), before) << bridge;
  }
  EXPECT_EQ(channelF64(u"Dev1/ai1", 6463), 1.0);
}

TEST_F(BridgeCalibration, AShuntThatReadsNoStepWritesNoGain) {
  // The initial bridge voltage set to what the shunted bridge reads leaves a step of exactly 0.
  std::uint64_t samples = 100;
  tTask* calibration = nullptr;
  createCalibrationTask(task, {u"Dev1/ai0"}, 1000.0, samples, &calibration, status);
  setChannelAttributeU32(*calibration, {u"Dev1/ai0"}, 148, 1, status);
  tCalibrationSamples values;
  readCalibrationSamples(*calibration, {u"Dev1/ai0"}, samples, 0.6, values, status);
  MAPIDestroyTask(calibration, nullptr, status);
  ASSERT_EQ(status.code, 0) << where(status);
  const double mean = std::accumulate(values[0].begin(), values[0].end(), 0.0) / values[0].size();
  setChannelAttributeF64(*task, {u"Dev1/ai0"}, 6125, mean, status);
  tStatus2 refused;
  performBridgeShuntCalibration(task, u"Dev1/ai0", 100000.0, 12465, 350.0, 0, refused);
  ASSERT_EQ(refused.code, -201493);
  expectRefusedGainItems(refused, shuntStep(), 0.0);
  EXPECT_EQ(channelF64(u"Dev1/ai0", 6463), 1.0);
}

TEST_F(BridgeCalibration, ARefusedGainReportsTheExpectedAndMeasuredOutput) {
  // The opposite arm: the module reads its offset plus the step 2 % too large, against the opposite step.
  tStatus2 refused;
  performBridgeShuntCalibration(task, u"Dev1/ai1", 100000.0, 14813, 350.0, 0, refused);
  ASSERT_EQ(refused.code, -201493);
  expectRefusedGainItems(refused, -shuntStep(), offsetOf(1) + shuntStep() * 1.02);
}

TEST_F(BridgeCalibration, AVoltageChannelIsRefusedOrSkipped) {
  nQWMEL200::tNameList created;
  MAPICreateAIVoltageChan(task, u"Dev1/ai2", u"", -1, -kRange, kRange, 10348, u"", created, status);
  const std::uint32_t before = liveTasks();
  tStatus2 refused;
  performBridgeShuntCalibration(task, u"", 100000.0, 12465, 350.0, 0, refused);
  EXPECT_EQ(refused.code, -201204);
  EXPECT_EQ(namedChannel(refused), u"Dev1/ai2");
  EXPECT_EQ(channelF64(u"Dev1/ai0", 6463), 1.0);
  // Skipped, it keeps its gain while the bridges get theirs.
  performBridgeOffsetNullingCalibration(task, u"", status);
  performBridgeShuntCalibration(task, u"", 100000.0, 12465, 350.0, 1, status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(liveTasks(), before);
  EXPECT_NEAR(channelF64(u"Dev1/ai0", 6463), 1.0 / 1.02, 5e-4);
  EXPECT_EQ(channelF64(u"Dev1/ai2", 6463), 1.0);
}

TEST_F(BridgeCalibration, OnlyTheDefaultSelectGoesOnWithoutAShuntSelect) {
  // The module holds no shunt select (8661): select 12513 goes on, as the other tests show; the other
  // selects end the calibration before anything is measured.
  const struct {
    std::int32_t select;
    std::int32_t source;
  } cases[] = {{12514, -1}, {12515, -1}};
  const std::uint32_t before = liveTasks();
  for (const auto& [select, source] : cases) {
    tStatus2 refused;
    performBridgeShuntCalibrationEx(task, u"", 100000.0, 12465, select, source, 350.0, 0, refused);
    EXPECT_EQ(refused.code, -200452) << select << " " << source;
    EXPECT_EQ(liveTasks(), before);
  }
  EXPECT_EQ(channelF64(u"Dev1/ai0", 6463), 1.0);
}

TEST_F(BridgeCalibration, TheStrainFormsRefuseOrSkipBridgesThatAreNoStrainGages) {
  const std::uint32_t before = liveTasks();
  for (const std::uint32_t skip : {0u, 2u}) {
    tStatus2 refused;
    performStrainShuntCalibration(task, u"Dev1/ai1, Dev1/ai0", 100000.0, 12465, skip, refused);
    EXPECT_EQ(refused.code, -201203) << skip;
    EXPECT_EQ(namedChannel(refused), u"Dev1/ai1") << skip;
  }
  // Skipped, nothing is left to calibrate: no class, no temporary task, a clean status.
  performStrainShuntCalibrationEx(task, u"", 100000.0, 12465, 12513, -1, 1, status);
  EXPECT_EQ(status.code, 0) << where(status);
  EXPECT_EQ(liveTasks(), before);
  EXPECT_EQ(channelF64(u"Dev1/ai0", 6463), 1.0);
  EXPECT_EQ(channelF64(u"Dev1/ai1", 6463), 1.0);
}

TEST_F(BridgeCalibration, LeadOffsetNullingHandsTheDeviceClassItsThermocouples) {
  nQWMEL200::tNameList created;
  MAPICreateAIThrmcplChan(task, u"Dev1/ai2:3", u"", 0.0, 400.0, 10143, 10073, 10116, 25.0, u"", created,
                          status);
  ASSERT_EQ(status.code, 0) << where(status);
  auto state = [&](const char16_t* channel) {
    std::uint32_t value = 0;
    getChannelAttributeU32(*task, {channel}, 12146, value, status);
    return value;
  };
  // 1: supported; 2, 3, ...: nulled by the module's class, numbered in the order in which it got them.
  tStatus2 refused;
  performThermocoupleLeadOffsetNullingCalibration(task, u"Dev1/ai3, Dev1/ai0, Dev1/ai2", 0, refused);
  EXPECT_EQ(refused.code, -201375);
  EXPECT_EQ(namedChannel(refused), u"Dev1/ai0");
  EXPECT_EQ(state(u"Dev1/ai2"), 1u);
  EXPECT_EQ(state(u"Dev1/ai3"), 1u);

  performThermocoupleLeadOffsetNullingCalibration(task, u"Dev1/ai3, Dev1/ai0, Dev1/ai2", 1, status);
  ASSERT_EQ(status.code, 0) << where(status);
  // In list order, not the task's: ai3 first, then ai2.
  EXPECT_EQ(state(u"Dev1/ai3"), 2u);
  EXPECT_EQ(state(u"Dev1/ai2"), 3u);
  EXPECT_EQ(state(u"Dev1/ai0"), 1u);
}

TEST_F(BridgeCalibration, ABridgeSettingChangedAfterAReadReachesTheNextRead) {
  // Each change to ai0's bridge after a read: the next read gives what the bridge now puts out, and ai1
  // reads its offset throughout.
  const struct {
    nQWKVRA100::tAttributeID id;
    double value;
    double expected;
  } changes[] = {
      {148, 1, offsetOf(0) + shuntStep() * 1.02},
      {12152, 50000.0, offsetOf(0) + shuntStep(50000.0) * 1.02},
      {6275, 5.0, offsetOf(0) + shuntStep(50000.0, 350.0, 5.0) * 1.02},
      {148, 0, offsetOf(0)},
  };
  MAPICfgSampClkTiming(task, u"", 2000.0, 0, 10178, 100, status);
  std::vector<double> means = readMeans(task, 100, 2);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_NEAR(means[0], offsetOf(0), kCode);
  for (const auto& [id, value, expected] : changes) {
    if (id == 148)
      setChannelAttributeU32(*task, {u"Dev1/ai0"}, id, static_cast<std::uint32_t>(value), status);
    else
      setChannelAttributeF64(*task, {u"Dev1/ai0"}, id, value, status);
    means = readMeans(task, 100, 2);
    ASSERT_EQ(status.code, 0) << id << ": " << where(status);
    EXPECT_NEAR(means[0], expected, kCode) << id << " = " << value;
    EXPECT_NEAR(means[1], offsetOf(1), kCode) << id << " = " << value;
  }
}

TEST_F(BridgeCalibration, ABridgeReadsWhatItsCalibrationsCorrect) {
  // ai2 in mV/V of its 2.5 V excitation: its offset of 1.4 mV reads 0.56 mV/V until it is nulled, and its
  // shunt reads the module's step, 2 % too large, until the shunt calibration corrects the gain.
  tTask* bridges = createRatioTask();
  auto ratio = [&] { return readMeans(bridges, 100, 1).at(0); };
  // One code of ±5 mV at the device, in mV/V.
  constexpr double kRatioCode = 2 * 0.005 / 65536 / 2.5 * 1000;
  EXPECT_NEAR(ratio(), offsetOf(2) / 2.5 * 1000, kRatioCode);
  performBridgeOffsetNullingCalibration(bridges, u"", status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_NEAR(ratio(), 0.0, kRatioCode);
  setChannelAttributeU32(*bridges, {u"ratio"}, 148, 1, status);
  EXPECT_NEAR(ratio(), shuntStep() * 1.02 / 2.5 * 1000, kRatioCode);
  setChannelAttributeU32(*bridges, {u"ratio"}, 148, 0, status);
  performBridgeShuntCalibration(bridges, u"", 100000.0, 12465, 350.0, 0, status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_NEAR(ratio(), 0.0, kRatioCode);
  // Codes of 0.15 µV on a step of 2.2 mV leave the gain within 0.01 %.
  setChannelAttributeU32(*bridges, {u"ratio"}, 148, 1, status);
  EXPECT_NEAR(ratio(), shuntStep() / 2.5 * 1000, 2e-4);
  EXPECT_EQ(status.code, 0) << where(status);
  MAPIDestroyTask(bridges, nullptr, status);
}

TEST_F(BridgeCalibration, AStrainGageReadsWhatItsCalibrationsCorrect) {
  // A quarter-bridge gage on ai3 (offset 1.5 mV at 2.5 V): nulled, it reads no strain; calibrated, its
  // shunt reads the strain of the shunt's true step.
  tTask* gages = nullptr;
  tCaseInsensitiveWString name(u"gages");
  MAPICreateTask(&gages, name, u"", u"", nullptr, status);
  nQWMEL200::tNameList created;
  MAPICreateAIStrainGageChan(gages, u"Dev1/ai3", u"gage", -0.01, 0.01, 10299, 10271, 2.0, 0.0, 10200, 2.5,
                             0.3, 350.0, 0.0, u"", created, status);
  MAPICfgSampClkTiming(gages, u"", 1000.0, 0, 10178, 100, status);
  auto strain = [&] { return readMeans(gages, 100, 1).at(0); };
  // A code is 25 mV / 65536 at most at the device, about 3e-7 of strain.
  constexpr double kStrainCode = 4e-7;
  EXPECT_NEAR(strain(), quarterBridgeStrain(offsetOf(3) / 2.5), kStrainCode);
  performBridgeOffsetNullingCalibration(gages, u"", status);
  ASSERT_EQ(status.code, 0) << where(status);
  EXPECT_NEAR(strain(), 0.0, kStrainCode);
  performStrainShuntCalibration(gages, u"", 100000.0, 12465, 0, status);
  ASSERT_EQ(status.code, 0) << where(status);
  double gain = 0;
  getChannelAttributeF64(*gages, {u"gage"}, 6463, gain, status);
  EXPECT_NEAR(gain, 1.0 / 1.02, 1e-3);
  setChannelAttributeU32(*gages, {u"gage"}, 148, 1, status);
  EXPECT_NEAR(strain(), quarterBridgeStrain(shuntStep() / 2.5), 1e-6);
  EXPECT_EQ(status.code, 0) << where(status);
  MAPIDestroyTask(gages, nullptr, status);
}

}  // namespace
