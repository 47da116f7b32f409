#pragma once

/// What depends on the kind of a stored object is answered by the class reader of its storage class: one
/// stateless implementation per class, found with getClassReaderForStorageClass. Readers hold no data and
/// take no locks: every operation reads through the caller's locked view of the session, which is a
/// writer when a writer calls.
///
/// Every operation takes the view first and the operation status last and, unless it says otherwise,
/// does nothing and answers 0 or an unchanged output when the status already holds an error. The three
/// state checks take a description status before the operation status: when the answer is true the
/// reason is there, while failures of the check itself go to the operation status. Truth values are
/// 32-bit unsigned.

#include <cstdint>
#include <set>
#include <vector>

#include "qwkvra/storageClasses.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class tPropertyBag;
class tStorageSessionReaderWithLock;

/// How a reader chooses the default among matching objects of a destination; its values belong to the
/// readers, and callers pass their import setting through unchanged.
enum class tDefaultMatchSelectionContext : std::int32_t {};

using tGUIDList = std::vector<tSSGUID>;
using tGUIDSet = std::set<tSSGUID>;
using tNameList = std::vector<tCaseInsensitiveWString>;

class iStorageSessionClassReader {
 public:
  /// The device class GUID of the object.
  virtual void getClassIDForObject(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                   tSSGUID& classID, tStatus2& status) const = 0;
  /// The class GUIDs of the products that a bag describes. Does nothing here.
  virtual void getClassIDsForProperties(const tStorageSessionReaderWithLock& view,
                                        const tPropertyBag& properties, tGUIDList& classIDs,
                                        tStatus2& status) const;
  virtual void getName(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                       tCaseInsensitiveWString& name, tStatus2& status) const = 0;
  /// The all-zero GUID when the object has no parent.
  virtual void getParent(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tSSGUID& parent,
                         tStatus2& status) const = 0;
  /// Emptied first or appended to: each reader says which.
  virtual void getDependencies(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                               tGUIDList& objects, tStatus2& status) const = 0;
  virtual void getChildren(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                           tGUIDList& objects, tStatus2& status) const = 0;
  virtual std::uint32_t isSimulated(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                    tStatus2& status) const = 0;
  /// Whether the stored configuration must not be saved; the save stops at the first true answer.
  virtual std::uint32_t isInIllegalState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                         tStatus2& description, tStatus2& status) const = 0;
  /// Whether the object would be illegal once copied into the destination.
  virtual std::uint32_t isInIllegalStateForDestination(const tStorageSessionReaderWithLock& view,
                                                       const tSSGUID& object,
                                                       tStorageSessionReaderWithLock& destination,
                                                       tStatus2& description, tStatus2& status) const = 0;
  /// Whether the object is invalid; the save does not ask, so invalid objects are stored.
  virtual std::uint32_t isInInvalidState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                         tStatus2& description, tStatus2& status) const = 0;
  /// The destination's objects that correspond to this one, and the one to choose by default (all-zero
  /// when none).
  virtual void getMatchingObjectsInDestination(const tStorageSessionReaderWithLock& view,
                                               const tSSGUID& object, tDefaultMatchSelectionContext context,
                                               tStorageSessionReaderWithLock& destination, tGUIDList& matches,
                                               tSSGUID& defaultMatch, tStatus2& status) const = 0;
  /// The corresponding object under the destination's given parent (all-zero when none).
  virtual void getMatchingObjectInDestinationParent(const tStorageSessionReaderWithLock& view,
                                                    const tSSGUID& object,
                                                    tStorageSessionReaderWithLock& destination,
                                                    const tSSGUID& destinationParent, tSSGUID& match,
                                                    tStatus2& status) const = 0;
  virtual std::uint32_t isSimulatableInDestination(const tStorageSessionReaderWithLock& view,
                                                   const tSSGUID& object,
                                                   tStorageSessionReaderWithLock& destination,
                                                   tStatus2& status) const = 0;
  /// Whether an object with these properties is one that the operating system finds by itself.
  virtual std::uint32_t isOSDiscoveredDevice(const tStorageSessionReaderWithLock& view,
                                             const tPropertyBag& properties, tStatus2& status) const = 0;
  virtual std::uint32_t isOSDiscoveredDevice(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                             tStatus2& status) const = 0;
  /// False makes the writer refuse the deletion with -223802.
  virtual std::uint32_t isDeletable(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                    tStatus2& status) const = 0;
  /// Asked of the parent's reader: whether deleting the parent deletes this child too.
  virtual std::uint32_t isDeletedWithParent(const tStorageSessionReaderWithLock& view, const tSSGUID& parent,
                                            const tSSGUID& child, tStatus2& status) const = 0;
  /// Whether an object with these properties sits on a bus whose devices the operating system finds.
  virtual std::uint32_t isOnDiscoverableBus(const tStorageSessionReaderWithLock& view,
                                            const tPropertyBag& properties, tStatus2& status) const = 0;
  virtual std::uint32_t isOnDiscoverableBus(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                            tStatus2& status) const = 0;
  /// Whether the object may be replaced by one with the new properties.
  virtual std::uint32_t isCompatibleWithProperties(const tStorageSessionReaderWithLock& view,
                                                   const tPropertyBag& properties, const tSSGUID& object,
                                                   tStatus2& status) const = 0;
  /// The object that digitizes this one's signals (all-zero when none).
  virtual void getDigitizer(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                            tSSGUID& digitizer, tStatus2& status) const = 0;
  virtual std::uint32_t getNumberOfConnectorsForAccessories(const tStorageSessionReaderWithLock& view,
                                                            const tSSGUID& object,
                                                            tStatus2& status) const = 0;
  /// The product names of the accessories that the connector takes; the list is replaced.
  virtual void getSupportedClassIDs(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                    std::uint32_t connector, tNameList& productNames,
                                    tStatus2& status) const = 0;
  /// Adds the objects of the reader's own class whose state depends on the changed objects of
  /// `changedClass`; never removes anything.
  virtual void appendObjectsAffectedByChanges(const tStorageSessionReaderWithLock& view,
                                              tStorageClass changedClass, const tGUIDSet& changed,
                                              tGUIDSet& affected, tStatus2& status) const = 0;
  /// The same for the first pass of a save (the objects whose device configuration is synchronised).
  virtual void appendObjectsAffectedByChangesFirstPass(const tStorageSessionReaderWithLock& view,
                                                       tStorageClass changedClass, const tGUIDSet& changed,
                                                       tGUIDSet& affected, tStatus2& status) const = 0;
  /// Whether the writer must wait for the object's device driver after a save.
  virtual std::uint32_t needsPostSaveAction(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                            tStatus2& status) const = 0;
  virtual ~iStorageSessionClassReader() = default;
};

