#pragma once

/// The locked read view of a storage session. Built on the caller's stack over a session of the broker, it
/// holds the session's read locks (primary store, then secondary) for its whole life, so every answer
/// comes from one state of the stores. Answers come from the session's caches, from the session itself,
/// and from the class reader of the object's storage class for whatever depends on the kind of object.
///
/// A writer derives from it; inside a writer the same reads see the writer's unsaved state. Class readers
/// receive the view and call back into it. A view is used by one thread; several views of one session may
/// live on several threads.
///
/// Every operation takes a status last, returns at once with a neutral result (0, false, 14794, or an
/// untouched output) when it already holds an error, and raises -50004 when the view has no session (the
/// destination forms also when the destination view has none).

#include <cstdint>
#include <memory>
#include <vector>

#include "qwms/bags/tPropertyBag.h"
#include "qwms/classReaders/iStorageSessionClassReader.h"
#include "qwms/session/iStorageSession.h"
#include "qwms/session/tURL.h"

namespace nQWMS100 {

class tStorageSession;
class tPropertyBagAccessor;

/// The record behind a view.
struct tStorageSessionReaderWithLockBaseImplementation {
  /// Points the view at another session (a writer's private copy); the record takes no locks for it.
  void initialize(tStorageSession* session, tStatus2& status);

  tStorageSession* _session = nullptr;
  /// The session's property-bag cache, null when the session has none.
  tPropertyBagAccessor* _bags = nullptr;
  /// 1 when this record took the session's read locks and must release them.
  std::uint32_t _locked = 0;
};

class tStorageSessionReaderWithLock {
 public:
  using tDefaultMatchSelectionContext = nQWMS100::tDefaultMatchSelectionContext;

  /// Takes the session's read locks. -201234 for a handle that is not a session; the view then answers
  /// every operation with -50004.
  tStorageSessionReaderWithLock(iStorageSession* session, tStatus2& status);
  /// Releases the read locks that the constructor took; failures are dropped.
  virtual ~tStorageSessionReaderWithLock();
  tStorageSessionReaderWithLock(const tStorageSessionReaderWithLock&) = delete;
  tStorageSessionReaderWithLock& operator=(const tStorageSessionReaderWithLock&) = delete;

  /// The session and its property-bag cache, for the class readers and the namespaces of stored kinds;
  /// -50004 and null without them.
  tStorageSession* getSession(tStatus2& status) const;
  tPropertyBagAccessor* getPropertyBagAccessor(tStatus2& status) const;

  /// The sum of the primary and the secondary store's change numbers.
  std::uint64_t getLastChangeNumber(tStatus2& status) const;
  /// Replaces the vector's contents.
  void getSupportedStorageClasses(std::vector<tStorageClass>& classes, tStatus2& status) const;
  /// The secondary store's URL when there is one, else the primary's; -50150 for a URL without a record.
  void getHostURL(tURL& url, tStatus2& status) const;
  /// The session's answer: -229750 for a pair session.
  std::uint32_t isZYSGlobalSystemStorage(tStatus2& status) const;
  /// The test for the system store that saves and the class checks make: a pair session is not the
  /// system store, without an error.
  std::uint32_t isSystemStorageForChecks(tStatus2& status) const;

