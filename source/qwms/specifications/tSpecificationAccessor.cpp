#include "qwms/specifications/tSpecificationAccessor.h"

#include <atomic>

#include "qwkvra/status/general.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwms/bags/tPropertyBag.h"
#include "qwms/utilities/storageNames.h"

namespace nQWMS100 {

using nQWKVRF100::merge;
using nQWKVRF100::raise;

template <>
struct tSpecificationAccessor::tKind<tChannelTaskSpecification> {
  static constexpr tStorageClass kClass = tStorageClass::Task;
};
template <>
struct tSpecificationAccessor::tKind<tChannelSpecification> {
  static constexpr tStorageClass kClass = tStorageClass::Channel;
};
template <>
struct tSpecificationAccessor::tKind<tScaleSpecification> {
  static constexpr tStorageClass kClass = tStorageClass::Scale;
};

namespace {

std::atomic<iSpecificationConverter*> gConverter{nullptr};

/// The order in which commits write the classes.
constexpr tStorageClass kCommitOrder[] = {tStorageClass::Scale, tStorageClass::Task, tStorageClass::Channel};

/// The cache that other classes are given: always empty.
tObjectCache<tChannelSpecification>& emptyCache() {
  static tStatus2 ignored;
  static tObjectCache<tChannelSpecification>& cache = *new tObjectCache<tChannelSpecification>(ignored);
  return cache;
}

iSpecificationStore* asStore(iStorageAccessor* accessor) {
  return dynamic_cast<iSpecificationStore*>(accessor);
}

/// True for -201233, which only means that this back end lacks the object.
bool isMissing(const tStatus2& status) { return status.code == kErrorStoreObjectMissing; }

void mergeUnlessMissing(tStatus2& status, const tStatus2& privateStatus) {
  if (!isMissing(privateStatus)) merge(status, privateStatus);
}

bool isLocal(const tChannelSpecification& channel, tStatus2& status) { return channel.isGlobal(status) == 0; }

}  // namespace

[[gnu::section(".text.startup")]] void setSpecificationConverter(iSpecificationConverter* converter) {
  gConverter.store(converter);
}

iSpecificationConverter* getSpecificationConverter(tStatus2& status) {
  iSpecificationConverter* converter = gConverter.load();
  if (!converter && status.isNotFatal()) raise(status, kErrorUnsupported);
  return converter;
}

// ---- construction and the caches

tSpecificationAccessor::tSpecificationAccessor(tStorageSession* session, tStatus2& status)
    : tObjectAccessor(session, status), _taskCache(status), _channelCache(status), _scaleCache(status) {
  _bindCache(_taskCache, tStorageClass::Task);
  _bindCache(_channelCache, tStorageClass::Channel);
  _bindCache(_scaleCache, tStorageClass::Scale);
}

tSpecificationAccessor::~tSpecificationAccessor() { _localChannelNames.clear(); }

tObjectCacheBase& tSpecificationAccessor::getCacheForStorageClass(tStorageClass storageClass) {
  switch (storageClass) {
    case tStorageClass::Task:
      return _taskCache;
    case tStorageClass::Channel:
      return _channelCache;
    case tStorageClass::Scale:
      return _scaleCache;
    default:
      return emptyCache();
  }
}

template <>
tObjectCache<tChannelTaskSpecification>& tSpecificationAccessor::_cache() {
  return _taskCache;
}
template <>
tObjectCache<tChannelSpecification>& tSpecificationAccessor::_cache() {
  return _channelCache;
}
template <>
tObjectCache<tScaleSpecification>& tSpecificationAccessor::_cache() {
  return _scaleCache;
}

template <class T>
tObjectCache<T>& tSpecificationAccessor::_indexedCache(tStatus2& status) {
  ensureCacheIndexed(tKind<T>::kClass, _cache<T>(), status);
  return _cache<T>();
}

iSpecificationStore* tSpecificationAccessor::_primaryStore(tStatus2& status) {
  return asStore(getSession().getPrimaryAccessor(status));
}

void tSpecificationAccessor::channelKey(const tChannelSpecification& channel, tCaseInsensitiveWString& key,
                                        tStatus2& status) {
  if (isLocal(channel, status))
    joinPrefixWithSlash(channel.getParentTaskName(status), channel.getNameRef(status), key, status);
  else
    key = channel.getNameRef(status);
}

template <class T>
void tSpecificationAccessor::_cacheSpecification(const tSSGUID& id, const T& specification,
                                                 tStatus2& status) {
  merge(status, specification.getStatus());
  if (status.isFatal()) return;
  tCaseInsensitiveWString key;
  if constexpr (std::is_same_v<T, tChannelSpecification>)
    channelKey(specification, key, status);
  else
    key = specification.getNameRef(status);
  // Indexing later would put unloaded entries over the loaded one.
  _indexedCache<T>(status).put(id, key, &specification, status);
}

void tSpecificationAccessor::cacheTaskSpecification(const tSSGUID& id, const tChannelTaskSpecification& task,
                                                    tStatus2& status) {
  if (status.isNotFatal()) _cacheSpecification(id, task, status);
}
void tSpecificationAccessor::cacheChannelSpecification(const tSSGUID& id,
                                                       const tChannelSpecification& channel,
                                                       tStatus2& status) {
  if (status.isNotFatal()) _cacheSpecification(id, channel, status);
}
void tSpecificationAccessor::cacheScaleSpecification(const tSSGUID& id, const tScaleSpecification& scale,
                                                     tStatus2& status) {
  if (status.isNotFatal()) _cacheSpecification(id, scale, status);
}

void tSpecificationAccessor::removeCachedSpecification(const tSSGUID& id, tStorageClass storageClass,
                                                       tStatus2& status) {
  if (status.isFatal()) return;
  if (storageClass == tStorageClass::Task) _taskCache.remove(id, status);
  if (storageClass == tStorageClass::Channel) _channelCache.remove(id, status);
  if (storageClass == tStorageClass::Scale) _scaleCache.remove(id, status);
}

// ---- finding

bool tSpecificationAccessor::findTaskSpecification(const tCaseInsensitiveWString& name,
                                                   tChannelTaskSpecification& task, tSSGUID& id,
                                                   tStatus2& status) {
  return _find(name, task, id, status);
}

bool tSpecificationAccessor::findChannelSpecification(const tCaseInsensitiveWString& name,
                                                      tChannelSpecification& channel, tSSGUID& id,
                                                      tStatus2& status) {
  return _find(name, channel, id, status);
}

bool tSpecificationAccessor::findScaleSpecification(const tCaseInsensitiveWString& name,
                                                    tScaleSpecification& scale, tSSGUID& id,
                                                    tStatus2& status) {
  return _find(name, scale, id, status);
}

template <class T>
bool tSpecificationAccessor::_find(const tCaseInsensitiveWString& name, T& specification, tSSGUID& id,
                                   tStatus2& status) {
  if (status.isFatal()) return false;
  tObjectCache<T>& cache = _indexedCache<T>(status);
  if (status.isFatal()) return false;
  // An object that the indexing did not report does not exist for the session.
  if (!cache.findGUIDByName(name, id, status)) {
    raise(status, kErrorStoreObjectMissing, {{kUsageObjectName, name.view()}});
    return false;
  }
  if (const T* loaded = cache.get(id, status)) {
    specification = *loaded;
    merge(status, specification.getStatus());
    return status.isNotFatal();
  }
  iStorageAccessor* accessors[] = {getSession().getPrimaryAccessor(status),
                                   getSession().getSecondaryAccessor(status)};
  bool readNatively[] = {false, false};
  for (std::size_t at = 0; at < 2; ++at) {
    iSpecificationStore* store = asStore(accessors[at]);
    if (!store) continue;
    readNatively[at] = true;
    if (_readNative(*store, name, specification, id, status)) return true;
    if (status.isFatal()) return false;
  }
  for (std::size_t at = 0; at < 2; ++at) {
    if (readNatively[at] || isNullStorageAccessor(accessors[at])) continue;
    if (_readBag(*accessors[at], name, specification, id, status)) return true;
    if (status.isFatal()) return false;
  }
  raise(status, kErrorStoreObjectMissing, {{kUsageObjectName, name.view()}});
  return false;
}

template <class T>
bool tSpecificationAccessor::_readNative(iSpecificationStore& store, const tCaseInsensitiveWString& name,
                                         T& specification, tSSGUID& id, tStatus2& status) {
  tStatus2 reading;
  tSSGUID found;
  if constexpr (std::is_same_v<T, tChannelTaskSpecification>)
    found = store.getTaskSpecificationForName(name, specification, reading);
  else if constexpr (std::is_same_v<T, tChannelSpecification>)
    found = store.getChannelSpecificationForName(name, specification, reading);
  else
    found = store.getScaleSpecificationForName(name, specification, reading);
  if (reading.isFatal()) {
    mergeUnlessMissing(status, reading);
    return false;
  }
  _cacheSpecification(found, specification, status);
  id = found;
  return status.isNotFatal();
}

bool tSpecificationAccessor::_readBag(iStorageAccessor& accessor, const tCaseInsensitiveWString& name,
                                      tChannelTaskSpecification& task, tSSGUID& id, tStatus2& status) {
  tStatus2 reading;
  const tSSGUID found = accessor.getObjectGUIDFromName(tStorageClass::Task, name, reading);
  tPropertyBag bag;
  accessor.getProperties(found, bag, reading);
  if (reading.isFatal()) {
    mergeUnlessMissing(status, reading);
    return false;
  }
  id = found;
  iSpecificationConverter* converter = getSpecificationConverter(status);
  if (!converter) return false;
  converter->taskFromBag(bag, task, status);
  std::vector<tCaseInsensitiveWString> channels;
  if (!bag.getTaskChannelList(channels, status) && status.isNotFatal())
    raise(status, kErrorAttributeMissing, {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrTaskChannels}}});
  // Loading a task loads its own channels with it.
  for (const tCaseInsensitiveWString& channelName : channels) {
    if (status.isFatal()) break;
    if (channelName.find(u'/') == tCaseInsensitiveWString::npos) continue;
    const tSSGUID channelID = accessor.getObjectGUIDFromName(tStorageClass::Channel, channelName, status);
    tPropertyBag channelBag;
    accessor.getProperties(channelID, channelBag, status);
    tChannelSpecification channel;
    converter->channelFromBag(channelBag, channel, task, status);
    _cacheSpecification(channelID, channel, status);
  }
  if (status.isFatal()) return false;
  _cacheSpecification(found, task, status);
  return status.isNotFatal();
}

