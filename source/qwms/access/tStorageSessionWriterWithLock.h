#pragma once

/// The transactional write view of a storage session. It edits a private copy of the session (the same
/// back ends, caches of its own), so that its changes are seen only through it until save writes them to
/// the primary store as one transaction; a writer that goes without saving drops them.
///
/// Locks: the write intent of the primary store from construction to destruction (it keeps other writers
/// out, not readers), and the exclusive lock only while save writes. Devices that the operating system
/// discovers belong to the system: a restricted writer may not add them, change their identity or switch
/// them to simulation; the system's own code uses unrestricted writers.
///
/// A writer is used by one thread at a time. Every operation takes a status last, does nothing when it
/// already holds an error and raises -50004 when the writer has no private session.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <source_location>
#include <vector>

#include "qwkvra/storageAttributes.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"

namespace nQWMS100 {

struct tStorageSessionWriterWithLockBaseImplementation {
  std::unique_ptr<tStorageSession> _session;
  /// Devices added by this writer's saves whose drivers its end waits for; sorted.
  std::vector<tSSGUID> _addedDevices;
  tStorageSession* _sourceSession = nullptr;
  std::uint32_t _locked = 0;
  std::uint32_t _waitMode = kWaitForAddedDeviceDrivers;
};

struct tStorageSessionWriterWithLockImplementation : tStorageSessionWriterWithLockBaseImplementation {
  /// Objects that the next save checks although they did not change (filled by deletions).
  std::set<tSSGUID> _objectsToCheck;
  /// Objects whose device configuration the next save synchronises (filled by deletions).
  std::set<tSSGUID> _objectsToSynchronize;
  /// Guards only the two sets; never held while another lock is taken.
  std::mutex _changeLock;
  std::uint32_t _unrestricted = 0;
  /// Set only while saveCopy writes.
  std::uint32_t _skipChecks = 0;
};

class tStorageSessionWriterWithLock : public tStorageSessionReaderWithLock {
 public:
  using tChangeMap = std::map<tStorageClass, std::set<tSSGUID>>;

  tStorageSessionWriterWithLock(iStorageSession* session, tStatus2& status);
  tStorageSessionWriterWithLock(iStorageSession* session, std::uint32_t unrestricted, tStatus2& status);
  /// `wait` 0 makes the end return without waiting for drivers.
  tStorageSessionWriterWithLock(iStorageSession* session, std::uint32_t unrestricted, std::uint32_t wait,
                                tStatus2& status);
  /// Drops what was not saved, releases the writer lock, then waits for the drivers of added devices.
  ~tStorageSessionWriterWithLock() override;

  /// -229750 for an attribute of the discovered-identity list of an OS-discovered device, for a
  /// restricted writer.
  void checkAttributeWritable(const tSSGUID& object, tAttributeID attribute, tStatus2& status);
  /// The typed writes: the check above, then the cached bag. A name written over the class's name
  /// attribute that another object of the name space holds is -201028 (the name under usage 287), and
  /// nothing is written.
  void setAttributeValue(const tSSGUID& object, tAttributeID attribute, const iValue& value,
                         tStatus2& status);
  /// The text as one plain attribute value: the writable check, but no name check, for a composed name
  /// that follows a rename of the object it names.
  void setStringAttributeValue(const tSSGUID& object, tAttributeID attribute,
                               const tCaseInsensitiveWString& value, tStatus2& status);
  void setAttributeBool(const tSSGUID& object, tAttributeID attribute, std::uint32_t value, tStatus2& status);
  void setAttributeI32(const tSSGUID& object, tAttributeID attribute, std::int32_t value, tStatus2& status);
  void setAttributeU32(const tSSGUID& object, tAttributeID attribute, std::uint32_t value, tStatus2& status);
  void setAttributeI64(const tSSGUID& object, tAttributeID attribute, std::int64_t value, tStatus2& status);
  void setAttributeU64(const tSSGUID& object, tAttributeID attribute, std::uint64_t value, tStatus2& status);
  void setAttributeF64(const tSSGUID& object, tAttributeID attribute, double value, tStatus2& status);
  void setAttributeI32Vtr(const tSSGUID& object, tAttributeID attribute,
                          const std::vector<std::int32_t>& value, tStatus2& status);
  void setAttributeU32Vtr(const tSSGUID& object, tAttributeID attribute,
                          const std::vector<std::uint32_t>& value, tStatus2& status);
  void setAttributeI64Vtr(const tSSGUID& object, tAttributeID attribute,
                          const std::vector<std::int64_t>& value, tStatus2& status);
  void setAttributeU64Vtr(const tSSGUID& object, tAttributeID attribute,
                          const std::vector<std::uint64_t>& value, tStatus2& status);
  void setAttributeF64Vtr(const tSSGUID& object, tAttributeID attribute, const std::vector<double>& value,
                          tStatus2& status);
  void setAttributeString(const tSSGUID& object, tAttributeID attribute, const tCaseInsensitiveWString& value,
                          tStatus2& status);
  void setAttributeStringVtr(const tSSGUID& object, tAttributeID attribute,
                             const std::vector<tCaseInsensitiveWString>& value, tStatus2& status);
  void setAttributeTime(const tSSGUID& object, tAttributeID attribute, const tSSTimeAbsolute& value,
                        tStatus2& status);
  void setAttributeGUID(const tSSGUID& object, tAttributeID attribute, const tSSGUID& value,
                        tStatus2& status);

