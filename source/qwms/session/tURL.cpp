#include "qwms/session/tURL.h"

#include <unistd.h>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"

namespace nQWMS100 {

struct tURL::tRecord {
  std::u16string text;
  std::uint64_t stringBackingContents = 0;
};

namespace {

using nQWKVRF100::raise;

constexpr std::u16string_view kLoopback = u"127.0.0.1";

bool contains(std::u16string_view text, std::u16string_view tag) {
  return text.find(tag) != std::u16string_view::npos;
}

tURL::tBackingStoreType classify(std::u16string_view text) {
  if (text.empty() || text == kLoopback) return tURL::kConfigurationStore;
  if (contains(text, u":ZYSOFFLINESTORAGE=")) return tURL::kOfflineStore;
  if (contains(text, u"mt{") && contains(text, u"}.zys")) return tURL::kRepositoryFile;
  if (contains(text, u":INIFILESTORAGE=") || contains(text, u":TABDELIMITEDFILESTORAGE=") ||
      contains(text, u":JSONFILESTORAGE="))
    return tURL::kFile;
  if (contains(text, u":INISTRINGSTORAGE=") || contains(text, u":JSONSTRINGSTORAGE="))
    return tURL::kStringStorage;
  if (contains(text, u":INMEMORYSTORAGE=")) return tURL::kInMemory;
  return tURL::kConfigurationStore;
}

/// The loopback names and this machine's own host name, compared without case.
bool isThisMachine(std::u16string_view host) {
  auto lower = [](std::u16string_view text) {
    std::u16string result(text);
    for (char16_t& unit : result)
      if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit + (u'a' - u'A'));
    return result;
  };
  std::u16string name = lower(host);
  if (name.empty() || name == kLoopback || name == u"localhost") return true;
  char own[256] = {};
  if (gethostname(own, sizeof own - 1) != 0) return false;
  std::u16string ownName;
  for (const char* c = own; *c; ++c) ownName.push_back(static_cast<unsigned char>(*c));
  return name == lower(ownName);
}

}  // namespace

tURL::tURL() : _record(std::make_unique<tRecord>()) {}

tURL::tURL(std::u16string_view text, tStatus2& status) : _record(std::make_unique<tRecord>()) {
  if (status.isFatal()) return;
  std::u16string value(text);
  // A configuration-store text that names this machine is the local store.
  if (classify(value) == kConfigurationStore && value.find(u':') == std::u16string::npos &&
      isThisMachine(value))
    value.clear();
  _record->text = std::move(value);
}

tURL::tURL(const tURL& other) {
  if (other._record) _record = std::make_unique<tRecord>(*other._record);
}

tURL& tURL::operator=(const tURL& other) {
  if (this != &other && other._record) _record = std::make_unique<tRecord>(*other._record);
  return *this;
}

tURL::~tURL() = default;

void tURL::getStatus(tStatus2& status) const {
  if (!_record) raise(status, kErrorInvalidArgument);
}

tURL::tBackingStoreType tURL::getBackingStoreType(tStatus2& status) const {
  if (status.isFatal()) return kConfigurationStore;
  if (!_record) {
    raise(status, kErrorInvalidArgument);
    return kConfigurationStore;
  }
  return classify(_record->text);
}

tURL::tBackingStoreLocality tURL::getBackingStoreLocality(tStatus2& status) const {
  if (!_record) {
    raise(status, kErrorInvalidArgument);
    return kLocal;
  }
  const std::u16string& text = _record->text;
  if (text.empty() || text.starts_with(kLoopback)) return kLocal;
  tStatus2 own;
  return getBackingStoreType(own) == kRepositoryFile ? kLocal : kRemote;
}

std::u16string tURL::getIPv4NetworkAddressPortion(tStatus2& status) const {
  if (!_record) {
    raise(status, kErrorInvalidArgument);
    return {};
  }
  const std::u16string& text = _record->text;
  tStatus2 own;
  if (text.empty() || getBackingStoreType(own) == kRepositoryFile) return std::u16string(kLoopback);
  return text.substr(0, text.find(u':'));
}

const std::u16string& tURL::getAsString(tStatus2& status) const {
  static const std::u16string kEmpty;
  if (!_record) {
    raise(status, kErrorInvalidArgument);
    return kEmpty;
  }
  return _record->text;
}

}  // namespace nQWMS100
