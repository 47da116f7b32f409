#include "qwmsai/utilities/deviceTerminals.h"

#include <new>

#include "qwkvra/deviceAttributes.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/store.h"
#include "qwkvra/usages/storage.h"
#include "qwlzb2u/terminalQueries.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwms/session/tURL.h"
#include "qwmsai/routing/routeLibrary.h"
#include "qwmsai/utilities/deviceLookups.h"

namespace nQWMSAI100 {

using nQWKVRF100::raise;

namespace {

/// What the resource library is asked for each terminal: visible and routable ones.
constexpr std::uint32_t kVisibleTerminals = 2;
constexpr std::uint32_t kRoutableTerminals = 2;

/// What the device's class says of the route control library's knowledge of its terminals (12398); empty
/// when the class leaves its terminals to the resource library.
tCaseInsensitiveWString routeLibraryTerminalsOfClass(const nQWMS100::tURL& url, const tSSGUID& device,
                                                     tStatus2& status) {
  tCaseInsensitiveWString value;
  if (status.isFatal()) return value;
  tSSGUID classID{};
  {
    nQWMS100::tStorageSessionPtr session(url, status);
    nQWMS100::tStorageSessionReaderWithLock reader(session.get(), status);
    reader.getClassIDForObject(device, classID, status);
  }
  if (status.isFatal()) return value;
  tStatus2 local;
  nQWMS100::tCapabilitiesAccessor::getClassStringAttribute(url, classID, kAttrClassRouteLibraryTerminals,
                                                           value, local);
  if (local.code == kErrorNoSuchCapability) return tCaseInsensitiveWString();
  nQWKVRF100::merge(status, local);
  return local.isFatal() ? tCaseInsensitiveWString() : value;
}

}  // namespace

void queryResourceLibraryTerminals(const std::string& host, const tCaseInsensitiveWString& device,
                                   const tSSGUID& deviceGUID, std::uint32_t own, std::uint32_t bus,
                                   std::vector<tCaseInsensitiveWString>& terminals, tStatus2& status) {
  if (status.isFatal()) return;
  terminals.clear();
  if (own)
    nQWLZB220::QueryTerminals2(host, device, deviceGUID, nQWLZB220::kDeviceTerminals, kVisibleTerminals,
                               kRoutableTerminals, terminals, status);
  if (!bus || status.isFatal()) return;
  std::vector<tCaseInsensitiveWString> lines;
  nQWLZB220::QueryTerminals2(host, device, deviceGUID, nQWLZB220::kBusTerminals, kVisibleTerminals,
                             kRoutableTerminals, lines, status);
  try {
    terminals.insert(terminals.end(), lines.begin(), lines.end());
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void getDeviceTerminals(const tCaseInsensitiveWString& storageURL, const tCaseInsensitiveWString& device,
                        std::uint32_t own, std::uint32_t bus, std::vector<tCaseInsensitiveWString>& terminals,
                        tStatus2& status) {
  if (status.isFatal()) return;
  const nQWMS100::tURL url(storageURL.view(), status);
  tSSGUID guid{};
  queryDeviceGUIDByDeviceName(url, device, guid, status);
  if (status.code == kErrorStoreObjectMissing) {
    status.clear();
    raise(status, kErrorDeviceNotFound, {{kUsageNameLookedUp, device}});
  }
  if (!routeLibraryTerminalsOfClass(url, guid, status).empty())
    return queryRouteLibraryTerminalVisibility(storageURL.str(), device.str(), own, bus, terminals, status);
  std::string host;
  url.getIPv4NetworkAddressPortion(host, status);
  queryResourceLibraryTerminals(host, device, guid, own, bus, terminals, status);
}

}  // namespace nQWMSAI100
