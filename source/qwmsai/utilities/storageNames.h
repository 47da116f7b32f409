#pragma once

/// Composite names that carry a storage URL or a host ("Dev1::||::hostname=lab7"), the stores that stand
/// behind a storage URL, and address texts. Every function does nothing when the status already holds an
/// error. The dotted address text is formatIPv4AddressW of qwms/hardware/tvcConfigInstance.h.

#include <cstdint>
#include <string>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmas/task/systemStorageURL.h"
#include "qwms/session/tURL.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWMS100::tURL;
using nQWSDX100::tStatus2;

inline constexpr std::u16string_view kURLMarker = u"::||::URL=";
inline constexpr std::u16string_view kHostnameMarker = u"::||::hostname=";

/// Splits at "::||::URL=" or else "::||::hostname=" (either found without case): `name` is the text
/// before the marker, `hostOrURL` the text after it (empty without a marker).
void parseCompositeDeviceName(const tCaseInsensitiveWString& composite, tCaseInsensitiveWString& hostOrURL,
                              tCaseInsensitiveWString& name, tStatus2& status);
/// `url` when `useGiven` is set, else the local configuration store.
void chooseStorageURL(const tURL& url, bool useGiven, tURL& chosen, tStatus2& status);
/// The host of the store in the active code page: a configuration store's own host, an offline store's
/// computing device, "127.0.0.1" for every other kind.
void getHostAddressForStorageURL(const tURL& url, std::string& host, tStatus2& status);
/// A host-qualified name selects that host's configuration store; every other name the local one.
void getStorageURLForQualifiedName(const tCaseInsensitiveWString& qualified, tURL& url,
                                   tCaseInsensitiveWString& name, tStatus2& status);

}  // namespace nQWMSAI100
