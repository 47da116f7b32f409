/*
 * Turns the text of a store URL into a normal form and derives from it the kind of store, the
 * host, the file name and the lock-file GUID. A tURL owns one tURLImplementation record; a URL
 * whose construction failed has none, which getStatus reports as an error. Parsing classifies the
 * text by the tags in it and normalizes it once; getters classify the stored text again when they
 * need the kind. String-storage URLs also carry the address of a caller's string, and a text
 * naming one is accepted only while the process-wide registry holds that address.
 */
#include "qwms/session/tURL.h"

#include "qwmarlet/parse/nParseUtilities.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <map>
#include <mutex>
#include <span>

#include "os/text.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/store.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/interfaceArguments.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmarlet/raise.h"
#include "qwms/hardware/tvcConfigInstance.h"
#include "qwms/session/md5.h"

namespace nQWMS100 {

using nQWKVRF100::raise;
using nQWKVRS100::tLocaleConsideringWideStringComparitor;

namespace {

// Local stores are recognised by this spelling: getBackingStoreLocality takes an empty text, or
// one that starts with it, as local.
constexpr std::u16string_view kLoopback = u"127.0.0.1";

constexpr std::u16string_view kOfflineTag = u":ZYSOFFLINESTORAGE=";
constexpr std::u16string_view kRepositoryStart = u"mt{";
constexpr std::u16string_view kRepositoryEnd = u"}.zys";
constexpr std::u16string_view kIniFileTag = u":INIFILESTORAGE=";
constexpr std::u16string_view kTabDelimitedFileTag = u":TABDELIMITEDFILESTORAGE=";
constexpr std::u16string_view kJsonFileTag = u":JSONFILESTORAGE=";
constexpr std::u16string_view kIniStringTag = u":INISTRINGSTORAGE=";
constexpr std::u16string_view kJsonStringTag = u":JSONSTRINGSTORAGE=";
constexpr std::u16string_view kInMemoryTag = u":INMEMORYSTORAGE=";
constexpr std::u16string_view kRealTimeTarget = u"::RT::";

/// The lock-file stems of the stores that carry no GUID of their own.
constexpr std::string_view kConfigurationStoreGUIDText = "{509E1DB5-B477-49b8-AF59-114DC801074C}";
constexpr std::string_view kStringStorageGUIDText = "{6A919FA0-4DE5-4928-A9AD-43CAED3CD600}";

bool contains(std::u16string_view text, std::u16string_view tag) {
  return text.find(tag) != std::u16string_view::npos;
}

bool equalsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return tLocaleConsideringWideStringComparitor::compare(a.data(), a.data() + a.size(), b.data(),
                                                         b.data() + b.size()) == 0;
}

// The order decides when several tags occur: a text with the offline tag and a file tag is
// offline. Text without a known tag, such as a bare host name, is a configuration store, so
// classification never fails.
tURL::tBackingStoreType classify(std::u16string_view text) {
  if (text.empty() || text == kLoopback) return tURL::kConfigurationStore;
  if (contains(text, kOfflineTag)) return tURL::kOfflineStore;
  if (contains(text, kRepositoryStart) && contains(text, kRepositoryEnd)) return tURL::kRepositoryFile;
  if (contains(text, kIniFileTag) || contains(text, kTabDelimitedFileTag) || contains(text, kJsonFileTag))
    return tURL::kFile;
  if (contains(text, kIniStringTag) || contains(text, kJsonStringTag)) return tURL::kStringStorage;
  if (contains(text, kInMemoryTag)) return tURL::kInMemory;
  return tURL::kConfigurationStore;
}

std::u16string prefixed(std::u16string_view tag) { return std::u16string(kLoopback) + std::u16string(tag); }

// kIni is also the answer when none of the prefixed tags occurs, so it does not prove that an ini
// tag is there; the parsing constructor looks for the tag itself.
tURL::tFileFormat fileFormatOf(std::u16string_view text) {
  const struct {
    std::u16string_view tag;
    tURL::tFileFormat format;
  } forms[] = {{kIniFileTag, tURL::kIni},
               {kIniStringTag, tURL::kIni},
               {kTabDelimitedFileTag, tURL::kTabDelimited},
               {kJsonFileTag, tURL::kJson},
               {kJsonStringTag, tURL::kJson}};
  for (const auto& [tag, format] : forms)
    if (contains(text, prefixed(tag))) return format;
  return tURL::kIni;
}

// Bytes that cannot be decoded give an empty text, not an error; narrow does the same in the other
// direction.
std::u16string widen(std::string_view text) {
  std::optional<std::u16string> wide = nOS::decode(text, nOS::kActiveCodePage);
  return wide ? *wide : std::u16string();
}

std::string narrow(std::u16string_view text) {
  std::optional<std::string> bytes = nOS::encode(text, nOS::kActiveCodePage);
  return bytes ? *bytes : std::string();
}

/// The addresses of the string objects that tStringStorageURL registered, with the number of live records
/// that hold each. Text naming any other address is refused.
class tStringObjectRegistry {
 public:
  static tStringObjectRegistry& instance() {
    static tStringObjectRegistry registry;
    return registry;
  }
  void hold(std::uint64_t address) {
    // Zero stands for no string object and is never entered, so isHeld(0) is false.
    if (!address) return;
    std::lock_guard lock(_mutex);
    // One count per live record: a string URL and one copy make 2, and the address stays accepted
    // until both are gone. The registry does not own the string.
    ++_holders[address];
  }
  void drop(std::uint64_t address) {
    if (!address) return;
    std::lock_guard lock(_mutex);
    auto found = _holders.find(address);
    // The last drop removes the address, so a text that still names it is refused from then on.
    if (found != _holders.end() && --found->second == 0) _holders.erase(found);
  }
  bool isHeld(std::uint64_t address) {
    std::lock_guard lock(_mutex);
    return _holders.count(address) != 0;
  }