bool tSpecificationAccessor::_readBag(iStorageAccessor& accessor, const tCaseInsensitiveWString& name,
                                      tChannelSpecification& channel, tSSGUID& id, tStatus2& status) {
  // A channel that only the other back end holds is looked for there.
  tStatus2 lookingUp;
  const tSSGUID found = accessor.getObjectGUIDFromName(tStorageClass::Channel, name, lookingUp);
  if (lookingUp.isFatal()) {
    mergeUnlessMissing(status, lookingUp);
    return false;
  }
  id = found;
  return _readChannelBagByGUID(accessor, found, channel, status);
}

bool tSpecificationAccessor::_readChannelBagByGUID(iStorageAccessor& accessor, const tSSGUID& id,
                                                   tChannelSpecification& channel, tStatus2& status) {
  tStatus2 reading;
  tPropertyBag bag;
  accessor.getProperties(id, bag, reading);
  if (reading.isFatal()) {
    mergeUnlessMissing(status, reading);
    return false;
  }
  tCaseInsensitiveWString name, task, own;
  bag.getChannelName(name, status);
  splitAtFirstSlash(name, task, own, status);
  if (task.empty()) {
    iSpecificationConverter* converter = getSpecificationConverter(status);
    if (!converter) return false;
    tChannelTaskSpecification none;
    converter->channelFromBag(bag, channel, none, status);
    _cacheSpecification(id, channel, status);
    return status.isNotFatal();
  }
  tStatus2 findingTask;
  tChannelTaskSpecification owner;
  tSSGUID ownerID;
  if (!findTaskSpecification(task, owner, ownerID, findingTask)) {
    mergeUnlessMissing(status, findingTask);
    return false;
  }
  const tChannelSpecification* loaded = _channelCache.get(id, status);
  if (!loaded) {
    raise(status, kErrorStoreObjectMissing, {{kUsageObjectName, name.view()}});
    return false;
  }
  channel = *loaded;
  return status.isNotFatal();
}

