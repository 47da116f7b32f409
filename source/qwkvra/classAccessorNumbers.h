#pragma once

/// The attributes and values that the configuration-store class accessors move between stored objects and
/// property bags, where no other table names them.

#include "qwkvra/rows.h"

// clang-format off
// Channels.
QW_NUMBER(tAttributeID, kAttrExpertChannelKind, 12286)
QW_NUMBER(tAttributeID, kAttrGlobalChannelUnlocked, 8913)
QW_NUMBER(tAttributeID, kAttrGlobalChannelDeletable, 8914)
QW_NUMBER(tAttributeID, kAttrGlobalChannelAuthor, 8912)
QW_NUMBER(tAttributeID, kAttrGlobalChannelOnly8968, 8968)
QW_NUMBER(tAttributeID, kAttrGlobalChannelOnly8979, 8979)
// Tasks.
QW_NUMBER(tAttributeID, kAttrTaskDescription, 6439)
QW_NUMBER(tAttributeID, kAttrTaskAuthor, 8908)
QW_NUMBER(tAttributeID, kAttrTaskUnlocked, 8909)
QW_NUMBER(tAttributeID, kAttrTaskDeletable, 8910)

// Measurement types of channels and their built-in sensor scales.
QW_NUMBER(std::int32_t, kMeasurementCurrent, 10134)
QW_NUMBER(std::int32_t, kMeasurementCurrent10351, 10351)
QW_NUMBER(std::int32_t, kMeasurementResistance, 10278)
QW_NUMBER(std::int32_t, kMeasurementStrainGage, 10300)
QW_NUMBER(std::int32_t, kMeasurementRTD, 10301)
QW_NUMBER(std::int32_t, kMeasurementThermistor, 10302)
QW_NUMBER(std::int32_t, kMeasurementThermocouple, 10303)
QW_NUMBER(std::int32_t, kMeasurementBuiltInTemperature, 10311)
QW_NUMBER(std::int32_t, kMeasurementCustomVoltage, 10323)
QW_NUMBER(std::int32_t, kMeasurementLVDT, 10352)
QW_NUMBER(std::int32_t, kMeasurementRVDT, 10353)
QW_NUMBER(std::int32_t, kMeasurementMicrophone, 10354)
QW_NUMBER(std::int32_t, kMeasurementAccelerometer, 10355)
QW_NUMBER(std::int32_t, kMeasurementAccelerometer10356, 10356)
QW_NUMBER(std::int32_t, kMeasurementAccelerometer16104, 16104)
QW_NUMBER(std::int32_t, kMeasurementAccelerometer16106, 16106)
QW_NUMBER(std::int32_t, kMeasurementEddyCurrentProxProbe, 14835)
QW_NUMBER(std::int32_t, kMeasurementIEPEForceSensor, 15895)
QW_NUMBER(std::int32_t, kMeasurementBridge15899, 15899)
QW_NUMBER(std::int32_t, kMeasurementBridge15902, 15902)
QW_NUMBER(std::int32_t, kMeasurementBridge15905, 15905)
QW_NUMBER(std::int32_t, kMeasurementBridge15908, 15908)
QW_NUMBER(std::int32_t, kMeasurementVelocityIEPESensor, 15966)
QW_NUMBER(std::int32_t, kMeasurementCharge, 16105)
QW_NUMBER(std::int32_t, kMeasurementPulseCounter15986, 15986)
// clang-format on