 private:
  std::mutex _mutex;
  std::map<std::uint64_t, std::uint32_t> _holders;
};

/// Sixteen upper-case hexadecimal digits, as "%p" prints an address on this platform.
std::u16string formatAddress(std::uint64_t address) {
  char buffer[32];
  // Zero-padded to the full width of 64 bits: 0x1A2B becomes "0000000000001A2B".
  std::snprintf(buffer, sizeof buffer, "%016llX", static_cast<unsigned long long>(address));
  return widen(buffer);
}

/// The value of one hexadecimal digit; false for any other unit.
bool hexDigit(char16_t unit, std::uint32_t& digit) {
  // For 'b' the digit is 11. On false it stays unwritten, so callers must test the result first.
  if (unit >= u'0' && unit <= u'9')
    digit = unit - u'0';
  else if (unit >= u'a' && unit <= u'f')
    digit = unit - u'a' + 10;
  else if (unit >= u'A' && unit <= u'F')
    digit = unit - u'A' + 10;
  else
    return false;
  return true;
}

/// Reads an address as "%p" does: an optional "0x", then hexadecimal digits. False when none are there.
bool parseAddress(std::u16string_view text, std::uint64_t& address) {
  return nQWKVRF100::nQWMARLET_1_0::nParseUtilities::parseHexadecimal(text, address);
}

bool startsWithLetter(std::u16string_view text) {
  return !text.empty() && ((text[0] >= u'a' && text[0] <= u'z') || (text[0] >= u'A' && text[0] <= u'Z'));
}

}  // namespace

tURL::tBackingStoreType getBackingStoreTypeOfText(std::u16string_view text) { return classify(text); }

