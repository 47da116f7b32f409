// Every channel-creation function that needs no sensor data sheet, on the simulated device "Dev1" of the
// catalogue: each channel is made with a typical range, verified, started, and read or written as the
// device documents it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

#include "mapiroads/fixture.h"
#include "qwmsai/attributes/attributeFrame.h"
#include "qwmsai/attributes/attributeTemplates.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/channels/counterChannels.h"
#include "qwmsai/channels/outputAndDigitalChannels.h"
#include "qwmsai/channels/rosetteAndNavigationChannels.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsai/triggers/triggers.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "support/englishReport.h"

namespace {

using namespace nQWMSAI100;
using mapiroads::where;
using nQWMSRL100::tScaledDataFormat;
using tCreate = std::function<void(tTask*, tNameList&, tStatus2&)>;

// At the 100 kHz clock set below, this is 20 ms of signal. The on-demand run reads the same
// number.
constexpr std::uint64_t kAnalogSamples = 2000;
// The sample mode passed to the timing calls for a run that ends by itself. The continuous pulse
// train further down passes 10123 in its place.
constexpr std::int32_t kFinite = 10178;
const tCaseInsensitiveWString kNone;

/// What a channel of the row reads or writes.
enum class tUse {
  kAnalog,          ///< the noisy sine inside [minimum, maximum], clocked and on demand
  kPort,            ///< the byte pattern: sample k of a run has every byte k
  kLine,            ///< line 1 of the byte pattern, read as its bit of the port word
  kZeros,           ///< zeros
  kWrite,           ///< written clocked and finite until done
  kWriteNow,        ///< written on demand
  kGenerates,       ///< runs from its settings
  kNavigation,      ///< one word of the navigation records: sample k reads k + minimum
  kNavigationTime,  ///< the time of the navigation records: one second per sample from its first
};

/// The values of one channel in one format, handed to its scaler.
class tWritten final : public nQWMSRL100::tScalingStrategy {
 public:
  // The bytes are moved in, so the strategy owns its data and does not depend on the row or
  // temporary they came from.
  tWritten(tScaledDataFormat format, std::vector<std::uint8_t> bytes, std::uint32_t width)
      : tScalingStrategy(format), _bytes(std::move(bytes)), _width(width) {}
  // Serves writes that arrive in pieces: `start` advances the source, while the first sample given
  // to the scaler stays 0 because `raw` belongs to the current piece. With a width of 16, a piece
  // starting at sample 2 is read from byte 32.
  void scale(std::uint64_t, std::uint64_t start, std::uint64_t count, const std::vector<std::uint8_t*>& raw,
             const std::vector<std::uint32_t>& widths, tStatus2& status) override {
    // Only the first channel is served, which is enough because the tasks written through this
    // class have one channel. The scalers and channel IDs are members of the base class and must
    // be set before this runs.
    nQWMSRL100::iScaler* scaler = (*_scalers)[_channelIDs->front()].get();
    scaler->scale(_bytes.data() + start * _width, _width, raw.data(), widths.data(), 0, count, _format,
                  status);
  }

