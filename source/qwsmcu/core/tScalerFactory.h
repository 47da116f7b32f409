/*
 * Declares the functions from which a scaling chain is put together, leaf first. A leaf function
 * takes a stream index and an offset but no input; a stage function takes one or more scalers made
 * before it. Settings come first, then inputs, and the status is always last, so one status can
 * run through a whole chain of calls. Once it holds an error the later calls return null, and
 * scalers already made but not yet passed on still have to be disposed of by the caller.
 */
#pragma once

/// The one way in which scalers are made for use. Every create function does nothing and returns null
/// when the status holds an error; a typed one returns null, status unchanged, for a raw type that it has
/// no scaler for. The result has no reference and belongs to the caller, who passes it on as the input of
/// the next stage (which then owns it) or hands the top of the chain to a tScaler. When the scaler cannot
/// be allocated, -50352 is left and the inputs given remain the caller's. When a later parameter cannot be
/// copied, -50352 is left and the stage is still returned, without that parameter, those after it and its
/// input. Thread-safe: the factory has no state.

#include <cstdint>
#include <utility>
#include <vector>

#include "qwkvra/timeUnits.h"
#include "qwsmcu/core/iScaler.h"

namespace nQWMSRL100 {

// Only static functions and aliases, so no object is needed. For a scaled channel,
// createInputFormatChangingScaler makes the leaf, createInputLinearScaler takes that leaf as its
// input, and the pointer it returns goes to a tScaler, which adds the reference that keeps the
// chain alive. If the second call returns null, the leaf is still the caller's to delete.
class tScalerFactory {
 public:
  using tU32s = std::vector<std::uint32_t>;
  using tBytes = std::vector<std::uint8_t>;
  using tF64s = std::vector<double>;

  // Digital lines: stream index, offset, line bit offsets, port byte offsets, and whether the lines are
  // inverted; the longer forms add the waveform line offsets and two port widths.
  static iScaler* createInputDigitalScaler(std::uint32_t streamIndex, std::uint32_t offset,
                                           const tU32s& lineBitOffsets, const tU32s& portByteOffsets,
                                           std::uint32_t inverted, tStatus2& status);
  // The four input overloads take 6, 8, 7 and 9 arguments in the order declared, so the number of
  // arguments alone selects one.
  static iScaler* createInputDigitalScaler(std::uint32_t streamIndex, std::uint32_t offset,
                                           const tU32s& lineBitOffsets, const tU32s& portByteOffsets,
                                           std::uint32_t inverted, std::uint32_t bytesInPortForErrors,
                                           std::uint32_t scaledOffsetInBytes, tStatus2& status);
  // The waveform offsets stand before the inversion flag, so extending a call of the shortest form
  // means inserting an argument in the middle, not appending one.
  static iScaler* createInputDigitalScaler(std::uint32_t streamIndex, std::uint32_t offset,
                                           const tU32s& lineBitOffsets, const tU32s& portByteOffsets,
                                           const tU32s& waveformBitOffsets, std::uint32_t inverted,
                                           tStatus2& status);
  // Three vectors of one type are followed by three integers of one type: the compiler cannot
  // notice two of them exchanged.
  static iScaler* createInputDigitalScaler(std::uint32_t streamIndex, std::uint32_t offset,
                                           const tU32s& lineBitOffsets, const tU32s& portByteOffsets,
                                           const tU32s& waveformBitOffsets, std::uint32_t inverted,
                                           std::uint32_t bytesInPortForErrors,
                                           std::uint32_t scaledOffsetInBytes, tStatus2& status);

