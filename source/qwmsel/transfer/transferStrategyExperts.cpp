#include "qwmsel/transfer/transferStrategyExperts.h"

#include <cmath>
#include <limits>

#include "qwkpwu/controlParameterBlock.h"
#include "qwkvra/attributes/all.h"
#include "qwkvra/readWriteNumbers.h"
#include "qwkvra/status/all.h"
#include "qwkvra/streamExpertValues.h"
#include "qwkvra/usages/all.h"
#include "qwmarlet/raise.h"
#include "qwmel/interfaces/iPrimitiveSettingsManager.h"
#include "qwmel/ranges/refusalDescriptions.h"
#include "qwmsel/terminals/iStreamFlavor.h"
#include "qwmsel/terminals/tExtendedTerminal.h"
#include "qwmsel/terminals/tTerminal.h"
#include "qwmsrl/logging/tLoggingPrimitiveSupervisor.h"

namespace nQWMSEL200 {

using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;
using nQWMEL200::iAttribute;

namespace {

constexpr double kLongestTimeout = 4294967.0;

tStatus2& scratch() {
  static thread_local tStatus2 status;
  return status;
}

/// The supervisors answer control 256 with the address of their iTransferController: that is what the
/// number holds, and the cast to the wanted controller goes from there.
nQWMSRL100::iTransferController* transferControllerAt(std::uint64_t supervisor) {
  return reinterpret_cast<nQWMSRL100::iTransferController*>(static_cast<std::uintptr_t>(supervisor));
}

/// The time-out of a side, set in attribute `id`: −1 means none; otherwise 0 to 4294967 seconds.
void applyTimeout(tAttributeID id, double seconds, std::uint64_t supervisor, tStatusCode missing,
                  tStatus2& status) {
  if (!supervisor) return raise(status, missing);
  nQWMSRL100::iTransferController* controller = transferControllerAt(supervisor);
  if (seconds == -1.0) return controller->setTimeout(std::numeric_limits<double>::infinity(), status);
  if (std::isnan(seconds) || seconds < 0 || seconds > kLongestTimeout)
    return raise(status, kErrorTimeoutInvalid,
                 {{kUsageAttribute, tPropertyID{id}}, {kUsageTimeout, seconds}});
  controller->setTimeout(seconds, status);
}

template <class T>
T* controllerOf(std::uint64_t supervisor) {
  if (!supervisor) return nullptr;
  return nQWOBK100::classCast<T>(transferControllerAt(supervisor));
}

/// `code` naming the attribute, the value that it holds and the values that it may take.
template <class T>
void refuseValue(tStatusCode code, tAttributeID id, const T& value, std::span<const T> allowed,
                 tStatus2& status) {
  if (status.isFatal()) return;
  const nQWKVRF100::nQWMARLET_1_0::tDiscreteRangeErrorDescription<T> description(value, id, allowed, status);
  raise(status, code, description);
}

/// An unbuffered stream knows one position only: `value` is refused unless it is `allowed`.
template <class T>
void refuseAllButOne(tAttributeID id, const T& value, const T& allowed, tStatus2& status) {
  if (value != allowed)
    refuseValue(kErrorValueOutOfRange, id, value, std::span<const T>(&allowed, 1), status);
}

template <class T>
void storeRetrieved(tReportedAttribute<T>& attribute, T value, tStatus2& status) {
  if (!status.isFatal()) attribute.setReportedValue(value);
}

}  // namespace

// ---- input

tInputTransferStrategyExpert::tInputTransferStrategyExpert()
    : _setting4629(kAttrReadSetting4629, scratch()),
      _loggingPaused(kAttrLoggingPaused, scratch()),
      _samplesPerFile(kAttrLoggingSamplesPerFile, scratch()),
      _startNewFile(kAttrLoggingStartNewFile, scratch()),
      _timeout(kAttrReadTimeout, scratch()),
      _relativeTo(kAttrReadRelativeTo, scratch()),
      _offset(kAttrReadOffset, scratch()),
      _available(kAttrAvailableSamplesPerChannel, scratch()),
      _position(kAttrReadPosition, scratch()),
      _acquired(kAttrAcquiredSamplesPerChannel, scratch()) {}

void tInputTransferStrategyExpert::initialize(nQWMEL200::iTaskFacade& facade, tStatus2& status) {
  tTransferStrategyExpert::initialize(facade, status);
  if (status.isFatal()) return;
  for (nQWMEL200::tAttributeBase* attribute : std::initializer_list<nQWMEL200::tAttributeBase*>{
           &_setting4629, &_timeout, &_relativeTo, &_offset, &_available, &_position, &_acquired,
           &_loggingPaused, &_samplesPerFile, &_startNewFile})
    attribute->setOwner(&facade);
  _setting4629.setDefaultValue(0, status);
  _loggingPaused.setDefaultValue(0, status);
  _samplesPerFile.setDefaultValue(0, status);
  _startNewFile.setDefaultValue(0, status);
  _timeout.setDefaultValue(10.0, status);
  _relativeTo.setDefaultValue(kReadRelativeToCurrentReadPosition, status);
  _offset.setDefaultValue(0, status);
  for (auto* counter : {&_available, &_position, &_acquired}) {
    counter->setDefaultValue(0, status);
    counter->setRetrievalStrategy(this);
  }
  // A new file path reaches a running logger at once.
  for (nQWMEL200::tAttributeBase* attribute : std::initializer_list<nQWMEL200::tAttributeBase*>{
           &_setting4629, &_timeout, &_relativeTo, &_offset, &_loggingPaused, &_startNewFile, &_filePath})
    attribute->setCommittalStrategy(this);
}

void tInputTransferStrategyExpert::addStream(const tTerminal& terminal, const tExtendedTerminal& record,
                                             tStatus2& status) {
  tTransferStrategyExpert::addStream(terminal, record, status);
  if (status.isFatal()) return;
  if (const auto* flavor = dynamic_cast<const iBufferInputStreamFlavor*>(terminal.getStreamFlavorPtr())) {
    const std::uint32_t state = _relativeTo.getValueState();
    const std::int32_t desired = _relativeTo.getUserDesiredValue();
    const std::int32_t coerced = _relativeTo.getCoercedValue();
    _bufferInputMode = flavor->getBufferInputMode();
    const bool pretrigger =
        _bufferInputMode == kBufferInputModePretrigger || _bufferInputMode == kBufferInputModePretriggerOnly;
    _relativeTo.setDefaultValue(
        pretrigger ? kReadRelativeToFirstPretriggerSample : static_cast<std::int32_t>(_bufferInputMode),
        status);
    if (state != nQWMEL200::kValueStateDefault && state != nQWMEL200::kValueStateNoValue) {
      // A value the user set survives the flavor's default.
      _relativeTo.setUserDesiredValue(state, desired, status);
      if (!status.isFatal() && coerced != _relativeTo.getCoercedValue())
        _relativeTo.setValue(state, coerced, status);
    }
  }
  _finiteRead = record.isContinuous() == 0 ? 1 : 0;
  _pendingReadError = 0;
  _finiteRunLength = record.getIsBuffered() && _finiteRead ? record.getSampleQuantitySamplesPerChan() : 0;
  if (record.getIsBuffered()) {
    _defaultReadCount = _finiteRead ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                                          record.getSampleQuantitySamplesPerChan(), 2147483647))
                                    : -1;
  } else if (record.getIsOnDemand() ||
             record.getAcquisitionType() == static_cast<std::uint32_t>(kSampleModeSinglePoint)) {
    _defaultReadCount = 1;
  } else {
    _defaultReadCount = 0;
    _pendingReadError = kErrorDefaultReadCountUnknown;
  }
}