 private:
  std::vector<std::uint8_t> _bytes;
  std::uint32_t _width;
};

template <class T>
std::vector<std::uint8_t> bytesOf(const std::vector<T>& values) {
  // Copies the memory of the values as it is, so T has to be trivially copyable. Eight doubles
  // become 64 bytes, which is four samples of a 16-byte pulse format.
  std::vector<std::uint8_t> bytes(values.size() * sizeof(T));
  std::memcpy(bytes.data(), values.data(), bytes.size());
  return bytes;
}

/// Gives a counter input channel the measurement type `type`.
void counterMeasures(tTask& task, const tNameList& channels, std::int32_t type, tStatus2& status) {
  // Replaces the type that the creation call gave the channel. It therefore runs after creation,
  // and needs the names which that call returned.
  constexpr tAttributeID kCounterMeasurementType = 6304;
  setChannelAttribute<std::int32_t, nQWMEL200::tAttributeSerializationStrategy, tAttributeClass::kPlain,
                      true>(task, channels, kCounterMeasurementType, type, status);
}

// One row is one test case. The fields after `use` matter only to some uses: a range for analog
// rows, an offset for navigation rows, and a format with its samples for rows that write.
struct tRow {
  const char* function;
  tCreate create;
  tUse use;
  // Equal minimum and maximum in an analog row mean that the range is asked from the task, as for
  // AIMicrophone, whose row gives none. In a navigation row the minimum is the value of the first
  // sample.
  double minimum = 0;
  double maximum = 0;
  /// What an output writes: four samples in this format, each `width` bytes.
  tScaledDataFormat format = nQWMSRL100::kFormatF64;
  // The number of samples is found by dividing by `width`, so the size must be a multiple of it.
  // Clocked rows need exactly four samples, because their clock is set for four.
  std::vector<std::uint8_t> samples = {};
  std::uint32_t width = 8;
};

// The table is built anew on each call. The test body and the name generator both index it, so the
// order of the rows must not vary between calls.
std::vector<tRow> rows() {
  // The lambdas that use these locals capture them by value, because they are called after this
  // function has returned.
  const tCaseInsensitiveWString clock(u"OnboardClock");
  // The three bridge forms describe the same line: an electrical 2 corresponds to a physical 100.
  // As a polynomial that is 50 * 2 = 100 forward and 0.02 * 100 = 2 in reverse.
  const std::vector<double> electrical{0.0, 2.0}, physical{0.0, 100.0}, forward{0.0, 50.0},
      reverse{0.0, 0.02};
  // clang-format off
  return {
      {"AIVoltage", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAIVoltageChan(t, u"Dev1/ai0", u"", -1, -5.0, 5.0, 10348, kNone, c, s); }, tUse::kAnalog, -5.0, 5.0},
      {"AIVoltageRMS", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAIVoltageRMSChan(t, u"Dev1/ai0", u"", -1, 0.0, 5.0, 10348, kNone, c, s); }, tUse::kAnalog, 0.0, 5.0},
      {"AICurrent", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAICurrentChan(t, u"Dev1/ai0", u"", -1, -0.01, 0.01, 10342, -1, 249.0, kNone, c, s); }, tUse::kAnalog, -0.01, 0.01},
      {"AICurrentRMS", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAICurrentRMSChan(t, u"Dev1/ai0", u"", -1, 0.0, 0.02, 10342, -1, 249.0, kNone, c, s); }, tUse::kAnalog, 0.0, 0.02},
      {"AIThrmcpl", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAIThrmcplChan(t, u"Dev1/ai0", u"", 0.0, 400.0, 10143, 10073, 10116, 25.0, kNone, c, s); }, tUse::kAnalog, 0.0, 400.0},
      {"AIRTD", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAIRTDChan(t, u"Dev1/ai0", u"", 0.0, 100.0, 10143, 12599, 3, 10200, 0.001, 100.0, c, s); }, tUse::kAnalog, 0.0, 100.0},
      {"AIThrmstrIex", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAIThrmstrChanIex(t, u"Dev1/ai0", u"", 0.0, 100.0, 10143, 4, 10200, 0.0001, 1.295e-3, 2.158e-4, 9.264e-8, c, s); }, tUse::kAnalog, 0.0, 100.0},
      {"AIThrmstrVex", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAIThrmstrChanVex(t, u"Dev1/ai0", u"", 0.0, 100.0, 10143, 4, 10200, 2.5, 1.295e-3, 2.158e-4, 9.264e-8, 5000.0, c, s); }, tUse::kAnalog, 0.0, 100.0},
      {"AIFreqVoltage", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAIFreqVoltageChan(t, u"Dev1/ai0", u"", 1.0, 100.0, 10373, 0.0, 0.0, kNone, c, s); }, tUse::kAnalog, 1.0, 100.0},
      {"AIResistance", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAIResistanceChan(t, u"Dev1/ai0", u"", 100.0, 1000.0, 10384, 4, 10200, 0.001, kNone, c, s); }, tUse::kAnalog, 100.0, 1000.0},
      {"AIVoltageWithExcit", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAIVoltageChanWithExcit(t, u"Dev1/ai0", u"", -1, -1.0, 1.0, 10348, 10182, 10200, 2.5, 0u, kNone, c, s); }, tUse::kAnalog, -1.0, 1.0},
      {"AIStrainGage", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAIStrainGageChan(t, u"Dev1/ai0", u"", -0.001, 0.001, 10299, 10271, 2.0, 0.0, 10200, 2.5, 0.3, 350.0, 0.0, kNone, c, s); }, tUse::kAnalog, -0.001, 0.001},
      {"AIForceBridgeTwoPointLin", [=](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAIForceBridgeTwoPointLinChan(t, u"Dev1/ai0", u"", 0.0, 100.0, 15876, 10182, 10200, 2.5, 350.0, 0.0, 2.0, 15897, 0.0, 100.0, 15876, kNone, c, s); }, tUse::kAnalog, 0.0, 100.0},
      {"AIForceBridgeTable", [=](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAIForceBridgeTableChan(t, u"Dev1/ai0", u"", 0.0, 100.0, 15876, 10182, 10200, 2.5, 350.0, electrical, 15897, physical, 15876, kNone, c, s); }, tUse::kAnalog, 0.0, 100.0},
      {"AIForceBridgePolynomial", [=](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAIForceBridgePolynomialChan(t, u"Dev1/ai0", u"", 0.0, 100.0, 15876, 10182, 10200, 2.5, 350.0, forward, reverse, 15897, 15876, kNone, c, s); }, tUse::kAnalog, 0.0, 100.0},
      {"AIPressureBridgeTwoPointLin", [=](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAIPressureBridgeTwoPointLinChan(t, u"Dev1/ai0", u"", 0.0, 100.0, 15882, 10182, 10200, 2.5, 350.0, 0.0, 2.0, 15897, 0.0, 100.0, 15882, kNone, c, s); }, tUse::kAnalog, 0.0, 100.0},
      {"AIPressureBridgeTable", [=](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAIPressureBridgeTableChan(t, u"Dev1/ai0", u"", 0.0, 100.0, 15882, 10182, 10200, 2.5, 350.0, electrical, 15897, physical, 15882, kNone, c, s); }, tUse::kAnalog, 0.0, 100.0},
      {"AIPressureBridgePolynomial", [=](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAIPressureBridgePolynomialChan(t, u"Dev1/ai0", u"", 0.0, 100.0, 15882, 10182, 10200, 2.5, 350.0, forward, reverse, 15897, 15882, kNone, c, s); }, tUse::kAnalog, 0.0, 100.0},
      {"AITorqueBridgeTwoPointLin", [=](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAITorqueBridgeTwoPointLinChan(t, u"Dev1/ai0", u"", 0.0, 100.0, 15884, 10182, 10200, 2.5, 350.0, 0.0, 2.0, 15897, 0.0, 100.0, 15884, kNone, c, s); }, tUse::kAnalog, 0.0, 100.0},
      {"AITorqueBridgeTable", [=](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAITorqueBridgeTableChan(t, u"Dev1/ai0", u"", 0.0, 100.0, 15884, 10182, 10200, 2.5, 350.0, electrical, 15897, physical, 15884, kNone, c, s); }, tUse::kAnalog, 0.0, 100.0},
      {"AITorqueBridgePolynomial", [=](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAITorqueBridgePolynomialChan(t, u"Dev1/ai0", u"", 0.0, 100.0, 15884, 10182, 10200, 2.5, 350.0, forward, reverse, 15897, 15884, kNone, c, s); }, tUse::kAnalog, 0.0, 100.0},
      {"AIBridge", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAIBridgeChan(t, u"Dev1/ai0", u"", -2.0, 2.0, 15897, 10182, 10200, 2.5, 350.0, kNone, c, s); }, tUse::kAnalog, -2.0, 2.0},
      {"AITempBuiltInSensor", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAITempBuiltInSensorChan(t, u"Dev1/ai0", u"", 10143, c, s); }, tUse::kAnalog, -10.0, 10.0},
      {"AIPosLVDT", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAIPosLVDTChan(t, u"Dev1/ai0", u"", -0.1, 0.1, 10219, 50.0, 12505, 10200, 1.0, 2500.0, 4, kNone, c, s); }, tUse::kAnalog, -0.1, 0.1},
      {"AIPosRVDT", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAIPosRVDTChan(t, u"Dev1/ai0", u"", -70.0, 70.0, 10146, 50.0, 12507, 10200, 1.0, 2500.0, 4, kNone, c, s); }, tUse::kAnalog, -70.0, 70.0},
      {"AIPosEddyCurrProxProbe", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAIPosEddyCurrProxProbeChan(t, u"Dev1/ai0", u"", 0.0, 0.00254, 10219, 200.0, 14836, kNone, c, s); }, tUse::kAnalog, 0.0, 0.00254},
      {"AIAccel", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAIAccelChan(t, u"Dev1/ai0", u"", -1, -5.0, 5.0, 10186, 1000.0, 12509, 10200, 0.004, kNone, c, s); }, tUse::kAnalog, -5.0, 5.0},
      {"AIVelocityIEPE", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAIVelocityIEPEChan(t, u"Dev1/ai0", u"", -1, -0.05, 0.05, 15959, 100.0, 15960, 10200, 0.004, kNone, c, s); }, tUse::kAnalog, -0.05, 0.05},
      {"AIForceIEPE", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAIForceIEPEChan(t, u"Dev1/ai0", u"", -1, -200.0, 200.0, 15875, 22.5, 15891, 10200, 0.004, kNone, c, s); }, tUse::kAnalog, -200.0, 200.0},
      {"AIMicrophone", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAIMicrophoneChan(t, u"Dev1/ai0", u"", -1, 10081, 50.0, 120.0, 10200, 0.004, kNone, c, s); }, tUse::kAnalog},
      {"AIAccel4WireDCVoltage", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAIAccel4WireDCVoltageChan(t, u"Dev1/ai0", u"", -1, -5.0, 5.0, 10186, 1000.0, 12509, 10200, 2.5, 0u, kNone, c, s); }, tUse::kAnalog, -5.0, 5.0},
      {"AIAccelCharge", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAIAccelChargeChan(t, u"Dev1/ai0", u"", -1, -5.0, 5.0, 10186, 100.0, 16088, kNone, c, s); }, tUse::kAnalog, -5.0, 5.0},
      {"AICharge", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAIChargeChan(t, u"Dev1/ai0", u"", -1, -1e-9, 1e-9, 16102, kNone, c, s); }, tUse::kAnalog, -1e-9, 1e-9},

      {"AOVoltage", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAOVoltageChan(t, u"Dev1/ao0", u"", -1, -2.0, 2.0, 10348, kNone, c, s); }, tUse::kWrite, 0, 0, nQWMSRL100::kFormatF64, bytesOf<double>({-2.0, 0.0, 1.0, 2.0})},
      {"AOCurrent", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAOCurrentChan(t, u"Dev1/ao0", u"", 0.0, 0.02, 10342, kNone, c, s); }, tUse::kWrite, 0, 0, nQWMSRL100::kFormatF64, bytesOf<double>({0.0, 0.005, 0.01, 0.02})},
      {"AOFuncGen", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateAOFuncGenChan(t, u"Dev1/ao0", u"", 14751, 50.0, 1.0, 0.5, c, s); }, tUse::kGenerates},
      {"COPulseFreq", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateCOPulseChanFreq(t, u"Dev1/ctr0", u"", 10373, 10214, 0.0, 500.0, 0.25, c, s); }, tUse::kWrite, 0, 0, nQWMSRL100::kFormatPulseDutyFrequency, bytesOf<double>({0.5, 1000.0, 0.25, 2000.0, 0.5, 100.0, 0.75, 10.0}), 16},
      {"COPulseTime", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateCOPulseChanTime(t, u"Dev1/ctr0", u"", 10364, 10214, 0.0, 0.001, 0.001, c, s); }, tUse::kWrite, 0, 0, nQWMSRL100::kFormatPulseHighLowTime, bytesOf<double>({0.001, 0.001, 0.002, 0.001, 0.001, 0.003, 0.0005, 0.0005}), 16},
      {"COPulseTicks", [=](tTask* t, tNameList& c, tStatus2& s) { MAPICreateCOPulseChanTicks(t, u"Dev1/ctr0", u"", clock, 10214, 3u, 40u, 60u, c, s); }, tUse::kWrite, 0, 0, nQWMSRL100::kFormatPulseTicks, bytesOf<std::uint32_t>({40, 60, 100, 100, 20, 80, 1000, 10}), 8},
      {"DOLine", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateDOLineChan(t, u"Dev1/port0/line3", u"", c, s); }, tUse::kWriteNow, 0, 0, nQWMSRL100::kFormatPortU32, bytesOf<std::uint32_t>({1}), 4},
      {"DOPort", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateDOPortChan(t, u"Dev1/port1", u"", c, s); }, tUse::kWriteNow, 0, 0, nQWMSRL100::kFormatPortU32, bytesOf<std::uint32_t>({0x5A}), 4},

      {"DIPort", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateDIPortChan(t, u"Dev1/port1", u"", c, s); }, tUse::kPort},
      {"DILine", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateDILineChan(t, u"Dev1/port0/line1", u"", c, s); }, tUse::kLine},

      {"CIFreq", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateCIFreqChan(t, u"Dev1/ctr0", u"", 2.0, 100.0, 10373, 10280, 10164, 0.01, 8u, kNone, c, s); }, tUse::kZeros},
      {"CIPeriod", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateCIPeriodChan(t, u"Dev1/ctr0", u"", 0.01, 0.5, 10364, 10280, 10164, 0.01, 8u, kNone, c, s); }, tUse::kZeros},
      {"CICountEdges", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateCICountEdgesChan(t, u"Dev1/ctr0", u"", 10280, 0u, 10128, c, s); }, tUse::kZeros},
      {"CIDutyCycle", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateCIDutyCycleChan(t, u"Dev1/ctr0", u"", 0.1, 0.9, 10280, kNone, c, s); }, tUse::kZeros},
      {"CIPulseWidth", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateCIPulseWidthChan(t, u"Dev1/ctr0", u"", 1e-6, 0.1, 10364, 10280, kNone, c, s); }, tUse::kZeros},
      {"CISemiPeriod", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateCISemiPeriodChan(t, u"Dev1/ctr0", u"", 1e-6, 0.1, 10364, kNone, c, s); }, tUse::kZeros},
      {"CITwoEdgeSep", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateCITwoEdgeSepChan(t, u"Dev1/ctr0", u"", 1e-6, 1.0, 10364, 10280, 10171, kNone, c, s); }, tUse::kZeros},
      {"CILinEncoder", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateCILinEncoderChan(t, u"Dev1/ctr0", u"", 10090, 0u, 0.0, 10040, 10219, 0.001, 0.0, kNone, c, s); }, tUse::kZeros},
      {"CIAngEncoder", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateCIAngEncoderChan(t, u"Dev1/ctr0", u"", 10090, 0u, 0.0, 10040, 10146, 24u, 0.0, kNone, c, s); }, tUse::kZeros},
      {"CILinVelocity", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateCILinVelocityChan(t, u"Dev1/ctr0", u"", 0.0, 1.0, 10090, 15959, 0.001, kNone, c, s); }, tUse::kZeros},
      {"CIAngVelocity", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateCIAngVelocityChan(t, u"Dev1/ctr0", u"", 0.0, 100.0, 10090, 16080, 24u, kNone, c, s); }, tUse::kZeros},
      {"CIGPSTimestamp", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateCIGPSTimestampChan(t, u"Dev1/ctr0", u"", 10364, 10380, kNone, c, s); }, tUse::kZeros},
      {"CIPulseFreq", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateCIPulseChanFreq(t, u"Dev1/ctr0", u"", 2.0, 100.0, 10373, c, s); }, tUse::kZeros},
      {"CIPulseTime", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateCIPulseChanTime(t, u"Dev1/ctr0", u"", 1e-6, 0.1, 10364, c, s); }, tUse::kZeros},
      {"CIPulseTicks", [=](tTask* t, tNameList& c, tStatus2& s) { MAPICreateCIPulseChanTicks(t, u"Dev1/ctr0", u"", clock, 10.0, 1000.0, c, s); }, tUse::kZeros},

      {"Navigation15997", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateNavigationChannels(t, u"", u"Dev1/nav0", c, s); }, tUse::kNavigation, 10000},
      {"Navigation15998", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateNavigationChannels(t, u"", u"Dev1/nav1", c, s); }, tUse::kNavigation, 20000},
      {"Navigation15999", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateNavigationChannels(t, u"", u"Dev1/nav2", c, s); }, tUse::kNavigation, 30000},
      {"Navigation16000", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateNavigationChannels(t, u"", u"Dev1/nav3", c, s); }, tUse::kNavigation, 40000},
      {"Navigation16001", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateNavigationChannels(t, u"", u"Dev1/nav4", c, s); }, tUse::kNavigation, 50000},
      {"Navigation16003", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateNavigationChannels(t, u"", u"Dev1/nav5", c, s); }, tUse::kNavigation, 60000},
      {"Navigation15986", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateNavigationChannels(t, u"", u"Dev1/nav6", c, s); }, tUse::kNavigationTime},
      {"Navigation16004", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateNavigationChannels(t, u"", u"Dev1/nav7", c, s); }, tUse::kNavigation, 0},
      // A counter input measures navigation records once its measurement type names them.
      {"CINavigation15986", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateCICountEdgesChan(t, u"Dev1/ctr1", u"", 10280, 0u, 10128, c, s); counterMeasures(*t, c, 15986, s); }, tUse::kNavigationTime},
      {"CINavigation16011", [](tTask* t, tNameList& c, tStatus2& s) { MAPICreateCICountEdgesChan(t, u"Dev1/ctr2", u"", 10280, 0u, 10128, c, s); counterMeasures(*t, c, 16011, s); }, tUse::kNavigation, 0},
  };
  // clang-format on
}