bool tSpecificationAccessor::_readBag(iStorageAccessor& accessor, const tCaseInsensitiveWString& name,
                                      tScaleSpecification& scale, tSSGUID& id, tStatus2& status) {
  tStatus2 reading;
  const tSSGUID found = accessor.getObjectGUIDFromName(tStorageClass::Scale, name, reading);
  tPropertyBag bag;
  accessor.getProperties(found, bag, reading);
  if (reading.isFatal()) {
    mergeUnlessMissing(status, reading);
    return false;
  }
  iSpecificationConverter* converter = getSpecificationConverter(status);
  if (!converter) return false;
  converter->scaleFromBag(bag, scale, status);
  _cacheSpecification(found, scale, status);
  id = found;
  return status.isNotFatal();
}

bool tSpecificationAccessor::findChannelSpecificationByGUID(const tSSGUID& id, tChannelSpecification& channel,
                                                            tStatus2& status) {
  if (status.isFatal()) return false;
  tObjectCache<tChannelSpecification>& cache = _indexedCache<tChannelSpecification>(status);
  if (status.isFatal()) return false;
  if (!cache.holds(id)) {
    raise(status, kErrorStoreObjectMissing);
    return false;
  }
  if (const tChannelSpecification* loaded = cache.get(id, status)) {
    channel = *loaded;
    return status.isNotFatal();
  }
  iStorageAccessor* accessors[] = {getSession().getPrimaryAccessor(status),
                                   getSession().getSecondaryAccessor(status)};
  bool readNatively[] = {false, false};
  for (std::size_t at = 0; at < 2; ++at) {
    iSpecificationStore* store = asStore(accessors[at]);
    if (!store) continue;
    readNatively[at] = true;
    tStatus2 reading;
    store->getChannelSpecification(id, channel, reading);
    if (reading.isNotFatal()) {
      _cacheSpecification(id, channel, status);
      return status.isNotFatal();
    }
    mergeUnlessMissing(status, reading);
    if (status.isFatal()) return false;
  }
  for (std::size_t at = 0; at < 2; ++at) {
    if (readNatively[at] || isNullStorageAccessor(accessors[at])) continue;
    if (_readChannelBagByGUID(*accessors[at], id, channel, status)) return true;
    if (status.isFatal()) return false;
  }
  raise(status, kErrorStoreObjectMissing);
  return false;
}