  void appendObjectsForStorageClass(tStorageClass storageClass, std::vector<tSSGUID>& objects,
                                    tStatus2& status) const;
  void appendObjectsForStorageClassSortedByName(tStorageClass storageClass, std::vector<tSSGUID>& objects,
                                                tStatus2& status) const;
  /// Both list the names in name order.
  void appendObjectNamesForStorageClass(tStorageClass storageClass,
                                        std::vector<tCaseInsensitiveWString>& names, tStatus2& status) const;
  void appendObjectNamesForStorageClassSortedByName(tStorageClass storageClass,
                                                    std::vector<tCaseInsensitiveWString>& names,
                                                    tStatus2& status) const;
  /// -201233 with the name under usage 409 when no object of the class has it.
  void getObjectGUIDFromName(tStorageClass storageClass, const tCaseInsensitiveWString& name, tSSGUID& object,
                             tStatus2& status) const;
  void getName(const tSSGUID& object, tCaseInsensitiveWString& name, tStatus2& status) const;
  void getClassIDForObject(const tSSGUID& object, tSSGUID& classID, tStatus2& status) const;
  /// 14794 on failure (-201233 for the null GUID) and for an object that no store holds.
  tStorageClass getStorageClassForObject(const tSSGUID& object, tStatus2& status) const;
  /// A copy of the object's bag.
  void getProperties(const tSSGUID& object, tPropertyBag& properties, tStatus2& status) const;
  /// A copy of one value.
  void getAttributeValue(const tSSGUID& object, tAttributeID attribute, tValuePtr& value,
                         tStatus2& status) const;

  /// The typed reads: -201266 (attribute and object reported) when the bag lacks the attribute, -89000 for
  /// a value of another kind. Bool reads the U32 kind and returns the stored value.
  std::uint32_t getAttributeBool(const tSSGUID& object, tAttributeID attribute, tStatus2& status) const;
  std::int32_t getAttributeI32(const tSSGUID& object, tAttributeID attribute, tStatus2& status) const;
  std::uint32_t getAttributeU32(const tSSGUID& object, tAttributeID attribute, tStatus2& status) const;
  std::int64_t getAttributeI64(const tSSGUID& object, tAttributeID attribute, tStatus2& status) const;
  std::uint64_t getAttributeU64(const tSSGUID& object, tAttributeID attribute, tStatus2& status) const;
  double getAttributeF64(const tSSGUID& object, tAttributeID attribute, tStatus2& status) const;
  void getAttributeI32Vtr(const tSSGUID& object, tAttributeID attribute, std::vector<std::int32_t>& value,
                          tStatus2& status) const;
  void getAttributeU32Vtr(const tSSGUID& object, tAttributeID attribute, std::vector<std::uint32_t>& value,
                          tStatus2& status) const;
  void getAttributeI64Vtr(const tSSGUID& object, tAttributeID attribute, std::vector<std::int64_t>& value,
                          tStatus2& status) const;
  void getAttributeU64Vtr(const tSSGUID& object, tAttributeID attribute, std::vector<std::uint64_t>& value,
                          tStatus2& status) const;
  void getAttributeF64Vtr(const tSSGUID& object, tAttributeID attribute, std::vector<double>& value,
                          tStatus2& status) const;
  void getAttributeString(const tSSGUID& object, tAttributeID attribute, tCaseInsensitiveWString& value,
                          tStatus2& status) const;
  void getAttributeStringVtr(const tSSGUID& object, tAttributeID attribute,
                             std::vector<tCaseInsensitiveWString>& value, tStatus2& status) const;
  void getAttributeTime(const tSSGUID& object, tAttributeID attribute, tSSTimeAbsolute& value,
                        tStatus2& status) const;
  void getAttributeGUID(const tSSGUID& object, tAttributeID attribute, tSSGUID& value,
                        tStatus2& status) const;

