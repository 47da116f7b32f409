/*
 * Gathers the streams of a task into one transfer primitive and, when logging is on, one logging
 * primitive tied to it by ID. addStream takes the streams one at a time and puts a simulated
 * deployment or a relay before a source that needs it; prepare then checks the logging settings
 * and adds the primitives, and reserve asks them for their controllers. The add...Operations
 * methods append control codes for these primitives to a list that the caller runs. reset ends a
 * round but keeps the simulated deployments, so that the next round can change them in place.
 * updateLogging works before that on the devices' attributes and fits their input buffers to
 * logging.
 */
#include "qwmsel/transfer/tTransferStrategyExpert.h"

#include <algorithm>
#include <iterator>

#include "qwkpwu/controlParameterBlock.h"
#include "qwkpwu/runtime.h"
#include "qwkvra/attributes/all.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/readWriteNumbers.h"
#include "qwkvra/status/all.h"
#include "qwkvra/timingAndChannelValues.h"
#include "qwkvra/usages/all.h"
#include "qwmarlet/raise.h"
#include "qwmel/interfaces/iPrimitiveSettingsManager.h"
#include "qwmel/interfaces/iTaskFacade.h"
#include "qwmel/interfaces/multiDeviceAccessors.h"
#include "qwmel/ranges/tDiscreteRange.h"
#include "qwmsel/logging/logFileChecks.h"
#include "qwmsel/logging/tVdsfWriter.h"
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
// The three buffer sizes are in samples and are picked by sample rate in _loggingBufferSize, which
// rounds the last two up to whole blocks and uses the first as it stands.
constexpr std::uint64_t kLoggingBufferAtLowRates = 1000;
constexpr std::uint64_t kLoggingBufferBase = 12288;
constexpr std::uint64_t kLoggingBufferAtHighRates = 102400;

using tAttributeVector = std::vector<nQWMEL200::iAttribute*>;

/// The provider's accessor of the strategy, or null with -50004.
template <class T>
T* strategyInterface(nQWMAS100::iStrategyInterfaceProvider* provider, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus code = 0;
  auto* found =
      provider ? nQWOBK100::classCast<T>(provider->queryStrategyInterface(T::staticGetClass(code), status))
               : nullptr;
  // A null provider and one without the interface end in the same error; an error from the query
  // itself is kept.
  if (!found && status.isNotFatal()) raise(status, kErrorMissingObject);
  return found;
}

// Null when the list is empty, its first entry is null or that entry has another value type.
// Callers thus let the first attribute speak for the whole list.
template <class T>
nQWMEL200::tAttribute<T>* firstOf(const tAttributeVector& attributes) {
  return attributes.empty() || !attributes.front()
             ? nullptr
             : nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(attributes.front());
}
// Default of the write-size attribute. prepare does not log with it: while the user has set no
// size, it computes one.
constexpr std::uint64_t kUnsetWriteSize = 0xFFFFFFFF;

/// x + (m − x mod m): a multiple grows by a whole m.
std::uint64_t nextMultipleAbove(std::uint64_t x, std::uint64_t m) { return x + (m - x % m); }

/// The logging modes, and the file operations that a logging task may name; a set refuses any other value,
/// which no configuration text could name.
constexpr std::int32_t kLoggingModeChoices[] = {kLoggingModeOff, kLoggingModeLog, kLoggingModeLogAndRead};
// initialize passes the address of this object to setRange, so it and its choices stand at
// namespace scope and last for the process.
constexpr nQWMEL200::tDiscreteRangeFlyweight<std::int32_t> kLoggingModeRange{
    .values = kLoggingModeChoices, .count = std::size(kLoggingModeChoices)};
/// The file operations.
constexpr std::int32_t kLoggingOperationChoices[] = {kLoggingOperationOpen, kLoggingOperationOpenOrCreate,
                                                     kLoggingOperationCreateOrReplace,
                                                     kLoggingOperationCreate};
constexpr nQWMEL200::tDiscreteRangeFlyweight<std::int32_t> kLoggingOperationRange{
    .values = kLoggingOperationChoices, .count = std::size(kLoggingOperationChoices)};

}  // namespace

// The transfer and logging primitives are added and removed under this one environment, so both
// calls name the same place. It is built on the first call.
const nQWHXT100::tEnvironmentID& localUserModeEnvironment() {
  static const nQWHXT100::tEnvironmentID local = [] {
    std::int32_t code = 0;
    return nQWHXT100::tEnvironmentID(nQWHXT100::kEnvironmentUserMode, &code);
  }();
  return local;
}

