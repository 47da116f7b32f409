/*
 * Writes the raw samples of a read to a log file, splits them over files and keeps each file's
 * timing right. The base class holds the blocks, the channel layout, the file names and the change
 * of files. The logging-only strategy takes requests from other calls under a lock and carries
 * them out at the start of a read; the logging-when-reading strategy acts on them directly and
 * also delivers the samples to the caller. Both gather short pieces in the blocks, so
 * allocateBlocks and setWriters must precede scale, and flushPending must follow the last read.
 */
#include "qwmsrl/logging/loggingScalingStrategies.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "os/files.h"
#include "os/text.h"
#include "qwkvra/attributes/logging.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/lists.h"
#include "qwkvra/status/logging.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/lists.h"
#include "qwmarlet/raise.h"

namespace nQWMSRL100 {

using nQWKVRF100::merge;
using nQWKVRF100::raise;

namespace {

/// Time stamps go to the file in batches of this many.
constexpr std::size_t kTimeStampBatch = 2000;
// The index is kept within 32 bits; startNewFile raises an error at this value instead of counting
// on.
constexpr std::uint32_t kLastFileIndex = 0xFFFFFFFF;
/// What the error of an exhausted file index names as the limit.
constexpr std::uint32_t kReportedFileIndexLimit = 4000000000u;
constexpr std::size_t kIndexDigits = 4;

// Any code but 0 is passed on, positive ones included, so a warning reaches the status as well as
// an error.
void mergeCode(tStatus2& status, std::int32_t code) {
  if (code != 0) raise(status, code);
}

nQWOSK100::iSyncObject* openLock(tStatus2& status) {
  std::int32_t code = 0;
  nQWOSK100::iSyncObject* lock = nQWOSK100::syncOpen({.version = 1, .kind = nQWOSK100::kSyncMutex}, &code);
  mergeCode(status, code);
  return lock;
}

bool isSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

/// Where the file-name part of a path begins: after its last separator, or after a drive.
std::size_t fileNameStart(const std::u16string& path) {
  // Both slashes count as separators, and a colon counts only as the second character. "C:a.txt"
  // therefore gives 2, "C:\d\a.txt" gives 5, and a path that ends in a separator gives its own
  // length, by which callers recognise a folder.
  std::size_t start = 0;
  for (std::size_t i = 0; i < path.size(); ++i)
    if (isSeparator(path[i]) || (i == 1 && path[i] == u':')) start = i + 1;
  return start;
}

/// The path without the extension of its file-name part.
std::u16string withoutExtension(const std::u16string& path) {
  // A dot before the file name belongs to a folder and is left alone: in "C:\a.b\log" the dot is
  // at 4 and the name starts at 7, so the path comes back whole.
  std::size_t name = fileNameStart(path);
  std::size_t dot = path.find_last_of(u'.');
  return dot != std::u16string::npos && dot >= name ? path.substr(0, dot) : path;
}

/// The folder part of a path as the system takes it ("." for none), in UTF-8.
std::string folderText(const std::u16string& path) {
  const std::size_t start = fileNameStart(path);
  if (start == 0) return ".";
  return nOS::encode(std::u16string_view(path).substr(0, start), nOS::kCodePageUtf8).value_or("");
}

// A path that cannot be encoded gives an empty text and counts as a different file.
bool isSameFile(const std::u16string& first, const std::u16string& second) {
  const std::string one = nOS::encode(first, nOS::kCodePageUtf8).value_or("");
  const std::string two = nOS::encode(second, nOS::kCodePageUtf8).value_or("");
  return !one.empty() && !two.empty() && nOS::isSameEntryAsGiven(one, two);
}

/// Whether `file` is a spanned file named after `stem` (a folder and the start of a name) with an index of
/// at least `firstIndex`: the stem's name, then the index in at least four digits, in its folder.
bool isSpannedFileOf(const std::u16string& file, const std::u16string& stem, std::uint64_t firstIndex) {
  const std::size_t fileName = fileNameStart(file), stemName = fileNameStart(stem);
  const std::u16string_view leaf = std::u16string_view(file).substr(fileName);
  const std::u16string_view prefix = std::u16string_view(stem).substr(stemName);
  if (!leaf.starts_with(prefix)) return false;
  const std::u16string_view digits = leaf.substr(prefix.size());
  // Accepts just what startNewFile can produce: padding goes up to four digits and no further.
  // After the stem "log_", "0012" and "12345" pass, while "012" is too short and "00012" has a
  // zero that would not be there.
  if (digits.size() < kIndexDigits || (digits.size() > kIndexDigits && digits[0] == u'0')) return false;
  std::uint64_t index = 0;
  for (char16_t digit : digits) {
    // The limit is tested before the multiplication, so the 64-bit index cannot overflow however
    // many digits follow.
    if (digit < u'0' || digit > u'9' || index > kLastFileIndex) return false;
    index = index * 10 + (digit - u'0');
  }
  // The last digit may still have carried the index past the limit, so the range is tested again
  // here.
  if (index < firstIndex || index > kLastFileIndex) return false;
  const std::string fileFolder = folderText(file), stemFolder = folderText(stem);
  return !fileFolder.empty() && !stemFolder.empty() && nOS::isSameEntryAsGiven(fileFolder, stemFolder);
}

}  // namespace

// A null lock is passed over and guards nothing. A wait that ends with a code of 0 or more owns
// the lock, and only then does the destructor release it. A failed wait is reported in the status
// but does not stop the caller's code by itself.
tSyncLock::tSyncLock(nQWOSK100::iSyncObject* lock, tStatus2& status) : _lock(lock) {
  if (!_lock) return;
  std::int32_t code = 0;
  _lock->wait(nQWOSK100::kWaitForever, &code);
  _held = code >= 0;
  mergeCode(status, code);
}

tSyncLock::~tSyncLock() {
  std::int32_t code = 0;
  if (_held) _lock->release(&code);
}

// The common part.

tLoggingScalingStrategy::tLoggingScalingStrategy() : tScalingStrategy(tScaledDataFormat(0)) {
  // _nameLock guards the base name, the operation of a new path and the lists of files; _indexLock
  // guards the file index and _baseEstablished. Where both are held, the name lock is taken first,
  // and new code must keep that order to avoid a deadlock.
  tStatus2 ignored;
  _nameLock = openLock(ignored);
  _indexLock = openLock(ignored);
}

tLoggingScalingStrategy::~tLoggingScalingStrategy() {
  freeBlocks();
  nQWOSK100::syncClose(_nameLock);
  nQWOSK100::syncClose(_indexLock);
}

void tLoggingScalingStrategy::setOnDemandFlag(std::uint32_t flag, tStatus2& status) {
  if (status.isNotFatal()) _onDemand = flag;
}

// Both pointers are stored as they are, and the writers held before are not deleted here.
void tLoggingScalingStrategy::setWriters(iScaleWriter* scaleWriter, iDataWriter* dataWriter) {
  _scaleWriter = scaleWriter;
  _dataWriter = dataWriter;
}

// Earlier blocks go first, then every list gets its full length before memory is requested, since
// the writing methods index all of them by stream. With a write size of 1000 samples, widths of 2
// and 4 give blocks of 2000 and 4000 bytes and a total of 6000.
void tLoggingScalingStrategy::allocateBlocks(const std::vector<std::uint32_t>& widths, tStatus2& status) {
  if (status.isFatal()) return;
  freeBlocks();
  try {
    _blockPointers.assign(widths.size(), nullptr);
    _blockBytes.assign(widths.size(), 0);
    _widths = widths;
    _writeByteCounts.assign(widths.size(), 0);
    for (std::size_t i = 0; i < widths.size(); ++i)
      _blocks.push_back(std::make_unique<nQWOSK100::tMemBlockReferenceBase>());
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  _totalBlockBytes = 0;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    _blockBytes[i] = widths[i] * _writeSize;
    std::int32_t code = 0;
    // A block of 0 bytes still gets an address, so that every stream has one.
    _blocks[i]->allocate(std::max<std::size_t>(_blockBytes[i], 1), _sectorSize, &code);
    mergeCode(status, code);
    if (status.isFatal()) return;
    _blockPointers[i] = static_cast<std::uint8_t*>(_blocks[i]->getPagedPointer());
    _totalBlockBytes += _blockBytes[i];
  }
}

void tLoggingScalingStrategy::freeBlocks() {
  _blocks.clear();
  _blockPointers.clear();
  _blockBytes.clear();
  _widths.clear();
  _writeByteCounts.clear();
  _totalBlockBytes = 0;
}

// Prepares names for the files after the first: "run.abc" gives the base "run_", and the next
// startNewFile opens "run_0001". A count of 0 is stored but leaves the names as they were.
void tLoggingScalingStrategy::setFileSpanning(const std::u16string& path, std::uint64_t samplesPerFile,
                                              tStatus2& status) {
  if (status.isFatal()) return;
  _samplesPerFile = samplesPerFile;
  if (samplesPerFile == 0) return;
  setBaseName(withoutExtension(path) + u"_", std::nullopt, status);
  tSyncLock index(_indexLock, status);
  // setBaseName has just cleared this flag. It is set again because the base already ends in "_"
  // and must get an index, not be opened as it stands.
  _baseEstablished = 1;
}

void tLoggingScalingStrategy::writeFileTiming(iScaleWriter& writer, tStatus2& status) {
  // A file without samples gets no timing.
  if (status.isFatal() || !_started || !_timing) return;
  writer.writeAllChannelProperties(_timing->getT0(), _timing->getDT(), status);
  // Forgetting the last length makes the next configureWrite lay out the channels again, even for
  // a write of the same length.
  if (status.isNotFatal()) _lastConfiguredLength = 0;
}

void tLoggingScalingStrategy::writeCurrentFileTiming(tStatus2& status) {
  if (_scaleWriter) writeFileTiming(*_scaleWriter, status);
}

void tLoggingScalingStrategy::configureWrite(std::uint64_t length, tStatus2& status) {
  if (status.isFatal()) return;
  // Writes of an unchanged length go on under the layout already in the file. With widths of 2 and
  // 4, a new length of 1000 gives byte counts of 2000 and 4000 and 6000 bytes in all.
  if (length == _lastConfiguredLength && !_configureNeeded) return;
  _writeBytes = 0;
  for (std::size_t i = 0; i < _widths.size(); ++i) {
    _writeByteCounts[i] = static_cast<std::uint32_t>(_widths[i] * length);
    _writeBytes += _writeByteCounts[i];
  }
  // Aligned writing is possible only from the start of a file, before any samples. The sample
  // count itself must be a multiple of the sector size, which makes the bytes of every stream one
  // too: 1024 samples of 2 bytes are 2048 bytes, four sectors of 512.
  _chunkAligned = _started ? 0 : (_sectorSize != 0 && length % _sectorSize == 0);
  _scaleWriter->writeChannelLayout(length, std::int32_t(_configureNeeded), _onDemand, _chunkAligned, status);
  _configureNeeded = 0;
  _lastConfiguredLength = length;
  // Writes handed over so far, the layout among them, reach the file before aligned raw data
  // follow.
  if (_chunkAligned) _dataWriter->waitForIOCompletion(status);
}

void tLoggingScalingStrategy::writePartial(const std::vector<std::uint8_t*>& pointers, std::uint64_t length,
                                           tStatus2& status) {
  if (status.isFatal()) return;
  configureWrite(length, status);
  if (status.isFatal()) return;
  _dataWriter->flushRawData(pointers.data(), _writeByteCounts, _writeBytes, _chunkAligned, status);
  _keepWriteFailure(status);
  if (status.isNotFatal()) _countWritten(length);
  // Set even when the flush failed, since part of the data may be in the file; from here on a new
  // layout is unaligned.
  _started = 1;
}

// Writes exactly _writeSize samples per stream with the byte counts computed by allocateBlocks. It
// calls no configureWrite, so a layout for that length must already be in force. The wait lets the
// caller reuse the buffers on return.
void tLoggingScalingStrategy::_writeFullChunk(const std::vector<std::uint8_t*>& pointers, tStatus2& status) {
  if (status.isFatal()) return;
  _dataWriter->flushRawData(pointers.data(), _blockBytes, _totalBlockBytes, _chunkAligned, status);
  _dataWriter->waitForIOCompletion(status);
  _keepWriteFailure(status);
  if (status.isNotFatal()) _countWritten(_writeSize);
  _started = 1;
}

// Positions and counts are in samples and become bytes by each stream's width: from 100 to 50 at
// width 2 moves data from byte 200 to byte 100. The sum of to and count must not exceed the write
// size, as the blocks hold no more.
void tLoggingScalingStrategy::_copyToBlocks(const std::vector<std::uint8_t*>& pointers, std::uint64_t from,
                                            std::uint64_t count, std::uint64_t to) {
  for (std::size_t i = 0; i < _widths.size(); ++i)
    std::memmove(_blockPointers[i] + to * _widths[i], pointers[i] + from * _widths[i], count * _widths[i]);
}

void tLoggingScalingStrategy::setBaseName(const std::u16string& path, std::optional<std::uint32_t> operation,
                                          tStatus2& status) {
  if (status.isFatal()) return;
  tSyncLock name(_nameLock, status);
  std::size_t fileName = fileNameStart(path);
  // Only a path that ends in a separator counts as a folder.
  bool directoryOnly = fileName > 0 && fileName == path.size();
  // A folder for spanned files keeps their names and their index.
  const bool keepsNames = _spanning() && !_baseName.empty() && directoryOnly;
  try {
    // With the base "C:\data\run_" and index 3, the folder "D:\new\" gives "D:\new\run_", and the
    // next file is "run_0004" there.
    _baseName = keepsNames ? path + _baseName.substr(fileNameStart(_baseName)) : path;
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  if (operation) _newPathOperation = operation;
  if (keepsNames) return;
  tSyncLock index(_indexLock, status);
  // A full path starts the numbering anew: the next file takes the path itself, and the one after
  // it ends in "_0001".
  _fileIndex = 0;
  _baseEstablished = 0;
}

void tLoggingScalingStrategy::forgetNewPathOperation() {
  tStatus2 locking;
  tSyncLock name(_nameLock, locking);
  _newPathOperation.reset();
}

void tLoggingScalingStrategy::fileOpened(const std::u16string& path) {
  tStatus2 locking;
  tSyncLock name(_nameLock, locking);
  try {
    _currentFile = path;
    _runFiles.push_back(path);
  } catch (const std::bad_alloc&) {
    // A file left out of the list is only not guarded against a new path; the run goes on.
  }
}

// The file that is already open belongs to the new run too, so it goes back into the emptied list.
void tLoggingScalingStrategy::beginRunFiles() {
  tStatus2 locking;
  tSyncLock name(_nameLock, locking);
  _runFiles.clear();
  try {
    if (!_currentFile.empty()) _runFiles.push_back(_currentFile);
  } catch (const std::bad_alloc&) {
  }
}

void tLoggingScalingStrategy::endRunFiles() {
  tStatus2 locking;
  tSyncLock name(_nameLock, locking);
  _runFiles.clear();
}

std::vector<std::u16string> tLoggingScalingStrategy::getRunFiles() {
  tStatus2 locking;
  tSyncLock name(_nameLock, locking);
  return _runFiles;
}

// Tells whether logging on to this path would come upon a file written in this run. Say the run
// has made "run_0001" to "run_0003" and spans files: their own folder is accepted, since numbering
// goes on at 4, but the full path "run.abc" is refused, since its followers would start at
// "run_0001" again.
bool tLoggingScalingStrategy::leadsToAFileOfTheRun(const std::u16string& path) {
  tStatus2 locking;
  tSyncLock name(_nameLock, locking);
  const std::size_t fileName = fileNameStart(path);
  const bool directoryOnly = fileName > 0 && fileName == path.size();
  // The stem of the spanned files that follow the new path, and the first index that they take: a folder
  // goes on with the names and the index of the files so far, a full path starts them anew after itself.
  std::u16string stem;
  std::uint64_t firstIndex = 1;
  try {
    if (directoryOnly) {
      if (!_spanning() || _baseName.empty()) return false;
      stem = path + _baseName.substr(fileNameStart(_baseName));
      tSyncLock index(_indexLock, locking);
      firstIndex = std::uint64_t(_fileIndex) + 1;
    } else {
      stem = withoutExtension(path) + u"_";
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (const std::u16string& file : _runFiles) {
    if (!directoryOnly && isSameFile(path, file)) return true;
    if (_spanning() && isSpannedFileOf(file, stem, firstIndex)) return true;
  }
  return false;
}

// Closes the current file and opens the next. Timing can be written to the old file only if t0 is
// known by now; otherwise its scale side is kept open for completeDetachedFiles.
void tLoggingScalingStrategy::startNewFile(tStatus2& status) {
  if (status.isFatal()) return;
  if (_timing && _timing->isT0Known()) {
    // The timing has to go in before the close. Spanned files continue one another, so the next
    // file's t0 is this one's moved on by the samples written since; an unrelated new file must
    // wait for a t0 of its own.
    writeCurrentFileTiming(status);
    _scaleWriter->close(status);
    _dataWriter->close(status);
    if (_spanning())
      _timing->advanceT0(_samplesSinceT0);
    else
      _forgetT0();
  } else {
    // The data side is finished and closes at once. The clone keeps the scale side of the old
    // file, along with its sample count, while _scaleWriter moves on to the next file.
    _dataWriter->close(status);
    iScaleWriter* detached = _scaleWriter->clone();
    if (!detached) return raise(status, kErrorOutOfMemory);
    try {
      _detached.push_back({std::unique_ptr<iScaleWriter>(detached), _samplesSinceT0, _started});
    } catch (const std::bad_alloc&) {
      // A clone that could not be stored has no other owner, so it is closed and deleted here.
      tStatus2 closing;
      detached->close(closing);
      delete detached;
      return raise(status, kErrorOutOfMemory);
    }
  }
  if (status.isFatal()) return;

  // The name is chosen under both locks, so that a new path set meanwhile is either taken whole, with the
  // operation that opens its file, or left for the next file.
  std::u16string next;
  try {
    tSyncLock name(_nameLock, status);
    next = _baseName;
    if (_spanning()) {
      tSyncLock index(_indexLock, status);
      if (!_baseEstablished) {
        // A new full path: this file takes it as it is, and the files after it are named after it.
        _baseName = withoutExtension(next) + u"_";
        _fileIndex = 0;
        _baseEstablished = 1;
      } else if (_fileIndex == kLastFileIndex) {
        // Counting on would leave the 32-bit range, so the run stops with an error that names the
        // last file. The old file is closed by then and no new one is opened.
        std::u16string named = next;
        for (char digit : std::to_string(_fileIndex)) named += char16_t(digit);
        return raise(status, kErrorRangeBoundTooLarge,
                     {{kUsageOffendingName, named}, {kUsageRangeBoundLimit, kReportedFileIndexLimit}});
      } else {
        ++_fileIndex;
        // Short numbers are padded to four digits and longer ones kept whole: 7 gives "0007",
        // 12345 gives "12345".
        std::string digits = std::to_string(_fileIndex);
        if (digits.size() < kIndexDigits) digits.insert(0, kIndexDigits - digits.size(), '0');
        for (char digit : digits) next += char16_t(digit);
      }
    }
    // The operation given with the path is put in place before the file is opened, and then used
    // up, so that it is not applied a second time.
    if (_newPathOperation && _fileOperation) *_fileOperation = *_newPathOperation;
    _newPathOperation.reset();
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  if (status.isFatal()) return;
  _scaleWriter->open(next, status);
  _dataWriter->open(next, status);
  if (status.isNotFatal()) fileOpened(next);
  // An empty file needs a full layout and counts from 0. Clearing _started lets that layout be
  // aligned again and keeps timing out of the file until samples arrive.
  _configureNeeded = 1;
  _samplesInFile = 0;
  _samplesSinceT0 = 0;
  _started = 0;
}

// Until t0 is known the files wait, unless this is the final call, which closes them without
// timing. They are handled in the order they were written, each moving t0 on: with 500 and 300
// samples, the first gets t0, the second t0 plus 500 samples, and the current file is left with t0
// plus 800.
void tLoggingScalingStrategy::completeDetachedFiles(bool final, tStatus2& status) {
  if (status.isFatal() || _detached.empty()) return;
  const bool timed = _timing && _timing->isT0Known();
  if (!timed && !final) return;
  for (tDetachedFile& file : _detached) {
    if (timed && file.started) {
      file.writer->writeAllChannelProperties(_timing->getT0(), _timing->getDT(), status);
      _timing->advanceT0(file.samples);
    }
    file.writer->close(status);
    file.writer.reset();
  }
  _detached.clear();
}

// Logging only.

tLoggingOnlyScalingStrategy::tLoggingOnlyScalingStrategy() {
  tStatus2 ignored;
  _requestLock = openLock(ignored);
}

tLoggingOnlyScalingStrategy::~tLoggingOnlyScalingStrategy() { nQWOSK100::syncClose(_requestLock); }

// This strategy has no on-demand mode, so any flag, even 0, is refused.
void tLoggingOnlyScalingStrategy::setOnDemandFlag(std::uint32_t, tStatus2& status) {
  if (status.isNotFatal()) raise(status, kErrorInvalidArgument);
}

// Leaves a request for the reading thread, which applyControlRequests carries out at the start of
// a read. Pause and resume clear each other's request, so the later call wins.
void tLoggingOnlyScalingStrategy::pause(tStatus2& status) {
  if (status.isFatal()) return;
  tSyncLock lock(_requestLock, status);
  _resumeRequested = 0;
  _pauseRequested = 1;
  _controlPending = 1;
  // scale looks at the requests only once this is set, which spares reads without control calls
  // the lock.
  _armed = 1;
}

void tLoggingOnlyScalingStrategy::resume(tStatus2& status) {
  if (status.isFatal()) return;
  tSyncLock lock(_requestLock, status);
  _pauseRequested = 0;
  _resumeRequested = 1;
  _controlPending = 1;
  _armed = 1;
}

void tLoggingOnlyScalingStrategy::setFileSpanning(const std::u16string& path, std::uint64_t samplesPerFile,
                                                  tStatus2& status) {
  if (status.isFatal()) return;
  tLoggingScalingStrategy::setFileSpanning(path, samplesPerFile, status);
  if (samplesPerFile != 0) _armed = 1;
}

void tLoggingOnlyScalingStrategy::requestNewFile(tStatus2& status) {
  if (status.isFatal()) return;
  tSyncLock lock(_requestLock, status);
  _newFileRequested = 1;
  _armed = 1;
}

// Does not open the file. The path is used when requestNewFile is served or, with spanning, when
// the current file is full.
void tLoggingOnlyScalingStrategy::setNewFilePath(const std::u16string& path, std::uint32_t operation,
                                                 tStatus2& status) {
  if (status.isFatal()) return;
  setBaseName(path, operation, status);
  _armed = 1;
  tSyncLock lock(_requestLock, status);
  if (status.isNotFatal()) _newPathSet = 1;
}

bool tLoggingOnlyScalingStrategy::takeNewFilePath() {
  tStatus2 locking;
  tSyncLock lock(_requestLock, locking);
  // With spanning the path stays for the next file change. Otherwise a pending path or request is
  // used up here, and the result tells the caller that there was one.
  if (_spanning() || (!_newPathSet && !_newFileRequested)) return false;
  _newPathSet = 0;
  _newFileRequested = 0;
  forgetNewPathOperation();
  return true;
}

void tLoggingOnlyScalingStrategy::writeCurrentFileTiming(tStatus2& status) {
  if (status.isNotFatal() && _scaleWriter) writeFileTiming(*_scaleWriter, status);
}

bool tLoggingOnlyScalingStrategy::applyControlRequests(bool first, std::uint64_t samplesPerChannel,
                                                       tStatus2& status) {
  tSyncLock lock(_requestLock, status);
  if (_controlPending) {
    // A pause waits for the start of a read with nothing gathered in the blocks, so a read is
    // never cut in two. The file gets its timing before logging stops.
    if (_pauseRequested && _pending == 0 && first) {
      if (!_paused) {
        writeCurrentFileTiming(status);
        _paused = 1;
      }
      _pauseRequested = 0;
    } else if (_resumeRequested && first) {
      if (_paused) {
        _paused = 0;
        // Samples after a pause do not follow on in time, so the old t0 is dropped. A file that
        // already holds samples also needs a new layout.
        _forgetT0();
        _configureNeeded = status.isFatal() ? 0 : _started;
        configureWrite(samplesPerChannel, status);
      }
      _resumeRequested = 0;
    }
    // A request that could not be served in the middle of a read stays pending for a later one.
    _controlPending = _pauseRequested || _resumeRequested;
  }
  // Every read while paused is dropped, not only the one that paused.
  if (_paused) return false;
  // Files change only between chunks, and only by the samples really written to them.
  if (first && _pending == 0) {
    // The test comes before a read is written, so a file can exceed the limit: at 1000 samples per
    // file and reads of 300, it holds 1200 when the fifth read starts the next one.
    bool full = _spanning() && _samplesInFile >= _samplesPerFile;
    if (full || _newFileRequested) {
      // The file asked for is the one of the path given.
      if (_newFileRequested) _newPathSet = 0;
      _newFileRequested = 0;
      startNewFile(status);
      configureWrite(samplesPerChannel, status);
    }
  }
  return true;
}

// A read may arrive in pieces: start and count place this one within samplesPerChannel. Pieces are
// gathered in the blocks and written when the last one arrives, so 600 samples at 0 and 400 at 600
// become one write of 1000.
void tLoggingOnlyScalingStrategy::scale(std::uint64_t samplesPerChannel, std::uint64_t start,
                                        std::uint64_t count, const std::vector<std::uint8_t*>& rawData,
                                        const std::vector<std::uint32_t>&, tStatus2& status) {
  if (status.isFatal()) return;
  if (_armed) {
    if (start == 0) completeDetachedFiles(false, status);
    if (!applyControlRequests(start == 0, samplesPerChannel, status)) return;
  }
  if (count == 0) return;
  // A read that arrives whole is written from the caller's buffers without a copy.
  if (_pending == 0 && count == samplesPerChannel) {
    if (samplesPerChannel == _writeSize)
      _writeFullChunk(rawData, status);
    else
      writePartial(rawData, samplesPerChannel, status);
    _pending = 0;
    return;
  }
  _copyToBlocks(rawData, 0, count, _pending);
  _pending += count;
  if (start + count == samplesPerChannel) {
    if (_pending == _writeSize)
      _writeFullChunk(_blockPointers, status);
    else
      writePartial(_blockPointers, _pending, status);
    _pending = 0;
  }
}

// Samples of an unfinished read would otherwise be lost at the end of the run. Files still waiting
// for t0 are closed last, as no later read can bring it.
void tLoggingOnlyScalingStrategy::flushPending(tStatus2& status) {
  if (status.isFatal()) return;
  if (_pending) writePartial(_blockPointers, _pending, status);
  _pending = 0;
  completeDetachedFiles(true, status);
}

// Logging when reading.

void tLoggingWhenReadingScalingStrategy::setOnDemandFlag(std::uint32_t flag, tStatus2& status) {
  if (status.isNotFatal()) _onDemand = flag;
}

// Acts at once, without a request lock: pausing and reading share one thread here. Reads go on
// reaching the caller while logging is paused.
void tLoggingWhenReadingScalingStrategy::pause(tStatus2& status) {
  if (status.isFatal() || _paused) return;
  _paused = 1;
  writeCurrentFileTiming(status);
}

void tLoggingWhenReadingScalingStrategy::resume(tStatus2& status) {
  if (status.isFatal() || !_paused) return;
  _paused = 0;
  _resumed = 1;
  _configureNeeded = _started;
  // Resumed logging takes the t0 of the next read, whether its stream reports t0 before or after the
  // blocks: both happen later on this same thread.
  _forgetT0();
}

void tLoggingWhenReadingScalingStrategy::requestNewFile(tStatus2& status) {
  if (status.isFatal()) return;
  // A new file needs a path set beforehand. The path then turns into a request, which the next
  // writeBlock serves.
  if (!_newPathSet) return raise(status, kErrorNewLogFileWithoutPath);
  _newPathSet = 0;
  _newFileRequested = 1;
}

void tLoggingWhenReadingScalingStrategy::setNewFilePath(const std::u16string& path, std::uint32_t operation,
                                                        tStatus2& status) {
  if (status.isFatal()) return;
  setBaseName(path, operation, status);
  if (status.isNotFatal()) _newPathSet = 1;
}

bool tLoggingWhenReadingScalingStrategy::takeNewFilePath() {
  if (_spanning() || (!_newPathSet && !_newFileRequested)) return false;
  _newPathSet = 0;
  _newFileRequested = 0;
  forgetNewPathOperation();
  return true;
}

void tLoggingWhenReadingScalingStrategy::writeCurrentFileTiming(tStatus2& status) {
  if (status.isFatal()) return;
  // Time stamps still held in memory belong to the current file, so they go in before its timing
  // and before any close that follows.
  writeTimeStampList(status);
  if (_scaleWriter) writeFileTiming(*_scaleWriter, status);
}

void tLoggingWhenReadingScalingStrategy::writeTimeStampList(tStatus2& status) {
  if (status.isFatal() || _timeStamps.empty()) return;
  _dataWriter->writeTimeStamps(_timeStamps, status);
  // As after writing file timing, the next block must be laid out again.
  if (status.isNotFatal()) _lastConfiguredLength = 0;
  _timeStamps.clear();
}

// Returns whether samples were handed to the file, which tells scale whether it may have to wait
// for them. The pointers are taken by value because the splitting below moves them forward.
bool tLoggingWhenReadingScalingStrategy::writeBlock(std::vector<std::uint8_t*> pointers, std::uint64_t length,
                                                    tStatus2& status) {
  if (status.isFatal() || _paused) return false;
  // A path without a request for a new file is an error here, unless spanning is on: then it waits
  // for the next file change.
  if (_newFileRequested) {
    startNewFile(status);
    _newFileRequested = 0;
  } else if (_newPathSet && !_spanning()) {
    std::u16string pending;
    {
      tSyncLock name(_nameLock, status);
      try {
        pending = _baseName;
      } catch (const std::bad_alloc&) {
        raise(status, kErrorOutOfMemory);
        return false;
      }
    }
    raise(
        status, kErrorNewLogFilePathPending,
        {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrLoggingFilePath}}, {kUsageRequestedValue, pending}});
    return false;
  }
  // The t0 of a resumed file went at the resume; the caller's attributes still hear this read's timing.
  _resumed = 0;
  bool written = false;
  if (_spanning()) {
    // Splits a block at the file limit. At 1000 samples per file with 800 written, a block of 2500
    // goes out as 200, 1000, 1000 and a last 300 below the loop. A block that just fits is not
    // split; the next one then finds no room and starts a file.
    while (status.isNotFatal() && _samplesInFile + length > _samplesPerFile) {
      std::uint64_t room = _samplesPerFile - _samplesInFile;
      if (room > 0) {
        writePartial(pointers, room, status);
        if (_chunkAligned) _dataWriter->waitForIOCompletion(status);
        written = true;
        for (std::size_t i = 0; i < pointers.size(); ++i) pointers[i] += room * _widths[i];
        length -= room;
      }
      if (length > 0) startNewFile(status);
    }
  }
  if (length > 0 && status.isNotFatal()) {
    writePartial(pointers, length, status);
    written = true;
  }
  // On-demand reads each have a time of their own, which is noted per block.
  if (_onDemand && _timing) recordTimeStamp(status);
  return written;
}

void tLoggingWhenReadingScalingStrategy::recordTimeStamp(tStatus2& status) {
  if (status.isFatal()) return;
  try {
    _timeStamps.push_back(_timing->getT0());
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  // Dropped so that the next read brings its own t0 instead of repeating this one.
  _forgetT0();
  if (_timeStamps.size() >= kTimeStampBatch) writeTimeStampList(status);
}

void tLoggingWhenReadingScalingStrategy::scale(std::uint64_t samplesPerChannel, std::uint64_t start,
                                               std::uint64_t count, const std::vector<std::uint8_t*>& rawData,
                                               const std::vector<std::uint32_t>& bytesPerSample,
                                               tStatus2& status) {
  if (status.isFatal()) return;
  // Samples that the file cannot take in their place are not delivered as if they were logged: the read
  // that met the failure ended with it, and so does every later read of the run, taking nothing.
  if (_writeFailure.isFatal()) return nQWKVRF100::merge(status, _writeFailure);
  if (start == 0) completeDetachedFiles(false, status);
  const bool endsRead = start + count == samplesPerChannel;
  bool written = false;
  // Earlier samples are waiting in the blocks, so this piece must go behind them to keep the
  // order.
  if (_pending) {
    if (_pending + count <= _writeSize) {
      _copyToBlocks(rawData, 0, count, _pending);
      _pending += count;
      if (endsRead || _pending == _writeSize) {
        written |= writeBlock(_blockPointers, _pending, status);
        _pending = 0;
      }
    } else {
      // The piece overfills the block. At a write size of 1000 with 700 waiting, 500 new samples
      // give 300 to fill and write the block, and 200 as the rest.
      std::uint64_t fill = _writeSize - _pending;
      _copyToBlocks(rawData, 0, fill, _pending);
      written |= writeBlock(_blockPointers, _writeSize, status);
      // The blocks are about to be filled again, so the write from them must be finished first.
      if (_chunkAligned) _dataWriter->waitForIOCompletion(status);
      std::uint64_t rest = _pending + count - _writeSize;
      if (rest < _writeSize && !endsRead) {
        _copyToBlocks(rawData, count - rest, rest, 0);
        _pending = rest;
      } else {
        std::vector<std::uint8_t*> tail;
        try {
          tail = rawData;
        } catch (const std::bad_alloc&) {
          return raise(status, kErrorOutOfMemory);
        }
        // The rest is written straight from the caller's buffers, past the samples that filled the
        // block: 300 in the example, or 600 bytes at width 2.
        for (std::size_t i = 0; i < tail.size(); ++i) tail[i] += (count - rest) * _widths[i];
        written |= writeBlock(tail, rest, status);
        _pending = 0;
      }
    }
  } else if (endsRead || count >= _writeSize) {
    written |= writeBlock(rawData, count, status);
  } else {
    _copyToBlocks(rawData, 0, count, 0);
    _pending = count;
  }

  if (_callerScaling) {
    _callerScaling->scale(samplesPerChannel, start, count, rawData, bytesPerSample, status);
  } else if (_callerArray) {
    // The array holds one region per stream, each with room for the whole read. For 100 samples of
    // widths 2 and 4, a piece that starts at 40 goes to byte 80 and to byte 200 + 160 = 360.
    std::uint64_t region = 0;
    for (std::size_t i = 0; i < bytesPerSample.size(); ++i) {
      std::memcpy(_callerArray + region + start * bytesPerSample[i], rawData[i], count * bytesPerSample[i]);
      region += samplesPerChannel * bytesPerSample[i];
    }
  }
  // The buffers may be reused once this returns, so aligned writes from them have to be complete.
  if (written && _chunkAligned) _dataWriter->waitForIOCompletion(status);
}

void tLoggingWhenReadingScalingStrategy::endScaling(std::uint64_t requested, std::uint64_t read,
                                                    tStatus2& status) {
  if (_callerScaling) _callerScaling->endScaling(requested, read, status);
}

void tLoggingWhenReadingScalingStrategy::flushPending(tStatus2& status) {
  if (status.isFatal()) return;
  // After a failed write the waiting samples are dropped, because they would no longer stand in
  // their place in the file.
  if (_writeFailure.isFatal()) _pending = 0;
  if (_pending) writePartial(_blockPointers, _pending, status);
  _pending = 0;
  writeTimeStampList(status);
  completeDetachedFiles(true, status);
}

}  // namespace nQWMSRL100
