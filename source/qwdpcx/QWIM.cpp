#include "qwdpcx/QWIM.h"

#include <cstdlib>
#include <cstring>

#include "qwdpcx/interfaces.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/store.h"
#include "qwmarlet/raise.h"
#include "zys/interfaces.h"

namespace nQWDPCX100 {

namespace {

/// An automation string is its length in bytes (u32), the characters and a terminating zero; the
/// pointer points at the characters.
constexpr std::size_t kLengthBytes = sizeof(std::uint32_t);

std::size_t lengthOf(const char16_t* text) {
  std::size_t length = 0;
  while (text[length]) ++length;
  return length;
}

/// GUID order: the first 32 bits, the two 16-bit parts, then the last eight bytes, all unsigned.
int compareGUIDs(const tSSGUID& a, const tSSGUID& b) {
  const auto order = a <=> b;
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

bool hasText(const tAutomationString text) { return text && text[0]; }

}  // namespace

tAutomationString movraSysAllocString(const char16_t* text) {
  if (!text) return nullptr;
  const std::size_t length = lengthOf(text);
  auto* block = static_cast<unsigned char*>(std::malloc(kLengthBytes + (length + 1) * sizeof(char16_t)));
  if (!block) return nullptr;
  const std::uint32_t bytes = static_cast<std::uint32_t>(length * sizeof(char16_t));
  std::memcpy(block, &bytes, kLengthBytes);
  auto* characters = reinterpret_cast<char16_t*>(block + kLengthBytes);
  std::memcpy(characters, text, (length + 1) * sizeof(char16_t));
  return characters;
}

void movraSysFreeString(tAutomationString& text) {
  if (text) std::free(reinterpret_cast<unsigned char*>(text) - kLengthBytes);
}

std::uint32_t movraSysStringLen(const tAutomationString& text) {
  if (!text) return 0;
  std::uint32_t bytes = 0;
  std::memcpy(&bytes, reinterpret_cast<const unsigned char*>(text) - kLengthBytes, kLengthBytes);
  return bytes / sizeof(char16_t);
}

void* movraTaskMemAlloc(std::uint32_t bytes) { return std::malloc(bytes); }
void movraTaskMemFree(void* block) { std::free(block); }

void QWIMInit(QWIM& record) {
  std::memset(static_cast<void*>(&record), 0, sizeof(QWIM));
  record.size = sizeof(QWIM);
}

void QWIMCleanup(QWIM& record) {
  if (record.location) movraSysFreeString(record.location);
  if (record.children) movraTaskMemFree(record.children);
  QWIMInit(record);
}

void QWIMClear(QWIM& record) { QWIMCleanup(record); }

void QWIMCopy(QWIM& destination, const QWIM& source) {
  if (&destination == &source) return;
  if (destination.location) movraSysFreeString(destination.location);
  destination.location = hasText(source.location) ? movraSysAllocString(source.location) : nullptr;
  destination.objectID = source.objectID;
  destination.qualifier = source.qualifier;
  destination.providerID = source.providerID;
  if (destination.children) movraTaskMemFree(destination.children);
  destination.children = nullptr;
  destination.childCount = source.childCount;
  if (source.childCount == 0) return;
  destination.children = static_cast<tSSGUID*>(
      movraTaskMemAlloc(source.childCount * static_cast<std::uint32_t>(sizeof(tSSGUID))));
  if (destination.children && source.children)
    std::memcpy(static_cast<void*>(destination.children), source.children,
                source.childCount * sizeof(tSSGUID));
}

std::int32_t QWIMCompare(const QWIM& a, const QWIM& b) {
  if (const int order = compareGUIDs(a.providerID, b.providerID)) return order;
  if (const int order = compareGUIDs(a.objectID, b.objectID)) return order;
  if (a.location && b.location) {
    for (std::size_t at = 0;; ++at) {
      const char16_t x = a.location[at], y = b.location[at];
      if (x != y) return x < y ? -1 : 1;
      if (!x) break;
    }
  } else if (hasText(a.location) != hasText(b.location)) {
    return hasText(a.location) ? 1 : -1;
  }
  if (a.qualifier != b.qualifier) return a.qualifier < b.qualifier ? -1 : 1;
  return 0;
}

void mergeInterfaceResult(tResult result, tStatus2& status) {
  if (result == kResultOK) return;
  nQWKVRF100::raise(status, result == kResultStoreObjectNotFound ? kErrorStoreObjectNotFound : result);
}

void QWIMFromZYSObject(QWIM& record, nZYS::IzysObject* object, std::int32_t& status) {
  struct tRelease {
    nZYS::IzysUnknown* held;
    ~tRelease() {
      if (held) held->release();
    }
  };
  tRelease holdObject{object};
  if (!record.providerID.isNull()) return;
  record.providerID = kConfigurationStoreItemProvider;
  if (!object) return;
  const auto fail = [&](nZYS::tResult result) {
    if (status < 0 || !nZYS::failed(result)) return false;
    status = result == nZYS::kNotFound ? kErrorStoreObjectNotFound : result;
    return true;
  };
  if (status >= 0 && fail(object->getID(&record.objectID))) record.objectID = {};
  // The children are the object's class and that class's bases.
  std::vector<tSSGUID> chain;
  nZYS::IzysObject* next = nullptr;
  if (status >= 0) fail(object->getClass(&next));
  while (next) {
    tRelease holdNext{next};
    tSSGUID id;
    if (status >= 0 && !fail(next->getID(&id))) chain.push_back(id);
    if (status < 0) break;
    nZYS::IzysObject* base = nullptr;
    if (nZYS::failed(next->getBaseClass(&base))) break;
    next = base;
  }
  if (!chain.empty()) {
    record.children =
        static_cast<tSSGUID*>(movraTaskMemAlloc(static_cast<std::uint32_t>(chain.size() * sizeof(tSSGUID))));
    if (record.children) {
      std::memcpy(static_cast<void*>(record.children), chain.data(), chain.size() * sizeof(tSSGUID));
      record.childCount = static_cast<std::uint32_t>(chain.size());
    }
  }
  if (record.location || status < 0) return;
  nZYS::IzysUnknown* owner = nullptr;
  if (fail(object->getOwner(&owner)) || !owner) {
    if (status >= 0) status = kErrorMissingObject;
    return;
  }
  tRelease holdOwner{owner};
  nZYS::IzysStoreLocation* store = nullptr;
  if (fail(owner->queryInterface(nZYS::kIIDStoreLocation, reinterpret_cast<void**>(&store))) || !store)
    return;
  tRelease holdStore{store};
  char16_t* text = nullptr;
  if (fail(store->getLocationText(&text))) return;
  // The store of this machine is opened with the empty text.
  std::u16string url = text && text[0] ? std::u16string(text) : std::u16string(u"127.0.0.1");
  nZYS::zysTaskMemFree(text);
  if (url.find(u"127.0.0.1") == std::u16string::npos || url.find(u"127.0.0.1::RT::") != std::u16string::npos)
    record.location = movraSysAllocString(url.c_str());
}

void enumQWIMToVtr(IEnumQWIM* enumerator, std::vector<tQWIM>& identifiers) {
  if (!enumerator) return;
  for (;;) {
    tQWIM next;
    std::uint32_t fetched = 0;
    if (enumerator->Next(1, &next.record, &fetched) != kResultOK) break;
    identifiers.push_back(next);
  }
  enumerator->Reset();
}

}  // namespace nQWDPCX100
