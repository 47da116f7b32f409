#pragma once

/// The class readers of global channels, tasks and custom scales, and the base they share. Such objects
/// have one fixed class each, are never simulated, and match the same-named object of a destination.
/// Names compose with '/': a task's own channel is "Task/Channel", a channel's local scale
/// "Channel/Scale".

#include "qwms/classReaders/tStorageSessionClassReaderBase.h"

namespace nQWMS100 {

class tStorageSessionClassReaderSoftware : public tStorageSessionClassReaderBase,
                                           public tStorageSessionClassReaderWithoutHardware {
 public:
  /// The storage class that the reader answers for.
  virtual tStorageClass ownClass() const = 0;

  void getClassIDForObject(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tSSGUID& classID,
                           tStatus2& status) const override;
  void getClassIDsForProperties(const tStorageSessionReaderWithLock& view, const tPropertyBag& properties,
                                tGUIDList& classIDs, tStatus2& status) const override;
  void getName(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
               tCaseInsensitiveWString& name, tStatus2& status) const override;
  /// Never simulated; only the null GUID fails.
  std::uint32_t isSimulated(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                            tStatus2& status) const override;
  /// The check of the object's own storage: the destination does not matter.
  std::uint32_t isInIllegalStateForDestination(const tStorageSessionReaderWithLock& view,
                                               const tSSGUID& object,
                                               tStorageSessionReaderWithLock& destination,
                                               tStatus2& description, tStatus2& status) const override;
  /// The same-named object of the destination, which is also the default.
  void getMatchingObjectsInDestination(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                       tDefaultMatchSelectionContext context,
                                       tStorageSessionReaderWithLock& destination, tGUIDList& matches,
                                       tSSGUID& defaultMatch, tStatus2& status) const override;
  std::uint32_t isSimulatableInDestination(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                           tStorageSessionReaderWithLock& destination,
                                           tStatus2& status) const override;

 protected:
  /// The answer of the slots that only need the object to exist: false, and -201233 for the null GUID.
  static std::uint32_t checkObjectAnswerFalse(const tStorageSessionReaderWithLock& view,
                                              const tSSGUID& object, tStatus2& status);
};

class tStorageSessionClassReaderChannel final : public tStorageSessionClassReaderSoftware {
 public:
  /// How the reader finds the objects that a channel names.
  class iGetObjectGUIDFromName {
   public:
    /// The object of the class with the name (without case); the all-zero GUID and -201233 when there is
    /// none.
    virtual void getObjectGUIDFromName(tStorageClass storageClass, const tCaseInsensitiveWString& name,
                                       tSSGUID& object, tStatus2& status) const = 0;

   protected:
    ~iGetObjectGUIDFromName() = default;
  };

  tStorageClass ownClass() const override { return tStorageClass::Channel; }
  /// The owning task of a task channel; the null GUID for a global channel or a missing task.
  void getParent(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tSSGUID& parent,
                 tStatus2& status) const override;
  /// Appends the loaded channel, custom scale, device and physical channel that the channel names, and
  /// the channels of its dependency list; missing ones are left out.
  void getDependencies(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tGUIDList& objects,
                       tStatus2& status) const override;
  /// Appends the channel's local scale; a missing one is -201235 in the status.
  void getChildren(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tGUIDList& objects,
                   tStatus2& status) const override;
  std::uint32_t isInIllegalState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override;
  /// True when something the channel names is missing: one -201235 with an item per missing name.
  std::uint32_t isInInvalidState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override;
  void getMatchingObjectInDestinationParent(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                            tStorageSessionReaderWithLock& destination,
                                            const tSSGUID& destinationParent, tSSGUID& match,
                                            tStatus2& status) const override;
  /// The task channels of changed tasks.
  void appendObjectsAffectedByChanges(const tStorageSessionReaderWithLock& view, tStorageClass changedClass,
                                      const tGUIDSet& changed, tGUIDSet& affected,
                                      tStatus2& status) const override;

 private:
  void _walkReferences(const tStorageSessionReaderWithLock& view, const iGetObjectGUIDFromName& lookUp,
                       const tSSGUID& channel, tGUIDList& found, tStatus2& description,
                       tStatus2& status) const;
};

/// Finds objects by name in the one view it borrows.
class tGetObjectGUIDFromNameSingleReader final
    : public tStorageSessionClassReaderChannel::iGetObjectGUIDFromName {
 public:
  explicit tGetObjectGUIDFromNameSingleReader(const tStorageSessionReaderWithLock& view) : _view(&view) {}
  void getObjectGUIDFromName(tStorageClass storageClass, const tCaseInsensitiveWString& name, tSSGUID& object,
                             tStatus2& status) const override;

 private:
  const tStorageSessionReaderWithLock* _view;
};

class tStorageSessionClassReaderScale final : public tStorageSessionClassReaderSoftware {
 public:
  tStorageClass ownClass() const override { return tStorageClass::Scale; }
  /// The owning channel of a local scale; the null GUID for a global scale or a missing channel.
  void getParent(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tSSGUID& parent,
                 tStatus2& status) const override;
  /// A scale has none: the list stays as it was.
  void getDependencies(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tGUIDList& objects,
                       tStatus2& status) const override;
  void getChildren(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tGUIDList& objects,
                   tStatus2& status) const override;
  /// Name, owner, own name, a known type, exactly the attributes of the type, usable lists.
  std::uint32_t isInIllegalState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override;
  std::uint32_t isInInvalidState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override;
  void getMatchingObjectInDestinationParent(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                            tStorageSessionReaderWithLock& destination,
                                            const tSSGUID& destinationParent, tSSGUID& match,
                                            tStatus2& status) const override;
};

class tStorageSessionClassReaderTask final : public tStorageSessionClassReaderSoftware {
 public:
  tStorageClass ownClass() const override { return tStorageClass::Task; }
  void getParent(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tSSGUID& parent,
                 tStatus2& status) const override;
  /// Appends every stored channel of the channel list.
  void getDependencies(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tGUIDList& objects,
                       tStatus2& status) const override;
  /// Appends the task's own stored channels.
  void getChildren(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tGUIDList& objects,
                   tStatus2& status) const override;
  std::uint32_t isInIllegalState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override;
  std::uint32_t isInInvalidState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& description, tStatus2& status) const override;
  /// The tasks of changed task channels.
  void appendObjectsAffectedByChanges(const tStorageSessionReaderWithLock& view, tStorageClass changedClass,
                                      const tGUIDSet& changed, tGUIDSet& affected,
                                      tStatus2& status) const override;

 private:
  void _appendListedChannels(const tStorageSessionReaderWithLock& view, const tSSGUID& task, bool ownOnly,
                             tGUIDList& objects, tStatus2& status) const;
};

}  // namespace nQWMS100