// Tries isHostLocal, then the name from gethostname, then the resolver's entry for that name.
// Names compare without case, addresses by their dotted text. A failing resolver only gives false,
// while a failing gethostname is an error.
bool isThisMachine(std::u16string_view host, tStatus2& status) {
  if (status.isFatal()) return false;
  if (isHostLocal(host, status)) return true;
  // Zero-filled and read one byte short, so the name ends in a null even when it is truncated.
  char own[256] = {};
  if (gethostname(own, sizeof own - 1) != 0) {
    raise(status, kErrorInvalidArgument);
    return false;
  }
  if (equalsIgnoringCase(host, widen(own))) return true;
  hostent entry{};
  hostent* result = nullptr;
  int error = 0;
  // gethostbyname_r puts the names and addresses that result points to into this buffer, so it has
  // to live through the loops below.
  std::vector<char> buffer(16384);
  if (gethostbyname_r(own, &entry, buffer.data(), buffer.size(), &result, &error) != 0 || !result)
    return false;
  // A host that begins with a letter is held against the names, one that begins with a digit
  // against the IPv4 addresses; anything else is not this machine. The alias and address lists end
  // with a null pointer.
  if (startsWithLetter(host)) {
    if (result->h_name && equalsIgnoringCase(host, widen(result->h_name))) return true;
    for (char** alias = result->h_aliases; alias && *alias; ++alias)
      if (equalsIgnoringCase(host, widen(*alias))) return true;
  } else if (!host.empty() && host[0] >= u'0' && host[0] <= u'9' && result->h_addrtype == AF_INET) {
    for (char** address = result->h_addr_list; address && *address; ++address) {
      char text[INET_ADDRSTRLEN] = {};
      if (inet_ntop(AF_INET, *address, text, sizeof text) && host == widen(text)) return true;
    }
  }
  return false;
}

std::u16string formatGUID(const tSSGUID& guid) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.data1,
                guid.data2, guid.data3, guid.data4[0], guid.data4[1], guid.data4[2], guid.data4[3],
                guid.data4[4], guid.data4[5], guid.data4[6], guid.data4[7]);
  return widen(buffer);
}

// Accepts digits in either case, and writes guid only after the whole text has passed, so a
// refused text leaves it unchanged.
bool parseBracedGUID(std::u16string_view text, tSSGUID& guid) {
  // {8-4-4-4-12}
  constexpr std::size_t kLength = 38;
  if (text.size() != kLength || text.front() != u'{' || text.back() != u'}') return false;
  std::array<std::uint8_t, 16> bytes{};
  std::size_t byte = 0;
  // Positions 0 and 37 are the braces tested above. The groups between the dashes have even
  // lengths, so a byte never straddles a dash, and the 32 digits fill the 16 bytes exactly.
  for (std::size_t position = 1; position + 1 < kLength;) {
    if (position == 9 || position == 14 || position == 19 || position == 24) {
      if (text[position] != u'-') return false;
      ++position;
      continue;
    }
    std::uint32_t value = 0;
    for (int half = 0; half < 2; ++half, ++position) {
      std::uint32_t digit;
      if (!hexDigit(text[position], digit)) return false;
      // For "5B" value is 5 and then 5 * 16 + 11 = 91.
      value = value * 16 + digit;
    }
    bytes[byte++] = static_cast<std::uint8_t>(value);
  }
  // The text has the most significant byte first: "509E1DB5" gives the bytes 50, 9E, 1D, B5 and
  // data1 0x509E1DB5. The bytes of data4 keep their order.
  guid.data1 =
      std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
  guid.data2 = static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]);
  guid.data3 = static_cast<std::uint16_t>(bytes[6] << 8 | bytes[7]);
  for (int i = 0; i < 8; ++i) guid.data4[i] = bytes[8 + i];
  return true;
}

// Each record takes a hold on its address when it is made and drops it when destroyed, which keeps
// the registry's count right. Assignment is deleted because it would have to exchange holds; tURL
// replaces the whole record instead.
struct tURLImplementation {
  std::u16string text;
  /// The address of the caller's string object; only string-storage URLs have one.
  std::uint64_t stringBackingContents = 0;

