#pragma once

/// The scaling strategies of a logged input: every block of raw samples that the task's transfer strategy
/// reads passes through one of them. They gather blocks into chunks of the write size, write them through
/// the log-file writer, keep each file's timing, span the data over several files, and obey pause, resume
/// and new-file requests. The logging supervisor creates, configures and deletes them.
///
/// The log-only strategy serves the supervisor's worker thread; its control requests may come from the
/// control thread and take effect at the first block of a read. The log-when-reading strategy runs on the
/// caller's thread only.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qwmsrl/core/transferController.h"
#include "qwmsrl/logging/iDataWriter.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "qwosku/memBlock.h"
#include "qwosku/sync.h"

namespace nQWMSRL100 {

using nQWKVRF100::nQWSMCU100::iScaleWriter;
using nQWMSEL200::iDataWriter;

/// A platform lock held for a scope.
class tSyncLock {
 public:
  tSyncLock(nQWOSK100::iSyncObject* lock, tStatus2& status);
  ~tSyncLock();
  tSyncLock(const tSyncLock&) = delete;
  tSyncLock& operator=(const tSyncLock&) = delete;

 private:
  nQWOSK100::iSyncObject* _lock;
  bool _held = false;
};

class tLoggingScalingStrategy : public tScalingStrategy {
 public:
  tLoggingScalingStrategy();
  ~tLoggingScalingStrategy() override;
  tLoggingScalingStrategy(const tLoggingScalingStrategy&) = delete;
  tLoggingScalingStrategy& operator=(const tLoggingScalingStrategy&) = delete;

  void scale(std::uint64_t, std::uint64_t, std::uint64_t, const std::vector<std::uint8_t*>&,
             const std::vector<std::uint32_t>&, tStatus2&) override {}

  /// Writes what the blocks hold, then completes the files closed before their t0 was known.
  virtual void flushPending(tStatus2& status) = 0;
  virtual void setOnDemandFlag(std::uint32_t flag, tStatus2& status);
  virtual void pause(tStatus2&) {}
  virtual void resume(tStatus2&) {}
  /// `samplesPerFile` 0: one file. Otherwise later files are named after `path` without its extension.
  virtual void setFileSpanning(const std::u16string& path, std::uint64_t samplesPerFile, tStatus2& status);
  virtual void requestNewFile(tStatus2&) {}
  /// The path of the next file, which the writers open by the logging file operation `operation`.
  virtual void setNewFilePath(const std::u16string&, std::uint32_t, tStatus2&) {}
  /// Whether a path given since its file was opened waits for a new file that a run should open instead;
  /// forgets the path, its operation and any new file asked for.
  virtual bool takeNewFilePath() { return false; }
  /// The timing of the data written so far, through `writer`.
  virtual void writeFileTiming(iScaleWriter& writer, tStatus2& status);
  virtual void writeCurrentFileTiming(tStatus2& status);

  // Set by the supervisor before the strategy is used.
  void setWriters(iScaleWriter* scaleWriter, iDataWriter* dataWriter);
  /// The operation by which the writers open files. The file of a path given anew sets it to the path's
  /// operation just before it is opened, on the thread that opens it: a run's worker owns it while it runs.
  void setFileOperation(std::uint32_t* operation) { _fileOperation = operation; }
  void setTiming(tTimingInformation* timing) { _timing = timing; }
  void setWriteSize(std::uint32_t samples) { _writeSize = samples; }
  void setSectorSize(std::uint32_t bytes) { _sectorSize = bytes; }
  void setChunkAligned(std::uint32_t aligned) { _chunkAligned = aligned; }
  /// One block of write size × width bytes per stream, aligned to the sector size.
  void allocateBlocks(const std::vector<std::uint32_t>& widths, tStatus2& status);
  void freeBlocks();

