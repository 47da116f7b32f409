#pragma once

/// The log-file writer: lays out a task's groups and channels in a streaming data file, describes every
/// channel's scaler chain as file scales, writes the channel properties, and hands raw blocks and time
/// stamps to the streaming data file library, which it calls only through the library's bound table.
/// Both faces act on one object and one open file. Not thread-safe: one user at a time.

#include <cstdint>
#include <string>
#include <vector>

#include "qwmsel/scaling/tChannelAttributes.h"
#include "qwmsrl/logging/iDataWriter.h"
#include "qwsmcu/core/iWriteableScale.h"
#include "qwsmcu/core/tScaler.h"

namespace nQWMSEL200 {

using nQWKVRF100::nQWSMCU100::tScaleID;

/// Asks the file library for the sector size of the disk that holds `path` into `size` (512 when the
/// library does not tell). Returns the library's status: 0 on success, -2519 when the library is missing.
std::int32_t queryDiskSectorSize(const std::u16string& path, std::uint64_t& size);

class tVdsfWriter final : public nQWKVRF100::nQWSMCU100::iScaleWriter, public iDataWriter {
 public:
  /// The lists, the logging operation and the group name stay the caller's and must outlive the writer.
  /// `restrictedKindsAllowed` (the continuous flag) lets counter channels be described. Binds the file
  /// library: -201310 when it is missing.
  tVdsfWriter(const std::vector<std::uint32_t>& rawDataWidths,
              const std::vector<nQWMSRL100::tScaler>& scalers,
              const std::vector<std::uint64_t>& channelRecords, const std::uint32_t& loggingOperation,
              const std::u16string& groupName, std::uint32_t restrictedKindsAllowed, tStatus2& status);
  /// Frees the object paths it made; does not close the file. The writer that was not cloned gives up the
  /// files that its logger closed.
  ~tVdsfWriter() override;
  tVdsfWriter(const tVdsfWriter&) = delete;
  tVdsfWriter& operator=(const tVdsfWriter&) = delete;

  void open(const std::u16string& path, tStatus2& status) override;
  void close(tStatus2& status) override;
  bool isOpenInAnotherWriter(const std::u16string& path) const override;
  bool isKeptByAnotherWriter(const std::u16string& path) const override;

  /// A writer with the same settings that takes over the open file when this one is its only opener. The
  /// object paths stay with this writer.
  iScaleWriter* clone() override;
  void reportUnsupportedScale(tStatus2& status) override;
  void writeChannelLayout(std::uint64_t chunkSizeInSamples, std::int32_t create,
                          std::uint32_t writeTimeChannels, std::uint32_t flushMetadata,
                          tStatus2& status) override;
  void writeAllChannelProperties(const tSSTimeAbsolute& startTime, const tSSTimeAbsolute& samplePeriod,
                                 tStatus2& status) override;