  /// The new object's GUID (of this writer until the save gives it the store's); the null GUID on failure:
  /// -201028 for a name the name space holds, -201042 for an OS-discovered device of a restricted writer.
  tSSGUID addObject(tStorageClass storageClass, const tPropertyBag& properties, tStatus2& status);
  /// Deletes the object, first its children (depth first) when `withChildren` is nonzero. -223802 for an
  /// object that its class reader does not let a restricted writer delete.
  void deleteObject(const tSSGUID& object, std::uint32_t withChildren, tStatus2& status);
  void deleteChildObjects(const tSSGUID& parent, tStatus2& status);
  void deleteObjectAndNotifyClassWriters(const tSSGUID& object, tStatus2& status);
  void setSimulation(const tSSGUID& object, std::uint32_t simulated, tStatus2& status);
  /// Renames the object through its class writer after the class writers of the other objects updated
  /// their references (those of channels and tasks only when `updateTasksAndChannels` is 1). A name that
  /// another object of the name space holds is -201028 before anything changes.
  void setName(const tSSGUID& object, const tCaseInsensitiveWString& name,
               std::uint32_t updateTasksAndChannels, tStatus2& status);
  /// The GUID of the object that holds the new bag afterwards (a new one when the bag describes another
  /// product or simulation state); the null GUID on failure.
  tSSGUID replaceObject(const tSSGUID& object, const tPropertyBag& properties,
                        std::uint32_t updateTasksAndChannels, tStatus2& status);
  bool isRecreateNeededForProperties(const tSSGUID& object, const tPropertyBag& properties, tStatus2& status);
  /// Deletes every object of every supported class, or of the listed classes, except OS-discovered devices.
  void clear(tStatus2& status);
  void clear(const std::vector<tStorageClass>& classes, tStatus2& status);
  /// Lets the class writers choose the simulation flags of the objects that the pending changes affect.
  void autoSelectSimulationFlags(tStatus2& status);

  /// Checks and writes the pending changes as one transaction. A failure writes nothing, returns its
  /// reason, and leaves the writer reading the stored state.
  void save(tStatus2& status);
  /// Writes the pending changes as save does, without asking the class readers whether the objects are
  /// legal: for a private copy that must hold what its source holds, as it is.
  void saveCopy(tStatus2& status);
  /// Drops the pending changes and the objects recorded for the next save's checks.
  void revert(tStatus2& status);

  /// The added and modified objects of the pending changes, per class.
  void buildChangeMap(tChangeMap& changes, tStatus2& status);
  void collectAffectedObjects(tStorageClass storageClass, const tChangeMap& changes,
                              std::set<tSSGUID>& affected, tStatus2& status);
  void collectObjectsToSynchronizeForChanges(tStorageClass storageClass, const tChangeMap& changes,
                                             std::set<tSSGUID>& objects, tStatus2& status);
  void collectObjectsToSynchronize(std::set<tSSGUID>& objects, tStatus2& status);
  void collectObjectsToCheck(std::set<tSSGUID>& objects, tStatus2& status);
  /// After a successful save of the system store: drops the deleted GUIDs from the devices to wait for and
  /// adds the added ones whose class reader asks for a post-save action.
  void updateAddedDeviceList(const std::vector<tSSGUID>& added, const std::vector<tSSGUID>& deleted,
                             tStatus2& status);
  /// The writer's end, outside every storage lock: gives the drivers of the added devices one minute per
  /// device, for all of them together. Failures and time-outs are dropped.
  void waitForAddedDeviceDrivers();

  /// For tests and the save's callers: the objects recorded for the next save.
  std::set<tSSGUID> getObjectsToCheck();
  std::set<tSSGUID> getObjectsToSynchronize();
  std::vector<tSSGUID> getAddedDevices() const;

 private:
  void _create(iStorageSession* session, std::uint32_t unrestricted, std::uint32_t waitMode,
               tStatus2& status);
  bool _writable(tStatus2& status) const;
  /// -201028 and the name under usage 287 when another object of the name space holds the name.
  bool _isTakenByAnother(const tSSGUID& object, tStorageClass storageClass,
                         const tCaseInsensitiveWString& name, tStatus2& status);
  bool _refusesName(const tSSGUID& object, tAttributeID attribute, const tCaseInsensitiveWString& name,
                    tStatus2& status);
  bool _isSystemStoreForSave(tStatus2& status) const;
  /// Whether the object lives only in the secondary store, which no save writes.
  bool _isHeldOnlyBySecondary(const tSSGUID& object);
  /// The collections above for a change map built already, so that a save builds it only once.
  void _collectObjectsToSynchronize(const tChangeMap& changes, std::set<tSSGUID>& objects, tStatus2& status);
  void _collectObjectsToCheck(const tChangeMap& changes, std::set<tSSGUID>& objects, tStatus2& status);
  /// Drops from both sets the GUIDs that no longer name an object (re-keyed or dropped by a save).
  void _dropVanishedObjects(tStatus2& status);
  template <class T>
  void _setChecked(const tSSGUID& object, tAttributeID attribute, const T& value, tStatus2& status);

  std::unique_ptr<tStorageSessionWriterWithLockImplementation> _writerImplementation;
};

/// The form that other components hand out; it adds nothing.
class tStorageSessionWriterWithLockInternal final : public tStorageSessionWriterWithLock {
 public:
  using tStorageSessionWriterWithLock::tStorageSessionWriterWithLock;
  ~tStorageSessionWriterWithLockInternal() override;
};

/// -223802 for an object that may not be deleted, naming it (its class and name, as the reader sees
/// them).
void raiseObjectNotDeletable(const tStorageSessionReaderWithLock& reader, const tSSGUID& object,
                             tStatus2& status, std::source_location where = std::source_location::current());

}  // namespace nQWMS100