  tURLImplementation() = default;
  tURLImplementation(std::u16string text, std::uint64_t address)
      : text(std::move(text)), stringBackingContents(address) {
    tStringObjectRegistry::instance().hold(stringBackingContents);
  }
  tURLImplementation(const tURLImplementation& other)
      : text(other.text), stringBackingContents(other.stringBackingContents) {
    tStringObjectRegistry::instance().hold(stringBackingContents);
  }
  tURLImplementation& operator=(const tURLImplementation&) = delete;
  ~tURLImplementation() { tStringObjectRegistry::instance().drop(stringBackingContents); }
};

namespace {

/// Configuration-store, offline and repository texts: this machine's names go, a port or target part
/// after the host is dropped.
std::u16string normalizeConfigurationStoreText(const std::u16string& text, tStatus2& status) {
  // The loopback address alone and the empty text are one store, and the empty text is its normal
  // form.
  if (text.empty() || text == kLoopback) return {};
  std::size_t zys = text.find(u".zys");
  if (zys != std::u16string::npos) {
    if (contains(text, kRepositoryStart)) return text;
    if (!contains(text, u"{")) return {};
    return prefixed(kOfflineTag) + text.substr(0, zys);
  }
  std::size_t last = text.rfind(u':');
  std::size_t realTime = text.find(kRealTimeTarget);
  if (realTime != std::u16string::npos) {
    // True when no colon follows the target mark. "hostA::RT::5" has the mark at 5 and its last
    // colon at 10 = 5 + 6 - 1, so it stays whole; "hostA::RT::5:7" has its last colon at 12 and is
    // cut to "hostA::RT::5".
    if (last == realTime + kRealTimeTarget.size() - 1) return text;
    return text.substr(0, last);
  }
  if (last == std::u16string::npos) return isThisMachine(text, status) ? std::u16string() : text;
  std::size_t first = text.find(u':');
  if (first < last) {
    // With two or more colons, the middle part goes and the last part stays: "hostA:1:2" becomes
    // "hostA:2". A trailing colon goes too, so "hostA:1:" becomes "hostA".
    std::u16string host = text.substr(0, first);
    std::u16string result = isThisMachine(host, status) ? std::u16string(kLoopback) : host;
    if (last + 1 != text.size()) result += text.substr(last);
    return result;
  }
  // The single colon here belongs to the tag. Without this test the lines below would cut off the
  // tag and the name of the store.
  if (contains(text, u":ZYSOFFLINESTORAGE")) return text;
  std::u16string host = text.substr(0, first);
  return isThisMachine(host, status) ? std::u16string() : host;
}

// For the tagged kinds only the host is rewritten; everything from the first colon on, such as a
// path, is kept unit for unit. The colon is there because each of these tags begins with one.
std::u16string normalize(const std::u16string& text, tURL::tBackingStoreType type, tStatus2& status) {
  if (type == tURL::kFile || type == tURL::kInMemory || type == tURL::kStringStorage) {
    std::size_t colon = text.find(u':');
    std::u16string_view host = std::u16string_view(text).substr(0, colon);
    if (!equalsIgnoringCase(host, kLoopback) && isThisMachine(host, status))
      return std::u16string(kLoopback) + text.substr(colon);
    return text;
  }
  return normalizeConfigurationStoreText(text, status);
}

}  // namespace

// An empty record, unlike a missing one, makes a valid URL: it names the local configuration
// store.
tURL::tURL() : _record(std::make_unique<tURLImplementation>()) {}

// Makes a record even under an error, so derived constructors that start from it have to call
// _adopt(nullptr) when they fail.
tURL::tURL(tStatus2& status) : _record(std::make_unique<tURLImplementation>()) { (void)status; }

