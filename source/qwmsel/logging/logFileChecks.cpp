/*
 * Tests log-file settings against the file system as it is at the moment of the call, and reports
 * a refusal by raising an error into the caller's status. The path checks turn the path into
 * UTF-8, look up the entries it names, and translate the system's error numbers through codeOf
 * before refusePath raises them with the path. The group name and logging mode checks work on
 * their arguments alone. A status that is already fatal makes each check return at once, so the
 * first error stands.
 */
#include "qwmsel/logging/logFileChecks.h"

#include <cerrno>
#include <optional>
#include <string_view>

#include "os/files.h"
#include "os/text.h"
#include "qwkvra/attributes/logging.h"
#include "qwkvra/attributes/streamExperts.h"
#include "qwkvra/status/lists.h"
#include "qwkvra/status/logging.h"
#include "qwkvra/status/streamExperts.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/lists.h"
#include "qwkvra/usages/scalers.h"
#include "qwmarlet/raise.h"

namespace nQWMSEL200 {

using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;

namespace {

/// The first bytes of a streaming data file, which the file library writes at its start or after a
/// block of 512 bytes doubled any number of times.
constexpr std::string_view kFileSignature{"\x89HDF\r\n\x1a\n", 8};
// Room for 65536 bytes bounds the search: the offsets tried are 0, 512, 1024 and so on up to
// 32768, as a signature at 65536 would end eight bytes past it.
constexpr std::size_t kSignatureRoom = 1 << 16;

bool hasFileSignature(const std::string& start) {
  // The bound keeps substr within the text. A start of 600 bytes is tried at 0 and 512 and not at
  // 1024; one shorter than eight bytes is not tried at all and counts as having no signature.
  for (std::size_t offset = 0; offset + kFileSignature.size() <= start.size();
       offset = offset == 0 ? 512 : 2 * offset)
    if (std::string_view(start).substr(offset, kFileSignature.size()) == kFileSignature) return true;
  return false;
}

/// The folder that holds the file of the path.
std::string folderOf(const std::string& path) {
  // "a" gives ".", "/a" gives "/" and "/d/a" gives "/d". The root needs its own case, since
  // cutting at position 0 would leave nothing.
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

/// The error of a look-up or access failure, as the file library reports the same failure.
tStatusCode codeOf(int error) {
  // EROFS, a read-only file system, counts as denied access like the two permission errors.
  // Whatever else the system reports becomes not found.
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return kErrorLogFileAccessDenied;
    default:
      return kErrorLogFileNotFound;
  }
}

/// Refuses the log path `path` with `code`, naming the path.
void refusePath(tStatus2& status, tStatusCode code, const std::u16string& path,
                std::source_location where = std::source_location::current()) {
  raise(status, code, {{kUsageAttribute, tPropertyID{kAttrLoggingFilePath}}, {kUsageRequestedValue, path}},
        where);
}

}  // namespace

void checkLogFileCanOpen(const std::u16string& path, std::int32_t operation, tStatus2& status) {
  if (status.isFatal()) return;
  // The default argument is evaluated where the lambda is called, so the error records the line of
  // the check that failed; without passing it on, refusePath would record the line inside this
  // lambda.
  const auto refuse = [&](tStatusCode code, std::source_location where = std::source_location::current()) {
    refusePath(status, code, path, where);
  };
  // The file library takes the path as text that a zero ends: one with a zero would name another file.
  const std::string text = nOS::encode(path, nOS::kCodePageUtf8).value_or("");
  if (text.empty() || text.back() == '/' || text.find('\0') != std::string::npos)
    return refuse(kErrorLogFileNotFound);
  const std::string folder = folderOf(text);

  nOS::tEntryKind kind = nOS::tEntryKind::none;
  // The folder comes first, so that ENOENT from the second look-up speaks of the file itself and
  // not of a missing folder.
  if (int error = nOS::lookUpAsGiven(folder, kind)) return refuse(codeOf(error));
  if (kind != nOS::tEntryKind::folder) return refuse(kErrorLogFileNotFound);
  // This look-up must overwrite the kind left by the folder even when it reports ENOENT: a kind
  // still at folder would refuse a new file below. ENOENT itself is no failure yet, as the
  // operation may create the file.
  const int missing = nOS::lookUpAsGiven(text, kind);
  if (missing && missing != ENOENT) return refuse(codeOf(missing));
  // A log file is a regular file: not a folder, a device or a pipe.
  if (kind == nOS::tEntryKind::folder || kind == nOS::tEntryKind::other) return refuse(kErrorLogFileNotFound);

  const bool exists = kind == nOS::tEntryKind::file;
  if (!exists) {
    if (operation == kLoggingOperationOpen) return refuse(kErrorLogFileNotFound);
    // A new file is a new entry in its folder, so the right to write is asked of the folder; for
    // an existing file it is asked of the file.
    if (int error = nOS::mayWriteAsGiven(folder)) return refuse(codeOf(error));
    return;
  }
  if (operation == kLoggingOperationCreate) return refuse(kErrorLogFileExists);
  if (int error = nOS::mayWriteAsGiven(text)) return refuse(codeOf(error));
  // The old content is about to go, so it need not be a streaming data file. An operation that
  // gets past this line keeps the content and needs the signature.
  if (operation == kLoggingOperationCreateOrReplace) return;
  const auto start = nOS::readStartAsGiven(text, kSignatureRoom);
  // errno has to be read before another call can change it, so nothing may come between the failed
  // read and this line.
  if (!start) return refuse(codeOf(errno));
  if (!hasFileSignature(*start)) refuse(kErrorLogFileDamaged);
}

void checkLogFolderCanHoldFiles(const std::u16string& path, tStatus2& status) {
  if (status.isFatal()) return;
  const std::string text = nOS::encode(path, nOS::kCodePageUtf8).value_or("");
  // A trailing slash is accepted here, unlike in a file path, because the path itself is the
  // folder to look up.
  if (text.empty() || text.find('\0') != std::string::npos)
    return refusePath(status, kErrorLogFileNotFound, path);
  nOS::tEntryKind kind = nOS::tEntryKind::none;
  if (int error = nOS::lookUpAsGiven(text, kind)) return refusePath(status, codeOf(error), path);
  if (kind != nOS::tEntryKind::folder) return refusePath(status, kErrorLogFileNotFound, path);
  if (int error = nOS::mayWriteAsGiven(text)) refusePath(status, codeOf(error), path);
}

void checkLogReservation(const std::u16string& path, std::uint64_t samples, std::uint64_t bytesPerSample,
                         tStatus2& status) {
  // No samples ask for no space, and a sample size of zero would divide by zero below.
  if (status.isFatal() || samples == 0 || bytesPerSample == 0) return;
  const std::string text = nOS::encode(path, nOS::kCodePageUtf8).value_or("");
  const std::optional<std::uint64_t> room = nOS::roomForFileAsGiven(folderOf(text), text);
  if (!room) return;
  // Dividing the room avoids the product of samples and bytes, which could overflow 64 bits. With
  // 1001 bytes of room and 8 bytes a sample the most is 125: 125 samples pass and 126 are refused.
  const std::uint64_t most = *room / bytesPerSample;
  if (samples > most)
    raise(status, kErrorLogFileDiskFull,
          {{kUsageAttribute, tPropertyID{kAttrLoggingPreallocationSize}},
           {kUsageRequestedValue, samples},
           {kUsageMaximum, most}});
}

void checkLogGroupName(std::u16string_view group, tStatus2& status) {
  if (status.isFatal()) return;
  const auto isHigh = [](char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
  const auto isLow = [](char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
  for (std::size_t at = 0; at < group.size(); ++at) {
    const char16_t unit = group[at];
    // A high unit followed by a low one is one character, and both are stepped over. The size test
    // comes first so that a high unit at the end is not read past; it falls through and is
    // refused.
    if (isHigh(unit) && at + 1 < group.size() && isLow(group[at + 1])) {
      ++at;
      continue;
    }
    // The position counts UTF-16 units from zero, so a pair takes two: in "a", a pair, then a
    // zero, the zero is reported at 3. Only the first bad unit is reported, and an empty name
    // passes.
    if (unit == 0 || isHigh(unit) || isLow(unit))
      return raise(status, kErrorNameInvalidCharacter,
                   {{kUsageAttribute, tPropertyID{kAttrLoggingGroupName}},
                    {kUsageCharacterPosition, static_cast<std::uint32_t>(at)},
                    {kUsageRequestedValue, std::u16string(group)}});
  }
}

void checkNewFileIsLogged(std::int32_t mode, tStatus2& status) {
  if (status.isFatal() || mode == kLoggingModeLog || mode == kLoggingModeLogAndRead) return;
  static constexpr std::int32_t kLoggingModes[] = {kLoggingModeLog, kLoggingModeLogAndRead};
  // Both settings in conflict are named under the same two usage keys, so each value directly
  // follows the attribute it belongs to.
  raise(status, kErrorLoggingSettingConflict,
        {{kUsageAttribute, tPropertyID{kAttrLoggingStartNewFile}},
         {kUsageAttributeValue, std::uint32_t{1}},
         {kUsageAttribute, tPropertyID{kAttrLoggingMode}},
         {kUsageAttributeValue, nQWKVRF100::tEnumProperty{kAttrLoggingMode, mode}},
         {kUsagePermittedValues, nQWKVRF100::tEnumProperty{kAttrLoggingMode, kLoggingModes}}});
}

}  // namespace nQWMSEL200
