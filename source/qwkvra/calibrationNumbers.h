#pragma once

/// The numbers of calibration: the device attributes that hold a device's calibration information, the
/// keys of the calibration data maps that the calibration functions hand to a device, the procedure codes
/// and modes that they send, and the values that they accept or translate. What a device does with them
/// is the driver's.

#include "qwkvra/attributes/calibrationData.h"
#include "qwkvra/rows.h"

// clang-format off
// Calibration information of a device.
QW_NUMBER(tAttributeID, kAttrCalibrationSupported, 6240)
QW_NUMBER(tAttributeID, kAttrCalibrationText6241, 6241)
QW_NUMBER(tAttributeID, kAttrExternalCalibrationTime, 6242)
QW_NUMBER(tAttributeID, kAttrExternalCalibrationTemperature, 6244)
QW_NUMBER(tAttributeID, kAttrSelfCalibrationTime, 6245)
QW_NUMBER(tAttributeID, kAttrSelfCalibrationTemperature, 6247)
QW_NUMBER(tAttributeID, kAttrCalibrationNumber6248, 6248)
QW_NUMBER(tAttributeID, kAttrCalibrationNumber6428, 6428)
QW_NUMBER(tAttributeID, kAttrDeviceTemperature, 8763)
QW_NUMBER(tAttributeID, kAttrAccessorySetting12267, 12267)
QW_NUMBER(tAttributeID, kAttrAccessorySetting12268, 12268)
QW_NUMBER(tAttributeID, kAttrStoredCalibrationNumber12373, 12373)
QW_NUMBER(tAttributeID, kAttrStoredCalibrationTime12374, 12374)

// Keys of the calibration data maps that other attributes' rows hold (the others are in
// qwkvra/attributes/calibrationData.h).
QW_NUMBER(tAttributeID, kCalKeyRangeSecond, 6166)
QW_NUMBER(tAttributeID, kCalKeyValue6275, 6275)

// The storage area of the calibration-information values, and the query kind of adjustment points.
QW_NUMBER(std::int32_t, kCalStorageArea, 14694)
QW_NUMBER(std::int32_t, kCalInfoAdjustmentPoints, 14747)

// Calibration modes and sub-modes.
QW_NUMBER(std::int32_t, kCalModeAdjust, 14830)
QW_NUMBER(std::int32_t, kCalModeSelectedAdjust, 14841)
QW_NUMBER(std::int32_t, kCalModeWriteSetupCode, 14731)
QW_NUMBER(std::int32_t, kCalModeTemperature, 15919)
QW_NUMBER(std::int32_t, kCalModeSetup16037, 16037)
QW_NUMBER(std::int32_t, kCalSubModeOffset, 15946)

