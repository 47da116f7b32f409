#pragma once

/// The runtime primitive that writes a task's input to a log file. It stands between the task's own
/// transfer strategy (the primitive that its settings link) and the caller:
/// - log only (15844): a worker thread reads the stream chunk by chunk through the task's strategy and logs
///   every chunk; the caller cannot read.
/// - log when reading (15842): no thread; every block that the caller reads is logged on the way.
/// The supervisor owns the log-file writer, the logging scaling strategy and the logging transfer strategy
/// that readers reach through controls 256 and 257.
///
/// The runtime drives it from one thread; in log-only mode the worker runs beside it. The three platform
/// sync objects order them: the start handshake, the run gate (the worker may read) and the idle signal
/// (the worker is not reading). Every start ends in a finished phase with the idle signal set and the done
/// action posted, however soon the stop comes.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qwkpwu/primitiveSupervisor.h"
#include "qwkpwu/softwareActions.h"
#include "qwmsrl/compression/transferSettings.h"
#include "qwmsrl/logging/iDataWriter.h"
#include "qwmsrl/logging/loggingScalingStrategies.h"
#include "qwmsrl/logging/loggingTransferStrategies.h"
#include "qwosku/sync.h"
#include "qwosku/threads.h"

namespace nQWMSRL100 {

/// Control codes of the logging primitive.
inline constexpr std::uint32_t kControlLoggingStart = 355;
inline constexpr std::uint32_t kControlLoggingStop = 356;
inline constexpr std::uint32_t kControlLoggingPause = 357;
inline constexpr std::uint32_t kControlLoggingResume = 358;
inline constexpr std::uint32_t kControlLoggingNewFilePath = 359;
inline constexpr std::uint32_t kControlLoggingNewFile = 360;

class tLoggingPrimitiveSupervisor final : public nQWHXT100::tPrimitiveSupervisorBase,
                                          public nQWOSK100::iThread {
  QW_CLASS(tLoggingPrimitiveSupervisor, nQWHXT100::iPrimitiveSupervisor)

 public:
  tLoggingPrimitiveSupervisor();
  ~tLoggingPrimitiveSupervisor() override;

  void initialize(const nQWHXT100::iPrimitiveSettings& settings, nQWHXT100::iPrimitiveRuntime& runtime,
                  tStatus2& status) override;
  /// -89000 for settings of another class.
  void applySettings(const nQWHXT100::iPrimitiveSettings& settings, tStatus2& status) override;
  void link(nQWHXT100::iPrimitiveSupervisorLookup& lookup, tStatus2& status) override;
  void attach(tStatus2& status) override;
  void detach(tStatus2& status) override;
  void unlink(tStatus2& status) override;
  void control(std::uint32_t code, nQWHXT100::iControlParameterBlock* input,
               nQWHXT100::iControlParameterBlock* output, tStatus2& status) override;
  /// Ends the worker's phase; the status is not touched.
  void abort(tStatus2& status) override;
  /// Waits for the worker to be idle, then writes what is pending; the status is not touched.
  void complete(tStatus2& status) override;

  /// The worker's body: runLoggingThread.
  void run() override { runLoggingThread(); }

  /// The write size for sector size `alignment` (Algorithms of the write size): a misaligned size is an
  /// error when alignment is required, is rounded down in continuous logging with an adjustable buffer,
  /// and is halved while a stream's block exceeds 16384000 bytes.
  static std::uint64_t adjustWriteSize(std::uint64_t writeSize, std::uint64_t alignment,
                                       std::uint32_t alignmentRequired, std::uint32_t continuous,
                                       std::uint32_t bufferAdjustable, std::uint64_t bufferSize,
                                       std::uint32_t largestWidth, tStatus2& status);

  iInputTransferStrategy* getLoggingTransferStrategy() const;
  tLoggingScalingStrategy* getLoggingScalingStrategy() const { return _scaling.get(); }
  std::uint64_t getWriteSize() const { return _writeSize; }
  std::uint64_t getLogged() const { return _logged; }

 private:
  bool _logOnly() const { return _loggingMode == kLoggingModeLog; }
  void _prepare(tStatus2& status);
  void _start(tStatus2& status);
  void _stop(tStatus2& status);
  void flushLogging(tStatus2& status);
  void closeLogFile(tStatus2& status);
  /// Keeps the files of the run that ends among the files opened, and ends the run's list.
  void _keepRunFiles();
  void startLoggingThread(tStatus2& status);
  void stopLoggingThread(tStatus2& status);
  /// Ends the current phase from the worker.
  void endLoggingPhase(tStatus2& status);
  void finishLoggingPhase();
  void runLoggingThread();
  void _runLoggingPhase();
  void _post(const nQWHXT110::tSoftwareAction& action);
  enum class tSyncOperation { wait, release, set, reset };
  void _sync(nQWOSK100::iSyncObject* object, tSyncOperation operation);
  void _mergeThreadStatus(tStatus2& status);

  nQWHXT100::iPrimitiveRuntime* _runtime = nullptr;
  nQWHXT110::iSoftwareActionStreamWritable* _actions = nullptr;
  std::uint32_t _primitiveID = nQWHXT100::kNoPrimitiveID;
  std::atomic<std::uint32_t> _donePosted{0};
  std::uint32_t _linkedID = nQWHXT100::kNoPrimitiveID;
  std::vector<std::uint32_t> _bytesPerSample;
  std::uint32_t _loggingMode = 0;
  std::uint32_t _loggingOperation = 0;
  /// The operation by which the writer opens files: the logging operation, except for a later run into the
  /// file that an earlier run of the same settings opened, which adds to what that run logged. Written here
  /// only while no run is active; during a run only the scaling strategy writes it, on the thread that
  /// opens the files.
  std::uint32_t _openOperation = 0;
  /// The files that runs of these settings opened, forgotten when a path is given anew.
  std::vector<std::u16string> _openedFiles;
  std::unique_ptr<tLoggingOnlyInputTransferStrategy> _transfer;
  iInputTransferStrategy* _data = nullptr;
  iTransferController* _controller = nullptr;
  nQWHXT100::iPrimitiveSupervisor* _linked = nullptr;
  std::unique_ptr<tLoggingScalingStrategy> _scaling;
  std::uint64_t _writeSize = 0;
  std::uint32_t _continuous = 0;
  std::uint64_t _totalSamples = 0;
  std::uint64_t _samplesPerFile = 0;
  std::uint64_t _bufferSize = 0;
  std::uint32_t _bufferAdjustable = 1;
  std::uint32_t _largestWidth = 0;
  std::uint32_t _onDemand = 0;
  std::atomic<std::uint64_t> _logged{0};
  std::uint32_t _fileOpen = 0;
  std::uint32_t _prepared = 0;
  std::uint64_t _preallocationBytes = 0;
  std::uint32_t _preallocationRequired = 0;
  std::uint32_t _alignmentRequired = 0;
  tTimingInformation _timing;
  std::vector<tScaler> _scalers;
  std::vector<std::uint64_t> _writerValues;
  tLogFileWriter _writer;
  std::u16string _filePath;
  std::u16string _writerName;
  tStatus2 _loopStatus;
  /// The first failure of a sync object or the thread controller, from either thread.
  std::atomic<std::int32_t> _threadCode{0};
  nQWOSK100::iSyncObject* _startHandshake = nullptr;
  nQWOSK100::iSyncObject* _runGate = nullptr;
  nQWOSK100::iSyncObject* _idle = nullptr;
  nQWOSK100::iThreadController* _thread = nullptr;
  std::atomic<std::uint32_t> _running{0};
  std::atomic<std::uint32_t> _active{0};
};

}  // namespace nQWMSRL100
