#pragma once

/// Opening the configuration store that a storage URL names, and the wrappers of single store calls with
/// the library's status rules: a status that holds an error makes a wrapper do nothing; a null interface
/// raises -50004; a failing store result becomes the status code (0x80040309 as -50401). Wrappers that
/// take an object "consuming" release the one reference that the caller hands over.

#include <cstdint>
#include <string>
#include <vector>

#include "qwms/session/tURL.h"
#include "qwms/zys/tZYSPointer.h"
#include "qwsdxu/tStatus2.h"
#include "zys/interfaces.h"

namespace nQWMS100 {

using nZYS::IzysObject;
using nZYS::IzysQuery;
using nZYS::IzysStorage;
using nZYS::tTag;

/// The class of every store's root object, whose stream 0xE2C00028 holds the change number.
inline constexpr tSSGUID kZYSRootClass{
    0x8546CB96, 0x0764, 0x389D, {0xF5, 0xFB, 0xF7, 0x7B, 0x9F, 0x8F, 0x8B, 0xC5}};
inline constexpr tTag kZYSChangeNumberTag = 0xE2C00028;

class tZYSStorageBroker {
 public:
  /// The store that the URL names, with one reference for the caller; null with -201192 (remote),
  /// -229770 (offline store) or -229771 (this machine) when the store cannot be opened. Null without an
  /// error when the store gave no storage interface.
  static IzysStorage* createStorage(const tURL& url, tStatus2& status);
  /// The request record that createStorage passes for `url` (for tests and diagnostics).
  static nZYS::tRequest makeRequest(const tURL& url, std::u16string& location, tStatus2& status);
};

/// The storage-URL text of the store that `storage` serves (the location it was opened with, empty for
/// this machine's store), into `text`; -50004 for none.
void getZYSStorageURLText(IzysStorage* storage, std::u16string& text, tStatus2& status);

/// Names the file of the store in the status's report, so that a store that cannot be opened or saved is
/// known by its file.
void addZYSStoreFileReportItem(IzysStorage* storage, tStatus2& status);

/// A store result into the status by the rules above; true when it succeeded.
bool checkZYSResult(nZYS::tResult result, tStatus2& status);

/// The one reader of the store's signed 32-bit tags (0x5A......); 0 on failure.
std::int32_t getZYSU32Property(IzysObject* object, tTag tag, tStatus2& status);
/// The one reader of the store's unsigned 32-bit tags (0x58......, mostly flags); 0 on failure.
std::uint32_t getZYSBoolProperty(IzysObject* object, tTag tag, tStatus2& status);
/// A null text leaves `value` as it was.
void getZYSStringProperty(IzysObject* object, tTag tag, std::u16string& value, tStatus2& status);
void getZYSF64VectorProperty(IzysObject* object, tTag tag, std::vector<double>& value, tStatus2& status);
void setZYSF64VectorProperty(IzysObject* object, tTag tag, const std::vector<double>& value,
                             tStatus2& status);
/// Consuming.
void removeZYSObject(IzysStorage* storage, IzysObject* object, tStatus2& status);
void addZYSStringCondition(IzysQuery* query, tTag tag, const std::u16string& value, tStatus2& status);

/// The typed setters and readers that the back end uses beside those above, by the same rules. None
/// consumes the object it is given.
void setZYSI32Property(IzysObject* object, tTag tag, std::int32_t value, tStatus2& status);
void setZYSU32Property(IzysObject* object, tTag tag, std::uint32_t value, tStatus2& status);
void setZYSStringProperty(IzysObject* object, tTag tag, const std::u16string& value, tStatus2& status);
void setZYSGUIDProperty(IzysObject* object, tTag tag, const tSSGUID& value, tStatus2& status);
/// A null target clears the reference.
void setZYSReferenceProperty(IzysObject* object, tTag tag, IzysObject* target, tStatus2& status);
/// The referenced object, or none when the reference is empty.
IzysObjectEZPtr getZYSReferenceProperty(IzysObject* object, tTag tag, tStatus2& status);
tSSGUID getZYSObjectID(IzysObject* object, tStatus2& status);
/// The GUID of the object's class.
tSSGUID getZYSObjectClassID(IzysObject* object, tStatus2& status);
/// The object of that GUID; the store's code (0x80040303 for an unknown one) when there is none.
IzysObjectEZPtr openZYSObject(IzysStorage* storage, const tSSGUID& id, tStatus2& status);
IzysObjectEZPtr createZYSObject(IzysStorage* storage, const tSSGUID& classID, tStatus2& status);
/// The whole content of a stream property.
void readZYSStream(IzysObject* object, tTag tag, std::vector<std::uint8_t>& bytes, tStatus2& status);
/// The size of a stream property's content.
std::uint32_t getZYSStreamSize(IzysObject* object, tTag tag, tStatus2& status);
/// Replaces a stream property's content in one write.
void writeZYSStream(IzysObject* object, tTag tag, const std::uint8_t* bytes, std::uint32_t size,
                    tStatus2& status);
/// The objects of a query over the class (with its derived classes when `withDerived`), restricted to
/// those whose text property `tag` equals `name` when `tag` is not 0.
std::vector<IzysObjectEZPtr> queryZYSObjects(IzysStorage* storage, const tSSGUID& classID, bool withDerived,
                                             tTag tag, const std::u16string& name, tStatus2& status);

/// What waitForZYSSynchronisation leaves: the interface when the write section was granted.
struct tZYSSynchronisationHolder {
  tStatus2 waitStatus;
  nZYS::IzysSynchronisation* synchronisation = nullptr;
  tZYSSynchronisationHolder() = default;
  tZYSSynchronisationHolder(const tZYSSynchronisationHolder&) = delete;
  tZYSSynchronisationHolder& operator=(const tZYSSynchronisationHolder&) = delete;
  /// Gives the section back and releases the interface.
  ~tZYSSynchronisationHolder();
};
/// Waits, polling every 10 ms without limit, until the store grants its write section. A store without
/// one is used without waiting. Consuming.
void waitForZYSSynchronisation(tZYSSynchronisationHolder& holder, nZYS::IzysUnknown* object,
                               tStatus2& status);

/// The store's root object, or null when it has none. A failed query leaves its code in the status, so
/// that a failure is never taken for a store without a root. Consuming.
IzysObject* findZYSRootObject(IzysStorage* storage, tStatus2& status);
/// A new root object with change number 1. Consuming.
IzysObject* createZYSRootObject(IzysStorage* storage, tStatus2& status);
/// 0 when the stream is empty. Consuming.
std::uint64_t getZYSChangeNumber(IzysObject* object, tStatus2& status);
/// Consuming.
void setZYSU64StreamProperty(IzysObject* object, tTag tag, std::uint64_t value, tStatus2& status);
/// Adds 1 to the change number, or creates the root object with 1 when a query that succeeded found none.
void incrementZYSChangeNumber(IzysStorage* storage, tStatus2& status);

}  // namespace nQWMS100

namespace nQWDCL100::nLegacyDeviceAccessor {

/// The objects of the query, in the store's order, each with one reference for the caller.
void getZYSObjectsForQuery(nZYS::IzysStorage* storage, nZYS::IzysQuery* query,
                           std::vector<nZYS::IzysObject*>& objects, nQWSDX100::tStatus2& status);

}  // namespace nQWDCL100::nLegacyDeviceAccessor