void tInputTransferStrategyExpert::reset(tStatus2& status) {
  tTransferStrategyExpert::reset(status);
  _input = nullptr;
  _bufferedInput = nullptr;
  _loggingBufferedInput = nullptr;
}

bool tInputTransferStrategyExpert::areLoggingAttributesVerified() const {
  return tTransferStrategyExpert::areLoggingAttributesVerified() && _samplesPerFile.isVerified();
}

void tInputTransferStrategyExpert::_checkReadSettingAgainstLogging(tStatus2& status) {
  if (status.isFatal()) return;
  const std::int32_t mode = _loggingMode.getCoercedValue();
  if (mode != kLoggingModeLog || _setting4629.getUserDesiredValue() != 1) return;
  _raiseLoggingConflict(kAttrReadSetting4629, 1, mode, status);
}

void tInputTransferStrategyExpert::_prepareLogging(std::int32_t mode, std::uint64_t writeSize,
                                                   tStatus2& status) {
  _checkReadSettingAgainstLogging(status);
  if (status.isFatal()) return;
  const std::uint64_t perFile = _samplesPerFile.getCoercedValue();
  if (mode == kLoggingModeLog) {
    // A write size of 0 divides nothing: no number of samples per file fits it.
    if (writeSize == 0)
      return raise(status, kErrorLoggingSamplesPerFileNotMultiple,
                   {{kUsageAttribute, tPropertyID{kAttrLoggingSamplesPerFile}}, {kUsageGivenValue, perFile}});
    const std::uint64_t remainder = perFile % writeSize;
    // A count so near the largest that no multiple above it can be counted has no next value to suggest.
    if (remainder != 0 && perFile > std::numeric_limits<std::uint64_t>::max() - (writeSize - remainder))
      return raise(status, kErrorLoggingSamplesPerFileNotMultiple,
                   {{kUsageAttribute, tPropertyID{kAttrLoggingSamplesPerFile}}, {kUsageGivenValue, perFile}});
    if (remainder != 0)
      return raise(status, kErrorLoggingSamplesPerFileNotMultiple,
                   {{kUsageAttribute, tPropertyID{kAttrLoggingSamplesPerFile}},
                    {kUsageGivenValue, perFile},
                    {kUsageNextAllowedValue, writeSize + perFile - remainder}});
  }
  _logging._samplesPerFile = perFile;
}

