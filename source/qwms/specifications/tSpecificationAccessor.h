#pragma once

/// A session's cache of stored tasks, channels and custom scales. It loads a specification by name on first
/// use, natively from a configuration store or as a property bag from any other back end, keeps the names
/// of every task's own channels, and records what was added, changed and deleted until the edits are
/// committed to the primary back end or reverted. Callers never hold a pointer into it: every read hands
/// out a copy.
///
/// A channel of a task is keyed by the task's name, "/" and its own name; a global channel, a task and a
/// scale by their names. Names compare without regard to case.
///
/// Threads: the public operations take the accessor's re-entrant mutex themselves; the find operations
/// expect the caller to hold it. Every operation does nothing when the status already holds an error.

#include <map>
#include <unordered_set>

#include "qwms/caches/tObjectCache.h"
#include "qwms/session/tStorageSession.h"
#include "qwms/specifications/specificationServices.h"

namespace nQWMS100 {

class tSpecificationAccessor final : public tObjectAccessor, public iStorageSessionCache {
 public:
  /// -201234 without a session.
  tSpecificationAccessor(tStorageSession* session, tStatus2& status);
  ~tSpecificationAccessor() override;

  /// The cache of tasks, channels or scales; one empty cache for every other class.
  tObjectCacheBase& getCacheForStorageClass(tStorageClass storageClass) override;

  /// -201233 when no object of the class has the name.
  void getTaskSpecification(const tCaseInsensitiveWString& name, tChannelTaskSpecification& task,
                            tStatus2& status);
  /// The channel, with the physical channels of the first channel it loads with when it has two or more.
  void getChannelSpecification(const tCaseInsensitiveWString& name, tChannelSpecification& channel,
                               tStatus2& status);
  void getScaleSpecification(const tCaseInsensitiveWString& name, tScaleSpecification& scale,
                             tStatus2& status);
  /// The task-qualified name of each of the task's own channels.
  void appendLocalChannelNames(const tCaseInsensitiveWString& task, tNameList& names, tStatus2& status);
  /// Every channel that can be loaded; the others are left out without an error.
  void appendAllChannelSpecifications(std::vector<tChannelSpecification>& channels, tStatus2& status);
  /// Drops every cached specification, the channel lists and the pending edits.
  void clearCaches(tStatus2& status) override;
  /// The pending edits are dropped (a writer's end).
  void discardChanges(tStatus2& status) override { revert(status); }

  /// Replace the stored object of that name; -201233 when there is none.
  void setTaskSpecification(const tCaseInsensitiveWString& name, const tChannelTaskSpecification& task,
                            tStatus2& status);
  void setChannelSpecification(const tCaseInsensitiveWString& name, const tChannelSpecification& channel,
                               tStatus2& status);
  void setScaleSpecification(const tCaseInsensitiveWString& name, const tScaleSpecification& scale,
                             tStatus2& status);
  /// Cache the specification under a new GUID; the name is checked when the edits are committed.
  void addTask(const tChannelTaskSpecification& task, tStatus2& status);
  void addChannel(const tChannelSpecification& channel, tStatus2& status);
  void addScale(const tScaleSpecification& scale, tStatus2& status);
  /// -201233 when no object has the name.
  void deleteTask(const tCaseInsensitiveWString& name, tStatus2& status);
  void deleteChannel(const tCaseInsensitiveWString& name, tStatus2& status);
  void deleteScale(const tCaseInsensitiveWString& name, tStatus2& status);
  /// Forgets every uncommitted edit and the cached state it may have touched.
  void revert(tStatus2& status);
  /// Writes the recorded edits to the primary back end: deletions first, then scales, tasks and channels.
  /// A name that the edits would leave twice in one class is -201028 and nothing is written; any failure
  /// reverts the back end and keeps the edits for the caller's revert.
  void commitChanges(tStatus2& status);

  /// The caller holds the mutex.
  bool findTaskSpecification(const tCaseInsensitiveWString& name, tChannelTaskSpecification& task,
                             tSSGUID& id, tStatus2& status);
  bool findChannelSpecification(const tCaseInsensitiveWString& name, tChannelSpecification& channel,
                                tSSGUID& id, tStatus2& status);
  bool findScaleSpecification(const tCaseInsensitiveWString& name, tScaleSpecification& scale, tSSGUID& id,
                              tStatus2& status);
  bool findChannelSpecificationByGUID(const tSSGUID& id, tChannelSpecification& channel, tStatus2& status);
  /// Takes the endpoint and physical channels of the first expert-loaded dependency, when the channel has
  /// two or more; a dependency that leads back to a channel on the way is -50150.
  void loadChannelSpecificationWithDependencies(const tCaseInsensitiveWString& name,
                                                tChannelSpecification& channel, tStatus2& status);
  /// The task's own channels, without the task prefix; a static empty list after a failure.
  const tNameList& getLocalChannelNames(const tCaseInsensitiveWString& task, tStatus2& status);