// The attribute constructors take a status by reference. Each gets a temporary one that is gone
// when its initializer ends, so an error at this point is not reported.
tTransferStrategyExpert::tTransferStrategyExpert()
    : _loggingMode(kAttrLoggingMode, *std::make_unique<tStatus2>()),
      _loggingOperation(kAttrLoggingFileOperation, *std::make_unique<tStatus2>()),
      _groupName(kAttrLoggingGroupName, *std::make_unique<tStatus2>()),
      _filePath(kAttrLoggingFilePath, *std::make_unique<tStatus2>()),
      _fileWriteSize(kAttrLoggingWriteSize, *std::make_unique<tStatus2>()),
      _preallocationSize(kAttrLoggingPreallocationSize, *std::make_unique<tStatus2>()) {}

// Looks up the terminal's own primitive ID, not that of a simulated or relay primitive put in its
// place. The result is the stream's index in the transfer's lists, such as 2 for the third stream
// added, or 0xFFFFFFFF for an unknown ID.
std::uint32_t tTransferStrategyExpert::getStreamID(const std::uint32_t& primitiveID) const {
  auto found = _streamMap.find(primitiveID);
  return found == _streamMap.end() ? 0xFFFFFFFF : found->second;
}

// Has to run before addStream and prepare, which use the facade without a check.
void tTransferStrategyExpert::initialize(nQWMEL200::iTaskFacade& facade, tStatus2& status) {
  if (status.isFatal()) return;
  _facade = &facade;
  _proxies.initialize(facade, status);
  for (nQWMEL200::tAttributeBase* attribute : std::initializer_list<nQWMEL200::tAttributeBase*>{
           &_loggingMode, &_loggingOperation, &_groupName, &_filePath, &_fileWriteSize, &_preallocationSize})
    attribute->setOwner(&facade);
  _loggingMode.setDefaultValue(kLoggingModeOff, status);
  _loggingOperation.setDefaultValue(kLoggingOperationOpen, status);
  // A status of its own: trouble in getting the range object does not fail the initialization.
  tStatus2 ranging;
  _loggingOperation.setRange(nQWMEL200::tDiscreteRange<std::int32_t>::getInstancePtr(ranging),
                             &kLoggingOperationRange);
  _loggingMode.setRange(nQWMEL200::tDiscreteRange<std::int32_t>::getInstancePtr(ranging), &kLoggingModeRange);
  _groupName.setDefaultValue(tCaseInsensitiveWString(), status);
  _filePath.setDefaultValue(tCaseInsensitiveWString(), status);
  _fileWriteSize.setDefaultValue(kUnsetWriteSize, status);
  _preallocationSize.setDefaultValue(0, status);
}

