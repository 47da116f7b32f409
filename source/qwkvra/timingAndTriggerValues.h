#pragma once

/// The values that the measurement API's timing, trigger, signal and attribute functions write or compare,
/// and the fixed lists behind its hand-written attributes. The devices give most of these values their
/// meaning; the API passes them on.

#include "qwkvra/attributes/all.h"
#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/readWriteNumbers.h"
#include "qwkvra/rows.h"
#include "qwkvra/timingSources.h"

// clang-format off

// Sample timing types beside those of the class readers.
/// What burst handshaking writes to its attribute 4966.
QW_NUMBER(std::int32_t, kBurstHandshakingSetting10152, 10152)

// Kinds of start and reference triggers: the rest are values of attributes/timingAndTriggers.h.
QW_NUMBER(std::int32_t, kTriggerNone, kReferenceTriggerNone)

// Software triggers.
QW_NUMBER(std::int32_t, kSoftwareTrigger12488, 12488)
QW_NUMBER(std::int32_t, kSoftwareTrigger12489, 12489)
QW_NUMBER(std::int32_t, kSoftwareTrigger12490, 12490)
QW_NUMBER(std::int32_t, kSoftwareTrigger12491, 12491)
QW_NUMBER(std::int32_t, kSoftwareTrigger12496, 12496)
QW_NUMBER(std::int32_t, kSoftwareTrigger12497, 12497)
QW_NUMBER(std::int32_t, kSoftwareTrigger14651, 14651)
QW_NUMBER(std::int32_t, kSoftwareTrigger14653, 14653)
QW_NUMBER(std::int32_t, kSoftwareTrigger14654, 14654)
QW_NUMBER(std::int32_t, kSoftwareTrigger14655, 14655)
QW_NUMBER(std::int32_t, kSoftwareTrigger14656, 14656)
QW_NUMBER(std::int32_t, kSoftwareTrigger14657, 14657)
QW_NUMBER(std::int32_t, kSoftwareTrigger14834, 14834)

// Hardware signals that a task can export.
QW_NUMBER(std::int32_t, kSignal12484, 12484)
QW_NUMBER(std::int32_t, kSignal12486, 12486)
QW_NUMBER(std::int32_t, kSignalSampleClock, 12487)
QW_NUMBER(std::int32_t, kSignal12488, 12488)
QW_NUMBER(std::int32_t, kSignal12489, 12489)
QW_NUMBER(std::int32_t, kSignalReferenceTrigger, 12490)
QW_NUMBER(std::int32_t, kSignalStartTrigger, 12491)
QW_NUMBER(std::int32_t, kSignal12492, 12492)
QW_NUMBER(std::int32_t, kSignal12493, 12493)
QW_NUMBER(std::int32_t, kSignal12494, 12494)
QW_NUMBER(std::int32_t, kSignal12498, 12498)
QW_NUMBER(std::int32_t, kSignal12499, 12499)
QW_NUMBER(std::int32_t, kSignal12500, 12500)
QW_NUMBER(std::int32_t, kSignal12501, 12501)
QW_NUMBER(std::int32_t, kSignal12502, 12502)
QW_NUMBER(std::int32_t, kSignal12503, 12503)
QW_NUMBER(std::int32_t, kSignal12511, 12511)
QW_NUMBER(std::int32_t, kSignal12512, 12512)
QW_NUMBER(std::int32_t, kSignal12520, 12520)
QW_NUMBER(std::int32_t, kSignal12521, 12521)
QW_NUMBER(std::int32_t, kSignal12536, 12536)
QW_NUMBER(std::int32_t, kSignal12564, 12564)
QW_NUMBER(std::int32_t, kSignal12565, 12565)
QW_NUMBER(std::int32_t, kSignal12566, 12566)
QW_NUMBER(std::int32_t, kSignal14833, 14833)

// What a simulated device reports of the signals above, and the attributes of its software triggers.
QW_NUMBER(std::int32_t, kSignalCounterOutputEvent, kSignal12494)
QW_NUMBER(std::int32_t, kSignalChangeDetectionEvent, kSignal12511)
QW_NUMBER(tAttributeID, kAttrSoftwareStartTriggerCode, kAttrSoftwareTriggerCode6477)
QW_NUMBER(tAttributeID, kAttrSoftwareReferenceTriggerCode, kAttrSoftwareTriggerCode6479)