  tScaleID createFormatChangingScale(std::uint32_t dataType, std::uint32_t streamIndex, std::uint32_t offset,
                                     std::uint32_t sampleFormat, tStatus2& status) override;
  tScaleID createFormatChangingLinearScale(std::uint32_t dataType, std::uint32_t streamIndex,
                                           std::uint32_t offset, std::uint32_t sampleFormat, double m,
                                           double b, tStatus2& status) override;
  tScaleID createFormatChangingPolynomialScale(std::uint32_t dataType, std::uint32_t streamIndex,
                                               std::uint32_t offset, std::uint32_t sampleFormat,
                                               const std::vector<double>& coefficients,
                                               tStatus2& status) override;
  tScaleID createLinearScale(double m, double b, tScaleID input, tStatus2& status) override;
  tScaleID createPolynomialScale(const std::vector<double>& coefficients, tScaleID input,
                                 tStatus2& status) override;
  tScaleID createPieceWisePolynomialScale(const std::vector<std::vector<double>>& coefficientSets,
                                          const std::vector<double>& ranges, tScaleID input,
                                          tStatus2& status) override;
  tScaleID createTableScale(const std::vector<double>& x, const std::vector<double>& y, tScaleID input,
                            tStatus2& status) override;
  tScaleID createThermocoupleScale(std::uint32_t type, std::uint32_t direction, tScaleID input,
                                   tStatus2& status) override;
  tScaleID createRTDScale(double excitationCurrent, double r0, double a, double b, double c,
                          double leadResistance, std::int32_t resistanceConfiguration, tScaleID input,
                          tStatus2& status) override;
  tScaleID createThermistorScale(std::int32_t resistanceConfiguration, std::uint32_t excitationKind,
                                 double excitationValue, double r1, double leadResistance, double a, double b,
                                 double c, double temperatureOffset, tScaleID input,
                                 tStatus2& status) override;
  tScaleID createStrainScale(std::uint32_t bridgeConfiguration, double poissonRatio, double gageResistance,
                             double leadResistance, double initialBridgeVoltage, double gageFactor,
                             double gainAdjustment, double excitationVoltage, tScaleID input,
                             tStatus2& status) override;
  tScaleID createTEDSLinearScale(std::int32_t mapping, double m, double b, tScaleID input,
                                 tStatus2& status) override;
  tScaleID createTEDSPieceWisePolynomialScale(
      const std::vector<std::vector<std::pair<double, double>>>& segments,
      const std::vector<double>& breakpoints, tScaleID input, tStatus2& status) override;
  tScaleID createResistanceScale(double leakageResistance, tScaleID input, tStatus2& status) override;
  tScaleID createReciprocalScale(tScaleID input, tStatus2& status) override;
  tScaleID createSoftwareQuarterBridgeCompletionScale(double r0, tScaleID input, tStatus2& status) override;
  tScaleID createPositionEncoderScale(double factor, tScaleID input, tStatus2& status) override;
  tScaleID createSampleClockedPeriodScale(tScaleID first, tScaleID second, tStatus2& status) override;
  tScaleID createAddScale(tScaleID first, tScaleID second, tStatus2& status) override;
  tScaleID createSubtractScale(tScaleID first, tScaleID second, tStatus2& status) override;
  tScaleID createDigitalLineScales(std::uint64_t streamIndex, std::uint32_t offset,
                                   const std::vector<std::uint32_t>& lineBitOffsets,
                                   const std::vector<std::uint32_t>& portByteOffsets,
                                   const std::vector<std::uint32_t>& waveformBitOffsets,
                                   std::uint32_t inverted, tStatus2& status) override;
  tScaleID createPortSplittingScale(const std::vector<std::uint8_t>& byteMasks,
                                    const std::vector<std::uint32_t>& byteOffsets,
                                    const std::vector<std::uint32_t>& waveformLineOffsets, tScaleID input,
                                    tStatus2& status) override;
  tScaleID createTwoGageRosetteStrainScale(std::uint32_t rosetteType, std::uint32_t measurementType,
                                           double orientation, tScaleID first, tScaleID second,
                                           tStatus2& status) override;
  tScaleID createThreeGageRosetteStrainScale(std::uint32_t rosetteType, std::uint32_t measurementType,
                                             double orientation, tScaleID first, tScaleID second,
                                             tScaleID third, tStatus2& status) override;
  tScaleID createMaskingScale(std::int32_t replacement, tScaleID values, tScaleID mask,
                              tStatus2& status) override;
  tScaleID createCounterStatusScale(std::uint64_t mask, tScaleID input, tStatus2& status) override;
  tScaleID createCounterAddingScale(std::uint32_t dataType, tScaleID first, tScaleID second,
                                    tStatus2& status) override;
  tScaleID createDividingScale(std::uint32_t numeratorType, std::uint32_t denominatorType, tScaleID numerator,
                               tScaleID denominator, tStatus2& status) override;

