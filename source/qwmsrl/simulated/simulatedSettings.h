/*
 * Keeps the values that describe a simulated transfer and checks none of them for range or for
 * agreement with each other. The engine's setters store what they are given unless the status is
 * already fatal, and the getters return the field without touching the status. The stream settings
 * stand alone with public fields, while the consumer and producer share a base that holds the
 * common fields privately and each add a buffer, its size and the triggering. The engine's common
 * values can be read with or without a status argument, and both ways lead to the same field.
 */
#pragma once

/// Settings of simulated data paths: the simulated stream (what the simulated input and output streams
/// need), and the simulated acquisition engine with its sample consumer and producer, whose supervisors
/// live outside this library. These have no change flags. Lists travel as a u32 count and their entries;
/// a list being read grows entry by entry, and data that end before the count gives -50150.
///
/// The kernel component's paced producer and consumer read the engine's settings through
/// iPacedStreamSettings.

#include <cstdint>
#include <string>
#include <vector>

#include "qwkpwu/primitiveSettings.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/simulatedData.h"
#include "qwmsrl/compression/transferSettings.h"
#include "qwmsrl/core/pacedStream.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSRL100 {

using nQWOBK100::tLongStatus;
using nQWSDX100::tStatus2;

// All fields are public and can be assigned directly, without a status. The setters exist for the
// two range lists, whose copying can run out of memory and has to report it.
class tSimulatedStreamPrimitiveSettings final : public nQWHXT100::tPrimitiveSettings {
  QW_CLASS(tSimulatedStreamPrimitiveSettings, nQWHXT100::tPrimitiveSettings)
 public:
  tSimulatedStreamPrimitiveSettings() = default;
  explicit tSimulatedStreamPrimitiveSettings(tStatus2&) {}

  /// Copies the caller's list; -50352 when it cannot.
  void setAIRawValueMaxVtr(const std::vector<double>& values, tStatus2& status);
  void setAIRawValueMinVtr(const std::vector<double>& values, tStatus2& status);
  // Gives the list itself, not a copy: the reference holds while this object lives, and its
  // contents change with the next setter or readExternal.
  const std::vector<double>& getAIRawValueMaxVtrRef(tStatus2&) const { return _rawMaximum; }
  const std::vector<double>& getAIRawValueMinVtrRef(tStatus2&) const { return _rawMinimum; }

  nQWOBK100::iCloneable* clone(tLongStatus& status) const override;
  void writeExternal(nQWOBK100::iObjectWriter& writer, tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) override;

  std::uint64_t _samplesPerChannel = 0;
  std::uint32_t _isContinuous = 0;
  std::uint32_t _perSampleRawDataWidthInBytes = 0;
  std::uint32_t _perChannelRawDataWidthInBytes = 0;
  std::uint32_t _adcResolutionInBits = 0;
  // Zero until set. In the sample generator a rate of 0 means no waiting: pace returns at once and
  // samplePeriod gives 0.
  double _sampleClockRate = 0.0;
  std::uint32_t _channelType = kChannelTypeAnalogInput;
  // Unsigned here but signed in the written form and in tInputLayout. The casts on writing and
  // reading keep the value through the round trip.
  std::vector<std::uint32_t> _measurementTypes;
  std::uint32_t _useOnlyOnboardMemory = 0;
  tDataJustification _justification = kRawSampleRightJustified;
  // Doubles, where the producer settings below keep 32-bit integers, so the two kinds of list
  // cannot be handed over without a conversion.
  std::vector<double> _rawMaximum;
  std::vector<double> _rawMinimum;
  std::uint64_t _inputBufferSize = 0;
  std::uint64_t _outputBufferSize = 0;
  // The one flag that starts set: a new object counts as on demand until this is cleared.
  std::uint32_t _isOnDemand = 1;
};

/// The common part of the engine's consumer and producer settings. Not made by name (-88306), and its
/// own clone makes nothing.
class tSimulatedEnginePrimitiveSettings : public nQWHXT100::tPrimitiveSettings, public iPacedStreamSettings {
  // The buffer ID, the raw ranges and the triggering of iPacedStreamSettings are not answered
  // here; the consumer and producer each override those themselves.
  QW_CLASS(tSimulatedEnginePrimitiveSettings, nQWHXT100::tPrimitiveSettings, iPacedStreamSettings)
 public:
  // A list that cannot be copied ends up empty with no error in the status.
  void setKernelStreamPrimitiveIDVtr(const std::vector<std::uint32_t>& ids, tStatus2& status);
  const std::vector<std::uint32_t>& getKernelStreamPrimitiveIDVtr(tStatus2&) const {
    return _kernelStreamIDs;
  }
  // Like the other setters that go through _store, this does nothing under a fatal status, so a
  // caller can run a row of them on one status and check it at the end.
  void setSampleQuantitySamplesPerChan(std::uint64_t value, tStatus2& status) {
    _store(_samplesPerChannel, value, status);
  }
  std::uint64_t getSampleQuantitySamplesPerChan(tStatus2&) const { return _samplesPerChannel; }
  void setIsContinuous(std::uint32_t value, tStatus2& status) { _store(_isContinuous, value, status); }
  std::uint32_t getIsContinuous(tStatus2&) const { return _isContinuous; }
  void setPerSampleRawDataWidthInBytes(std::uint32_t value, tStatus2& status) {
    _store(_perSampleWidth, value, status);
  }
  std::uint32_t getPerSampleRawDataWidthInBytes(tStatus2&) const { return _perSampleWidth; }
  void setPerChannelRawDataWidthInBytes(std::uint32_t value, tStatus2& status) {
    _store(_perChannelWidth, value, status);
  }
  std::uint32_t getPerChannelRawDataWidthInBytes(tStatus2&) const { return _perChannelWidth; }
  void setSampleAggregatesPer100Seconds(std::uint32_t value, tStatus2& status) {
    _store(_aggregatesPer100Seconds, value, status);
  }
  std::uint32_t getSampleAggregatesPer100Seconds(tStatus2&) const { return _aggregatesPer100Seconds; }

