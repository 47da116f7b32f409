#pragma once

/// The leaves of scale-expression trees whose samples are not plain numbers: digital lines in port bytes,
/// counter tick pairs of a pulse train, time stamps and GPS records. Value classes; a copy carries every
/// field. Used by one thread at a time.

#include <cstdint>
#include <vector>

#include "qwkvra/timeUnits.h"
#include "qwmsel/expressions/iExpression.h"

namespace nQWMSEL200 {

/// Data type of a counter specification whose ticks are unsigned 32-bit numbers; any other value names no
/// type that a scaler exists for.
inline constexpr std::uint32_t kCounterDataTypeU32 = 1;

/// Where a digital channel's lines lie in each sample frame, from `offset` on: a line bit offset n names
/// bit n mod 8 of byte n div 8; the port byte offsets name the bytes of the port, least significant first.
/// Both directions share these fields.
class tDigitalDataSpecificationFields {
 public:
  using tOffsets = std::vector<std::uint32_t>;

  tDigitalDataSpecificationFields() = default;
  tDigitalDataSpecificationFields(std::uint32_t streamID, std::uint32_t offset,
                                  const tOffsets& lineBitOffsets, const tOffsets& portByteOffsets,
                                  std::uint32_t inversion, tStatus2& status);

  std::uint32_t getStreamID(tStatus2&) const { return _streamID; }
  void setStreamID(std::uint32_t streamID, tStatus2& status);
  std::uint32_t getOffset(tStatus2&) const { return _offset; }
  void setOffset(std::uint32_t offset, tStatus2& status);
  const tOffsets& getLineBitOffsetVtrRef(tStatus2&) const { return _lineBitOffsets; }
  void setLineBitOffsetVtr(const tOffsets& offsets, tStatus2& status);
  const tOffsets& getPortByteOffsetVtrRef(tStatus2&) const { return _portByteOffsets; }
  void setPortByteOffsetVtr(const tOffsets& offsets, tStatus2& status);
  /// The lines of the second per-line format; without any, that format uses the line bit offsets.
  const tOffsets& getWaveformBitOffsetVtrRef(tStatus2&) const { return _waveformBitOffsets; }
  void setWaveformBitOffsetVtr(const tOffsets& offsets, tStatus2& status);
  /// Non-zero inverts every line.
  std::uint32_t getInversion(tStatus2&) const { return _inversion; }
  void setInversion(std::uint32_t inversion, tStatus2& status);
  std::uint32_t getScaledOffsetInBytes(tStatus2&) const { return _scaledOffsetInBytes; }
  void setScaledOffsetInBytes(std::uint32_t bytes, tStatus2& status);
  std::uint32_t getNumberOfBytesInPortForErrors(tStatus2&) const { return _bytesInPortForErrors; }
  void setNumberOfBytesInPortForErrors(std::uint32_t bytes, tStatus2& status);
  /// Copies every field of `other`; -50352, and this one unchanged, when a list cannot be copied.
  void assign(const tDigitalDataSpecificationFields& other, tStatus2& status);
  bool isExpressionDigital(tStatus2&) const { return true; }

 protected:
  /// The per-line lines that the scalers get: the waveform bit offsets, or the line bit offsets without.
  const tOffsets& _waveformLines() const {
    return _waveformBitOffsets.empty() ? _lineBitOffsets : _waveformBitOffsets;
  }

