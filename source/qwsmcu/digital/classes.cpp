/*
 * Lists the digital, port-splitting, counter and GPS or timestamp scaler classes under their
 * qualified names, and hands the list out as a read-only span. The one abstract class has its own
 * kind of row.
 */
#include "qwsmcu/classes.h"
#include "qwsmcu/counter/counterScalers.h"
#include "qwsmcu/digital/digitalScalers.h"
#include "qwsmcu/digital/portSplitting.h"
#include "qwsmcu/timing/timeScalers.h"

namespace nQWKVRF100::nQWSMCU100 {
namespace {

using nQWOBK100::abstractRegistration;
using nQWOBK100::registration;

// The # operator turns the argument into the registered text, so renaming a class also changes the
// name it is registered under.
#define QW_ROW(Class) registration<Class>("nQWKVRF100::nQWSMCU100::" #Class)

// The array has static storage, so the span returned below stays valid after the call and needs no
// copy.
const nQWOBK100::tRegistration kDigitalAndCounterClasses[] = {
    QW_ROW(tDigitalRawBufferScaler),
    QW_ROW(tInputDigitalScaler),
    QW_ROW(tInputDigitalPortU8Scaler),
    QW_ROW(tInputDigitalPortU16Scaler),
    QW_ROW(tInputDigitalPortU32Scaler),
    QW_ROW(tOutputDigitalScaler),
    QW_ROW(tOutputDigitalPortU8Scaler),
    QW_ROW(tOutputDigitalPortU16Scaler),
    QW_ROW(tOutputDigitalPortU32Scaler),
    abstractRegistration<tPortSplittingDIOScaler>("nQWKVRF100::nQWSMCU100::tPortSplittingDIOScaler"),
    QW_ROW(tPortSplittingDIScaler),
    QW_ROW(tPortSplittingDOScaler),
    QW_ROW(tPortSplittingShiftingDOScaler),
    QW_ROW(tCounterStatusScaler),
    QW_ROW(tInputCounterPulseTrainUpdateScaler),
    QW_ROW(tOutputCounterPulseTrainUpdateScaler),
    QW_ROW(tSampleClockedPeriodScaler),
    QW_ROW(tPositionEncoderScaler),
    QW_ROW(tInputGPSDataFormatChangingScaler),
    QW_ROW(tGPSOffsetScaler),
    QW_ROW(tInputTimestampDataFormatChangingScaler),
};

#undef QW_ROW

}  // namespace

[[gnu::section(".text.startup")]] std::span<const nQWOBK100::tRegistration> digitalAndCounterClasses() {
  return kDigitalAndCounterClasses;
}

}  // namespace nQWKVRF100::nQWSMCU100
