#pragma once

/// The steps of an external calibration of each device family, within an open session: each packs its
/// arguments under the family's attribute IDs, with the family's procedure code, and makes one call on
/// the session device's calibration adjuster, data collector or data point strategy. Points queries fill
/// the caller's vector on success. Every function takes the handle first and the status last, and does
/// nothing when the status already holds an error.

#include <cstdint>
#include <vector>

#include "qwmsai/calibration/calibrationSteps.h"

namespace nQWMSAI100 {

using tCoupling = std::int32_t;
using tTerminalConfiguration = std::int32_t;
using tLMBRModelTRange = std::int32_t;
using tUsageTypeAO = std::int32_t;

// ---- signal-conditioning chassis modules, through the calibration adjuster

void lmbrAIChanGainCalSetup(std::uint32_t handle, const tCaseInsensitiveWString& channel, double value,
                            tCalFunction function, tStatus2& status);
void lmbrAIChanGainCalAdjust(std::uint32_t handle, double first, double second, tCalFunction function,
                             tStatus2& status);
void lmbrAIChanCurrentExcitCalAdjust(std::uint32_t handle, const tCaseInsensitiveWString& channel,
                                     double value, tCalFunction function, tStatus2& status);
void lmbrAOChanRangeCalSetup(std::uint32_t handle, const tCaseInsensitiveWString& channel,
                             tLMBRModelTRange range, std::uint32_t value, tCalFunction function,
                             tStatus2& status);
void lmbrAOChanRangeCalAdjust(std::uint32_t handle, double value, tCalFunction function, tStatus2& status);
void lmbrAIChanExcitVoltageFreqCalSetup(std::uint32_t handle, const tCaseInsensitiveWString& channel,
                                        double first, double second, tCalFunction function, tStatus2& status);
void lmbrAIChanExcitVoltageFreqCalAdjust(std::uint32_t handle, double first, double second,
                                         const tCaseInsensitiveWString& text, tCalFunction function,
                                         tStatus2& status);
void lmbrAIChanFreqCalSetup(std::uint32_t handle, const tCaseInsensitiveWString& channel, double value,
                            tCalFunction function, tStatus2& status);
void lmbrAIChanFreqCalAdjust(std::uint32_t handle, double first, double second, tCalFunction function,
                             tStatus2& status);
void moduleModelACalAdjust(std::uint32_t handle, const tCaseInsensitiveWString& channel, double first,
                           std::uint32_t value, double second, tStatus2& status);

// ---- modular I/O modules

void MAPIKSeriesGetAdjustmentPointsF64(std::uint32_t handle, tCalFunction function,
                                       std::vector<double>& points, tStatus2& status);
void MAPIKSeriesGetAdjustmentPointsF64WithRange(std::uint32_t handle, tCalFunction function, double first,
                                                double second, std::vector<double>& points, tStatus2& status);
/// -201275 for a coupling other than 10045 and 10050, before the handle is touched.
void MAPIKSeriesGetAdjustmentPointsF64WithCoupling(std::uint32_t handle, tCalFunction function,
                                                   tCoupling coupling, std::vector<double>& points,
                                                   tStatus2& status);
void MAPIKSeriesGetAdjustmentPointsF64WithPhysicalChannels(std::uint32_t handle, tCalFunction function,
                                                           const tCaseInsensitiveWString& channels,
                                                           std::vector<double>& points, tStatus2& status);
void MAPIKSeriesGetAdjustmentPointsI32(std::uint32_t handle, tCalFunction function,
                                       std::vector<std::int32_t>& points, tStatus2& status);
void MAPIKSeriesAdjustPhysicalChannels(std::uint32_t handle, tCalFunction function,
                                       const tCaseInsensitiveWString& channels, double value,
                                       tStatus2& status);
void MAPIKSeriesAdjustPhysicalChannelsWithTerminalConfig(std::uint32_t handle, tCalFunction function,
                                                         const tCaseInsensitiveWString& channels,
                                                         tTerminalConfiguration configuration, double value,
                                                         tStatus2& status);
/// -201275 for a coupling other than 10045 and 10050, before the handle is touched.
void MAPIKSeriesAdjustPhysicalChannelsF64WithCoupling(std::uint32_t handle, tCalFunction function,
                                                      const tCaseInsensitiveWString& channels,
                                                      tCoupling coupling, double value, tStatus2& status);
void MAPIKSeriesAdjustPhysicalChannelsWithRange(std::uint32_t handle, tCalFunction function,
                                                const tCaseInsensitiveWString& channels, double first,
                                                double second, double value, tStatus2& status);
void MAPIKSeriesOffsetAdjustPhysicalChannelsWithRange(std::uint32_t handle, tCalFunction function,
                                                      const tCaseInsensitiveWString& channels, double first,
                                                      double second, tStatus2& status);
void MAPIKSeriesOffsetAdjustPhysicalChannels(std::uint32_t handle, tCalFunction function,
                                             const tCaseInsensitiveWString& channels, tStatus2& status);
void MAPIKSeriesAdjustPhysicalChannelsWithWaveform(std::uint32_t handle, tCalFunction function,
                                                   const tCaseInsensitiveWString& channels, double first,
                                                   double second, tStatus2& status);
void MAPIKSeriesWriteSetupCodeToPhysicalChannels(std::uint32_t handle, tCalFunction function,
                                                 const tCaseInsensitiveWString& channels, std::int32_t code,
                                                 tStatus2& status);
void MAPIKSeriesCalSetupF64(std::uint32_t handle, tCalFunction function,
                            const tCaseInsensitiveWString& channels, double value, tStatus2& status);
void MAPIModelRSetup(std::uint32_t handle, const tCaseInsensitiveWString& channels, double first,
                     double second, std::int32_t third, tStatus2& status);
void MAPIModelSSetup(std::uint32_t handle, const tCaseInsensitiveWString& channels, double first,
                     double second, std::int32_t third, std::int32_t fourth, tStatus2& status);
/// Records the calibration temperature; the same step for modular, distributed and dynamic-signal
/// devices.
void MAPIKSeriesSetCalTemp(std::uint32_t handle, double temperature, tStatus2& status);
void MAPIGVKSetCalTemp(std::uint32_t handle, double temperature, tStatus2& status);
void MAPITerravoxSetCalTemp(std::uint32_t handle, double temperature, tStatus2& status);

// ---- distributed acquisition devices

/// Holds the handle until the points are copied.
void MAPITerravoxGetAdjustmentPointsF64(std::uint32_t handle, tCalFunction function,
                                        std::vector<double>& points, tStatus2& status);
void MAPITerravoxAdjustPhysicalChannels(std::uint32_t handle, tCalFunction function,
                                        const tCaseInsensitiveWString& channels, double value,
                                        tStatus2& status);
/// Adjusts, then has the device write the three errors it found before the adjustment. After a failed
/// adjustment it asks for nothing more and its error stays.
void MAPITerravoxAdjustWithErrorReporting(std::uint32_t handle, tCalFunction function, double value,
                                          double* firstError, double* secondError, double* thirdError,
                                          tStatus2& status);
void MAPITerravoxCalRangeSetup(std::uint32_t handle, tCalFunction function, double first, double second,
                               tStatus2& status);
void MAPITerravoxCalBridgeSetup(std::uint32_t handle, tCalFunction function,
                                const tCaseInsensitiveWString& channels, std::int32_t configuration,
                                double value, tStatus2& status);

// ---- dynamic-signal devices

void getGVKModelNCalAdjustmentPoints(std::uint32_t handle, tTerminalConfiguration configuration, double value,
                                     std::vector<double>& points, tStatus2& status);
void adjustGVKAICal(std::uint32_t handle, double value, tStatus2& status);
void adjustGVKAICal(std::uint32_t handle, std::uint32_t selector, double value, tStatus2& status);
/// -201275 for a coupling other than 10045 and 10050, checked once the session's collector is found.
void adjustGVKAICal(std::uint32_t handle, tCoupling coupling, double first, double second, tStatus2& status);
void adjustGVKAOCal(std::uint32_t handle, std::uint32_t channel, double first, double second, double third,
                    double fourth, double fifth, tStatus2& status);
void adjustGVKModelNCal(std::uint32_t handle, const tCaseInsensitiveWString& channel, double value,
                        tStatus2& status);
void adjustGVKModelQCal(std::uint32_t handle, const tCaseInsensitiveWString& channel, double first,
                        double second, tStatus2& status);
/// The device's result of the adjustment; 0 when it failed.
void adjustGVKAOTimebaseCal(std::uint32_t handle, double value, std::uint32_t& result, tStatus2& status);
/// The device's result of the set-up, when `result` is not null.
void setupGVKAOTimebaseCal(std::uint32_t handle, double* result, tStatus2& status);
void setupGVKModelNCal(std::uint32_t handle, const tCaseInsensitiveWString& channel,
                       tTerminalConfiguration configuration, double first, double second, tStatus2& status);
void setupGVKModelPCal(std::uint32_t handle, const tCaseInsensitiveWString& channel, std::int32_t value,
                       tStatus2& status);

// ---- express signal-conditioning modules

void MAPIDuvaneModelGrpACalSetup(std::uint32_t handle, const tCaseInsensitiveWString& channel, double value,
                                 tStatus2& status);
/// -201338 for a kind other than 10230, 12467 and 14813, checked once the session's collector is found.
void MAPIDuvaneModelGrpACalAdjust(std::uint32_t handle, double first, double second, std::int32_t kind,
                                  tStatus2& status);
void setupDuvaneCalWithCode(std::uint32_t handle, std::int32_t code, const tCaseInsensitiveWString& channel,
                            double first, double second, tStatus2& status);
void adjustDuvaneCalWithCode(std::uint32_t handle, std::int32_t code, double value, tStatus2& status);
void getDuvaneAdjustmentPointsWithCode(std::uint32_t handle, std::int32_t code, std::vector<double>& points,
                                       tStatus2& status);
void MAPIDuvaneModelCCalSetup(std::uint32_t handle, const tCaseInsensitiveWString& channel, double first,
                              double second, tStatus2& status);
void MAPIDuvaneModelDCalSetup(std::uint32_t handle, const tCaseInsensitiveWString& channel, double first,
                              double second, tStatus2& status);
void MAPIDuvaneModelECalSetup(std::uint32_t handle, const tCaseInsensitiveWString& channel, double first,
                              double second, tStatus2& status);
void MAPIDuvaneModelFCalSetup(std::uint32_t handle, const tCaseInsensitiveWString& channel, double first,
                              double second, tStatus2& status);
void MAPIDuvaneModelCCalAdjust(std::uint32_t handle, double value, tStatus2& status);
void MAPIDuvaneModelDCalAdjust(std::uint32_t handle, double value, tStatus2& status);
void MAPIDuvaneModelECalAdjust(std::uint32_t handle, double value, tStatus2& status);
void MAPIDuvaneModelFCalAdjust(std::uint32_t handle, double value, tStatus2& status);
void MAPIDuvaneModelCGetAdjustmentPointsF64(std::uint32_t handle, std::vector<double>& points,
                                            tStatus2& status);
void MAPIDuvaneModelDGetAdjustmentPointsF64(std::uint32_t handle, std::vector<double>& points,
                                            tStatus2& status);
void MAPIDuvaneModelEGetAdjustmentPointsF64(std::uint32_t handle, std::vector<double>& points,
                                            tStatus2& status);
void MAPIDuvaneModelFGetAdjustmentPointsF64(std::uint32_t handle, std::vector<double>& points,
                                            tStatus2& status);
void MAPIDuvaneModelJCalSetup(std::uint32_t handle, const tCaseInsensitiveWString& channel,
                              tUsageTypeAO usage, double value, tStatus2& status);
void MAPIDuvaneModelJCalAdjust(std::uint32_t handle, const tCaseInsensitiveWString& channel, double value,
                               tStatus2& status);
void MAPIDuvaneModelJGetAdjustmentPointsF64(std::uint32_t handle, tUsageTypeAO usage,
                                            std::vector<double>& points, tStatus2& status);
void MAPIDuvaneModelKCalSetup(std::uint32_t handle, const tCaseInsensitiveWString& channel,
                              std::int32_t value, double first, double second, double third,
                              tStatus2& status);
void MAPIDuvaneModelKCalAdjust(std::uint32_t handle, double value, tStatus2& status);
void MAPIDuvaneModelKGetAdjustmentPointsF64(std::uint32_t handle, std::vector<double>& points,
                                            tStatus2& status);
void MAPIDuvaneModelLCalAdjust(std::uint32_t handle, const tCaseInsensitiveWString& channel, double value,
                               tStatus2& status);
/// -200672 when the list names another number of channels than there are values, before the handle is
/// touched.
void MAPIDuvaneModelMCalAdjust(std::uint32_t handle, const tCaseInsensitiveWString& channels,
                               const std::vector<double>& values, tStatus2& status);

}  // namespace nQWMSAI100