/// The answers of objects that the operating system never finds, on no discoverable bus, that digitize
/// nothing and take no accessories, given over the reader `tReader`.
template <class tReader>
class tStorageSessionClassReaderUndiscovered : public tReader {
 public:
  std::uint32_t isOSDiscoveredDevice(const tStorageSessionReaderWithLock&, const tPropertyBag&,
                                     tStatus2&) const override {
    return 0;
  }
  std::uint32_t isOSDiscoveredDevice(const tStorageSessionReaderWithLock&, const tSSGUID&,
                                     tStatus2&) const override {
    return 0;
  }
  std::uint32_t isOnDiscoverableBus(const tStorageSessionReaderWithLock&, const tPropertyBag&,
                                    tStatus2&) const override {
    return 0;
  }
  std::uint32_t isOnDiscoverableBus(const tStorageSessionReaderWithLock&, const tSSGUID&,
                                    tStatus2&) const override {
    return 0;
  }
  std::uint32_t isCompatibleWithProperties(const tStorageSessionReaderWithLock&, const tPropertyBag&,
                                           const tSSGUID&, tStatus2&) const override {
    return 0;
  }
  /// Digitizes nothing, whatever the status holds.
  void getDigitizer(const tStorageSessionReaderWithLock&, const tSSGUID&, tSSGUID& digitizer,
                    tStatus2&) const override {
    digitizer = {};
  }
  std::uint32_t getNumberOfConnectorsForAccessories(const tStorageSessionReaderWithLock&, const tSSGUID&,
                                                    tStatus2&) const override {
    return 0;
  }
  void getSupportedClassIDs(const tStorageSessionReaderWithLock&, const tSSGUID&, std::uint32_t,
                            tNameList& productNames, tStatus2&) const override {
    productNames.clear();
  }
};

/// The interface alone, for answers that are mixed into other readers.
class tStorageSessionClassReaderInterface : public virtual iStorageSessionClassReader {};