// Every error return leaves the record null, which is how getStatus later recognises the failed
// construction.
tURL::tURL(std::u16string_view text, tStatus2& status) {
  if (status.isFatal()) return;
  std::u16string value(text);
  std::uint64_t address = 0;
  const tBackingStoreType type = classify(value);
  if (type == kStringStorage) {
    tFileFormat format = fileFormatOf(value);
    if (format == kTabDelimited) {
      raise(status, kErrorStoreOperationUnsupported);
      return;
    }
    std::u16string_view tag = format == kJson ? kJsonStringTag : kIniStringTag;
    std::size_t found = value.find(tag);
    if (found == std::u16string::npos) {
      raise(status, kErrorStoreOperationUnsupported);
      return;
    }
    // Only an address that a string URL of this process registered, and that a live URL still holds,
    // names a string object: texts come from clients and peers.
    if (!parseAddress(std::u16string_view(value).substr(found + tag.size()), address) ||
        !tStringObjectRegistry::instance().isHeld(address)) {
      raise(status, kErrorStoreOperationUnsupported);
      return;
    }
  }
  // Normalization runs on a copy, so a non-fatal outcome stays out of the caller's status; only a
  // fatal one is merged back.
  tStatus2 local = status;
  std::u16string normalized = normalize(value, type, local);
  if (local.isFatal()) {
    nQWKVRF100::merge(status, local);
    return;
  }
  // The address is 0 for every kind but string storage. The new record takes its own hold, so the
  // address stays accepted after the URL that the text came from is gone.
  _record = std::make_unique<tURLImplementation>(std::move(normalized), address);
}

tURL::tURL(const tURL& other) {
  if (other._record) _record = std::make_unique<tURLImplementation>(*other._record);
}

tURL::tURL(const tURL& other, tStatus2& status) {
  if (status.isFatal()) return;
  if (other._record) _record = std::make_unique<tURLImplementation>(*other._record);
}

// The new record is complete before the old one is dropped, so a string address that both hold
// never falls to zero in between. A source without a record leaves this URL unchanged.
tURL& tURL::operator=(const tURL& other) {
  if (this != &other && other._record) _record = std::make_unique<tURLImplementation>(*other._record);
  return *this;
}

// Defined here because deleting the record needs the complete type of tURLImplementation.
tURL::~tURL() = default;

void tURL::_adopt(std::unique_ptr<tURLImplementation> record) { _record = std::move(record); }

void tURL::getStatus(tStatus2& status) const {
  if (!_record) raise(status, kErrorInvalidArgument);
}

// kConfigurationStore is also the answer on an error, so callers must test status before they use
// the result.
tURL::tBackingStoreType tURL::getBackingStoreType(tStatus2& status) const {
  if (status.isFatal()) return kConfigurationStore;
  if (!_record) {
    raise(status, kErrorInvalidArgument);
    return kConfigurationStore;
  }
  return classify(_record->text);
}

tURL::tBackingStoreLocality tURL::getBackingStoreLocality(tStatus2& status) const {
  if (status.isFatal()) return kLocal;
  if (!_record) {
    raise(status, kErrorInvalidArgument);
    return kLocal;
  }
  const std::u16string& text = _record->text;
  if (text.empty() || text.starts_with(kLoopback)) return kLocal;
  // A repository text is local by its kind, whatever it begins with. Other texts that do not start
  // with the loopback address are remote, such as "hostA".
  return classify(text) == kRepositoryFile ? kLocal : kRemote;
}

std::u16string tURL::getIPv4NetworkAddressPortion(tStatus2& status) const {
  std::u16string host;
  getIPv4NetworkAddressPortion(host, status);
  return host;
}