// ---- the public reads

void tSpecificationAccessor::getTaskSpecification(const tCaseInsensitiveWString& name,
                                                  tChannelTaskSpecification& task, tStatus2& status) {
  std::lock_guard hold(mutex());
  tSSGUID id;
  findTaskSpecification(name, task, id, status);
}

void tSpecificationAccessor::getChannelSpecification(const tCaseInsensitiveWString& name,
                                                     tChannelSpecification& channel, tStatus2& status) {
  std::lock_guard hold(mutex());
  tSSGUID id;
  if (findChannelSpecification(name, channel, id, status))
    loadChannelSpecificationWithDependencies(name, channel, status);
}

void tSpecificationAccessor::getScaleSpecification(const tCaseInsensitiveWString& name,
                                                   tScaleSpecification& scale, tStatus2& status) {
  std::lock_guard hold(mutex());
  tSSGUID id;
  findScaleSpecification(name, scale, id, status);
}

void tSpecificationAccessor::loadChannelSpecificationWithDependencies(const tCaseInsensitiveWString& name,
                                                                      tChannelSpecification& channel,
                                                                      tStatus2& status) {
  std::unordered_set<tCaseInsensitiveWString> visited;
  _loadDependencies(name, channel, visited, status);
}

void tSpecificationAccessor::_loadDependencies(const tCaseInsensitiveWString& name,
                                               tChannelSpecification& channel,
                                               std::unordered_set<tCaseInsensitiveWString>& visited,
                                               tStatus2& status) {
  if (status.isFatal()) return;
  const tNameList& dependencies = channel.getExpertLoadedChannelDependencyList(status);
  if (dependencies.size() < 2) return;
  if (!visited.insert(name).second)
    return raise(status, kErrorInvalidArgument, {{kUsageObjectName, name.view()}});
  tCaseInsensitiveWString dependencyName;
  joinPrefixWithSlash(channel.getParentTaskName(status), dependencies.front(), dependencyName, status);
  std::lock_guard hold(mutex());
  tChannelSpecification dependency;
  tSSGUID id;
  if (!findChannelSpecification(dependencyName, dependency, id, status)) return;
  _loadDependencies(dependencyName, dependency, visited, status);
  if (status.isFatal()) return;
  merge(status, dependency.getStatus());
  channel.setEndpointDeviceIdentifier(dependency.getEndpointDeviceIdentifierRef(status), status);
  channel.getPhysicalChannelNameVtrRef(status) = dependency.getPhysicalChannelNameVtrRef(status);
}

