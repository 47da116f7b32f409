#include "qwaosk/registry.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "os/loader.h"
#include "os/paths.h"
#include "os/registry.h"
#include "os/text.h"
#include "qwkvra/status/errorText.h"

namespace nQWKVRF100::nQWAOSK000 {

namespace {

constexpr const char* kInstallerKey = "SOFTWARE\\Quorwell\\Common\\Installer";
constexpr const char* kSharedFolderValue = "QWSHAREDDIR";
constexpr std::uint32_t kSharedFolderInitialBytes = 512;
constexpr std::size_t kFolderPathUnits = 260;

void raiseNotFound(tErrorTextRecord& record, int error, const char* description,
                   std::source_location where = std::source_location::current()) {
  nQWJLT100::tJSONGrowContext grow = nQWJLT100::jsonGrowContext(record);
  char* at = nQWJLT100::jsonRaiseError(record, kErrorResourceNotFound, "qwaoskerr_resourceNotFound", where);
  if (!at) return;
  at = nQWJLT100::jsonAppendInternalError(at, "errno", static_cast<std::uint32_t>(error),
                                          nOS::errorText(error).c_str(), grow);
  if (at)
    if (char* inner = nQWJLT100::jsonAppendObjectGrowing(at, "qwjlt_debug", grow))
      nQWJLT100::jsonAppendStringGrowing(inner, "desc", description, grow);
}

}  // namespace

void readRegistryString(const char* key, const char* name, std::uint32_t initialBytes, std::u16string& output,
                        tErrorTextRecord& record) {
  if (record.code < 0) return;
  nOS::tRegistryValue value;
  nOS::tRegistryRead read = nOS::readRegistryValue(key ? key : "", name ? name : "", value);
  if (read == nOS::tRegistryRead::noKey) return raiseNotFound(record, ENOENT, "RegOpenKeyEx failed");
  if (read == nOS::tRegistryRead::noValue) return raiseNotFound(record, ENOENT, "RegQueryValue failed");
  // The stand-in hands over the whole value at once, whatever the first size.
  output.assign(std::max<std::size_t>(initialBytes / 2, value.bytes.size() / 2), u'\0');
  std::memcpy(output.data(), value.bytes.data(), value.bytes.size() / 2 * 2);
  output.resize(value.bytes.size() / 2);
}

void getSharedDirectory(std::string& output, tErrorTextRecord& record) {
  if (record.code < 0) return;
  std::u16string wide;
  readRegistryString(kInstallerKey, kSharedFolderValue, kSharedFolderInitialBytes, wide, record);
  if (record.code < 0) return;
  wide = wide.substr(0, wide.find(u'\0'));
  std::string folder = nOS::encode(wide, nOS::kCodePageUtf8).value_or("");
  const char* blanks = " \t\r\n\f\v";
  std::size_t first = folder.find_first_not_of(blanks);
  output =
      first == std::string::npos ? "" : folder.substr(first, folder.find_last_not_of(blanks) - first + 1);
}

void getSystemDirectory(std::u16string& output, tErrorTextRecord& record) {
  if (record.code < 0) return;
  std::u16string path = nOS::decode(nOS::systemFolder().string(), nOS::kCodePageUtf8).value_or(u"");
  // The folder query gives at most 259 units and a terminator.
  if (path.empty() || path.size() >= kFolderPathUnits)
    return raiseNotFound(record, path.empty() ? ENOENT : ENAMETOOLONG, "SHGetFolderPathW failed");
  output.assign(kFolderPathUnits, u'\0');
  path.copy(output.data(), path.size());
}

}  // namespace nQWKVRF100::nQWAOSK000
