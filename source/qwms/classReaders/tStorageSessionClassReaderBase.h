#pragma once

/// The base of every class reader: the defaults of getParent, getDependencies, getChildren, isDeletable,
/// isDeletedWithParent, getMatchingObjectInDestinationParent and needsPostSaveAction, and the helpers that
/// the readers share: platform support and simulation of a class, whether the operating system finds objects
/// of a class, the class-compatibility check, the resolution of a product (type text and number) into a
/// device class, and the narrowing of candidate matches by an equal attribute. Stateless; capabilities are
/// read at the view's host.

#include <cstdint>

#include "qwms/classReaders/iStorageSessionClassReader.h"

namespace nQWMS100 {

class tStorageSessionClassReaderBase : public virtual iStorageSessionClassReader {
 public:
  /// Not while the operating system finds the object.
  std::uint32_t isDeletable(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                            tStatus2& status) const override;
  /// Whether the child may be deleted; the parent is not looked at.
  std::uint32_t isDeletedWithParent(const tStorageSessionReaderWithLock& view, const tSSGUID& parent,
                                    const tSSGUID& child, tStatus2& status) const override;
  void appendObjectsAffectedByChangesFirstPass(const tStorageSessionReaderWithLock&, tStorageClass,
                                               const tGUIDSet&, tGUIDSet&, tStatus2&) const override {}
  /// The answers of an object that has no parent, depends on nothing or has no children: the all-zero GUID
  /// and empty lists, unless the status holds an error.
  void getParent(const tStorageSessionReaderWithLock&, const tSSGUID&, tSSGUID& parent,
                 tStatus2& status) const override {
    if (status.isNotFatal()) parent = {};
  }
  void getDependencies(const tStorageSessionReaderWithLock&, const tSSGUID&, tGUIDList& objects,
                       tStatus2& status) const override {
    if (status.isNotFatal()) objects.clear();
  }
  void getChildren(const tStorageSessionReaderWithLock&, const tSSGUID&, tGUIDList& objects,
                   tStatus2& status) const override {
    if (status.isNotFatal()) objects.clear();
  }
  /// No object of the destination corresponds under a parent: the all-zero GUID.
  void getMatchingObjectInDestinationParent(const tStorageSessionReaderWithLock&, const tSSGUID&,
                                            tStorageSessionReaderWithLock&, const tSSGUID&, tSSGUID& match,
                                            tStatus2& status) const override {
    if (status.isNotFatal()) match = {};
  }
  /// True for a present object whose class names a driver to wait for (capability 10817).
  std::uint32_t needsPostSaveAction(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                    tStatus2& status) const override;

  std::uint32_t isSimulatedOrIVISimulated(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                          tStatus2& status) const;
  static std::uint32_t isClassOnDiscoverableBus(const tStorageSessionReaderWithLock& view,
                                                const tSSGUID& classID, tStatus2& status);
  static std::uint32_t isOSDiscoveredForClass(const tStorageSessionReaderWithLock& view,
                                              const tSSGUID& classID, std::uint32_t simulated,
                                              tStatus2& status);
  /// True outside the system store, and when the check cannot be made.
  static std::uint32_t isClassSupportedOnPlatform(const tStorageSessionReaderWithLock& view,
                                                  const tSSGUID& classID, tStatus2& status);
  static std::uint32_t isClassSimulatableOnPlatform(const tStorageSessionReaderWithLock& view,
                                                    const tSSGUID& classID, tStatus2& status);
  static std::uint32_t getClassBool12179(const tStorageSessionReaderWithLock& view, const tSSGUID& classID,
                                         tStatus2& status);
  /// Whether the object's class, or the code stored with the object, marks it invalid; the code goes on
  /// the description.
  std::uint32_t checkClassCompatibility(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                        tStatus2& description, tStatus2& status) const;
  /// The class of the product in the destination, with the reason on the description when there is none.
  static void checkDestinationSupportsClass(tStorageClass storageClass,
                                            const tCaseInsensitiveWString& productType,
                                            std::uint32_t productNumber, std::int32_t context,
                                            const tStorageSessionReaderWithLock& destination,
                                            tSSGUID& classID, tStatus2& description, tStatus2& status);
  static void resolveClassForProduct(tStorageClass storageClass, const tCaseInsensitiveWString& productType,
                                     std::uint32_t productNumber, std::int32_t context,
                                     const tStorageSessionReaderWithLock& destination, tSSGUID& classID,
                                     tStatus2& status);
  static void resolveClassForProductNumber(std::uint32_t productNumber,
                                           const tStorageSessionReaderWithLock& destination, tSSGUID& classID,
                                           tStatus2& status);
  static void resolveClassForProductType(tStorageClass storageClass,
                                         const tCaseInsensitiveWString& productType, std::int32_t context,
                                         const tStorageSessionReaderWithLock& destination, tSSGUID& classID,
                                         tStatus2& status);
  /// Context 0 forbids choosing among several candidates.
  static void chooseClassForDestination(const tGUIDList& candidates, std::int32_t context,
                                        const tStorageSessionReaderWithLock& destination, tSSGUID& classID,
                                        tStatus2& description, tStatus2& status);
  static void getClassIDsForProduct(tStorageClass storageClass, const tCaseInsensitiveWString& productType,
                                    std::uint32_t productNumber, const tStorageSessionReaderWithLock& view,
                                    tGUIDList& classIDs, tStatus2& status);
  /// Removes the candidates whose unsigned attribute differs from the object's, or cannot be read; keeps
  /// them all when the object's own value cannot be read.
  static void keepObjectsWithEqualAttribute(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                            const tStorageSessionReaderWithLock& other,
                                            tAttributeID attribute, tGUIDList& candidates);
};

}  // namespace nQWMS100