// Attributes that a running task may change, beside those of the tables.
QW_NUMBER(tAttributeID, kAttrRuntime328, 328)
QW_NUMBER(tAttributeID, kAttrRuntime329, 329)
QW_NUMBER(tAttributeID, kAttrRuntime336, 336)
QW_NUMBER(tAttributeID, kAttrRuntime659, 659)
QW_NUMBER(tAttributeID, kAttrRuntime660, 660)
QW_NUMBER(tAttributeID, kAttrRuntime6105, 6105)
QW_NUMBER(tAttributeID, kAttrRuntime6414, 6414)
QW_NUMBER(tAttributeID, kAttrRuntime6460, 6460)
QW_NUMBER(tAttributeID, kAttrRuntime8596, 8596)
QW_NUMBER(tAttributeID, kAttrRuntime8616, 8616)
QW_NUMBER(tAttributeID, kAttrRuntime12341, 12341)
QW_NUMBER(tAttributeID, kAttrTaskDone, 4724)

// Digital line counts that decide a project channel's data type.
QW_NUMBER(tAttributeID, kAttrDigitalInputLineCount, 8568)
QW_NUMBER(tAttributeID, kAttrDigitalOutputLineCount, 8569)

// Measurement types that the device and physical-channel attributes never report.
QW_NUMBER(std::int32_t, kMeasurementReserved16028, 16028)
QW_NUMBER(std::int32_t, kMeasurementReserved16029, 16029)
QW_NUMBER(std::int32_t, kMeasurementReserved16030, 16030)
QW_NUMBER(std::int32_t, kMeasurementReserved16031, 16031)
QW_NUMBER(std::int32_t, kMeasurementReserved16032, 16032)

// Counter and navigation measurements, and the output types of counter outputs, that decide a project
// channel's data type.
QW_NUMBER(std::int32_t, kCounterOutputType10119, kOutputPulseFrequency)
QW_NUMBER(std::int32_t, kCounterOutputType10268, kOutputPulseTicks)
QW_NUMBER(std::int32_t, kCounterOutputType10269, kOutputPulseTime)
QW_NUMBER(std::uint32_t, kProjectDataType0, 0)
QW_NUMBER(std::uint32_t, kProjectDataType1, 1)
QW_NUMBER(std::uint32_t, kProjectDataType3, 3)
QW_NUMBER(std::uint32_t, kProjectDataType4, 4)
QW_NUMBER(std::uint32_t, kProjectDataType5, 5)
QW_NUMBER(std::uint32_t, kProjectDataType6, 6)

/// The product category of a device whose class category code has no entry below.
QW_NUMBER(std::int32_t, kDeviceCategoryOther, 12588)
// clang-format on

inline namespace nQWKVRA100 {

/// The attributes that a running task may change, in the order in which they are reported.
inline constexpr tAttributeID kRuntimeChangeableAttributes[] = {
    kAttrRuntime328,
    kAttrRuntime329,
    kAttrRuntime336,
    kAttrRuntime6460,
    kAttrRuntime659,
    kAttrRuntime660,
    kAttrRuntime6414,
    kAttrLoggingFilePath,
    kAttrLoggingPaused,
    kAttrReadPosition,
    kAttrAvailableSamplesPerChannel,
    kAttrAcquiredSamplesPerChannel,
    kAttrRuntime12341,
    kAttrReadCondition10904,
    kAttrReadConditionNames10905,
    kAttrReadCondition10726,
    kAttrReadConditionNames10727,
    kAttrReadCondition10761,
    kAttrReadConditionNames10762,
    kAttrReadCondition10902,
    kAttrReadConditionNames10903,
    kAttrReadCondition8564,
    kAttrReadConditionNames8565,
    kAttrReadCondition12144,
    kAttrReadConditionNames12145,
    kAttrRuntime8596,
    kAttrRuntime6105,
    kAttrTaskDone,
    kAttrRuntime8616,
    kAttrWriteTotalGenerated,
    kAttrWriteCondition10728,
    kAttrWriteConditionNames10729,
    kAttrWriteCondition10884,
    kAttrWriteCondition10730,
    kAttrWriteConditionNames10731,
    kAttrWriteCondition10732,
    kAttrWriteConditionNames10733,
    kAttrWriteSpaceAvailable,
    kAttrWriteCurrentPosition,
};

/// A device class's category code and the product category that the device attributes report for it.
struct tDeviceCategoryRow {
  std::int32_t code;
  std::int32_t category;
};

inline constexpr tDeviceCategoryRow kDeviceCategories[] = {
    {1, 14642},  {2, 14643},  {3, 14644},  {4, 14662},  {5, 14647},  {6, 14648},  {7, 14661},  {8, 14649},
    {9, 14650},  {10, 14645}, {11, 14646}, {17, 14704}, {19, 14658}, {20, 14659}, {22, 14705}, {23, 14755},
    {24, 14829}, {25, 15858}, {26, 15886}, {27, 14660}, {28, 16144}, {29, 16151},
};

}  // namespace nQWKVRA100