void tInputTransferStrategyExpert::prepare(tStatus2& status) {
  tTransferStrategyExpert::prepare(status);
  if (!status.isFatal()) _samplesPerFile.setVerified(1);
}

void tInputTransferStrategyExpert::_controlLogging(tAttributeID id, std::uint32_t code,
                                                   nQWHXT100::iControlParameterBlock* input,
                                                   tStatus2& status) {
  if (status.isFatal()) return;
  if (!_transferSupervisor)
    return raise(status, kErrorReadSettingNeedsReservedTask, {{kUsageAttribute, tPropertyID{id}}});
  if (!_loggingBufferedInput) return;
  const nQWHXT100::tControlOperation request{_loggingPrimitiveID, code};
  _facade->executeControl(&request, input, nullptr, status);
}

void tInputTransferStrategyExpert::_sendFilePath(tStatus2& status) {
  if (status.isFatal()) return;
  if (!_transferSupervisor)
    return raise(status, kErrorReadSettingNeedsReservedTask,
                 {{kUsageAttribute, tPropertyID{kAttrLoggingFilePath}}});
  if (!_loggingBufferedInput) return;
  _refresh(_filePath, status);
  const auto& path = _filePath.getCoercedValue();
  nQWHXT100::tGrowableControlParameterBlock block;
  block.writeWideString(std::u16string(path.data(), path.size()), status);
  _controlLogging(kAttrLoggingFilePath, nQWMSRL100::kControlLoggingNewFilePath, &block, status);
}

nQWMSRL100::iBufferInputStreamTransferController* tInputTransferStrategyExpert::_positionController() const {
  const bool userPositioned = _relativeTo.getValueState() == nQWMEL200::kValueStateUserDesired;
  return _loggingBufferedInput && userPositioned ? _loggingBufferedInput : _bufferedInput;
}

void tInputTransferStrategyExpert::reserve(tStatus2& status) {
  if (!_prepared || status.isFatal()) return;
  tTransferStrategyExpert::reserve(status);
  _input = controllerOf<nQWMSRL100::iInputStreamTransferController>(_transferSupervisor);
  _bufferedInput = controllerOf<nQWMSRL100::iBufferInputStreamTransferController>(_transferSupervisor);
  _loggingBufferedInput =
      isLoggingActive() ? controllerOf<nQWMSRL100::iBufferInputStreamTransferController>(_loggingSupervisor)
                        : nullptr;
  _applyTimeout(status);
  _applyRelativeTo(status);
  _applyOffset(status);
  if (_loggingBufferedInput) _sendLoggingPaused(status);
}

void tInputTransferStrategyExpert::_sendLoggingPaused(tStatus2& status) {
  if (status.isFatal()) return;
  _refresh(_loggingPaused, status);
  _controlLogging(
      kAttrLoggingPaused,
      _loggingPaused.getCoercedValue() ? nQWMSRL100::kControlLoggingPause : nQWMSRL100::kControlLoggingResume,
      nullptr, status);
}

void tInputTransferStrategyExpert::release(tStatus2& status) {
  tTransferStrategyExpert::release(status);
  _input = nullptr;
  _bufferedInput = nullptr;
  _loggingBufferedInput = nullptr;
}