// Gives the text before the first colon, or all of it when there is none, so the result can be a
// name as well as an address: "hostA::RT::5" gives "hostA". On an error host is not written.
void tURL::getIPv4NetworkAddressPortion(std::u16string& host, tStatus2& status) const {
  if (status.isFatal()) return;
  if (!_record) return raise(status, kErrorInvalidArgument);
  const std::u16string& text = _record->text;
  if (text.empty() || classify(text) == kRepositoryFile) {
    host = kLoopback;
    return;
  }
  host = text.substr(0, text.find(u':'));
}

void tURL::getIPv4NetworkAddressPortion(std::string& host, tStatus2& status) const {
  std::u16string wide;
  getIPv4NetworkAddressPortion(wide, status);
  if (status.isNotFatal()) host = narrow(wide);
}

void tURL::getFileNamePortion(std::u16string& fileName, tStatus2& status) const {
  if (status.isFatal()) return;
  if (!_record) return raise(status, kErrorInvalidArgument);
  const std::u16string& text = _record->text;
  std::size_t equals = text.find(u'=');
  fileName = equals == std::u16string::npos ? text : text.substr(equals + 1);
}

tURL::tFileFormat tURL::getFileFormat(tStatus2& status) const {
  if (status.isFatal()) return kIni;
  if (!_record) {
    raise(status, kErrorInvalidArgument);
    return kIni;
  }
  return fileFormatOf(_record->text);
}

void tURL::getStringBackingContents(std::u16string& contents, tStatus2& status) const {
  if (status.isFatal()) return;
  if (getBackingStoreType(status) != kStringStorage) {
    if (status.isNotFatal()) raise(status, kErrorUnsupported);
    return;
  }
  if (!_record->stringBackingContents) return raise(status, kErrorStoreOperationUnsupported);
  // Reads the caller's string object itself, so that object must still exist; the URL holds its
  // address and no copy of its contents.
  contents = *reinterpret_cast<const std::u16string*>(_record->stringBackingContents);
}

// Const because the URL does not change: the text goes into the caller's string object, and every
// copy of the URL reads the new contents.
void tURL::setStringBackingContents(const std::u16string& contents, tStatus2& status) const {
  if (status.isFatal()) return;
  if (getBackingStoreType(status) != kStringStorage) {
    if (status.isNotFatal()) raise(status, kErrorInvalidArgument);
    return;
  }
  if (!_record->stringBackingContents) return raise(status, kErrorStoreOperationUnsupported);
  *reinterpret_cast<std::u16string*>(_record->stringBackingContents) = contents;
}

void tURL::getAsString(std::u16string& text, tStatus2& status) const {
  if (status.isFatal()) return;
  if (!_record) return raise(status, kErrorInvalidArgument);
  text = _record->text;
}

// The reference points into the record, so it ends when the URL is assigned a new one or
// destroyed. On an error it refers to a static string and stays valid.
const std::u16string& tURL::getAsString(tStatus2& status) const {
  static const std::u16string kEmpty;
  if (!_record) {
    raise(status, kErrorInvalidArgument);
    return kEmpty;
  }
  return _record->text;
}

void tURL::getAsNarrowString(std::string& text, tStatus2& status) const {
  if (status.isFatal()) return;
  if (!_record) return raise(status, kErrorInvalidArgument);
  text = narrow(_record->text);
}

// Wraps at 32 bits; "AB" gives 65 * 5 + 66 = 391. A missing record gives 0.
std::uint64_t tURL::getHashCode() const {
  if (!_record) return 0;
  std::uint32_t hash = 0;
  for (char16_t unit : _record->text) hash = hash * 5 + unit;
  return hash;
}