  /// The questions that the class reader of the object's storage class answers.
  void getParent(const tSSGUID& object, tSSGUID& parent, tStatus2& status) const;
  void getDependencies(const tSSGUID& object, std::vector<tSSGUID>& objects, tStatus2& status) const;
  void getChildren(const tSSGUID& object, std::vector<tSSGUID>& objects, tStatus2& status) const;
  std::uint32_t isSimulated(const tSSGUID& object, tStatus2& status) const;
  /// The reason of a true answer goes to `reason`; failures of the question to `status`.
  std::uint32_t isInIllegalState(const tSSGUID& object, tStatus2& reason, tStatus2& status) const;
  std::uint32_t isInIllegalStateForDestination(const tSSGUID& object,
                                               tStorageSessionReaderWithLock& destination, tStatus2& reason,
                                               tStatus2& status) const;
  std::uint32_t isInInvalidState(const tSSGUID& object, tStatus2& reason, tStatus2& status) const;
  void getMatchingObjectsInDestination(const tSSGUID& object, tDefaultMatchSelectionContext context,
                                       tStorageSessionReaderWithLock& destination,
                                       std::vector<tSSGUID>& matches, tSSGUID& defaultMatch,
                                       tStatus2& status) const;
  void getMatchingObjectInDestinationParent(const tSSGUID& object, tStorageSessionReaderWithLock& destination,
                                            const tSSGUID& destinationParent, tSSGUID& match,
                                            tStatus2& status) const;
  std::uint32_t isSimulatableInDestination(const tSSGUID& object, tStorageSessionReaderWithLock& destination,
                                           tStatus2& status) const;
  /// Asks the reader of the given class; no object need exist.
  std::uint32_t isOSDiscoveredDevice(tStorageClass storageClass, const tPropertyBag& properties,
                                     tStatus2& status) const;
  std::uint32_t isOSDiscoveredDevice(const tSSGUID& object, tStatus2& status) const;
  std::uint32_t isDeletable(const tSSGUID& object, tStatus2& status) const;
  std::uint32_t isOnOSDiscoverableBus(const tSSGUID& object, tStatus2& status) const;
  std::uint32_t isCompatibleWithProperties(const tPropertyBag& properties, const tSSGUID& object,
                                           tStatus2& status) const;

  /// Whether an object of the class's name space bears the name; `holder` names it. Failures of the
  /// look-ups count as absence and never reach the status.
  bool isNameInUse(tStorageClass storageClass, const tCaseInsensitiveWString& name, tSSGUID& holder,
                   tStatus2& status) const;
  /// Whether the object's name is taken in the destination's name space of the object's class.
  bool isNameInUseInDestination(const tSSGUID& object, const tStorageSessionReaderWithLock& destination,
                                tSSGUID& holder, tStatus2& status) const;
  /// Whether another object of the name space bears the object's name (without case).
  bool findOtherObjectWithSameName(const tSSGUID& object, tSSGUID& other, tStatus2& status) const;
  /// The proposed name, or its trailing number incremented until no object of the name space (and of the
  /// destination, in the second form) bears it.
  void getUniqueName(tStorageClass storageClass, const tCaseInsensitiveWString& proposed,
                     tCaseInsensitiveWString& unique, tStatus2& status) const;
  void getUniqueName(tStorageClass storageClass, const tCaseInsensitiveWString& proposed,
                     const tStorageSessionReaderWithLock& destination, tCaseInsensitiveWString& unique,
                     tStatus2& status) const;
  /// The class's simulation flag held in the bag; 0 when the class has none or the bag lacks it.
  std::uint32_t isSimulatedInPropertyBag(tStorageClass storageClass, const tPropertyBag& properties,
                                         tStatus2& status) const;

 protected:
  /// Without locks: the writer and the derived views of other components.
  tStorageSessionReaderWithLock(iStorageSession* session, std::uint32_t unlocked, tStatus2& status);
  /// False and -50004 when the view has no session or cache.
  bool _ready(tStatus2& status) const;
  tStorageSessionReaderWithLockBaseImplementation* _record() const { return _implementation.get(); }

 private:
  template <auto Operation, class Result, class... Arguments>
  Result _askClassReader(const tSSGUID& object, tStatus2& status, Arguments&&... arguments) const;
  void _appendNames(tStorageClass storageClass, std::vector<tCaseInsensitiveWString>& names,
                    tStatus2& status) const;

  std::unique_ptr<tStorageSessionReaderWithLockBaseImplementation> _implementation;
};

/// The form that other components hand out; it adds nothing.
class tStorageSessionReaderWithLockInternal final : public tStorageSessionReaderWithLock {
 public:
  using tStorageSessionReaderWithLock::tStorageSessionReaderWithLock;
  ~tStorageSessionReaderWithLockInternal() override;
};

}  // namespace nQWMS100