/// Reads `count` samples of the task's one channel in `format`, as 32-bit words or doubles.
template <class T>
std::vector<T> readAs(tTask* task, tScaledDataFormat format, std::uint64_t count, tStatus2& status) {
  // The vector has its full size before the read, because the sink writes through a plain pointer
  // and cannot make it grow.
  std::vector<T> values(count);
  nQWMSEL200::iReaderExpert* reader = task->getReaderExpert(status);
  // Without a reader the result is empty, which the callers' comparisons of size or content turn
  // into a failure.
  if (!reader) return {};
  nQWMSRL100::tNoninterleavedInputScalingStrategy<T> sink(format);
  sink.setDestination(values.data());
  std::uint64_t read = 0;
  // The typed null selects the overload of `read` that takes stream attributes, and asks for none.
  reader->read(0, count, sink, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
               status);
  // A short read shrinks the vector, so its size tells the caller how many samples really came.
  values.resize(read);
  return values;
}

/// Time stamps of the task's one channel: the fraction of a second, then the seconds since 1904.
struct tTimestamp {
  // The scaler writes straight into this struct with `sizeof(tTimestamp)` as the stride, so the
  // order and size of the two fields are part of the data format.
  std::uint64_t fraction = 0;
  std::int64_t seconds = 0;
  // Equality of both fields lets a test compare whole vectors of time stamps.
  bool operator==(const tTimestamp&) const = default;
};

// Works like `readAs`, but with a strategy of its own that places 16-byte stamps instead of single
// words or doubles.
std::vector<tTimestamp> readTimestamps(tTask* task, std::uint64_t count, tStatus2& status) {
  class tStamps final : public nQWMSRL100::tScalingStrategy {
   public:
    // Keeps a reference, so the scaler fills the caller's vector directly. That vector must
    // outlive the strategy and must not be resized while the read runs.
    explicit tStamps(std::vector<tTimestamp>& into)
        : tScalingStrategy(nQWMSRL100::kFormatTimestamp), _into(into) {}
    // The destination moves on by `start`, while the raw data is read from its beginning, as in
    // tWritten.
    void scale(std::uint64_t, std::uint64_t start, std::uint64_t count, const std::vector<std::uint8_t*>& raw,
               const std::vector<std::uint32_t>& widths, tStatus2& status) override {
      (*_scalers)[_channelIDs->front()]->scale(_into.data() + start, sizeof(tTimestamp), raw.data(),
                                               widths.data(), 0, count, _format, status);
    }

   private:
    std::vector<tTimestamp>& _into;
  };
  std::vector<tTimestamp> stamps(count);
  nQWMSEL200::iReaderExpert* reader = task->getReaderExpert(status);
  if (!reader) return {};
  tStamps sink(stamps);
  std::uint64_t read = 0;
  reader->read(0, count, sink, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
               status);
  // Only stamps that arrived are kept; the rest are still zeros from the construction of the
  // vector.
  stamps.resize(read);
  return stamps;
}