  // What the paced producer and consumer read.
  std::uint32_t getSampleAggregatesPer100Seconds() const override { return _aggregatesPer100Seconds; }
  // Without the status parameter this is a separate overload of the getter above, and the one that
  // a caller holding only an iPacedStreamSettings reaches.
  std::uint64_t getSamplesPerChannel() const override { return _samplesPerChannel; }
  std::uint32_t getIsContinuous() const override { return _isContinuous; }
  std::uint32_t getPerSampleRawDataWidthInBytes() const override { return _perSampleWidth; }
  std::uint32_t getPerChannelRawDataWidthInBytes() const override { return _perChannelWidth; }

  // Gives null and leaves the status alone. Both derived classes override it, because a full copy
  // needs their own type and fields.
  nQWOBK100::iCloneable* clone(tLongStatus&) const override { return nullptr; }
  void writeExternal(nQWOBK100::iObjectWriter& writer, tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) override;

 protected:
  // Static and protected so that the derived classes can use it for their private fields. T is
  // deduced from both the field and the value, so the two must have exactly the same type: a
  // setter whose parameter differs from its field does not compile.
  template <class T>
  static void _store(T& field, const T& value, tStatus2& status) {
    if (!status.isFatal()) field = value;
  }
  /// The engine's fields into `copy`, while `status` holds no error.
  void _copyEngineInto(tSimulatedEnginePrimitiveSettings& copy, tStatus2& status) const;

 private:
  // These fields are private, so a derived clone reaches them through _copyEngineInto and the
  // derived writers and readers through the base's writeExternal and readExternal. A new field has
  // to be added to all three.
  std::vector<std::uint32_t> _kernelStreamIDs;
  std::uint64_t _samplesPerChannel = 0;
  std::uint32_t _isContinuous = 0;
  std::uint32_t _perSampleWidth = 0;
  std::uint32_t _perChannelWidth = 0;
  std::uint32_t _aggregatesPer100Seconds = 0;
};

// Adds what draining a buffer needs. Its const member rules out copy assignment, so a clone is
// built by copying field by field into a new object.
class tSimulatedSampleConsumerPrimitiveSettings final : public tSimulatedEnginePrimitiveSettings {
  QW_CLASS(tSimulatedSampleConsumerPrimitiveSettings, tSimulatedEnginePrimitiveSettings)
 public:
  tSimulatedSampleConsumerPrimitiveSettings() = default;
  explicit tSimulatedSampleConsumerPrimitiveSettings(tStatus2&) {}

  std::string getSupervisorClassName(tStatus2& status) const;
  void setBufferReadablePrimitiveID(const std::uint32_t& id, tStatus2& status) {
    _store(_bufferReadableID, id, status);
  }
  std::uint32_t getBufferReadablePrimitiveID(tStatus2&) const { return _bufferReadableID; }
  void setOutputBufferSize(std::uint64_t value, tStatus2& status) {
    _store(_outputBufferSize, value, status);
  }
  std::uint64_t getOutputBufferSize(tStatus2&) const { return _outputBufferSize; }

  /// The buffer that the consumer drains; it keeps no raw range.
  std::uint32_t getBufferPrimitiveID() const override { return _bufferReadableID; }
  // Both range getters refer to the same empty list, so a caller that walks the ranges finds no
  // entries.
  const std::vector<std::int32_t>& getRawMinimumPerChannel() const override { return _noRange; }
  const std::vector<std::int32_t>& getRawMaximumPerChannel() const override { return _noRange; }
  /// Only the signal event counts: the observer told of every frame taken, as `heard` says.
  const tPacedTriggering& getTriggering() const override { return _triggering; }
  // Takes the whole struct, triggers included, though a consumer's written form carries only the
  // observer, what it hears, the pulse period and the initial delay.
  void setTriggering(const tPacedTriggering& triggering, tStatus2& status) {
    _store(_triggering, triggering, status);
  }

