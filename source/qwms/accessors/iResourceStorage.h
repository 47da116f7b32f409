#pragma once

/// The object store behind every in-process accessor: per storage class the items {GUID, name, property
/// bag}, one open transaction whose changes apply at once and are journalled until commit or revert, and a
/// change number that moves once per transaction. It has no lock of its own: the in-memory accessor
/// serialises every call with its mutex.
///
/// Every operation takes a status last and does nothing (returning the null GUID or 14794) when it already
/// holds an error.

#include <cstdint>
#include <memory>
#include <vector>

#include "qwkvra/storageClasses.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class tPropertyBag;

class iResourceStorage {
 public:
  /// Chooses the objects of the filtered listings.
  class iFilter {
   public:
    virtual ~iFilter() = default;
    virtual bool acceptsObject(const tPropertyBag& properties, tStatus2& status) const = 0;
    virtual bool appliesToStorageClass(tStorageClass storageClass, tStatus2& status) const = 0;
    /// The name under which an accepted object is listed; the storage itself does not ask it.
    virtual tCaseInsensitiveWString getObjectName(const tPropertyBag& properties, tStatus2& status) const = 0;
  };

  /// Destroys every item and the journal.
  virtual ~iResourceStorage() = default;
  /// Makes the open transaction permanent; the next change starts a new change number.
  virtual void commit(tStatus2& status) = 0;
  /// Undoes the open transaction and restores the change number of the last committed state.
  virtual void revert(tStatus2& status) = 0;
  /// Appends every class the storage holds, in its order (the vector is not cleared).
  virtual void getSupportedStorageClasses(std::vector<tStorageClass>& classes, tStatus2& status) = 0;
  /// 14794 without an error when no class holds the GUID.
  virtual tStorageClass getStorageClassForObject(const tSSGUID& object, tStatus2& status) = 0;
  /// A new GUID for a copy of the bag, named by the class's name attribute; -50150 for a class that is
  /// not stored, -89000 when the name attribute is not a string.
  virtual tSSGUID addObject(tStorageClass storageClass, const tPropertyBag& properties, tStatus2& status) = 0;
  /// As above, taking the bag over instead of copying it.
  virtual tSSGUID addObject(tStorageClass storageClass, tPropertyBag&& properties, tStatus2& status) {
    return addObject(storageClass, static_cast<const tPropertyBag&>(properties), status);
  }
  /// getProperties, then for a task the GUIDs of its own channels.
  virtual void getPropertiesAndDependentObjects(const tSSGUID& object, tPropertyBag& properties,
                                                std::vector<tSSGUID>& dependents, tStatus2& status) = 0;
  /// A copy of the object's bag; -201233 when no class holds the GUID.
  virtual void getProperties(const tSSGUID& object, tPropertyBag& properties, tStatus2& status) = 0;
  /// -201233 when no class holds the GUID.
  virtual void deleteObject(const tSSGUID& object, tStatus2& status) = 0;
  /// Compared without case; -201233 (name under usage 409) and the null GUID when none has it, -50150 for
  /// a class that is not stored.
  virtual tSSGUID getObjectGUIDFromName(tStorageClass storageClass, const tCaseInsensitiveWString& name,
                                        tStatus2& status) = 0;
  virtual void appendObjectsMatching(const iFilter& filter, std::vector<tSSGUID>& objects,
                                     tStatus2& status) = 0;
  /// -50150 for a class that is not stored.
  virtual void appendObjectsForStorageClass(tStorageClass storageClass, std::vector<tSSGUID>& objects,
                                            tStatus2& status) = 0;
  virtual void appendObjectsMatchingSortedByName(const iFilter& filter, std::vector<tSSGUID>& objects,
                                                 tStatus2& status) = 0;
  virtual void appendObjectsForStorageClassSortedByName(tStorageClass storageClass,
                                                        std::vector<tSSGUID>& objects, tStatus2& status) = 0;
  /// The change number; reading it never changes it.
  virtual std::uint64_t getLastChangeNumber() = 0;
  /// Replaces the bag (and the name) of an existing object under the same GUID, journalled; -50150 when no
  /// class holds the GUID.
  virtual void replaceObject(const tSSGUID& object, const tPropertyBag& properties, tStatus2& status) = 0;
  /// -201233 when no class holds the GUID.
  virtual void getObjectName(const tSSGUID& object, tCaseInsensitiveWString& name, tStatus2& status) = 0;
};

/// Makes the resource storages of the in-process accessors. The in-memory store plugs its maker in at
/// start-up; until then in-process accessors cannot be made (-50256).
class iResourceStorageMaker {
 public:
  virtual ~iResourceStorageMaker() = default;
  /// A new, empty storage owned by the caller; null with the reason in the status.
  virtual std::unique_ptr<iResourceStorage> makeResourceStorage(tStatus2& status) = 0;
};

/// The maker stays owned by its caller and must outlive every accessor made afterwards; null withdraws it.
void setResourceStorageMaker(iResourceStorageMaker* maker);
/// A new storage from the maker; -50256 and null when none is set.
std::unique_ptr<iResourceStorage> makeResourceStorage(tStatus2& status);

}  // namespace nQWMS100
