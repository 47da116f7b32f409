#include "qwmsai/utilities/storageNames.h"

#include <new>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/tStatusRecord.h"
#include "qwmarlet/zya/nString.h"
#include "qwms/session/tStorageSession.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"

namespace nQWMSAI100 {

using nQWKVRF100::merge;
using nQWKVRF100::raise;
using nQWMS100::tStorageSessionBuilderAndBroker;

namespace {

constexpr std::u16string_view kLocalHost = u"127.0.0.1";

}  // namespace

void parseCompositeDeviceName(const tCaseInsensitiveWString& composite, tCaseInsensitiveWString& hostOrURL,
                              tCaseInsensitiveWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  std::u16string_view marker = kURLMarker;
  std::size_t at = composite.find(marker);
  if (at == tCaseInsensitiveWString::npos) {
    marker = kHostnameMarker;
    at = composite.find(marker);
  }
  try {
    if (at == tCaseInsensitiveWString::npos) {
      hostOrURL.clear();
      name = composite;
      return;
    }
    hostOrURL = composite.substr(at + marker.size());
    name = composite.substr(0, at);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void chooseStorageURL(const tURL& url, bool useGiven, tURL& chosen, tStatus2& status) {
  if (status.isFatal()) return;
  if (useGiven) {
    chosen = tURL(url, status);
  } else {
    chosen = nQWMS100::tLocalZYSGlobalSystemStorageURL(status);
  }
  if (status.isNotFatal() && !chosen.hasRecord()) raise(status, kErrorInvalidArgument);
}

void getHostAddressForStorageURL(const tURL& url, std::string& host, tStatus2& status) {
  if (status.isFatal()) return;
  if (!url.hasRecord()) return raise(status, kErrorInvalidArgument);
  std::u16string wide;
  switch (url.getBackingStoreType(status)) {
    case tURL::kConfigurationStore:
      return url.getIPv4NetworkAddressPortion(host, status);
    case tURL::kOfflineStore:
      if (!readOfflineStoreHost(url, wide, status)) return;
      break;
    default:
      wide = kLocalHost;
  }
  nQWKVRF100::nQWAOSK000::tStatusRecord record;
  std::string narrow;
  nQWKVRF100::nQWMARLET_1_0::nString::toNarrow(wide, narrow, record);
  nQWKVRF100::convertStatusRecordToStatus2(record, status);
  if (status.isNotFatal()) host = std::move(narrow);
}

void getStorageURLForQualifiedName(const tCaseInsensitiveWString& qualified, tURL& url,
                                   tCaseInsensitiveWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  tCaseInsensitiveWString hostOrURL;
  parseCompositeDeviceName(qualified, hostOrURL, name, status);
  if (status.isFatal()) return;
  const tURL named(hostOrURL.view(), status);
  if (status.isFatal()) return;
  chooseStorageURL(named, qualified.find(kHostnameMarker) != tCaseInsensitiveWString::npos, url, status);
}

}  // namespace nQWMSAI100
