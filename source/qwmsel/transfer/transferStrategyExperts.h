#pragma once

/// The read and write sides of a channel task's transfer. Each holds the attributes of its side (time-out,
/// where reads or writes begin and the offset from there, positions and counts that the runtime reports)
/// and is their committal and retrieval strategy: a committed value goes to the transfer controllers of
/// the task's transfer primitive, and a value that is read comes from them. The input side also knows the
/// number of samples that a read of the default count takes. Task thread only.

#include "qwkvra/attributes/streamBuffers.h"
#include "qwkvra/streamExpertValues.h"
#include "qwmel/attributes/tAttributeEnum.h"
#include "qwmsel/transfer/tTransferStrategyExpert.h"
#include "qwmsrl/core/transferController.h"

namespace nQWHXT100 {
class iControlParameterBlock;
}

namespace nQWMSEL200 {

/// A value that the runtime reports: refreshed by its retrieval strategy, never set by a client.
template <class T>
class tReportedAttribute : public nQWMEL200::tAttribute<T> {
 public:
  using nQWMEL200::tAttribute<T>::tAttribute;
  void setReportedValue(const T& value) { this->_coerced = value; }
};

class tInputTransferStrategyExpert : public tTransferStrategyExpert,
                                     public nQWMEL200::iAttributeCommittalStrategy,
                                     public nQWMEL200::iAttributeRetrievalStrategy {
 public:
  tInputTransferStrategyExpert();

  void initialize(nQWMEL200::iTaskFacade& facade, tStatus2& status) override;
  void addStream(const tTerminal& terminal, const tExtendedTerminal& record, tStatus2& status) override;
  void reset(tStatus2& status) override;
  void prepare(tStatus2& status) override;
  void reserve(tStatus2& status) override;
  void release(tStatus2& status) override;
  void exportUserDesiredAttributes(nQWOBK100::iObjectWriter& writer, tStatus2& status) override;
  nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2& status) override;
  std::uint32_t commit(nQWMEL200::iAttribute& attribute, tStatus2& status) override;
  void retrieve(nQWMEL200::iAttribute& attribute, tStatus2& status) override;
  /// The six of the base and the samples per file (12260), which reach the runtime only through a new
  /// preparation.
  bool areLoggingAttributesVerified() const override;

  /// All ones for a continuous stream; meaningful after the last addStream.
  std::int64_t getDefaultReadCount() const { return _defaultReadCount; }
  bool isFiniteRead() const { return _finiteRead != 0; }
  /// The samples per channel that a finite, buffered run holds; 0 when the stream holds no such bound
  /// (continuous, unbuffered or on demand).
  std::uint64_t getFiniteRunLength() const { return _finiteRunLength; }
  tStatusCode getPendingReadError() const { return _pendingReadError; }
  nQWMEL200::tAttribute<std::uint32_t>& getReadSetting4629() { return _setting4629; }
  tReportedAttribute<std::uint64_t>& getAvailableSamples() { return _available; }

 protected:
  void _prepareLogging(std::int32_t mode, std::uint64_t writeSize, tStatus2& status) override;

 private:
  void _applyTimeout(tStatus2& status);
  void _applyRelativeTo(tStatus2& status);
  void _applyOffset(tStatus2& status);
  /// A read position that logging holds fixed names the task whose position it is.
  void _nameTaskOfFixedPosition(tStatus2& status) const;
  /// -201298 when reads of 4629 = 1 meet logging without reading.
  void _checkReadSettingAgainstLogging(tStatus2& status);
  /// Sends `code` (with `input`, may be null) to the logging primitive when it runs; -200457, naming the
  /// attribute `id`, without a reserved transfer.
  void _controlLogging(tAttributeID id, std::uint32_t code, nQWHXT100::iControlParameterBlock* input,
                       tStatus2& status);
  void _sendLoggingPaused(tStatus2& status);
  /// A new log file path for the running logger, which takes it at the next new file.
  void _sendFilePath(tStatus2& status);
  /// Where read positions go: the logging primitive's controller once the user has set where reads begin
  /// on a logging task, else the transfer's.
  nQWMSRL100::iBufferInputStreamTransferController* _positionController() const;

  nQWMSRL100::iInputStreamTransferController* _input = nullptr;
  nQWMSRL100::iBufferInputStreamTransferController* _bufferedInput = nullptr;
  nQWMSRL100::iBufferInputStreamTransferController* _loggingBufferedInput = nullptr;
  nQWMEL200::tAttribute<std::uint32_t> _setting4629;
  nQWMEL200::tAttribute<std::uint32_t> _loggingPaused;
  nQWMEL200::tAttribute<std::uint64_t> _samplesPerFile;
  nQWMEL200::tAttribute<std::uint32_t> _startNewFile;
  nQWMEL200::tAttribute<double> _timeout;
  nQWMEL200::tAttributeEnum<nQWKVRA100::tReadRelativeTo> _relativeTo;
  nQWMEL200::tAttribute<std::int64_t> _offset;
  tReportedAttribute<std::uint64_t> _available;
  tReportedAttribute<std::uint64_t> _position;
  tReportedAttribute<std::uint64_t> _acquired;
  std::uint32_t _bufferInputMode = kReadRelativeToCurrentReadPosition;
  std::int64_t _defaultReadCount = 0;
  std::uint32_t _finiteRead = 0;
  std::uint64_t _finiteRunLength = 0;
  tStatusCode _pendingReadError = 0;
};

class tOutputTransferStrategyExpert : public tTransferStrategyExpert,
                                      public nQWMEL200::iAttributeCommittalStrategy,
                                      public nQWMEL200::iAttributeRetrievalStrategy {
 public:
  tOutputTransferStrategyExpert();

  void initialize(nQWMEL200::iTaskFacade& facade, tStatus2& status) override;
  void reset(tStatus2& status) override;
  void reserve(tStatus2& status) override;
  void release(tStatus2& status) override;
  void exportUserDesiredAttributes(nQWOBK100::iObjectWriter& writer, tStatus2& status) override;
  nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2& status) override;
  std::uint32_t commit(nQWMEL200::iAttribute& attribute, tStatus2& status) override;
  void retrieve(nQWMEL200::iAttribute& attribute, tStatus2& status) override;

 private:
  void _applyTimeout(tStatus2& status);
  void _applyRelativeTo(tStatus2& status);
  void _applyOffset(tStatus2& status);

  nQWMSRL100::iOutputStreamTransferController* _output = nullptr;
  nQWMSRL100::iBufferOutputStreamTransferController* _bufferedOutput = nullptr;
  nQWMEL200::tAttribute<double> _timeout;
  nQWMEL200::tAttributeEnum<nQWKVRA100::tWriteRelativeTo> _relativeTo;
  nQWMEL200::tAttribute<std::int64_t> _offset;
  tReportedAttribute<std::uint64_t> _spaceAvailable;
  tReportedAttribute<std::uint64_t> _totalGenerated;
  tReportedAttribute<std::uint64_t> _position;
  nQWMEL200::tAttribute<std::uint32_t> _timingChecksRelaxed;
};

}  // namespace nQWMSEL200
