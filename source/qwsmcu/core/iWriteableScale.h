#pragma once

/// How a scaler chain describes itself to a log file: each describable stage walks down to its inputs
/// first and then reports its own stage through one operation of the scale writer, which answers with the
/// stage's scale ID in the open file (-1: no scale). The streaming data file writer implements the writer.

#include <cstdint>
#include <utility>
#include <vector>

#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWKVRF100::nQWSMCU100 {

using nQWSDX100::tStatus2;

/// A scale stage in an open log file; kNoScale when none was made.
using tScaleID = std::int64_t;
inline constexpr tScaleID kNoScale = -1;

class iLoggingWriter {
 public:
  /// Opens the log file, or counts one more opener of the file already open.
  virtual void open(const std::u16string& path, tStatus2& status) = 0;
  /// Gives up one opener; the last one closes the file.
  virtual void close(tStatus2& status) = 0;

 protected:
  ~iLoggingWriter() = default;
};

/// Every operation does nothing when the status holds an error; the create operations then give kNoScale.
class iScaleWriter : public iLoggingWriter {
 public:
  virtual ~iScaleWriter() = default;
  /// A new writer with the same settings that takes over the open file.
  virtual iScaleWriter* clone() = 0;
  /// Raises the error for a channel whose scaling cannot be described.
  virtual void reportUnsupportedScale(tStatus2& status) = 0;
  virtual void writeChannelLayout(std::uint64_t chunkSizeInSamples, std::int32_t create,
                                  std::uint32_t writeTimeChannels, std::uint32_t flushMetadata,
                                  tStatus2& status) = 0;
  virtual void writeAllChannelProperties(const tSSTimeAbsolute& startTime,
                                         const tSSTimeAbsolute& samplePeriod, tStatus2& status) = 0;

  virtual tScaleID createFormatChangingScale(std::uint32_t dataType, std::uint32_t streamIndex,
                                             std::uint32_t offset, std::uint32_t sampleFormat,
                                             tStatus2& status) = 0;
  virtual tScaleID createFormatChangingLinearScale(std::uint32_t dataType, std::uint32_t streamIndex,
                                                   std::uint32_t offset, std::uint32_t sampleFormat, double m,
                                                   double b, tStatus2& status) = 0;
  virtual tScaleID createFormatChangingPolynomialScale(std::uint32_t dataType, std::uint32_t streamIndex,
                                                       std::uint32_t offset, std::uint32_t sampleFormat,
                                                       const std::vector<double>& coefficients,
                                                       tStatus2& status) = 0;
  virtual tScaleID createLinearScale(double m, double b, tScaleID input, tStatus2& status) = 0;
  virtual tScaleID createPolynomialScale(const std::vector<double>& coefficients, tScaleID input,
                                         tStatus2& status) = 0;
  virtual tScaleID createPieceWisePolynomialScale(const std::vector<std::vector<double>>& coefficientSets,
                                                  const std::vector<double>& ranges, tScaleID input,
                                                  tStatus2& status) = 0;
  virtual tScaleID createTableScale(const std::vector<double>& x, const std::vector<double>& y,
                                    tScaleID input, tStatus2& status) = 0;
  virtual tScaleID createThermocoupleScale(std::uint32_t type, std::uint32_t direction, tScaleID input,
                                           tStatus2& status) = 0;
  virtual tScaleID createRTDScale(double excitationCurrent, double r0, double a, double b, double c,
                                  double leadResistance, std::int32_t resistanceConfiguration, tScaleID input,
                                  tStatus2& status) = 0;
  virtual tScaleID createThermistorScale(std::int32_t resistanceConfiguration, std::uint32_t excitationKind,
                                         double excitationValue, double r1, double leadResistance, double a,
                                         double b, double c, double temperatureOffset, tScaleID input,
                                         tStatus2& status) = 0;
  virtual tScaleID createStrainScale(std::uint32_t bridgeConfiguration, double poissonRatio,
                                     double gageResistance, double leadResistance,
                                     double initialBridgeVoltage, double gageFactor, double gainAdjustment,
                                     double excitationVoltage, tScaleID input, tStatus2& status) = 0;
  virtual tScaleID createTEDSLinearScale(std::int32_t mapping, double m, double b, tScaleID input,
                                         tStatus2& status) = 0;
  virtual tScaleID createTEDSPieceWisePolynomialScale(
      const std::vector<std::vector<std::pair<double, double>>>& segments,
      const std::vector<double>& breakpoints, tScaleID input, tStatus2& status) = 0;
  virtual tScaleID createResistanceScale(double leakageResistance, tScaleID input, tStatus2& status) = 0;
  virtual tScaleID createReciprocalScale(tScaleID input, tStatus2& status) = 0;
  virtual tScaleID createSoftwareQuarterBridgeCompletionScale(double r0, tScaleID input,
                                                              tStatus2& status) = 0;
  virtual tScaleID createPositionEncoderScale(double factor, tScaleID input, tStatus2& status) = 0;
  virtual tScaleID createSampleClockedPeriodScale(tScaleID first, tScaleID second, tStatus2& status) = 0;
  virtual tScaleID createAddScale(tScaleID first, tScaleID second, tStatus2& status) = 0;
  virtual tScaleID createSubtractScale(tScaleID first, tScaleID second, tStatus2& status) = 0;
  virtual tScaleID createDigitalLineScales(std::uint64_t streamIndex, std::uint32_t offset,
                                           const std::vector<std::uint32_t>& lineBitOffsets,
                                           const std::vector<std::uint32_t>& portByteOffsets,
                                           const std::vector<std::uint32_t>& waveformBitOffsets,
                                           std::uint32_t inverted, tStatus2& status) = 0;
  virtual tScaleID createPortSplittingScale(const std::vector<std::uint8_t>& byteMasks,
                                            const std::vector<std::uint32_t>& byteOffsets,
                                            const std::vector<std::uint32_t>& waveformLineOffsets,
                                            tScaleID input, tStatus2& status) = 0;
  virtual tScaleID createTwoGageRosetteStrainScale(std::uint32_t rosetteType, std::uint32_t measurementType,
                                                   double orientation, tScaleID first, tScaleID second,
                                                   tStatus2& status) = 0;
  virtual tScaleID createThreeGageRosetteStrainScale(std::uint32_t rosetteType, std::uint32_t measurementType,
                                                     double orientation, tScaleID first, tScaleID second,
                                                     tScaleID third, tStatus2& status) = 0;
  virtual tScaleID createMaskingScale(std::int32_t replacement, tScaleID values, tScaleID mask,
                                      tStatus2& status) = 0;
  virtual tScaleID createCounterStatusScale(std::uint64_t mask, tScaleID input, tStatus2& status) = 0;
  virtual tScaleID createCounterAddingScale(std::uint32_t dataType, tScaleID first, tScaleID second,
                                            tStatus2& status) = 0;
  virtual tScaleID createDividingScale(std::uint32_t numeratorType, std::uint32_t denominatorType,
                                       tScaleID numerator, tScaleID denominator, tStatus2& status) = 0;
};

/// The scaler side: a describable stage.
class iWriteableScale {
 public:
  /// Describes the inputs first, then this stage; the stage's scale ID, or kNoScale.
  virtual tScaleID writeScale(iScaleWriter& writer, tStatus2& status) = 0;

 protected:
  ~iWriteableScale() = default;
};

}  // namespace nQWKVRF100::nQWSMCU100
