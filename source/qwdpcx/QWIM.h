#pragma once

/// Item identifiers: the plain 72-byte records by which configuration items cross the boundary to a
/// configuration explorer. A record owns its location text (an automation string) and its list of child
/// GUIDs (task memory), so that the other side can free them; the functions here keep that ownership, and a
/// record must be initialised before any of them writes into it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nZYS {
class IzysObject;
}

namespace nQWDPCX100 {

using nQWSDX100::tStatus2;

/// A length-prefixed, zero-terminated wide text, as the explorer's platform frees it.
using tAutomationString = char16_t*;

struct QWIM {
  std::uint32_t size;
  std::uint32_t padding0;
  tAutomationString location;
  tSSGUID objectID;
  std::int32_t qualifier;
  tSSGUID providerID;
  std::uint32_t padding1;
  tSSGUID* children;
  std::uint32_t childCount;
  std::uint32_t padding2;
};
static_assert(sizeof(QWIM) == 72 && offsetof(QWIM, objectID) == 16 && offsetof(QWIM, providerID) == 36 &&
              offsetof(QWIM, children) == 56 && offsetof(QWIM, childCount) == 64);

/// The kind of identifiers filled from a configuration-store object.
inline constexpr tSSGUID kConfigurationStoreItemProvider{
    0x01FB7F2C, 0x69E3, 0x4DBC, {0xB3, 0xDB, 0x5B, 0xD3, 0x5B, 0x8B, 0x6F, 0x76}};

tAutomationString movraSysAllocString(const char16_t* text);
/// The pointer itself is left as it was.
void movraSysFreeString(tAutomationString& text);
/// 0 for null.
std::uint32_t movraSysStringLen(const tAutomationString& text);
void* movraTaskMemAlloc(std::uint32_t bytes);
void movraTaskMemFree(void* block);

/// The empty record, without looking at the old contents.
void QWIMInit(QWIM& record);
/// Frees what the record owns and makes it empty.
void QWIMCleanup(QWIM& record);
void QWIMClear(QWIM& record);
/// Copies everything but `size`; an empty location becomes null. A copy onto itself changes nothing.
void QWIMCopy(QWIM& destination, const QWIM& source);
/// -1, 0 or 1 by kind, object, location and qualifier; the children are not compared.
std::int32_t QWIMCompare(const QWIM& a, const QWIM& b);
/// Fills a record whose kind is still null from a configuration-store object (which it releases): the
/// object's GUID, its class chain as children, and the store's URL when that is not this machine's store.
void QWIMFromZYSObject(QWIM& record, nZYS::IzysObject* object, std::int32_t& status);

/// One record kept in containers: constructed empty, copied with QWIMCopy, destroyed with QWIMCleanup.
class tQWIM {
 public:
  tQWIM() { QWIMInit(record); }
  explicit tQWIM(const QWIM& other) {
    QWIMInit(record);
    QWIMCopy(record, other);
  }
  tQWIM(const tQWIM& other) : tQWIM(other.record) {}
  tQWIM& operator=(const tQWIM& other) {
    QWIMCopy(record, other.record);
    return *this;
  }
  ~tQWIM() { QWIMCleanup(record); }
  friend bool operator==(const tQWIM& a, const tQWIM& b) { return QWIMCompare(a.record, b.record) == 0; }

  QWIM record;
};

class IEnumQWIM;
/// Appends every identifier that the enumerator yields from its position, then resets it.
void enumQWIMToVtr(IEnumQWIM* enumerator, std::vector<tQWIM>& identifiers);

}  // namespace nQWDPCX100