void tURL::getGUIDAsStringForURL(std::string& guidText, tStatus2& status) const {
  if (status.isFatal()) return;
  const tBackingStoreType type = getBackingStoreType(status);
  if (status.isFatal()) return;
  const std::u16string& text = _record->text;
  switch (type) {
    case kConfigurationStore:
      guidText = kConfigurationStoreGUIDText;
      return;
    case kStringStorage:
      guidText = kStringStorageGUIDText;
      return;
    case kFile: {
      std::u16string fileName;
      getFileNamePortion(fileName, status);
      std::array<std::uint8_t, 16> digest = md5(narrow(fileName));
      tSSGUID guid;
      // The digest goes in lowest byte first, the opposite of parseBracedGUID: 01 02 03 04 gives
      // 0x04030201. Another order would give every file another GUID and so another lock-file
      // name.
      guid.data1 = std::uint32_t(digest[0]) | std::uint32_t(digest[1]) << 8 | std::uint32_t(digest[2]) << 16 |
                   std::uint32_t(digest[3]) << 24;
      guid.data2 = static_cast<std::uint16_t>(digest[4] | digest[5] << 8);
      guid.data3 = static_cast<std::uint16_t>(digest[6] | digest[7] << 8);
      for (int i = 0; i < 8; ++i) guid.data4[i] = digest[8 + i];
      guidText = narrow(formatGUID(guid));
      return;
    }
    case kOfflineStore:
    case kInMemory:
    case kRepositoryFile: {
      std::u16string carried;
      if (type == kRepositoryFile) {
        std::size_t start = text.find(kRepositoryStart);
        std::size_t end = text.find(kRepositoryEnd);
        // For "mt{G}.zys" start is 0 and end is 4, so 3 units from position 2 give "{G}", braces
        // included. The last condition keeps the length from wrapping below zero; when it fails,
        // carried stays empty and is refused below.
        if (start != std::u16string::npos && end != std::u16string::npos && end >= start + 2)
          carried = text.substr(start + 2, end - start - 1);
      } else {
        carried = text.substr(text.find(u'=') + 1);
      }
      // The text becomes a lock-file name: only a GUID may name the store.
      tSSGUID guid;
      // guid is filled only to prove the form; the caller gets the carried text with its letter
      // case as written.
      if (!parseBracedGUID(carried, guid)) return raise(status, kErrorInvalidArgument);
      guidText = narrow(carried);
      return;
    }
  }
}

// Texts compare unit by unit, case included. A URL without a record equals nothing, not even
// itself.
std::uint32_t operator==(const tURL& a, const tURL& b) {
  if (!a._record || !b._record) return 0;
  return a._record->text == b._record->text &&
         a._record->stringBackingContents == b._record->stringBackingContents;
}

// Also 0 when a record is missing, so for such URLs both operators answer 0.
std::uint32_t operator!=(const tURL& a, const tURL& b) {
  if (!a._record || !b._record) return 0;
  return !(a == b);
}

tZYSGlobalSystemStorageURL::tZYSGlobalSystemStorageURL(std::u16string_view host, tStatus2& status)
    : tURL(host, status) {}

// Parsing the loopback address ends in the empty text, so the result equals a default tURL.
tLocalZYSGlobalSystemStorageURL::tLocalZYSGlobalSystemStorageURL(tStatus2& status)
    : tURL(kLoopback, status) {}

// Skips parsing, because the text is assembled with the loopback address and tag already in place.
// On an error the record made by the base has to go again.
tZYSOfflineStorageURL::tZYSOfflineStorageURL(const tSSGUID& store, tStatus2& status) : tURL(status) {
  if (status.isFatal()) {
    _adopt(nullptr);
    return;
  }
  _adopt(std::make_unique<tURLImplementation>(prefixed(kOfflineTag) + formatGUID(store), 0));
}

tInMemoryStorageURL::tInMemoryStorageURL(const tSSGUID& store, std::u16string_view host, tStatus2& status)
    : tURL(status) {
  if (status.isFatal()) {
    _adopt(nullptr);
    return;
  }
  // This machine is written "127.0.0.1" and nothing else, so that one store has one text.
  if (host != kLoopback && isThisMachine(host, status)) {
    raise(status, kErrorInvalidArgument);
    _adopt(nullptr);
    return;
  }
  // Catches an error that isThisMachine raised while it answered false.
  if (status.isFatal()) {
    _adopt(nullptr);
    return;
  }
  _adopt(std::make_unique<tURLImplementation>(
      std::u16string(host) + std::u16string(kInMemoryTag) + formatGUID(store), 0));
}