  void flushRawData(const std::uint8_t* const* blocks, const std::vector<std::uint32_t>& byteCounts,
                    std::uint64_t totalBytes, std::uint32_t flag, tStatus2& status) override;
  void initializeOverlappedIO(std::uint32_t slots, tStatus2& status) override;
  void waitForIOCompletion(tStatus2& status) override;
  std::uint64_t getDiskSectorSize(const std::u16string& path, tStatus2& status) override;
  void reserveFileSize(std::uint64_t bytes, std::int32_t flag, tStatus2& status) override;
  void writeTimeStamps(const std::vector<tSSTimeAbsolute>& times, tStatus2& status) override;

  bool isOpen() const { return _file != kNoHandle; }
  const std::vector<std::u16string>& getGroupNames() const { return _groupNames; }

  /// The maker that the logging primitives call.
  static nQWMSRL100::tLogFileWriter make(const std::vector<std::uint32_t>& rawDataWidths,
                                         const std::vector<nQWMSRL100::tScaler>& scalers,
                                         const std::vector<std::uint64_t>& channelRecords,
                                         const std::uint32_t& loggingOperation,
                                         const std::u16string& groupName, std::uint32_t continuous,
                                         tStatus2& status);

 private:
  static constexpr std::uint64_t kNoHandle = ~std::uint64_t(0);

  tVdsfWriter(const tVdsfWriter& other, int);
  /// The library status into the status, by the writer's table.
  void _translate(std::int32_t library, tStatus2& status) const;
  /// A record that is present and delivered, or null.
  tChannelAttributes* _record(std::size_t index) const;
  std::uint64_t createGroup(std::u16string& name, std::int32_t create, std::uint32_t index, tStatus2& status);
  std::uint64_t createChannel(const std::u16string& group, const std::u16string& channel, tStatus2& status);
  std::uint64_t _makePath(const std::string* group, const std::string* channel, tStatus2& status);
  void _keep(std::uint64_t path, tStatus2& status);
  void _freePaths();
  void _writeChannelProperties(const tChannelAttributes& record, const tSSTimeAbsolute& startTime,
                               const tSSTimeAbsolute& samplePeriod, std::uint64_t channel, tStatus2& status);
  void _setText(std::uint64_t object, const char* name, const std::u16string& text, tStatus2& status);
  /// The next recorded ID in a replay (-50150 when none is left), else kNewScale.
  std::uint64_t _replayedOrNew(tStatus2& status);
  tScaleID _recordScale(std::uint64_t id, tStatus2& status);
  /// Skips a create operation: the status holds an error or the layout is in the file.
  bool _skipCreate(const tStatus2& status) const { return status.isFatal() || _layoutInFile; }
  void _metadataFlush(std::uint32_t flag, tStatus2& status);

  std::uint64_t _file = kNoHandle;
  std::uint32_t _openers = 1;
  /// Shared by a writer and its clones, which hold the files of one logger.
  std::uint64_t _family = 0;
  /// The writer that the logger made, not a clone: its files are the logger's while it lives.
  bool _ownsFamily = true;
  std::u16string _path;
  tChannelAttributes* _current = nullptr;
  std::uint32_t _restrictedKindsAllowed = 0;
  std::u16string _digitalGroup;
  std::uint64_t _channelObject = kNoHandle;
  std::uint32_t _timeChannelsWritten = 0;
  std::vector<std::uint64_t> _objectPaths;
  const std::u16string* _groupName;
  std::vector<std::u16string> _groupNames;
  const std::uint32_t* _loggingOperation;
  const std::vector<std::uint32_t>* _rawDataWidths;
  const std::vector<nQWMSRL100::tScaler>* _scalers;
  const std::vector<std::uint64_t>* _records;
  std::uint32_t _layoutInFile = 0;
  std::uint64_t _replayIndex = 0;
  std::vector<std::uint64_t> _scaleIDs;
  /// Where the task's own group lies among the group names.
  std::uint32_t _baseGroupIndex = 0;
};

/// Lets the logging primitives make writers; undone by stopLogFileWriter.
void startLogFileWriter();
void stopLogFileWriter();

}  // namespace nQWMSEL200