const tNameList& tSpecificationAccessor::getLocalChannelNames(const tCaseInsensitiveWString& task,
                                                              tStatus2& status) {
  static const tNameList kNone;
  if (status.isFatal()) return kNone;
  if (auto known = _localChannelNames.find(task); known != _localChannelNames.end()) return known->second;
  // A configuration store's list counts only when it holds the task.
  for (iStorageAccessor* accessor :
       {getSession().getPrimaryAccessor(status), getSession().getSecondaryAccessor(status)}) {
    iSpecificationStore* store = asStore(accessor);
    if (!store) continue;
    tStatus2 looking;
    tNameList names;
    store->lookUpObjectName(task, names, looking);
    if (looking.isNotFatal()) return _localChannelNames[task] = std::move(names);
  }
  tChannelTaskSpecification scratch;
  tSSGUID id;
  if (!findTaskSpecification(task, scratch, id, status)) return kNone;
  tObjectCache<tChannelSpecification>& channels = _indexedCache<tChannelSpecification>(status);
  tNameList names;
  channels.appendNameSuffixesForPrefix(task + u"/", names, status);
  if (status.isFatal()) return kNone;
  return _localChannelNames[task] = std::move(names);
}

void tSpecificationAccessor::appendLocalChannelNames(const tCaseInsensitiveWString& task, tNameList& names,
                                                     tStatus2& status) {
  std::lock_guard hold(mutex());
  for (const tCaseInsensitiveWString& channel : getLocalChannelNames(task, status)) {
    tCaseInsensitiveWString qualified;
    joinPrefixWithSlash(task, channel, qualified, status);
    names.push_back(std::move(qualified));
  }
}

void tSpecificationAccessor::appendAllChannelSpecifications(std::vector<tChannelSpecification>& channels,
                                                            tStatus2& status) {
  std::lock_guard hold(mutex());
  if (status.isFatal()) return;
  std::vector<tSSGUID> ids;
  _indexedCache<tChannelSpecification>(status).appendObjectIDs(ids, status);
  if (status.isFatal()) return;
  channels.reserve(channels.size() + ids.size());
  for (const tSSGUID& id : ids) {
    tChannelSpecification channel;
    tStatus2 loading;
    if (findChannelSpecificationByGUID(id, channel, loading) && loading.isNotFatal())
      channels.push_back(std::move(channel));
  }
}

void tSpecificationAccessor::clearCaches(tStatus2& status) {
  std::lock_guard hold(mutex());
  if (status.isFatal()) return;
  _taskCache.clear(status);
  _channelCache.clear(status);
  _scaleCache.clear(status);
  _localChannelNames.clear();
  clearChangeTracking(status);
}

// ---- editing

template <class T>
void tSpecificationAccessor::_set(const tCaseInsensitiveWString& name, const T& specification,
                                  tStatus2& status) {
  std::lock_guard hold(mutex());
  T scratch;
  tSSGUID id;
  if (!_find(name, scratch, id, status)) return;
  _cacheSpecification(id, specification, status);
  if (status.isNotFatal()) markModified(id, tKind<T>::kClass, status);
}

void tSpecificationAccessor::setTaskSpecification(const tCaseInsensitiveWString& name,
                                                  const tChannelTaskSpecification& task, tStatus2& status) {
  _set(name, task, status);
}
void tSpecificationAccessor::setChannelSpecification(const tCaseInsensitiveWString& name,
                                                     const tChannelSpecification& channel, tStatus2& status) {
  _set(name, channel, status);
}
void tSpecificationAccessor::setScaleSpecification(const tCaseInsensitiveWString& name,
                                                   const tScaleSpecification& scale, tStatus2& status) {
  _set(name, scale, status);
}

template <class T>
void tSpecificationAccessor::_add(const T& specification, tStatus2& status) {
  std::lock_guard hold(mutex());
  if (status.isFatal()) return;
  const tSSGUID id = tSSGUID::generateGUID();
  _cacheSpecification(id, specification, status);
  if constexpr (std::is_same_v<T, tChannelSpecification>) registerLocalChannel(specification, status);
  if (status.isNotFatal()) markAdded(tKind<T>::kClass, id, status);
  if (status.isNotFatal()) return;
  tStatus2 undoing;
  if constexpr (std::is_same_v<T, tChannelSpecification>) {
    undoing = specification.getStatus();
    unregisterLocalChannel(specification, undoing);
  }
  tStatus2 removing;
  _cache<T>().remove(id, removing);
}

