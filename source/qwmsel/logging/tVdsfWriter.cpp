/*
 * Writes a measurement task's channels, scales, raw samples and timing to a log file through a
 * library whose entry points are looked up at run time. The file has to be open first; the layout
 * pass then makes the groups and hands this writer to the scale objects, which call back into its
 * create methods. That pass remembers group names and scale ids, which a replayed layout, the
 * channel properties and the time stamps rely on to find the same objects again. Library result
 * codes become status errors in one place, and a process-wide list records which logger a file
 * path belongs to.
 */
#include "qwmsel/logging/tVdsfWriter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <new>
#include <optional>

#include "os/files.h"
#include "os/text.h"
#include "qwdynlib/vdsf/vdsfBinding.h"
#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/attributes/logging.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/logging.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/status/time.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/logging.h"
#include "qwmarlet/raise.h"
#include "qwmsrl/compression/transferSettings.h"

namespace nQWMSEL200 {

using nQWKVRF100::raise;
using nQWKVRF100::tEnumProperty;
using nQWKVRF100::tPropertyID;
using nQWKVRF100::nQWSMCU100::iWriteableScale;
using nQWKVRF100::nQWSMCU100::kNoScale;

namespace {

/// Calls an entry point of the bound table; an unbound library answers -2519.
template <nVDSF::tEntryPoint kSlot, class tFunction, class... tArguments>
std::int32_t callLibrary(tArguments... arguments) {
  // The slot yields an untyped address, so tFunction must be the exact signature of kSlot; a
  // mismatch would compile and then call with wrong arguments.
  auto function = reinterpret_cast<tFunction>(nQWKVRF100::vdsfEntryPoint(kSlot));
  return function ? function(arguments...) : kErrorFileLibraryUnbound;
}
// One name is pasted into both the slot constant and the function type, so the two cannot drift
// apart at a call site.
#define QW_VDSF(name, ...) callLibrary<nVDSF::k##name, nVDSF::t##name>(__VA_ARGS__)

constexpr std::u16string_view kTimeChannelWide = u"Time";
constexpr std::u16string_view kDigitalGroupJoin = u" - ";
// Joined with a number to make a group name unique: a taken "Run" becomes "Run #1", then "Run #2".
constexpr std::u16string_view kUniqueSuffix = u" #";
// Bounds the search in createGroup to 1,000,000 candidates: the bare name and the numbers 1 to
// 999999.
constexpr std::uint32_t kLastUniqueNumber = 999999;
// The answer of queryDiskSectorSize whenever the library gives no usable size.
constexpr std::uint32_t kDefaultSectorSize = 512;
constexpr std::uint32_t kOpenFlags = 0x300;

/// Logging operations, in the order of the library's open modes.
constexpr std::array<std::int32_t, 4> kLoggingOperations = {
    kLoggingOperationOpen, kLoggingOperationOpenOrCreate, kLoggingOperationCreateOrReplace,
    kLoggingOperationCreate};
// reportUnsupportedScale compares a channel's measurement type with these to raise the pulse error
// instead of the general one.
constexpr std::uint32_t kPulseMeasurementTypes[] = {kMeasurementPulseFrequency, kMeasurementPulseTime,
                                                    kMeasurementPulseTicks};

// Text that cannot be encoded comes back empty, just like empty text, so callers that compare
// paths test for empty first.
std::string utf8(std::u16string_view text) { return nOS::encode(text, nOS::kCodePageUtf8).value_or(""); }
// Names and units in the channel records are in the active code page. Undecodable text becomes
// empty, and an empty unit is later left out of the file.
std::u16string fromActive(const std::string& text) {
  return nOS::decode(text, nOS::kActiveCodePage).value_or(u"");
}

/// Times pass to the library as they are; this range keeps them within the years the files describe.
constexpr std::int64_t kEarliestSeconds = -(std::int64_t(1) << 62);
constexpr std::int64_t kLatestSeconds = std::int64_t(1) << 62;

// Both limits are inclusive. On false the status is set and out is untouched, so the caller must
// not pass out on.
bool toLibraryTime(const tSSTimeAbsolute& time, nVDSF::tVdsTime& out, tStatus2& status) {
  if (time.seconds < kEarliestSeconds || time.seconds > kLatestSeconds) {
    raise(status, kErrorTimeOutOfRange);
    return false;
  }
  // The library's struct holds the fraction before the seconds, the reverse of how a time is
  // usually read; swapping them would still compile.
  out = {time.fraction, time.seconds};
  return true;
}

/// A signed 64.64 value in seconds.
double toSeconds(const tSSTimeAbsolute& value) {
  // The fraction counts units of 2^-64 s and is added even to negative seconds: seconds 0 with
  // fraction 2^63 gives 0.5, seconds -1 with the same fraction gives -0.5.
  return double(value.seconds) + double(value.fraction) * 0x1p-64;
}

// The library takes 32-bit counts. Higher bits are dropped, so sizes passed here have to stay
// below 2^32.
std::uint32_t count32(std::size_t size) { return static_cast<std::uint32_t>(size); }

/// The files that the writers of this process hold open, by the handle that opened each and the logger
/// whose writers share it, and the files that a logger has closed while it lives: a running or held
/// task's earlier files, which hold what it logged.
constexpr std::uint64_t kClosed = ~std::uint64_t(0);

struct tOpenLogFile {
  std::uint64_t handle;  ///< kClosed once the file is closed
  // Shared by a writer and its clones, so files opened by one of them do not count as foreign to
  // the others.
  std::uint64_t family;
  std::string path;
};

// One lock covers every access, since writers of different tasks may open and close files on
// different threads.
class tOpenLogFiles {
 public:
  void add(std::uint64_t handle, std::uint64_t family, const std::string& path) {
    std::lock_guard guard(_lock);
    try {
      _files.push_back({handle, family, path});
    } catch (const std::bad_alloc&) {
      // A file left out is refused by the file library when another logger opens it.
    }
  }
  /// The file stays its logger's until the logger forgets its files.
  void close(std::uint64_t handle) {
    std::lock_guard guard(_lock);
    // The entry is kept and loses just its handle. That also stops a later file that is given the
    // same handle value from being confused with this one.
    for (tOpenLogFile& file : _files)
      if (file.handle == handle) file.handle = kClosed;
  }
  // Entries that still have a live handle stay listed, because a clone may still be writing to
  // that file.
  void forgetClosed(std::uint64_t family) {
    std::lock_guard guard(_lock);
    std::erase_if(_files,
                  [&](const tOpenLogFile& file) { return file.family == family && file.handle == kClosed; });
  }
  /// Whether another logger holds `path` open, or, with `closedToo`, has closed it while it lives.
  bool holdsForAnother(std::uint64_t family, const std::string& path, bool closedToo) const {
    std::lock_guard guard(_lock);
    return std::any_of(_files.begin(), _files.end(), [&](const tOpenLogFile& file) {
      // A logger's own entries are skipped, so it is never blocked by its earlier files. Suppose
      // logger 1 has closed a file: logger 2 gets false with closedToo off and true with it on.
      return file.family != family && (closedToo || file.handle != kClosed) &&
             nOS::isSameEntryAsGiven(file.path, path);
    });
  }