// Called for each stream between reset and prepare. The transfer's source IDs and both lists of
// sample widths grow together, so one index means the same stream in all three.
void tTransferStrategyExpert::addStream(const tTerminal& terminal, const tExtendedTerminal& record,
                                        tStatus2& status) {
  if (status.isFatal()) return;
  // Simulated deployments and relays for other environments replace the source ID; without them the
  // transfer reads the terminal's own primitive.
  std::uint32_t source = terminal.getPrimitiveID();
  if (record.getIsSimulated() != 0) {
    auto* manager = nQWOBK100::classCast<nQWMEL200::iPrimitiveSettingsManager>(&_facade->___OBKGetTObject());
    // Found by the terminal's own ID, which stays the same over rounds. A record from an earlier
    // round is updated and keeps the primitive IDs it was given then.
    auto found = _deployments.find(source);
    try {
      if (found == _deployments.end()) {
        found = _deployments.emplace(source, tSimulatedStreamDeploymentInformation(status)).first;
        found->second.initialize(*_facade, status);
      }
      found->second.update(terminal, record, manager, status);
      if (status.isFatal()) return;
      // A copy of the record as this update left it. After a failed update there is no copy, so
      // withdrawUnusedDeployments counts the record as unused.
      _simulatedStreams.push_back(found->second);
    } catch (const std::bad_alloc&) {
      return raise(status, kErrorOutOfMemory);
    }
    source = found->second.getStreamPrimitiveID();
    _lastSimulatedPrimitiveID = source;
  }
  // Comes after the simulated deployment, because a relay must read from the primitive that really
  // stands for the stream.
  source = _relayedSource(terminal, source, record.getIsSimulated() != 0, status);
  if (status.isFatal()) return;
  try {
    _transfer._streamPrimitiveIDs.push_back(source);
    _transfer._bytesPerSample.push_back(terminal.getRawDataWidth());
    _logging._bytesPerSample.push_back(terminal.getRawDataWidth());
    // The key is the terminal's ID and not the source, so that callers can ask with the ID they
    // know. The index is that of the entry just pushed.
    _streamMap.emplace(terminal.getPrimitiveID(),
                       static_cast<std::uint32_t>(_transfer._streamPrimitiveIDs.size() - 1));
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  const std::uint64_t bufferSize = record.getInputBufferSize();
  // 0 stands for no size yet, so the first size is taken as it is: 4000 and then 1000 gives 4000,
  // then 1000.
  _smallestBufferSize = _smallestBufferSize == 0 ? bufferSize : std::min(_smallestBufferSize, bufferSize);
  // The rate, the channel type and the logging facts below are overwritten by each stream, so
  // prepare sees those of the last one. Buffer size and widths are combined over the streams
  // instead.
  _sampleRate = record.getSampleClockRate();
  _largestRawDataWidth = std::max(_largestRawDataWidth, terminal.getRawDataWidth());
  _totalRawDataWidth += terminal.getRawDataWidth();
  _channelType = record.getChannelType();
  _logging._isBuffered = record.getIsBuffered();
  _logging._isOnDemand = record.getIsOnDemand();
  _logging._isContinuous = record.isContinuous();
  _logging._sampleQuantitySamplesPerChan = record.getSampleQuantitySamplesPerChan();
  const iStreamFlavor* flavor = terminal.getStreamFlavorPtr();
  if (!flavor) return raise(status, kErrorMissingObject);
  // One transfer primitive serves all streams, so the first flavor names its supervisor and the
  // first terminal decides on the data mask; later streams change neither.
  if (_transferSupervisorClassName.empty()) {
    _transferSupervisorClassName = flavor->getTransferStrategySupervisorClassName(status);
    _transfer._useDataMask = terminal.getMaskingEnabled();
  }
}

void tTransferStrategyExpert::setTag(const std::uint32_t& value, tStatus2& status) {
  if (!status.isFatal()) _tag = value;
}

// Returns the ID that the transfer should read: the source itself for a local user-mode stream, a
// user-kernel relay for a local kernel-mode one, and a network relay for any stream of a remote
// task.
std::uint32_t tTransferStrategyExpert::_relayedSource(const tTerminal& terminal, std::uint32_t source,
                                                      bool simulated, tStatus2& status) {
  // Works on a copy, since the terminal belongs to the device and must keep its own ID and
  // environment.
  tTerminal stream = terminal;
  stream.setPrimitiveID(source);
  // The primitive that stands for a simulated stream is a user-mode one on the terminal's host.
  // Without this change a terminal that names kernel mode would get a user-kernel relay.
  if (simulated) {
    std::int32_t code = 0;
    stream.setEnvironment(nQWHXT100::tEnvironmentID(nQWHXT100::kEnvironmentUserMode,
                                                    terminal.getEnvironment().getHostname().c_str(), &code));
  }
  auto* manager = nQWOBK100::classCast<nQWMEL200::iPrimitiveSettingsManager>(&_facade->___OBKGetTObject());
  const bool remote = manager && manager->isRemote(status) != 0;
  if (status.isFatal()) return source;
  if (!remote && stream.getEnvironment().getKind() != nQWHXT100::kEnvironmentKernelMode) return source;
  // Set before the relay calls, so that _removeProxies also clears up after one that fails half
  // way.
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

// 0xFFFFFFFF means that there is no transfer primitive, which makes a second call do nothing.
void tTransferStrategyExpert::_removeTransfer(tStatus2& status) {
  if (_transferPrimitiveID == 0xFFFFFFFF) return;
  std::uint32_t id = _transferPrimitiveID;
  // The settings are found by the ID, so they go before the ID is given back.
  _facade->removePrimitiveSettings(id, localUserModeEnvironment(), status);
  _facade->releasePrimitiveID(_transferPrimitiveID, status);
  _transferPrimitiveID = 0xFFFFFFFF;
}

void tTransferStrategyExpert::_removeLogging(tStatus2& status) {
  // An ID alone is not enough: prepare can stop between allocating it and adding the settings, and
  // _isAdded tells whether there are settings to remove.
  if (_loggingPrimitiveID != 0xFFFFFFFF && _logging._isAdded) {
    std::uint32_t id = _loggingPrimitiveID;
    _facade->removePrimitiveSettings(id, localUserModeEnvironment(), status);
    _facade->releasePrimitiveID(_loggingPrimitiveID, status);
    if (!status.isFatal()) _logging._isAdded = 0;
  }
  _loggingPrimitiveID = 0xFFFFFFFF;
}

// Leaves the simulated deployments in their map and the logging attributes at their values. Call
// it before a new round of addStream, or the new streams join the old ones.
void tTransferStrategyExpert::reset(tStatus2& status) {
  if (status.isFatal()) return;
  // A failed preparation leaves primitives and streams too: they go whether prepared or not.
  _totalRawDataWidth = 0;
  _smallestBufferSize = 0;
  _sampleRate = 0;
  _largestRawDataWidth = 0;
  _removeProxies(status);
  _removeTransfer(status);
  // Reads _isAdded from the logging settings, so it has to come before those are reset below.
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

// Meant for the time after the new round's addStream calls. Straight after reset the list of used
// streams is empty and this would withdraw all of them.
void tTransferStrategyExpert::withdrawUnusedDeployments() {
  for (auto& [terminal, deployment] : _deployments) {
    // The list holds copies, so addresses cannot be compared. The simulated ID is allocated once
    // per record and carried by its copies, which makes it a usable key.
    const bool used = std::any_of(_simulatedStreams.begin(), _simulatedStreams.end(), [&](const auto& added) {
      return added.getSimulatedPrimitiveID() == deployment.getSimulatedPrimitiveID();
    });
    // The record stays in the map with its IDs; a later update adds its primitives again.
    if (!used) deployment.withdraw();
  }
}

// Asks the attribute's retrieval strategy first, if it has one, so the value is current. Callers
// cast the result back to 32 bits, which restores a negative value too: -1 is widened to all ones
// and comes back as -1.
std::uint64_t tTransferStrategyExpert::_refreshedLoggingMode(tStatus2& status) {
  if (_loggingMode.getRetrievalStrategy()) _loggingMode._invokeRetrievalStrategy(status);
  return static_cast<std::uint64_t>(_loggingMode.getCoercedValue());
}

// Runs from the general to the particular: a known mode, then the kind of task, then the group
// name and the file. The first two refusals leave at once, so a task that cannot log is not also
// blamed for its path.
void tTransferStrategyExpert::_validateLogging(tStatus2& status) {
  const auto mode = static_cast<std::int32_t>(_refreshedLoggingMode(status));
  constexpr std::int32_t kValidModes[] = {kLoggingModeOff, kLoggingModeLog, kLoggingModeLogAndRead};
  if (std::find(std::begin(kValidModes), std::end(kValidModes), mode) == std::end(kValidModes))
    return raise(status, kErrorValueOutOfRange,
                 {{kUsageAttribute, tPropertyID{kAttrLoggingMode}},
                  {kUsageAcceptedValues, nQWKVRF100::tEnumProperty{kAttrLoggingMode, kValidModes}},
                  {kUsageRequestedValue, nQWKVRF100::tEnumProperty{kAttrLoggingMode, mode}}});
  // With logging off, an empty group name or a bad path does not matter.
  if (mode == kLoggingModeOff) return;
  // A mode that the task cannot log in is refused naming it and the modes that the task can take.
  const auto refuseMode = [&](tStatusCode code, std::span<const std::int32_t> allowed) {
    raise(status, code,
          {{kUsageAttribute, tPropertyID{kAttrLoggingMode}},
           {kUsageAttributeValue, nQWKVRF100::tEnumProperty{kAttrLoggingMode, mode}},
           {kUsagePermittedValues, nQWKVRF100::tEnumProperty{kAttrLoggingMode, allowed}}});
  };
  // The channel type is that of the last stream added.
  if (_channelType == static_cast<std::uint32_t>(nQWKVRA100::kChannelTypeAnalogOutput) ||
      _channelType == static_cast<std::uint32_t>(nQWKVRA100::kChannelTypeDigitalOutput) ||
      _channelType == static_cast<std::uint32_t>(nQWKVRA100::kChannelTypeCounterOutput)) {
    static constexpr std::int32_t kOutputModes[] = {kLoggingModeOff};
    return refuseMode(kErrorLoggingOutputTask, kOutputModes);
  }
  // Without a buffer only the pure log mode is refused; logging while the task reads remains
  // possible.
  if (_logging._isBuffered == 0 && mode == kLoggingModeLog) {
    static constexpr std::int32_t kUnbufferedModes[] = {kLoggingModeOff, kLoggingModeLogAndRead};
    return refuseMode(kErrorLoggingNeedsBuffer, kUnbufferedModes);
  }
  if (_groupName.getRetrievalStrategy()) _groupName._invokeRetrievalStrategy(status);
  if (_groupName.getCoercedValue().empty())
    return raise(
        status, kErrorNameEmpty,
        {{kUsageAttribute, tPropertyID{kAttrLoggingGroupName}}, {kUsageRequestedValue, std::u16string()}});
  const auto& group = _groupName.getCoercedValue();
  checkLogGroupName(group.view(), status);
  // A file that cannot be opened or made is refused now, not when the task reserves it or first reads.
  _refresh(_filePath, status);
  _refresh(_loggingOperation, status);
  const auto& path = _filePath.getCoercedValue();
  checkLogFileCanOpen(std::u16string(path.data(), path.size()), _loggingOperation.getCoercedValue(), status);
}

// Expects the streams of the round to be added already. The ID is written into a settings object
// before that object is added, and the transfer comes before the logger, which refers to it by ID.
void tTransferStrategyExpert::prepare(tStatus2& status) {
  if (status.isFatal()) return;
  // With no streams nothing is added and _prepared stays as it is, but the attributes are still
  // marked verified below.
  if (!_streamMap.empty()) {
    // A preparation again without reset replaces both primitives: never two for the same streams, and no
    // logger left over a transfer primitive that is gone.
    _removeLogging(status);
    _removeTransfer(status);
    _transferPrimitiveID = _facade->allocatePrimitiveID(status);
    _transfer.setRuntimePrimitiveID(_transferPrimitiveID, status.code);
    _facade->addPrimitiveSettings(_transfer, _transferSupervisorClassName, localUserModeEnvironment(),
                                  status);
    // Comes after the transfer primitive is added, so a refusal leaves that primitive in place
    // until the next prepare or reset removes it.
    _validateLogging(status);
    if (status.isFatal()) return;
    const auto mode = static_cast<std::int32_t>(_refreshedLoggingMode(status));
    if (mode != kLoggingModeOff) {
      std::uint64_t size = _fileWriteSize.getCoercedValue();
      std::uint32_t aligned = 1;
      if (_fileWriteSize.getValueState() == nQWMEL200::kValueStateUserDesired) {
        // The user may set a write size in pure log mode only; with reading as well it is refused,
        // whatever its value.
        if (mode != kLoggingModeLog) return _raiseLoggingConflict(kAttrLoggingWriteSize, size, mode, status);
        // At most a quarter of the smallest buffer: 10000 samples allow 2500 and refuse 2501. The
        // second test keeps one chunk of the widest stream within a 32-bit byte count.
        if (size > _smallestBufferSize / 4 ||
            (_largestRawDataWidth && size * _largestRawDataWidth > 0xFFFFFFFFull))
          return raise(status, kErrorLoggingWriteSizeTooLarge,
                       {{kUsageAttribute, tPropertyID{kAttrLoggingWriteSize}}, {kUsageAttributeValue, size}});
      } else {
        const std::uint64_t sector = _sectorSizeInUse();
        // A quarter of the buffer, moved up to a sector multiple: 10000 samples and sectors of 512
        // give 2500 and then 2560. A quarter that is already a multiple still moves on, as 2560
        // becomes 3072.
        size = nextMultipleAbove(_smallestBufferSize / 4, sector);
        if (_largestRawDataWidth && _largestRawDataWidth * size > 0xFFFFFFFFull) {
          // The largest sample count whose bytes fit in 32 bits, for example 536870911 at 8 bytes
          // a sample. It need not be a sector multiple, hence the cleared flag.
          size = 0xFFFFFFFFu / _largestRawDataWidth;
          aligned = 0;
        }
        // Below 1e6 samples per second a chunk is cut to about two seconds of data. At a rate of
        // 1000, 2560 becomes 2000 and is rounded to 2048; at 100 it becomes 200, which is less
        // than a sector and stays so.
        if (double(size) > 2 * _sampleRate && _sampleRate > 0 && _sampleRate < 1e6) {
          size = static_cast<std::uint32_t>(2 * _sampleRate);
          if (size > sector) size = nextMultipleAbove(size, sector);
          aligned = 0;
        }
        if (_sampleRate <= 100) aligned = 0;
        // A rate below half a sample per second still writes a sample at a time.
        size = std::max<std::uint64_t>(size, 1);
        // Stored in the default state, not as the user's choice, so that the next prepare computes
        // the size afresh for its own streams.
        _fileWriteSize.setValue(nQWMEL200::kValueStateDefault, size, status);
      }
      // Stands before the logging ID is allocated, so an error from it ends the preparation
      // without a logging primitive.
      _prepareLogging(mode, size, status);
      if (status.isFatal()) return;
      _loggingPrimitiveID = _facade->allocatePrimitiveID(status);
      _logging.setRuntimePrimitiveID(_loggingPrimitiveID, status.code);
      _logging._transferStrategyPrimitiveID = _transferPrimitiveID;
      _logging._loggingMode = static_cast<std::uint32_t>(mode);
      _logging._chunkSizeInSamples = static_cast<std::uint32_t>(size);
      _logging._inputBufferSize = _smallestBufferSize;
      _logging._isBufferSizeAdjustable = aligned;
      // True for a size that the user chose; a computed one was put in the default state above.
      _logging._isChunkAlignmentRequired =
          _fileWriteSize.getValueState() == nQWMEL200::kValueStateUserDesired;
      _logging._preallocationSizeInSamples = _preallocationSize.getCoercedValue();
      _logging._isPreallocationRequired =
          _preallocationSize.getValueState() == nQWMEL200::kValueStateUserDesired;
      // A reservation that must succeed is refused now when the disk has not the room for it.
      if (_logging._isPreallocationRequired) {
        // Bytes of one sample over all streams: widths of 4 and 8 make 12. The check needs it
        // because the reservation is counted in samples.
        std::uint64_t width = 0;
        for (std::uint32_t bytes : _logging._bytesPerSample) width += bytes;
        const auto& file = _filePath.getCoercedValue();
        checkLogReservation(std::u16string(file.data(), file.size()), _logging._preallocationSizeInSamples,
                            width, status);
        if (status.isFatal()) return;
      }
      _logging._loggingOperation = static_cast<std::uint32_t>(_loggingOperation.getCoercedValue());
      const auto& group = _groupName.getCoercedValue();
      const auto& path = _filePath.getCoercedValue();
      _logging._writerName.assign(group.data(), group.size());
      _logging._filePath.assign(path.data(), path.size());
      // Set before the add, so that _removeLogging also takes back an add that fails.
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

// Does nothing here; prepare calls it once mode and write size are settled.
void tTransferStrategyExpert::_prepareLogging(std::int32_t, std::uint64_t, tStatus2&) {}

// The order of the entries carries the meaning: first the attribute that conflicts with its value,
// then the logging mode with its value, with a line break between the pairs.
void tTransferStrategyExpert::_raiseLoggingConflict(tAttributeID id, std::uint64_t value, std::int32_t mode,
                                                    tStatus2& status) {
  raise(status, kErrorLoggingSettingConflict,
        {{kUsageText, u"  "},
         {kUsageNewline, std::u16string()},
         {kUsageAttribute, tPropertyID{id}},
         {kUsageAttributeValue, value},
         {kUsageNewline, std::u16string()},
         {kUsageAttribute, tPropertyID{kAttrLoggingMode}},
         {kUsageAttributeValue, nQWKVRF100::tEnumProperty{kAttrLoggingMode, mode}}});
}

// Asks about the same six attributes that prepare marks. A new logging attribute belongs in both
// lists and in the owner list of initialize.
bool tTransferStrategyExpert::areLoggingAttributesVerified() const {
  return _loggingMode.isVerified() && _loggingOperation.isVerified() && _groupName.isVerified() &&
         _filePath.isVerified() && _fileWriteSize.isVerified() && _preallocationSize.isVerified();
}

// Needs both a mode that is on now and settings that were added. A mode switched on after prepare
// does not count, since there is no primitive to address yet. An error while refreshing stays in
// the local status.
bool tTransferStrategyExpert::isLoggingActive() {
  tStatus2 refresh;
  return _refreshedLoggingMode(refresh) != static_cast<std::uint64_t>(kLoggingModeOff) &&
         _logging._isAdded == 1;
}

void tTransferStrategyExpert::_append(tControlList& list, std::uint32_t primitive, std::uint32_t code,
                                      tStatus2& status) {
  list.add(nQWHXT100::tControlOperation{primitive, code}, status);
}

// The codes 1 to 4 in these methods stand for commit, start, stop and uncommit. Simulated streams
// get neither a commit nor an uncommit from here.
void tTransferStrategyExpert::addCommitOperations(tControlList& list, tStatus2& status) {
  if (status.isFatal() || !_prepared) return;
  _append(list, _transferPrimitiveID, 1, status);
  if (isLoggingActive()) _append(list, _loggingPrimitiveID, 1, status);
}

void tTransferStrategyExpert::addStartOperations(tControlList& list, tStatus2& status) {
  if (status.isFatal() || !_prepared) return;
  _append(list, _transferPrimitiveID, 2, status);
  if (isLoggingActive()) _append(list, _loggingPrimitiveID, 2, status);
  // Listed last, so the transfer and the logger come before the simulated primitives in the start
  // list.
  _appendSimulated(list, 2, status);
}

// A buffered stream gets two operations, user-mode first and then simulated. For an unbuffered one
// the stream ID is the simulated ID, so the test fails and it gets one, plus one under the
// kernel-mode ID when a pulse generator is deployed there.
void tTransferStrategyExpert::_appendSimulated(tControlList& list, std::uint32_t code, tStatus2& status) {
  for (const tSimulatedStreamDeploymentInformation& stream : _simulatedStreams) {
    if (stream.getStreamPrimitiveID() == stream.getUserModePrimitiveID())
      _append(list, stream.getUserModePrimitiveID(), code, status);
    _append(list, stream.getSimulatedPrimitiveID(), code, status);
    if (stream.isGeneratingPulses()) _append(list, stream.getKernelModePrimitiveID(), code, status);
  }
}

// Separate from the start code that addStartOperations gives the logger, so a caller can place the
// two at different points.
void tTransferStrategyExpert::addLoggingStartOperation(tControlList& list, tStatus2& status) {
  if (!status.isFatal() && isLoggingActive()) _append(list, _loggingPrimitiveID, 355, status);
}

void tTransferStrategyExpert::addLoggingStopOperation(tControlList& list, tStatus2& status) {
  if (!status.isFatal() && _prepared && isLoggingActive()) _append(list, _loggingPrimitiveID, 356, status);
}

// The logger gets no code here; addLoggingStopOperation is the one that stops it.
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

// Needs a successful prepare, as the requests go to the primitives by ID. The 64-bit answers are
// kept until release or reset sets them to 0.
void tTransferStrategyExpert::reserve(tStatus2& status) {
  if (status.isFatal() || !_prepared) return;
  // The reply block works on the local bytes, so the number is read out before the lambda returns.
  // A failed request gives 0.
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

// Errors go to a status of their own and do not fail the caller; _sectorSizeInUse then falls back
// to the default. When the caller's status already holds an error, that one is noted, unless an
// earlier one is there.
void tTransferStrategyExpert::_refreshSectorSize(const tStatus2& status) {
  if (status.isFatal()) {
    if (_sectorSizeStatus.code == 0) _sectorSizeStatus = status;
    return;
  }
  // Starts afresh, so that a path that was wrong before and is right now counts again.
  _sectorSizeStatus = tStatus2();
  _refresh(_filePath, _sectorSizeStatus);
  const auto& path = _filePath.getCoercedValue();
  if (queryDiskSectorSize(std::u16string(path.data(), path.size()), _sectorSize) != 0 &&
      _sectorSizeStatus.isNotFatal())
    raise(_sectorSizeStatus, kErrorLogFileNotFound);
}

void tTransferStrategyExpert::_refresh(nQWMEL200::tAttributeBase& attribute, tStatus2& status) {
  if (auto* strategy = attribute.getRetrievalStrategy(); strategy && status.isNotFatal())
    strategy->retrieve(attribute, status);
}

// The result is not 0, which matters because nextMultipleAbove divides by it.
std::uint64_t tTransferStrategyExpert::_sectorSizeInUse() const {
  return _sectorSizeStatus.isFatal() || _sectorSize == 0 ? kDefaultSectorSize : _sectorSize;
}

// Four sectors make a block, so that a quarter of the buffer, from which prepare derives its write
// size, is a whole number of sectors. With sectors of 512 the block is 2048: no known rate gives
// 14336, a rate of 50000 gives 104448, and 500000 gives 250000 and then 251904.
std::uint64_t tTransferStrategyExpert::_loggingBufferSize(const tAttributeVector& rates, tStatus2& status) {
  const std::uint64_t blocks = 4 * _sectorSizeInUse();
  auto* rate = firstOf<double>(rates);
  if (!rate || rate->getValueState() == nQWMEL200::kValueStateDefault)
    return nextMultipleAbove(kLoggingBufferBase, blocks);
  _refresh(*rate, status);
  const double r = rate->getCoercedValue();
  if (r >= 0 && r <= 100) return kLoggingBufferAtLowRates;
  if (r > 10000 && r <= 200000) return nextMultipleAbove(kLoggingBufferAtHighRates, blocks);
  if (r > 200000) return nextMultipleAbove(static_cast<std::uint64_t>(r / 2), blocks);
  // Reached by rates above 100 up to 10000, and by a negative rate.
  return nextMultipleAbove(kLoggingBufferBase, blocks);
}

// Returns true when logging has taken charge of the input buffer sizes. That needs a mode that is
// on and a continuous, clocked acquisition; in other cases the sizes are left alone, or given back
// once logging is off.
bool tTransferStrategyExpert::updateLogging(nQWMAS100::iStrategyInterfaceProvider* provider,
                                            tStatus2& status) {
  if (status.isFatal()) return false;
  const auto mode = static_cast<std::int32_t>(_refreshedLoggingMode(status));
  bool sized = false;
  using tU64Attribute = nQWMEL200::tAttribute<std::uint64_t>;
  using tI32Attribute = nQWMEL200::tAttribute<std::int32_t>;
  if (mode == kLoggingModeOff) {
    if (_bufferSizeSetByLogging) {
      auto* buffers = strategyInterface<nQWMAS100::iMultiDeviceBufferAttributeAccessor>(provider, status);
      tAttributeVector sizes;
      if (buffers) buffers->getBufferAttributes(kAttrInputBufferSize, {}, sizes, status);
      for (nQWMEL200::iAttribute* each : sizes) {
        auto* size = nQWOBK100::classCast<tU64Attribute>(each);
        // A size that the user has chosen in the meantime is not logging's to give back.
        if (size && size->getValueState() != nQWMEL200::kValueStateUserDesired && status.isNotFatal())
          size->revertToDefault(status);
      }
      // After an error the flag stays set, so the next call tries again.
      if (status.isNotFatal()) _bufferSizeSetByLogging = 0;
    }
  } else {
    _refreshSectorSize(status);
    auto* timing = strategyInterface<nQWMAS100::iMultiDeviceTimingExpert>(provider, status);
    tAttributeVector modes, timingTypes;
    if (timing) timing->getTimingAttributes(kAttrSampleMode, modes, status);
    tI32Attribute* sampleMode = firstOf<std::int32_t>(modes);
    if (sampleMode) _refresh(*sampleMode, status);
    const bool continuous = sampleMode && sampleMode->getCoercedValue() == kSampleModeContinuous;
    if (continuous && timing) timing->getTimingAttributes(kAttrTimingType, timingTypes, status);
    tI32Attribute* timingType = firstOf<std::int32_t>(timingTypes);
    // On-demand timing has no sample clock to fill a buffer, so its size is not touched.
    if (continuous && timingType && timingType->getUserDesiredValue() != kTimingOnDemand &&
        status.isNotFatal()) {
      auto* buffers = strategyInterface<nQWMAS100::iMultiDeviceBufferAttributeAccessor>(provider, status);
      tAttributeVector sizes;
      if (buffers) buffers->getBufferAttributes(kAttrInputBufferSize, {}, sizes, status);
      for (nQWMEL200::iAttribute* each : sizes) {
        auto* size = nQWOBK100::classCast<tU64Attribute>(each);
        if (!size) continue;
        // One size chosen by the user ends the loop; the devices after it keep the sizes they
        // have.
        if (size->getValueState() == nQWMEL200::kValueStateUserDesired || status.isFatal()) break;
        tAttributeVector rates;
        timing->getTimingAttributes(kAttrSampleRate, rates, status);
        const std::uint64_t wanted = _loggingBufferSize(rates, status);
        if (status.isFatal()) break;
        // The set is committed and, when that fails, undone by the attribute itself.
        if (size->getValueState() != nQWMEL200::kValueStateSetByDriver ||
            size->getUserDesiredValue() != wanted || size->getCommittalStrategy())
          size->setUserDesiredValue(nQWMEL200::kValueStateSetByDriver, wanted, status);
      }
      // A device without the attribute counts as handled; the error is cleared below.
      if (status.isNotFatal() || status.code == kErrorAttributeNotSupported) {
        _bufferSizeSetByLogging = 1;
        sized = true;
      }
    }
  }
  // An attribute that a device does not have is no failure here.
  if (status.code == kErrorAttributeNotSupported) nQWKVRF100::clearStatus(status);
  return sized;
}

// Forgets the answers that reserve fetched. The primitives themselves stay until reset, so reserve
// can ask them again.
void tTransferStrategyExpert::release(tStatus2&) {
  _transferSupervisor = 0;
  _loggingSupervisor = 0;
}

}  // namespace nQWMSEL200