void tSpecificationAccessor::addTask(const tChannelTaskSpecification& task, tStatus2& status) {
  _add(task, status);
}
void tSpecificationAccessor::addChannel(const tChannelSpecification& channel, tStatus2& status) {
  _add(channel, status);
}
void tSpecificationAccessor::addScale(const tScaleSpecification& scale, tStatus2& status) {
  _add(scale, status);
}

template <class T>
bool tSpecificationAccessor::_delete(const tCaseInsensitiveWString& name, T& scratch, tStatus2& status) {
  tSSGUID id;
  if (!_find(name, scratch, id, status)) return false;
  markDeleted(id, tKind<T>::kClass, status);
  if (status.isNotFatal()) _cache<T>().remove(id, status);
  return status.isNotFatal();
}

void tSpecificationAccessor::deleteTask(const tCaseInsensitiveWString& name, tStatus2& status) {
  std::lock_guard hold(mutex());
  tChannelTaskSpecification scratch;
  _delete(name, scratch, status);
}

void tSpecificationAccessor::deleteChannel(const tCaseInsensitiveWString& name, tStatus2& status) {
  std::lock_guard hold(mutex());
  tChannelSpecification scratch;
  if (!_delete(name, scratch, status)) return;
  merge(status, scratch.getStatus());
  if (isLocal(scratch, status)) unregisterLocalChannel(scratch, status);
}

void tSpecificationAccessor::deleteScale(const tCaseInsensitiveWString& name, tStatus2& status) {
  std::lock_guard hold(mutex());
  tScaleSpecification scratch;
  _delete(name, scratch, status);
}

void tSpecificationAccessor::registerLocalChannel(const tChannelSpecification& channel, tStatus2& status) {
  merge(status, channel.getStatus());
  if (status.isFatal() || !isLocal(channel, status)) return;
  // The task's list is filled from the store first; the new channel may already be among its names.
  tNameList& names = const_cast<tNameList&>(getLocalChannelNames(channel.getParentTaskName(status), status));
  if (status.isFatal()) return;
  const tCaseInsensitiveWString& name = channel.getNameRef(status);
  if (std::ranges::find(names, name) == names.end()) names.push_back(name);
}

void tSpecificationAccessor::unregisterLocalChannel(const tChannelSpecification& channel, tStatus2& status) {
  merge(status, channel.getStatus());
  tNameList& names = const_cast<tNameList&>(getLocalChannelNames(channel.getParentTaskName(status), status));
  if (status.isFatal()) return;
  std::erase(names, channel.getNameRef(status));
}

void tSpecificationAccessor::revert(tStatus2& status) {
  std::lock_guard hold(mutex());
  if (status.isFatal()) return;
  if (hasChanges(tStorageClass::Scale)) _scaleCache.clear(status);
  // Tasks and their own channels refer to each other: an edit of either drops both.
  if (hasChanges(tStorageClass::Task) || hasChanges(tStorageClass::Channel)) {
    _taskCache.clear(status);
    _channelCache.clear(status);
    _localChannelNames.clear();
  }
  clearChangeTracking(status);
}

// ---- commit

void tSpecificationAccessor::_toBag(const tChannelTaskSpecification& task, tPropertyBag& bag,
                                    tStatus2& status) {
  iSpecificationConverter* converter = getSpecificationConverter(status);
  merge(status, task.getStatus());
  const tNameList& locals = getLocalChannelNames(task.getNameRef(status), status);
  if (status.isFatal() || !converter) return;
  bag.clear();
  converter->bagFromTask(task, bag, status);
  converter->appendSeparatelyStoredTaskAttributes(task, locals, bag, status);
}

void tSpecificationAccessor::_toBag(const tChannelSpecification& channel, tPropertyBag& bag,
                                    tStatus2& status) {
  iSpecificationConverter* converter = getSpecificationConverter(status);
  merge(status, channel.getStatus());
  if (status.isFatal() || !converter) return;
  if (!isLocal(channel, status))
    return converter->bagFromChannel(channel, tChannelTaskSpecification(), {}, bag, status);
  tChannelTaskSpecification owner;
  tSSGUID ownerID;
  const tCaseInsensitiveWString& task = channel.getParentTaskName(status);
  if (!findTaskSpecification(task, owner, ownerID, status)) return;
  merge(status, owner.getStatus());
  const tNameList& locals = getLocalChannelNames(task, status);
  converter->bagFromChannel(channel, owner, locals, bag, status);
}