 private:
  mutable std::mutex _lock;
  std::vector<tOpenLogFile> _files;
};

// A function-local static is built on first use, in a thread-safe way, so it does not depend on
// the order in which other globals are initialized.
tOpenLogFiles& openLogFiles() {
  static tOpenLogFiles files;
  return files;
}

// The atomic increment gives writers built on different threads different family numbers; clones
// copy theirs instead of drawing one.
std::atomic<std::uint64_t> nextFamily{1};

}  // namespace

// Keeps the addresses of the widths, scalers, records, operation and group name rather than
// copies. They have to outlive the writer, and a change made to them between calls is seen by the
// next call.
tVdsfWriter::tVdsfWriter(const std::vector<std::uint32_t>& rawDataWidths,
                         const std::vector<nQWMSRL100::tScaler>& scalers,
                         const std::vector<std::uint64_t>& channelRecords,
                         const std::uint32_t& loggingOperation, const std::u16string& groupName,
                         std::uint32_t restrictedKindsAllowed, tStatus2& status)
    : _family(nextFamily.fetch_add(1)),
      _restrictedKindsAllowed(restrictedKindsAllowed),
      _groupName(&groupName),
      _loggingOperation(&loggingOperation),
      _rawDataWidths(&rawDataWidths),
      _scalers(&scalers),
      _records(&channelRecords) {
  if (status.isFatal()) return;
  // Loading happens here, before any entry point is used, so a missing library shows up in the
  // status on creation and not first at open.
  _translate(nQWKVRF100::loadVdsfLibrary(nQWKVRF100::vdsfLibraryPath()), status);
}

// The unused int tells this apart from an ordinary copy constructor. The copy joins the family
// without owning it, and takes the remembered names and ids so that it can go on with the layout.
// The object paths are not copied, because each must be freed once, by the writer that keeps it.
tVdsfWriter::tVdsfWriter(const tVdsfWriter& other, int)
    : nQWKVRF100::nQWSMCU100::iScaleWriter(),
      iDataWriter(),
      _file(other._file),
      _openers(other._openers),
      _family(other._family),
      _ownsFamily(false),
      _path(other._path),
      _current(other._current),
      _restrictedKindsAllowed(other._restrictedKindsAllowed),
      _digitalGroup(other._digitalGroup),
      _channelObject(other._channelObject),
      _timeChannelsWritten(other._timeChannelsWritten),
      _groupName(other._groupName),
      _groupNames(other._groupNames),
      _loggingOperation(other._loggingOperation),
      _rawDataWidths(other._rawDataWidths),
      _scalers(other._scalers),
      _records(other._records),
      _layoutInFile(other._layoutInFile),
      _replayIndex(other._replayIndex),
      _scaleIDs(other._scaleIDs),
      _baseGroupIndex(other._baseGroupIndex) {}

// An open file is not closed here, so close has to run before the writer is destroyed.
tVdsfWriter::~tVdsfWriter() {
  _freePaths();
  // Destroying a clone must not release the family's closed files, since the logger that owns the
  // family may still need them protected from replacement.
  if (_ownsFamily) openLogFiles().forgetClosed(_family);
}

// The continuous argument is stored as _restrictedKindsAllowed, which affects the choice of error
// in reportUnsupportedScale. A failure to load the library is reported in the status while the
// writer is still returned.
nQWMSRL100::tLogFileWriter tVdsfWriter::make(const std::vector<std::uint32_t>& rawDataWidths,
                                             const std::vector<nQWMSRL100::tScaler>& scalers,
                                             const std::vector<std::uint64_t>& channelRecords,
                                             const std::uint32_t& loggingOperation,
                                             const std::u16string& groupName, std::uint32_t continuous,
                                             tStatus2& status) {
  tVdsfWriter* writer = nullptr;
  try {
    writer = new tVdsfWriter(rawDataWidths, scalers, channelRecords, loggingOperation, groupName, continuous,
                             status);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return {};
  }
  // Both places of the result refer to the same object, so it has to be destroyed once, not twice.
  return {writer, writer};
}

// Registers the maker through which writers are created; it has to run before a log file is asked
// for. The section attribute places the function with other start-up code.
[[gnu::section(".text.startup")]] void startLogFileWriter() {
  nQWMSRL100::setLogFileWriterMaker(&tVdsfWriter::make);
}
void stopLogFileWriter() { nQWMSRL100::setLogFileWriterMaker(nullptr); }

// Turns a library code into a status error, naming the file by _path where that helps.
// Missing-library and version errors carry no path, and an unlisted code is passed along as
// internal detail so that it is not lost.
void tVdsfWriter::_translate(std::int32_t library, tStatus2& status) const {
  // A fatal status stays as it is, so the first error is the one reported even when clean-up calls
  // fail after it.
  if (library == 0 || status.isFatal()) return;
  tStatusCode code = kErrorLogFileFailed;
  switch (library) {
    case nVDSF::kVdsAccessDenied:
      code = kErrorLogFileAccessDenied;
      break;
    case nVDSF::kVdsNotFound:
    case nVDSF::kVdsBadPath:
    case nVDSF::kVdsNoFolder:
      code = kErrorLogFileNotFound;
      break;
    case nVDSF::kVdsInUse:
      code = kErrorLogFileInUse;
      break;
    case nVDSF::kVdsDiskFull:
      code = kErrorLogFileDiskFull;
      break;
    case nVDSF::kVdsNotSupported:
      code = kErrorUnsupported;
      break;
    case nVDSF::kVdsNotALogFile:
    case nVDSF::kVdsDamaged:
      code = kErrorLogFileDamaged;
      break;
    case kErrorFileLibraryUnbound:
      return raise(status, kErrorLogFileLibraryMissing);
    case nVDSF::kVdsExists:
      code = kErrorLogFileExists;
      break;
    case nVDSF::kVdsVersion:
      return raise(status, kErrorLogFileVersion);
    default:
      return raise(status, kErrorLogFileFailed,
                   {{kUsageAttribute, tPropertyID{kAttrLoggingFilePath}},
                    {kUsageRequestedValue, _path},
                    {kUsageInternalDetail, library}});
  }
  raise(status, code, {{kUsageAttribute, tPropertyID{kAttrLoggingFilePath}}, {kUsageRequestedValue, _path}});
}

// Opens the file or, if this writer already has it open, counts one more opener. A failure after
// the library has opened the file leaves the handle set, so close is still needed then.
void tVdsfWriter::open(const std::u16string& path, tStatus2& status) {
  if (status.isFatal()) return;
  // A nested open checks neither the path nor the operation: whatever it asks for, it shares the
  // file already open.
  if (_file != kNoHandle) {
    ++_openers;
    return;
  }
  auto known =
      std::find(kLoggingOperations.begin(), kLoggingOperations.end(), std::int32_t(*_loggingOperation));
  if (known == kLoggingOperations.end()) {
    return raise(
        status, kErrorValueOutOfRange,
        {{kUsageAttribute, tPropertyID{kAttrLoggingFileOperation}},
         {kUsageAcceptedValues, tEnumProperty{kAttrLoggingFileOperation, kLoggingOperations}},
         {kUsageRequestedValue, tEnumProperty{kAttrLoggingFileOperation, std::int32_t(*_loggingOperation)}}});
  }
  // The path is stored before the first library call because _translate puts _path into its
  // errors.
  try {
    _path = path;
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  std::uint64_t handle = kNoHandle;
  // The position in kLoggingOperations is the library's mode: create-or-replace is third in the
  // array and so becomes mode 2. Reordering the array would open files in the wrong mode.
  std::int32_t mode = std::int32_t(known - kLoggingOperations.begin());
  const std::string text = utf8(path);
  // A file that another logger of this process logged into and closed holds that logger's samples while
  // its task runs or is held: replacing it would lose them.
  if (*_loggingOperation == kLoggingOperationCreateOrReplace && !text.empty() &&
      openLogFiles().holdsForAnother(_family, text, true))
    return raise(status, kErrorLogFileInUse,
                 {{kUsageAttribute, tPropertyID{kAttrLoggingFilePath}}, {kUsageRequestedValue, _path}});
  // Held to the end of the function, so the open and the creation of the root object are not
  // interleaved with another writer's work on the same path.
  nQWKVRF100::vdsFileLockGuard sameFile(text);
  _translate(QW_VDSF(VdsFileOpenExU_NT, text.c_str(), mode, kOpenFlags, nVDSF::kVdsFormatVersion, &handle),
             status);
  if (status.isFatal()) return;
  // Set only after the library succeeded; after a failed open the writer still counts as closed
  // and close does nothing.
  _file = handle;
  _openers = 1;
  openLogFiles().add(handle, _family, text);
  // With neither group nor channel the path means the file's root object.
  std::uint64_t root = _makePath(nullptr, nullptr, status);
  std::uint64_t object = kNoHandle;
  if (status.isNotFatal()) _translate(QW_VDSF(VdsObjCreateOrGetU_NT, root, _file, &object), status);
  // One slot is asked for per raw data stream, as given by the list of widths.
  initializeOverlappedIO(count32(_rawDataWidths->size()), status);
}

// Does not look at the status first, so a file is also closed after a failed run. Calling it with
// no file open is harmless.
void tVdsfWriter::close(tStatus2& status) {
  if (_file == kNoHandle) return;
  // Three opens need three closes: the count goes from 3 to 2 to 1, and the third call closes the
  // file.
  if (_openers > 1) {
    --_openers;
    return;
  }
  std::uint64_t file = _file;
  // Cleared before the library call, so that a close that fails is not tried again with a handle
  // that may be gone.
  _file = kNoHandle;
  openLogFiles().close(file);
  _translate(QW_VDSF(VdsFileClose_NT, file), status);
}

// Answers for files that are open now; an empty or unencodable path gives false.
bool tVdsfWriter::isOpenInAnotherWriter(const std::u16string& path) const {
  const std::string text = utf8(path);
  return !text.empty() && openLogFiles().holdsForAnother(_family, text, false);
}

// Also counts files that another logger has closed but still remembers, the same test that open
// applies before replacing a file.
bool tVdsfWriter::isKeptByAnotherWriter(const std::u16string& path) const {
  const std::string text = utf8(path);
  return !text.empty() && openLogFiles().holdsForAnother(_family, text, true);
}

// Returns null when memory runs out, and this writer then keeps its file, because the handle is
// given up only after the copy exists.
nQWKVRF100::nQWSMCU100::iScaleWriter* tVdsfWriter::clone() {
  tVdsfWriter* copy = nullptr;
  try {
    copy = new tVdsfWriter(*this, 0);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  // With a single opener the file passes to the copy. This writer's next close then finds no
  // handle and returns, so the file is not closed twice.
  if (_openers == 1) _file = kNoHandle;
  return copy;
}

// Takes over a path that the library allocated. If it cannot be listed it is freed at once, as
// nothing else would free it later.
void tVdsfWriter::_keep(std::uint64_t path, tStatus2& status) {
  try {
    _objectPaths.push_back(path);
  } catch (const std::bad_alloc&) {
    QW_VDSF(VdsMemFree_NT, path);
    raise(status, kErrorOutOfMemory);
  }
}

// The arguments choose the object: none for the root, a group alone for a group, both for a
// channel. The returned path belongs to _objectPaths, so callers must not free it.
std::uint64_t tVdsfWriter::_makePath(const std::string* group, const std::string* channel, tStatus2& status) {
  std::uint64_t path = kNoHandle;
  _translate(QW_VDSF(VdsCreateObjPathU_NT, &path, group ? group->c_str() : nullptr,
                     channel ? channel->c_str() : nullptr),
             status);
  if (status.isFatal()) return kNoHandle;
  // If keeping the path fails, it has already been freed here, so callers have to check the status
  // before they use the returned value.
  _keep(path, status);
  return path;
}

void tVdsfWriter::_freePaths() {
  for (std::uint64_t path : _objectPaths) QW_VDSF(VdsMemFree_NT, path);
  _objectPaths.clear();
}

// Works in two ways. With create set, it searches for a name not yet in the file, writes it back
// to name and appends it to _groupNames; index is then ignored. With create 0, it ignores the
// incoming name and fills it from _groupNames[index], failing if there is no such entry.
std::uint64_t tVdsfWriter::createGroup(std::u16string& name, std::int32_t create, std::uint32_t index,
                                       tStatus2& status) {
  if (status.isFatal()) return kNoHandle;
  try {
    if (create == 0) {
      if (index >= _groupNames.size()) {
        raise(status, kErrorInvalidArgument);
        return kNoHandle;
      }
      name = _groupNames[index];
    } else {
      std::u16string base = name;
      bool found = false;
      // Number 0 tries the bare name. If "Run" and "Run #1" are in the file, the loop stops at
      // number 2 with "Run #2".
      for (std::uint32_t number = 0; number <= kLastUniqueNumber && status.isNotFatal(); ++number) {
        std::u16string candidate = base;
        if (number) {
          candidate += kUniqueSuffix;
          for (char digit : std::to_string(number)) candidate += char16_t(digit);
        }
        std::string text = utf8(candidate);
        std::uint64_t path = kNoHandle;
        // Starts as taken, so a name is used only if the library has said that it is absent.
        std::uint32_t present = 1;
        _translate(QW_VDSF(VdsCreateObjPathU_NT, &path, text.c_str(), nullptr), status);
        if (status.isFatal()) break;
        _translate(QW_VDSF(VdsObjExistsU_NT, path, _file, &present), status);
        // A probing path serves a single question, so it is freed here instead of piling up in
        // _objectPaths.
        QW_VDSF(VdsMemFree_NT, path);
        if (status.isNotFatal() && !present) {
          name = candidate;
          found = true;
          break;
        }
      }
      if (status.isFatal()) return kNoHandle;
      if (!found) {
        name.clear();
        raise(status, kErrorInvalidArgument);
        return kNoHandle;
      }
      // The position in this list is the group's index for later lookups, so names have to be
      // appended in the order in which the passes meet the groups.
      _groupNames.push_back(name);
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return kNoHandle;
  }
  std::string text = utf8(name);
  std::uint64_t path = _makePath(&text, nullptr, status);
  std::uint64_t object = kNoHandle;
  // Create-or-get serves both cases: it makes the group just named, or fetches the one from an
  // earlier pass.
  if (status.isNotFatal()) _translate(QW_VDSF(VdsObjCreateOrGetU_NT, path, _file, &object), status);
  return status.isFatal() ? kNoHandle : object;
}

// Because the library is asked to create or get, later passes use the same call to reach a channel
// made earlier. The group must be the final name from createGroup, not the base name.
std::uint64_t tVdsfWriter::createChannel(const std::u16string& group, const std::u16string& channel,
                                         tStatus2& status) {
  if (status.isFatal()) return kNoHandle;
  std::string groupText = utf8(group), channelText = utf8(channel);
  std::uint64_t path = _makePath(&groupText, &channelText, status);
  std::uint64_t object = kNoHandle;
  if (status.isNotFatal()) _translate(QW_VDSF(VdsObjCreateOrGetU_NT, path, _file, &object), status);
  return status.isFatal() ? kNoHandle : object;
}

// The records are held as addresses in 64-bit integers. A null address or an undelivered record
// gives null, which callers skip while i keeps counting, so that scalers stay aligned with
// records.
tChannelAttributes* tVdsfWriter::_record(std::size_t index) const {
  auto* record = reinterpret_cast<tChannelAttributes*>((*_records)[index]);
  return record && record->type != kRecordNotDelivered ? record : nullptr;
}

void tVdsfWriter::_setText(std::uint64_t object, const char* name, const std::u16string& text,
                           tStatus2& status) {
  if (status.isFatal()) return;
  // The temporary UTF-8 string lives until the end of this statement, which covers the library
  // call.
  _translate(QW_VDSF(VdsPropSetU_NT, _file, object, name, nVDSF::kVdsTypeString, utf8(text).c_str()), status);
}

// Only the value 1 asks for the stronger flush; other values pass 0. The paths are freed even
// after an error, while the flush and the wait are skipped then.
void tVdsfWriter::_metadataFlush(std::uint32_t flag, tStatus2& status) {
  if (status.isNotFatal()) _translate(QW_VDSF(VdsFileFlushMetaData_NT, flag == 1 ? 1 : 0, _file), status);
  _freePaths();
  waitForIOCompletion(status);
}

// Writes groups, channels and scales for all delivered records. With create set, it starts afresh
// and remembers names and ids; with create 0, it replays the same walk against what is in the
// file. A replay needs the same records and scales in the same order, as names and ids are matched
// by position.
void tVdsfWriter::writeChannelLayout(std::uint64_t chunkSizeInSamples, std::int32_t create,
                                     std::uint32_t writeTimeChannels, std::uint32_t flushMetadata,
                                     tStatus2& status) {
  if (status.isFatal()) return;
  _layoutInFile = create == 0;
  const std::u16string base = *_groupName;
  if (create) {
    _scaleIDs.clear();
    _groupNames.clear();
  }
  _replayIndex = 0;
  // Differs from create once the time pass has made the groups: it drops to 0 so that the main
  // pass looks them up, while _layoutInFile still says that the scales are new.
  std::int32_t creating = create;
  const std::size_t records = _records->size();
  // Other writers of the same file in this process wait, so that each finds the groups made before.
  std::optional<nQWKVRF100::vdsFileLockGuard> sameFile;
  // The lock lasts to the end of the function, so two writers cannot both find the same group name
  // free. A replay makes no groups and takes no lock.
  if (create) sameFile.emplace(utf8(_path));

  // Every pass meets the groups in the same order: each digital channel's group, and the task's own group
  // at the first channel that is not digital.
  if (creating && writeTimeChannels) {
    std::uint32_t groups = 0;
    bool baseMade = false;
    for (std::size_t i = 0; i < records && status.isNotFatal(); ++i) {
      tChannelAttributes* record = _record(i);
      if (!record) continue;
      _current = record;
      std::u16string name = base;
      if (record->type == kRecordDigital) {
        name += kDigitalGroupJoin;
        name += fromActive(record->channelName);
      } else if (baseMade) {
        continue;
      } else {
        baseMade = true;
        // For records digital, analog, analog, digital the groups are 0, 1 and 2: the task's own
        // group gets index 1, and the second analog channel adds none.
        _baseGroupIndex = groups;
      }
      // Changes name to the unique one, which the next two calls rely on.
      std::uint64_t group = createGroup(name, creating, groups++, status);
      _setText(group, "wf_xcolumns", u"One", status);
      createChannel(name, std::u16string(kTimeChannelWide), status);
    }
    if (status.isNotFatal()) _translate(QW_VDSF(VdsFileBufFlush_NT, 1, _file), status);
    creating = 0;
    // Makes _writeChannelProperties leave out start time and increment, since the times go into
    // the time channels.
    _timeChannelsWritten = 1;
  }

  std::uint32_t groups = 0;
  bool baseHandled = false;
  for (std::size_t i = 0; i < records && status.isNotFatal(); ++i) {
    tChannelAttributes* record = _record(i);
    if (!record) continue;
    _current = record;
    const nQWMSRL100::tScaler* scaler = i < _scalers->size() ? &(*_scalers)[i] : nullptr;
    // A missing scaler, an empty one and a scale that cannot be written all end up null here and
    // are reported the same way.
    auto* writeable = scaler ? dynamic_cast<iWriteableScale*>(scaler->get()) : nullptr;
    if (!writeable) {
      reportUnsupportedScale(status);
      return;
    }
    std::u16string name = base;
    if (record->type == kRecordDigital) {
      name += kDigitalGroupJoin;
      name += fromActive(record->channelName);
      createGroup(name, creating, groups++, status);
      // Tells createDigitalLineScales, which writeScale reaches below, in which group to make the
      // line channels.
      _digitalGroup = name;
    } else {
      if (!baseHandled) {
        baseHandled = true;
        // A copy, because createGroup overwrites its argument and base is still needed for later
        // digital group names.
        std::u16string made = base;
        createGroup(made, creating, _baseGroupIndex, status);
        // The group was just appended, so it is the last entry. After a time pass the index is
        // already known and is left alone.
        if (creating && status.isNotFatal()) _baseGroupIndex = count32(_groupNames.size()) - 1;
        // Counted when looked up as well as when made; otherwise digital groups after it would be
        // looked up one place too early.
        ++groups;
      }
      // Uses the name actually given to the group, which may carry a number that base lacks.
      if (_baseGroupIndex < _groupNames.size()) name = _groupNames[_baseGroupIndex];
      _channelObject = createChannel(name, fromActive(record->channelName), status);
    }
    // The scale calls back into the create methods of this writer, which read _current,
    // _channelObject and _digitalGroup; these have to be set by now.
    if (status.isNotFatal()) writeable->writeScale(*this, status);
  }
  // Tells the library how wide each raw stream is and how many samples a chunk holds.
  if (status.isNotFatal())
    _translate(QW_VDSF(VdsScaleSetRawWidthChunkSize_NT, _rawDataWidths->data(),
                       count32(_rawDataWidths->size()), chunkSizeInSamples, _file),
               status);
  _metadataFlush(flushMetadata, status);
}

// Walks the records in the same order as writeChannelLayout and looks up the groups by index, so
// the layout has to have been written first. It makes no new groups.
void tVdsfWriter::writeAllChannelProperties(const tSSTimeAbsolute& startTime,
                                            const tSSTimeAbsolute& samplePeriod, tStatus2& status) {
  if (status.isFatal()) return;
  _layoutInFile = 1;
  _replayIndex = 0;
  std::uint32_t groups = 0;
  bool baseHandled = false;
  for (std::size_t i = 0; i < _records->size() && status.isNotFatal(); ++i) {
    tChannelAttributes* record = _record(i);
    if (!record) continue;
    _current = record;
    std::u16string name;
    if (record->type == kRecordDigital) {
      // The name starts empty and is filled from _groupNames.
      createGroup(name, 0, groups++, status);
      for (std::size_t line = 0; line < record->lineNameList.size() && status.isNotFatal(); ++line) {
        // A digital record has one channel per line, so each line gets the record's properties and
        // its own zero-based number.
        std::uint64_t channel = createChannel(name, record->lineNameList[line], status);
        _writeChannelProperties(*record, startTime, samplePeriod, channel, status);
        std::int32_t index = std::int32_t(line);
        if (status.isNotFatal())
          _translate(QW_VDSF(VdsPropSetU_NT, _file, channel, "QW_DigitalLine", nVDSF::kVdsTypeI32, &index),
                     status);
      }
    } else {
      if (!baseHandled) {
        baseHandled = true;
        // Counts the task's own group where it first appears, so that the index of a digital group
        // after it matches the layout.
        ++groups;
      }
      createGroup(name, 0, _baseGroupIndex, status);
      std::uint64_t channel = createChannel(name, fromActive(record->channelName), status);
      _writeChannelProperties(*record, startTime, samplePeriod, channel, status);
    }
  }
  _metadataFlush(0, status);
}

void tVdsfWriter::_writeChannelProperties(const tChannelAttributes& record, const tSSTimeAbsolute& startTime,
                                          const tSSTimeAbsolute& samplePeriod, std::uint64_t channel,
                                          tStatus2& status) {
  if (status.isFatal()) return;
  std::u16string unit = fromActive(record.unit);
  _setText(channel, "QW_ChannelName", fromActive(record.channelName), status);
  // An empty unit, including one that could not be decoded, leaves both unit properties out.
  if (!unit.empty()) {
    _setText(channel, "unit_string", unit, status);
    _setText(channel, "QW_UnitDescription", unit, status);
  }
  if (record.hasDBReference && status.isNotFatal())
    _translate(
        QW_VDSF(VdsPropSetU_NT, _file, channel, "QW_dBReference", nVDSF::kVdsTypeF64, &record.dBReference),
        status);
  // A run that ended before its timing was known (a failed one) leaves the timing out rather than write
  // a start in 1904 and samples no time apart.
  constexpr tSSTimeAbsolute kUnknown{};
  if (!_timeChannelsWritten && status.isNotFatal()) {
    nVDSF::tVdsTime start;
    // The record's own offset is added to the shared start time. If the sum is out of range, the
    // status turns fatal and the remaining properties are skipped.
    if (startTime != kUnknown && toLibraryTime(startTime + record.startTimeOffset, start, status))
      _translate(QW_VDSF(VdsPropSetU_NT, _file, channel, "wf_start_time", nVDSF::kVdsTypeTime, &start),
                 status);
    // The library takes the period as a double in seconds; 1 ms becomes about 0.001.
    double increment = toSeconds(samplePeriod);
    if (status.isNotFatal() && samplePeriod != kUnknown)
      _translate(QW_VDSF(VdsPropSetU_NT, _file, channel, "wf_increment", nVDSF::kVdsTypeF64, &increment),
                 status);
  }
  // Written with fixed values for every channel, whether or not the timing is known.
  double startOffset = 0.0;
  std::int32_t samples = 1;
  if (status.isNotFatal())
    _translate(QW_VDSF(VdsPropSetU_NT, _file, channel, "wf_start_offset", nVDSF::kVdsTypeF64, &startOffset),
               status);
  if (status.isNotFatal())
    _translate(QW_VDSF(VdsPropSetU_NT, _file, channel, "wf_samples", nVDSF::kVdsTypeI32, &samples), status);
}

// Picks the most specific error for the channel in _current: a pulse measurement first, then a
// counter where restricted kinds are not allowed, then the general one. A counter that measures
// pulse frequency thus gets the pulse error. Without a current record nothing is raised.
void tVdsfWriter::reportUnsupportedScale(tStatus2& status) {
  if (status.isFatal() || !_current) return;
  std::u16string name = fromActive(_current->channelName);
  if (std::find(std::begin(kPulseMeasurementTypes), std::end(kPulseMeasurementTypes),
                _current->measurementType) != std::end(kPulseMeasurementTypes))
    return raise(status, kErrorLogPulseChannel,
                 {{kUsageMeasurementType,
                   tEnumProperty{kAttrMeasurementType6304, std::int32_t(_current->measurementType)}},
                  {kUsageChannelName, name}});
  if (!_restrictedKindsAllowed && _current->type == kRecordCounter)
    return raise(status, kErrorLogChannelKindRestricted, {{kUsageChannelName, name}});
  raise(status, kErrorLogScaleUnsupported, {{kUsageChannelName, name}});
}

// On a replay, hands out the remembered ids in the order they were recorded. If the first pass
// recorded five, the calls return entries 0 to 4 and a sixth fails, which catches a replay with
// more scales than before.
std::uint64_t tVdsfWriter::_replayedOrNew(tStatus2& status) {
  if (!_layoutInFile) return nVDSF::kVdsNewScale;
  if (_replayIndex >= _scaleIDs.size()) {
    raise(status, kErrorInvalidArgument);
    return nVDSF::kVdsNone;
  }
  return _scaleIDs[_replayIndex++];
}

// Appends the id on the first pass alone. Adding it again during a replay would lengthen the list
// that _replayedOrNew is reading.
tScaleID tVdsfWriter::_recordScale(std::uint64_t id, tStatus2& status) {
  if (status.isFatal()) return kNoScale;
  if (!_layoutInFile) {
    try {
      _scaleIDs.push_back(id);
    } catch (const std::bad_alloc&) {
      raise(status, kErrorOutOfMemory);
    }
  }
  return tScaleID(id);
}

// Unlike the plain create methods, this one also calls the library during a replay, so the data
// type, stream, offset and sample format are sent again for the existing scale.
tScaleID tVdsfWriter::createFormatChangingScale(std::uint32_t dataType, std::uint32_t streamIndex,
                                                std::uint32_t offset, std::uint32_t sampleFormat,
                                                tStatus2& status) {
  if (status.isFatal()) return kNoScale;
  std::uint64_t id = _replayedOrNew(status);
  if (status.isFatal()) return kNoScale;
  // The id goes in as well as out: either the marker for a new scale or the id of the one being
  // replayed.
  _translate(QW_VDSF(VdsScaleCreateFormatChanging_NT, dataType, streamIndex, offset, sampleFormat, _file,
                     _channelObject, &id),
             status);
  return _recordScale(id, status);
}

tScaleID tVdsfWriter::createFormatChangingLinearScale(std::uint32_t dataType, std::uint32_t streamIndex,
                                                      std::uint32_t offset, std::uint32_t sampleFormat,
                                                      double m, double b, tStatus2& status) {
  // The raw scale is an argument and so is made first, and its id becomes the input of the linear
  // one. On a replay the raw scale is sent again, while the linear one is skipped and kNoScale
  // comes back.
  return createLinearScale(
      m, b, createFormatChangingScale(dataType, streamIndex, offset, sampleFormat, status), status);
}

tScaleID tVdsfWriter::createFormatChangingPolynomialScale(std::uint32_t dataType, std::uint32_t streamIndex,
                                                          std::uint32_t offset, std::uint32_t sampleFormat,
                                                          const std::vector<double>& coefficients,
                                                          tStatus2& status) {
  return createPolynomialScale(
      coefficients, createFormatChangingScale(dataType, streamIndex, offset, sampleFormat, status), status);
}

// The plain create operations: nothing under an error or while the layout is replayed.
#define QW_CREATE_SCALE(name, ...)                                            \
  if (_skipCreate(status)) return kNoScale;                                   \
  std::uint64_t id = nVDSF::kVdsNone;                                         \
  _translate(QW_VDSF(name, __VA_ARGS__, _file, _channelObject, &id), status); \
  return status.isFatal() ? kNoScale : tScaleID(id)

// The macro ends the method: it checks whether to skip, calls the library with the file and
// channel appended, and returns the new id. These ids are not remembered, because a replay does
// not need them.
tScaleID tVdsfWriter::createLinearScale(double m, double b, tScaleID input, tStatus2& status) {
  QW_CREATE_SCALE(VdsScaleCreateLinear_NT, m, b, std::uint64_t(input));
}

tScaleID tVdsfWriter::createPolynomialScale(const std::vector<double>& coefficients, tScaleID input,
                                            tStatus2& status) {
  QW_CREATE_SCALE(VdsScaleCreatePolynomial_NT, coefficients.data(), count32(coefficients.size()),
                  std::uint64_t(input));
}

tScaleID tVdsfWriter::createPieceWisePolynomialScale(const std::vector<std::vector<double>>& coefficientSets,
                                                     const std::vector<double>& ranges, tScaleID input,
                                                     tStatus2& status) {
  // Checked before the arrays are built, to spare the work on a replay; the macro's own check
  // comes too late for that.
  if (_skipCreate(status)) return kNoScale;
  std::vector<const double*> pieces;
  std::vector<std::uint32_t> counts;
  try {
    for (const auto& set : coefficientSets) {
      // Points into the caller's vectors, which is enough because the pointers are used for this
      // one call.
      pieces.push_back(set.data());
      counts.push_back(count32(set.size()));
    }
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return kNoScale;
  }
  QW_CREATE_SCALE(VdsScaleCreatePieceWisePolynomial_NT, pieces.data(), counts.data(), count32(pieces.size()),
                  ranges.data(), count32(ranges.size()), std::uint64_t(input));
}

tScaleID tVdsfWriter::createTableScale(const std::vector<double>& x, const std::vector<double>& y,
                                       tScaleID input, tStatus2& status) {
  QW_CREATE_SCALE(VdsScaleCreateTable_NT, x.data(), count32(x.size()), y.data(), count32(y.size()),
                  std::uint64_t(input));
}

tScaleID tVdsfWriter::createThermocoupleScale(std::uint32_t type, std::uint32_t direction, tScaleID input,
                                              tStatus2& status) {
  QW_CREATE_SCALE(VdsScaleCreateThermocouple_NT, type, direction, std::uint64_t(input));
}

// The arguments go to the library by position, and many share a type, so two swapped doubles would
// compile and give wrong readings without an error.
tScaleID tVdsfWriter::createRTDScale(double excitationCurrent, double r0, double a, double b, double c,
                                     double leadResistance, std::int32_t resistanceConfiguration,
                                     tScaleID input, tStatus2& status) {
  QW_CREATE_SCALE(VdsScaleCreateRTD_NT, excitationCurrent, r0, a, b, c, leadResistance,
                  resistanceConfiguration, std::uint64_t(input));
}

tScaleID tVdsfWriter::createThermistorScale(std::int32_t resistanceConfiguration,
                                            std::uint32_t excitationKind, double excitationValue, double r1,
                                            double leadResistance, double a, double b, double c,
                                            double temperatureOffset, tScaleID input, tStatus2& status) {
  QW_CREATE_SCALE(VdsScaleCreateThermistor_NT, resistanceConfiguration, excitationKind, excitationValue, r1,
                  leadResistance, a, b, c, temperatureOffset, std::uint64_t(input));
}

tScaleID tVdsfWriter::createStrainScale(std::uint32_t bridgeConfiguration, double poissonRatio,
                                        double gageResistance, double leadResistance,
                                        double initialBridgeVoltage, double gageFactor, double gainAdjustment,
                                        double excitationVoltage, tScaleID input, tStatus2& status) {
  QW_CREATE_SCALE(VdsScaleCreateStrain_NT, bridgeConfiguration, poissonRatio, gageResistance, leadResistance,
                  initialBridgeVoltage, gageFactor, gainAdjustment, excitationVoltage, std::uint64_t(input));
}

tScaleID tVdsfWriter::createTEDSLinearScale(std::int32_t mapping, double m, double b, tScaleID input,
                                            tStatus2& status) {
  QW_CREATE_SCALE(VdsScaleCreateTEDSLinear_NT, mapping, m, b, std::uint64_t(input));
}

tScaleID tVdsfWriter::createTEDSPieceWisePolynomialScale(
    const std::vector<std::vector<std::pair<double, double>>>& segments,
    const std::vector<double>& breakpoints, tScaleID input, tStatus2& status) {
  if (_skipCreate(status)) return kNoScale;
  // Owns the numbers for the duration of the call: the library wants flat arrays of doubles, while
  // the segments hold pairs.
  std::vector<std::vector<double>> copies;
  std::vector<const double*> pieces;
  std::vector<std::uint32_t> counts;
  try {
    for (const auto& segment : segments) {
      std::vector<double>& flat = copies.emplace_back();
      for (const auto& [first, second] : segment) {
        flat.push_back(first);
        flat.push_back(second);
      }
      // Counts pairs, not doubles: a segment of 3 pairs fills 6 doubles and is passed as 3.
      counts.push_back(count32(segment.size()));
    }
    // The pointers are taken in a second loop, after the last number is added, since a growing
    // vector can move its data.
    for (const auto& flat : copies) pieces.push_back(flat.data());
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return kNoScale;
  }
  QW_CREATE_SCALE(VdsScaleCreateTEDSPieceWisePolynomial_NT, pieces.data(), counts.data(),
                  count32(pieces.size()), breakpoints.data(), count32(breakpoints.size()),
                  std::uint64_t(input));
}

tScaleID tVdsfWriter::createResistanceScale(double leakageResistance, tScaleID input, tStatus2& status) {
  QW_CREATE_SCALE(VdsScaleCreateResistance_NT, leakageResistance, std::uint64_t(input));
}

tScaleID tVdsfWriter::createReciprocalScale(tScaleID input, tStatus2& status) {
  QW_CREATE_SCALE(VdsScaleCreateReciprocal_NT, std::uint64_t(input));
}

tScaleID tVdsfWriter::createSoftwareQuarterBridgeCompletionScale(double r0, tScaleID input,
                                                                 tStatus2& status) {
  QW_CREATE_SCALE(VdsScaleCreateSoftwareQuarterBridgeCompletion_NT, r0, std::uint64_t(input));
}

tScaleID tVdsfWriter::createPositionEncoderScale(double factor, tScaleID input, tStatus2& status) {
  QW_CREATE_SCALE(VdsScaleCreatePositionEncoder_NT, factor, std::uint64_t(input));
}

tScaleID tVdsfWriter::createSampleClockedPeriodScale(tScaleID first, tScaleID second, tStatus2& status) {
  QW_CREATE_SCALE(VdsScaleCreateSampleClockedPeriod_NT, std::uint64_t(first), std::uint64_t(second));
}

tScaleID tVdsfWriter::createAddScale(tScaleID first, tScaleID second, tStatus2& status) {
  QW_CREATE_SCALE(VdsScaleCreateAdd_NT, std::uint64_t(first), std::uint64_t(second));
}

tScaleID tVdsfWriter::createSubtractScale(tScaleID first, tScaleID second, tStatus2& status) {
  QW_CREATE_SCALE(VdsScaleCreateSubtract_NT, std::uint64_t(first), std::uint64_t(second));
}

tScaleID tVdsfWriter::createTwoGageRosetteStrainScale(std::uint32_t rosetteType,
                                                      std::uint32_t measurementType, double orientation,
                                                      tScaleID first, tScaleID second, tStatus2& status) {
  // The library call has three inputs, so the second one is passed again to fill the third place.
  QW_CREATE_SCALE(VdsScaleCreateRosetteStrain_NT, rosetteType, measurementType, orientation,
                  std::uint64_t(first), std::uint64_t(second), std::uint64_t(second));
}

tScaleID tVdsfWriter::createThreeGageRosetteStrainScale(std::uint32_t rosetteType,
                                                        std::uint32_t measurementType, double orientation,
                                                        tScaleID first, tScaleID second, tScaleID third,
                                                        tStatus2& status) {
  QW_CREATE_SCALE(VdsScaleCreateRosetteStrain_NT, rosetteType, measurementType, orientation,
                  std::uint64_t(first), std::uint64_t(second), std::uint64_t(third));
}

tScaleID tVdsfWriter::createMaskingScale(std::int32_t replacement, tScaleID values, tScaleID mask,
                                         tStatus2& status) {
  QW_CREATE_SCALE(VdsScaleCreateMasking_NT, replacement, std::uint64_t(values), std::uint64_t(mask));
}

tScaleID tVdsfWriter::createCounterStatusScale(std::uint64_t mask, tScaleID input, tStatus2& status) {
  QW_CREATE_SCALE(VdsScaleCreateCounterStatus_NT, mask, std::uint64_t(input));
}

tScaleID tVdsfWriter::createCounterAddingScale(std::uint32_t dataType, tScaleID first, tScaleID second,
                                               tStatus2& status) {
  QW_CREATE_SCALE(VdsScaleCreateCounterAdding_NT, dataType, std::uint64_t(first), std::uint64_t(second));
}

tScaleID tVdsfWriter::createDividingScale(std::uint32_t numeratorType, std::uint32_t denominatorType,
                                          tScaleID numerator, tScaleID denominator, tStatus2& status) {
  QW_CREATE_SCALE(VdsScaleCreateDividing_NT, numeratorType, denominatorType, std::uint64_t(numerator),
                  std::uint64_t(denominator));
}

#undef QW_CREATE_SCALE

// Makes one channel and one scale per line of the current record. The loop ends at the shorter of
// the line names and the waveform bit offsets, so 8 names with 4 offsets give 4 lines. The result
// is kNoScale even on success, as there is no single scale to build on.
tScaleID tVdsfWriter::createDigitalLineScales(std::uint64_t streamIndex, std::uint32_t offset,
                                              const std::vector<std::uint32_t>& lineBitOffsets,
                                              const std::vector<std::uint32_t>&,
                                              const std::vector<std::uint32_t>& waveformBitOffsets,
                                              std::uint32_t inverted, tStatus2& status) {
  if (status.isFatal() || !_current || lineBitOffsets.empty() || waveformBitOffsets.empty()) return kNoScale;
  const auto& lines = _current->lineNameList;
  for (std::size_t i = 0; i < lines.size() && i < waveformBitOffsets.size() && status.isNotFatal(); ++i) {
    std::uint64_t channel = createChannel(_digitalGroup, lines[i], status);
    // Line scales share the id list with the format-changing ones, so a replay must come through
    // here in the same order among them.
    std::uint64_t id = _replayedOrNew(status);
    if (status.isFatal()) break;
    _translate(QW_VDSF(VdsScaleCreateDigitalLine_NT, std::uint32_t(streamIndex), offset,
                       waveformBitOffsets[i], inverted == 1 ? 1u : 0u, _file, channel, &id),
               status);
    _recordScale(id, status);
  }
  return kNoScale;
}

// Writes nothing and raises nothing; a scale built on top of this one receives kNoScale as its
// input.
tScaleID tVdsfWriter::createPortSplittingScale(const std::vector<std::uint8_t>&,
                                               const std::vector<std::uint32_t>&,
                                               const std::vector<std::uint32_t>&, tScaleID, tStatus2&) {
  return kNoScale;
}

// The number of blocks is not passed along, so blocks and byteCounts must have matching entries.
// Here any flag but 0 counts as set, unlike in _metadataFlush.
void tVdsfWriter::flushRawData(const std::uint8_t* const* blocks,
                               const std::vector<std::uint32_t>& byteCounts, std::uint64_t totalBytes,
                               std::uint32_t flag, tStatus2& status) {
  if (status.isFatal()) return;
  _translate(QW_VDSF(VdsFileFlushRawData_NT, blocks, byteCounts.data(), flag != 0 ? 1 : 0, _file, totalBytes),
             status);
}

void tVdsfWriter::initializeOverlappedIO(std::uint32_t slots, tStatus2& status) {
  if (status.isFatal()) return;
  _translate(QW_VDSF(VdsFileInitMultiOverlaps_NT, slots, _file), status);
}

// Returns at once under a fatal status, without waiting.
void tVdsfWriter::waitForIOCompletion(tStatus2& status) {
  if (status.isFatal()) return;
  _translate(QW_VDSF(VdsFileWaitIOCompleted_NT, _file), status);
}

std::int32_t queryDiskSectorSize(const std::u16string& path, std::uint64_t& size) {
  // Set before anything can fail, so size is usable whatever code is returned.
  size = kDefaultSectorSize;
  // May be called without a writer, so it loads the library itself.
  if (const std::int32_t bound = nQWKVRF100::loadVdsfLibrary(nQWKVRF100::vdsfLibraryPath()); bound != 0)
    return bound;
  std::uint32_t reported = 0;
  const std::int32_t code = QW_VDSF(VdsGetDskSctrSizeFromPathU_NT, utf8(path).c_str(), &reported);
  // A reported size of 0 is ignored and 512 stays in place.
  if (code == 0 && reported != 0) size = reported;
  return code;
}

// Never returns 0: an earlier error gives 1, a failed query 512. A caller may therefore divide by
// the result or round to it.
std::uint64_t tVdsfWriter::getDiskSectorSize(const std::u16string& path, tStatus2& status) {
  if (status.isFatal()) return 1;
  std::uint64_t size = kDefaultSectorSize;
  _translate(queryDiskSectorSize(path, size), status);
  return size;
}

void tVdsfWriter::reserveFileSize(std::uint64_t bytes, std::int32_t flag, tStatus2& status) {
  if (status.isFatal()) return;
  _translate(QW_VDSF(VdsAdvReserveFileSize_NT, bytes, flag != 0 ? 1 : 0, _file), status);
}

// Writes the same times to the time channel of every group in _groupNames, so the layout has to be
// written first.
void tVdsfWriter::writeTimeStamps(const std::vector<tSSTimeAbsolute>& times, tStatus2& status) {
  if (status.isFatal()) return;
  std::vector<nVDSF::tVdsTime> converted;
  try {
    converted.resize(times.size());
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  // All times are converted before the first write, so one out of range leaves every group without
  // these times rather than just some of them.
  for (std::size_t i = 0; i < times.size(); ++i)
    if (!toLibraryTime(times[i], converted[i], status)) return;
  for (const std::u16string& group : _groupNames) {
    std::uint64_t channel = createChannel(group, std::u16string(kTimeChannelWide), status);
    if (status.isFatal()) break;
    _translate(QW_VDSF(VdsObjRawSet_NT, nVDSF::kVdsTypeTime, std::uint64_t(converted.size()),
                       converted.data(), _file, channel),
               status);
  }
  if (status.isNotFatal()) _translate(QW_VDSF(VdsFileBufFlush_NT, 1, _file), status);
  // Runs after a failed write too, so the paths made in the loop do not pile up from call to call.
  _freePaths();
}

}  // namespace nQWMSEL200