// Procedure codes.
/// The adjustment of single channels that the simulated devices keep.
QW_NUMBER(std::int32_t, kCalProcedureChannelAdjustment, 16202)
QW_NUMBER(std::int32_t, kCalProcedureVSeries, 15849)
QW_NUMBER(std::int32_t, kCalProcedureGVKAnalogInput, 15850)
QW_NUMBER(std::int32_t, kCalProcedureGVKAnalogOutput, 15851)
QW_NUMBER(std::int32_t, kCalProcedureGVKTimebase, 15852)
QW_NUMBER(std::int32_t, kCalProcedureRSeries, 15853)
QW_NUMBER(std::int32_t, kCalProcedureTSeries, 15854)
QW_NUMBER(std::int32_t, kCalProcedureWSeries, 15855)
QW_NUMBER(std::int32_t, kCalProcedureUSeries, 15856)
QW_NUMBER(std::int32_t, kCalProcedureDuvaneModelB, 15910)
QW_NUMBER(std::int32_t, kCalProcedureDuvaneModelL, 15911)
QW_NUMBER(std::int32_t, kCalProcedureDuvaneGroupAAdjust, 15912)
QW_NUMBER(std::int32_t, kCalProcedureDuvaneGroupASetup, 15913)
QW_NUMBER(std::int32_t, kCalProcedureModelSSetup, 15929)
QW_NUMBER(std::int32_t, kCalProcedureGVKCoupledAnalogInput, 15949)
QW_NUMBER(std::int32_t, kCalProcedureDuvaneModelM, 15979)
QW_NUMBER(std::int32_t, kCalProcedureDuvaneModelJSetup, 16012)
QW_NUMBER(std::int32_t, kCalProcedureDuvaneModelJAdjust, 16013)
QW_NUMBER(std::int32_t, kCalProcedureJXNTimebase, 16015)
QW_NUMBER(std::int32_t, kCalProcedureGVKModelQ, 16024)
QW_NUMBER(std::int32_t, kCalProcedureGVKOutputTimebaseSetup, 16038)
QW_NUMBER(std::int32_t, kCalProcedureGVKOutputTimebaseAdjust, 16043)
QW_NUMBER(std::int32_t, kCalProcedureModelRSetup, 16046)
QW_NUMBER(std::int32_t, kCalProcedureDuvaneModelKAdjust, 16049)
QW_NUMBER(std::int32_t, kCalProcedureDuvaneModelKSetup, 16050)
QW_NUMBER(std::int32_t, kCalProcedureGVKModelNAdjust, 16058)
QW_NUMBER(std::int32_t, kCalProcedureGVKModelNSetup, 16059)
QW_NUMBER(std::int32_t, kCalProcedureDuvaneModelCAdjust, 16086)
QW_NUMBER(std::int32_t, kCalProcedureDuvaneModelCSetup, 16087)
QW_NUMBER(std::int32_t, kCalProcedureDuvaneModelDAdjust, 16088)
QW_NUMBER(std::int32_t, kCalProcedureDuvaneModelDSetup, 16089)
QW_NUMBER(std::int32_t, kCalProcedureDuvaneModelEAdjust, 16090)
QW_NUMBER(std::int32_t, kCalProcedureDuvaneModelESetup, 16091)
QW_NUMBER(std::int32_t, kCalProcedureDuvaneModelFAdjust, 16092)
QW_NUMBER(std::int32_t, kCalProcedureDuvaneModelFSetup, 16093)
QW_NUMBER(std::int32_t, kCalProcedureGVKModelP, 16110)
QW_NUMBER(std::int32_t, kCalProcedureDuvaneModelH, 16134)
QW_NUMBER(std::int32_t, kCalProcedureDuvaneModelG, 16135)
QW_NUMBER(std::int32_t, kCalProcedureModuleModelA, 12567)

// The calibration functions that the simulated modules take from a client: set-up, adjustment points and
// adjustment of their channels.
QW_NUMBER(std::int32_t, kSimulatedCalFunctionSetup, 16200)
QW_NUMBER(std::int32_t, kSimulatedCalFunctionPoints, 16201)
QW_NUMBER(std::int32_t, kSimulatedCalFunctionAdjust, 16202)

// Values that the family functions accept, translate or add.
QW_NUMBER(std::int32_t, kCouplingDC, 10050)
QW_NUMBER(std::int32_t, kCalAdjustmentKind12467, 12467)
QW_NUMBER(std::int32_t, kCalAdjustmentKind14813, 14813)
QW_NUMBER(std::int32_t, kTerravoxBridgeQuarter120, 16163)
QW_NUMBER(std::int32_t, kTerravoxBridgeQuarter350, 16164)

// The end actions of a session: keep what it adjusted, or forget its pending constants.
QW_NUMBER(std::int32_t, kEndCalActionKeep, 0)
QW_NUMBER(std::int32_t, kEndCalActionDiscard, 1)
// A warning that an acquisition of several bridge channels may end with, raised outside this library;
// the software bridge null calibration then measures each channel alone.
QW_NUMBER(tStatusCode, kWarningBridgeNull200011, 200011)
// clang-format on