void tSpecificationAccessor::_toBag(const tScaleSpecification& scale, tPropertyBag& bag, tStatus2& status) {
  iSpecificationConverter* converter = getSpecificationConverter(status);
  if (converter) converter->bagFromScale(scale, bag, status);
}

template <class T>
void tSpecificationAccessor::_recache(const tSSGUID& oldID, const tSSGUID& newID, const T& specification,
                                      tStatus2& status) {
  if (status.isFatal()) return;
  removeCachedSpecification(oldID, tKind<T>::kClass, status);
  _cacheSpecification(newID, specification, status);
}

template <class T>
void tSpecificationAccessor::_convert(const tSSGUID& id, tPropertyBag& bag, tStatus2& status) {
  if (status.isFatal()) return;
  const T* loaded = _cache<T>().get(id, status);
  if (!loaded) return raise(status, kErrorStoreObjectMissing);
  const T specification = *loaded;
  _toBag(specification, bag, status);
}

void tSpecificationAccessor::convertTaskSpecificationToPropertyBag(const tSSGUID& id, tPropertyBag& bag,
                                                                   tStatus2& status) {
  _convert<tChannelTaskSpecification>(id, bag, status);
}
void tSpecificationAccessor::convertChannelSpecificationToPropertyBag(const tSSGUID& id, tPropertyBag& bag,
                                                                      tStatus2& status) {
  _convert<tChannelSpecification>(id, bag, status);
}
void tSpecificationAccessor::convertScaleSpecificationToPropertyBag(const tSSGUID& id, tPropertyBag& bag,
                                                                    tStatus2& status) {
  _convert<tScaleSpecification>(id, bag, status);
}

template <class T>
bool tSpecificationAccessor::_commitAdded(const tSSGUID& id, tSSGUID& added, tStatus2& status) {
  if (status.isFatal()) return false;
  iStorageAccessor* primary = getSession().getPrimaryAccessor(status);
  const T* loaded = _cache<T>().get(id, status);
  if (!loaded) {
    raise(status, kErrorStoreObjectMissing);
    return false;
  }
  const T specification = *loaded;
  if (iSpecificationStore* store = asStore(primary)) {
    if constexpr (std::is_same_v<T, tChannelTaskSpecification>)
      added = store->addTask(specification, status);
    else if constexpr (std::is_same_v<T, tChannelSpecification>)
      added = store->addChannel(specification, status);
    else
      added = store->addScale(specification, status);
  } else {
    tPropertyBag bag;
    _toBag(specification, bag, status);
    added = primary->addObject(tKind<T>::kClass, bag, status);
  }
  _recache(id, added, specification, status);
  return status.isNotFatal();
}

template <class T>
bool tSpecificationAccessor::_commitModified(const tSSGUID& id, tStatus2& status) {
  if (status.isFatal()) return false;
  iStorageAccessor* primary = getSession().getPrimaryAccessor(status);
  const T* loaded = _cache<T>().get(id, status);
  if (!loaded) {
    raise(status, kErrorStoreObjectMissing);
    return false;
  }
  const T specification = *loaded;
  iSpecificationStore* store = asStore(primary);
  if (!store) {
    tPropertyBag bag;
    _toBag(specification, bag, status);
    primary->setProperties(id, bag, status);
    return status.isNotFatal();
  }
  tStatus2 writing;
  tSSGUID written;
  if constexpr (std::is_same_v<T, tChannelTaskSpecification>)
    written = store->setTaskSpecification(id, specification, writing);
  else if constexpr (std::is_same_v<T, tChannelSpecification>)
    written = store->setChannelSpecification(id, specification, writing);
  else
    written = store->setScaleSpecification(id, specification, writing);
  // The store lost the object meanwhile: it is written as a new one.
  tSSGUID added;
  if (isMissing(writing)) return _commitAdded<T>(id, added, status);
  merge(status, writing);
  if (status.isNotFatal() && written != id) _recache(id, written, specification, status);
  return status.isNotFatal();
}