  // This leaf takes the widest set of data types, 24-bit samples and 64-bit unsigned integers
  // included. A code outside the table gives null without an error, so the pointer has to be
  // tested as well as the status.
  static iScaler* createInputFormatChangingScaler(tDataType dataType, std::uint32_t streamIndex,
                                                  std::uint32_t offset, std::uint32_t sampleFormat,
                                                  tStatus2& status);
  // There is no data type to choose. The timebase rate is set together with the status, so test
  // the status even when the pointer is not null.
  static iScaler* createInputGPSDataFormatChangingScaler(std::uint32_t streamIndex, std::uint32_t offset,
                                                         double timebaseRate, tStatus2& status);
  // The epoch and time unit do not change the result, and the data type is fixed to the 64-bit
  // unsigned one. A caller that wants another epoch or unit has to convert the values afterwards.
  static iScaler* createInputTimestampDataFormatChangingScaler(std::uint32_t streamIndex,
                                                               std::uint32_t offset, nQWSS100::tEpoch epoch,
                                                               nQWSS100::tTimeUnit timeUnit,
                                                               tStatus2& status);
  // A leaf that scales has fewer data types than the plain one: kDataTypeI24 is accepted, but
  // kDataTypeU64 gives null with the status unchanged.
  static iScaler* createInputFormatChangingLinearScaler(tDataType dataType, std::uint32_t streamIndex,
                                                        std::uint32_t offset, std::uint32_t sampleFormat,
                                                        double m, double b, tStatus2& status);
  // Takes the same data types as the linear leaf. The coefficients have to be copied, so a stage
  // that is not null can still lack them; the status tells.
  static iScaler* createInputFormatChangingPolynomialScaler(tDataType dataType, std::uint32_t streamIndex,
                                                            std::uint32_t offset, std::uint32_t sampleFormat,
                                                            const tF64s& coefficients, tStatus2& status);
  static iScaler* createInputLinearScaler(double m, double b, iScaler* input, tStatus2& status);
  static iScaler* createInputPolynomialScaler(const tF64s& coefficients, iScaler* input, tStatus2& status);
  // The two vectors have the same type, so exchanging them compiles.
  static iScaler* createInputTableScaler(const tF64s& x, const tF64s& y, iScaler* input, tStatus2& status);
  // Each inner vector is one coefficient set, so the sets may differ in length.
  static iScaler* createInputPieceWisePolynomialScaler(const std::vector<tF64s>& coefficientSets,
                                                       const tF64s& ranges, iScaler* input, tStatus2& status);
  // Both inputs pass to the stage together; when it cannot be allocated, both remain the caller's.
  static iScaler* createInputAddingScaler(iScaler* first, iScaler* second, tStatus2& status);
  static iScaler* createInputCounterAddingScaler(tDataType dataType, iScaler* first, iScaler* second,
                                                 tStatus2& status);
  /// The stage yields minuend - subtrahend: the second argument minus the first.
  static iScaler* createInputSubtractingScaler(iScaler* subtrahend, iScaler* minuend, tStatus2& status);
  // The numerator comes first here, whereas the subtracting stage above takes the operand that is
  // subtracted first. Each input has its own data type.
  static iScaler* createInputDividingScaler(tDataType numeratorType, tDataType denominatorType,
                                            iScaler* numerator, iScaler* denominator, tStatus2& status);
  static iScaler* createInputThermocoupleMultiRangePolynomialScaler(std::uint32_t thermocoupleType,
                                                                    tScalingDirection direction,
                                                                    iScaler* input, tStatus2& status);
  // Six doubles stand in a row before the resistance configuration, so their order is easily
  // mistaken and not checked by the compiler.
  static iScaler* createInputRTDScaler(double excitationCurrent, double r0, double a, double b, double c,
                                       double leadResistance, std::int32_t resistanceConfiguration,
                                       iScaler* input, tStatus2& status);
  // The resistance configuration comes first here but after the doubles in the RTD form. Integers
  // and doubles convert to each other implicitly, so a misplaced argument need not be a compile
  // error.
  static iScaler* createInputThermistorScaler(std::int32_t resistanceConfiguration,
                                              std::uint32_t excitationKind, double excitationValue, double r1,
                                              double leadResistance, double a, double b, double c,
                                              double temperatureOffset, iScaler* input, tStatus2& status);
  // Seven doubles follow the bridge configuration; only their position tells them apart.
  static iScaler* createInputStrainScaler(std::uint32_t bridgeConfiguration, double poissonRatio,
                                          double gageResistance, double leadResistance,
                                          double initialBridgeVoltage, double gageFactor,
                                          double gainAdjustment, double excitationVoltage, iScaler* input,
                                          tStatus2& status);
  // The only function here with three inputs. When null is returned, all three are still the
  // caller's.
  static iScaler* createInputRosetteStrainScaler(std::uint32_t rosetteType, std::uint32_t measurementType,
                                                 double orientationDegrees, iScaler* gageA, iScaler* gageB,
                                                 iScaler* gageC, tStatus2& status);
  static iScaler* createInputTEDSLinearScaler(std::int32_t mapping, double m, double b, iScaler* input,
                                              tStatus2& status);
  // Each segment is a list of pairs of doubles, so segments may differ in length; the breakpoints
  // are a separate flat list.
  static iScaler* createInputTEDSPieceWisePolynomialScaler(
      const std::vector<std::vector<std::pair<double, double>>>& segments, const tF64s& breakpoints,
      iScaler* input, tStatus2& status);
  static iScaler* createSoftwareQuarterBridgeCompletionScaler(double r0, iScaler* input, tStatus2& status);
  static iScaler* createInputResistanceWithLeakageScaler(double leakageResistance, iScaler* input,
                                                         tStatus2& status);
  static iScaler* createInputReciprocalScaler(iScaler* input, tStatus2& status);
  // The data type is ignored: a sample is two 32-bit counts, 8 bytes from the offset on. A nonzero
  // swap exchanges the two after reading.
  static iScaler* createInputCounterPulseTrainUpdateScaler(tDataType dataType, std::uint32_t streamIndex,
                                                           std::uint32_t offset, double timebaseRate,
                                                           std::uint32_t swap, tStatus2& status);
  // For 64-bit floating-point output the count is cut to a whole signed number and multiplied by
  // the distance: 12 ticks at 0.5 give 6.0. Raw 32-bit counts pass through unscaled.
  static iScaler* createPositionEncoderScaler(double distancePerTick, iScaler* input, tStatus2& status);
  // Yields the second input divided by the first, and 0 where the first is 0: counts of 4 and 1000
  // give 250. The order of the inputs therefore matters.
  static iScaler* createSampleClockedPeriodScaler(iScaler* first, iScaler* second, tStatus2& status);
  // The flag is a 32-bit integer and reaches the stage as given.
  static iScaler* createGPSOffsetScaler(std::uint32_t enable, iScaler* input, tStatus2& status);
  static iScaler* createPortSplittingDIScaler(const tU32s& byteOffsets, const tBytes& byteMasks,
                                              const tU32s& waveformLineOffsets, iScaler* input,
                                              tStatus2& status);
  static iScaler* createPortSplittingDOScaler(const tU32s& byteOffsets, const tBytes& byteMasks,
                                              const tU32s& waveformLineOffsets, iScaler* input,
                                              tStatus2& status);
  // Adds the bit shifts just before the input; they have the same type as the byte masks, so the
  // two can be exchanged unnoticed.
  static iScaler* createPortSplittingShiftingDOScaler(const tU32s& byteOffsets, const tBytes& byteMasks,
                                                      const tU32s& waveformLineOffsets,
                                                      const tBytes& bitShifts, iScaler* input,
                                                      tStatus2& status);

