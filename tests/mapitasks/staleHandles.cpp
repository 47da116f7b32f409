// Every call of the measurement interface that takes a task handle, given a handle that was destroyed or
// never issued: each reports -200088 and touches nothing behind the handle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "package/startUp.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwmsai/attributes/attributeFrame.h"
#include "qwmsai/attributes/handWrittenAttributes.h"
#include "qwmsai/attributes/readWriteSystemAttributes.h"
#include "qwmsai/buffers/bufferAttributes.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/channels/counterChannels.h"
#include "qwmsai/channels/createChannel.h"
#include "qwmsai/channels/outputAndDigitalChannels.h"
#include "qwmsai/dummyExpertHooks.h"
#include "qwmsai/events/eventRegistration.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/signals/exportedSignals.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskChannels.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/tasks/timingSources.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsai/triggers/triggers.h"

namespace {

using namespace nQWMSAI100;
using nQWSDX100::tStatus2;

struct tTaskCall {
  const char* name;
  void (*call)(tTask* task, tStatus2& status);
};

// Every argument but the handle and the status holds its type's default; a pointer argument is null,
// except the state that a state query writes.
const tTaskCall kTaskCalls[] = {
    {"get1276", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; get1276(task, a1, status); }},
    {"get1273", [](tTask* task, tStatus2& status) { tNameList a1{}; get1273(task, a1, status); }},
    {"get2181", [](tTask* task, tStatus2& status) { std::uint32_t a1{}; get2181(task, a1, status); }},
    {"get230E", [](tTask* task, tStatus2& status) { tNameList a1{}; get230E(task, a1, status); }},
    {"get29BA", [](tTask* task, tStatus2& status) { std::uint32_t a1{}; get29BA(task, a1, status); }},
    {"get1274", [](tTask* task, tStatus2& status) { std::uint32_t a1{}; get1274(task, a1, status); }},
    {"get18F5", [](tTask* task, tStatus2& status) { tNameList a1{}; tCaseInsensitiveWString a2{}; get18F5(task, a1, a2, status); }},
    {"get21E0", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; get21E0(task, a1, a2, status); }},
    {"set18F5", [](tTask* task, tStatus2& status) { tNameList a1{}; tCaseInsensitiveWString a2{}; set18F5(task, a1, a2, status); }},
    {"get2304", [](tTask* task, tStatus2& status) { tNameList a1{}; std::uint32_t a2{}; get2304(task, a1, a2, status); }},
    {"get2174", [](tTask* task, tStatus2& status) { std::uint32_t a1{}; get2174(task, a1, status); }},
    {"get2175", [](tTask* task, tStatus2& status) { tNameVector a1{}; get2175(task, a1, status); }},
    {"get29E6", [](tTask* task, tStatus2& status) { std::uint32_t a1{}; get29E6(task, a1, status); }},
    {"get29E7", [](tTask* task, tStatus2& status) { tNameVector a1{}; get29E7(task, a1, status); }},
    {"get3081", [](tTask* task, tStatus2& status) { std::uint32_t a1{}; get3081(task, a1, status); }},
    {"get3082", [](tTask* task, tStatus2& status) { tNameVector a1{}; get3082(task, a1, status); }},
    {"get2A09", [](tTask* task, tStatus2& status) { std::uint32_t a1{}; get2A09(task, a1, status); }},
    {"get2A0A", [](tTask* task, tStatus2& status) { tNameVector a1{}; get2A0A(task, a1, status); }},
    {"get2A98", [](tTask* task, tStatus2& status) { std::uint32_t a1{}; get2A98(task, a1, status); }},
    {"get2A99", [](tTask* task, tStatus2& status) { tNameVector a1{}; get2A99(task, a1, status); }},
    {"get2A96", [](tTask* task, tStatus2& status) { std::uint32_t a1{}; get2A96(task, a1, status); }},
    {"get2A97", [](tTask* task, tStatus2& status) { tNameVector a1{}; get2A97(task, a1, status); }},
    {"get2F70", [](tTask* task, tStatus2& status) { std::uint32_t a1{}; get2F70(task, a1, status); }},
    {"get2F71", [](tTask* task, tStatus2& status) { tNameVector a1{}; get2F71(task, a1, status); }},
    {"get3088", [](tTask* task, tStatus2& status) { std::uint32_t a1{}; get3088(task, a1, status); }},
    {"get3089", [](tTask* task, tStatus2& status) { tNameVector a1{}; get3089(task, a1, status); }},
    {"get3118", [](tTask* task, tStatus2& status) { std::uint32_t a1{}; get3118(task, a1, status); }},
    {"get3119", [](tTask* task, tStatus2& status) { tNameVector a1{}; get3119(task, a1, status); }},
    {"get313D", [](tTask* task, tStatus2& status) { std::uint32_t a1{}; get313D(task, a1, status); }},
    {"get313E", [](tTask* task, tStatus2& status) { tNameVector a1{}; get313E(task, a1, status); }},
    {"get3100", [](tTask* task, tStatus2& status) { std::uint32_t a1{}; get3100(task, a1, status); }},
    {"get3101", [](tTask* task, tStatus2& status) { tNameVector a1{}; get3101(task, a1, status); }},
    {"get29E8", [](tTask* task, tStatus2& status) { std::uint32_t a1{}; get29E8(task, a1, status); }},
    {"get29E9", [](tTask* task, tStatus2& status) { tNameVector a1{}; get29E9(task, a1, status); }},
    {"get29EA", [](tTask* task, tStatus2& status) { std::uint32_t a1{}; get29EA(task, a1, status); }},
    {"get29EB", [](tTask* task, tStatus2& status) { tNameVector a1{}; get29EB(task, a1, status); }},
    {"get29EC", [](tTask* task, tStatus2& status) { std::uint32_t a1{}; get29EC(task, a1, status); }},
    {"get29ED", [](tTask* task, tStatus2& status) { tNameVector a1{}; get29ED(task, a1, status); }},
    {"get2A84", [](tTask* task, tStatus2& status) { std::uint32_t a1{}; get2A84(task, a1, status); }},
    {"get3083", [](tTask* task, tStatus2& status) { tNameVector a1{}; get3083(task, a1, status); }},
    {"get3084", [](tTask* task, tStatus2& status) { std::uint32_t a1{}; get3084(task, a1, status); }},
    {"get3085", [](tTask* task, tStatus2& status) { tNameVector a1{}; get3085(task, a1, status); }},
    {"get30BB", [](tTask* task, tStatus2& status) { std::uint32_t a1{}; get30BB(task, a1, status); }},
    {"get30BC", [](tTask* task, tStatus2& status) { tNameVector a1{}; get30BC(task, a1, status); }},
    {"get313F", [](tTask* task, tStatus2& status) { std::uint32_t a1{}; get313F(task, a1, status); }},
    {"get3140", [](tTask* task, tStatus2& status) { tNameVector a1{}; get3140(task, a1, status); }},
    {"MAPIInputBufferConfig", [](tTask* task, tStatus2& status) { std::uint64_t a1{}; MAPIInputBufferConfig(task, a1, status); }},
    {"MAPIOutputBufferConfig", [](tTask* task, tStatus2& status) { std::uint64_t a1{}; tCaseInsensitiveWString a2{}; MAPIOutputBufferConfig(task, a1, a2, status); }},
    {"get186C", [](tTask* task, tStatus2& status) { std::uint64_t a1{}; get186C(task, a1, status); }},
    {"set186C", [](tTask* task, tStatus2& status) { std::uint64_t a1{}; set186C(task, a1, status); }},
    {"reset186C", [](tTask* task, tStatus2& status) { reset186C(task, status); }},
    {"get186D", [](tTask* task, tStatus2& status) { std::uint64_t a1{}; get186D(task, a1, status); }},
    {"set186D", [](tTask* task, tStatus2& status) { std::uint64_t a1{}; set186D(task, a1, status); }},
    {"reset186D", [](tTask* task, tStatus2& status) { reset186D(task, status); }},
    {"get230A", [](tTask* task, tStatus2& status) { std::uint64_t a1{}; get230A(task, a1, status); }},
    {"get230B", [](tTask* task, tStatus2& status) { std::uint64_t a1{}; get230B(task, a1, status); }},
    {"set230B", [](tTask* task, tStatus2& status) { std::uint64_t a1{}; set230B(task, a1, status); }},
    {"reset230B", [](tTask* task, tStatus2& status) { reset230B(task, status); }},
    {"MAPISetCJCParameters", [](tTask* task, tStatus2& status) { tNameList a1{}; tCJCSource a2{}; tCaseInsensitiveWString a3{}; MAPISetCJCParameters(task, a1, a2, a3, status); }},
    {"MAPICreateAIVoltageChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tTerminalConfiguration a3{}; double a4{}; double a5{}; tVoltageUnits a6{}; tCaseInsensitiveWString a7{}; tNameList a8{}; MAPICreateAIVoltageChan(task, a1, a2, a3, a4, a5, a6, a7, a8, status); }},
    {"MAPICreateAICurrentChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tTerminalConfiguration a3{}; double a4{}; double a5{}; tCurrentUnits a6{}; tCurrentShuntResistorLocation a7{}; double a8{}; tCaseInsensitiveWString a9{}; tNameList a10{}; MAPICreateAICurrentChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, status); }},
    {"MAPICreateAIVoltageRMSChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tTerminalConfiguration a3{}; double a4{}; double a5{}; tVoltageUnits a6{}; tCaseInsensitiveWString a7{}; tNameList a8{}; MAPICreateAIVoltageRMSChan(task, a1, a2, a3, a4, a5, a6, a7, a8, status); }},
    {"MAPICreateAICurrentRMSChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tTerminalConfiguration a3{}; double a4{}; double a5{}; tCurrentUnits a6{}; tCurrentShuntResistorLocation a7{}; double a8{}; tCaseInsensitiveWString a9{}; tNameList a10{}; MAPICreateAICurrentRMSChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, status); }},
    {"MAPICreateAIThrmcplChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tTemperatureUnits a5{}; tThermocoupleType a6{}; tCJCSource a7{}; double a8{}; tCaseInsensitiveWString a9{}; tNameList a10{}; MAPICreateAIThrmcplChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, status); }},
    {"MAPICreateAIRTDChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tTemperatureUnits a5{}; tRTDType a6{}; tResistanceConfiguration a7{}; tExcitationSource a8{}; double a9{}; double a10{}; tNameList a11{}; MAPICreateAIRTDChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, status); }},
    {"MAPICreateAIThrmstrChanIex", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tTemperatureUnits a5{}; tResistanceConfiguration a6{}; tExcitationSource a7{}; double a8{}; double a9{}; double a10{}; double a11{}; tNameList a12{}; MAPICreateAIThrmstrChanIex(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, status); }},
    {"MAPICreateAIThrmstrChanVex", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tTemperatureUnits a5{}; tResistanceConfiguration a6{}; tExcitationSource a7{}; double a8{}; double a9{}; double a10{}; double a11{}; double a12{}; tNameList a13{}; MAPICreateAIThrmstrChanVex(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, status); }},
    {"MAPICreateAIFreqVoltageChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tFrequencyUnits a5{}; double a6{}; double a7{}; tCaseInsensitiveWString a8{}; tNameList a9{}; MAPICreateAIFreqVoltageChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, status); }},
    {"MAPICreateAIResistanceChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tResistanceUnits a5{}; tResistanceConfiguration a6{}; tExcitationSource a7{}; double a8{}; tCaseInsensitiveWString a9{}; tNameList a10{}; MAPICreateAIResistanceChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, status); }},
    {"MAPICreateAIVoltageChanWithExcit", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tTerminalConfiguration a3{}; double a4{}; double a5{}; tVoltageUnits a6{}; tBridgeConfiguration a7{}; tExcitationSource a8{}; double a9{}; std::uint32_t a10{}; tCaseInsensitiveWString a11{}; tNameList a12{}; MAPICreateAIVoltageChanWithExcit(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, status); }},
    {"MAPICreateAIStrainGageChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tStrainUnits a5{}; tStrainGageBridgeType a6{}; double a7{}; double a8{}; tExcitationSource a9{}; double a10{}; double a11{}; double a12{}; double a13{}; tCaseInsensitiveWString a14{}; tNameList a15{}; MAPICreateAIStrainGageChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, status); }},
    {"MAPICreateAIForceBridgeTwoPointLinChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tForceUnits a5{}; tBridgeConfiguration a6{}; tExcitationSource a7{}; double a8{}; double a9{}; double a10{}; double a11{}; tBridgeElectricalUnits a12{}; double a13{}; double a14{}; tBridgePhysicalUnits a15{}; tCaseInsensitiveWString a16{}; tNameList a17{}; MAPICreateAIForceBridgeTwoPointLinChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, status); }},
    {"MAPICreateAIForceBridgeTableChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tForceUnits a5{}; tBridgeConfiguration a6{}; tExcitationSource a7{}; double a8{}; double a9{}; std::vector<double> a10{}; tBridgeElectricalUnits a11{}; std::vector<double> a12{}; tBridgePhysicalUnits a13{}; tCaseInsensitiveWString a14{}; tNameList a15{}; MAPICreateAIForceBridgeTableChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, status); }},
    {"MAPICreateAIForceBridgePolynomialChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tForceUnits a5{}; tBridgeConfiguration a6{}; tExcitationSource a7{}; double a8{}; double a9{}; std::vector<double> a10{}; std::vector<double> a11{}; tBridgeElectricalUnits a12{}; tBridgePhysicalUnits a13{}; tCaseInsensitiveWString a14{}; tNameList a15{}; MAPICreateAIForceBridgePolynomialChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, status); }},
    {"MAPICreateAIPressureBridgeTwoPointLinChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tPressureUnits a5{}; tBridgeConfiguration a6{}; tExcitationSource a7{}; double a8{}; double a9{}; double a10{}; double a11{}; tBridgeElectricalUnits a12{}; double a13{}; double a14{}; tBridgePhysicalUnits a15{}; tCaseInsensitiveWString a16{}; tNameList a17{}; MAPICreateAIPressureBridgeTwoPointLinChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, status); }},
    {"MAPICreateAIPressureBridgeTableChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tPressureUnits a5{}; tBridgeConfiguration a6{}; tExcitationSource a7{}; double a8{}; double a9{}; std::vector<double> a10{}; tBridgeElectricalUnits a11{}; std::vector<double> a12{}; tBridgePhysicalUnits a13{}; tCaseInsensitiveWString a14{}; tNameList a15{}; MAPICreateAIPressureBridgeTableChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, status); }},
    {"MAPICreateAIPressureBridgePolynomialChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tPressureUnits a5{}; tBridgeConfiguration a6{}; tExcitationSource a7{}; double a8{}; double a9{}; std::vector<double> a10{}; std::vector<double> a11{}; tBridgeElectricalUnits a12{}; tBridgePhysicalUnits a13{}; tCaseInsensitiveWString a14{}; tNameList a15{}; MAPICreateAIPressureBridgePolynomialChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, status); }},
    {"MAPICreateAITorqueBridgeTwoPointLinChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tTorqueUnits a5{}; tBridgeConfiguration a6{}; tExcitationSource a7{}; double a8{}; double a9{}; double a10{}; double a11{}; tBridgeElectricalUnits a12{}; double a13{}; double a14{}; tBridgePhysicalUnits a15{}; tCaseInsensitiveWString a16{}; tNameList a17{}; MAPICreateAITorqueBridgeTwoPointLinChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, status); }},
    {"MAPICreateAITorqueBridgeTableChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tTorqueUnits a5{}; tBridgeConfiguration a6{}; tExcitationSource a7{}; double a8{}; double a9{}; std::vector<double> a10{}; tBridgeElectricalUnits a11{}; std::vector<double> a12{}; tBridgePhysicalUnits a13{}; tCaseInsensitiveWString a14{}; tNameList a15{}; MAPICreateAITorqueBridgeTableChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, status); }},
    {"MAPICreateAITorqueBridgePolynomialChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tTorqueUnits a5{}; tBridgeConfiguration a6{}; tExcitationSource a7{}; double a8{}; double a9{}; std::vector<double> a10{}; std::vector<double> a11{}; tBridgeElectricalUnits a12{}; tBridgePhysicalUnits a13{}; tCaseInsensitiveWString a14{}; tNameList a15{}; MAPICreateAITorqueBridgePolynomialChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, status); }},
    {"MAPICreateAIBridgeChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tBridgeUnits a5{}; tBridgeConfiguration a6{}; tExcitationSource a7{}; double a8{}; double a9{}; tCaseInsensitiveWString a10{}; tNameList a11{}; MAPICreateAIBridgeChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, status); }},
    {"MAPICreateAITempBuiltInSensorChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tTemperatureUnits a3{}; tNameList a4{}; MAPICreateAITempBuiltInSensorChan(task, a1, a2, a3, a4, status); }},
    {"MAPICreateAIPosLVDTChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tLengthUnits a5{}; double a6{}; tLVDTSensitivityUnits a7{}; tExcitationSource a8{}; double a9{}; double a10{}; tACExcitWireMode a11{}; tCaseInsensitiveWString a12{}; tNameList a13{}; MAPICreateAIPosLVDTChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, status); }},
    {"MAPICreateAIPosRVDTChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tAngleUnits a5{}; double a6{}; tRVDTSensitivityUnits a7{}; tExcitationSource a8{}; double a9{}; double a10{}; tACExcitWireMode a11{}; tCaseInsensitiveWString a12{}; tNameList a13{}; MAPICreateAIPosRVDTChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, status); }},
    {"MAPICreateAIPosEddyCurrProxProbeChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tLengthUnits a5{}; double a6{}; tEddyCurrentProxProbeSensitivityUnits a7{}; tCaseInsensitiveWString a8{}; tNameList a9{}; MAPICreateAIPosEddyCurrProxProbeChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, status); }},
    {"MAPICreateAIAccelChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tTerminalConfiguration a3{}; double a4{}; double a5{}; tAccelUnits a6{}; double a7{}; tAccelSensitivityUnits a8{}; tExcitationSource a9{}; double a10{}; tCaseInsensitiveWString a11{}; tNameList a12{}; MAPICreateAIAccelChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, status); }},
    {"MAPICreateAIVelocityIEPEChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tTerminalConfiguration a3{}; double a4{}; double a5{}; tVelocityUnits a6{}; double a7{}; tVelocityIEPESensorSensitivityUnits a8{}; tExcitationSource a9{}; double a10{}; tCaseInsensitiveWString a11{}; tNameList a12{}; MAPICreateAIVelocityIEPEChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, status); }},
    {"MAPICreateAIForceIEPEChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tTerminalConfiguration a3{}; double a4{}; double a5{}; tForceUnits a6{}; double a7{}; tForceIEPESensorSensitivityUnits a8{}; tExcitationSource a9{}; double a10{}; tCaseInsensitiveWString a11{}; tNameList a12{}; MAPICreateAIForceIEPEChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, status); }},
    {"MAPICreateAIMicrophoneChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tTerminalConfiguration a3{}; tSoundPressureUnits a4{}; double a5{}; double a6{}; tExcitationSource a7{}; double a8{}; tCaseInsensitiveWString a9{}; tNameList a10{}; MAPICreateAIMicrophoneChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, status); }},
    {"MAPICreateAIAccel4WireDCVoltageChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tTerminalConfiguration a3{}; double a4{}; double a5{}; tAccelUnits a6{}; double a7{}; tAccelSensitivityUnits a8{}; tExcitationSource a9{}; double a10{}; std::uint32_t a11{}; tCaseInsensitiveWString a12{}; tNameList a13{}; MAPICreateAIAccel4WireDCVoltageChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, status); }},
    {"MAPICreateAIAccelChargeChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tTerminalConfiguration a3{}; double a4{}; double a5{}; tAccelUnits a6{}; double a7{}; tAccelChargeSensitivityUnits a8{}; tCaseInsensitiveWString a9{}; tNameList a10{}; MAPICreateAIAccelChargeChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, status); }},
    {"MAPICreateAIChargeChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tTerminalConfiguration a3{}; double a4{}; double a5{}; tChargeUnits a6{}; tCaseInsensitiveWString a7{}; tNameList a8{}; MAPICreateAIChargeChan(task, a1, a2, a3, a4, a5, a6, a7, a8, status); }},
    {"MAPICreateTEDSAIVoltageChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tTerminalConfiguration a3{}; double a4{}; double a5{}; tVoltageUnits a6{}; tCaseInsensitiveWString a7{}; tNameList a8{}; MAPICreateTEDSAIVoltageChan(task, a1, a2, a3, a4, a5, a6, a7, a8, status); }},
    {"MAPICreateTEDSAICurrentChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tTerminalConfiguration a3{}; double a4{}; double a5{}; tCurrentUnits a6{}; tCurrentShuntResistorLocation a7{}; double a8{}; tCaseInsensitiveWString a9{}; tNameList a10{}; MAPICreateTEDSAICurrentChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, status); }},
    {"MAPICreateTEDSAIThrmcplChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tTemperatureUnits a5{}; tCJCSource a6{}; double a7{}; tCaseInsensitiveWString a8{}; tNameList a9{}; MAPICreateTEDSAIThrmcplChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, status); }},
    {"MAPICreateTEDSAIRTDChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tTemperatureUnits a5{}; tResistanceConfiguration a6{}; tExcitationSource a7{}; double a8{}; tNameList a9{}; MAPICreateTEDSAIRTDChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, status); }},
    {"MAPICreateTEDSAIThrmstrChanIex", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tTemperatureUnits a5{}; tResistanceConfiguration a6{}; tExcitationSource a7{}; double a8{}; tNameList a9{}; MAPICreateTEDSAIThrmstrChanIex(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, status); }},
    {"MAPICreateTEDSAIThrmstrChanVex", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tTemperatureUnits a5{}; tResistanceConfiguration a6{}; tExcitationSource a7{}; double a8{}; double a9{}; tNameList a10{}; MAPICreateTEDSAIThrmstrChanVex(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, status); }},
    {"MAPICreateTEDSAIResistanceChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tResistanceUnits a5{}; tResistanceConfiguration a6{}; tExcitationSource a7{}; double a8{}; tCaseInsensitiveWString a9{}; tNameList a10{}; MAPICreateTEDSAIResistanceChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, status); }},
    {"MAPICreateTEDSAIVoltageChanWithExcit", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tTerminalConfiguration a3{}; double a4{}; double a5{}; tVoltageUnits a6{}; tExcitationSource a7{}; double a8{}; tCaseInsensitiveWString a9{}; tNameList a10{}; MAPICreateTEDSAIVoltageChanWithExcit(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, status); }},
    {"MAPICreateTEDSAIStrainGageChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tStrainUnits a5{}; double a6{}; double a7{}; tExcitationSource a8{}; double a9{}; tCaseInsensitiveWString a10{}; tNameList a11{}; MAPICreateTEDSAIStrainGageChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, status); }},
    {"MAPICreateTEDSAIForceBridgeChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tForceUnits a5{}; tExcitationSource a6{}; double a7{}; tCaseInsensitiveWString a8{}; tNameList a9{}; MAPICreateTEDSAIForceBridgeChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, status); }},
    {"MAPICreateTEDSAIPressureBridgeChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tPressureUnits a5{}; tExcitationSource a6{}; double a7{}; tCaseInsensitiveWString a8{}; tNameList a9{}; MAPICreateTEDSAIPressureBridgeChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, status); }},
    {"MAPICreateTEDSAITorqueBridgeChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tTorqueUnits a5{}; tExcitationSource a6{}; double a7{}; tCaseInsensitiveWString a8{}; tNameList a9{}; MAPICreateTEDSAITorqueBridgeChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, status); }},
    {"MAPICreateTEDSAIBridgeChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tBridgeUnits a5{}; tExcitationSource a6{}; double a7{}; tCaseInsensitiveWString a8{}; tNameList a9{}; MAPICreateTEDSAIBridgeChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, status); }},
    {"MAPICreateTEDSAITempBuiltInSensorChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tTemperatureUnits a3{}; tNameList a4{}; MAPICreateTEDSAITempBuiltInSensorChan(task, a1, a2, a3, a4, status); }},
    {"MAPICreateTEDSAIPosLVDTChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tLengthUnits a5{}; tExcitationSource a6{}; double a7{}; double a8{}; tACExcitWireMode a9{}; tCaseInsensitiveWString a10{}; tNameList a11{}; MAPICreateTEDSAIPosLVDTChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, status); }},
    {"MAPICreateTEDSAIPosRVDTChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tAngleUnits a5{}; tExcitationSource a6{}; double a7{}; double a8{}; tACExcitWireMode a9{}; tCaseInsensitiveWString a10{}; tNameList a11{}; MAPICreateTEDSAIPosRVDTChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, status); }},
    {"MAPICreateTEDSAIAccelChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tTerminalConfiguration a3{}; double a4{}; double a5{}; tAccelUnits a6{}; tExcitationSource a7{}; double a8{}; tCaseInsensitiveWString a9{}; tNameList a10{}; MAPICreateTEDSAIAccelChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, status); }},
    {"MAPICreateTEDSAIForceIEPEChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tTerminalConfiguration a3{}; double a4{}; double a5{}; tForceUnits a6{}; tExcitationSource a7{}; double a8{}; tCaseInsensitiveWString a9{}; tNameList a10{}; MAPICreateTEDSAIForceIEPEChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, status); }},
    {"MAPICreateTEDSAIMicrophoneChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tTerminalConfiguration a3{}; tSoundPressureUnits a4{}; double a5{}; tExcitationSource a6{}; double a7{}; tCaseInsensitiveWString a8{}; tNameList a9{}; MAPICreateTEDSAIMicrophoneChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, status); }},
    {"MAPICreateCIFreqChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tFrequencyUnits a5{}; tEdge a6{}; tCounterFrequencyMethod a7{}; double a8{}; std::uint32_t a9{}; tCaseInsensitiveWString a10{}; tNameList a11{}; MAPICreateCIFreqChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, status); }},
    {"MAPICreateCIPeriodChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tTimeUnits a5{}; tEdge a6{}; tCounterFrequencyMethod a7{}; double a8{}; std::uint32_t a9{}; tCaseInsensitiveWString a10{}; tNameList a11{}; MAPICreateCIPeriodChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, status); }},
    {"MAPICreateCICountEdgesChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tEdge a3{}; std::uint32_t a4{}; tCountDirection a5{}; tNameList a6{}; MAPICreateCICountEdgesChan(task, a1, a2, a3, a4, a5, a6, status); }},
    {"MAPICreateCIDutyCycleChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tEdge a5{}; tCaseInsensitiveWString a6{}; tNameList a7{}; MAPICreateCIDutyCycleChan(task, a1, a2, a3, a4, a5, a6, a7, status); }},
    {"MAPICreateCIPulseWidthChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tTimeUnits a5{}; tEdge a6{}; tCaseInsensitiveWString a7{}; tNameList a8{}; MAPICreateCIPulseWidthChan(task, a1, a2, a3, a4, a5, a6, a7, a8, status); }},
    {"MAPICreateCISemiPeriodChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tTimeUnits a5{}; tCaseInsensitiveWString a6{}; tNameList a7{}; MAPICreateCISemiPeriodChan(task, a1, a2, a3, a4, a5, a6, a7, status); }},
    {"MAPICreateCITwoEdgeSepChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tTimeUnits a5{}; tEdge a6{}; tEdge a7{}; tCaseInsensitiveWString a8{}; tNameList a9{}; MAPICreateCITwoEdgeSepChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, status); }},
    {"MAPICreateCILinEncoderChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tEncoderType a3{}; std::uint32_t a4{}; double a5{}; tEncoderZIndexPhase a6{}; tLengthUnits a7{}; double a8{}; double a9{}; tCaseInsensitiveWString a10{}; tNameList a11{}; MAPICreateCILinEncoderChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, status); }},
    {"MAPICreateCIAngEncoderChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tEncoderType a3{}; std::uint32_t a4{}; double a5{}; tEncoderZIndexPhase a6{}; tAngleUnits a7{}; std::uint32_t a8{}; double a9{}; tCaseInsensitiveWString a10{}; tNameList a11{}; MAPICreateCIAngEncoderChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, status); }},
    {"MAPICreateCILinVelocityChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tEncoderType a5{}; tVelocityUnits a6{}; double a7{}; tCaseInsensitiveWString a8{}; tNameList a9{}; MAPICreateCILinVelocityChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, status); }},
    {"MAPICreateCIAngVelocityChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tEncoderType a5{}; tAngularVelocityUnits a6{}; std::uint32_t a7{}; tCaseInsensitiveWString a8{}; tNameList a9{}; MAPICreateCIAngVelocityChan(task, a1, a2, a3, a4, a5, a6, a7, a8, a9, status); }},
    {"MAPICreateCIGPSTimestampChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tTimeUnits a3{}; tGpsSignalType a4{}; tCaseInsensitiveWString a5{}; tNameList a6{}; MAPICreateCIGPSTimestampChan(task, a1, a2, a3, a4, a5, a6, status); }},
    {"MAPICreateCIPulseChanFreq", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tFrequencyUnits a5{}; tNameList a6{}; MAPICreateCIPulseChanFreq(task, a1, a2, a3, a4, a5, a6, status); }},
    {"MAPICreateCIPulseChanTime", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tTimeUnits a5{}; tNameList a6{}; MAPICreateCIPulseChanTime(task, a1, a2, a3, a4, a5, a6, status); }},
    {"MAPICreateCIPulseChanTicks", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tCaseInsensitiveWString a3{}; double a4{}; double a5{}; tNameList a6{}; MAPICreateCIPulseChanTicks(task, a1, a2, a3, a4, a5, a6, status); }},
    {"MAPICreateCOPulseChanFreq", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tFrequencyUnits a3{}; tLevel a4{}; double a5{}; double a6{}; double a7{}; tNameList a8{}; MAPICreateCOPulseChanFreq(task, a1, a2, a3, a4, a5, a6, a7, a8, status); }},
    {"MAPICreateCOPulseChanTime", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tTimeUnits a3{}; tLevel a4{}; double a5{}; double a6{}; double a7{}; tNameList a8{}; MAPICreateCOPulseChanTime(task, a1, a2, a3, a4, a5, a6, a7, a8, status); }},
    {"MAPICreateCOPulseChanTicks", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tCaseInsensitiveWString a3{}; tLevel a4{}; std::uint32_t a5{}; std::uint32_t a6{}; std::uint32_t a7{}; tNameList a8{}; MAPICreateCOPulseChanTicks(task, a1, a2, a3, a4, a5, a6, a7, a8, status); }},
    {"MAPICreateChannel_10", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; std::int32_t a3{}; tChannelType a4{}; tLineGrouping a5{}; tCaseInsensitiveWString a6{}; std::uint32_t a7{}; tNameList a8{}; MAPICreateChannel(task, a1, a2, a3, a4, a5, a6, a7, a8, status); }},
    {"MAPICreateChannel_9", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; std::int32_t a3{}; tChannelType a4{}; tLineGrouping a5{}; tCaseInsensitiveWString a6{}; tNameList a7{}; MAPICreateChannel(task, a1, a2, a3, a4, a5, a6, a7, status); }},
    {"MAPIRollbackFailedChannelCreations", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; MAPIRollbackFailedChannelCreations(task, a1, status); }},
    {"addChannelsRollback", [](tTask* task, tStatus2& status) { tNameList a1{}; addChannelsRollback(task, a1, status); }},
    {"MAPICreateAOVoltageChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tTerminalConfiguration a3{}; double a4{}; double a5{}; tVoltageUnits a6{}; tCaseInsensitiveWString a7{}; tNameList a8{}; MAPICreateAOVoltageChan(task, a1, a2, a3, a4, a5, a6, a7, a8, status); }},
    {"MAPICreateAOCurrentChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; double a3{}; double a4{}; tCurrentUnits a5{}; tCaseInsensitiveWString a6{}; tNameList a7{}; MAPICreateAOCurrentChan(task, a1, a2, a3, a4, a5, a6, a7, status); }},
    {"MAPICreateAOFuncGenChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tFuncGenType a3{}; double a4{}; double a5{}; double a6{}; tNameList a7{}; MAPICreateAOFuncGenChan(task, a1, a2, a3, a4, a5, a6, a7, status); }},
    {"MAPICreateDILineChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tNameList a3{}; MAPICreateDILineChan(task, a1, a2, a3, status); }},
    {"MAPICreateDIPortChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tNameList a3{}; MAPICreateDIPortChan(task, a1, a2, a3, status); }},
    {"MAPICreateDOLineChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tNameList a3{}; MAPICreateDOLineChan(task, a1, a2, a3, status); }},
    {"MAPICreateDOPortChan", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tNameList a3{}; MAPICreateDOPortChan(task, a1, a2, a3, status); }},
    {"MAPISaveTask", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; std::uint32_t a3{}; std::uint32_t a4{}; std::uint32_t a5{}; std::uint32_t a6{}; MAPISaveTask(task, a1, a2, a3, a4, a5, a6, status); }},
    {"MAPISaveChannel", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tCaseInsensitiveWString a2{}; tCaseInsensitiveWString a3{}; std::uint32_t a4{}; std::uint32_t a5{}; std::uint32_t a6{}; std::uint32_t a7{}; MAPISaveChannel(task, a1, a2, a3, a4, a5, a6, a7, status); }},
    {"MAPISaveTaskToString", [](tTask* task, tStatus2& status) { nQWMS100::tURL a0{}; tCaseInsensitiveWString a2{}; nQWMS100::tURL::tFileFormat a3{}; std::u16string a4{}; MAPISaveTaskToString(a0, task, a2, a3, a4, status); }},
    {"MAPISaveTaskToUTF8INIString", [](tTask* task, tStatus2& status) { nQWMS100::tURL a0{}; tCaseInsensitiveWString a2{}; nQWMS100::tURL::tFileFormat a3{}; std::u16string a4{}; MAPISaveTaskToUTF8INIString(a0, task, a2, a3, a4, status); }},
    {"MAPIConfigureLogging", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; std::int32_t a2{}; tCaseInsensitiveWString a3{}; std::int32_t a4{}; MAPIConfigureLogging(task, a1, a2, a3, a4, status); }},
    {"MAPIStartNewFile", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; MAPIStartNewFile(task, a1, status); }},
    {"MAPIExportHWSignalWithContext", [](tTask* task, tStatus2& status) { tSignal a1{}; tCaseInsensitiveWString a2{}; tCaseInsensitiveWString a3{}; MAPIExportHWSignalWithContext(task, a1, a2, a3, status); }},
    {"MAPIExportHWSignalMostSignals", [](tTask* task, tStatus2& status) { tSignal a1{}; tCaseInsensitiveWString a2{}; MAPIExportHWSignalMostSignals(task, a1, a2, status); }},
    {"MAPIAddChannelsToTask", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; MAPIAddChannelsToTask(task, a1, status); }},
    {"MAPIVerifyChannelsInTask", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; MAPIVerifyChannelsInTask(task, a1, status); }},
    {"MAPIVerifyVirtualOrPhysicalChannelsInTask", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; MAPIVerifyVirtualOrPhysicalChannelsInTask(task, a1, status); }},
    {"MAPIValidateTimingContextString", [](tTask* task, tStatus2& status) { tNameList a1{}; MAPIValidateTimingContextString(task, a1, status); }},
    {"MAPIGetChannelTypes", [](tTask* task, tStatus2& status) { tNameList a1{}; std::vector<nQWKVRA100::tChannelType> a2{}; MAPIGetChannelTypes(task, a1, a2, status); }},
    {"MAPIControl", [](tTask* task, tStatus2& status) { std::uint32_t a1{}; MAPIControl(task, a1, status); }},
    {"MAPIControl130", [](tTask* task, tStatus2& status) { std::uint32_t a1{}; std::uint32_t a2{}; MAPIControl130(task, a1, a2, status); }},
    {"MAPIAbort", [](tTask* task, tStatus2& status) { MAPIAbort(task, status); }},
    {"MAPIIsTaskDone", [](tTask* task, tStatus2& status) { std::int32_t a1{}; std::uint32_t a2{}; MAPIIsTaskDone(task, a1, a2, status); }},
    {"MAPIWaitUntilDone", [](tTask* task, tStatus2& status) { double a1{}; MAPIWaitUntilDone(task, a1, status); }},
    {"MAPIWaitForValidTimestamp", [](tTask* task, tStatus2& status) { nQWKVRA100::tTimestampEvent a1{}; double a2{}; tSSTimeAbsolute a3{}; MAPIWaitForValidTimestamp(task, a1, a2, a3, status); }},
    {"MAPIDestroyTask", [](tTask* task, tStatus2& status) { iTaskRegistrar* a1 = nullptr; MAPIDestroyTask(task, a1, status); }},
    {"MAPIGetTaskState", [](tTask* task, tStatus2& status) { nQWMAS100::tTaskState a1{}; MAPIGetTaskState(task, &a1, status); }},
    {"MAPIGetRuntimeState", [](tTask* task, tStatus2& status) { nQWMAS100::tRuntimeState a1{}; MAPIGetRuntimeState(task, &a1, status); }},
    {"MAPIGetAttributeState", [](tTask* task, tStatus2& status) { nQWMAS100::tAttributeState a1{}; MAPIGetAttributeState(task, &a1, status); }},
    {"configureTimingSourceFrequency", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; std::int32_t a2{}; configureTimingSourceFrequency(task, a1, a2, status); }},
    {"configureTimingSourceDigitalChangeDetection", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; std::int32_t a2{}; configureTimingSourceDigitalChangeDetection(task, a1, a2, status); }},
    {"configureTimingSourceDigitalEdgeUsingCounter", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; std::int32_t a2{}; std::uint32_t a3{}; configureTimingSourceDigitalEdgeUsingCounter(task, a1, a2, a3, status); }},
    {"configureTimingSourceSignalFromTask", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; std::int32_t a2{}; configureTimingSourceSignalFromTask(task, a1, a2, status); }},
    {"MAPICfgSampClkTiming", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; double a2{}; tEdge a3{}; tAcquisitionType a4{}; std::uint64_t a5{}; MAPICfgSampClkTiming(task, a1, a2, a3, a4, a5, status); }},
    {"MAPICfgPipelinedSampClkTiming", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; double a2{}; tEdge a3{}; tAcquisitionType a4{}; std::uint64_t a5{}; MAPICfgPipelinedSampClkTiming(task, a1, a2, a3, a4, a5, status); }},
    {"MAPICfgHandshakingTiming", [](tTask* task, tStatus2& status) { tAcquisitionType a1{}; std::uint64_t a2{}; MAPICfgHandshakingTiming(task, a1, a2, status); }},
    {"MAPICfgImplicitTiming", [](tTask* task, tStatus2& status) { tAcquisitionType a1{}; std::uint64_t a2{}; MAPICfgImplicitTiming(task, a1, a2, status); }},
    {"MAPICfgChangeDetectionTiming", [](tTask* task, tStatus2& status) { std::vector<tCaseInsensitiveWString> a1{}; std::vector<tCaseInsensitiveWString> a2{}; tAcquisitionType a3{}; std::uint64_t a4{}; MAPICfgChangeDetectionTiming(task, a1, a2, a3, a4, status); }},
    {"MAPICfgBurstHandshakingTimingImportClock", [](tTask* task, tStatus2& status) { tAcquisitionType a1{}; std::uint64_t a2{}; double a3{}; tCaseInsensitiveWString a4{}; tEdge a5{}; tLevel a6{}; tPolarity a7{}; MAPICfgBurstHandshakingTimingImportClock(task, a1, a2, a3, a4, a5, a6, a7, status); }},
    {"MAPICfgBurstHandshakingTimingExportClock", [](tTask* task, tStatus2& status) { tAcquisitionType a1{}; std::uint64_t a2{}; double a3{}; std::vector<tCaseInsensitiveWString> a4{}; tPolarity a5{}; tLevel a6{}; tPolarity a7{}; MAPICfgBurstHandshakingTimingExportClock(task, a1, a2, a3, a4, a5, a6, a7, status); }},
    {"MAPIDisableStartTrig", [](tTask* task, tStatus2& status) { MAPIDisableStartTrig(task, status); }},
    {"MAPICfgDigEdgeStartTrig", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tEdge a2{}; MAPICfgDigEdgeStartTrig(task, a1, a2, status); }},
    {"MAPICfgAnlgEdgeStartTrig", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tSlope a2{}; double a3{}; MAPICfgAnlgEdgeStartTrig(task, a1, a2, a3, status); }},
    {"MAPICfgAnlgMultiEdgeStartTrig", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; std::vector<std::int32_t> a2{}; std::vector<double> a3{}; MAPICfgAnlgMultiEdgeStartTrig(task, a1, a2, a3, status); }},
    {"MAPICfgAnlgWindowStartTrig", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tWindowTriggerCondition1 a2{}; double a3{}; double a4{}; MAPICfgAnlgWindowStartTrig(task, a1, a2, a3, a4, status); }},
    {"MAPICfgTimeStartTrig", [](tTask* task, tStatus2& status) { tSSTimeAbsolute a1{}; tTimescale a2{}; MAPICfgTimeStartTrig(task, a1, a2, status); }},
    {"MAPICfgDigPatternStartTrig", [](tTask* task, tStatus2& status) { tTriggerLines a1{}; tCaseInsensitiveWString a2{}; std::int32_t a3{}; MAPICfgDigPatternStartTrig(task, a1, a2, a3, status); }},
    {"MAPIDisableRefTrig", [](tTask* task, tStatus2& status) { MAPIDisableRefTrig(task, status); }},
    {"MAPICfgDigEdgeRefTrig", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tEdge a2{}; std::uint32_t a3{}; MAPICfgDigEdgeRefTrig(task, a1, a2, a3, status); }},
    {"MAPICfgAnlgEdgeRefTrig", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tSlope a2{}; double a3{}; std::uint32_t a4{}; MAPICfgAnlgEdgeRefTrig(task, a1, a2, a3, a4, status); }},
    {"MAPICfgAnlgMultiEdgeRefTrig", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; std::vector<std::int32_t> a2{}; std::vector<double> a3{}; std::uint32_t a4{}; MAPICfgAnlgMultiEdgeRefTrig(task, a1, a2, a3, a4, status); }},
    {"MAPICfgAnlgWindowRefTrig", [](tTask* task, tStatus2& status) { tCaseInsensitiveWString a1{}; tWindowTriggerCondition1 a2{}; double a3{}; double a4{}; std::uint32_t a5{}; MAPICfgAnlgWindowRefTrig(task, a1, a2, a3, a4, a5, status); }},
    {"MAPICfgDigPatternRefTrig", [](tTask* task, tStatus2& status) { tTriggerLines a1{}; tCaseInsensitiveWString a2{}; std::int32_t a3{}; std::uint32_t a4{}; MAPICfgDigPatternRefTrig(task, a1, a2, a3, a4, status); }},
    {"MAPISendSoftwareTrigger_4", [](tTask* task, tStatus2& status) { tSoftwareTrigger a1{}; tCaseInsensitiveWString a2{}; MAPISendSoftwareTrigger(task, a1, a2, status); }},
    {"MAPISendSoftwareTrigger_3", [](tTask* task, tStatus2& status) { tSoftwareTrigger a1{}; MAPISendSoftwareTrigger(task, a1, status); }},
    {"MAPISendSoftwareLevelTrigger", [](tTask* task, tStatus2& status) { tSoftwareTrigger a1{}; tCaseInsensitiveWString a2{}; tSoftwareLevelTriggerState a3{}; MAPISendSoftwareLevelTrigger(task, a1, a2, a3, status); }},

};

// The calls that take the task by reference, as a client reaches them with `*handle`. A null handle
// cannot be dereferenced, so they meet only the others. No action is handed over: a refused
// registration leaves the action to its caller.
const tTaskCall kTaskReferenceCalls[] = {
    {"registerEveryNSamplesAcqIntoBufferEvent",
     [](tTask* task, tStatus2& status) {
       registerEveryNSamplesAcqIntoBufferEvent(*task, 100, nullptr, 0, status);
     }},
    {"registerEveryNSamplesTransferredFromBufferEvent",
     [](tTask* task, tStatus2& status) {
       registerEveryNSamplesTransferredFromBufferEvent(*task, 100, nullptr, 0, status);
     }},
    {"registerDoneStatusEvent",
     [](tTask* task, tStatus2& status) { registerDoneStatusEvent(*task, nullptr, 0, status); }},
    {"registerSignalEvent",
     [](tTask* task, tStatus2& status) { registerSignalEvent(*task, 0, nullptr, 0, status); }},
    {"unregisterEvent", [](tTask* task, tStatus2& status) { unregisterEvent(*task, 12576, status); }},
    {"cancelAsynchronousNotifications",
     [](tTask* task, tStatus2& status) { cancelAsynchronousNotifications(*task, status); }},
    {"getReadAttributePtr",
     [](tTask* task, tStatus2& status) { getReadAttributePtr(*task, 0x1221, status); }},
    {"getWriteAttributePtr",
     [](tTask* task, tStatus2& status) { getWriteAttributePtr(*task, 0x1221, status); }},
    {"MAPICalculateNumberOfSamplesToRead",
     [](tTask* task, tStatus2& status) { MAPICalculateNumberOfSamplesToRead(*task, status); }},
    {"MAPITestLastQueriedAttribute",
     [](tTask* task, tStatus2& status) {
       std::uint32_t a1{};
       MAPITestLastQueriedAttribute(*task, a1, status);
     }},
    {"MAPITestClearLastQueriedAttribute",
     [](tTask* task, tStatus2& status) { MAPITestClearLastQueriedAttribute(*task, status); }},
};

class StaleHandles : public testing::TestWithParam<tTaskCall> {
 protected:
  void SetUp() override { nQWKVRF100::startComponents(); }
  void TearDown() override {
    tStatus2 ending;
    nQWMS100::tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(ending);
    nQWKVRF100::stopComponents();
  }

  /// A handle of a task made and destroyed again: in the pool, or, with the pool full, on the heap.
  static tTask* destroyed(bool onTheHeap) {
    tStatus2 status;
    std::vector<tTask*> filling;
    tTask* task = nullptr;
    for (std::uint32_t made = 0; made <= (onTheHeap ? tTask::kPoolSlots : 0); ++made) {
      tCaseInsensitiveWString name;
      MAPICreateTask(&task, name, u"", u"", nullptr, status);
      filling.push_back(task);
    }
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(tTask::isPoolHandle(task), !onTheHeap);
    for (tTask* each : filling) MAPIDestroyTask(each, nullptr, status);
    EXPECT_EQ(status.code, 0);
    return task;
  }
};

bool isReferenceCall(const tTaskCall& call) {
  for (const tTaskCall& each : kTaskReferenceCalls)
    if (each.call == call.call) return true;
  return false;
}

TEST_P(StaleHandles, ReportTheTaskAsNotRegistered) {
  const tTaskCall& call = GetParam();
  // An address that no handle ever had.
  alignas(std::max_align_t) static unsigned char neverIssued[512] = {};
  const struct {
    const char* what;
    tTask* handle;
  } handles[] = {
      {"null", nullptr},
      {"never issued", reinterpret_cast<tTask*>(neverIssued)},
      {"destroyed in the pool", destroyed(false)},
      {"destroyed on the heap", destroyed(true)},
  };
  // Destroying a handle that is not registered is no error.
  const std::int32_t expected = std::string(call.name) == "MAPIDestroyTask" ? 0 : -200088;
  for (const auto& [what, handle] : handles) {
    // A reference call cannot be given a null handle.
    if (!handle && isReferenceCall(call)) continue;
    tStatus2 status;
    call.call(handle, status);
    EXPECT_EQ(status.code, expected) << call.name << ", " << what;
  }
}

std::string callName(const testing::TestParamInfo<tTaskCall>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(EveryTaskCall, StaleHandles, testing::ValuesIn(kTaskCalls), callName);
INSTANTIATE_TEST_SUITE_P(EveryTaskReferenceCall, StaleHandles, testing::ValuesIn(kTaskReferenceCalls),
                         callName);

}  // namespace