/// The range that the task's one channel measures.
std::pair<double, double> rangeOf(tTask* task, tStatus2& status) {
  constexpr tAttributeID kRangeMaximum = 6109, kRangeMinimum = 6110;
  double minimum = 0, maximum = 0;
  getChannelAttributeF64(*task, {}, kRangeMinimum, minimum, status);
  getChannelAttributeF64(*task, {}, kRangeMaximum, maximum, status);
  return {minimum, maximum};
}

// Checks both the scale and the liveliness of the signal: each value lies in the range, and
// together they cover most of it.
void checkAnalog(double minimum, double maximum, const std::vector<double>& values, const char* road) {
  SCOPED_TRACE(road);
  // An empty vector would make `minmax_element` return its end iterators, which must not be
  // dereferenced. The assertion leaves only this helper, so the calling test still stops and
  // destroys its task.
  ASSERT_EQ(values.size(), kAnalogSamples);
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  // The slack is relative to the span, so it suits the widest and the narrowest rows alike: 1e-8
  // for -5 to 5, but only 2e-18 for -1e-9 to 1e-9.
  const double span = maximum - minimum, slack = span * 1e-9;
  EXPECT_GE(*low, minimum - slack);
  EXPECT_LE(*high, maximum + slack);
  // For a range of -5 to 5 the peak-to-peak value must reach 8. A constant or a signal scaled far
  // too small would pass the two bounds above but fail here.
  EXPECT_GE(*high - *low, 0.8 * span);
}

/// One test per row of the table.
struct SimulatedChannels : mapiroads::tMeasurementRoad, testing::WithParamInterface<std::size_t> {};

// Each run follows one sequence: create, set the clock if the row needs one, verify, then start
// and read or write, and finally stop and destroy. The steps share the fixture's status, so an
// error in an early one is still visible at the end.
TEST_P(SimulatedChannels, MakesAChannelThatRunsAsDocumented) {
  {
    // The row is copied, because the table it comes from is a temporary that is gone after this
    // statement.
    const tRow row = rows()[GetParam()];
    // Analog rows run twice on fresh tasks, first clocked and then on demand. The other rows have
    // a single run.
    const int runs = row.use == tUse::kAnalog ? 2 : 1;
    for (int run = 0; run < runs; ++run) {
      const bool clocked = run == 0 && row.use == tUse::kAnalog;
      tTask* task = createTask();
      tNameList created;
      row.create(task, created, status);
      ASSERT_EQ(status.code, 0) << where(status);
      ASSERT_EQ(created.size(), 1u);
      if (clocked) clock(task, 100000.0, kAnalogSamples, status);
      // The clock is set for four samples at 1 kHz, which matches the four that each clocked
      // output row supplies. A mismatch would change when the run counts as done.
      if (row.use == tUse::kWrite) clock(task, 1000.0, 4, status);
      // Verifying before starting shows a rejected setting as such, apart from any error of the
      // run itself.
      MAPIControl(task, kControlVerify, status);
      ASSERT_EQ(status.code, 0) << where(status);
      switch (row.use) {
        case tUse::kAnalog: {
          // Without a range in the row, the limits come from the task after verification, so the
          // check uses what the channel itself reports.
          const auto [minimum, maximum] =
              row.minimum == row.maximum ? rangeOf(task, status) : std::pair{row.minimum, row.maximum};
          MAPIControl(task, kControlStart, status);
          checkAnalog(minimum, maximum, readAs<double>(task, nQWMSRL100::kFormatF64, kAnalogSamples, status),
                      clocked ? "clocked" : "on demand");
          break;
        }
        case tUse::kPort:
        case tUse::kLine: {
          MAPIControl(task, kControlStart, status);
          // The port gives its whole byte, and the line gives its bit in place, not shifted down.
          // Samples 0 to 3 masked with 2 are 0, 0, 2, 2.
          const auto words = readAs<std::int32_t>(task, nQWMSRL100::kFormatPortU32, 4, status);
          const std::vector<std::int32_t> expected = row.use == tUse::kPort
                                                         ? std::vector<std::int32_t>{0, 1, 2, 3}
                                                         : std::vector<std::int32_t>{0, 0, 2, 2};
          EXPECT_EQ(words, expected);
          break;
        }
        case tUse::kZeros: {
          MAPIControl(task, kControlStart, status);
          // No clock was set, so these ten values are read on demand.
          const auto values = readAs<double>(task, nQWMSRL100::kFormatF64, 10, status);
          EXPECT_EQ(values, std::vector<double>(10, 0.0));
          break;
        }
        case tUse::kNavigation: {
          // Record n holds n + 10000 × (word + 1) in its words and n in its last field.
          MAPIControl(task, kControlStart, status);
          // A row with minimum 20000 must read 20000, 20001 and so on up to 20009, which also
          // shows that no record is skipped or repeated.
          const auto values = readAs<double>(task, nQWMSRL100::kFormatF64, 10, status);
          std::vector<double> expected(10);
          for (std::size_t k = 0; k < expected.size(); ++k)
            expected[k] = row.minimum + static_cast<double>(k);
          EXPECT_EQ(values, expected);
          break;
        }
        case tUse::kNavigationTime: {
          // 1348068600.5 s after 1970 for the first record, one second more for each next one.
          constexpr std::int64_t kFirstSecondSince1904 = 1348068600LL + 2082844800LL;
          MAPIControl(task, kControlStart, status);
          const auto stamps = readTimestamps(task, 3, status);
          // The fraction counts in units of 2^-64 s, so 1 << 63 is the half second of the first
          // record. It stays the same while the seconds rise by one.
          EXPECT_EQ(stamps, (std::vector<tTimestamp>{{1ull << 63, kFirstSecondSince1904},
                                                     {1ull << 63, kFirstSecondSince1904 + 1},
                                                     {1ull << 63, kFirstSecondSince1904 + 2}}));
          break;
        }
        case tUse::kWrite:
        case tUse::kWriteNow: {
          // 64 bytes at a width of 16 are four samples, and the single 4-byte word of a digital
          // output row is one.
          const std::uint64_t samples = row.samples.size() / row.width;
          tWritten values(row.format, row.samples, row.width);
          std::uint64_t written = 0;
          // No start precedes this: the write starts the task by itself. The event test further
          // down turns that off, because it has to start after writing.
          task->getWriterExpert(status)->write(0, samples, values, written, status);
          EXPECT_EQ(written, samples);
          // Only the clocked outputs have an end to wait for. A value written on demand belongs to
          // a run without one, so waiting here would end in a timeout.
          if (row.use == tUse::kWrite) {
            MAPIWaitUntilDone(task, 10.0, status);
            std::uint32_t done = 0;
            MAPIIsTaskDone(task, 0, done, status);
            EXPECT_EQ(done, 1u);
          }
          break;
        }
        case tUse::kGenerates:
          MAPIControl(task, kControlStart, status);
          // Such a task generates from its settings without any data, so its state is the thing to
          // check.
          EXPECT_EQ(state(task), nQWMAS100::kTaskRunning);
          break;
      }
      EXPECT_EQ(status.code, 0) << where(status);
      // Stopping uses its own status, so an error from the run neither mixes with the clean-up nor
      // is changed by it.
      tStatus2 stopping;
      MAPIControl(task, kControlStop, stopping);
      destroy(task);
    }
  }
}

using SimulatedCounterInput = mapiroads::tMeasurementRoad;

