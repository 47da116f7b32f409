#pragma once

/// One direction of a channel task's transfer: it collects the task's streams (terminals with their
/// collected parameters), fills the transfer-strategy and logging primitive settings, adds and removes
/// them in the task's runtime specification, names their control operations for the task's sequences and
/// fetches the supervisors' controllers while the task is reserved. It also maps a stream's primitive ID
/// to its position among the transfer's streams for the scalers. The input and output experts derive from
/// it (transferStrategyExperts.h). Task thread only; no lock.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmel/attributes/tAttributeEnum.h"
#include "qwmel/interfaces/capabilities.h"
#include "qwmsel/expressions/iExpression.h"
#include "qwmsel/proxy/tProxyExpert.h"
#include "qwmsel/simulated/simulatedDeployment.h"
#include "qwmsrl/compression/transferSettings.h"

namespace nQWMEL200 {
class iTaskFacade;
}

namespace nQWMAS100 {
class iStrategyInterfaceProvider;
}

namespace nQWMSEL200 {

using nQWKVRS100::tCaseInsensitiveWString;

class tExtendedTerminal;
class tTerminal;

using tControlList = nQWMEL200::iItemAdder<nQWHXT100::tControlOperation>;

class tTransferStrategyExpert : public iPrimitiveIDToStreamIDMap {
 public:
  tTransferStrategyExpert();
  ~tTransferStrategyExpert() override = default;
  tTransferStrategyExpert(const tTransferStrategyExpert&) = delete;
  tTransferStrategyExpert& operator=(const tTransferStrategyExpert&) = delete;

  /// All ones for a primitive ID of no added stream.
  std::uint32_t getStreamID(const std::uint32_t& primitiveID) const override;
  virtual void initialize(nQWMEL200::iTaskFacade& facade, tStatus2& status);
  virtual void addStream(const tTerminal& terminal, const tExtendedTerminal& record, tStatus2& status);
  void setTag(const std::uint32_t& value, tStatus2& status);
  /// Removes the primitives and forgets the streams, whether prepared or not.
  virtual void reset(tStatus2& status);
  /// Removes the primitives of the simulated terminals that no stream added since the last reset names,
  /// so that the runtime neither runs them nor waits for them.
  void withdrawUnusedDeployments();
  /// Adds the transfer primitive and, with logging on, the logging primitive; replaces earlier ones.
  virtual void prepare(tStatus2& status);
  void addCommitOperations(tControlList& list, tStatus2& status);
  void addStartOperations(tControlList& list, tStatus2& status);
  void addLoggingStartOperation(tControlList& list, tStatus2& status);
  void addLoggingStopOperation(tControlList& list, tStatus2& status);
  void addStopOperations(tControlList& list, tStatus2& status);
  void addUncommitOperations(tControlList& list, tStatus2& status);
  virtual void reserve(tStatus2& status);
  virtual void release(tStatus2& status);
  /// With logging on, sizes the input buffer of every device whose size the user left alone for a
  /// continuous, clocked task (value state 2), through the provider's strategy; with logging off, gives
  /// back the sizes it set. True when it set them.
  bool updateLogging(nQWMAS100::iStrategyInterfaceProvider* provider, tStatus2& status);
  virtual void exportUserDesiredAttributes(nQWOBK100::iObjectWriter& writer, tStatus2& status) = 0;
  virtual nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2& status) = 0;

  std::uint32_t getTotalRawDataWidth() const { return _totalRawDataWidth; }
  /// The number of streams added since the last reset.
  std::size_t getStreamCount() const { return _streamMap.size(); }
  std::uint32_t getTransferPrimitiveID() const { return _transferPrimitiveID; }
  std::uint32_t getLastSimulatedPrimitiveID() const { return _lastSimulatedPrimitiveID; }
  /// The deployments of the side's simulated streams, in the order of the last streams added.
  const std::vector<tSimulatedStreamDeploymentInformation>& getSimulatedStreams() const {
    return _simulatedStreams;
  }
  nQWMSRL100::tLoggingPrimitiveSettings& getLoggingSettings() { return _logging; }
  bool isPrepared() const { return _prepared != 0; }
  /// The logging mode attribute (11973) and the other five logging attributes.
  nQWMEL200::tAttributeEnum<std::int32_t>& getLoggingMode() { return _loggingMode; }
  virtual bool areLoggingAttributesVerified() const;
  bool isLoggingActive();

