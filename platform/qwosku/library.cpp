#include "qwosku/library.h"

#include <chrono>
#include <cmath>
#include <string>
#include <string_view>

#include "os/loader.h"
#include "os/paths.h"
#include "os/random.h"
#include "os/threads.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/platform.h"
#include "qwosku/types.h"

namespace {

/// The library that a transport URL "oskltp://host/service" names: the service's own library when the host
/// is this machine; empty for a service of another host, which this platform does not reach.
std::string libraryOfURL(std::string_view path) {
  constexpr std::string_view kScheme = "oskltp://";
  if (path.substr(0, kScheme.size()) != kScheme) return std::string(path);
  path.remove_prefix(kScheme.size());
  const std::size_t slash = path.find('/');
  if (slash == std::string_view::npos || slash + 1 == path.size()) return {};
  const std::string_view host = path.substr(0, slash);
  const bool thisMachine =
      host.empty() || host == "localhost" || host == "127.0.0.1" || host == nOS::hostName();
  return thisMachine ? std::string(path.substr(slash + 1)) + ".dll" : std::string();
}

}  // namespace

nQWOSK100::tLibraryHandle nQWOSK100::libLoad(const char* path, std::int32_t* status) {
  if (status && *status < 0) return nullptr;
  std::string error;
  const std::string file = path ? libraryOfURL(path) : std::string();
  tLibraryHandle library = file.empty() ? nullptr : nOS::loadLibrary(file, error);
  if (!library && status) mergeCode(*status, kErrorModuleNotFound);
  return library;
}

void* nQWOSK100::libGetSymbol(tLibraryHandle library, const char* name, std::int32_t* status) {
  if (status && *status < 0) return nullptr;
  std::string error;
  void* address = nOS::findSymbol(library, name, error);
  if (!address && status) mergeCode(*status, kErrorModuleNotFound);
  return address;
}

void nQWOSK100::libUnload(tLibraryHandle library, std::int32_t* status) {
  if (status && *status < 0) return;
  if (!nOS::unloadLibrary(library) && status) mergeCode(*status, kErrorInvalidArgument);
}

tSSGUID tSSGUID::generateGUID() {
  // Each GUID is drawn afresh from the system's source: a generator of this process's own would be seeded
  // with fewer bits than a GUID holds, and a child made by fork would go on with its parent's sequence.
  std::uint64_t words[2] = {};
  nOS::fillWithSystemRandom(words, sizeof words);
  const std::uint64_t high = words[0], low = words[1];
  tSSGUID guid;
  guid.data1 = static_cast<std::uint32_t>(high >> 32);
  guid.data2 = static_cast<std::uint16_t>(high >> 16);
  guid.data3 = static_cast<std::uint16_t>((high & 0x0FFF) | 0x4000);
  for (int i = 0; i < 8; ++i) guid.data4[i] = static_cast<std::uint8_t>(low >> (56 - 8 * i));
  guid.data4[0] = static_cast<std::uint8_t>((guid.data4[0] & 0x3F) | 0x80);
  return guid;
}

tSSTimeAbsolute tSSTimeAbsolute::now() { return fromNanosecondsSince1970(nOS::systemTimeNanoseconds()); }

tSSTimeAbsolute tSSTimeAbsolute::fromNanosecondsSince1970(std::int64_t nanoseconds) {
  std::int64_t seconds = nanoseconds / 1'000'000'000, rest = nanoseconds % 1'000'000'000;
  if (rest < 0) rest += 1'000'000'000, --seconds;
  // rest / 10^9 as a 64-bit binary fraction.
  auto fraction = static_cast<std::uint64_t>((static_cast<unsigned __int128>(rest) << 64) / 1'000'000'000);
  return {fraction, seconds + kSecondsFrom1904To1970};
}

double tSSTimeAbsolute::toSeconds() const {
  return static_cast<double>(seconds) + std::ldexp(static_cast<double>(fraction), -64);
}

tSSTimeAbsolute tSSTimeAbsolute::fromSeconds(double value) {
  double whole = std::floor(value);
  double fraction = std::ldexp(value - whole, 64);
  if (fraction >= std::ldexp(1.0, 64)) return {0, static_cast<std::int64_t>(whole) + 1};
  return {static_cast<std::uint64_t>(fraction), static_cast<std::int64_t>(whole)};
}
