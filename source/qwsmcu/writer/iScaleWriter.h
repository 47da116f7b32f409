#pragma once

/// How a channel's scaler chain describes itself to a log file: every describable stage implements
/// iWriteableScale, describes its inputs first and then itself through one create operation of the
/// writer. A scale ID names one scale stage inside the file open in that writer; kNoScale means none.
/// Every operation does nothing when the status already holds an error; a create operation then gives
/// kNoScale.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "qwobku/tObject.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWKVRF100::nQWSMCU100 {

using nQWSDX100::tStatus2;

using tScaleID = std::int64_t;
inline constexpr tScaleID kNoScale = -1;

/// Opens and closes a log file; several openers share one file, and the last close closes it.
class iLoggingWriter {
 public:
  virtual void open(const std::u16string& filePath, tStatus2& status) = 0;
  virtual void close(tStatus2& status) = 0;

 protected:
  ~iLoggingWriter() = default;
};

/// The writer side of a log file. Owned by whoever created it.
class iScaleWriter : public iLoggingWriter {
 public:
  virtual ~iScaleWriter() = default;

  /// A new writer with the same settings that takes over the open file; owned by the caller.
  virtual iScaleWriter* clone() = 0;
  /// Always leaves an error: a channel's scaling cannot be described.
  virtual void reportUnsupportedScale(tStatus2& status) = 0;
  /// Creates the groups, channels and time channels and describes every channel's scaler chain.
  virtual void writeChannelLayout(std::uint64_t chunkSizeInSamples, std::int32_t create,
                                  std::uint32_t writeTimeChannels, std::uint32_t flushMetaData,
                                  tStatus2& status) = 0;
  /// Writes the descriptive and timing properties of every logged channel. Both times are 64.64
  /// fixed-point seconds; the period is a difference, not a point in time.
  virtual void writeAllChannelProperties(const tSSTimeAbsolute& startTime, const tSSTimeAbsolute& samplePeriod,
                                         tStatus2& status) = 0;