  // The output overloads follow the input ones: 6, 8, 7 and 9 arguments in the order declared,
  // selected by their number.
  static iScaler* createOutputDigitalScaler(std::uint32_t streamIndex, std::uint32_t offset,
                                            const tU32s& lineBitOffsets, const tU32s& portByteOffsets,
                                            std::uint32_t inverted, tStatus2& status);
  static iScaler* createOutputDigitalScaler(std::uint32_t streamIndex, std::uint32_t offset,
                                            const tU32s& lineBitOffsets, const tU32s& portByteOffsets,
                                            std::uint32_t inverted, std::uint32_t bytesInPortForErrors,
                                            std::uint32_t scaledOffsetInBytes, tStatus2& status);
  static iScaler* createOutputDigitalScaler(std::uint32_t streamIndex, std::uint32_t offset,
                                            const tU32s& lineBitOffsets, const tU32s& portByteOffsets,
                                            const tU32s& waveformBitOffsets, std::uint32_t inverted,
                                            tStatus2& status);
  static iScaler* createOutputDigitalScaler(std::uint32_t streamIndex, std::uint32_t offset,
                                            const tU32s& lineBitOffsets, const tU32s& portByteOffsets,
                                            const tU32s& waveformBitOffsets, std::uint32_t inverted,
                                            std::uint32_t bytesInPortForErrors,
                                            std::uint32_t scaledOffsetInBytes, tStatus2& status);
  // Output leaves write neither 24-bit samples nor 64-bit integers, so kDataTypeI24 and
  // kDataTypeU64 give null with the status unchanged.
  static iScaler* createOutputFormatChangingScaler(tDataType dataType, std::uint32_t streamIndex,
                                                   std::uint32_t offset, std::uint32_t sampleFormat,
                                                   tStatus2& status);
  static iScaler* createOutputFormatChangingLinearScaler(tDataType dataType, std::uint32_t streamIndex,
                                                         std::uint32_t offset, std::uint32_t sampleFormat,
                                                         double m, double b, tStatus2& status);
  static iScaler* createOutputFormatChangingPolynomialScaler(tDataType dataType, std::uint32_t streamIndex,
                                                             std::uint32_t offset, std::uint32_t sampleFormat,
                                                             const tF64s& coefficients, tStatus2& status);
  // Four doubles in a row: the scaled pair before the coerced pair, and the minimum before the
  // maximum in each.
  static iScaler* createOutputLimitVerifyingScaler(double scaledMinimum, double scaledMaximum,
                                                   double coercedMinimum, double coercedMaximum,
                                                   iScaler* input, tStatus2& status);
  // Takes the same four limits in the same order, but it is a leaf with a stream index and offset
  // of its own, hence no input.
  static iScaler* createOutputLimitVerifyingFormatChangingLinearScaler(
      tDataType dataType, std::uint32_t streamIndex, std::uint32_t offset, std::uint32_t sampleFormat,
      double scaledMinimum, double scaledMaximum, double coercedMinimum, double coercedMaximum, double m,
      double b, tStatus2& status);
  static iScaler* createOutputLinearScaler(double m, double b, iScaler* input, tStatus2& status);
  static iScaler* createOutputPolynomialScaler(const tF64s& coefficients, iScaler* input, tStatus2& status);
  static iScaler* createOutputTableScaler(const tF64s& x, const tF64s& y, iScaler* input, tStatus2& status);
  // The tick limits hold for one phase, high or low, not for the period. With a nonzero decrement
  // each phase is written one tick shorter, so 10 and 5 become 9 and 4; a nonzero swap writes the
  // low phase first. The data type is ignored.
  static iScaler* createOutputCounterPulseTrainUpdateScaler(tDataType dataType, std::uint32_t streamIndex,
                                                            std::uint32_t offset, std::uint32_t minimumTicks,
                                                            std::uint32_t maximumTicks, double timebaseRate,
                                                            std::uint32_t decrement, std::uint32_t swap,
                                                            tStatus2& status);
  // The values come before the mask, and both are plain scaler pointers.
  static iScaler* createInputMaskingScaler(std::int32_t replacement, iScaler* values, iScaler* mask,
                                           tStatus2& status);
  // Keeps only the mask's bits of each element, and serves the 64-bit format alone.
  static iScaler* createCounterStatusScaler(std::uint64_t mask, iScaler* input, tStatus2& status);
};

}  // namespace nQWMSRL100