void tInputTransferStrategyExpert::exportUserDesiredAttributes(nQWOBK100::iObjectWriter& writer,
                                                               tStatus2& status) {
  for (const nQWMEL200::iAttribute* attribute : std::initializer_list<const nQWMEL200::iAttribute*>{
           &_loggingMode, &_groupName, &_filePath, &_loggingOperation, &_fileWriteSize, &_preallocationSize,
           &_loggingPaused, &_samplesPerFile})
    attribute->exportUserDesiredValue(writer, status);
}

iAttribute* tInputTransferStrategyExpert::getAttribute(tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  for (nQWMEL200::tAttributeBase* attribute : std::initializer_list<nQWMEL200::tAttributeBase*>{
           &_setting4629, &_timeout, &_relativeTo, &_offset, &_available, &_position, &_acquired,
           &_loggingMode, &_filePath, &_fileWriteSize, &_preallocationSize, &_groupName, &_loggingOperation,
           &_loggingPaused, &_samplesPerFile, &_startNewFile})
    if (attribute->getID() == id) return attribute;
  return nullptr;
}

void tInputTransferStrategyExpert::_applyTimeout(tStatus2& status) {
  if (!status.isFatal())
    applyTimeout(kAttrReadTimeout, _timeout.getUserDesiredValue(), _transferSupervisor,
                 kErrorReadSettingNeedsReservedTask, status);
}

void tInputTransferStrategyExpert::_applyRelativeTo(tStatus2& status) {
  if (status.isFatal()) return;
  const std::int32_t value = _relativeTo.getUserDesiredValue();
  if (!_bufferedInput) {
    if (!_transferSupervisor)
      return raise(status, kErrorReadSettingNeedsReservedTask,
                   {{kUsageAttribute, tPropertyID{kAttrReadRelativeTo}}});
    return refuseAllButOne(kAttrReadRelativeTo, value, std::int32_t{kReadRelativeToCurrentReadPosition},
                           status);
  }
  std::uint32_t mode = nQWMSRL100::kDefaultInputRelativeTo;
  const bool byDefault = _relativeTo.getValueState() == nQWMEL200::kValueStateDefault;
  if (byDefault && _bufferInputMode == kBufferInputModePretrigger) {
    mode = 6;
  } else if (byDefault && _bufferInputMode == kBufferInputModePretriggerOnly) {
    mode = 5;
  } else {
    switch (value) {
      case kReadRelativeToFirstSample:
        mode = 0;
        break;
      case kReadRelativeToCurrentReadPosition:
        mode = 1;
        break;
      case kReadRelativeToReferenceTrigger:
        mode = 2;
        break;
      case kReadRelativeToFirstPretriggerSample:
        mode = 3;
        break;
      case kReadRelativeToMostRecentSample:
        mode = 4;
        break;
      default: {
        constexpr std::int32_t kKnown[] = {
            kReadRelativeToFirstSample, kReadRelativeToCurrentReadPosition, kReadRelativeToReferenceTrigger,
            kReadRelativeToFirstPretriggerSample, kReadRelativeToMostRecentSample};
        return refuseValue(kErrorPathOrPositionNotAccepted, kAttrReadRelativeTo, value,
                           std::span<const std::int32_t>(kKnown), status);
      }
    }
  }
  _positionController()->setRelativeTo(mode, status);
  _nameTaskOfFixedPosition(status);
}

void tInputTransferStrategyExpert::_applyOffset(tStatus2& status) {
  if (status.isFatal()) return;
  const std::int64_t value = _offset.getUserDesiredValue();
  if (_bufferedInput) {
    // An offset from any origin reads samples again or skips them; a task that logs what it reads would
    // log them so. Its logger takes one only while logging is paused.
    auto* controller = _loggingBufferedInput && value != 0 ? _loggingBufferedInput : _positionController();
    controller->setOffset(value, status);
    return _nameTaskOfFixedPosition(status);
  }
  if (!_transferSupervisor)
    return raise(status, kErrorReadSettingNeedsReservedTask,
                 {{kUsageAttribute, tPropertyID{kAttrReadOffset}}});
  refuseAllButOne(kAttrReadOffset, value, std::int64_t{0}, status);
}

void tInputTransferStrategyExpert::_nameTaskOfFixedPosition(tStatus2& status) const {
  if (status.code == kErrorLoggingPositionFixed) nQWMEL200::nameDescribedTask(_facade, status);
}

