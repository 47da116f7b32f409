#include "qwms/scales/tScaleManager.h"

#include <mutex>
#include <unordered_map>

#include "qwkvra/status/general.h"
#include "qwkvra/status/specifications.h"
#include "qwkvra/status/store.h"
#include "qwkvra/usages.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"
#include "qwms/session/tStorageSession.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/specifications/tStorageSessionSpecReaderWithLock.h"
#include "qwms/utilities/storageNames.h"

namespace nQWMS100 {

using nQWKVRF100::merge;
using nQWKVRF100::raise;
using tBroker = tStorageSessionBuilderAndBroker;

/// The working set of one storage URL.
class tScaleCache {
 public:
  std::mutex lock;
  std::unordered_map<tCaseInsensitiveWString, tScaleSpecification> scales;
};

namespace {

constexpr std::size_t kBucketHint = 100;

struct tScaleCacheMap {
  std::mutex lock;
  std::unordered_map<tCaseInsensitiveWString, std::unique_ptr<tScaleCache>> caches;
};

tScaleCacheMap* gScaleCaches = nullptr;

}  // namespace

tScaleCache* tScaleManager::_getScaleCacheForURL(const tCaseInsensitiveWString& url, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (!gScaleCaches) {
    raise(status, kErrorMissingObject);
    return nullptr;
  }
  std::lock_guard hold(gScaleCaches->lock);
  std::unique_ptr<tScaleCache>& cache = gScaleCaches->caches[url];
  if (!cache) {
    cache = std::make_unique<tScaleCache>();
    cache->scales.reserve(kBucketHint);
  }
  return cache.get();
}

namespace {

/// The URL text of a session's primary store; -50150 when it has none.
tCaseInsensitiveWString primaryURLText(iStorageSession* session, tStatus2& status) {
  if (status.isFatal()) return {};
  auto* storage = dynamic_cast<tStorageSession*>(session);
  if (!storage) {
    raise(status, kErrorConfigurationStoreMissing);
    return {};
  }
  tURL url;
  storage->getPrimaryAccessor(status)->getURL(url, status);
  if (!url.hasRecord()) {
    raise(status, kErrorInvalidArgument);
    return {};
  }
  return url.getAsString(status);
}

/// 1 when the session stores the scale; other failures than its absence go into the status.
std::uint32_t isStored(iStorageSession* session, const tCaseInsensitiveWString& name,
                       tScaleSpecification& scale, tStatus2& status) {
  if (status.isFatal()) return 0;
  tStorageSessionSpecReaderWithLock reader(session, status);
  return reader.getScaleSpecification(name, scale, status);
}

std::uint32_t isStored(iStorageSession* session, const tCaseInsensitiveWString& name, tStatus2& status) {
  tScaleSpecification scratch;
  return isStored(session, name, scratch, status);
}

const tCaseInsensitiveWString& nameOf(const tScaleSpecification& scale, tStatus2& status) {
  merge(status, scale.getStatus());
  return scale.getNameRef(status);
}

}  // namespace

[[gnu::section(".text.startup")]] void tScaleManager::_initializeScaleCache() {
  if (!gScaleCaches) gScaleCaches = new tScaleCacheMap;
}

void tScaleManager::_finalizeScaleCache() {
  delete gScaleCaches;
  gScaleCaches = nullptr;
}

tScaleManager::tScaleManager(const tURL& primary, const tURL& secondary, tStatus2& status) {
  if (status.isFatal()) return;
  const bool single = primary.hasRecord() && secondary.hasRecord() && primary == secondary;
  _session = single ? tBroker::getSession(primary, status) : tBroker::getSession(primary, secondary, status);
  if (status.isNotFatal()) _ownsSession = 1;
  tCaseInsensitiveWString key;
  if (primary.hasRecord())
    key = primary.getAsString(status);
  else
    raise(status, kErrorInvalidArgument);
  tStatus2 caching;
  _cache = _getScaleCacheForURL(key, caching);
  merge(status, caching);
}

tScaleManager::tScaleManager(const tURL& primary, const tURL& secondary, const tURL& destination,
                             tStatus2& status)
    : tScaleManager(primary, secondary, status) {
  if (status.isFatal()) return;
  _destination = tBroker::getSession(destination, status);
}

tScaleManager::tScaleManager(iStorageSession* session, tStatus2& status) : _session(session) {
  if (status.isFatal()) return;
  const tCaseInsensitiveWString key = primaryURLText(session, status);
  tStatus2 caching;
  _cache = _getScaleCacheForURL(key, caching);
  merge(status, caching);
}

tScaleManager::~tScaleManager() {
  tStatus2 releasing;
  if (_session && _ownsSession) tBroker::releaseSession(_session, releasing);
  tStatus2 releasingDestination;
  if (_destination) tBroker::releaseSession(_destination, releasingDestination);
}

void tScaleManager::_checkNewScaleName(iStorageSession* session, const tCaseInsensitiveWString& name,
                                       tStatus2& status) {
  if (status.isFatal()) return;
  using namespace nQWKVRF100::nQWMARLET_1_0::nParseUtilities;
  tCaseInsensitiveWString prefix, last, first, rest;
  splitAtLastSlash(name, prefix, last, status);
  tStatus2 checking = status;
  if (!prefix.empty()) {
    splitAtFirstSlash(prefix, first, rest, checking);
    if (!first.empty()) checkName(first.view(), kNameKindTask, checking);
    checkName(rest.view(), kNameKindChannel, checking);
  }
  checkName(last.view(), kNameKindScale, checking);
  if (checking.isFatal()) return raise(status, checking.code, {{kUsageOffendingName, name.view()}});
  if (isStored(session, name, status)) raise(status, kErrorScaleNameInUse, {{kUsageScaleName, name.view()}});
}

void tScaleManager::addScale(const tScaleSpecification& scale, tStatus2& status) {
  if (status.isFatal() || !_cache) return;
  std::lock_guard hold(_cache->lock);
  const tCaseInsensitiveWString name = nameOf(scale, status);
  _checkNewScaleName(_session, name, status);
  if (status.isFatal()) return;
  _cache->scales.erase(name);
  _cache->scales.emplace(name, scale);
}

void tScaleManager::createScale(const tScaleSpecification& scale, tStatus2& status) {
  if (status.isFatal() || !_cache) return;
  std::lock_guard hold(_cache->lock);
  const tCaseInsensitiveWString name = nameOf(scale, status);
  if (status.isFatal()) return;
  if (auto cached = _cache->scales.find(name); cached != _cache->scales.end()) {
    cached->second = scale;
    return;
  }
  if (!isStored(_session, name, status)) {
    if (status.isNotFatal()) raise(status, kErrorScaleNotFound, {{kUsageScaleName, name.view()}});
    return;
  }
  _cache->scales.emplace(name, scale);
}

std::uint32_t tScaleManager::getScale(const tCaseInsensitiveWString& name, tScaleSpecification& scale,
                                      tStatus2& status) {
  if (status.isFatal() || !_cache) return 0;
  std::lock_guard hold(_cache->lock);
  if (auto cached = _cache->scales.find(name); cached != _cache->scales.end()) {
    scale = cached->second;
    return 1;
  }
  if (isStored(_session, name, scale, status)) return 1;
  if (status.isNotFatal()) raise(status, kErrorScaleNotFound, {{kUsageScaleLookedUp, name.view()}});
  return 0;
}

std::uint32_t tScaleManager::getScaleProperty(const tCaseInsensitiveWString& name, tScaleSpecification& scale,
                                              tStatus2& status) {
  if (status.isFatal()) return 0;
  if (isStored(_session, name, scale, status)) return 1;
  if (status.isNotFatal()) raise(status, kErrorScaleNotFound, {{kUsageScaleLookedUp, name.view()}});
  return 0;
}

void tScaleManager::saveScale(const tScaleSpecification& scale, const tCaseInsensitiveWString& saveAs,
                              std::uint32_t overwrite, tStatus2& status) {
  if (status.isFatal()) return;
  if (!_destination) return raise(status, kErrorStoreOperationUnsupported);
  if (!_cache) return;
  std::lock_guard hold(_cache->lock);
  const tCaseInsensitiveWString oldName = nameOf(scale, status);
  const tCaseInsensitiveWString newName = saveAs.empty() ? oldName : saveAs;
  if (newName.find(u'/') != tCaseInsensitiveWString::npos) raise(status, kErrorUnsupported);
  tScaleSpecification copy(scale);
  merge(status, copy.getStatus());
  copy.setName(newName, status);
  if (status.isFatal()) return;
  const bool cached = _cache->scales.count(oldName) != 0;
  if (!cached && !isStored(_session, oldName, status)) {
    if (status.isNotFatal()) raise(status, kErrorScaleNotFound, {{kUsageScaleName, oldName.view()}});
    return;
  }
  {
    tStorageSessionSpecWriterWithLock writer(_destination, status);
    tScaleSpecification existing;
    const bool stored = writer.getScaleSpecification(newName, existing, status) != 0;
    if (stored && !overwrite)
      return raise(status, kErrorScaleNameInUse, {{kUsageScaleLookedUp, newName.view()}});
    if (stored)
      writer.setScaleSpecification(copy, status);
    else
      writer.addScale(copy, status);
    writer.save(status);
  }
  if (status.isNotFatal() && cached && newName == oldName) _cache->scales.erase(oldName);
}

void tScaleManager::deleteScale(const std::vector<tCaseInsensitiveWString>& names, tStatus2& status) {
  if (status.isFatal()) return;
  if (!_destination) return raise(status, kErrorStoreOperationUnsupported);
  if (!_cache) return;
  std::lock_guard hold(_cache->lock);
  tStorageSessionSpecWriterWithLock writer(_destination, status);
  for (const tCaseInsensitiveWString& name : names) {
    // A working copy goes even when an earlier name failed.
    if (_cache->scales.erase(name)) continue;
    if (status.isFatal()) continue;
    tScaleSpecification stored;
    if (writer.getScaleSpecification(name, stored, status))
      writer.deleteScale(name, status);
    else if (status.isNotFatal())
      raise(status, kErrorScaleNotFound, {{kUsageScaleLookedUp, name.view()}});
  }
  writer.save(status);
}

tScaleManagerForSNSE::tScaleManagerForSNSE(iStorageSession* session, tStatus2& status) {
  if (status.isFatal()) return;
  _manager = std::make_unique<tScaleManager>(session, status);
}

tScaleManagerForSNSE::~tScaleManagerForSNSE() = default;

std::uint32_t tScaleManagerForSNSE::retrieveScale(const tCaseInsensitiveWString& name,
                                                  tScaleSpecification& scale, tStatus2& status) const {
  return _manager ? _manager->getScale(name, scale, status) : 0;
}

}  // namespace nQWMS100