  std::uint32_t _streamID = 0;
  std::uint32_t _offset = 0;
  tOffsets _lineBitOffsets;
  tOffsets _portByteOffsets;
  std::uint32_t _inversion = 0;
  tOffsets _waveformBitOffsets;
  std::uint32_t _scaledOffsetInBytes = 0;
  std::uint32_t _bytesInPortForErrors = 0;
};

class tInputDigitalDataSpecification : public iInputExpression, public tDigitalDataSpecificationFields {
 public:
  tInputDigitalDataSpecification() = default;
  explicit tInputDigitalDataSpecification(tStatus2&) {}
  tInputDigitalDataSpecification(const tInputDigitalDataSpecification& other, tStatus2& status) {
    assign(other, status);
  }
  tInputDigitalDataSpecification(std::uint32_t streamID, std::uint32_t offset, const tOffsets& lineBitOffsets,
                                 const tOffsets& portByteOffsets, std::uint32_t inversion, tStatus2& status)
      : tDigitalDataSpecificationFields(streamID, offset, lineBitOffsets, portByteOffsets, inversion,
                                        status) {}
  nQWMSRL100::iScaler* createScaler(const tRawScalerCreationData& creation, tStatus2& status) const override;
};

class tOutputDigitalDataSpecification : public iOutputExpression, public tDigitalDataSpecificationFields {
 public:
  tOutputDigitalDataSpecification() = default;
  explicit tOutputDigitalDataSpecification(tStatus2&) {}
  tOutputDigitalDataSpecification(const tOutputDigitalDataSpecification& other, tStatus2& status) {
    assign(other, status);
  }
  tOutputDigitalDataSpecification(std::uint32_t streamID, std::uint32_t offset,
                                  const tOffsets& lineBitOffsets, const tOffsets& portByteOffsets,
                                  std::uint32_t inversion, tStatus2& status)
      : tDigitalDataSpecificationFields(streamID, offset, lineBitOffsets, portByteOffsets, inversion,
                                        status) {}
  nQWMSRL100::iScaler* createScaler(const tRawScalerCreationData& creation, tStatus2& status) const override;
};

/// A pulse-train update read back: a pair of 32-bit tick counts (high, low) at the offset, turned into
/// times or frequencies by the counter's timebase.
class tCounterPulseTrainUpdateInputDataSpecification : public iInputExpression {
 public:
  tCounterPulseTrainUpdateInputDataSpecification() = default;
  tCounterPulseTrainUpdateInputDataSpecification(std::uint32_t streamID, std::uint32_t offset,
                                                 std::uint32_t dataType, double timebaseFrequency,
                                                 std::uint32_t swapTicks, tStatus2& status);

  std::uint32_t getStreamID(tStatus2&) const { return _streamID; }
  void setStreamID(std::uint32_t streamID, tStatus2& status);
  std::uint32_t getOffset(tStatus2&) const { return _offset; }
  void setOffset(std::uint32_t offset, tStatus2& status);
  std::uint32_t getDataType(tStatus2&) const { return _dataType; }
  void setDataType(std::uint32_t dataType, tStatus2& status);
  double getTimebaseFrequency(tStatus2&) const { return _timebaseFrequency; }
  void setTimebaseFrequency(double frequency, tStatus2& status);
  /// Non-zero: the low ticks come first in the pair.
  std::uint32_t getSwapTicks(tStatus2&) const { return _swapTicks; }
  void setSwapTicks(std::uint32_t swap, tStatus2& status);
  bool isExpressionDigital(tStatus2&) const { return false; }
  nQWMSRL100::iScaler* createScaler(const tRawScalerCreationData& creation, tStatus2& status) const override;

 private:
  double _timebaseFrequency = 0;
  std::uint32_t _streamID = 0;
  std::uint32_t _offset = 0;
  std::uint32_t _swapTicks = 0;
  std::uint32_t _dataType = 0;
};

/// A pulse-train update to be written: the client's (duty cycle, frequency), (high, low time) or ticks
/// become a checked pair of 32-bit tick counts of the counter's timebase.
class tCounterPulseTrainUpdateOutputDataSpecification : public iOutputExpression {
 public:
  tCounterPulseTrainUpdateOutputDataSpecification() = default;
  tCounterPulseTrainUpdateOutputDataSpecification(std::uint32_t streamID, std::uint32_t offset,
                                                  std::uint32_t dataType, std::uint32_t counterMinimumTicks,
                                                  std::uint32_t counterMaximumTicks, double timebaseFrequency,
                                                  tStatus2& status);