  /// For a new run: no length described yet, nothing pending, nothing written to the file.
  void forgetConfiguredLength() { _lastConfiguredLength = 0; }
  void resetRun() {
    _pending = 0;
    _started = 0;
    _samplesSinceT0 = 0;
    _writeFailure.clear();
  }
  /// The files of a run: the one open as it starts, then each that it opens. A file outside a run is
  /// nobody's.
  void fileOpened(const std::u16string& path);
  void beginRunFiles();
  void endRunFiles();
  /// Whether a new file path `path` leads to a file that the run has written or writes now: the path
  /// itself, or with spanning a later file named after it. Replacing such a file would lose what the run
  /// logged into it.
  bool leadsToAFileOfTheRun(const std::u16string& path);
  std::vector<std::u16string> getRunFiles();
  std::uint32_t isStarted() const { return _started; }
  std::uint64_t getPending() const { return _pending; }
  std::uint32_t getWriteSize() const { return _writeSize; }
  std::uint32_t isChunkAligned() const { return _chunkAligned; }
  const std::u16string& getBaseName() const { return _baseName; }
  std::uint32_t getFileIndex() const { return _fileIndex; }
  const std::vector<std::uint32_t>& getWidths() const { return _widths; }

 protected:
  struct tDetachedFile {
    std::unique_ptr<iScaleWriter> writer;
    std::uint64_t samples = 0;
    std::uint32_t started = 0;
  };

  void configureWrite(std::uint64_t length, tStatus2& status);
  void writePartial(const std::vector<std::uint8_t*>& pointers, std::uint64_t length, tStatus2& status);
  /// A full chunk as it lies: `pointers` hold write size samples of each stream.
  void _writeFullChunk(const std::vector<std::uint8_t*>& pointers, tStatus2& status);
  /// Copies `count` samples of each stream from sample `from` of `pointers` to sample `to` of the blocks.
  void _copyToBlocks(const std::vector<std::uint8_t*>& pointers, std::uint64_t from, std::uint64_t count,
                     std::uint64_t to);
  /// The name of the next file; `operation`, if any, opens the next file that takes the name.
  void setBaseName(const std::u16string& path, std::optional<std::uint32_t> operation, tStatus2& status);
  /// Forgets the operation of a path given anew, whose file was opened otherwise.
  void forgetNewPathOperation();
  void startNewFile(tStatus2& status);
  /// Gives the closed files their timing once t0 is known; `final` closes them in any case.
  void completeDetachedFiles(bool final, tStatus2& status);
  /// The timing's t0 for the next samples: unknown again.
  void _forgetT0() {
    if (_timing) _timing->clear();
    _samplesSinceT0 = 0;
  }
  /// Keeps the failure of a raw write: the file then holds every sample before it, and nothing more of the
  /// run may follow them there.
  void _keepWriteFailure(const tStatus2& status) {
    if (status.isFatal() && !_writeFailure.isFatal()) _writeFailure = status;
  }
  /// Counts samples written to the current file.
  void _countWritten(std::uint64_t samples) {
    _samplesInFile += samples;
    _samplesSinceT0 += samples;
  }
  bool _spanning() const { return _samplesPerFile != 0; }

  std::uint32_t _writeSize = 0;
  std::uint32_t _started = 0;
  /// The first raw write of the run that failed; cleared for a new run.
  tStatus2 _writeFailure;
  std::uint32_t _chunkAligned = 0;
  std::vector<std::uint8_t*> _blockPointers;
  std::vector<std::uint32_t> _blockBytes;
  std::uint64_t _totalBlockBytes = 0;
  std::uint64_t _pending = 0;
  iDataWriter* _dataWriter = nullptr;
  iScaleWriter* _scaleWriter = nullptr;
  std::uint32_t* _fileOperation = nullptr;
  std::uint32_t _configureNeeded = 0;
  std::uint32_t _onDemand = 0;
  tTimingInformation* _timing = nullptr;
  std::vector<std::uint32_t> _widths;
  std::uint64_t _samplesPerFile = 0;
  std::uint64_t _samplesInFile = 0;
  /// Samples per channel written to the current file since the timing's t0 was last forgotten: what t0
  /// advances by at the next file, which after a resume is fewer than the file holds.
  std::uint64_t _samplesSinceT0 = 0;
  std::u16string _baseName;
  std::uint32_t _fileIndex = 0;
  std::uint32_t _sectorSize = 0;
  std::uint64_t _lastConfiguredLength = 0;
  std::uint64_t _writeBytes = 0;
  std::vector<std::uint32_t> _writeByteCounts;
  std::vector<std::unique_ptr<nQWOSK100::tMemBlockReferenceBase>> _blocks;
  std::vector<tDetachedFile> _detached;
  /// Guarded by the name lock: the file open now, the files of the current run, and the operation of a
  /// path given anew until its file is opened.
  std::u16string _currentFile;
  std::vector<std::u16string> _runFiles;
  std::optional<std::uint32_t> _newPathOperation;
  /// Guarded by the index lock.
  std::uint32_t _baseEstablished = 1;
  nQWOSK100::iSyncObject* _nameLock = nullptr;
  nQWOSK100::iSyncObject* _indexLock = nullptr;
};

class tLoggingOnlyScalingStrategy final : public tLoggingScalingStrategy {
 public:
  tLoggingOnlyScalingStrategy();
  ~tLoggingOnlyScalingStrategy() override;