// With no edges to count, a counter stays at its start value: 7 edges, 0.25 m or 90 degrees.
// Values other than zero show that the initial setting reaches the result, which the rows of zeros
// above cannot show.
TEST_F(SimulatedCounterInput, CountsAndPositionsReadWhereTheyStartAsTheCounterCountsNothing) {
  constexpr std::int32_t kRising = 10280, kCountUp = 10128, kX4 = 10090, kAHighBHigh = 10040, kMeters = 10219,
                         kDegrees = 10146;
  const tCaseInsensitiveWString kNone;
  const struct {
    const char* what;
    tCreate create;
    double reads;
  } cases[] = {
      {"edges from an initial count",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCICountEdgesChan(t, u"Dev1/ctr0", u"", kRising, 7u, kCountUp, c, s);
       },
       7.0},
      {"a linear position from its initial position",
       [&](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCILinEncoderChan(t, u"Dev1/ctr0", u"", kX4, 0u, 0.0, kAHighBHigh, kMeters, 0.001, 0.25,
                                    kNone, c, s);
       },
       0.25},
      {"an angle from its initial angle",
       [&](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCIAngEncoderChan(t, u"Dev1/ctr0", u"", kX4, 0u, 0.0, kAHighBHigh, kDegrees, 24u, 90.0,
                                    kNone, c, s);
       },
       90.0},
  };
  for (const auto& [what, create, reads] : cases) {
    SCOPED_TRACE(what);
    tTask* task = createTask();
    tNameList created;
    create(task, created, status);
    MAPIControl(task, kControlStart, status);
    // Five equal samples are expected, so a start value that appeared only in the first sample
    // would fail.
    EXPECT_EQ(readAs<double>(task, nQWMSRL100::kFormatF64, 5, status), std::vector<double>(5, reads));
    EXPECT_EQ(status.code, 0) << where(status);
    tStatus2 stopping;
    MAPIControl(task, kControlStop, stopping);
    destroy(task);
  }
}

TEST_F(SimulatedCounterInput, ACounterOfNavigationRecordsReadsThemBesideCountersThatCountNothing) {
  // Each counter's place in a frame holds its own sample: the records' count n beside edge counts that
  // read their initial counts, in any order of the channels, clocked or on demand.
  constexpr std::int32_t kRising = 10280, kCountUp = 10128, kRecordCount = 16011;
  const std::vector<double> kRecords = {0, 1, 2, 3, 4}, kSeven(5, 7.0), kNine(5, 9.0);
  const struct {
    const char* what;
    // The entry `records` is a marker and not a device name. The loop below replaces it with
    // Dev1/ctr1 and switches that counter to navigation records.
    std::vector<const char16_t*> counters;
    std::vector<std::vector<double>> reads;
  } cases[] = {
      {"records first", {u"records", u"Dev1/ctr0"}, {kRecords, kSeven}},
      {"records last", {u"Dev1/ctr0", u"records"}, {kSeven, kRecords}},
      {"records between", {u"Dev1/ctr0", u"records", u"Dev1/ctr3"}, {kSeven, kRecords, kNine}},
  };
  for (const bool clocked : {true, false})
    for (const auto& [what, counters, reads] : cases) {
      // Three orders of the channels, each clocked and on demand, give six runs. The trace names
      // the one that failed.
      SCOPED_TRACE(std::string(what) + (clocked ? ", clocked" : ", on demand"));
      tTask* task = createTask();
      for (const char16_t* counter : counters) {
        tNameList created;
        if (std::u16string_view(counter) == u"records") {
          MAPICreateCICountEdgesChan(task, u"Dev1/ctr1", u"", kRising, 0u, kCountUp, created, status);
          counterMeasures(*task, created, kRecordCount, status);
        } else {
          // ctr0 starts at 7 and ctr3 at 9, so two swapped edge counters would be noticed, not
          // only a misplaced record counter.
          const std::uint32_t initial = std::u16string_view(counter) == u"Dev1/ctr0" ? 7u : 9u;
          MAPICreateCICountEdgesChan(task, counter, u"", kRising, initial, kCountUp, created, status);
        }
      }
      if (clocked) clock(task, 1000.0, 5, status);
      MAPIControl(task, kControlStart, status);
      const mapiroads::tSamples samples = read(task, 5, status);
      // Both assertions come before the iterator arithmetic below, which needs five values for
      // each channel.
      ASSERT_EQ(status.code, 0) << where(status);
      ASSERT_EQ(samples.count, 5u);
      // The samples are grouped by channel: channel c takes the places 5c to 5c + 4. With the
      // records in the middle, they are the values 5 to 9.
      for (std::uint32_t channel = 0; channel < reads.size(); ++channel)
        EXPECT_EQ(std::vector<double>(samples.values.begin() + channel * 5,
                                      samples.values.begin() + (channel + 1) * 5),
                  reads[channel])
            << "channel " << channel;
      tStatus2 stopping;
      MAPIControl(task, kControlStop, stopping);
      destroy(task);
    }
}

using SimulatedFrequencyInput = mapiroads::tMeasurementRoad;

TEST_F(SimulatedFrequencyInput, TakesARangeInHertzWithinTheConvertersSpan) {
  // The range is in hertz: a voltage channel's ±10 does not bound it, the converter's 1 MHz does.
  const struct {
    double minimum, maximum;
    // 250000 Hz is accepted although it is far above 10. 2 MHz exceeds the 1 MHz bound, and a
    // negative minimum is refused with the same code.
    std::int32_t code;
  } cases[] = {{1.0, 100.0, 0}, {0.0, 250000.0, 0}, {0.0, 2e6, -200077}, {-5.0, 100.0, -200077}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.maximum);
    // Two of the rows are meant to fail, so each row gets its own status and the fixture's stays
    // clean.
    tStatus2 made;
    tTask* task = createTask();
    tNameList created;
    MAPICreateAIFreqVoltageChan(task, u"Dev1/ai0", u"", row.minimum, row.maximum, 10373, 0.0, 0.0, kNone,
                                created, made);
    MAPIControl(task, kControlVerify, made);
    // The code is compared only after verification, so the check accepts a refusal from either the
    // creation or the verification.
    EXPECT_EQ(made.code, row.code) << where(made);
    destroy(task);
  }
}

using SimulatedDigitalInput = mapiroads::tMeasurementRoad;

