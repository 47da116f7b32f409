#include "qwmsel/transfer/tTransferStrategyExpert.h"

#include "qwkpwu/controlParameterBlock.h"
#include "qwkpwu/runtime.h"
#include "qwkvra/attributes/all.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/all.h"
#include "qwkvra/usages/all.h"
#include "qwmarlet/raise.h"
#include "qwmel/interfaces/iPrimitiveSettingsManager.h"
#include "qwmel/interfaces/iTaskFacade.h"
#include "qwmsel/terminals/iStreamFlavor.h"
#include "qwmsel/terminals/tExtendedTerminal.h"
#include "qwmsel/terminals/tTerminal.h"
#include "qwmsrl/core/transferController.h"

namespace nQWMSEL200 {

using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;

namespace {

constexpr char kLoggingSupervisor[] = "nQWMSRL100::tLoggingPrimitiveSupervisor";
constexpr std::uint32_t kDefaultSectorSize = 512;
constexpr std::uint64_t kUnsetWriteSize = 0xFFFFFFFF;

/// x + (m − x mod m): a multiple grows by a whole m.
std::uint64_t nextMultipleAbove(std::uint64_t x, std::uint64_t m) { return x + (m - x % m); }

}  // namespace

const nQWHXT100::tEnvironmentID& localUserModeEnvironment() {
  static const nQWHXT100::tEnvironmentID local = [] {
    std::int32_t code = 0;
    return nQWHXT100::tEnvironmentID(nQWHXT100::kEnvironmentUserMode, &code);
  }();
  return local;
}

tTransferStrategyExpert::tTransferStrategyExpert()
    : _loggingMode(kAttrLoggingMode, *std::make_unique<tStatus2>()),
      _loggingOperation(kAttrLoggingFileOperation, *std::make_unique<tStatus2>()),
      _groupName(kAttrLoggingGroupName, *std::make_unique<tStatus2>()),
      _filePath(kAttrLoggingFilePath, *std::make_unique<tStatus2>()),
      _fileWriteSize(kAttrLoggingWriteSize, *std::make_unique<tStatus2>()),
      _preallocationSize(kAttrLoggingPreallocationSize, *std::make_unique<tStatus2>()) {}

std::uint32_t tTransferStrategyExpert::getStreamID(const std::uint32_t& primitiveID, tStatus2&) const {
  auto found = _streamMap.find(primitiveID);
  return found == _streamMap.end() ? 0xFFFFFFFF : found->second;
}

void tTransferStrategyExpert::initialize(nQWMEL200::iTaskFacade& facade, tStatus2& status) {
  if (status.isFatal()) return;
  _facade = &facade;
  _proxies.initialize(facade, status);
  for (nQWMEL200::tAttributeBase* attribute : std::initializer_list<nQWMEL200::tAttributeBase*>{
           &_loggingMode, &_loggingOperation, &_groupName, &_filePath, &_fileWriteSize, &_preallocationSize})
    attribute->setOwner(&facade);
  _loggingMode.setDefaultValue(kLoggingModeOff, status);
  _loggingOperation.setDefaultValue(kLoggingOperationOpen, status);
  _groupName.setDefaultValue(tCaseInsensitiveWString(), status);
  _filePath.setDefaultValue(tCaseInsensitiveWString(), status);
  _fileWriteSize.setDefaultValue(kUnsetWriteSize, status);
  _preallocationSize.setDefaultValue(0, status);
}

void tTransferStrategyExpert::addStream(const tTerminal& terminal, const tExtendedTerminal& record,
                                        tStatus2& status) {
  if (status.isFatal()) return;
  // Simulated deployments and relays for other environments replace the source ID; without them the
  // transfer reads the terminal's own primitive.
  std::uint32_t source = terminal.getPrimitiveID();
  if (record.getIsSimulated() != 0) {
    auto* manager = nQWOBK100::classCast<nQWMEL200::iPrimitiveSettingsManager>(&_facade->___OBKGetTObject());
    auto found = _deployments.find(source);
    try {
      if (found == _deployments.end()) {
        found = _deployments.emplace(source, tSimulatedStreamDeploymentInformation(status)).first;
        found->second.initialize(*_facade, status);
      }
      found->second.update(terminal, record, manager, status);
      if (status.isFatal()) return;
      _simulatedStreams.push_back(found->second);
    } catch (const std::bad_alloc&) {
      return raise(status, kErrorOutOfMemory);
    }
    source = found->second.getStreamPrimitiveID();
    _lastSimulatedPrimitiveID = source;
  }
  source = _relayedSource(terminal, source, record.getIsSimulated() != 0, status);
  if (status.isFatal()) return;
  try {
    _transfer._streamPrimitiveIDs.push_back(source);
    _transfer._bytesPerSample.push_back(terminal.getRawDataWidth());
    _logging._bytesPerSample.push_back(terminal.getRawDataWidth());
    _streamMap.emplace(terminal.getPrimitiveID(),
                       static_cast<std::uint32_t>(_transfer._streamPrimitiveIDs.size() - 1));
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  const std::uint64_t bufferSize =
      record.getIsBuffered() ? record.getInputBufferSize() : record.getInputBufferSize();
  _smallestBufferSize = _smallestBufferSize == 0 ? bufferSize : std::min(_smallestBufferSize, bufferSize);
  _sampleRate = record.getSampleClockRate();
  _largestRawDataWidth = std::max(_largestRawDataWidth, terminal.getRawDataWidth());
  _totalRawDataWidth += terminal.getRawDataWidth();
  _channelType = record.getChannelType();
  _logging._isBuffered = record.getIsBuffered();
  _logging._isOnDemand = record.getIsOnDemand();
  _logging._isContinuous = record.isContinuous();
  _logging._sampleQuantitySamplesPerChan = record.getSampleQuantitySamplesPerChan();
  const iStreamFlavor* flavor = terminal.getStreamFlavor();
  if (!flavor) return raise(status, kErrorMissingObject);
  if (_transferSupervisorClassName.empty()) {
    _transferSupervisorClassName = flavor->getTransferStrategySupervisorClassName(status);
    _transfer._useDataMask = terminal.isMaskingEnabled();
  }
}

void tTransferStrategyExpert::setTag(const std::uint32_t& value, tStatus2& status) {
  if (!status.isFatal()) _tag = value;
}

std::uint32_t tTransferStrategyExpert::_relayedSource(const tTerminal& terminal, std::uint32_t source,
                                                      bool simulated, tStatus2& status) {
  tTerminal stream = terminal;
  stream.setPrimitiveID(source);
  if (simulated) {
    std::int32_t code = 0;
    stream.setEnvironment(nQWHXT100::tEnvironmentID(nQWHXT100::kEnvironmentUserMode,
                                                    terminal.getEnvironment().getHostname().c_str(), &code));
  }
  auto* manager = nQWOBK100::classCast<nQWMEL200::iPrimitiveSettingsManager>(&_facade->___OBKGetTObject());
  const bool remote = manager && manager->isRemote(status) != 0;
  if (status.isFatal()) return source;
  if (!remote && stream.getEnvironment().getKind() != nQWHXT100::kEnvironmentKernelMode) return source;
  _proxiesBuilt = 1;
  _proxies.setEnvironmentHost(_proxies.getUserSideEnvironment(), status);
  _proxies.setEnvironmentHost(_proxies.getKernelSideEnvironment(), status);
  return remote ? _proxies.addNetworkProxy(stream, status) : _proxies.addUserKernelProxy(stream, status);
}

void tTransferStrategyExpert::_removeProxies(tStatus2& status) {
  if (!_proxiesBuilt) return;
  _proxies.removeAllProxies(status);
  _proxiesBuilt = 0;
}

void tTransferStrategyExpert::_removeTransfer(tStatus2& status) {
  if (_transferPrimitiveID == 0xFFFFFFFF) return;
  std::uint32_t id = _transferPrimitiveID;
  _facade->removePrimitiveSettings(id, localUserModeEnvironment(), status);
  _facade->releasePrimitiveID(_transferPrimitiveID, status);
  _transferPrimitiveID = 0xFFFFFFFF;
}

void tTransferStrategyExpert::_removeLogging(tStatus2& status) {
  if (_loggingPrimitiveID != 0xFFFFFFFF && _logging._isAdded) {
    std::uint32_t id = _loggingPrimitiveID;
    _facade->removePrimitiveSettings(id, localUserModeEnvironment(), status);
    _facade->releasePrimitiveID(_loggingPrimitiveID, status);
    if (!status.isFatal()) _logging._isAdded = 0;
  }
  _loggingPrimitiveID = 0xFFFFFFFF;
}

void tTransferStrategyExpert::reset(tStatus2& status) {
  if (status.isFatal()) return;
  // A failed preparation leaves primitives and streams too: they go whether prepared or not.
  _totalRawDataWidth = 0;
  _smallestBufferSize = 0;
  _sampleRate = 0;
  _largestRawDataWidth = 0;
  _removeProxies(status);
  _removeTransfer(status);
  _removeLogging(status);
  _transferSupervisor = 0;
  _loggingSupervisor = 0;
  _streamMap.clear();
  _lastSimulatedPrimitiveID = 0xFFFFFFFF;
  _simulatedStreams.clear();
  _transferSupervisorClassName.clear();
  _transfer._streamPrimitiveIDs.clear();
  _transfer._bytesPerSample.clear();
  _transfer._useDataMask = 0;
  _logging.reset(status);
  _logging._bytesPerSample.clear();
  _prepared = 0;
}

std::uint64_t tTransferStrategyExpert::_refreshedLoggingMode(tStatus2& status) {
  if (_loggingMode.getRetrievalStrategy()) _loggingMode._invokeRetrievalStrategy(status);
  return static_cast<std::uint64_t>(_loggingMode.getCoercedValue());
}

void tTransferStrategyExpert::_validateLogging(tStatus2& status) {
  const auto mode = static_cast<std::int32_t>(_refreshedLoggingMode(status));
  if (mode != kLoggingModeOff && mode != kLoggingModeLog && mode != kLoggingModeLogAndRead)
    return raise(status, kErrorValueOutOfRange, {{kUsageAttribute, tPropertyID{kAttrLoggingMode}}});
  if (mode == kLoggingModeOff) return;
  if (_channelType == static_cast<std::uint32_t>(nQWKVRA100::kChannelTypeAnalogOutput) ||
      _channelType == static_cast<std::uint32_t>(nQWKVRA100::kChannelTypeDigitalOutput) ||
      _channelType == static_cast<std::uint32_t>(nQWKVRA100::kChannelTypeCounterOutput))
    return raise(status, kErrorLoggingOutputTask);
  if (_logging._isBuffered == 0 && mode == kLoggingModeLog) return raise(status, kErrorLoggingNeedsBuffer);
  if (_groupName.getRetrievalStrategy()) _groupName._invokeRetrievalStrategy(status);
  if (_groupName.getCoercedValue().empty())
    raise(status, kErrorNameEmpty, {{kUsageAttribute, tPropertyID{kAttrLoggingGroupName}}});
}

void tTransferStrategyExpert::prepare(tStatus2& status) {
  if (status.isFatal()) return;
  if (!_streamMap.empty()) {
    // A preparation again without reset replaces the transfer primitive: never two for the same streams.
    _removeTransfer(status);
    _transferPrimitiveID = _facade->allocatePrimitiveID(status);
    _transfer.setRuntimePrimitiveID(_transferPrimitiveID, status.code);
    _facade->addPrimitiveSettings(_transfer, _transferSupervisorClassName, localUserModeEnvironment(),
                                  status);
    _validateLogging(status);
    if (status.isFatal()) return;
    const auto mode = static_cast<std::int32_t>(_refreshedLoggingMode(status));
    _removeLogging(status);
    if (mode != kLoggingModeOff) {
      std::uint64_t size = _fileWriteSize.getCoercedValue();
      std::uint32_t aligned = 1;
      if (_fileWriteSize.getValueState() == nQWMEL200::kValueStateUserDesired) {
        if (mode != kLoggingModeLog)
          return raise(status, kErrorLoggingSettingConflict,
                       {{kUsageText, u"  \n"},
                        {kUsageAttribute, tPropertyID{kAttrLoggingWriteSize}},
                        {kUsageAttributeValue, size},
                        {kUsageAttribute, tPropertyID{kAttrLoggingMode}},
                        {kUsageAttributeValue, nQWKVRF100::tEnumProperty{kAttrLoggingMode, mode}}});
        if (size > _smallestBufferSize / 4 ||
            (_largestRawDataWidth && size * _largestRawDataWidth > 0xFFFFFFFFull))
          return raise(status, kErrorLoggingWriteSizeTooLarge,
                       {{kUsageAttribute, tPropertyID{kAttrLoggingWriteSize}}, {kUsageAttributeValue, size}});
      } else {
        size = nextMultipleAbove(_smallestBufferSize / 4, kDefaultSectorSize);
        if (_largestRawDataWidth && _largestRawDataWidth * size > 0xFFFFFFFFull) {
          size = 0xFFFFFFFFu / _largestRawDataWidth;
          aligned = 0;
        }
        if (double(size) > 2 * _sampleRate && _sampleRate > 0 && _sampleRate < 1e6) {
          size = static_cast<std::uint32_t>(2 * _sampleRate);
          if (size > kDefaultSectorSize) size = nextMultipleAbove(size, kDefaultSectorSize);
          aligned = 0;
        }
        if (_sampleRate <= 100) aligned = 0;
        // A rate below half a sample per second still writes a sample at a time.
        size = std::max<std::uint64_t>(size, 1);
        _fileWriteSize.setValue(nQWMEL200::kValueStateDefault, size, status);
      }
      _prepareLogging(mode, size, status);
      if (status.isFatal()) return;
      _loggingPrimitiveID = _facade->allocatePrimitiveID(status);
      _logging.setRuntimePrimitiveID(_loggingPrimitiveID, status.code);
      _logging._transferStrategyPrimitiveID = _transferPrimitiveID;
      _logging._loggingMode = static_cast<std::uint32_t>(mode);
      _logging._chunkSizeInSamples = static_cast<std::uint32_t>(size);
      _logging._inputBufferSize = _smallestBufferSize;
      _logging._isBufferSizeAdjustable = aligned;
      _logging._isChunkAlignmentRequired =
          _fileWriteSize.getValueState() == nQWMEL200::kValueStateUserDesired;
      _logging._preallocationSizeInSamples = _preallocationSize.getCoercedValue();
      _logging._isPreallocationRequired =
          _preallocationSize.getValueState() == nQWMEL200::kValueStateUserDesired;
      _logging._loggingOperation = static_cast<std::uint32_t>(_loggingOperation.getCoercedValue());
      const auto& group = _groupName.getCoercedValue();
      const auto& path = _filePath.getCoercedValue();
      _logging._writerName.assign(group.data(), group.size());
      _logging._filePath.assign(path.data(), path.size());
      _logging._isAdded = 1;
      _facade->addPrimitiveSettings(_logging, kLoggingSupervisor, localUserModeEnvironment(), status);
    }
    if (status.isFatal()) return;
    _prepared = 1;
  }
  if (!status.isFatal())
    for (nQWMEL200::tAttributeBase* attribute :
         std::initializer_list<nQWMEL200::tAttributeBase*>{&_loggingMode, &_loggingOperation, &_groupName,
                                                           &_filePath, &_fileWriteSize, &_preallocationSize})
      attribute->setVerified(1);
}

void tTransferStrategyExpert::_prepareLogging(std::int32_t, std::uint64_t, tStatus2&) {}

bool tTransferStrategyExpert::areLoggingAttributesVerified() const {
  return _loggingMode.isVerified() && _loggingOperation.isVerified() && _groupName.isVerified() &&
         _filePath.isVerified() && _fileWriteSize.isVerified() && _preallocationSize.isVerified();
}

bool tTransferStrategyExpert::isLoggingActive() {
  tStatus2 refresh;
  return _refreshedLoggingMode(refresh) != static_cast<std::uint64_t>(kLoggingModeOff) &&
         _logging._isAdded == 1;
}

void tTransferStrategyExpert::_append(tControlList& list, std::uint32_t primitive, std::uint32_t code,
                                      tStatus2& status) {
  list.add(nQWHXT100::tControlOperation{primitive, code}, status);
}

void tTransferStrategyExpert::addCommitOperations(tControlList& list, tStatus2& status) {
  if (status.isFatal() || !_prepared) return;
  _append(list, _transferPrimitiveID, 1, status);
  if (isLoggingActive()) _append(list, _loggingPrimitiveID, 1, status);
}

void tTransferStrategyExpert::addStartOperations(tControlList& list, tStatus2& status) {
  if (status.isFatal() || !_prepared) return;
  _append(list, _transferPrimitiveID, 2, status);
  if (isLoggingActive()) _append(list, _loggingPrimitiveID, 2, status);
  _appendSimulated(list, 2, status);
}

void tTransferStrategyExpert::_appendSimulated(tControlList& list, std::uint32_t code, tStatus2& status) {
  for (const tSimulatedStreamDeploymentInformation& stream : _simulatedStreams) {
    if (stream.getStreamPrimitiveID() == stream.getUserModePrimitiveID())
      _append(list, stream.getUserModePrimitiveID(), code, status);
    _append(list, stream.getSimulatedPrimitiveID(), code, status);
  }
}

void tTransferStrategyExpert::addLoggingStartOperation(tControlList& list, tStatus2& status) {
  if (!status.isFatal() && isLoggingActive()) _append(list, _loggingPrimitiveID, 355, status);
}

void tTransferStrategyExpert::addLoggingStopOperation(tControlList& list, tStatus2& status) {
  if (!status.isFatal() && _prepared && isLoggingActive()) _append(list, _loggingPrimitiveID, 356, status);
}

void tTransferStrategyExpert::addStopOperations(tControlList& list, tStatus2& status) {
  if (status.isFatal() || !_prepared) return;
  _append(list, _transferPrimitiveID, 3, status);
  _appendSimulated(list, 3, status);
}

void tTransferStrategyExpert::addUncommitOperations(tControlList& list, tStatus2& status) {
  if (status.isFatal() || !_prepared) return;
  _append(list, _transferPrimitiveID, 4, status);
  if (isLoggingActive()) _append(list, _loggingPrimitiveID, 4, status);
}

void tTransferStrategyExpert::reserve(tStatus2& status) {
  if (status.isFatal() || !_prepared) return;
  auto fetch = [&](std::uint32_t primitive) {
    std::uint8_t bytes[8] = {};
    nQWHXT100::tFixedSizeControlParameterBlock reply(bytes, sizeof bytes);
    const nQWHXT100::tControlOperation request{primitive, nQWMSRL100::kControlGetTransferController};
    _facade->executeControl(&request, nullptr, &reply, status);
    return status.isFatal() ? 0 : reply.readU64(status);
  };
  _transferSupervisor = fetch(_transferPrimitiveID);
  if (isLoggingActive()) _loggingSupervisor = fetch(_loggingPrimitiveID);
}

void tTransferStrategyExpert::release(tStatus2&) {
  _transferSupervisor = 0;
  _loggingSupervisor = 0;
}

}  // namespace nQWMSEL200
