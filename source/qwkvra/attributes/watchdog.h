#pragma once

/// The attributes of a device's watchdog timer: its timeout, the states that its lines take when the
/// timer expires, and the class capability that names the device library's watchdog expert.

#include "qwkvra/attributeRows.h"

// clang-format off
QW_ATTRIBUTE(kAttrWatchdogTimeout, 8617, "WatchdogTimeout", kAttributeTypeF64, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrWatchdogDigitalOutputExpirationState, 8615, "WatchdogDOExpirState", kAttributeTypeI32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrWatchdogAnalogOutputExpirationState, 12382, "WatchdogAOExpirState", kAttributeTypeI32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrWatchdogAnalogOutputExpirationValue, 12383, "WatchdogAOOutputValue", kAttributeTypeF64, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrWatchdogCounterOutputExpirationState, 12384, "WatchdogCOExpirState", kAttributeTypeI32, inGroups(kAttributeGroupTask), kNoEnumeration, kSingleValued)
QW_ATTRIBUTE(kAttrWatchdogExpertClassName, 10878, "WatchdogExpertClassName", kAttributeTypeString, inGroups(kAttributeGroupDevice), kNoEnumeration, kSingleValued)
// clang-format on