  // One create operation per kind of stage. The parameters are those that the stage keeps from its
  // factory call; an `input` is the scale ID of an input stage.
  virtual tScaleID createFormatChangingScale(std::uint32_t rawDataType, std::uint32_t streamIndex,
                                             std::uint32_t offset, std::uint32_t sampleFormat,
                                             tStatus2& status) = 0;
  virtual tScaleID createFormatChangingLinearScale(std::uint32_t rawDataType, std::uint32_t streamIndex,
                                                   std::uint32_t offset, std::uint32_t sampleFormat, double m,
                                                   double b, tStatus2& status) = 0;
  virtual tScaleID createFormatChangingPolynomialScale(std::uint32_t rawDataType, std::uint32_t streamIndex,
                                                       std::uint32_t offset, std::uint32_t sampleFormat,
                                                       const std::vector<double>& coefficients,
                                                       tStatus2& status) = 0;
  virtual tScaleID createLinearScale(double m, double b, tScaleID input, tStatus2& status) = 0;
  virtual tScaleID createPolynomialScale(const std::vector<double>& coefficients, tScaleID input,
                                         tStatus2& status) = 0;
  virtual tScaleID createPieceWisePolynomialScale(const std::vector<std::vector<double>>& coefficientSets,
                                                  const std::vector<double>& ranges, tScaleID input,
                                                  tStatus2& status) = 0;
  virtual tScaleID createTableScale(const std::vector<double>& x, const std::vector<double>& y, tScaleID input,
                                    tStatus2& status) = 0;
  virtual tScaleID createThermocoupleScale(std::uint32_t thermocoupleType, std::uint32_t scalingDirection,
                                           tScaleID input, tStatus2& status) = 0;
  virtual tScaleID createRTDScale(double excitationCurrent, double r0, double a, double b, double c,
                                  double leadResistance, std::int32_t resistanceConfiguration, tScaleID input,
                                  tStatus2& status) = 0;
  virtual tScaleID createThermistorScale(std::int32_t resistanceConfiguration, std::uint32_t excitationKind,
                                         double excitationValue, double r1, double leadResistance, double a,
                                         double b, double c, double temperatureOffset, tScaleID input,
                                         tStatus2& status) = 0;
  virtual tScaleID createStrainScale(std::uint32_t bridgeConfiguration, double poissonRatio,
                                     double gageResistance, double leadResistance, double initialBridgeVoltage,
                                     double gageFactor, double gainAdjustment, double excitationVoltage,
                                     tScaleID input, tStatus2& status) = 0;
  virtual tScaleID createTEDSLinearScale(std::int32_t mappingCode, double m, double b, tScaleID input,
                                         tStatus2& status) = 0;
  virtual tScaleID createTEDSPieceWisePolynomialScale(
      const std::vector<std::vector<std::pair<double, double>>>& segments, const std::vector<double>& breakpoints,
      tScaleID input, tStatus2& status) = 0;
  virtual tScaleID createResistanceScale(double leakageResistance, tScaleID input, tStatus2& status) = 0;
  virtual tScaleID createReciprocalScale(tScaleID input, tStatus2& status) = 0;
  virtual tScaleID createSoftwareQuarterBridgeCompletionScale(double r0, tScaleID input,
                                                              tStatus2& status) = 0;
  virtual tScaleID createPositionEncoderScale(double distancePerTick, tScaleID input, tStatus2& status) = 0;
  virtual tScaleID createSampleClockedPeriodScale(tScaleID first, tScaleID second, tStatus2& status) = 0;
  virtual tScaleID createAddScale(tScaleID first, tScaleID second, tStatus2& status) = 0;
  virtual tScaleID createSubtractScale(tScaleID first, tScaleID second, tStatus2& status) = 0;
  /// One scale per line; gives kNoScale.
  virtual tScaleID createDigitalLineScales(std::uint64_t streamIndex, std::uint32_t offset,
                                           const std::vector<std::uint32_t>& lineBitOffsets,
                                           const std::vector<std::uint32_t>& portByteOffsets,
                                           const std::vector<std::uint32_t>& waveformBitOffsets,
                                           std::uint32_t inverted, tStatus2& status) = 0;
  /// Creates nothing of its own; gives kNoScale.
  virtual tScaleID createPortSplittingScale(const std::vector<std::uint8_t>& byteMasks,
                                            const std::vector<std::uint32_t>& byteOffsets,
                                            const std::vector<std::uint32_t>& waveformLineOffsets, tScaleID input,
                                            tStatus2& status) = 0;
  virtual tScaleID createTwoGageRosetteStrainScale(std::uint32_t rosetteType, std::uint32_t measurement,
                                                   double orientation, tScaleID first, tScaleID second,
                                                   tStatus2& status) = 0;
  virtual tScaleID createThreeGageRosetteStrainScale(std::uint32_t rosetteType, std::uint32_t measurement,
                                                     double orientation, tScaleID first, tScaleID second,
                                                     tScaleID third, tStatus2& status) = 0;
  virtual tScaleID createMaskingScale(std::int32_t mask, tScaleID first, tScaleID second, tStatus2& status) = 0;
  virtual tScaleID createCounterStatusScale(std::uint64_t mask, tScaleID input, tStatus2& status) = 0;
  virtual tScaleID createCounterAddingScale(std::uint32_t rawDataType, tScaleID first, tScaleID second,
                                            tStatus2& status) = 0;
  virtual tScaleID createDividingScale(std::uint32_t firstDataType, std::uint32_t secondDataType, tScaleID first,
                                       tScaleID second, tStatus2& status) = 0;
};

/// The scaler side: a stage that can be described to a scale writer.
class iWriteableScale : public virtual nQWOBK100::tObject {
  QW_CLASS(iWriteableScale, nQWOBK100::tObject)
 public:
  /// Describes the inputs, then this stage; gives this stage's scale ID. When an input cannot be
  /// described, the writer's reportUnsupportedScale is called and kNoScale comes back.
  virtual tScaleID writeScale(iScaleWriter& writer, tStatus2& status) = 0;
};

/// The describable side of an input stage, or null when it has none.
inline iWriteableScale* writeableSideOf(nQWOBK100::tObject* stage) {
  return nQWOBK100::classCast<iWriteableScale>(stage);
}

}  // namespace nQWKVRF100::nQWSMCU100
