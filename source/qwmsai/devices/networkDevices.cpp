#include "qwmsai/devices/networkDevices.h"

#include <cmath>
#include <limits>

#include "qwdcl/nDeviceAccessor.h"
#include "qwmarlet/files/nFilesystem.h"
#include "qwmarlet/reportItems.h"
#include "qwms/session/tURL.h"
#include "qwmsai/utilities/deviceLookups.h"

namespace nQWMSAI100 {

namespace {

/// The local configuration store.
nQWMS100::tURL localStore(tStatus2& status) { return nQWMS100::tURL(std::u16string_view(), status); }

/// A refusal of the device names it, so that the caller sees which device is no network device.
void nameRefusedDevice(const tCaseInsensitiveWString& device, tStatus2& status) {
  if (status.isFatal()) nQWKVRF100::addObjectNameReportItem(status, device.str());
}

}  // namespace

std::int32_t networkTimeoutMilliseconds(double seconds) {
  if (std::isnan(seconds)) return 0;
  const double milliseconds = std::trunc(seconds * 1000);
  constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
  if (milliseconds <= kLowest) return std::numeric_limits<std::int32_t>::min();
  if (milliseconds >= kHighest) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(milliseconds);
}

void MAPIAddNetworkDevice(const tCaseInsensitiveWString& address, std::uint32_t reserve,
                          const tCaseInsensitiveWString& requestedName, double timeoutSeconds,
                          tCaseInsensitiveWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  const nQWMS100::tURL url = localStore(status);
  if (status.isFatal()) return;
  nQWDCL100::nDeviceAccessor::addNetworkDevice(
      url, address, reserve, requestedName,
      static_cast<std::uint32_t>(networkTimeoutMilliseconds(timeoutSeconds)), name, status);
}

void MAPIDeleteNetworkDevice(const tCaseInsensitiveWString& device, tStatus2& status) {
  if (status.isFatal()) return;
  const nQWMS100::tURL url = localStore(status);
  tSSGUID guid{};
  queryDeviceGUIDByDeviceName(url, device, guid, status);
  nQWDCL100::nDeviceAccessor::deleteNetworkDevice(url, guid, status);
  nameRefusedDevice(device, status);
}

void MAPIReserveNetworkDevice(const tCaseInsensitiveWString& device, std::uint32_t override,
                              tStatus2& status) {
  if (status.isFatal()) return;
  const nQWMS100::tURL url = localStore(status);
  tSSGUID guid{};
  queryDeviceGUIDByDeviceName(url, device, guid, status);
  const std::uint32_t timeout = nQWKVRF100::nQWMARLET_1_0::readNetworkConfigTimeout();
  nQWDCL100::nDeviceAccessor::reserveNetworkDevice(url, guid, override, timeout, status);
  nameRefusedDevice(device, status);
}

void MAPIUnreserveNetworkDevice(const tCaseInsensitiveWString& device, tStatus2& status) {
  if (status.isFatal()) return;
  const nQWMS100::tURL url = localStore(status);
  tSSGUID guid{};
  queryDeviceGUIDByDeviceName(url, device, guid, status);
  const std::uint32_t timeout = nQWKVRF100::nQWMARLET_1_0::readNetworkConfigTimeout();
  nQWDCL100::nDeviceAccessor::unreserveNetworkDevice(url, guid, timeout, status);
  nameRefusedDevice(device, status);
}

}  // namespace nQWMSAI100
