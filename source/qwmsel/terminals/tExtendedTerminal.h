#pragma once

/// The stream parameters that the task collects for each stream end at verification (timing, buffer
/// sizes, raw ranges of the channels) and that the transfer-strategy experts and the simulated
/// deployment read. A value class: copies carry every field. Used by one thread at a time.

#include <cstdint>
#include <vector>

#include "qwkvra/rows.h"
#include "qwmsrl/core/pacedStream.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSEL200 {

using nQWSDX100::tStatus2;

class iSimulatedTriggeringExpert;

class tExtendedTerminal {
 public:
  tExtendedTerminal();
  explicit tExtendedTerminal(tStatus2& status);

  std::uint32_t getIsSimulated() const { return _isSimulated; }
  void setIsSimulated(std::uint32_t value) { _isSimulated = value; }
  std::uint32_t isContinuous() const { return _continuous; }
  void setContinuous(std::uint32_t value) { _continuous = value; }
  std::uint64_t getSampleQuantitySamplesPerChan() const { return _samplesPerChannel; }
  void setSampleQuantitySamplesPerChan(std::uint64_t value) { _samplesPerChannel = value; }
  std::uint32_t getADCResolutionInBits() const { return _adcResolution; }
  void setADCResolutionInBits(std::uint32_t value) { _adcResolution = value; }
  std::uint32_t getAIPerChannelRawDataWidthInBytes() const { return _perChannelRawWidth; }
  void setAIPerChannelRawDataWidthInBytes(std::uint32_t value) { _perChannelRawWidth = value; }
  double getSampleClockRate() const { return _sampleClockRate; }
  void setSampleClockRate(double value) { _sampleClockRate = value; }
  std::uint32_t getChannelType() const { return _channelType; }
  void setChannelType(std::uint32_t value) { _channelType = value; }
  /// The measurement type of each channel of the stream, in channel order.
  const std::vector<std::int32_t>& getMeasurementTypes() const { return _measurementTypes; }
  std::vector<std::int32_t>& getMeasurementTypes() { return _measurementTypes; }
  std::uint32_t getUseOnlyOnboardMemory() const { return _onboardMemoryOnly; }
  void setUseOnlyOnboardMemory(std::uint32_t value) { _onboardMemoryOnly = value; }
  std::uint32_t getAIRawSampJustification() const { return _justification; }
  void setAIRawSampJustification(std::uint32_t value) { _justification = value; }
  const std::vector<double>& getAIRawValueMaxVtrRef() const { return _rawMaxima; }
  void setAIRawValueMaxVtr(const std::vector<double>& values, tStatus2& status);
  const std::vector<double>& getAIRawValueMinVtrRef() const { return _rawMinima; }
  void setAIRawValueMinVtr(const std::vector<double>& values, tStatus2& status);
  std::uint64_t getInputBufferSize() const { return _inputBufferSize; }
  void setInputBufferSize(std::uint64_t value) { _inputBufferSize = value; }
  std::uint64_t getOutputBufferSize() const { return _outputBufferSize; }
  void setOutputBufferSize(std::uint64_t value) { _outputBufferSize = value; }
  std::uint32_t getOveraccessInMainBufferAllowed() const { return _overaccessAllowed; }
  void setOveraccessInMainBufferAllowed(std::uint32_t value) { _overaccessAllowed = value; }
  const std::uint32_t& getWaitMode() const { return _waitMode; }
  void setWaitMode(const std::uint32_t& value) { _waitMode = value; }
  std::uint32_t getSleepTime() const { return _sleepTime; }
  void setSleepTime(std::uint32_t value) { _sleepTime = value; }
  std::uint32_t getIsBuffered() const { return _isBuffered; }
  void setIsBuffered(std::uint32_t value) { _isBuffered = value; }
  std::uint32_t getIsOnDemand() const { return _isOnDemand; }
  void setIsOnDemand(std::uint32_t value) { _isOnDemand = value; }
  std::uint32_t getPreReferenceTriggerSampleAggregates() const { return _preTriggerAggregates; }
  void setPreReferenceTriggerSampleAggregates(std::uint32_t value) { _preTriggerAggregates = value; }
  /// The task's sample timing type; 0 when the task sets no timing.
  std::int32_t getTimingType() const { return _timingType; }
  void setTimingType(std::int32_t value) { _timingType = value; }
  std::uint32_t getAcquisitionType() const { return _acquisitionType; }
  void setAcquisitionType(std::uint32_t value) { _acquisitionType = value; }
  /// The triggers and signal event that a simulated device acts on in its own stream.
  const nQWMSRL100::tPacedTriggering& getSimulatedTriggering() const { return _simulatedTriggering; }
  void setSimulatedTriggering(const nQWMSRL100::tPacedTriggering& value) { _simulatedTriggering = value; }
  /// The simulated device whose stream this is (not owned; it outlives the task's streams), or null.
  iSimulatedTriggeringExpert* getSimulatedDevice() const { return _simulatedDevice; }
  void setSimulatedDevice(iSimulatedTriggeringExpert* device) { _simulatedDevice = device; }

 private:
  std::uint32_t _isSimulated = 0;
  std::uint32_t _continuous = 0;
  std::uint64_t _samplesPerChannel = 0;
  std::uint32_t _adcResolution = 0;
  std::uint32_t _perChannelRawWidth = 0;
  double _sampleClockRate = 0;
  std::uint32_t _channelType;
  std::vector<std::int32_t> _measurementTypes;
  std::uint32_t _onboardMemoryOnly = 0;
  std::uint32_t _justification;
  std::vector<double> _rawMaxima;
  std::vector<double> _rawMinima;
  std::uint64_t _inputBufferSize = 0;
  std::uint64_t _outputBufferSize = 0;
  std::uint32_t _overaccessAllowed = 1;
  std::uint32_t _waitMode;
  std::uint32_t _sleepTime = 1;
  std::uint32_t _isBuffered = 0;
  std::uint32_t _isOnDemand = 0;
  std::uint32_t _preTriggerAggregates = 0;
  std::uint32_t _acquisitionType;
  std::int32_t _timingType = 0;
  nQWMSRL100::tPacedTriggering _simulatedTriggering;
  iSimulatedTriggeringExpert* _simulatedDevice = nullptr;
};

}  // namespace nQWMSEL200
