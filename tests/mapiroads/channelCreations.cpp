#include "channelCreations.h"

#include "mapiteds/tedsStreams.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/channels/counterChannels.h"
#include "qwmsai/channels/outputAndDigitalChannels.h"
#include "qwmsai/channels/rosetteAndNavigationChannels.h"
#include "qwmsai/teds/tedsConfiguration.h"

namespace mapiroads {

using namespace nQWMSAI100;

namespace {
const tCaseInsensitiveWString kNoScale;
constexpr std::optional<std::pair<double, double>> kNoRange;
}  // namespace

std::vector<tCreation> creations() {
  const std::vector<double> electrical{0.0, 2.0}, physical{0.0, 100.0}, forward{0.0, 50.0},
      reverse{0.0, 0.02};
  const tCaseInsensitiveWString clock = u"/Dev1/20MHzTimebase";
  constexpr std::int32_t kTee = 15970, kCartesianX = 15974;
  // clang-format off
  return {
      {"AIVoltage", u"Dev1/ai0", {{-5.0, 5.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAIVoltageChan(t, p, u"", -1, lo, hi, 10348, kNoScale, c, s); }},
      {"AIVoltageRMS", u"Dev1/ai0", {{0.0, 5.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAIVoltageRMSChan(t, p, u"", -1, lo, hi, 10348, kNoScale, c, s); }},
      {"AICurrent", u"Dev1/ai0", {{-0.01, 0.01}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAICurrentChan(t, p, u"", -1, lo, hi, 10342, -1, 249.0, kNoScale, c, s); }},
      {"AICurrentRMS", u"Dev1/ai0", {{0.0, 0.02}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAICurrentRMSChan(t, p, u"", -1, lo, hi, 10342, -1, 249.0, kNoScale, c, s); }},
      {"AIThrmcpl", u"Dev1/ai0", {{0.0, 400.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAIThrmcplChan(t, p, u"", lo, hi, 10143, 10073, 10116, 25.0, kNoScale, c, s); }},
      {"AIRTD", u"Dev1/ai0", {{0.0, 100.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAIRTDChan(t, p, u"", lo, hi, 10143, 12599, 3, 10200, 0.001, 100.0, c, s); }},
      {"AIThrmstrIex", u"Dev1/ai0", {{0.0, 100.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAIThrmstrChanIex(t, p, u"", lo, hi, 10143, 4, 10200, 0.0001, 1.295e-3, 2.158e-4, 9.264e-8, c, s); }},
      {"AIThrmstrVex", u"Dev1/ai0", {{0.0, 100.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAIThrmstrChanVex(t, p, u"", lo, hi, 10143, 4, 10200, 2.5, 1.295e-3, 2.158e-4, 9.264e-8, 5000.0, c, s); }},
      {"AIFreqVoltage", u"Dev1/ai0", {{1.0, 100.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAIFreqVoltageChan(t, p, u"", lo, hi, 10373, 0.0, 0.0, kNoScale, c, s); }},
      {"AIResistance", u"Dev1/ai0", {{100.0, 1000.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAIResistanceChan(t, p, u"", lo, hi, 10384, 4, 10200, 0.001, kNoScale, c, s); }},
      {"AIVoltageWithExcit", u"Dev1/ai0", {{-1.0, 1.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAIVoltageChanWithExcit(t, p, u"", -1, lo, hi, 10348, 10182, 10200, 2.5, 0u, kNoScale, c, s); }},
      {"AIStrainGage", u"Dev1/ai0", {{-0.001, 0.001}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAIStrainGageChan(t, p, u"", lo, hi, 10299, 10271, 2.0, 0.0, 10200, 2.5, 0.3, 350.0, 0.0, kNoScale, c, s); }},
      {"AIForceBridgeTwoPointLin", u"Dev1/ai0", {{0.0, 100.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAIForceBridgeTwoPointLinChan(t, p, u"", lo, hi, 15876, 10182, 10200, 2.5, 350.0, 0.0, 2.0, 15897, 0.0, 100.0, 15876, kNoScale, c, s); }},
      {"AIForceBridgeTable", u"Dev1/ai0", {{0.0, 100.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAIForceBridgeTableChan(t, p, u"", lo, hi, 15876, 10182, 10200, 2.5, 350.0, electrical, 15897, physical, 15876, kNoScale, c, s); }},
      {"AIForceBridgePolynomial", u"Dev1/ai0", {{0.0, 100.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAIForceBridgePolynomialChan(t, p, u"", lo, hi, 15876, 10182, 10200, 2.5, 350.0, forward, reverse, 15897, 15876, kNoScale, c, s); }},
      {"AIPressureBridgeTwoPointLin", u"Dev1/ai0", {{0.0, 100.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAIPressureBridgeTwoPointLinChan(t, p, u"", lo, hi, 15882, 10182, 10200, 2.5, 350.0, 0.0, 2.0, 15897, 0.0, 100.0, 15882, kNoScale, c, s); }},
      {"AIPressureBridgeTable", u"Dev1/ai0", {{0.0, 100.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAIPressureBridgeTableChan(t, p, u"", lo, hi, 15882, 10182, 10200, 2.5, 350.0, electrical, 15897, physical, 15882, kNoScale, c, s); }},
      {"AIPressureBridgePolynomial", u"Dev1/ai0", {{0.0, 100.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAIPressureBridgePolynomialChan(t, p, u"", lo, hi, 15882, 10182, 10200, 2.5, 350.0, forward, reverse, 15897, 15882, kNoScale, c, s); }},
      {"AITorqueBridgeTwoPointLin", u"Dev1/ai0", {{0.0, 100.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAITorqueBridgeTwoPointLinChan(t, p, u"", lo, hi, 15884, 10182, 10200, 2.5, 350.0, 0.0, 2.0, 15897, 0.0, 100.0, 15884, kNoScale, c, s); }},
      {"AITorqueBridgeTable", u"Dev1/ai0", {{0.0, 100.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAITorqueBridgeTableChan(t, p, u"", lo, hi, 15884, 10182, 10200, 2.5, 350.0, electrical, 15897, physical, 15884, kNoScale, c, s); }},
      {"AITorqueBridgePolynomial", u"Dev1/ai0", {{0.0, 100.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAITorqueBridgePolynomialChan(t, p, u"", lo, hi, 15884, 10182, 10200, 2.5, 350.0, forward, reverse, 15897, 15884, kNoScale, c, s); }},
      {"AIBridge", u"Dev1/ai0", {{-2.0, 2.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAIBridgeChan(t, p, u"", lo, hi, 15897, 10182, 10200, 2.5, 350.0, kNoScale, c, s); }},
      {"AITempBuiltInSensor", u"Dev1/ai0", kNoRange, [=](tTask* t, const tCaseInsensitiveWString& p, double, double, tNameList& c, tStatus2& s) { MAPICreateAITempBuiltInSensorChan(t, p, u"", 10143, c, s); }},
      {"AIPosLVDT", u"Dev1/ai0", {{-0.1, 0.1}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAIPosLVDTChan(t, p, u"", lo, hi, 10219, 50.0, 12505, 10200, 1.0, 2500.0, 4, kNoScale, c, s); }},
      {"AIPosRVDT", u"Dev1/ai0", {{-70.0, 70.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAIPosRVDTChan(t, p, u"", lo, hi, 10146, 50.0, 12507, 10200, 1.0, 2500.0, 4, kNoScale, c, s); }},
      {"AIPosEddyCurrProxProbe", u"Dev1/ai0", {{0.0, 0.00254}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAIPosEddyCurrProxProbeChan(t, p, u"", lo, hi, 10219, 200.0, 14836, kNoScale, c, s); }},
      {"AIAccel", u"Dev1/ai0", {{-5.0, 5.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAIAccelChan(t, p, u"", -1, lo, hi, 10186, 1000.0, 12509, 10200, 0.004, kNoScale, c, s); }},
      {"AIVelocityIEPE", u"Dev1/ai0", {{-0.05, 0.05}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAIVelocityIEPEChan(t, p, u"", -1, lo, hi, 15959, 100.0, 15960, 10200, 0.004, kNoScale, c, s); }},
      {"AIForceIEPE", u"Dev1/ai0", {{-200.0, 200.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAIForceIEPEChan(t, p, u"", -1, lo, hi, 15875, 22.5, 15891, 10200, 0.004, kNoScale, c, s); }},
      {"AIMicrophone", u"Dev1/ai0", kNoRange, [=](tTask* t, const tCaseInsensitiveWString& p, double, double, tNameList& c, tStatus2& s) { MAPICreateAIMicrophoneChan(t, p, u"", -1, 10081, 50.0, 120.0, 10200, 0.004, kNoScale, c, s); }},
      {"AIAccel4WireDCVoltage", u"Dev1/ai0", {{-5.0, 5.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAIAccel4WireDCVoltageChan(t, p, u"", -1, lo, hi, 10186, 1000.0, 12509, 10200, 2.5, 0u, kNoScale, c, s); }},
      {"AIAccelCharge", u"Dev1/ai0", {{-5.0, 5.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAIAccelChargeChan(t, p, u"", -1, lo, hi, 10186, 100.0, 16088, kNoScale, c, s); }},
      {"AICharge", u"Dev1/ai0", {{-1e-9, 1e-9}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAIChargeChan(t, p, u"", -1, lo, hi, 16102, kNoScale, c, s); }},
      {"AOVoltage", u"Dev1/ao0", {{-2.0, 2.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAOVoltageChan(t, p, u"", -1, lo, hi, 10348, kNoScale, c, s); }},
      {"AOCurrent", u"Dev1/ao0", {{0.0, 0.02}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateAOCurrentChan(t, p, u"", lo, hi, 10342, kNoScale, c, s); }},
      {"AOFuncGen", u"Dev1/ao0", kNoRange, [=](tTask* t, const tCaseInsensitiveWString& p, double, double, tNameList& c, tStatus2& s) { MAPICreateAOFuncGenChan(t, p, u"", 14751, 50.0, 1.0, 0.5, c, s); }},
      {"COPulseFreq", u"Dev1/ctr0", kNoRange, [=](tTask* t, const tCaseInsensitiveWString& p, double, double, tNameList& c, tStatus2& s) { MAPICreateCOPulseChanFreq(t, p, u"", 10373, 10214, 0.0, 500.0, 0.25, c, s); }},
      {"COPulseTime", u"Dev1/ctr0", kNoRange, [=](tTask* t, const tCaseInsensitiveWString& p, double, double, tNameList& c, tStatus2& s) { MAPICreateCOPulseChanTime(t, p, u"", 10364, 10214, 0.0, 0.001, 0.001, c, s); }},
      {"COPulseTicks", u"Dev1/ctr0", kNoRange, [=](tTask* t, const tCaseInsensitiveWString& p, double, double, tNameList& c, tStatus2& s) { MAPICreateCOPulseChanTicks(t, p, u"", clock, 10214, 3u, 40u, 60u, c, s); }},
      {"DOLine", u"Dev1/port0/line3", kNoRange, [=](tTask* t, const tCaseInsensitiveWString& p, double, double, tNameList& c, tStatus2& s) { MAPICreateDOLineChan(t, p, u"", c, s); }},
      {"DOPort", u"Dev1/port1", kNoRange, [=](tTask* t, const tCaseInsensitiveWString& p, double, double, tNameList& c, tStatus2& s) { MAPICreateDOPortChan(t, p, u"", c, s); }},
      {"DIPort", u"Dev1/port1", kNoRange, [=](tTask* t, const tCaseInsensitiveWString& p, double, double, tNameList& c, tStatus2& s) { MAPICreateDIPortChan(t, p, u"", c, s); }},
      {"DILine", u"Dev1/port0/line1", kNoRange, [=](tTask* t, const tCaseInsensitiveWString& p, double, double, tNameList& c, tStatus2& s) { MAPICreateDILineChan(t, p, u"", c, s); }},
      {"CIFreq", u"Dev1/ctr0", {{2.0, 100.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateCIFreqChan(t, p, u"", lo, hi, 10373, 10280, 10164, 0.01, 8u, kNoScale, c, s); }},
      {"CIPeriod", u"Dev1/ctr0", {{0.01, 0.5}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateCIPeriodChan(t, p, u"", lo, hi, 10364, 10280, 10164, 0.01, 8u, kNoScale, c, s); }},
      {"CICountEdges", u"Dev1/ctr0", kNoRange, [=](tTask* t, const tCaseInsensitiveWString& p, double, double, tNameList& c, tStatus2& s) { MAPICreateCICountEdgesChan(t, p, u"", 10280, 0u, 10128, c, s); }},
      {"CIDutyCycle", u"Dev1/ctr0", {{0.1, 0.9}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateCIDutyCycleChan(t, p, u"", lo, hi, 10280, kNoScale, c, s); }},
      {"CIPulseWidth", u"Dev1/ctr0", {{1e-6, 0.1}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateCIPulseWidthChan(t, p, u"", lo, hi, 10364, 10280, kNoScale, c, s); }},
      {"CISemiPeriod", u"Dev1/ctr0", {{1e-6, 0.1}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateCISemiPeriodChan(t, p, u"", lo, hi, 10364, kNoScale, c, s); }},
      {"CITwoEdgeSep", u"Dev1/ctr0", {{1e-6, 1.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateCITwoEdgeSepChan(t, p, u"", lo, hi, 10364, 10280, 10171, kNoScale, c, s); }},
      {"CILinEncoder", u"Dev1/ctr0", kNoRange, [=](tTask* t, const tCaseInsensitiveWString& p, double, double, tNameList& c, tStatus2& s) { MAPICreateCILinEncoderChan(t, p, u"", 10090, 0u, 0.0, 10040, 10219, 0.001, 0.0, kNoScale, c, s); }},
      {"CIAngEncoder", u"Dev1/ctr0", kNoRange, [=](tTask* t, const tCaseInsensitiveWString& p, double, double, tNameList& c, tStatus2& s) { MAPICreateCIAngEncoderChan(t, p, u"", 10090, 0u, 0.0, 10040, 10146, 24u, 0.0, kNoScale, c, s); }},
      {"CILinVelocity", u"Dev1/ctr0", {{0.0, 1.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateCILinVelocityChan(t, p, u"", lo, hi, 10090, 15959, 0.001, kNoScale, c, s); }},
      {"CIAngVelocity", u"Dev1/ctr0", {{0.0, 100.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateCIAngVelocityChan(t, p, u"", lo, hi, 10090, 16080, 24u, kNoScale, c, s); }},
      {"CIGPSTimestamp", u"Dev1/ctr0", kNoRange, [=](tTask* t, const tCaseInsensitiveWString& p, double, double, tNameList& c, tStatus2& s) { MAPICreateCIGPSTimestampChan(t, p, u"", 10364, 10380, kNoScale, c, s); }},
      {"CIPulseFreq", u"Dev1/ctr0", {{2.0, 100.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateCIPulseChanFreq(t, p, u"", lo, hi, 10373, c, s); }},
      {"CIPulseTime", u"Dev1/ctr0", {{1e-6, 0.1}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateCIPulseChanTime(t, p, u"", lo, hi, 10364, c, s); }},
      {"CIPulseTicks", u"Dev1/ctr0", {{10.0, 1000.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateCIPulseChanTicks(t, p, u"", clock, lo, hi, c, s); }},
      {"Navigation15997", u"Dev1/nav0", kNoRange, [=](tTask* t, const tCaseInsensitiveWString& p, double, double, tNameList& c, tStatus2& s) { MAPICreateNavigationChannels(t, u"", p, c, s); }},
      {"AIRosetteStrainGage", u"Dev1/ai0:1", {{-0.001, 0.001}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { tNameList rosettes; MAPICreateAIRosetteStrainGageChan(t, p, u"", lo, hi, kTee, 0.0, {kCartesianX}, 10271, 2.0, 10200, 2.5, 0.3, 350.0, 0.0, nullptr, c, rosettes, s); c.insert(c.end(), rosettes.begin(), rosettes.end()); }},
      // Made from the data sheet of a pressure sensor of 0 to 1000 Pa over -10 to 10 V on Dev1/ai2, a voltage
      // measurement; the other kinds from a temperature sensor's data sheet on Dev1/ai4, which reads 1:1.
      {"TEDSAIVoltage", u"Dev1/ai2", {{200.0, 800.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateTEDSAIVoltageChan(t, p, u"", -1, lo, hi, 10348, kNoScale, c, s); }},
      {"TEDSAICurrent", u"Dev1/ai4", {{-5.0, 5.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateTEDSAICurrentChan(t, p, u"", -1, lo, hi, 10342, -1, 249.0, kNoScale, c, s); }},
      {"TEDSAIThrmcpl", u"Dev1/ai4", {{-5.0, 5.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateTEDSAIThrmcplChan(t, p, u"", lo, hi, 10143, 10116, 25.0, kNoScale, c, s); }},
      {"TEDSAIRTD", u"Dev1/ai4", {{-5.0, 5.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateTEDSAIRTDChan(t, p, u"", lo, hi, 10143, 3, 10200, 0.001, c, s); }},
      {"TEDSAIThrmstrIex", u"Dev1/ai4", {{-5.0, 5.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateTEDSAIThrmstrChanIex(t, p, u"", lo, hi, 10143, 4, 10200, 0.0001, c, s); }},
      {"TEDSAIThrmstrVex", u"Dev1/ai4", {{-5.0, 5.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateTEDSAIThrmstrChanVex(t, p, u"", lo, hi, 10143, 4, 10200, 2.5, 5000.0, c, s); }},
      {"TEDSAIResistance", u"Dev1/ai4", {{-5.0, 5.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateTEDSAIResistanceChan(t, p, u"", lo, hi, 10384, 4, 10200, 0.001, kNoScale, c, s); }},
      {"TEDSAIVoltageWithExcit", u"Dev1/ai2", {{200.0, 800.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateTEDSAIVoltageChanWithExcit(t, p, u"", -1, lo, hi, 10348, 10200, 2.5, kNoScale, c, s); }},
      {"TEDSAIStrainGage", u"Dev1/ai4", {{-5.0, 5.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateTEDSAIStrainGageChan(t, p, u"", lo, hi, 10299, 2.0, 0.0, 10200, 2.5, kNoScale, c, s); }},
      {"TEDSAIForceBridge", u"Dev1/ai4", {{-5.0, 5.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateTEDSAIForceBridgeChan(t, p, u"", lo, hi, 15876, 10200, 2.5, kNoScale, c, s); }},
      {"TEDSAIPressureBridge", u"Dev1/ai4", {{-5.0, 5.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateTEDSAIPressureBridgeChan(t, p, u"", lo, hi, 15882, 10200, 2.5, kNoScale, c, s); }},
      {"TEDSAITorqueBridge", u"Dev1/ai4", {{-5.0, 5.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateTEDSAITorqueBridgeChan(t, p, u"", lo, hi, 15884, 10200, 2.5, kNoScale, c, s); }},
      {"TEDSAIBridge", u"Dev1/ai4", {{-5.0, 5.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateTEDSAIBridgeChan(t, p, u"", lo, hi, 15897, 10200, 2.5, kNoScale, c, s); }},
      {"TEDSAIPosLVDT", u"Dev1/ai4", {{-5.0, 5.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateTEDSAIPosLVDTChan(t, p, u"", lo, hi, 10219, 10200, 1.0, 2500.0, 4, kNoScale, c, s); }},
      {"TEDSAIPosRVDT", u"Dev1/ai4", {{-5.0, 5.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateTEDSAIPosRVDTChan(t, p, u"", lo, hi, 10146, 10200, 1.0, 2500.0, 4, kNoScale, c, s); }},
      {"TEDSAIAccel", u"Dev1/ai4", {{-5.0, 5.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateTEDSAIAccelChan(t, p, u"", -1, lo, hi, 10186, 10200, 0.004, kNoScale, c, s); }},
      {"TEDSAIForceIEPE", u"Dev1/ai4", {{-5.0, 5.0}}, [=](tTask* t, const tCaseInsensitiveWString& p, double lo, double hi, tNameList& c, tStatus2& s) { MAPICreateTEDSAIForceIEPEChan(t, p, u"", -1, lo, hi, 15875, 10200, 0.004, kNoScale, c, s); }},
  };
  // clang-format on
}

void configureDataSheets(tStatus2& status) {
  MAPIConfigureTeds(u"Dev1/ai2", nTest::writeVirtualTedsFile(nTest::pressureSensor(), "pressure.ted"),
                    status);
  MAPIConfigureTeds(u"Dev1/ai4", nTest::writeVirtualTedsFile(nTest::temperatureSensor(), "temperature.ted"),
                    status);
}

}  // namespace mapiroads