  /// Cache a loaded specification under the GUID and its key. The caller holds the mutex.
  void cacheTaskSpecification(const tSSGUID& id, const tChannelTaskSpecification& task, tStatus2& status);
  void cacheChannelSpecification(const tSSGUID& id, const tChannelSpecification& channel, tStatus2& status);
  void cacheScaleSpecification(const tSSGUID& id, const tScaleSpecification& scale, tStatus2& status);
  /// For a local channel, appends its own name to its task's list (filled from the store first).
  void registerLocalChannel(const tChannelSpecification& channel, tStatus2& status);
  /// Removes every entry of the channel's own name from its task's list.
  void unregisterLocalChannel(const tChannelSpecification& channel, tStatus2& status);
  /// Drops the GUID's entry from the task, channel or scale cache; other classes do nothing.
  void removeCachedSpecification(const tSSGUID& id, tStorageClass storageClass, tStatus2& status);
  /// Writes one recorded addition to the primary back end and re-caches it under the GUID the store
  /// gave it (`added`). False for other classes and on failure.
  bool commitAddedSpecification(const tSSGUID& id, tStorageClass storageClass, tSSGUID& added,
                                tStatus2& status);
  /// Writes one recorded replacement; an object that the configuration store lost is added instead.
  bool commitModifiedSpecification(const tSSGUID& id, tStorageClass storageClass, tStatus2& status);
  /// A bag from the loaded cache entry of the GUID; -201233 without one.
  void convertTaskSpecificationToPropertyBag(const tSSGUID& id, tPropertyBag& bag, tStatus2& status);
  void convertChannelSpecificationToPropertyBag(const tSSGUID& id, tPropertyBag& bag, tStatus2& status);
  void convertScaleSpecificationToPropertyBag(const tSSGUID& id, tPropertyBag& bag, tStatus2& status);

  /// The key under which the channel is cached and stored.
  static void channelKey(const tChannelSpecification& channel, tCaseInsensitiveWString& key,
                         tStatus2& status);

  template <class T>
  struct tKind;

 private:
  template <class T>
  tObjectCache<T>& _cache();
  template <class T>
  tObjectCache<T>& _indexedCache(tStatus2& status);
  template <class T>
  bool _find(const tCaseInsensitiveWString& name, T& specification, tSSGUID& id, tStatus2& status);
  template <class T>
  bool _readNative(iSpecificationStore& store, const tCaseInsensitiveWString& name, T& specification,
                   tSSGUID& id, tStatus2& status);
  bool _readBag(iStorageAccessor& accessor, const tCaseInsensitiveWString& name,
                tChannelTaskSpecification& task, tSSGUID& id, tStatus2& status);
  bool _readBag(iStorageAccessor& accessor, const tCaseInsensitiveWString& name,
                tChannelSpecification& channel, tSSGUID& id, tStatus2& status);
  bool _readBag(iStorageAccessor& accessor, const tCaseInsensitiveWString& name, tScaleSpecification& scale,
                tSSGUID& id, tStatus2& status);
  bool _readChannelBagByGUID(iStorageAccessor& accessor, const tSSGUID& id, tChannelSpecification& channel,
                             tStatus2& status);
  template <class T>
  void _cacheSpecification(const tSSGUID& id, const T& specification, tStatus2& status);
  template <class T>
  void _set(const tCaseInsensitiveWString& name, const T& specification, tStatus2& status);
  template <class T>
  void _add(const T& specification, tStatus2& status);
  template <class T>
  bool _delete(const tCaseInsensitiveWString& name, T& scratch, tStatus2& status);
  void _loadDependencies(const tCaseInsensitiveWString& name, tChannelSpecification& channel,
                         std::unordered_set<tCaseInsensitiveWString>& visited, tStatus2& status);

  void _checkNamesStayUnique(tStatus2& status);
  template <class T>
  bool _commitAdded(const tSSGUID& id, tSSGUID& added, tStatus2& status);
  template <class T>
  bool _commitModified(const tSSGUID& id, tStatus2& status);
  template <class T>
  void _convert(const tSSGUID& id, tPropertyBag& bag, tStatus2& status);
  template <class T>
  void _recache(const tSSGUID& oldID, const tSSGUID& newID, const T& specification, tStatus2& status);
  void _toBag(const tChannelTaskSpecification& task, tPropertyBag& bag, tStatus2& status);
  void _toBag(const tChannelSpecification& channel, tPropertyBag& bag, tStatus2& status);
  void _toBag(const tScaleSpecification& scale, tPropertyBag& bag, tStatus2& status);

  iSpecificationStore* _primaryStore(tStatus2& status);

  tObjectCache<tChannelTaskSpecification> _taskCache;
  tObjectCache<tChannelSpecification> _channelCache;
  tObjectCache<tScaleSpecification> _scaleCache;
  std::map<tCaseInsensitiveWString, tNameList> _localChannelNames;
};

/// Makes the specification cache of every new session; the start-up plugs it in.
class tSpecificationCacheMaker final : public iStorageSessionCacheMaker {
 public:
  std::unique_ptr<iStorageSessionCache> makePropertyBagCache(tStorageSession& session,
                                                             tStatus2& status) override;
  std::unique_ptr<iStorageSessionCache> makeSpecificationCache(tStorageSession& session,
                                                               tStatus2& status) override;
};

/// The session's specification cache; -50004 when it has none.
tSpecificationAccessor* getSpecificationAccessor(tStorageSession& session, tStatus2& status);

}  // namespace nQWMS100