  nQWOBK100::iCloneable* clone(tLongStatus& status) const override;
  void writeExternal(nQWOBK100::iObjectWriter& writer, tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) override;

 private:
  // Starts as kNoPrimitiveID, so settings that were never given a buffer can be told from those
  // that were.
  std::uint32_t _bufferReadableID = nQWHXT100::kNoPrimitiveID;
  std::uint64_t _outputBufferSize = 0;
  // Stays empty for the life of the object. It is a member because the range getters return
  // references, which need something that outlives the call.
  const std::vector<std::int32_t> _noRange;
  tPacedTriggering _triggering;
};

// Adds what filling a buffer needs: the layout and ranges of the samples and the triggers that
// start and mark the acquisition. The ranges serve both the getters with a status and the paced
// side.
class tSimulatedSampleProducerPrimitiveSettings final : public tSimulatedEnginePrimitiveSettings {
  QW_CLASS(tSimulatedSampleProducerPrimitiveSettings, tSimulatedEnginePrimitiveSettings)
 public:
  tSimulatedSampleProducerPrimitiveSettings() = default;
  explicit tSimulatedSampleProducerPrimitiveSettings(tStatus2&) {}

  std::string getSupervisorClassName(tStatus2& status) const;
  void setBufferWriteablePrimitiveID(const std::uint32_t& id, tStatus2& status) {
    _store(_bufferWriteableID, id, status);
  }
  std::uint32_t getBufferWriteablePrimitiveID(tStatus2&) const { return _bufferWriteableID; }
  void setADCResolutionInBits(std::uint32_t value, tStatus2& status) {
    _store(_adcResolution, value, status);
  }
  std::uint32_t getADCResolutionInBits(tStatus2&) const { return _adcResolution; }
  void setChannelType(std::uint32_t value, tStatus2& status) { _store(_channelType, value, status); }
  std::uint32_t getChannelType(tStatus2&) const { return _channelType; }
  // Compiles only because tDataJustification is the same type as std::uint32_t, as _store demands.
  // The value is stored as given, with no check that it names a justification.
  void setAIRawSampJustification(std::uint32_t value, tStatus2& status) {
    _store(_justification, value, status);
  }
  std::uint32_t getAIRawSampJustification(tStatus2&) const { return _justification; }
  /// Copies the caller's list; -50352 when it cannot.
  void setAIRawValueMaxVtr(const std::vector<std::int32_t>& values, tStatus2& status);
  // Sets the minimum on its own. Neither setter compares the two lists, so their lengths and order
  // of size are up to the caller.
  void setAIRawValueMinVtr(const std::vector<std::int32_t>& values, tStatus2& status);
  const std::vector<std::int32_t>& getAIRawValueMaxVtrRef(tStatus2&) const { return _rawMaximum; }
  const std::vector<std::int32_t>& getAIRawValueMinVtrRef(tStatus2&) const { return _rawMinimum; }
  void setInputBufferSize(std::uint64_t value, tStatus2& status) { _store(_inputBufferSize, value, status); }
  std::uint64_t getInputBufferSize(tStatus2&) const { return _inputBufferSize; }

  /// The buffer that the producer fills, within each channel's raw range.
  std::uint32_t getBufferPrimitiveID() const override { return _bufferWriteableID; }
  // Returns the stored list by reference, so a setter or readExternal called while the paced side
  // still uses it would change it underneath.
  const std::vector<std::int32_t>& getRawMinimumPerChannel() const override { return _rawMinimum; }
  const std::vector<std::int32_t>& getRawMaximumPerChannel() const override { return _rawMaximum; }
  const tPacedTriggering& getTriggering() const override { return _triggering; }
  // Replaces the start and reference triggers, the pretrigger and the signal event together; to
  // change one part, take the current struct from getTriggering, alter a copy and set that.
  void setTriggering(const tPacedTriggering& triggering, tStatus2& status) {
    _store(_triggering, triggering, status);
  }

  nQWOBK100::iCloneable* clone(tLongStatus& status) const override;
  void writeExternal(nQWOBK100::iObjectWriter& writer, tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) override;

  /// Carried, cloned and serialised only.
  std::vector<std::uint32_t> _extraValues;

 private:
  std::uint32_t _bufferWriteableID = nQWHXT100::kNoPrimitiveID;
  std::uint32_t _adcResolution = 0;
  std::uint32_t _channelType = kChannelTypeAnalogInput;
  tDataJustification _justification = kRawSampleRightJustified;
  // Kept in the same channel order as the minimum below, and written ahead of it.
  std::vector<std::int32_t> _rawMaximum;
  std::vector<std::int32_t> _rawMinimum;
  std::uint64_t _inputBufferSize = 0;
  // Holds lists of its own, in the watched signal of each trigger, so copying it can allocate.
  tPacedTriggering _triggering;
};

}  // namespace nQWMSRL100