bool tSpecificationAccessor::commitAddedSpecification(const tSSGUID& id, tStorageClass storageClass,
                                                      tSSGUID& added, tStatus2& status) {
  switch (storageClass) {
    case tStorageClass::Scale:
      return _commitAdded<tScaleSpecification>(id, added, status);
    case tStorageClass::Task:
      return _commitAdded<tChannelTaskSpecification>(id, added, status);
    case tStorageClass::Channel:
      return _commitAdded<tChannelSpecification>(id, added, status);
    default:
      return false;
  }
}

bool tSpecificationAccessor::commitModifiedSpecification(const tSSGUID& id, tStorageClass storageClass,
                                                         tStatus2& status) {
  switch (storageClass) {
    case tStorageClass::Scale:
      return _commitModified<tScaleSpecification>(id, status);
    case tStorageClass::Task:
      return _commitModified<tChannelTaskSpecification>(id, status);
    case tStorageClass::Channel:
      return _commitModified<tChannelSpecification>(id, status);
    default:
      return false;
  }
}

void tSpecificationAccessor::_checkNamesStayUnique(tStatus2& status) {
  iStorageAccessor* primary = getSession().getPrimaryAccessor(status);
  for (tStorageClass storageClass : kCommitOrder) {
    const tChangeList& deleted = getDeletedObjects(storageClass, status);
    tObjectCacheBase& cache = getCacheForStorageClass(storageClass);
    for (const tChangeList* changes :
         {&getAddedObjects(storageClass, status), &getModifiedObjects(storageClass, status)}) {
      for (const tSSGUID& id : changes->ids()) {
        if (status.isFatal()) return;
        tCaseInsensitiveWString name;
        if (!cache.findName(id, name)) continue;
        tStatus2 lookingUp;
        const tSSGUID holder = primary->getObjectGUIDFromName(storageClass, name, lookingUp);
        if (lookingUp.isFatal() || holder == id || deleted.contains(holder)) continue;
        // A stored holder that these edits renamed gives the name up in the same save.
        tCaseInsensitiveWString holderName;
        if (cache.findName(holder, holderName) && holderName != name) continue;
        return raise(status, kErrorNameInUse, {{kUsageNameChecked, name.view()}});
      }
    }
  }
}

void tSpecificationAccessor::commitChanges(tStatus2& status) {
  std::lock_guard hold(mutex());
  if (status.isFatal()) return;
  // The in-memory and file stores take a second object of a name; a save refuses it on every back end.
  _checkNamesStayUnique(status);
  if (status.isFatal()) return;
  for (tStorageClass storageClass : kCommitOrder) {
    for (const tSSGUID& id : getDeletedObjects(storageClass, status).ids()) {
      tStatus2 deleting;
      getSession().getPrimaryAccessor(status)->deleteObject(id, deleting);
      mergeUnlessMissing(status, deleting);
      if (status.isFatal()) break;
    }
    if (status.isFatal()) break;
  }
  for (tStorageClass storageClass : kCommitOrder) {
    // Copies: a commit re-keys added objects in the caches, not in the lists it walks.
    const std::vector<tSSGUID> added = getAddedObjects(storageClass, status).ids();
    const std::vector<tSSGUID> modified = getModifiedObjects(storageClass, status).ids();
    for (const tSSGUID& id : added) {
      tSSGUID stored;
      commitAddedSpecification(id, storageClass, stored, status);
    }
    for (const tSSGUID& id : modified) commitModifiedSpecification(id, storageClass, status);
  }
  if (status.isFatal()) {
    // Half-written changes must not stay in the shared back end.
    tStatus2 reverting;
    getSession().getPrimaryAccessor(reverting)->revert(reverting);
    return;
  }
  clearChangeTracking(status);
}

// ---- the sessions' maker

std::unique_ptr<iStorageSessionCache> tSpecificationCacheMaker::makePropertyBagCache(tStorageSession&,
                                                                                     tStatus2&) {
  return nullptr;
}

std::unique_ptr<iStorageSessionCache> tSpecificationCacheMaker::makeSpecificationCache(
    tStorageSession& session, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  return std::make_unique<tSpecificationAccessor>(&session, status);
}

tSpecificationAccessor* getSpecificationAccessor(tStorageSession& session, tStatus2& status) {
  auto* accessor = dynamic_cast<tSpecificationAccessor*>(session.getSpecificationCache());
  if (!accessor && status.isNotFatal()) raise(status, kErrorMissingObject);
  return accessor;
}

}  // namespace nQWMS100