  void scale(std::uint64_t samplesPerChannel, std::uint64_t start, std::uint64_t count,
             const std::vector<std::uint8_t*>& rawData, const std::vector<std::uint32_t>& bytesPerSample,
             tStatus2& status) override;
  void flushPending(tStatus2& status) override;
  /// -50150: a log-only strategy records no time stamps.
  void setOnDemandFlag(std::uint32_t flag, tStatus2& status) override;
  void pause(tStatus2& status) override;
  void resume(tStatus2& status) override;
  void setFileSpanning(const std::u16string& path, std::uint64_t samplesPerFile, tStatus2& status) override;
  void requestNewFile(tStatus2& status) override;
  void setNewFilePath(const std::u16string& path, std::uint32_t operation, tStatus2& status) override;
  /// A path that spanned files follow is no file of its own: only a path without spanning is taken.
  bool takeNewFilePath() override;
  void writeCurrentFileTiming(tStatus2& status) override;

  std::uint32_t isPaused() const { return _paused; }

 private:
  /// False when the block is to be dropped.
  bool applyControlRequests(bool first, std::uint64_t samplesPerChannel, tStatus2& status);

  std::uint32_t _paused = 0;
  std::uint32_t _pauseRequested = 0;
  std::uint32_t _resumeRequested = 0;
  std::uint32_t _newFileRequested = 0;
  /// A path given since the file of the run was opened.
  std::uint32_t _newPathSet = 0;
  std::uint32_t _controlPending = 0;
  nQWOSK100::iSyncObject* _requestLock = nullptr;
  /// Set by the control thread, read by the worker at every block.
  std::atomic<std::uint32_t> _armed{0};
};

class tLoggingWhenReadingScalingStrategy final : public tLoggingScalingStrategy {
 public:
  tLoggingWhenReadingScalingStrategy() = default;

  /// Before each read: where the samples go on after they are logged (a strategy, or else an array).
  void setCallerScaling(iScalingStrategy* scaling) { _callerScaling = scaling; }
  void setCallerArray(std::uint8_t* array) { _callerArray = array; }

  void scale(std::uint64_t samplesPerChannel, std::uint64_t start, std::uint64_t count,
             const std::vector<std::uint8_t*>& rawData, const std::vector<std::uint32_t>& bytesPerSample,
             tStatus2& status) override;
  void flushPending(tStatus2& status) override;
  void setOnDemandFlag(std::uint32_t flag, tStatus2& status) override;
  void pause(tStatus2& status) override;
  void resume(tStatus2& status) override;
  /// -229601 unless a new file path was set first.
  void requestNewFile(tStatus2& status) override;
  void setNewFilePath(const std::u16string& path, std::uint32_t operation, tStatus2& status) override;
  /// A path that spanned files follow is no file of its own: only a path without spanning is taken.
  bool takeNewFilePath() override;
  void writeCurrentFileTiming(tStatus2& status) override;

  std::uint32_t isPaused() const { return _paused; }
  /// The caller's strategy ends the read as it would without logging.
  void endScaling(std::uint64_t requested, std::uint64_t read, tStatus2& status) override;

 private:
  /// Logs `length` samples of each stream at `pointers`; returns whether anything was written.
  bool writeBlock(std::vector<std::uint8_t*> pointers, std::uint64_t length, tStatus2& status);
  /// Keeps the read's t0 as the time stamp of the block just logged; a full batch goes to the file.
  void recordTimeStamp(tStatus2& status);
  void writeTimeStampList(tStatus2& status);

  iScalingStrategy* _callerScaling = nullptr;
  std::uint8_t* _callerArray = nullptr;
  std::uint32_t _paused = 0;
  std::uint32_t _newFileRequested = 0;
  std::uint32_t _newPathSet = 0;
  std::uint32_t _resumed = 0;
  std::vector<tSSTimeAbsolute> _timeStamps;
};

}  // namespace nQWMSRL100
