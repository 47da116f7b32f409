#pragma once

/// An editing copy of part of a configuration store. At construction every object of the chosen storage
/// classes is copied from the source session into a private in-memory store, where it gets a new GUID; the
/// sandbox keeps the map between each source object and its copy, matched by storage class and name. The
/// caller edits the copy through an ordinary writer, then drops the edits (revert), writes chosen objects
/// back into the source (synchronize), or asks whether writing them back would leave the source illegal.
///
/// A sandbox holds no lock of its own and is used from one thread at a time; the readers and writers it
/// opens take the storage locks. Every operation takes a status last and does nothing when it already
/// holds an error; every operation raises -50004 when the sandbox could not be built far enough to hold
/// its record.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/session/iStorageSession.h"
#include "qwms/session/tURL.h"

namespace nQWMS100 {

using nQWKVRS100::tCaseInsensitiveWString;

/// The classes that a sandbox built from a URL text copies and that isInIllegalStateForSource checks:
/// the hardware of a configuration, without channels, tasks, scales and file headers.
const std::vector<tStorageClass>& defaultSandboxStorageClasses();

struct tStorageSandboxImplementation;

class tStorageSandbox {
 public:
  enum tWriterPolicy : std::uint32_t {
    /// One writer for the sandbox's whole life: every edit goes through it, reads see its unsaved changes.
    kPersistentWriter = 0,
    /// No writer is kept; each operation opens its own on the in-memory store.
    kWriterPerOperation = 1,
  };

  /// Copies the default classes of the store that the text names; the sandbox holds that session.
  tStorageSandbox(const tCaseInsensitiveWString& sourceURL, tStatus2& status);
  /// The same; `internal` 1 makes every writer of the sandbox unrestricted (it may delete what the
  /// storage core protects and set the identity of devices that the system found).
  tStorageSandbox(const tCaseInsensitiveWString& sourceURL, std::uint32_t internal, tStatus2& status);
  /// Copies the given classes, in that order, of a session that the caller lends for the sandbox's life.
  tStorageSandbox(iStorageSession* source, const std::vector<tStorageClass>& classes, std::uint32_t internal,
                  tStatus2& status);
  tStorageSandbox(iStorageSession* source, const std::vector<tStorageClass>& classes, std::uint32_t internal,
                  tWriterPolicy policy, tStatus2& status);
  virtual ~tStorageSandbox();
  tStorageSandbox(const tStorageSandbox&) = delete;
  tStorageSandbox& operator=(const tStorageSandbox&) = delete;

  /// Drops the unsaved edits of the persistent writer; -50004 without one.
  void revert(tStatus2& status);
  /// The persistent writer over the copy, owned by the sandbox; -50004 and null without one.
  tStorageSessionWriterWithLock* getSandboxWriterPtr(tStatus2& status);
  tStorageSessionWriterWithLock* getSandboxStorageSessionPtr(tStatus2& status);
  /// The copy's session and the source session, both held by the sandbox.
  iStorageSession* getActualSandboxStorageSessionPtr(tStatus2& status) const;
  iStorageSession* getSourceStorageSessionPtr(tStatus2& status) const;

  /// The map as last built, without touching a store: -201233 and the null GUID when it lacks the object.
  tSSGUID getMatchingObjectGUIDFromInMemoryStorage(const tSSGUID& sourceObject, tStatus2& status) const;
  tSSGUID getMatchingObjectGUIDFromSourceStorage(const tSSGUID& copyObject, tStatus2& status) const;

  /// Writes the listed objects of the copy back into the source and saves it: objects gone from the copy
  /// are deleted, new ones added, the others brought level with the copy together with their descendants
  /// (renames update every reference). Under the persistent writer the copy then commits its edits too.
  /// -229750 for a GUID that is neither mapped nor in the copy. A failure saves nothing.
  void synchronize(const std::vector<tSSGUID>& copyObjects, tStatus2& status);
  /// 1 when writing the listed objects back would leave an object of the default classes illegal in the
  /// source; the class readers' reasons go to `reasons`. The source is never changed.
  std::uint32_t isInIllegalStateForSource(const std::vector<tSSGUID>& copyObjects, tStatus2& reasons,
                                          tStatus2& status);

 private:
  void _buildSandbox(tStatus2& status);
  void _createInMemoryStorage(tStatus2& status);
  void _releaseInMemoryStorage();
  void _copyStorageClasses(const tStorageSessionReaderWithLock& source, tStorageSessionWriterWithLock& copy,
                           tStatus2& status);
  void _rebuildGUIDMap(const tStorageSessionReaderWithLock& source, const tStorageSessionReaderWithLock& copy,
                       tStatus2& status);
  void _applyChangesToSource(const tStorageSessionReaderWithLock& copy, const std::vector<tSSGUID>& objects,
                             tStorageSessionWriterWithLock& source, tStatus2& status);
  void _synchronizeChangedObject(const tStorageSessionReaderWithLock& copy, const tSSGUID& copyObject,
                                 tStorageSessionWriterWithLock& source, tStatus2& status);
  void _synchronizeDescendant(const tStorageSessionReaderWithLock& copy, const tSSGUID& copyObject,
                              tStorageSessionWriterWithLock& source, const tSSGUID& sourceObject,
                              tStatus2& status);
  void _copyNameAndAttributes(const tStorageSessionReaderWithLock& copy, const tSSGUID& copyObject,
                              tStorageSessionWriterWithLock& source, const tSSGUID& sourceObject,
                              tStatus2& status);
  void _deleteFromSource(tStorageSessionWriterWithLock& source, const tSSGUID& sourceObject,
                         tStatus2& status);
  void _addObjectToSource(const tStorageSessionReaderWithLock& copy, const tSSGUID& copyObject,
                          tStorageSessionWriterWithLock& source, tStatus2& status);
  bool _ready(tStatus2& status) const;

  friend class tSandboxWriterAccess;
  friend class tSandboxReaderAccess;
  std::unique_ptr<tStorageSandboxImplementation> _implementation;
};

struct tStorageSandboxImplementation {
  /// Source GUID to copy GUID, and the reverse index of the same pairs.
  std::map<tSSGUID, tSSGUID> guidMap;
  std::map<tSSGUID, tSSGUID> reverseMap;
  std::unique_ptr<tURL> sourceURL;
  iStorageSession* sourceSession = nullptr;
  std::uint32_t internal = 0;
  std::uint32_t ownsSource = 0;
  iStorageSession* inMemorySession = nullptr;
  std::unique_ptr<tStorageSessionWriterWithLockInternal> persistentWriter;
  tStorageSandbox::tWriterPolicy writerPolicy = tStorageSandbox::kPersistentWriter;
  std::vector<tStorageClass> classes;
};

}  // namespace nQWMS100
