#include "qwms/locks/storageConnections.h"

#include "qwmerc/strings/stringPacks.h"
#include "qwosku/types.h"

namespace nQWMS100 {

using nQWKVRF100::raise;

namespace {

constexpr std::u16string_view kThisMachine = u"127.0.0.1";
constexpr std::size_t kIdentityLength = 38;

bool isIdentity(std::u16string_view text) {
  if (text.size() < kIdentityLength) return false;
  tSSGUID ignored;
  return parseBracedGUID(text.substr(0, kIdentityLength), ignored);
}

}  // namespace

tStorageConnection makeStorageConnection(const tURL& url, tStatus2& status) {
  tStorageConnection connection;
  if (status.isFatal()) return connection;
  if (!url.hasRecord()) return raise(status, kErrorInvalidArgument), connection;
  const std::u16string host = url.getIPv4NetworkAddressPortion(status);
  std::u16string text = url.getAsString(status);
  if (status.isFatal()) return connection;
  // The server's machine is this machine there.
  if (host.empty())
    text.insert(0, kThisMachine);
  else if (host.size() <= text.size())
    if (auto at = text.find(host); at != std::u16string::npos) text.replace(at, host.size(), kThisMachine);
  const std::u16string identity = formatGUID(tSSGUID::generateGUID());
  nQWMERC100::convertWideStringToUTF8(identity + text, connection.connectData, status);
  url.getIPv4NetworkAddressPortion(connection.host, status);
  if (connection.host.empty()) connection.host = "127.0.0.1";
  return connection;
}

void readStorageConnection(const void* data, std::uint32_t size, std::u16string& identity, tURL& url,
                           tStatus2& status) {
  if (status.isFatal()) return;
  std::u16string text;
  tStatus2 converting;
  if (data) nQWMERC100::convertUTF8ToWideString({static_cast<const char*>(data), size}, text, converting);
  if (converting.isFatal() || !isIdentity(text)) return raise(status, kErrorInvalidArgument);
  identity = text.substr(0, kIdentityLength);
  const std::u16string_view named = std::u16string_view(text).substr(kIdentityLength);
  // A string storage names an object by its address in the peer's process, which means nothing here.
  if (getBackingStoreTypeOfText(named) == tURL::kStringStorage) return raise(status, kErrorUnsupported);
  url = tURL(named, status);
  if (status.isFatal()) return;
  // A peer names only stores of this machine: the server connects to no third host for it.
  if (url.getBackingStoreLocality(status) != tURL::kLocal && status.isNotFatal())
    raise(status, kErrorUnsupported);
}

}  // namespace nQWMS100