std::uint32_t tInputTransferStrategyExpert::commit(iAttribute& attribute, tStatus2& status) {
  if (status.isFatal()) return 1;
  if (&attribute == &_timeout)
    _applyTimeout(status);
  else if (&attribute == &_relativeTo)
    _applyRelativeTo(status);
  else if (&attribute == &_offset)
    _applyOffset(status);
  else if (&attribute == &_setting4629)
    _checkReadSettingAgainstLogging(status);
  else if (&attribute == &_loggingPaused)
    _sendLoggingPaused(status);
  else if (&attribute == &_startNewFile)
    _controlLogging(kAttrLoggingStartNewFile, nQWMSRL100::kControlLoggingNewFile, nullptr, status);
  else if (&attribute == &_filePath)
    _sendFilePath(status);
  else
    return 1;
  return status.isFatal() ? 1 : 0;
}

void tInputTransferStrategyExpert::retrieve(iAttribute& attribute, tStatus2& status) {
  if (status.isFatal()) return;
  reserve(status);
  if (!_input)
    return raise(status, kErrorReadSettingNeedsReservedTask,
                 {{kUsageAttribute, tPropertyID{attribute.getID(status)}}});
  if (&attribute == &_position)
    return storeRetrieved(_position, _input->getTotalSamplesTransferred(status), status);
  if (&attribute == &_available) {
    const std::uint64_t available = _input->getAvailableSamples(status);
    if (status.isFatal())
      return raise(status, status.code, {{kUsageAttribute, tPropertyID{kAttrAvailableSamplesPerChannel}}});
    return storeRetrieved(_available, available, status);
  }
  if (!_bufferedInput)
    return raise(status, kErrorReadValueNeedsBuffer,
                 {{kUsageAttribute, tPropertyID{attribute.getID(status)}}});
  if (&attribute == &_acquired) storeRetrieved(_acquired, _bufferedInput->getCurrentPosition(status), status);
}

// ---- output

tOutputTransferStrategyExpert::tOutputTransferStrategyExpert()
    : _timeout(kAttrWriteTimeout, scratch()),
      _relativeTo(kAttrWriteRelativeTo, scratch()),
      _offset(kAttrWriteOffset, scratch()),
      _spaceAvailable(kAttrWriteSpaceAvailable, scratch()),
      _totalGenerated(kAttrWriteTotalGenerated, scratch()),
      _position(kAttrWriteCurrentPosition, scratch()),
      _timingChecksRelaxed(kAttrTimingChecksRelaxed, scratch()) {}

void tOutputTransferStrategyExpert::initialize(nQWMEL200::iTaskFacade& facade, tStatus2& status) {
  tTransferStrategyExpert::initialize(facade, status);
  if (status.isFatal()) return;
  for (nQWMEL200::tAttributeBase* attribute :
       std::initializer_list<nQWMEL200::tAttributeBase*>{&_timeout, &_relativeTo, &_offset, &_spaceAvailable,
                                                         &_totalGenerated, &_position, &_timingChecksRelaxed})
    attribute->setOwner(&facade);
  _timeout.setDefaultValue(10.0, status);
  _relativeTo.setDefaultValue(kWriteRelativeToCurrentWritePosition, status);
  _offset.setDefaultValue(0, status);
  _timingChecksRelaxed.setDefaultValue(0, status);
  for (auto* counter : {&_spaceAvailable, &_totalGenerated, &_position}) {
    counter->setDefaultValue(0, status);
    counter->setRetrievalStrategy(this);
  }
  for (nQWMEL200::tAttributeBase* attribute :
       std::initializer_list<nQWMEL200::tAttributeBase*>{&_timeout, &_relativeTo, &_offset})
    attribute->setCommittalStrategy(this);
}

void tOutputTransferStrategyExpert::reset(tStatus2& status) {
  tTransferStrategyExpert::reset(status);
  _output = nullptr;
  _bufferedOutput = nullptr;
}

void tOutputTransferStrategyExpert::reserve(tStatus2& status) {
  if (!_prepared || status.isFatal()) return;
  tTransferStrategyExpert::reserve(status);
  _output = controllerOf<nQWMSRL100::iOutputStreamTransferController>(_transferSupervisor);
  _bufferedOutput = controllerOf<nQWMSRL100::iBufferOutputStreamTransferController>(_transferSupervisor);
  _applyTimeout(status);
  _applyRelativeTo(status);
  _applyOffset(status);
}