/// The answers of a class whose objects are no hardware: never found by the system, on no bus, with no
/// digitizer, connectors or products, and affected by no other changes. The NULL reader and the readers of
/// channels, tasks and scales share them.
class tStorageSessionClassReaderWithoutHardware
    : public tStorageSessionClassReaderUndiscovered<tStorageSessionClassReaderInterface> {
 public:
  void appendObjectsAffectedByChanges(const tStorageSessionReaderWithLock&, tStorageClass, const tGUIDSet&,
                                      tGUIDSet&, tStatus2&) const override {}
};

/// The answer for storage classes without a reader and for look-ups with a failed status: its
/// questions about an object raise -201233 (outputs unchanged), it answers true to isDeletable, false to
/// the other truth questions, no digitizer and no products.
class tStorageSessionClassReaderNULLImplementation final : public tStorageSessionClassReaderWithoutHardware {
 public:
  void getClassIDForObject(const tStorageSessionReaderWithLock&, const tSSGUID&, tSSGUID&,
                           tStatus2& status) const override;
  void getName(const tStorageSessionReaderWithLock&, const tSSGUID&, tCaseInsensitiveWString&,
               tStatus2& status) const override;
  void getParent(const tStorageSessionReaderWithLock&, const tSSGUID&, tSSGUID&,
                 tStatus2& status) const override;
  void getDependencies(const tStorageSessionReaderWithLock&, const tSSGUID&, tGUIDList&,
                       tStatus2& status) const override;
  void getChildren(const tStorageSessionReaderWithLock&, const tSSGUID&, tGUIDList&,
                   tStatus2& status) const override;
  std::uint32_t isSimulated(const tStorageSessionReaderWithLock&, const tSSGUID&,
                            tStatus2& status) const override;
  std::uint32_t isInIllegalState(const tStorageSessionReaderWithLock&, const tSSGUID&, tStatus2&,
                                 tStatus2& status) const override;
  std::uint32_t isInIllegalStateForDestination(const tStorageSessionReaderWithLock&, const tSSGUID&,
                                               tStorageSessionReaderWithLock&, tStatus2&,
                                               tStatus2& status) const override;
  std::uint32_t isInInvalidState(const tStorageSessionReaderWithLock&, const tSSGUID&, tStatus2&,
                                 tStatus2& status) const override;
  void getMatchingObjectsInDestination(const tStorageSessionReaderWithLock&, const tSSGUID&,
                                       tDefaultMatchSelectionContext, tStorageSessionReaderWithLock&,
                                       tGUIDList&, tSSGUID&, tStatus2& status) const override;
  void getMatchingObjectInDestinationParent(const tStorageSessionReaderWithLock&, const tSSGUID&,
                                            tStorageSessionReaderWithLock&, const tSSGUID&, tSSGUID&,
                                            tStatus2& status) const override;
  std::uint32_t isSimulatableInDestination(const tStorageSessionReaderWithLock&, const tSSGUID&,
                                           tStorageSessionReaderWithLock&, tStatus2& status) const override;
  std::uint32_t isDeletable(const tStorageSessionReaderWithLock&, const tSSGUID&, tStatus2&) const override {
    return 1;
  }
  std::uint32_t isDeletedWithParent(const tStorageSessionReaderWithLock&, const tSSGUID&, const tSSGUID&,
                                    tStatus2&) const override {
    return 0;
  }
  void appendObjectsAffectedByChangesFirstPass(const tStorageSessionReaderWithLock&, tStorageClass,
                                               const tGUIDSet&, tGUIDSet&, tStatus2&) const override {}
  std::uint32_t needsPostSaveAction(const tStorageSessionReaderWithLock&, const tSSGUID&,
                                    tStatus2&) const override {
    return 0;
  }
};

/// The reader registered for the class; the NULL reader for a class without one or when the status
/// already holds an error. Never null, never changes the status.
const iStorageSessionClassReader* getClassReaderForStorageClass(tStorageClass storageClass,
                                                                const tStatus2& status);

/// Registers the reader of a storage class (start-up, before any look-up); a class keeps its first
/// reader. The reader stays owned by its caller and must outlive the registration. Null withdraws it.
void registerClassReader(tStorageClass storageClass, const iStorageSessionClassReader* reader);

}  // namespace nQWMS100