  std::uint32_t getCounterMinimumTicks(tStatus2&) const { return _minimumTicks; }
  void setCounterMinimumTicks(std::uint32_t ticks, tStatus2& status);
  std::uint32_t getCounterMaximumTicks(tStatus2&) const { return _maximumTicks; }
  void setCounterMaximumTicks(std::uint32_t ticks, tStatus2& status);
  double getTimebaseFrequency(tStatus2&) const { return _timebaseFrequency; }
  void setTimebaseFrequency(double frequency, tStatus2& status);
  std::uint32_t getStreamID(tStatus2&) const { return _streamID; }
  void setStreamID(std::uint32_t streamID, tStatus2& status);
  std::uint32_t getOffset(tStatus2&) const { return _offset; }
  void setOffset(std::uint32_t offset, tStatus2& status);
  /// Ticks that the counter spends on each phase beyond those it counts.
  std::uint32_t getDecrementTicks(tStatus2&) const { return _decrementTicks; }
  void setDecrementTicks(std::uint32_t ticks, tStatus2& status);
  std::uint32_t getSwapHighAndLowTicks(tStatus2&) const { return _swapHighAndLowTicks; }
  void setSwapHighAndLowTicks(std::uint32_t swap, tStatus2& status);
  std::uint32_t getDataType(tStatus2&) const { return _dataType; }
  void setDataType(std::uint32_t dataType, tStatus2& status);
  bool isExpressionDigital(tStatus2&) const { return false; }
  nQWMSRL100::iScaler* createScaler(const tRawScalerCreationData& creation, tStatus2& status) const override;

 private:
  std::uint32_t _minimumTicks = 0;
  std::uint32_t _maximumTicks = 0;
  double _timebaseFrequency = 0;
  std::uint32_t _streamID = 0;
  std::uint32_t _offset = 0;
  std::uint32_t _decrementTicks = 0;
  std::uint32_t _swapHighAndLowTicks = 0;
  std::uint32_t _dataType = 0;
};

/// A time stamp of the stream, counted in `timeUnit` from `epoch`.
class tInputTimestampDataSpecification : public iInputExpression {
 public:
  tInputTimestampDataSpecification() = default;
  tInputTimestampDataSpecification(std::uint32_t streamID, std::uint32_t offset, tEpoch epoch,
                                   tTimeUnit timeUnit, tStatus2& status);

  std::uint32_t getStreamID(tStatus2&) const { return _streamID; }
  void setStreamID(std::uint32_t streamID, tStatus2& status);
  std::uint32_t getOffset(tStatus2&) const { return _offset; }
  void setOffset(std::uint32_t offset, tStatus2& status);
  tEpoch getEpoch(tStatus2&) const { return _epoch; }
  void setEpoch(tEpoch epoch, tStatus2& status);
  tTimeUnit getTimeUnit(tStatus2&) const { return _timeUnit; }
  void setTimeUnit(tTimeUnit unit, tStatus2& status);
  nQWMSRL100::iScaler* createScaler(const tRawScalerCreationData& creation, tStatus2& status) const override;

 private:
  std::uint32_t _streamID = 0;
  std::uint32_t _offset = 0;
  tEpoch _epoch = kEpoch1970;
  tTimeUnit _timeUnit = kTimeUnitSecond;
};

/// A GPS record of the stream, timed by the counter's timebase.
class tInputGPSDataSpecification : public iInputExpression {
 public:
  tInputGPSDataSpecification() = default;
  tInputGPSDataSpecification(std::uint32_t streamID, std::uint32_t offset, double timebaseFrequency,
                             tStatus2& status);

  std::uint32_t getStreamID(tStatus2&) const { return _streamID; }
  void setStreamID(std::uint32_t streamID, tStatus2& status);
  std::uint32_t getOffset(tStatus2&) const { return _offset; }
  void setOffset(std::uint32_t offset, tStatus2& status);
  double getTimebaseFrequency(tStatus2&) const { return _timebaseFrequency; }
  void setTimebaseFrequency(double frequency, tStatus2& status);
  bool isExpressionDigital(tStatus2&) const { return false; }
  nQWMSRL100::iScaler* createScaler(const tRawScalerCreationData& creation, tStatus2& status) const override;

 private:
  static constexpr double kDefaultTimebase = 20'000'000.0;

  std::uint32_t _streamID = 0;
  std::uint32_t _offset = 0;
  double _timebaseFrequency = kDefaultTimebase;
};

}  // namespace nQWMSEL200