tInMemoryStorageSingletonURL::tInMemoryStorageSingletonURL(std::u16string_view host, tStatus2& status)
    : tInMemoryStorageURL(tSSGUID{}, host, status) {}

tFileStorageURL::tFileStorageURL(std::u16string_view path, tFileFormat format, tStatus2& status)
    : tURL(status) {
  if (status.isFatal()) {
    _adopt(nullptr);
    return;
  }
  std::u16string_view tag = format == kIni            ? kIniFileTag
                            : format == kTabDelimited ? kTabDelimitedFileTag
                            : format == kJson         ? kJsonFileTag
                                                      : std::u16string_view();
  // A format outside the three known ones leaves the tag empty, which is the only sign of it here.
  if (tag.empty()) {
    raise(status, kErrorStorageFormatUnknown);
    _adopt(nullptr);
    return;
  }
  // The path is taken as given, so two spellings of one path are two different URLs.
  _adopt(std::make_unique<tURLImplementation>(prefixed(tag) + std::u16string(path), 0));
}

// Under an error already in status it answers false and adds nothing; buildStringStorageURL relies
// on that for its null string.
bool tURL::checkStringStorageFormat(tFileFormat format, tStatus2& status) {
  if (status.isFatal()) return false;
  if (format == kIni || format == kJson) return true;
  static constexpr std::uint32_t kTextFormats[] = {kIni, kJson};
  raise(status, kErrorStorageFormatUnknown,
        {{kUsageArgumentName, u"format"},
         {kUsageRequestedValue, static_cast<std::uint32_t>(format)},
         {kUsageAllowedValues, std::span<const std::uint32_t>(kTextFormats)}});
  return false;
}

tURL tURL::buildStringStorageURL(tFileFormat format, std::u16string* text, tStatus2& status) {
  tURL url(status);
  if (status.isFatal()) {
    url._adopt(nullptr);
    return url;
  }
  // No return is needed here: the format check sees the error and answers false, so one branch
  // drops the record for a null string and for a bad format.
  if (!text) raise(status, kErrorStoreOperationUnsupported);
  if (!checkStringStorageFormat(format, status)) {
    url._adopt(nullptr);
    return url;
  }
  const std::u16string_view tag = format == kIni ? kIniStringTag : kJsonStringTag;
  const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(text));
  // Making the record registers the address, and from then on the parsing constructor accepts this
  // text while a URL still holds it. An address of 0x7F00 ends the text as "0000000000007F00".
  url._adopt(std::make_unique<tURLImplementation>(prefixed(tag) + formatAddress(address), address));
  return url;
}

// Unlike tFileStorageURL this goes through the parsing constructor, so the finished text is
// classified and normalized again. On an error the result has no record.
tURL tURL::buildFileStorageURL(std::u16string_view path, tFileFormat format, tStatus2& status) {
  const std::u16string_view tag = format == kIni            ? kIniFileTag
                                  : format == kTabDelimited ? kTabDelimitedFileTag
                                  : format == kJson         ? kJsonFileTag
                                                            : std::u16string_view();
  if (status.isNotFatal() && tag.empty()) raise(status, kErrorStorageFormatUnknown);
  if (status.isFatal()) {
    tURL none;
    none._adopt(nullptr);
    return none;
  }
  return tURL(prefixed(tag) + std::u16string(path), status);
}

// Keeps the address of contents, so the string must outlive this URL and all its copies.
tStringStorageURL::tStringStorageURL(std::u16string& contents, tFileFormat format, tStatus2& status)
    : tURL(buildStringStorageURL(format, &contents, status)) {}

}  // namespace nQWMS100