TEST_F(SimulatedDigitalInput, ChangeDetectionReportsEveryChangeOfTheBytePattern) {
  tTask* task = createTask();
  tNameList created;
  MAPICreateDIPortChan(task, u"Dev1/port1", u"", created, status);
  MAPICfgChangeDetectionTiming(task, {u"Dev1/port1"}, {u"Dev1/port1"}, kFinite, 6, status);
  MAPIControl(task, kControlStart, status);
  // Every sample of the pattern differs from the one before, so each is a change.
  EXPECT_EQ(readAs<std::int32_t>(task, nQWMSRL100::kFormatPortU32, 6, status),
            (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(status.code, 0) << where(status);
  destroy(task);
}

TEST_F(SimulatedDigitalInput, ChangeDetectionTakesItsLinesAsRangesAndListsOfTheNameRules) {
  const struct {
    // The forms tried are a range, a name without its device, several entries in one string, a
    // descending range and a whole port. Either list may be empty as long as the other names
    // lines.
    std::vector<tCaseInsensitiveWString> rising, falling;
  } cases[] = {
      {{u"Dev1/port1/line0:7"}, {}},
      {{}, {u"port1/line0:7"}},
      {{u"Dev1/port1/line0,Dev1/port1/line3, port1/line7"}, {u"Dev1/port1/line1:2"}},
      {{u"Dev1/port1/line7:0"}, {u"Dev1/port1"}},
  };
  // More than 256 samples, so the byte pattern wraps once: sample 255 reads 255 and sample 256
  // reads 0 again.
  constexpr std::uint64_t kChanges = 300;
  std::vector<std::int32_t> expected;
  for (std::uint64_t k = 0; k < kChanges; ++k) expected.push_back(static_cast<std::int32_t>(k % 256));
  for (const auto& [rising, falling] : cases) {
    // Finds the number of the case from the address of its first vector. A case consists of two
    // vectors, so the third one starts four vectors on, and 4 / 2 = 2. Adding a field to the
    // struct would break this division.
    SCOPED_TRACE(testing::Message() << "case " << (&rising - &cases[0].rising) / 2);
    // Hides the fixture's status on purpose, so that an error in one case does not spoil the next.
    tStatus2 status;
    tTask* task = createTask();
    tNameList created;
    MAPICreateDIPortChan(task, u"Dev1/port1", u"", created, status);
    MAPICfgChangeDetectionTiming(task, rising, falling, kFinite, kChanges, status);
    MAPIControl(task, kControlStart, status);
    // The same 300 words are expected in each case. The cases differ in how the lines are written,
    // not in the data that is read.
    EXPECT_EQ(readAs<std::int32_t>(task, nQWMSRL100::kFormatPortU32, kChanges, status), expected);
    EXPECT_EQ(status.code, 0) << where(status);
    destroy(task);
  }
}

TEST_F(SimulatedDigitalInput, ChangeDetectionOnLinesThatTheTaskDoesNotReadIsRefusedNamingTheListAndTheLines) {
  const struct {
    std::vector<tCaseInsensitiveWString> rising, falling;
    const char* list;
    const char* entry;
  } cases[] = {
      {{u"Dev1/port2/line1"}, {}, "ChangeDetectionRisingLines", "Dev1/port2/line1"},
      {{u"Dev1/port1"}, {u"Dev1/port0"}, "ChangeDetectionFallingLines", "Dev1/port0"},
      {{u"Dev2/port1"}, {}, "ChangeDetectionRisingLines", "Dev2/port1"},
      {{u"Dev1/port1/line6:9"}, {}, "ChangeDetectionRisingLines", "Dev1/port1/line6:9"},
      {{u"Dev1/port1/line0,,Dev1/port2/line0"},
       {},
       "ChangeDetectionRisingLines",
       "Dev1/port1/line0,,Dev1/port2/line0"},
  };
  for (const auto& [rising, falling, list, entry] : cases) {
    SCOPED_TRACE(entry);
    tStatus2 refused;
    tTask* task = createTask();
    tNameList created;
    MAPICreateDIPortChan(task, u"Dev1/port1", u"", created, refused);
    MAPICfgChangeDetectionTiming(task, rising, falling, kFinite, 6, refused);
    // Setting the timing accepts any of these names. The lines are compared with the task's
    // channels only at verification.
    ASSERT_EQ(refused.code, 0) << where(refused);
    MAPIControl(task, kControlVerify, refused);
    EXPECT_EQ(refused.code, -200077) << where(refused);
    const std::string report = nTest::englishReport(refused);
    EXPECT_NE(report.find(std::string("Attribute: ") + list), std::string::npos) << report;
    // The line break after the entry makes the match exact at its end, so a report with a longer
    // name, such as Dev1/port0/line1 for Dev1/port0, would not pass. The entry is expected as the
    // user wrote it, commas included.
    EXPECT_NE(report.find(std::string("Requested value: ") + entry + "\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Allowed values: Dev1/port1\n"), std::string::npos) << report;
    destroy(task);
  }
}

TEST_F(SimulatedDigitalInput, BurstHandshakingExportsItsClockToATerminalOfTheDevice) {
  constexpr std::uint64_t kSamples = 6;
  // Terminals are accepted with the device in front or as a bare name.
  for (const char16_t* terminal : {u"/Dev1/PFI4", u"PFI0", u"/Dev1/PFI15"}) {
    // Copies the 16-bit characters one by one into a narrow string for the trace, which is correct
    // for plain ASCII names like these.
    SCOPED_TRACE(
        testing::Message() << std::string(terminal, terminal + std::u16string_view(terminal).size()));
    tStatus2 status;
    tTask* task = createTask();
    tNameList created;
    MAPICreateDIPortChan(task, u"Dev1/port1", u"", created, status);
    MAPICfgBurstHandshakingTimingExportClock(task, kFinite, kSamples, 1000.0, {terminal}, 0, 0, 0, status);
    MAPIControl(task, kControlStart, status);
    EXPECT_EQ(readAs<std::int32_t>(task, nQWMSRL100::kFormatPortU32, kSamples, status),
              (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(status.code, 0) << where(status) << nTest::englishReport(status);
    destroy(task);
  }
  // A terminal that the device does not have stays refused, naming it.
  tStatus2 refused;
  tTask* task = createTask();
  tNameList created;
  MAPICreateDIPortChan(task, u"Dev1/port1", u"", created, refused);
  // The same call as above, with a terminal number beyond those that were accepted. The refusal
  // names both the attribute and the terminal, so a user can find the setting.
  MAPICfgBurstHandshakingTimingExportClock(task, kFinite, kSamples, 1000.0, {u"/Dev1/PFI99"}, 0, 0, 0,
                                           refused);
  MAPIControl(task, kControlVerify, refused);
  EXPECT_EQ(refused.code, -89129) << where(refused);
  const std::string report = nTest::englishReport(refused);
  EXPECT_NE(report.find("Attribute: SampleClockExportTerminals\n"), std::string::npos) << report;
  EXPECT_NE(report.find("/Dev1/PFI99\n"), std::string::npos) << report;
  destroy(task);
}

using SimulatedTriggerSources = mapiroads::tMeasurementRoad;

TEST_F(SimulatedTriggerSources, ASourceOnADeviceThatIsNotConfiguredIsRefusedNamingTheDeviceAndTheSetting) {
  const struct {
    // The attribute name expected in the report. It also decides below whether the task first gets
    // a sample clock.
    const char* setting;
    std::function<void(tTask*, tStatus2&)> configure;
  } cases[] = {
      {"AnalogEdgeStartTriggerSource",
       [](tTask* t, tStatus2& s) { MAPICfgAnlgEdgeStartTrig(t, u"Dev9/ai0", 0, 0.5, s); }},
      {"AnalogEdgeReferenceTriggerSource",
       [](tTask* t, tStatus2& s) { MAPICfgAnlgEdgeRefTrig(t, u"Dev9/ai0", 0, 0.5, 10, s); }},
      {"AnalogWindowStartTriggerSource",
       [](tTask* t, tStatus2& s) { MAPICfgAnlgWindowStartTrig(t, u"Dev9/ai0", 0, -0.5, 0.5, s); }},
      {"SampleClockSource",
       [](tTask* t, tStatus2& s) {
         MAPICfgBurstHandshakingTimingImportClock(t, kFinite, 100, 1000.0, u"/Dev9/PFI1", 0, 0, 0, s);
       }},
  };
  for (const auto& [setting, configure] : cases) {
    SCOPED_TRACE(setting);
    tStatus2 refused;
    tTask* task = createTask();
    addVoltageChannels(task, u"Dev1/ai0", refused);
    // The burst-handshake case brings its own timing, so a sample clock is set only for the
    // trigger cases, which need a finite run to act on.
    if (std::string_view(setting) != "SampleClockSource") clock(task, 1000.0, 100, refused);
    configure(task, refused);
    // Configuring takes the name of the unknown device without an error; it is refused when the
    // task starts.
    ASSERT_EQ(refused.code, 0) << where(refused);
    MAPIControl(task, kControlStart, refused);
    EXPECT_EQ(refused.code, -200220) << where(refused);
    const std::string report = nTest::englishReport(refused);
    EXPECT_NE(report.find(std::string("Attribute: ") + setting + "\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Dev9\n"), std::string::npos) << report;
    // A refused start must not have moved any sample.
    EXPECT_EQ(mapiroads::tMeasurementRoad::acquired(task, refused), 0u);
    destroy(task);
  }
}

using SimulatedSignalEvents = mapiroads::tMeasurementRoad;

TEST_F(SimulatedSignalEvents, ChangeDetectionAndCounterOutputEventsAreCalledBackPerChangeAndPerPulse) {
  constexpr std::int32_t kChangeDetectionEvent = 12511, kCounterOutputEvent = 12494;
  constexpr std::uint64_t kChanges = 50, kPulses = 20;
  {
    // Each sample of a change-detection task is a change of the byte pattern.
    mapiroads::tSignalCount count;
    tTask* task = createTask();
    tNameList created;
    MAPICreateDIPortChan(task, u"Dev1/port1", u"", created, status);
    MAPICfgChangeDetectionTiming(task, {u"Dev1/port1"}, {u"Dev1/port1"}, kFinite, kChanges, status);
    // The action is registered before the start, because changes that come earlier than the
    // registration would not be counted.
    registerSignalEvent(*task, kChangeDetectionEvent, new mapiroads::tCountingAction(count), 0, status);
    MAPIControl(task, kControlStart, status);
    const auto words = readAs<std::int32_t>(task, nQWMSRL100::kFormatPortU32, kChanges, status);
    ASSERT_EQ(status.code, 0) << where(status);
    ASSERT_EQ(words.size(), kChanges);
    EXPECT_EQ(words[kChanges - 1], static_cast<std::int32_t>(kChanges - 1));
    // Reading the last sample does not prove that its callback has run, so the test waits until
    // the count reaches 50.
    EXPECT_TRUE(count.waitFor(kChanges));
    MAPIWaitUntilDone(task, 10.0, status);
    MAPIControl(task, kControlStop, status);
    destroy(task);
    // The exact count is compared only once the task is gone. The wait above shows that there were
    // enough calls, and this shows that there was none too many.
    EXPECT_EQ(count.calls, kChanges);
  }
  {
    // A finite pulse train: one pulse per specification written, one callback per pulse.
    mapiroads::tSignalCount count;
    tTask* task = createTask();
    tNameList created;
    MAPICreateCOPulseChanFreq(task, u"Dev1/ctr0", u"", 10373, 10214, 0.0, 500.0, 0.25, created, status);
    // Twenty pulses, one per sample of the clock, to match the twenty specifications written
    // below.
    clock(task, 1000.0, kPulses, status);
    registerSignalEvent(*task, kCounterOutputEvent, new mapiroads::tCountingAction(count), 0, status);
    // A task with events does not start from its write: it is written first and then started.
    constexpr tAttributeID kWriteStartsTask = 6437;
    auto* autoStart = nQWOBK100::classCast<nQWMEL200::tAttribute<std::uint32_t>>(
        getWriteAttributePtr(*task, kWriteStartsTask, status));
    // The cast gives null if the attribute is of another type or missing, and the next line uses
    // the pointer.
    ASSERT_TRUE(autoStart) << where(status);
    autoStart->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, 0, status);
    std::vector<double> pulses;
    // One pulse is a pair of doubles, the duty cycle 0.5 and the frequency 1000 Hz. That makes 16
    // bytes per sample, the width passed to tWritten.
    for (std::uint64_t pulse = 0; pulse < kPulses; ++pulse) pulses.insert(pulses.end(), {0.5, 1000.0});
    tWritten values(nQWMSRL100::kFormatPulseDutyFrequency, bytesOf(pulses), 16);
    std::uint64_t written = 0;
    // The data must be in place before the explicit start, since automatic starting is off and a
    // start without data would leave the train nothing to make.
    task->getWriterExpert(status)->write(0, kPulses, values, written, status);
    EXPECT_EQ(written, kPulses);
    MAPIControl(task, kControlStart, status);
    MAPIWaitUntilDone(task, 10.0, status);
    EXPECT_TRUE(count.waitFor(kPulses));
    MAPIControl(task, kControlStop, status);
    EXPECT_EQ(status.code, 0) << where(status);
    destroy(task);
    EXPECT_EQ(count.calls, kPulses);
  }
  // Neither signal is heard on a task that has no such stream: an analog input task refuses them.
  mapiroads::tSignalCount none;
  for (const std::int32_t signal : {kChangeDetectionEvent, kCounterOutputEvent}) {
    tTask* task = createTask();
    tNameList created;
    MAPICreateAIVoltageChan(task, u"Dev1/ai0", u"", -1, -5.0, 5.0, 10348, kNone, created, status);
    clock(task, 10000.0, 100, status);
    registerSignalEvent(*task, signal, new mapiroads::tCountingAction(none), 0, status);
    // Registering a signal that the task cannot give is accepted; the start refuses it. A status
    // of its own for the start keeps the expected error out of the fixture's.
    ASSERT_EQ(status.code, 0) << where(status);
    tStatus2 starting;
    MAPIControl(task, kControlStart, starting);
    EXPECT_EQ(starting.code, -200077) << where(starting);
    destroy(task);
  }
  // One counter serves both refused tasks, so a single callback from either would show here.
  EXPECT_EQ(none.calls, 0u);
}

using SimulatedPulseTrain = mapiroads::tMeasurementRoad;

using SimulatedRuns = mapiroads::tMeasurementRoad;

TEST_F(SimulatedRuns, AFiniteRunOfEachTimingTypeIsDoneOnceItsSamplesHaveMoved) {
  // A constant expression, so the lambdas below can use it without capturing it.
  constexpr std::uint64_t kSamples = 10;
  const struct {
    const char* name;
    // Each entry sets up a finite run of ten samples on the same digital port, so only the kind of
    // timing differs between the rows.
    std::function<void(tTask*, tStatus2&)> timing;
  } rows[] = {
      {"sample clock", [](tTask* t, tStatus2& s) { clock(t, 1000.0, kSamples, s); }},
      {"handshaking", [](tTask* t, tStatus2& s) { MAPICfgHandshakingTiming(t, kFinite, kSamples, s); }},
      {"burst handshaking",
       [](tTask* t, tStatus2& s) {
         MAPICfgBurstHandshakingTimingImportClock(t, kFinite, kSamples, 1000.0, u"", 0, 0, 0, s);
       }},
      {"change detection",
       [](tTask* t, tStatus2& s) {
         MAPICfgChangeDetectionTiming(t, {u"Dev1/port1"}, {}, kFinite, kSamples, s);
       }},
  };
  for (const auto& [name, timing] : rows) {
    SCOPED_TRACE(name);
    tStatus2 status;
    tTask* task = createTask();
    tNameList created;
    MAPICreateDIPortChan(task, u"Dev1/port1", u"", created, status);
    timing(task, status);
    MAPIControl(task, kControlStart, status);
    // The samples are read before the wait, because the run counts as done only once they have
    // moved.
    EXPECT_EQ(readAs<std::int32_t>(task, nQWMSRL100::kFormatPortU32, kSamples, status).size(), kSamples);
    MAPIWaitUntilDone(task, 10.0, status);
    // Starts at the value that would fail, so a query that leaves it alone cannot pass. Where a
    // test expects 0, the variable starts at 1 for the same reason.
    std::uint32_t done = 0;
    MAPIIsTaskDone(task, 0, done, status);
    EXPECT_EQ(status.code, 0) << where(status);
    EXPECT_EQ(done, 1u);
    destroy(task);
  }
}

TEST_F(SimulatedRuns, OnDemandACounterOutputIsDoneOnceItsPulseHasGoneAndNoOtherRunEndsByItself) {
  // A counter output timed on demand makes one pulse of its settings at each start.
  tTask* pulse = createTask();
  tNameList created;
  // 10 ms of delay and then one period of 20 ms at 50 Hz, so each start ends well within the 10 s
  // allowed.
  MAPICreateCOPulseChanFreq(pulse, u"Dev1/ctr0", u"", 10373, 10214, 0.01, 50.0, 0.25, created, status);
  // The second round shows that a stop makes the task ready again and that the next start gives
  // another pulse.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    MAPIControl(pulse, kControlStart, status);
    MAPIWaitUntilDone(pulse, 10.0, status);
    std::uint32_t done = 0;
    MAPIIsTaskDone(pulse, 0, done, status);
    EXPECT_EQ(done, 1u);
    MAPIControl(pulse, kControlStop, status);
  }
  EXPECT_EQ(status.code, 0) << where(status);
  destroy(pulse);
  // Any other run timed on demand moves each sample as it is read or written, and has no end of its own.
  tTask* lines = createTask();
  MAPICreateDIPortChan(lines, u"Dev1/port1", u"", created, status);
  MAPIControl(lines, kControlStart, status);
  EXPECT_EQ(readAs<std::int32_t>(lines, nQWMSRL100::kFormatPortU32, 1, status).size(), 1u);
  // The timeout is the expected result here, so it goes to a status of its own and the fixture's
  // can still be checked for 0.
  tStatus2 waiting;
  // The one sample has been read already, yet the run does not end. The wait gives up after 0.2 s
  // with the timeout code.
  MAPIWaitUntilDone(lines, 0.2, waiting);
  EXPECT_EQ(waiting.code, -200560);
  std::uint32_t done = 1;
  MAPIIsTaskDone(lines, 0, done, status);
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(status.code, 0) << where(status);
  destroy(lines);
}

TEST_F(SimulatedPulseTrain, AnImplicitFiniteTrainMakesItsPulsesFromItsSettingsAndEnds) {
  constexpr std::int32_t kCounterOutputEvent = 12494, kLow = 10214;
  constexpr std::uint64_t kPulses = 25;
  // This name hides the fixture's `clock` helper inside this test, so a sample clock could not be
  // set here by the short call. The rows use implicit timing and do not need one.
  const tCaseInsensitiveWString clock = u"/Dev1/20MHzTimebase";
  // Every row makes pulses of 2 ms after its initial delay: 500 Hz, 1 ms high and low, 40000 ticks of the
  // 20 MHz timebase.
  const struct {
    const char* name;
    tCreate create;
    // In seconds, also for the row in ticks: 200000 ticks at 20 MHz are 0.01 s. Its 20000 high and
    // 20000 low ticks are 1 ms each.
    double initialDelay;
  } rows[] = {
      {"frequency",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCOPulseChanFreq(t, u"Dev1/ctr0", u"", 10373, kLow, 0.05, 500.0, 0.25, c, s);
       },
       0.05},
      {"time",
       [](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCOPulseChanTime(t, u"Dev1/ctr1", u"", 10364, kLow, 0.0, 0.001, 0.001, c, s);
       },
       0.0},
      {"ticks",
       [=](tTask* t, tNameList& c, tStatus2& s) {
         MAPICreateCOPulseChanTicks(t, u"Dev1/ctr2", u"", clock, kLow, 200000u, 20000u, 20000u, c, s);
       },
       0.01},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Declared ahead of the task and alive until the end of the round, because the registered
    // action counts into it while the task runs.
    mapiroads::tSignalCount count;
    tTask* task = createTask();
    tNameList created;
    row.create(task, created, status);
    MAPICfgImplicitTiming(task, kFinite, kPulses, status);
    registerSignalEvent(*task, kCounterOutputEvent, new mapiroads::tCountingAction(count), 0, status);
    // Taken before the start, so that the measured time includes the initial delay. The steady
    // clock cannot be set back during the run.
    const auto started = std::chrono::steady_clock::now();
    MAPIControl(task, kControlStart, status);
    MAPIWaitUntilDone(task, 10.0, status);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(status.code, 0) << where(status);
    std::uint32_t done = 0;
    MAPIIsTaskDone(task, 0, done, status);
    EXPECT_EQ(done, 1u);
    EXPECT_TRUE(count.waitFor(kPulses));
    // The last pulse ends after the delay and every period; a loaded machine may take longer, never less.
    const double least = row.initialDelay + kPulses * 0.002;
    EXPECT_GE(seconds, least);
    // The wide margin allows for a busy machine and still catches a run that ends only with the 10
    // s timeout.
    EXPECT_LT(seconds, least + 5.0);
    MAPIControl(task, kControlStop, status);
    EXPECT_EQ(status.code, 0) << where(status);
    destroy(task);
    EXPECT_EQ(count.calls, kPulses);
  }
}

TEST_F(SimulatedPulseTrain, AContinuousImplicitTrainRunsUntilStopped) {
  mapiroads::tSignalCount count;
  tTask* task = createTask();
  tNameList created;
  MAPICreateCOPulseChanFreq(task, u"Dev1/ctr0", u"", 10373, 10214, 0.0, 1000.0, 0.5, created, status);
  // In this mode the count of 10 does not end the train. The finite mode would stop after that
  // many pulses.
  MAPICfgImplicitTiming(task, 10123, 10, status);
  registerSignalEvent(*task, 12494, new mapiroads::tCountingAction(count), 0, status);
  MAPIControl(task, kControlStart, status);
  // More pulses than a finite run of 10 would make, and still running.
  EXPECT_TRUE(count.waitFor(30));
  std::uint32_t done = 1;
  MAPIIsTaskDone(task, 0, done, status);
  EXPECT_EQ(done, 0u);
  MAPIControl(task, kControlStop, status);
  EXPECT_EQ(status.code, 0) << where(status);
  destroy(task);
}

TEST_F(SimulatedDigitalInput, ALineAndAPortReadTheBytePatternClockedAndOnDemand) {
  // More than 256 samples, so the wrap of the byte pattern is read as well.
  constexpr std::uint64_t kSamples = 300;
  for (const bool clocked : {true, false}) {
    SCOPED_TRACE(clocked ? "clocked" : "on demand");
    tTask* task = createTask();
    tNameList created;
    // The line is created before the port that contains it. Both read the same hardware lines in
    // one task, and this order decides which half of the result belongs to which.
    MAPICreateDILineChan(task, u"Dev1/port0/line9", u"", created, status);
    MAPICreateDIPortChan(task, u"Dev1/port0", u"", created, status);
    if (clocked) clock(task, 10000.0, kSamples, status);
    MAPIControl(task, kControlStart, status);
    ASSERT_EQ(status.code, 0) << where(status);
    // Two channels of 300 words, one after the other: the line fills places 0 to 299 and the port
    // 300 to 599.
    std::vector<std::int32_t> words(2 * kSamples);
    nQWMSEL200::iReaderExpert* reader = task->getReaderExpert(status);
    ASSERT_NE(reader, nullptr);
    nQWMSRL100::tNoninterleavedInputScalingStrategy<std::int32_t> sink(nQWMSRL100::kFormatPortU32);
    sink.setDestination(words.data());
    std::uint64_t read = 0;
    reader->read(0, kSamples, sink, read, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
                 status);
    ASSERT_EQ(status.code, 0) << where(status);
    ASSERT_EQ(read, kSamples);
    // Sample k has every byte k mod 256; the line is bit 9 of its port's word, bit 1 of the second byte.
    for (std::uint64_t k = 0; k < kSamples; ++k) {
      const auto byte = static_cast<std::uint32_t>(k & 0xFF);
      // The multiplication repeats the byte in each of the four bytes, so 2 becomes 0x02020202.
      const std::uint32_t word = byte * 0x01010101u;
      // Sample 2 leaves 0x200 and sample 1 leaves 0. The bit keeps its place in the port's word,
      // as with the single line in the table above.
      EXPECT_EQ(static_cast<std::uint32_t>(words[k]), word & (1u << 9)) << "line, sample " << k;
      EXPECT_EQ(static_cast<std::uint32_t>(words[kSamples + k]), word) << "port, sample " << k;
    }
    destroy(task);
  }
}

TEST_F(SimulatedDigitalInput, APatternTriggerStartsWhereTheLinesMatch) {
  const struct {
    const char16_t* pattern;
    std::int32_t condition;
    // A plain function pointer is enough, since the lambdas capture nothing.
    bool (*holds)(std::int32_t first);
  } cases[] = {
      {u"11", 0, [](std::int32_t first) { return (first & 0b11) == 0b11; }},
      {u"X1", 0, [](std::int32_t first) { return (first & 0b10) == 0b10; }},
      {u"00", 1, [](std::int32_t first) { return (first & 0b11) != 0; }},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(mapiroads::where(status));
    tTask* task = createTask();
    tNameList created;
    MAPICreateDIPortChan(task, u"Dev1/port1", u"", created, status);
    clock(task, 10000.0, 20, status);
    MAPICfgDigPatternStartTrig(task, {u"Dev1/port1/line0", u"Dev1/port1/line1"}, row.pattern, row.condition,
                               status);
    MAPIControl(task, kControlStart, status);
    const auto words = readAs<std::int32_t>(task, nQWMSRL100::kFormatPortU32, 20, status);
    EXPECT_EQ(status.code, 0) << where(status);
    // Asserted before the first two words are used.
    ASSERT_EQ(words.size(), 20u);
    EXPECT_TRUE(row.holds(words.front())) << words.front();
    // The pattern runs on from there, one step per sample.
    EXPECT_EQ(words[1], (words[0] + 1) & 0xFF);
    destroy(task);
  }
  // A pattern of another length, or lines of no digital input of the task, are refused.
  for (const auto& [lines, pattern] : std::initializer_list<std::pair<tTriggerLines, const char16_t*>>{
           {{u"Dev1/port1/line0"}, u"10"}, {{u"Dev1/port0/line0"}, u"1"}}) {
    // Each refusal is expected, so it gets its own status. The first case has two characters for
    // one line, the second a line on a port that the task does not read.
    tStatus2 refused;
    tTask* task = createTask();
    tNameList created;
    MAPICreateDIPortChan(task, u"Dev1/port1", u"", created, refused);
    clock(task, 10000.0, 20, refused);
    MAPICfgDigPatternStartTrig(task, lines, pattern, 0, refused);
    // Committing is enough to bring out the refusal; no run has to be started.
    MAPIControl(task, kControlCommit, refused);
    EXPECT_EQ(refused.code, -200077);
    destroy(task);
  }
}

// The parameter is only an index, and the range follows the size of the table, so a new row
// becomes a test without any change here.
INSTANTIATE_TEST_SUITE_P(Table, SimulatedChannels, testing::Range<std::size_t>(0, rows().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                           // The name becomes part of the test's name, so GoogleTest needs it to
                           // be unique and made of letters, digits or underscores.
                           return std::string(rows()[info.param].function);
                         });

}  // namespace