 protected:
  nQWMEL200::iTaskFacade* _facade = nullptr;
  std::uint64_t _transferSupervisor = 0;
  std::uint64_t _loggingSupervisor = 0;
  std::uint32_t _tag = 0;
  std::uint32_t _prepared = 0;
  std::uint32_t _totalRawDataWidth = 0;
  nQWMSRL100::tTransferStrategyPrimitiveSettings _transfer;
  std::uint32_t _transferPrimitiveID = 0xFFFFFFFF;
  nQWMSRL100::tLoggingPrimitiveSettings _logging;
  std::uint32_t _loggingPrimitiveID = 0xFFFFFFFF;
  std::string _transferSupervisorClassName;
  nQWMEL200::tAttributeEnum<std::int32_t> _loggingMode;
  nQWMEL200::tAttributeEnum<std::int32_t> _loggingOperation;
  nQWMEL200::tAttribute<tCaseInsensitiveWString> _groupName;
  nQWMEL200::tAttribute<tCaseInsensitiveWString> _filePath;
  nQWMEL200::tAttribute<std::uint64_t> _fileWriteSize;
  nQWMEL200::tAttribute<std::uint64_t> _preallocationSize;
  std::uint64_t _smallestBufferSize = 0;
  double _sampleRate = 0;
  std::uint32_t _largestRawDataWidth = 0;
  std::uint32_t _channelType = 0;
  std::map<std::uint32_t, std::uint32_t> _streamMap;
  std::uint32_t _lastSimulatedPrimitiveID = 0xFFFFFFFF;
  /// Relays for streams in other environments or of a remote runtime; `_proxiesBuilt` once one was made.
  tProxyExpert _proxies;
  std::uint32_t _proxiesBuilt = 0;
  /// One deployment per simulated terminal primitive ID, kept across resets so that the next addStream
  /// of the same terminal changes its primitives in place.
  std::map<std::uint32_t, tSimulatedStreamDeploymentInformation> _deployments;
  /// Copies of the deployments of the streams added since the last reset, in order.
  std::vector<tSimulatedStreamDeploymentInformation> _simulatedStreams;
  std::uint32_t _bufferSizeSetByLogging = 0;
  /// The outcome of the last sector-size query, and the size it found.
  tStatus2 _sectorSizeStatus;
  std::uint64_t _sectorSize = 512;

  /// The side's own checks of a logging preparation, before the logging primitive is added with the
  /// write size `writeSize`.
  virtual void _prepareLogging(std::int32_t mode, std::uint64_t writeSize, tStatus2& status);
  /// Runs the attribute's own retrieval strategy, if any: verification and reserve read current values
  /// too, where the attribute framework's retrieval step would refuse.
  static void _refresh(nQWMEL200::tAttributeBase& attribute, tStatus2& status);
  /// -201298: the attribute `id`, set to `value`, does not go with the logging mode `mode`.
  static void _raiseLoggingConflict(tAttributeID id, std::uint64_t value, std::int32_t mode,
                                    tStatus2& status);

 private:
  void _appendSimulated(tControlList& list, std::uint32_t code, tStatus2& status);
  /// The primitive that the transfer reads or writes for `terminal`, whose stream is now `source`: the
  /// proxy of a relay when the stream lies in a kernel-mode environment or the runtime is remote.
  std::uint32_t _relayedSource(const tTerminal& terminal, std::uint32_t source, bool simulated,
                               tStatus2& status);
  void _removeProxies(tStatus2& status);
  void _removeTransfer(tStatus2& status);
  void _removeLogging(tStatus2& status);
  void _validateLogging(tStatus2& status);
  std::uint64_t _refreshedLoggingMode(tStatus2& status);
  void _append(tControlList& list, std::uint32_t primitive, std::uint32_t code, tStatus2& status);
  /// The sector size of the disk that holds the log file; a failed query leaves 512 in use.
  void _refreshSectorSize(const tStatus2& status);
  std::uint64_t _sectorSizeInUse() const;
  /// The input buffer size that logging wants at the rate of `rates`' first attribute.
  std::uint64_t _loggingBufferSize(const std::vector<nQWMEL200::iAttribute*>& rates, tStatus2& status);
};

/// The environment of kind 1 on this machine, in which the experts' primitives run.
const nQWHXT100::tEnvironmentID& localUserModeEnvironment();

}  // namespace nQWMSEL200