void tOutputTransferStrategyExpert::release(tStatus2& status) {
  tTransferStrategyExpert::release(status);
  _output = nullptr;
  _bufferedOutput = nullptr;
}

void tOutputTransferStrategyExpert::exportUserDesiredAttributes(nQWOBK100::iObjectWriter& writer,
                                                                tStatus2& status) {
  _timingChecksRelaxed.exportUserDesiredValue(writer, status);
}

iAttribute* tOutputTransferStrategyExpert::getAttribute(tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  for (nQWMEL200::tAttributeBase* attribute :
       std::initializer_list<nQWMEL200::tAttributeBase*>{&_timeout, &_relativeTo, &_offset, &_spaceAvailable,
                                                         &_totalGenerated, &_position, &_timingChecksRelaxed})
    if (attribute->getID() == id) return attribute;
  return nullptr;
}

void tOutputTransferStrategyExpert::_applyTimeout(tStatus2& status) {
  if (!status.isFatal())
    applyTimeout(kAttrWriteTimeout, _timeout.getUserDesiredValue(), _transferSupervisor,
                 kErrorWriteSettingNeedsReservedTask, status);
}

void tOutputTransferStrategyExpert::_applyRelativeTo(tStatus2& status) {
  if (status.isFatal()) return;
  const std::int32_t value = _relativeTo.getUserDesiredValue();
  if (!_bufferedOutput) {
    if (!_transferSupervisor)
      return raise(status, kErrorWriteSettingNeedsReservedTask,
                   {{kUsageAttribute, tPropertyID{kAttrWriteRelativeTo}}});
    return refuseAllButOne(kAttrWriteRelativeTo, value, std::int32_t{kWriteRelativeToCurrentWritePosition},
                           status);
  }
  // The write side numbers its modes the other way round from the read side.
  std::uint32_t mode = 0;
  if (value == kWriteRelativeToFirstSample) {
    mode = 1;
  } else if (value != kWriteRelativeToCurrentWritePosition) {
    constexpr std::int32_t kKnown[] = {kWriteRelativeToFirstSample, kWriteRelativeToCurrentWritePosition};
    refuseValue(kErrorWriteRelativeToUnknown, kAttrWriteRelativeTo, value,
                std::span<const std::int32_t>(kKnown), status);
  }
  _bufferedOutput->setRelativeTo(mode, status);
}

void tOutputTransferStrategyExpert::_applyOffset(tStatus2& status) {
  if (status.isFatal()) return;
  const std::int64_t value = _offset.getUserDesiredValue();
  if (_bufferedOutput) return _bufferedOutput->setOffset(value, status);
  if (!_transferSupervisor)
    return raise(status, kErrorWriteSettingNeedsReservedTask,
                 {{kUsageAttribute, tPropertyID{kAttrWriteOffset}}});
  refuseAllButOne(kAttrWriteOffset, value, std::int64_t{0}, status);
}

std::uint32_t tOutputTransferStrategyExpert::commit(iAttribute& attribute, tStatus2& status) {
  if (status.isFatal()) return 1;
  if (&attribute == &_timeout)
    _applyTimeout(status);
  else if (&attribute == &_relativeTo)
    _applyRelativeTo(status);
  else if (&attribute == &_offset)
    _applyOffset(status);
  else
    return 1;
  return status.isFatal() ? 1 : 0;
}

void tOutputTransferStrategyExpert::retrieve(iAttribute& attribute, tStatus2& status) {
  if (status.isFatal()) return;
  reserve(status);
  if (!_output)
    return raise(status, kErrorWriteSettingNeedsReservedTask,
                 {{kUsageAttribute, tPropertyID{attribute.getID(status)}}});
  if (&attribute == &_totalGenerated)
    return storeRetrieved(_totalGenerated, _output->getTotalSamplesTransferred(status), status);
  if (&attribute == &_spaceAvailable) {
    const std::uint64_t available = _output->getAvailableSamples(status);
    if (status.isFatal())
      return raise(status, status.code, {{kUsageAttribute, tPropertyID{kAttrWriteSpaceAvailable}}});
    return storeRetrieved(_spaceAvailable, available, status);
  }
  if (!_bufferedOutput)
    return raise(status, kErrorWriteValueNeedsBuffer,
                 {{kUsageAttribute, tPropertyID{attribute.getID(status)}}});
  if (&attribute == &_position)
    storeRetrieved(_position, _bufferedOutput->getCurrentPosition(status), status);
}

}  // namespace nQWMSEL200
